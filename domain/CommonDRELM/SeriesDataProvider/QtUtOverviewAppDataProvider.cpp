/*
 * Turns the elements of a replay overview entry into curve samples, taking x and y from two
 * properties that the options name. Control starts in initializeProvider, which stores the options
 * and starts the entry monitor. The first report that the entry is loaded hooks up the change
 * signals and builds the samples; later changes build them again from the whole entry. A rebuild
 * writes the base class's sample cache and the two time stamp members under the cache's mutex, so
 * readers in other threads must take that mutex too.
 */
#include "CommonDRELM/SeriesDataProvider/QtUtOverviewAppDataProvider.h"

#include <CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h>
#include <CommonDRELM/ParsedElementValue.h>
#include <CommonDRELM/SeriesDataProvider/ProviderSupport.h>

#include <Shared/Logging/Log.h>

#include <cmath>
#include <limits>

namespace CommonDRELM::SeriesDataProvider {
namespace {

using Entries::Recording::PdReplayQtUtOverviewV1;

// The property as a double, 0 when it holds no number; false when the entry lacks it.
bool QtUtOverviewProperty(const PdReplayQtUtOverviewV1 &entry, const QString &name, double &value)
{
    // An empty name counts as a missing property, so an option that is present but blank yields no
    // points rather than points at 0.
    if (name.isEmpty() || !entry.getPropertyNames().contains(name))
        return false;
    bool ok = false;
    value = entry.get(name).toDouble(&ok);
    if (!ok)
        value = 0.0;
    return true;
}

// Time stamps from 2^63 upward are taken as unsigned; others as signed, as they were written.
quint64 QtUtOverviewTimeStamp(const double &value)
{
    // NaN fails both range checks below and would reach the last cast, where converting it to an
    // integer is undefined.
    if (std::isnan(value))
        return 0;
    // Casting a double outside the target's range is undefined, so values from 2^64 upward stop at
    // the largest quint64.
    if (value >= 9223372036854775808.0)
        return value >= 18446744073709551615.0 ? std::numeric_limits<quint64>::max()
                                               : quint64(value);
    if (value <= -9223372036854775808.0)
        return quint64(std::numeric_limits<qint64>::min());
    // The fraction is dropped and a negative value wraps around: 1000.7 gives 1000, -1.0 gives
    // 18446744073709551615.
    return quint64(qint64(value));
}

} // namespace

QtUtOverviewAppDataProvider::QtUtOverviewAppDataProvider(const QString &source)
    : ReplayOverviewCurveProvider(source)
{}

QtUtOverviewAppDataProvider::~QtUtOverviewAppDataProvider() = default;

bool QtUtOverviewAppDataProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    if (!restart(options))
        return false;
    startMonitor();
    return true;
}

bool QtUtOverviewAppDataProvider::isValid() const
{
    // Checks only that the keys are present; whether the elements have such properties shows
    // during the rebuild, which skips those that don't.
    const QMap<QString, QVariant> options = getOptions();
    return options.contains(QStringLiteral("x_property_name")) &&
           options.contains(QStringLiteral("y_property_name"));
}

quint64 QtUtOverviewAppDataProvider::getLastDataTimeStamp() const
{
    // The rebuild writes the member while it holds this mutex. The result is 0 before the first
    // rebuild.
    QMutexLocker locker(&m_sampleCache.mutex);
    return m_lastTimeStamp;
}

QPointF QtUtOverviewAppDataProvider::readSamplePoint(const int &index,
                                                     const QVector<double> &samples)
{
    return samplePoint(index, samples,
                       QStringLiteral("QtUtOverviewAppDataProvider::readSamplePoint() recived "
                                      "index ") +
                           QString::number(index) + QStringLiteral(" is out of bound!"));
}

void QtUtOverviewAppDataProvider::onLoadStatusChanged(
    const Utilities::DataEntryMonitor::LoadStatus &loadStatus)
{
    if (loadStatus != Utilities::DataEntryMonitor::Loaded) {
        // The load connection is kept here, so a later Loaded status still starts the curve.
        MODULE_LOG().warning() << "QtUtOverviewAppDataProvider::onLoadStatusChanged() "
                                  "loadStatus != Utilities::DataEntryMonitor::LoadStatus::eLoaded";
        return;
    }
    // Only the first load is followed; from then on every change of the entry rebuilds.
    disconnect(&entryMonitor(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
               &QtUtOverviewAppDataProvider::onLoadStatusChanged);
    connect(&entryMonitor(), &Utilities::DataEntryMonitor::elementAdded, this,
            [this](const QString &) { triggerRefreshAsynchronous(); });
    connect(&entryMonitor(), &Utilities::DataEntryMonitor::elementUpdated, this,
            [this](const QString &) { triggerRefreshAsynchronous(); });
    triggerRefreshAsynchronous();
}

QList<ReplayOverviewCurveProvider::ElementConstPtr>
QtUtOverviewAppDataProvider::getDataElements() const
{
    return activeElementsByTime();
}

QPair<quint64, quint64>
QtUtOverviewAppDataProvider::getTimeStampRange(const QList<ElementConstPtr> &elements) const
{
    // Both start at the opposite extreme, so the first usable element sets both. With no usable
    // element the result is {largest quint64, 0}, a first above the last.
    quint64 first = std::numeric_limits<quint64>::max();
    quint64 last = 0;
    const QString xName = GetStringOption(*this, QStringLiteral("x_property_name"));
    for (const auto &element : elements.isEmpty() ? getDataElements() : elements) {
        const auto entry = ParsedElementValue<PdReplayQtUtOverviewV1>(element);
        double x = 0.0;
        // Only x matters here: an element without y widens the range though it gets no point. With
        // x = 1000 (no y), 1500 and 1800, first is 1000 and the points lie at 500 and 800.
        if (!entry || !QtUtOverviewProperty(*entry, xName, x))
            continue;
        const quint64 timeStamp = QtUtOverviewTimeStamp(x);
        first = std::min(first, timeStamp);
        last = std::max(last, timeStamp);
    }
    return {first, last};
}

void QtUtOverviewAppDataProvider::getDataSamplesAsynchronous(SampleCache &cache) const
{
    // The elements are read before the cache's lock is taken: reading takes the entry monitor's
    // lock, under which the monitor reports to this provider, which then takes the cache's.
    const bool valid = isValid();
    const QList<ElementConstPtr> elements = valid ? getDataElements() : QList<ElementConstPtr>();
    QMutexLocker locker(&cache.mutex);
    // Replaced, not cleared in place: a curve load on another thread may still read the samples
    // it took from the cache.
    cache.samples = QVector<double>();
    cache.sampleCount = 0;
    // With invalid options the curve becomes empty, while the time stamps keep the values of the
    // previous rebuild.
    if (!valid)
        return;
    const QPair<quint64, quint64> range = getTimeStampRange(elements);
    m_firstTimeStamp = range.first;
    m_lastTimeStamp = range.second;
    const QString xName = GetStringOption(*this, QStringLiteral("x_property_name"));
    const QString yName = GetStringOption(*this, QStringLiteral("y_property_name"));
    for (const auto &element : elements) {
        const auto entry = ParsedElementValue<PdReplayQtUtOverviewV1>(element);
        double x = 0.0;
        double y = 0.0;
        if (!entry || !QtUtOverviewProperty(*entry, xName, x) ||
            !QtUtOverviewProperty(*entry, yName, y))
            continue;
        // The origin is a whole number while x keeps its fraction: for x = 1000.7 and 1500 the
        // origin is 1000 and the offsets are 0.7 and 500.
        cache.samples.append(x - double(m_firstTimeStamp));
        cache.samples.append(y);
        ++cache.sampleCount;
    }
}

} // namespace CommonDRELM::SeriesDataProvider
