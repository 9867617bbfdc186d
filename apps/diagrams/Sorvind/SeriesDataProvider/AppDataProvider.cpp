/*
 * Supplies the numbers of the current element of a followed data entry as curve points.
 * initializeProvider() fixes the layout and starts the follower, whose monitor signals trigger
 * refreshes through the slots. A reader first calls getDataSamples() for the raw numbers and the
 * point count, then readSamplePoint() with the same numbers for each index. The layout is applied
 * only in that second step, so the numbers are passed on unsorted.
 */
#include "SeriesDataProvider/AppDataProvider.h"
#include "SeriesDataProvider/utils/ProviderOptions.h"

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

namespace SeriesDataProvider {

AppDataProvider::AppDataProvider(const QString &source)
    : QObject(), SeriesCurveDataProvider(source, true)
{}

AppDataProvider::~AppDataProvider() = default;

AppDataProvider::SampleFormat AppDataProvider::ConvertStringToSampleFormat(const QString &name)
{
    static const QMap<QString, SampleFormat> formats{{QStringLiteral("xyxy"), XYXY},
                                                     {QStringLiteral("yxyx"), YXYX},
                                                     {QStringLiteral("xxyy"), XXYY},
                                                     {QStringLiteral("yyxx"), YYXX},
                                                     {QStringLiteral("yyyy"), YYYY}};
    return formats.value(name, NoSampleFormat);
}

// A number without a partner is dropped: 7 numbers are 3 points in the paired layouts and 7 points
// in YYYY.
int AppDataProvider::GetSampleCount(const SampleFormat &format, const int &numbers)
{
    switch (format) {
    case NoSampleFormat:
        return 0;
    case YYYY:
        return numbers;
    default:
        return numbers / 2;
    }
}

QPointF AppDataProvider::ReadSample(const SampleFormat &format, const int &index,
                                    const QVector<double> &numbers)
{
    const int half = numbers.size() / 2;
    // The same count as in GetSampleCount() bounds the index, so the at() calls below stay in
    // range, also for an odd number of values.
    if (index < 0 || index >= GetSampleCount(format, numbers.size()))
        return QPointF();
    // For the numbers 1, 2, 3, 4 and index 1, XYXY gives (3, 4), YXYX (4, 3), XXYY (2, 4), YYXX
    // (4, 2) and YYYY (1, 2).
    switch (format) {
    case XYXY:
        return QPointF(numbers.at(2 * index), numbers.at(2 * index + 1));
    case YXYX:
        return QPointF(numbers.at(2 * index + 1), numbers.at(2 * index));
    case XXYY:
        return QPointF(numbers.at(index), numbers.at(half + index));
    case YYXX:
        return QPointF(numbers.at(half + index), numbers.at(index));
    case YYYY:
        return QPointF(index, numbers.at(index));
    default:
        return QPointF();
    }
}

bool AppDataProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    // Ends the following of an earlier entry before the options and the layout change.
    m_follower.stop();
    setOptions(options);
    m_format =
        ConvertStringToSampleFormat(utils::GetStringOption(options, QStringLiteral("format")));
    const QVariant activeOnly = options.value(QStringLiteral("active_elements_only"));
    // A missing option is an invalid QVariant that converts to nothing, so inactive elements are
    // then accepted too.
    m_activeElementsOnly = activeOnly.canConvert<bool>() && activeOnly.toBool();
    // The layout is tested first: with an unknown one the follower is not started at all.
    if (m_format == NoSampleFormat || !m_follower.follow(options, m_activeElementsOnly))
        return false;
    connect(m_follower.getMonitor(), &Utilities::DataEntryMonitor::elementAdded, this,
            &AppDataProvider::onNewDataElementReceived, Qt::UniqueConnection);
    connect(m_follower.getMonitor(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &AppDataProvider::onDataElementUpdateReceived, Qt::UniqueConnection);
    return true;
}

bool AppDataProvider::isValid() const
{
    return bool(m_follower.getCurrent());
}

quint64 AppDataProvider::getLastDataTimeStamp() const
{
    return m_follower.getTimeStamp();
}

int AppDataProvider::getDataSamples(QVector<double> &samples,
                                    const Shared::Diagrams::QwtRegion &) const
{
    const auto current = m_follower.getCurrent();
    // The activity is checked again at each load, because the element may have become inactive
    // since it was taken. On this path samples stays untouched and the count of 0 is what tells
    // the caller.
    if (!current || (m_activeElementsOnly && !current->getQueryInterface()->isActive()))
        return 0;
    const std::shared_ptr<QVariant> data = m_follower.getParsedData(
        "AppDataProvider::getDataSamplesForXAxis() retrieve nullptr data for element uuid=");
    if (!data)
        return 0;
    // Data of a type that does not convert gives an empty vector and thus 0 points.
    samples = data->value<QVector<double>>();
    return GetSampleCount(m_format, samples.size());
}

QPointF AppDataProvider::readSamplePoint(const int &index, const QVector<double> &samples)
{
    return ReadSample(m_format, index, samples);
}

void AppDataProvider::onNewDataElementReceived(QString uuid)
{
    // An element that the follower does not take leaves the shown one in place, so no refresh is
    // needed.
    if (m_follower.takeNewElement(uuid))
        triggerRefresh();
}

void AppDataProvider::onDataElementUpdateReceived(QString uuid)
{
    if (m_follower.isCurrent(uuid))
        triggerRefresh();
}

} // namespace SeriesDataProvider
