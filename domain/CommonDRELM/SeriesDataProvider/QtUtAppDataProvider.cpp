#include "CommonDRELM/SeriesDataProvider/QtUtAppDataProvider.h"

#include <CommonDRELM/Tools/CircularBuffer.h>

#include <algorithm>

namespace CommonDRELM::SeriesDataProvider {
namespace {

// The first count values of the ring, oldest first.
void QtUtAppendRing(const Tools::CircularBuffer<double> &ring, const quint32 &count,
                    QVector<double> &samples)
{
    for (quint32 index = 0; index < count; ++index)
        samples.append(ring.at(index));
}

} // namespace

QtUtAppDataProvider::QtUtAppDataProvider(const QString &source) : CachedEntryCurveProvider(source)
{}

QtUtAppDataProvider::~QtUtAppDataProvider() = default;

bool QtUtAppDataProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    if (!startFollowing(options, false))
        return false;
    // The window there already is shown at once: a diagram made after its evaluation stopped,
    // at the end of a replay, gets no further element.
    if (getCurrentDataElement())
        triggerRefreshAsynchronous();
    return true;
}

bool QtUtAppDataProvider::isValid() const
{
    const QMap<QString, QVariant> options = getOptions();
    return options.contains(QStringLiteral("x_property_name")) &&
           options.contains(QStringLiteral("y_property_name")) && getCurrentDataElement();
}

QPointF QtUtAppDataProvider::readSamplePoint(const int &index, const QVector<double> &samples)
{
    const int half = samples.size() / 2;
    if (index < 0 || index >= half)
        return QPointF(0.0, 0.0);
    return QPointF(samples.at(index + half), samples.at(index));
}

void QtUtAppDataProvider::getDataSamplesAsynchronous(SampleCache &cache) const
{
    QMutexLocker locker(&cache.mutex);
    // Replaced, not cleared in place: a curve load on another thread may still read the samples
    // it took from the cache.
    cache.samples = QVector<double>();
    cache.sampleCount = 0;
    if (!isValid())
        return;
    const DataEntryConstPtr entry = follower().currentEntry(
        "QtUtAppDataProvider::getDataSamplesAsynchronous() retrieve nullptr data for element "
        "uuid=",
        "QtUtAppDataProvider::getDataSamplesAsynchronous() retrieved invalid DataEntryConstPtr "
        "from ");
    if (!entry)
        return;
    const QString xName = GetStringOption(*this, QStringLiteral("x_property_name"));
    const QString yName = GetStringOption(*this, QStringLiteral("y_property_name"));
    const QList<QString> &properties = entry->getPropertyNames();
    if (!properties.contains(xName) || !properties.contains(yName))
        return;
    // A value that holds no ring reads as an empty one.
    const auto y = entry->get(yName).value<Tools::CircularBuffer<double>>();
    const auto x = entry->get(xName).value<Tools::CircularBuffer<double>>();
    // Point i pairs x[i] with y[i], so both are cut to the shorter ring.
    const quint32 count = std::min(y.size(), x.size());
    QtUtAppendRing(y, count, cache.samples);
    QtUtAppendRing(x, count, cache.samples);
    cache.sampleCount = int(count);
}

} // namespace CommonDRELM::SeriesDataProvider
