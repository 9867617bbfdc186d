#pragma once

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <QString>
#include <QVector>

namespace SeriesDataProvider::utils {

// Sample indexes [start, stop) of the first periods of a shot: from the first zero crossing of
// the result to the one that ends the given number of half periods, or to its last one.
struct PeriodWindow
{
    int start = 0;
    int stop = 0;
};

// The zero-crossing limit of a number of periods: two crossings per period and the first.
quint32 ZeroCrossingLimit(const double &numberOfPeriods);
// The window of the crossings; empty without crossings.
PeriodWindow PeriodWindowOf(const QVector<int> &zeroCrossings, const quint32 &zeroCrossingLimit);

// The window's samples that the vector holds.
QVector<CommonDRELM::Entries::Results::Space2D::SampleData>
WindowSamples(const QVector<CommonDRELM::Entries::Results::Space2D::SampleData> &samples,
              const PeriodWindow &window);

// The window's samples in their own width inside the doubles that a provider hands its curve:
// a header (count, bytes a sample, factor, offset), then the values, two bytes each when all
// fit, else four. A sample stands for trunc(value - offset) x factor, the offset taken within
// the 32-bit range.
QVector<double>
PackWindow(const QVector<CommonDRELM::Entries::Results::Space2D::SampleData> &samples,
           const PeriodWindow &window, const double &factor, const double &offset);
// The number of samples of a packed window; 0 for a vector that is none.
int PackedCount(const QVector<double> &packed);
// Sample index of a packed window, scaled; 0 outside the window.
double PackedValue(const QVector<double> &packed, const int &index);
// The largest |value - offset| of the window's samples.
double LargestDeviation(const QVector<CommonDRELM::Entries::Results::Space2D::SampleData> &samples,
                        const PeriodWindow &window, const double &offset);

// The factor of PD samples to percent of the converter's range: 100 / 2^(resolution - 1).
double PdPercentFactor(const CommonDRELM::Entries::Test::ShotV1 &shot);
// The factor of test-voltage samples less the offset: the raw data's "TvCalibration" and
// "TvHardwareCorrection", with the largest deviation scaled to the result's target voltage.
double TvTargetFactor(const CommonDRELM::Entries::Results::Space2D::DacRawDataV1 &rawData,
                      const CommonDRELM::Entries::Test::DacResultV1 &result,
                      const double &largestDeviation);

// Whether the "samples" option names the PD channel (exactly "pd").
bool DrawsPdChannel(const QString &samplesOption);

} // namespace SeriesDataProvider::utils
