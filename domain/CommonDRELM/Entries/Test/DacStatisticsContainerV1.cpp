/*
 * Computes the average, minimum and maximum of the samples' y values and keeps them, together with
 * the samples, as named values of a DataEntry. FromSamples does all the arithmetic. addSamples
 * joins the stored samples with the new ones and runs FromSamples again, so the work grows with
 * the whole series, not with the piece added.
 */
#include "CommonDRELM/Entries/Test/DacStatisticsContainerV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <limits>

namespace CommonDRELM::Entries::Test {
namespace {

namespace StatisticsNames = TestPropertyNames::Statistics;

// A value that neither is nor converts to a vector of points reads as an empty vector, so
// addSamples then starts from the new samples alone.
QVector<QPointF> StatisticsSamplesOf(const DataEntry &entry)
{
    const QVariant value = entry.variant(StatisticsNames::Samples);
    if (value.userType() == qMetaTypeId<QVector<QPointF>>() ||
        value.canConvert<QVector<QPointF>>()) {
        return value.value<QVector<QPointF>>();
    }
    return QVector<QPointF>();
}

// Constructed during static initialization and read by no code, hence maybe_unused.
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacStatisticsContainerV1>
    DacStatisticsContainerV1Registration;

} // namespace

DacStatisticsContainerV1::DacStatisticsContainerV1()
    : DataEntry(Guid(), StatisticsNames::Average, StatisticsNames::Minimum,
                StatisticsNames::Maximum, StatisticsNames::Samples)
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
    // The limits start reversed so that the first finite y replaces or equals both.
    double minimum = std::numeric_limits<double>::max();
    double maximum = -std::numeric_limits<double>::max();
    double sum = 0.0;
    // The weight is fixed before the loop: for y values 2 and 6 it is 0.5 and the sum becomes 1 +
    // 3 = 4.
    const double weight = samples.isEmpty() ? 0.0 : 1.0 / double(samples.size());
    for (const QPointF &sample : samples) {
        const double y = sample.y();
        // Strict comparisons: a NaN never becomes minimum or maximum.
        if (y > maximum)
            maximum = y;
        if (y < minimum)
            minimum = y;
        // Weighting before adding keeps the running sum in the range of the values, where a plain
        // sum of very large ones could overflow. A NaN does reach the sum and makes the average
        // NaN.
        const double weighted = weight * y;
        sum += weighted;
    }
    DacStatisticsContainerV1 container;
    container.setStatistics(sum, minimum, maximum);
    // addSamples reads the series back from here, so the samples must be stored along with the
    // figures.
    container.setValue(StatisticsNames::Samples, samples);
    return container;
}

void DacStatisticsContainerV1::addSamples(const QVector<QPointF> &samples)
{
    *this = FromSamples(StatisticsSamplesOf(*this) + samples);
}

double DacStatisticsContainerV1::average() const
{
    return value(StatisticsNames::Average);
}

double DacStatisticsContainerV1::minimum() const
{
    return value(StatisticsNames::Minimum);
}

double DacStatisticsContainerV1::maximum() const
{
    return value(StatisticsNames::Maximum);
}

QVector<QPointF> DacStatisticsContainerV1::samples() const
{
    return StatisticsSamplesOf(*this);
}

void DacStatisticsContainerV1::setStatistics(const double &average, const double &minimum,
                                             const double &maximum)
{
    setValue(StatisticsNames::Average, average);
    setValue(StatisticsNames::Minimum, minimum);
    setValue(StatisticsNames::Maximum, maximum);
}

} // namespace CommonDRELM::Entries::Test
