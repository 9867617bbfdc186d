#pragma once

#include <CommonDRELM/Export.h>

#include <QVector>

namespace CommonDRELM {

// The Hann-windowed spectrum of the samples in the packed layout of
// Fourier::RealFourierTransform, zero-padded or cut to N values: the largest power of two not
// above length when length is not 0 and above the sample count, otherwise the smallest power of
// two above the sample count (1 for no samples).
TRASTOR_EXPORT QVector<double> CalculateFFT(const QVector<double> &samples, const int &length);

// The one-sided power spectrum of bins 1 to N/2 - 1 (2 (|X| / n)^2, n the sample count), its
// levels in dB of the power into 50 ohm, and the bin frequencies, appended to the three
// vectors. False, and nothing appended, for fewer than 4 samples or a sample rate of 0.
TRASTOR_EXPORT bool CalculateFFT(const QVector<double> &samples, const double &sampleRate,
                                 QVector<double> &powers, QVector<double> &levels,
                                 QVector<double> &frequencies, const int &length);

// The first bin of the largest power of the spectrum above.
TRASTOR_EXPORT bool CalculateFFTPeakFrequency(const QVector<double> &samples,
                                              const double &sampleRate, double &peakPower,
                                              double &peakFrequency, const int &length);

// The peaks of the second half of the samples (without the last one), raised by the magnitude
// of its smallest value and confirmed after 8 samples: the sample at each peak's position
// within that half, then each peak's level. False when that half holds no sample.
TRASTOR_EXPORT bool CalculateSignalEnvelope(const QVector<double> &samples,
                                            QVector<double> &envelope);

// A histogram of magnitudes in equal bins from 0 to the maximum; magnitudes at or above the
// maximum count in the last bin.
class TRASTOR_EXPORT AmplitudeHeuristicCalculatur
{
public:
    AmplitudeHeuristicCalculatur(const double &maximum, const int &bins);

    // One counter per bin; all 0 for a maximum of 0. Values that are no number are not
    // counted.
    QVector<int> calculateHeuristic(const QVector<double> &values) const;

private:
    double m_maximum = 0.0;
    int m_bins = 0;
};

} // namespace CommonDRELM
