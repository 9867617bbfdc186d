#include "SeriesDataProvider/utils/PeriodCurve.h"

#include <CommonDRELM/DAC/ShotDataExtraction.h>

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdint>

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

QVector<double>
SampleValues(const QVector<CommonDRELM::Entries::Results::Space2D::SampleData> &samples)
{
    QVector<double> values;
    values.reserve(samples.size());
    for (const auto &sample : samples)
        values.append(sample.value);
    return values;
}

QVector<double> CutWindow(const QVector<double> &values, const PeriodWindow &window)
{
    const int start = std::max(0, window.start);
    const int stop = std::min(int(values.size()), window.stop);
    return start < stop ? values.mid(start, stop - start) : QVector<double>();
}

QVector<double>
WindowValues(const QVector<CommonDRELM::Entries::Results::Space2D::SampleData> &samples,
             const PeriodWindow &window)
{
    const int start = std::max(0, window.start);
    const int stop = std::min(int(samples.size()), window.stop);
    QVector<double> values;
    if (start >= stop)
        return values;
    values.reserve(stop - start);
    for (int index = start; index < stop; ++index)
        values.append(samples.at(index).value);
    return values;
}

void ScalePdToPercent(QVector<double> &values, const CommonDRELM::Entries::Test::ShotV1 &shot)
{
    const int resolution = CommonDRELM::DAC::utils::ExtractAdcResolutionFromShot(shot);
    const double factor = 100.0 / std::pow(2.0, resolution - 1);
    for (double &value : values)
        value *= factor;
}

void ScaleTvToTargetVoltage(QVector<double> &values, const CommonDRELM::Entries::Test::ShotV1 &shot,
                            const CommonDRELM::Entries::Test::DacResultV1 &result)
{
    const double offset = result.get(QStringLiteral("Offset")).toDouble();
    const double targetVoltage = result.get(QStringLiteral("TargetVoltage")).toDouble();
    double largest = 0.0;
    for (double &value : values) {
        value -= offset;
        largest = std::max(largest, std::abs(value));
    }
    const double toTarget =
        (largest != 0.0 && targetVoltage != 0.0) ? targetVoltage / largest : 1.0;
    const double factor = CommonDRELM::DAC::utils::ExtractCalibrationFactorFromShot(
                              shot, QStringLiteral("TvCalibration")) *
                          CommonDRELM::DAC::utils::ExtractHardwareCorrectionFromShot(
                              shot, QStringLiteral("TvHardwareCorrection")) *
                          toTarget;
    for (double &value : values)
        value = std::trunc(std::clamp(value, double(INT32_MIN), double(INT32_MAX))) * factor;
}

bool DrawsPdChannel(const QString &samplesOption)
{
    return samplesOption == QStringLiteral("pd");
}

} // namespace SeriesDataProvider::utils
