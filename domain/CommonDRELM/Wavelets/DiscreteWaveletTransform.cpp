#include "CommonDRELM/Wavelets/DiscreteWaveletTransform.h"

#include <algorithm>
#include <cmath>

namespace CommonDRELM::Wavelets {
namespace {

// Outputs computed per pass over the filter taps; keeps the block in the first-level cache.
constexpr int WaveletBlockSize = 512;

int SymmetricIndex(qint64 index, qint64 length)
{
    const qint64 period = 2 * length;
    index %= period;
    if (index < 0)
        index += period;
    return int(index < length ? index : period - 1 - index);
}

// One level: approximation[k] = sum over j of low[j] x[2k + 1 - j], detail the same with high,
// for k < floor((n + F - 1) / 2), on the symmetrically extended input.
void WaveletDecomposeLevel(const double *input, int length, const QVector<double> &low,
                           const QVector<double> &high, double *approximation, double *detail,
                           QVector<double> &extended)
{
    const int taps = low.size();
    const int outputs = (length + taps - 1) / 2;
    // extended[t] = x[t - (F - 1)] for t in [0, n + 2F - 2).
    extended.resize(length + 2 * taps - 2);
    double *padded = extended.data();
    for (int t = 0; t < taps - 1; ++t) {
        padded[t] = input[SymmetricIndex(qint64(t) - (taps - 1), length)];
        padded[length + taps - 1 + t] = input[SymmetricIndex(qint64(length) + t, length)];
    }
    std::copy(input, input + length, padded + taps - 1);
    // With the taps reversed, output k reads extended[2k + 1 + j] for j < F.
    for (int begin = 0; begin < outputs; begin += WaveletBlockSize) {
        const int end = std::min(outputs, begin + WaveletBlockSize);
        std::fill(approximation + begin, approximation + end, 0.0);
        std::fill(detail + begin, detail + end, 0.0);
        for (int j = 0; j < taps; ++j) {
            const double lowTap = low.at(taps - 1 - j);
            const double highTap = high.at(taps - 1 - j);
            const double *source = padded + 1 + j;
            for (int k = begin; k < end; ++k) {
                const double value = source[2 * k];
                approximation[k] += lowTap * value;
                detail[k] += highTap * value;
            }
        }
    }
}

// One level back: the upsampled approximation and detail convolved with the reconstruction
// filters, y[2k + j] += a[k] low[j] + d[k] high[j], of which x[i] = y[i + F - 2] for
// i < 2m - F + 2 (m coefficients each).
void WaveletReconstructLevel(const double *approximation, const double *detail, int count,
                             const QVector<double> &low, const QVector<double> &high,
                             double *output, int outputLength, QVector<double> &full)
{
    const int taps = low.size();
    full.fill(0.0, 2 * count + taps);
    double *sums = full.data();
    const double *lowTaps = low.constData();
    const double *highTaps = high.constData();
    for (int k = 0; k < count; ++k) {
        const double a = approximation[k];
        const double d = detail[k];
        double *target = sums + 2 * k;
        for (int j = 0; j < taps; ++j)
            target[j] += a * lowTaps[j] + d * highTaps[j];
    }
    std::copy(sums + taps - 2, sums + taps - 2 + outputLength, output);
}

} // namespace

DiscreteWaveletTransform::DiscreteWaveletTransform(const Wavelet &wavelet, int signalLength,
                                                   int levels)
{
    if (!wavelet.isValid() || signalLength < 1 || levels < 1 ||
        levels > MaximumLevel(signalLength, wavelet.filterLength()))
        return;
    m_wavelet = wavelet;
    m_signalLength = signalLength;
    m_levels = levels;
    QVector<int> details;
    int length = signalLength;
    for (int level = 0; level < levels; ++level) {
        length = (length + wavelet.filterLength() - 1) / 2;
        details.prepend(length);
    }
    m_lengths.append(length);
    m_lengths.append(details);
    for (const int blockLength : qAsConst(m_lengths))
        m_count += blockLength;
}

int DiscreteWaveletTransform::MaximumLevel(int signalLength, int filterLength)
{
    if (filterLength < 2 || signalLength < filterLength)
        return 0;
    int level = 0;
    // The largest J with (F - 1) 2^J <= n.
    while (level < MaximumLevels && (qint64(filterLength - 1) << (level + 1)) <= signalLength)
        ++level;
    return level;
}

bool DiscreteWaveletTransform::isValid() const
{
    return m_levels > 0;
}

int DiscreteWaveletTransform::signalLength() const
{
    return m_signalLength;
}

int DiscreteWaveletTransform::levels() const
{
    return m_levels;
}

const QVector<int> &DiscreteWaveletTransform::coefficientLengths() const
{
    return m_lengths;
}

int DiscreteWaveletTransform::coefficientCount() const
{
    return m_count;
}

QVector<double> DiscreteWaveletTransform::forward(const QVector<double> &signal) const
{
    if (!isValid() || signal.size() != m_signalLength)
        return {};
    QVector<double> coefficients(m_count);
    QVector<double> extended;
    QVector<double> approximation = signal;
    QVector<double> next;
    // Details fill the layout from its end, level 1 last.
    int detailEnd = m_count;
    for (int level = 1; level <= m_levels; ++level) {
        const int outputs = m_lengths.at(m_levels - level + 1);
        next.resize(outputs);
        WaveletDecomposeLevel(approximation.constData(), approximation.size(),
                              m_wavelet.decompositionLowPass(), m_wavelet.decompositionHighPass(),
                              next.data(), coefficients.data() + detailEnd - outputs, extended);
        detailEnd -= outputs;
        approximation.swap(next);
    }
    std::copy(approximation.cbegin(), approximation.cend(), coefficients.begin());
    return coefficients;
}

QVector<double> DiscreteWaveletTransform::inverse(const QVector<double> &coefficients) const
{
    if (!isValid() || coefficients.size() != m_count)
        return {};
    const int taps = m_wavelet.filterLength();
    QVector<double> approximation(coefficients.mid(0, m_lengths.at(0)));
    QVector<double> full;
    QVector<double> next;
    int detailBegin = m_lengths.at(0);
    for (int level = m_levels; level >= 1; --level) {
        const int count = m_lengths.at(m_levels - level + 1);
        // An odd length at the level below leaves one approximation value more than the
        // details it pairs with; that value belongs to no sample of that level.
        approximation.resize(count);
        const int outputLength = 2 * count - taps + 2;
        next.resize(outputLength);
        WaveletReconstructLevel(approximation.constData(), coefficients.constData() + detailBegin,
                                count, m_wavelet.reconstructionLowPass(),
                                m_wavelet.reconstructionHighPass(), next.data(), outputLength,
                                full);
        detailBegin += count;
        approximation.swap(next);
    }
    // An odd signal comes back one value longer.
    approximation.resize(m_signalLength);
    return approximation;
}

void SoftThreshold(QVector<double> &coefficients, const double &threshold)
{
    for (double &value : coefficients) {
        if (value > threshold)
            value -= threshold;
        else if (value < -threshold)
            value += threshold;
        else
            value = 0.0;
    }
}

} // namespace CommonDRELM::Wavelets
