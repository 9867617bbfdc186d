/*
 * Computes spectra, the strongest frequency, envelope peaks and amplitude histograms from plain
 * sample vectors. The peak search calls the power spectrum, which calls the raw transform; an
 * empty transform travels up as false. The power spectrum appends to its outputs, so a caller
 * wanting a single spectrum passes empty vectors.
 */
#include "CommonDRELM/DAC/SignalHelpers.h"

#include <CommonDRELM/DAC/NumericConversion_p.h>
#include <CommonDRELM/Evaluation/utils/IntegerPeakDetector.h>
#include <CommonDRELM/Fourier/RealFourierTransform.h>
#include <Shared/Logging/Log.h>

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CommonDRELM {
namespace {

constexpr double SignalPowerResistance = 50.0;
constexpr int EnvelopeSearchTime = 8;

// The transform length for n samples and a requested length.
qint64 FourierLength(qint64 count, int length)
{
    qint64 size = 1;
    // The result can be shorter than the samples: 5 samples with length 7 give 4, so the last
    // sample is dropped.
    if (length != 0 && count < length) {
        while (size * 2 <= length)
            size *= 2;
        return size;
    }
    while (size <= count)
        size *= 2;
    return count == 0 ? 1 : size;
}

// The level in dB of a value into a resistance; false for a negative power or no number.
bool CalculateSignalPower(double resistance, double value, bool fullWave, bool valueIsPower,
                          double &level)
{
    // Relative to 1 mW: a full-wave power of 0.05 into 50 ohm gives 0.05 / 0.05 = 1, thus 0 dB.
    const double power =
        (valueIsPower ? value : value * value) * (fullWave ? 1.0 : 0.5) / (resistance * 0.001);
    if (power > 0.0) {
        level = 10.0 * std::log10(power);
        return true;
    }
    // The logarithm of 0 would be minus infinity, so level 0 stands in, the same as for 1 mW.
    if (power == 0.0) {
        level = 0.0;
        return true;
    }
    MODULE_LOG().debug() << "CalculateSignalPower() invalid power for value=" << value
                         << " power=" << power;
    return false;
}

} // namespace

QVector<double> CalculateFFT(const QVector<double> &samples, const int &length)
{
    const int count = samples.size();
    const qint64 size = FourierLength(count, length);
    // Checked in 64 bits, before the narrowing to int; 2^29 is the largest length that passes.
    if (size > std::numeric_limits<int>::max() / 2)
        return {};
    QVector<double> windowed(int(size), 0.0);
    const int used = int(std::min<qint64>(count, size));
    for (int i = 0; i < used; ++i)
        windowed[i] = samples.at(i) * (0.5 - 0.5 * std::cos(2.0 * M_PI * i / count));
    const Fourier::RealFourierTransform transform(static_cast<int>(size));
    return transform.transform(windowed);
}

bool CalculateFFT(const QVector<double> &samples, const double &sampleRate, QVector<double> &powers,
                  QVector<double> &levels, QVector<double> &frequencies, const int &length)
{
    if (samples.size() < 4 || std::abs(sampleRate) <= 1e-12)
        return false;
    const QVector<double> spectrum = CalculateFFT(samples, length);
    const int size = spectrum.size();
    if (size == 0)
        return false;
    const int half = size / 2;
    const double count = samples.size();
    for (int k = 1; k < half; ++k) {
        const double magnitude = std::hypot(spectrum.at(k), spectrum.at(half + k));
        // Doubling folds in the negative frequencies. Dividing by the sample count, not the
        // transform length, keeps zero padding from lowering the power.
        const double power = 2.0 * (magnitude / count) * (magnitude / count);
        double level = 0.0;
        if (!CalculateSignalPower(SignalPowerResistance, power, false, true, level))
            level = 0.0;
        powers.append(power);
        levels.append(level);
    }
    // Bins start at 1, as for the powers: 1000 Hz and size 8 give 125, 250 and 375.
    for (int k = 1; k < half; ++k)
        frequencies.append(k * sampleRate / size);
    return true;
}

bool CalculateFFTPeakFrequency(const QVector<double> &samples, const double &sampleRate,
                               double &peakPower, double &peakFrequency, const int &length)
{
    QVector<double> powers;
    QVector<double> levels;
    QVector<double> frequencies;
    if (!CalculateFFT(samples, sampleRate, powers, levels, frequencies, length))
        return false;
    if (powers.isEmpty())
        return false;
    const int strongest = int(std::max_element(powers.cbegin(), powers.cend()) - powers.cbegin());
    peakPower = powers.at(strongest);
    peakFrequency = frequencies.at(strongest);
    return true;
}

bool CalculateSignalEnvelope(const QVector<double> &samples, QVector<double> &envelope)
{
    const int count = samples.size();
    const int begin = count / 2;
    const int end = count - 1;
    if (begin >= end)
        return false;
    // Lifts negative samples to 0 or above before truncation to integers: with a minimum of -3,
    // 1.7 becomes 4 and is reported as level 4 - 3 = 1.
    const double offset =
        std::abs(*std::min_element(samples.cbegin() + begin, samples.cbegin() + end));
    Evaluation::utils::IntegerPeakDetector detector(0, EnvelopeSearchTime);
    QVector<double> positions;
    QVector<double> peakLevels;
    for (int index = begin; index < end; ++index) {
        const quint64 position = quint64(index - begin);
        if (detector.detectPeak(
                NumericConversion::TruncatedFromDouble<qint64>(offset + samples.at(index)),
                position)) {
            positions.append(samples.at(int(detector.getPeakPosition())));
            peakLevels.append(double(detector.getPeakLevel()) - offset);
        }
    }
    // Concatenates rather than adds: 3 peaks give 6 values. Without peaks the envelope is empty
    // and the result still true.
    envelope = positions + peakLevels;
    return true;
}

AmplitudeHeuristicCalculatur::AmplitudeHeuristicCalculatur(const double &maximum, const int &bins)
    : m_maximum(std::abs(maximum)), m_bins(bins)
{}

QVector<int> AmplitudeHeuristicCalculatur::calculateHeuristic(const QVector<double> &values) const
{
    QVector<int> histogram(std::max(m_bins, 0), 0);
    // Adding 1 makes the fuzzy comparison usable near 0; a zero maximum would give a zero bin
    // width.
    if (m_bins < 1 || qFuzzyCompare(1.0 + m_maximum, 1.0))
        return histogram;
    const double width = m_maximum / m_bins;
    for (const double value : values) {
        // The argument order matters: std::min returns its first argument when that is NaN, so NaN
        // reaches the check below instead of counting as the maximum.
        const double bin = std::min(std::abs(value), m_maximum) / width;
        if (!(bin >= 0.0))
            continue;
        // With maximum 10 and 5 bins, -7 gives 3.5 and bin 3; 12 is cut to 10, gives 5 and lands
        // in bin 4.
        ++histogram[bin >= m_bins ? m_bins - 1 : int(bin)];
    }
    return histogram;
}

} // namespace CommonDRELM
