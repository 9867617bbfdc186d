#include "SeriesDataProvider/utils/PeriodCurve.h"

#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace SeriesDataProvider::utils {

quint32 ZeroCrossingLimit(const double &numberOfPeriods)
{
    return 2 * quint32(std::max(0.0, numberOfPeriods)) + 1;
}

PeriodWindow PeriodWindowOf(const QVector<int> &zeroCrossings, const quint32 &zeroCrossingLimit)
{
    if (zeroCrossings.isEmpty())
        return {};
    const int last = int(std::min<qint64>(zeroCrossings.size(), zeroCrossingLimit)) - 1;
    return {zeroCrossings.first(), last < 0 ? zeroCrossings.first() : zeroCrossings.at(last)};
}

QVector<CommonDRELM::Entries::Results::Space2D::SampleData>
WindowSamples(const QVector<CommonDRELM::Entries::Results::Space2D::SampleData> &samples,
              const PeriodWindow &window)
{
    const int start = std::max(0, window.start);
    const int stop = std::min(int(samples.size()), window.stop);
    if (start >= stop)
        return {};
    return samples.mid(start, stop - start);
}

namespace {

// Header of a packed window, in doubles: count, bytes a sample, factor, offset.
constexpr int cvPackedHeader = 4;

// The value less the offset, truncated within the 32-bit range, times the factor.
double ScaledPeriodSample(const double &value, const double &offset, const double &factor)
{
    return std::trunc(std::clamp(value - offset, double(INT32_MIN), double(INT32_MAX))) * factor;
}

template<typename Value>
void PackPeriodValues(const CommonDRELM::Entries::Results::Space2D::SampleData *samples,
                      const int &count, char *target)
{
    for (int index = 0; index < count; ++index) {
        const Value value = Value(samples[index].value);
        std::memcpy(target + qsizetype(index) * qsizetype(sizeof(Value)), &value, sizeof(Value));
    }
}

} // namespace

QVector<double>
PackWindow(const QVector<CommonDRELM::Entries::Results::Space2D::SampleData> &samples,
           const PeriodWindow &window, const double &factor, const double &offset)
{
    const int start = std::clamp(window.start, 0, int(samples.size()));
    const int count = std::max(0, std::min(int(samples.size()), window.stop) - start);
    const auto *first = samples.constData() + start;
    const bool narrow = std::all_of(first, first + count, [](const auto &sample) {
        return sample.value >= INT16_MIN && sample.value <= INT16_MAX;
    });
    const int width = narrow ? 2 : 4;
    const qsizetype bytes = qsizetype(count) * width;
    QVector<double> packed(
        cvPackedHeader + int((bytes + qsizetype(sizeof(double)) - 1) / qsizetype(sizeof(double))),
        0.0);
    packed[0] = count;
    packed[1] = width;
    packed[2] = factor;
    packed[3] = offset;
    char *target = reinterpret_cast<char *>(packed.data() + cvPackedHeader);
    if (narrow)
        PackPeriodValues<qint16>(first, count, target);
    else
        PackPeriodValues<qint32>(first, count, target);
    return packed;
}

int PackedCount(const QVector<double> &packed)
{
    if (packed.size() < cvPackedHeader)
        return 0;
    const double count = packed.at(0);
    const double width = packed.at(1);
    if ((width != 2 && width != 4) || !(count >= 0) ||
        count * width > double(packed.size() - cvPackedHeader) * double(sizeof(double)))
        return 0;
    return int(count);
}

double PackedValue(const QVector<double> &packed, const int &index)
{
    if (index < 0 || index >= PackedCount(packed))
        return 0.0;
    const char *values = reinterpret_cast<const char *>(packed.constData() + cvPackedHeader);
    double value = 0.0;
    if (packed.at(1) == 2) {
        qint16 narrow = 0;
        std::memcpy(&narrow, values + qsizetype(index) * 2, sizeof narrow);
        value = narrow;
    } else {
        qint32 wide = 0;
        std::memcpy(&wide, values + qsizetype(index) * 4, sizeof wide);
        value = wide;
    }
    return ScaledPeriodSample(value, packed.at(3), packed.at(2));
}

double LargestDeviation(const QVector<CommonDRELM::Entries::Results::Space2D::SampleData> &samples,
                        const PeriodWindow &window, const double &offset)
{
    const int start = std::max(0, window.start);
    const int stop = std::min(int(samples.size()), window.stop);
    double largest = 0.0;
    for (int index = start; index < stop; ++index)
        largest = std::max(largest, std::abs(samples.at(index).value - offset));
    return largest;
}

double PdPercentFactor(const CommonDRELM::Entries::Test::ShotV1 &shot)
{
    const int resolution = shot.adcResolution();
    return 100.0 / std::pow(2.0, resolution - 1);
}

double TvTargetFactor(const CommonDRELM::Entries::Results::Space2D::DacRawDataV1 &rawData,
                      const CommonDRELM::Entries::Test::DacResultV1 &result,
                      const double &largestDeviation)
{
    const double targetVoltage = result.targetVoltage();
    const double toTarget =
        (largestDeviation != 0.0 && targetVoltage != 0.0) ? targetVoltage / largestDeviation : 1.0;
    return rawData.tvCalibration() * rawData.tvHardwareCorrection() * toTarget;
}

bool DrawsPdChannel(const QString &samplesOption)
{
    return samplesOption == QStringLiteral("pd");
}

} // namespace SeriesDataProvider::utils
