#include "CommonDRELM/Entries/Test/DacStatisticsContainerV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>
#include <QObject>

#include <cmath>
#include <limits>

namespace CommonDRELM::Entries::Test {
namespace {

const QString StatisticsAverage = QStringLiteral("Average");
const QString StatisticsMinimum = QStringLiteral("MinimumValue");
const QString StatisticsMaximum = QStringLiteral("MaximumValue");
const QString StatisticsSamples = QStringLiteral("Samples");

QVector<QPointF> StatisticsSamplesOf(const DataEntry &entry)
{
    const QVariant value = entry.get(StatisticsSamples);
    if (value.userType() == qMetaTypeId<QVector<QPointF>>() ||
        value.canConvert<QVector<QPointF>>()) {
        return value.value<QVector<QPointF>>();
    }
    return QVector<QPointF>();
}

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacStatisticsContainerV1>
    DacStatisticsContainerV1Registration;

} // namespace

DacStatisticsContainerV1::DacStatisticsContainerV1()
    : DataEntry(Guid(), {{StatisticsAverage, 0.0, false, QIcon(), QString()},
                         {StatisticsMinimum, 0.0, false, QIcon(), QString()},
                         {StatisticsMaximum, 0.0, false, QIcon(), QString()},
                         {StatisticsSamples, QVector<QPointF>(), false, QIcon(), QString()}})
{}

DacStatisticsContainerV1::DacStatisticsContainerV1(const DacStatisticsContainerV1 &other) = default;

DacStatisticsContainerV1 &
DacStatisticsContainerV1::operator=(const DacStatisticsContainerV1 &other) = default;

DacStatisticsContainerV1::~DacStatisticsContainerV1() = default;

QString DacStatisticsContainerV1::Category()
{
    return QStringLiteral("drelm_dac_statistics_container");
}

QString DacStatisticsContainerV1::Version()
{
    return QStringLiteral("v1");
}

QString DacStatisticsContainerV1::Guid()
{
    return QStringLiteral("{44E19FC7-6BF8-1014-92BF-9A157F47A826}");
}

DacStatisticsContainerV1 DacStatisticsContainerV1::FromSamples(const QVector<QPointF> &samples)
{
    double minimum = std::numeric_limits<double>::max();
    double maximum = -std::numeric_limits<double>::max();
    double sum = 0.0;
    const double weight = samples.isEmpty() ? 0.0 : 1.0 / double(samples.size());
    for (const QPointF &sample : samples) {
        const double y = sample.y();
        // Strict comparisons: a NaN never becomes minimum or maximum.
        if (y > maximum)
            maximum = y;
        if (y < minimum)
            minimum = y;
        const double weighted = weight * y;
        sum += weighted;
    }
    DacStatisticsContainerV1 container;
    container.setStatistics(sum, minimum, maximum);
    container.set(StatisticsSamples, QVariant::fromValue(samples));
    return container;
}

void DacStatisticsContainerV1::addSamples(const QVector<QPointF> &samples)
{
    QVector<QPointF> series = StatisticsSamplesOf(*this);
    if (series.isEmpty()) {
        *this = FromSamples(samples);
        return;
    }
    // The property lets go of the series, so appending does not copy it, and the vector grows
    // geometrically.
    set(StatisticsSamples, QVariant());
    double average = this->average();
    double minimum = this->minimum();
    double maximum = this->maximum();
    for (const QPointF &sample : samples) {
        series.append(sample);
        const double y = sample.y();
        if (y > maximum)
            maximum = y;
        if (y < minimum)
            minimum = y;
        // The running mean, the average of the whole series up to rounding; an infinite or NaN
        // value or average adds up as in a sum.
        if (std::isfinite(y) && std::isfinite(average))
            average += (y - average) / double(series.size());
        else
            average += y;
    }
    setStatistics(average, minimum, maximum);
    set(StatisticsSamples, QVariant::fromValue(series));
}

double DacStatisticsContainerV1::average() const
{
    return get(StatisticsAverage).toDouble();
}

double DacStatisticsContainerV1::minimum() const
{
    return get(StatisticsMinimum).toDouble();
}

double DacStatisticsContainerV1::maximum() const
{
    return get(StatisticsMaximum).toDouble();
}

QVector<QPointF> DacStatisticsContainerV1::samples() const
{
    return StatisticsSamplesOf(*this);
}

bool DacStatisticsContainerV1::isEmpty() const
{
    return StatisticsSamplesOf(*this).isEmpty();
}

QString DacStatisticsContainerV1::FormatProperty(const DataEntryConstPtr &entry,
                                                 const QString &name)
{
    const bool statistic =
        name == StatisticsAverage || name == StatisticsMinimum || name == StatisticsMaximum;
    if (entry && statistic && StatisticsSamplesOf(*entry).isEmpty())
        return QObject::tr("n/a");
    return DataEntry::FormatProperty(entry, name);
}

void DacStatisticsContainerV1::setStatistics(const double &average, const double &minimum,
                                             const double &maximum)
{
    set(StatisticsAverage, QVariant(average));
    set(StatisticsMinimum, QVariant(minimum));
    set(StatisticsMaximum, QVariant(maximum));
}

} // namespace CommonDRELM::Entries::Test
