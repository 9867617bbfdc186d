#include "CommonDRELM/Wavelets/DiscreteWaveletTransform.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CommonDRELM::Wavelets {
namespace {

// Outputs computed per pass over the filter taps; keeps the block in the first-level cache.
constexpr int WaveletBlockSize = 512;

int WaveletSymmetricIndex(qint64 index, qint64 length)
{
    const qint64 period = 2 * length;
    index %= period;
    if (index < 0)
        index += period;
    return int(index < length ? index : period - 1 - index);
}

#if defined(__SSE2__)
// Interior outputs from begin, four at a time while four fit before end (an even filter only):
// output k sums the reversed taps times x[2k + 2 - F + j] for j = 0, 1, ... in that order, as
// the blocked loop does, so the sums are the same to the bit. Two loads of neighbouring values
// give two taps' inputs for two outputs. Returns where the outputs left start.
int WaveletDecomposeInteriorFours(const double *input, const QVector<double> &low,
                                  const QVector<double> &high, double *approximation,
                                  double *detail, int begin, int end)
{
    const int taps = low.size();
    if (taps % 2 != 0)
        return begin;
    const double *lowTaps = low.constData();
    const double *highTaps = high.constData();
    int k = begin;
    for (; k + 4 <= end; k += 4) {
        __m128d lowFirst = _mm_setzero_pd();
        __m128d lowSecond = _mm_setzero_pd();
        __m128d highFirst = _mm_setzero_pd();
        __m128d highSecond = _mm_setzero_pd();
        const double *source = input + 2 * k + 2 - taps;
        for (int j = 0; j < taps; j += 2) {
            const __m128d x01 = _mm_loadu_pd(source + j);
            const __m128d x23 = _mm_loadu_pd(source + j + 2);
            const __m128d x45 = _mm_loadu_pd(source + j + 4);
            const __m128d x67 = _mm_loadu_pd(source + j + 6);
            // Tap j of outputs k, k + 1 and k + 2, k + 3; then tap j + 1 of the same.
            const __m128d tapFirst = _mm_unpacklo_pd(x01, x23);
            const __m128d tapSecond = _mm_unpacklo_pd(x45, x67);
            const __m128d nextFirst = _mm_unpackhi_pd(x01, x23);
            const __m128d nextSecond = _mm_unpackhi_pd(x45, x67);
            const __m128d lowTap = _mm_set1_pd(lowTaps[taps - 1 - j]);
            const __m128d highTap = _mm_set1_pd(highTaps[taps - 1 - j]);
            const __m128d lowNext = _mm_set1_pd(lowTaps[taps - 2 - j]);
            const __m128d highNext = _mm_set1_pd(highTaps[taps - 2 - j]);
            lowFirst = _mm_add_pd(lowFirst, _mm_mul_pd(lowTap, tapFirst));
            lowSecond = _mm_add_pd(lowSecond, _mm_mul_pd(lowTap, tapSecond));
            highFirst = _mm_add_pd(highFirst, _mm_mul_pd(highTap, tapFirst));
            highSecond = _mm_add_pd(highSecond, _mm_mul_pd(highTap, tapSecond));
            lowFirst = _mm_add_pd(lowFirst, _mm_mul_pd(lowNext, nextFirst));
            lowSecond = _mm_add_pd(lowSecond, _mm_mul_pd(lowNext, nextSecond));
            highFirst = _mm_add_pd(highFirst, _mm_mul_pd(highNext, nextFirst));
            highSecond = _mm_add_pd(highSecond, _mm_mul_pd(highNext, nextSecond));
        }
        _mm_storeu_pd(approximation + k, lowFirst);
        _mm_storeu_pd(approximation + k + 2, lowSecond);
        _mm_storeu_pd(detail + k, highFirst);
        _mm_storeu_pd(detail + k + 2, highSecond);
    }
    return k;
}

// Outputs 0, 1, 2, ... four at a time while all their coefficients lie within the count (an
// even filter only): output i sums a[k] low[j] + d[k] high[j] for k = i / 2, i / 2 + 1, ... and
// j = F - 2 - 2m or F - 1 - 2m (even or odd i), in that order, as the plain loop does. Outputs
// i and i + 2 read neighbouring coefficients with the same taps. Returns where the outputs left
// start.
int WaveletReconstructFours(const double *approximation, const double *detail, int count,
                            const double *lowTaps, const double *highTaps, int taps, double *output,
                            int outputLength)
{
    if (taps % 2 != 0)
        return 0;
    const int terms = taps / 2;
    int i = 0;
    // The last of the four reads coefficient i / 2 + terms.
    for (; i + 4 <= outputLength && i / 2 + terms <= count - 1; i += 4) {
        __m128d even = _mm_setzero_pd();
        __m128d odd = _mm_setzero_pd();
        const double *a = approximation + i / 2;
        const double *d = detail + i / 2;
        for (int m = 0; m < terms; ++m) {
            const __m128d approximations = _mm_loadu_pd(a + m);
            const __m128d details = _mm_loadu_pd(d + m);
            const int j = taps - 2 - 2 * m;
            even = _mm_add_pd(even, _mm_add_pd(_mm_mul_pd(approximations, _mm_set1_pd(lowTaps[j])),
                                               _mm_mul_pd(details, _mm_set1_pd(highTaps[j]))));
            odd =
                _mm_add_pd(odd, _mm_add_pd(_mm_mul_pd(approximations, _mm_set1_pd(lowTaps[j + 1])),
                                           _mm_mul_pd(details, _mm_set1_pd(highTaps[j + 1]))));
        }
        _mm_storeu_pd(output + i, _mm_unpacklo_pd(even, odd));
        _mm_storeu_pd(output + i + 2, _mm_unpackhi_pd(even, odd));
    }
    return i;
}
#endif

// One level: approximation[k] = sum over j of low[j] x[2k + 1 - j], detail the same with high,
// for k < floor((n + F - 1) / 2), x extended symmetrically beyond both ends.
void WaveletDecomposeLevel(const double *input, int length, const QVector<double> &low,
                           const QVector<double> &high, double *approximation, double *detail)
{
    const int taps = low.size();
    const int outputs = (length + taps - 1) / 2;
    const auto edgeOutput = [&](int k) {
        double lowSum = 0.0;
        double highSum = 0.0;
        for (int j = 0; j < taps; ++j) {
            const double value = input[WaveletSymmetricIndex(2 * qint64(k) + 1 - j, length)];
            lowSum += low.at(j) * value;
            highSum += high.at(j) * value;
        }
        approximation[k] = lowSum;
        detail[k] = highSum;
    };
    // Outputs whose taps all lie within the input: 2k + 2 - F >= 0 and 2k + 1 < n.
    const int interiorBegin = std::min(outputs, std::max(0, (taps - 1) / 2));
    const int interiorEnd = std::max(interiorBegin, std::min(outputs, length / 2));
    for (int k = 0; k < interiorBegin; ++k)
        edgeOutput(k);
    int blockedBegin = interiorBegin;
#if defined(__SSE2__)
    blockedBegin = WaveletDecomposeInteriorFours(input, low, high, approximation, detail,
                                                 interiorBegin, interiorEnd);
#endif
    for (int begin = blockedBegin; begin < interiorEnd; begin += WaveletBlockSize) {
        const int end = std::min(interiorEnd, begin + WaveletBlockSize);
        std::fill(approximation + begin, approximation + end, 0.0);
        std::fill(detail + begin, detail + end, 0.0);
        // With the taps reversed, output k reads x[2k + 2 - F + j] for j < F.
        for (int j = 0; j < taps; ++j) {
            const double lowTap = low.at(taps - 1 - j);
            const double highTap = high.at(taps - 1 - j);
            const double *source = input + 2 - taps + j;
            for (int k = begin; k < end; ++k) {
                const double value = source[2 * k];
                approximation[k] += lowTap * value;
                detail[k] += highTap * value;
            }
        }
    }
    for (int k = interiorEnd; k < outputs; ++k)
        edgeOutput(k);
}

// One level back: the upsampled approximation and detail convolved with the reconstruction
// filters, y[t] = sum over k of a[k] low[t - 2k] + d[k] high[t - 2k], of which output[i] =
// y[i + F - 2] for i < outputLength (at most 2m - F + 2 with m coefficients each).
void WaveletReconstructLevel(const double *approximation, const double *detail, int count,
                             const QVector<double> &low, const QVector<double> &high,
                             double *output, int outputLength)
{
    const int taps = low.size();
    const double *lowTaps = low.constData();
    const double *highTaps = high.constData();
    int i = 0;
#if defined(__SSE2__)
    i = WaveletReconstructFours(approximation, detail, count, lowTaps, highTaps, taps, output,
                                outputLength);
#endif
    for (; i < outputLength; ++i) {
        const int t = i + taps - 2;
        // k from ceil((t - F + 1) / 2) to floor(t / 2), within the coefficients.
        const int first = std::max(0, (t - taps + 2) / 2);
        const int last = std::min(count - 1, t / 2);
        double sum = 0.0;
        for (int k = first; k <= last; ++k) {
            const int j = t - 2 * k;
            sum += approximation[k] * lowTaps[j] + detail[k] * highTaps[j];
        }
        output[i] = sum;
    }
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

int DiscreteWaveletTransform::scratchLength() const
{
    if (!isValid())
        return 0;
    return m_lengths.at(m_levels) + (m_levels > 1 ? m_lengths.at(m_levels - 1) : 0);
}

QVector<double> DiscreteWaveletTransform::forward(const QVector<double> &signal) const
{
    if (!isValid() || signal.size() != m_signalLength)
        return {};
    QVector<double> coefficients(m_count);
    QVector<double> scratch(scratchLength());
    forward(signal.constData(), coefficients.data(), scratch.data());
    return coefficients;
}

void DiscreteWaveletTransform::forward(const double *signal, double *coefficients,
                                       double *scratch) const
{
    // Approximations of odd levels go to the first part of the scratch, of even levels to the
    // second; the last level's goes into the layout.
    double *const odd = scratch;
    double *const even = scratch + m_lengths.at(m_levels);
    const double *input = signal;
    int length = m_signalLength;
    // Details fill the layout from its end, level 1 last.
    int detailEnd = m_count;
    for (int level = 1; level <= m_levels; ++level) {
        const int outputs = m_lengths.at(m_levels - level + 1);
        double *approximation = level == m_levels ? coefficients : level % 2 == 1 ? odd : even;
        detailEnd -= outputs;
        WaveletDecomposeLevel(input, length, m_wavelet.decompositionLowPass(),
                              m_wavelet.decompositionHighPass(), approximation,
                              coefficients + detailEnd);
        input = approximation;
        length = outputs;
    }
}

QVector<double> DiscreteWaveletTransform::inverse(const QVector<double> &coefficients) const
{
    if (!isValid() || coefficients.size() != m_count)
        return {};
    QVector<double> signal(m_signalLength);
    QVector<double> scratch(scratchLength());
    inverse(coefficients.constData(), signal.data(), scratch.data());
    return signal;
}

void DiscreteWaveletTransform::inverse(const double *coefficients, double *signal,
                                       double *scratch) const
{
    // The output of level l holds the approximation of level l - 1: odd levels in the first
    // part of the scratch, even ones in the second.
    double *const odd = scratch;
    double *const even = scratch + m_lengths.at(m_levels);
    const double *approximation = coefficients;
    int detailBegin = m_lengths.at(0);
    for (int level = m_levels; level >= 1; --level) {
        const int count = m_lengths.at(m_levels - level + 1);
        // An odd length at the level below comes back one value longer; only the values that
        // pair with that level's details (or the signal's length) are made.
        const int outputLength = level == 1 ? m_signalLength : m_lengths.at(m_levels - level + 2);
        double *output = level == 1 ? signal : (level - 1) % 2 == 1 ? odd : even;
        WaveletReconstructLevel(approximation, coefficients + detailBegin, count,
                                m_wavelet.reconstructionLowPass(),
                                m_wavelet.reconstructionHighPass(), output, outputLength);
        detailBegin += count;
        approximation = output;
    }
}

void SoftThreshold(QVector<double> &coefficients, const double &threshold)
{
    SoftThreshold(coefficients.data(), coefficients.size(), threshold);
}

void SoftThreshold(double *coefficients, const int &count, const double &threshold)
{
    for (double *value = coefficients; value != coefficients + count; ++value) {
        if (*value > threshold)
            *value -= threshold;
        else if (*value < -threshold)
            *value += threshold;
        else
            *value = 0.0;
    }
}

} // namespace CommonDRELM::Wavelets
