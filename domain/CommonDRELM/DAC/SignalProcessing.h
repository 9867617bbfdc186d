#pragma once

#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Export.h>

#include <QString>
#include <QVector>

namespace CommonDRELM {

// The kinds of digital filter a caller may name; no filter is applied to samples yet.
enum DigitalFilterType : int {};

} // namespace CommonDRELM

namespace CommonDRELM::DAC::utils {

// Block means of factor values each; values that fill no whole block are dropped. False, and
// output untouched, for no input or a factor outside [1, input size). Input and output may be
// one vector.
TRASTOR_EXPORT bool DecimateSamples(const QVector<double> &input, const int &factor,
                                    QVector<double> &output);
// The same blocks, each giving its value of largest magnitude (the first of equal ones; 0 for a
// block of zeros).
TRASTOR_EXPORT bool DownsampleSamples(const QVector<double> &input, const int &factor,
                                      QVector<double> &output);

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

} // namespace CommonDRELM::DAC::utils
