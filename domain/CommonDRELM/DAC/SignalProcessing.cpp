#include "CommonDRELM/DAC/SignalProcessing.h"

#include <CommonDRELM/DAC/NumericConversion_p.h>
#include <CommonDRELM/Wavelets/DiscreteWaveletTransform.h>
#include <Shared/Logging/Log.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CommonDRELM::DAC::utils {
namespace {

using Entries::Results::Space2D::SampleData;

constexpr int ZeroCrossingGridDivisor = 100;
constexpr int ZeroCrossingResolution = 10;

// The block framing shared by decimation and downsampling: reduce(block start) per block.
template<typename Reduce>
bool ReduceBlocks(const QVector<double> &input, int factor, QVector<double> &output, Reduce reduce)
{
    const int count = input.size();
    if (count == 0 || factor <= 0 || factor >= count)
        return false;
    const int blocks = count / factor;
    if (output.size() < blocks)
        output.resize(blocks);
    // Block i is read before output[i] is written, and i <= i x factor: safe in place.
    for (int block = 0; block < blocks; ++block)
        output[block] = reduce(input.constData() + qint64(block) * factor);
    output.resize(blocks);
    return true;
}

int ZeroCrossingSign(double value)
{
    return value > 0.0 ? 1 : -1;
}

} // namespace

bool DecimateSamples(const QVector<double> &input, const int &factor, QVector<double> &output)
{
    const double weight = factor > 0 ? 1.0 / factor : 0.0;
    const int blockLength = factor;
    return ReduceBlocks(input, factor, output, [weight, blockLength](const double *block) {
        double sum = 0.0;
        for (int j = 0; j < blockLength; ++j)
            sum += weight * block[j];
        return sum;
    });
}

bool DownsampleSamples(const QVector<double> &input, const int &factor, QVector<double> &output)
{
    const int blockLength = factor;
    return ReduceBlocks(input, factor, output, [blockLength](const double *block) {
        double chosen = 0.0;
        double magnitude = 0.0;
        for (int j = 0; j < blockLength; ++j) {
            if (std::abs(block[j]) > magnitude) {
                magnitude = std::abs(block[j]);
                chosen = block[j];
            }
        }
        return chosen;
    });
}

bool UpsampleSamples(const QVector<SampleData> &input, const int &startIndex,
                     const double &fraction, QVector<SampleData> &output)
{
    if (startIndex < 0 || startIndex >= input.size())
        return false;
    QVector<SampleData> result = input.mid(0, startIndex);
    result.reserve(input.size() + int(std::min<qint64>(input.size() - startIndex,
                                                       std::numeric_limits<int>::max() / 2)));
    qint32 previous = input.at(startIndex).value;
    double accumulated = 0.0;
    for (int index = startIndex; index < input.size(); ++index) {
        const qint32 current = input.at(index).value;
        accumulated += fraction;
        if (accumulated >= 1.0) {
            result.append(SampleData{previous / 2 + current / 2});
            accumulated -= 1.0;
        }
        result.append(SampleData{current});
        previous = current;
    }
    output = result;
    return true;
}

QVector<SampleData> DenoiseSampleData(const QVector<SampleData> &samples, const int &level,
                                      const QString &waveletName)
{
    if (waveletName.isEmpty() || samples.isEmpty())
        return samples;
    const Wavelets::Wavelet wavelet =
        Wavelets::Wavelet::FromName(QString::fromLatin1(waveletName.toLatin1()));
    if (!wavelet.isValid()) {
        MODULE_LOG().warning() << "CommonDRELM::DAC::utils::DenoiseSampleData() unknown wavelet="
                               << waveletName;
        return samples;
    }
    const int count = samples.size();
    const Wavelets::DiscreteWaveletTransform transform(wavelet, count, level);
    if (!transform.isValid()) {
        MODULE_LOG().warning() << "CommonDRELM::DAC::utils::DenoiseSampleData() level=" << level
                               << " not possible for wavelet=" << waveletName
                               << " and samples=" << count;
        return samples;
    }
    QVector<double> signal(count);
    double mean = 0.0;
    for (int i = 0; i < count; ++i) {
        signal[i] = samples.at(i).value;
        mean += signal.at(i) / count;
    }
    double squares = 0.0;
    for (const double value : qAsConst(signal))
        squares += (value - mean) * (value - mean);
    const double sigma = std::sqrt(squares / count);
    QVector<double> coefficients = transform.forward(signal);
    Wavelets::SoftThreshold(coefficients, std::sqrt(2.0 * std::log(double(count))) * sigma);
    const QVector<double> denoised = transform.inverse(coefficients);
    QVector<SampleData> result(count);
    for (int i = 0; i < count; ++i)
        result[i].value = NumericConversion::TruncatedFromDouble<qint32>(denoised.at(i));
    return result;
}

QVector<SampleData> FilterSampleData(const QVector<SampleData> &samples, const DigitalFilterType &,
                                     const int &, const double &, const double &, const double &)
{
    return samples;
}

bool ExtractZeroCrossings(const QVector<double> &curve, QVector<int> &positions,
                          QVector<int> *directions)
{
    const int count = curve.size();
    if (count == 0)
        return false;
    // A curve of fewer than 200 values is probed at every value (a grid step of 0 would not
    // move).
    const int step = std::max(count / ZeroCrossingGridDivisor, 1);
    int previous = ZeroCrossingSign(curve.at(0));
    int index = 0;
    while (true) {
        const int sign = ZeroCrossingSign(curve.at(index));
        if (sign != previous) {
            int half = step / 2;
            int position = index - half;
            while (half > ZeroCrossingResolution) {
                half /= 2;
                position += ZeroCrossingSign(curve.at(std::clamp(position, 0, count - 1))) != sign
                                ? half
                                : -half;
            }
            positions.append(std::clamp(position, 0, count - 1));
            if (directions)
                directions->append(sign);
        }
        previous = sign;
        if (index == count - 1)
            break;
        index = int(std::min<qint64>(qint64(index) + step, count - 1));
    }
    return !positions.isEmpty();
}

bool ExtractFirstPeriodPositionsFromVlf(const QVector<double> &curve, const double &sampleRate,
                                        QVector<int> &positions, const double &cutOffTime,
                                        int *firstDirection)
{
    const double startTime = sampleRate / 1000.0 / 1000.0 * cutOffTime;
    if (!(startTime < double(curve.size())))
        return false;
    const int start = startTime > 0.0 ? int(startTime) : 0;
    QVector<int> crossings;
    QVector<int> directions;
    if (!ExtractZeroCrossings(curve.mid(start), crossings, &directions))
        return false;
    const qint64 first = crossings.at(0);
    positions.clear();
    positions << start << int(start + first)
              << int(std::min<qint64>(start + 2 * first, curve.size() - 1));
    if (firstDirection)
        *firstDirection = directions.at(0);
    return true;
}

} // namespace CommonDRELM::DAC::utils
