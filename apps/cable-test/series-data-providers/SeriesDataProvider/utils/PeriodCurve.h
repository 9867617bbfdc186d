#pragma once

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

QVector<double>
SampleValues(const QVector<CommonDRELM::Entries::Results::Space2D::SampleData> &samples);
// The values of the window's samples that the vector holds; the samples outside it are not
// converted.
QVector<double>
WindowValues(const QVector<CommonDRELM::Entries::Results::Space2D::SampleData> &samples,
             const PeriodWindow &window);
// The values of the window's indexes that the vector holds.
QVector<double> CutWindow(const QVector<double> &values, const PeriodWindow &window);

// PD samples in percent of the converter's range: 100 / 2^(resolution - 1) x sample.
void ScalePdToPercent(QVector<double> &values, const CommonDRELM::Entries::Test::ShotV1 &shot);
// Test-voltage samples less the result's offset, truncated to whole samples and corrected by
// the shot's "TvCalibration" and "TvHardwareCorrection", with the largest deviation scaled to
// the result's target voltage.
void ScaleTvToTargetVoltage(QVector<double> &values, const CommonDRELM::Entries::Test::ShotV1 &shot,
                            const CommonDRELM::Entries::Test::DacResultV1 &result);

// Whether the "samples" option names the PD channel (exactly "pd").
bool DrawsPdChannel(const QString &samplesOption);

} // namespace SeriesDataProvider::utils
