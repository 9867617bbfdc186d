#pragma once

#include <CommonDRELM/Wavelets/Wavelet.h>

#include <QVector>

namespace CommonDRELM::Wavelets {

// A multilevel discrete wavelet transform of signals of one length, by direct convolution with
// the signal extended symmetrically at both ends (half-sample symmetry: x[-1 - i] = x[i],
// x[n + i] = x[n - 1 - i]).
//
// One level turns n values into floor((n + F - 1) / 2) approximation and as many detail
// coefficients (F the filter length); each further level transforms the approximation again.
// The coefficients are laid out as the approximation of the last level followed by the details
// from the last level to the first: cA_J, cD_J, cD_J-1, ..., cD_1.
class DiscreteWaveletTransform
{
public:
    static constexpr int MaximumLevels = 100;

    // Invalid for an invalid wavelet, a length below 1, or a level count below 1 or above
    // MaximumLevel().
    DiscreteWaveletTransform(const Wavelet &wavelet, int signalLength, int levels);

    // The deepest level at which the approximation still spans a filter: floor(log2(n / (F -
    // 1))), at most MaximumLevels; 0 for a filter of length 1 or less or a signal shorter than
    // the filter.
    static int MaximumLevel(int signalLength, int filterLength);

    bool isValid() const;
    int signalLength() const;
    int levels() const;
    // The lengths of the blocks of the layout, cA_J first; empty when invalid.
    const QVector<int> &coefficientLengths() const;
    int coefficientCount() const;

    // The coefficients of a signal of signalLength() values; empty when invalid or for another
    // length.
    QVector<double> forward(const QVector<double> &signal) const;
    // The signal of signalLength() values from coefficientCount() coefficients; empty when
    // invalid or for another count.
    QVector<double> inverse(const QVector<double> &coefficients) const;

    // The same on the caller's buffers, for a valid transform: signalLength() values,
    // coefficientCount() coefficients and scratchLength() values of scratch, none overlapping.
    int scratchLength() const;
    void forward(const double *signal, double *coefficients, double *scratch) const;
    void inverse(const double *coefficients, double *signal, double *scratch) const;

private:
    Wavelet m_wavelet;
    int m_signalLength = 0;
    int m_levels = 0;
    QVector<int> m_lengths;
    int m_count = 0;
};

// Shrinks every coefficient towards 0 by threshold: c > t gives c - t, c < -t gives c + t,
// everything else 0.
void SoftThreshold(QVector<double> &coefficients, const double &threshold);
void SoftThreshold(double *coefficients, const int &count, const double &threshold);

} // namespace CommonDRELM::Wavelets
