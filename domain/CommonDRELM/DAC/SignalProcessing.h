#pragma once

#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Export.h>

#include <QString>
#include <QVector>

#include <functional>

namespace CommonDRELM {

// The kinds of digital filter a caller may name; no filter is applied to samples yet.
enum DigitalFilterType : int {};

} // namespace CommonDRELM

namespace CommonDRELM::Analysis {

// How the first period of a shot's test voltage is found.
enum AnalysisFirstPeriodDetectionMode : int {
    NoFirstPeriodDetection = 0,
    FirstPeriodByZeroCrossings = 1,
    FirstPeriodAfterVlfCutOff = 2
};

} // namespace CommonDRELM::Analysis

namespace CommonDRELM::DAC::utils {

// Below this target voltage (kV) a shot carries no test voltage: no period, no discharge.
constexpr double MinimumTestVoltage = 0.5;

// Block means of factor values each; values that fill no whole block are dropped. False, and
// output untouched, for no input or a factor outside [1, input size). Input and output may be
// one vector.
TRASTOR_EXPORT bool DecimateSamples(const QVector<double> &input, const int &factor,
                                    QVector<double> &output);
// The same blocks, each giving its value of largest magnitude (the first of equal ones; 0 for a
// block of zeros).
TRASTOR_EXPORT bool DownsampleSamples(const QVector<double> &input, const int &factor,
                                      QVector<double> &output);
// The same framing over samples: each block gives its sample of largest key (the first of equal
// ones).
TRASTOR_EXPORT bool
DownsampleSampleData(const QVector<Entries::Results::Space2D::SampleData> &input, const int &step,
                     QVector<Entries::Results::Space2D::SampleData> &output,
                     const std::function<Entries::Results::Space2D::SampleData(
                         const Entries::Results::Space2D::SampleData &)> &key);

// The samples up to startIndex, then from there on the samples with a midpoint inserted before a
// sample whenever the running sum of fraction reaches 1 (at most one per sample). False for a
// start index outside the input.
TRASTOR_EXPORT bool UpsampleSamples(const QVector<Entries::Results::Space2D::SampleData> &input,
                                    const int &startIndex, const double &fraction,
                                    QVector<Entries::Results::Space2D::SampleData> &output);

// The samples after a soft threshold of sqrt(2 ln N) sigma (sigma the standard deviation of the
// samples) on all coefficients of a discrete wavelet transform of the given level with the
// named wavelet (Wavelets::Wavelet::FromName), truncated back to samples. An empty wavelet
// name, and with a warning an unknown wavelet or a level the length does not allow, give the
// samples unchanged.
TRASTOR_EXPORT QVector<Entries::Results::Space2D::SampleData>
DenoiseSampleData(const QVector<Entries::Results::Space2D::SampleData> &samples, const int &level,
                  const QString &waveletName);

// A copy of the samples, whatever the filter and its parameters.
TRASTOR_EXPORT QVector<Entries::Results::Space2D::SampleData>
FilterSampleData(const QVector<Entries::Results::Space2D::SampleData> &samples,
                 const DigitalFilterType &type, const int &order, const double &first,
                 const double &second, const double &third);

// Sign changes of the curve (a value counts as positive when above 0), probed on a grid of 1/100
// of its length (every value for fewer than 200 values) and refined by halving to about 10
// samples. Positions, and when given the signs after each change, are appended. True when the
// positions vector is not empty.
TRASTOR_EXPORT bool ExtractZeroCrossings(const QVector<double> &curve, QVector<int> &positions,
                                         QVector<int> *directions = nullptr);

// The first period after the cut-off time (microseconds at a rate in samples per second): its
// start, its first zero crossing and the end at twice that distance, within the curve. The
// positions are replaced.
TRASTOR_EXPORT bool ExtractFirstPeriodPositionsFromVlf(const QVector<double> &curve,
                                                       const double &sampleRate,
                                                       QVector<int> &positions,
                                                       const double &cutOffTime,
                                                       int *firstDirection = nullptr);

// The mean of a quarter window of samples before the absolute maximum ("adaptive": window
// samples up to the maximum's index, of which the first quarter), the information's absolute
// minimum ("minimum") or its average ("average"); 0 for a null information, another method or
// a quarter window of no samples. A quarter window that leaves the samples is cut at their end.
TRASTOR_EXPORT double
CalculateOffset(const Entries::Results::Space2D::SampleInformationV1ConstPtr &information,
                const QVector<Entries::Results::Space2D::SampleData> &samples,
                const quint64 &windowLength, const QString &method);

// The zero crossings of the samples less their mean; empty, with a warning, when the samples
// cannot be read or hold no crossing.
TRASTOR_EXPORT QVector<int>
ExtractZeroCrossingsFromSamples(const Entries::Results::Space2D::SampleInformationV1 &information);

// The shot's samples of the channel, denoised; empty for an empty shot, and empty samples come
// back without denoising.
TRASTOR_EXPORT QVector<Entries::Results::Space2D::SampleData> ExtractDenoisedSampleDataFromShot(
    const Entries::Test::ShotV1 &shot,
    const EntryPropertyKey<Entries::Results::Space2D::SampleInformationV1> &property,
    const int &level, const QString &waveletName);

// The test-voltage curve of one period ("SamplesTv" scaled to the shot's "TargetVoltage" at the
// absolute maximum, with hardware correction and calibration), decimated to about 1000 points,
// with the period's three zero crossings, its frequency and the half-wave decay. Detection
// modes: 0 none (the whole curve, frequency 0, positions 0, n/2 and n - 1; so also below a
// target voltage of MinimumTestVoltage), 1 by zero crossings, 2 after the device's VLF cut-off
// time. In mode 1 the samples are fitted as a damped oscillation, whose decay and frequency
// are the shot's whatever the record's length and phase, and whose offset the remove-offset flag
// removes (in the other modes, or when no oscillation fits, the mean of the samples); a record
// of a whole period with two crossings ends its period where the third is due. False for an
// empty shot, samples that cannot be read or have no maximum, a failed detection (the curve is
// then empty) and a curve that cannot be decimated (fewer than 1000 values: kept as it is).
TRASTOR_EXPORT bool ExtractTestVoltageFromShot(
    const Entries::Test::ShotV1 &shot, const bool &removeOffset, QVector<double> &voltage,
    QVector<int> &zeroCrossings, double &frequency, double &halfWaveDecay, double &offset,
    const Analysis::AnalysisFirstPeriodDetectionMode &mode, QVector<int> *directions = nullptr);

} // namespace CommonDRELM::DAC::utils
