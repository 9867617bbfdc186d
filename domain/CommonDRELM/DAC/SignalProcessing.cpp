#include "CommonDRELM/DAC/SignalProcessing.h"

#include <CommonDRELM/DAC/DampedOscillationFit.h>
#include <CommonDRELM/DAC/NumericConversion_p.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Wavelets/DiscreteWaveletTransform.h>
#include <DacDeviceHardwareMapping.h>
#include <Shared/Logging/Log.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <sys/mman.h>

namespace CommonDRELM::DAC::utils {
namespace {

namespace SignalRawDataNames = Entries::Results::Space2D::RawDataPropertyNames;

using Entries::Results::Space2D::DacRawDataV1;
using Entries::Results::Space2D::SampleData;
using Entries::Results::Space2D::SampleInformationV1;
using Entries::Results::Space2D::SampleInformationV1ConstPtr;
using Entries::Test::ShotV1;

constexpr int TestVoltagePoints = 1000;

// The samples less their mean (the sum of sample / n).
QVector<double> CenteredCurve(const QVector<SampleData> &samples)
{
    double mean = 0.0;
    for (const SampleData &sample : samples)
        mean += double(sample.value) / samples.size();
    QVector<double> curve(samples.size());
    for (int i = 0; i < samples.size(); ++i)
        curve[i] = samples.at(i).value - mean;
    return curve;
}

// The test voltage of a channel read where its samples are: each value is the sample less the
// offset, times the scale, made when it is read, so that no curve of the whole channel is held.
class ScaledSampleCurve
{
public:
    ScaledSampleCurve(const SampleData *samples, int count, double offset, double scale)
        : m_samples(samples), m_count(count), m_offset(offset), m_scale(scale)
    {}

    int size() const { return m_count; }
    double at(int index) const { return (m_samples[index].value - m_offset) * m_scale; }
    // The values from begin on (begin within [0, size]).
    ScaledSampleCurve mid(int begin) const
    {
        return ScaledSampleCurve(m_samples + begin, m_count - begin, m_offset, m_scale);
    }

private:
    const SampleData *m_samples;
    int m_count;
    double m_offset;
    double m_scale;
};

// The first index of the largest magnitude in [begin, end) of the curve; -1 for an empty range.
template<typename Curve> int LargestMagnitudeIndex(const Curve &curve, int begin, int end)
{
    int chosen = -1;
    double magnitude = -1.0;
    for (int index = std::max(begin, 0); index < std::min(end, curve.size()); ++index) {
        if (std::abs(curve.at(index)) > magnitude) {
            magnitude = std::abs(curve.at(index));
            chosen = index;
        }
    }
    return chosen;
}

constexpr int ZeroCrossingGridDivisor = 100;
constexpr int ZeroCrossingResolution = 10;

// The block framing shared by decimation and downsampling: reduce(input, block start) per block.
template<typename Curve, typename Value, typename Reduce>
bool ReduceBlocks(const Curve &input, int factor, QVector<Value> &output, Reduce reduce)
{
    const int count = input.size();
    if (count == 0 || factor <= 0 || factor >= count)
        return false;
    const int blocks = count / factor;
    if (output.size() < blocks)
        output.resize(blocks);
    // Block i is read before output[i] is written, and i <= i x factor: safe in place.
    for (int block = 0; block < blocks; ++block)
        output[block] = reduce(input, block * factor);
    output.resize(blocks);
    return true;
}

template<typename Curve> bool DecimateCurve(const Curve &input, int factor, QVector<double> &output)
{
    const double weight = factor > 0 ? 1.0 / factor : 0.0;
    return ReduceBlocks(input, factor, output, [weight, factor](const Curve &curve, int start) {
        double sum = 0.0;
        for (int j = 0; j < factor; ++j)
            sum += weight * curve.at(start + j);
        return sum;
    });
}

int ZeroCrossingSign(double value)
{
    return value > 0.0 ? 1 : -1;
}

// Zero crossings and the first period after the cut-off time of any curve with size() and
// at(index): a vector of values, or a channel's samples read as the test voltage.
template<typename Curve>
bool ZeroCrossingsOfCurve(const Curve &curve, QVector<int> &positions, QVector<int> *directions)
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

template<typename Curve>
bool FirstPeriodPositionsOfCurve(const Curve &curve, const double &sampleRate,
                                 QVector<int> &positions, const double &cutOffTime,
                                 int *firstDirection)
{
    const double startTime = sampleRate / 1000.0 / 1000.0 * cutOffTime;
    if (!(startTime < double(curve.size())))
        return false;
    const int start = startTime > 0.0 ? int(startTime) : 0;
    QVector<int> crossings;
    QVector<int> directions;
    if (!ZeroCrossingsOfCurve(curve.mid(start), crossings, &directions))
        return false;
    const qint64 first = crossings.at(0);
    positions.clear();
    positions << start << int(start + first)
              << int(std::min<qint64>(start + 2 * first, curve.size() - 1));
    if (firstDirection)
        *firstDirection = directions.at(0);
    return true;
}

// A damped oscillation is fitted from about this many block means of its samples.
constexpr int TestVoltageFitPoints = 2048;

// The alternating extremes of the curve that stand out by a twentieth of its range; the first
// is the one the curve first falls or rises from by that much, the last the largest (or least)
// value after the one before.
QVector<int> TestVoltageExtremes(const QVector<double> &curve)
{
    QVector<int> extremes;
    if (curve.isEmpty())
        return extremes;
    const auto [lowest, highest] = std::minmax_element(curve.cbegin(), curve.cend());
    const double step = 0.05 * (*highest - *lowest);
    if (!(step > 0.0))
        return extremes;
    int high = 0;
    int low = 0;
    int direction = 0;
    for (int k = 1; k < curve.size(); ++k) {
        if (curve.at(k) > curve.at(high))
            high = k;
        if (curve.at(k) < curve.at(low))
            low = k;
        if (direction >= 0 && curve.at(k) < curve.at(high) - step) {
            extremes << high;
            direction = -1;
            low = k;
        } else if (direction <= 0 && curve.at(k) > curve.at(low) + step) {
            extremes << low;
            direction = 1;
            high = k;
        }
    }
    // The last extreme sought counts once the curve ends (or turns) short of a full step.
    if (direction != 0)
        extremes << (direction > 0 ? high : low);
    return extremes;
}

// The mean spacing of the first positions (up to four spans, or spans less than an odd three);
// 0 for fewer than two.
double TestVoltageHalfPeriod(const QVector<int> &positions, bool evenSpans)
{
    if (positions.size() < 2)
        return 0.0;
    int spans = std::min(int(positions.size()) - 1, 4);
    if (evenSpans && spans == 3)
        spans = 2;
    return double(positions.at(spans) - positions.at(0)) / spans;
}

// The damped oscillation of a test-voltage channel, rates per sample, fitted from the block
// means of its samples. It starts from the spacing of the first zero crossings of the means less
// their mean (two half waves each, when there are, so that an offset that lengthens one and
// shortens the next cancels), and from the spacing of their first extremes inside the record,
// which no offset moves but which a decay soon hides: the better fit of the two.
DampedOscillation TestVoltageOscillation(const QVector<SampleData> &samples)
{
    const int count = samples.size();
    const int factor = std::max(1, count / TestVoltageFitPoints);
    // Blocks that do not fill a whole one are dropped.
    QVector<double> means(count / factor);
    const SampleData *sample = samples.constData();
    for (double &blockMean : means) {
        qint64 sum = 0;
        for (const SampleData *end = sample + factor; sample != end; ++sample)
            sum += sample->value;
        blockMean = double(sum) / factor;
    }
    double mean = 0.0;
    for (const double blockMean : qAsConst(means))
        mean += blockMean;
    mean /= std::max(1, int(means.size()));
    QVector<double> centred(means.size());
    for (int i = 0; i < means.size(); ++i)
        centred[i] = means.at(i) - mean;
    QVector<int> crossings;
    ZeroCrossingsOfCurve(centred, crossings, nullptr);
    QVector<int> extremes = TestVoltageExtremes(means);
    extremes.removeAll(0);
    extremes.removeAll(int(means.size()) - 1);

    DampedOscillation best;
    double tried = 0.0;
    for (const double halfPeriod :
         {TestVoltageHalfPeriod(crossings, true), TestVoltageHalfPeriod(extremes, false)}) {
        if (!(halfPeriod > 0.0) || std::abs(halfPeriod - tried) <= 0.02 * halfPeriod)
            continue;
        tried = halfPeriod;
        const DampedOscillation fitted = FitDampedOscillation(means, M_PI / halfPeriod);
        if (fitted.valid && (!best.valid || fitted.residual < best.residual))
            best = fitted;
    }
    best.decayRate /= factor;
    best.angularFrequency /= factor;
    return best;
}

} // namespace

bool DecimateSamples(const QVector<double> &input, const int &factor, QVector<double> &output)
{
    return DecimateCurve(input, factor, output);
}

bool DownsampleSamples(const QVector<double> &input, const int &factor, QVector<double> &output)
{
    const int blockLength = factor;
    const auto largest = [blockLength](const QVector<double> &curve, int start) {
        const double *block = curve.constData() + start;
        double chosen = 0.0;
        double magnitude = 0.0;
        for (int j = 0; j < blockLength; ++j) {
            if (std::abs(block[j]) > magnitude) {
                magnitude = std::abs(block[j]);
                chosen = block[j];
            }
        }
        return chosen;
    };
    return ReduceBlocks(input, factor, output, largest);
}

bool DownsampleSampleData(const QVector<SampleData> &input, const int &step,
                          QVector<SampleData> &output,
                          const std::function<SampleData(const SampleData &)> &key)
{
    const int blockLength = step;
    const auto largest = [blockLength, &key](const QVector<SampleData> &samples, int start) {
        SampleData chosen = samples.at(start);
        SampleData largestKey = key(chosen);
        for (int j = 1; j < blockLength; ++j) {
            const SampleData candidate = key(samples.at(start + j));
            if (largestKey.value < candidate.value) {
                largestKey = candidate;
                chosen = samples.at(start + j);
            }
        }
        return chosen;
    };
    return ReduceBlocks(input, step, output, largest);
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

namespace {

// The working memory of one denoising in one block that the kernel may back with huge pages: the
// program's allocator maps every block of 128 KiB and more afresh for each call, and faulting in
// tens of megabytes page by page cost more than the transform.
class SignalDenoiseWorkspace
{
public:
    explicit SignalDenoiseWorkspace(const size_t &values)
        : m_bytes((values * sizeof(double) + cHugePage - 1) / cHugePage * cHugePage)
        , m_data(static_cast<double *>(std::aligned_alloc(cHugePage, m_bytes)))
    {
#if defined(MADV_HUGEPAGE)
        if (m_data)
            madvise(m_data, m_bytes, MADV_HUGEPAGE);
#endif
    }
    SignalDenoiseWorkspace(const SignalDenoiseWorkspace &) = delete;
    SignalDenoiseWorkspace &operator=(const SignalDenoiseWorkspace &) = delete;
    ~SignalDenoiseWorkspace()
    {
        std::free(m_data);
    }

    double *data() const
    {
        return m_data;
    }

private:
    static constexpr size_t cHugePage = 2 * 1024 * 1024;
    size_t m_bytes;
    double *m_data;
};

} // namespace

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
    // Signal (then its reconstruction), coefficients and the levels' scratch in one block.
    const SignalDenoiseWorkspace workspace(size_t(count) + size_t(transform.coefficientCount()) +
                                           size_t(transform.scratchLength()));
    if (!workspace.data()) {
        MODULE_LOG().warning() << "CommonDRELM::DAC::utils::DenoiseSampleData() no memory for "
                                  "samples="
                               << count;
        return samples;
    }
    double *const signal = workspace.data();
    double *const coefficients = signal + count;
    double *const scratch = coefficients + transform.coefficientCount();
    double mean = 0.0;
    for (int i = 0; i < count; ++i) {
        signal[i] = samples.at(i).value;
        mean += signal[i] / count;
    }
    double squares = 0.0;
    for (int i = 0; i < count; ++i)
        squares += (signal[i] - mean) * (signal[i] - mean);
    const double sigma = std::sqrt(squares / count);
    transform.forward(signal, coefficients, scratch);
    Wavelets::SoftThreshold(coefficients, transform.coefficientCount(),
                            std::sqrt(2.0 * std::log(double(count))) * sigma);
    transform.inverse(coefficients, signal, scratch);
    QVector<SampleData> result(count);
    for (int i = 0; i < count; ++i)
        result[i].value = NumericConversion::TruncatedFromDouble<qint32>(signal[i]);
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
    return ZeroCrossingsOfCurve(curve, positions, directions);
}

bool ExtractFirstPeriodPositionsFromVlf(const QVector<double> &curve, const double &sampleRate,
                                        QVector<int> &positions, const double &cutOffTime,
                                        int *firstDirection)
{
    return FirstPeriodPositionsOfCurve(curve, sampleRate, positions, cutOffTime, firstDirection);
}

double CalculateOffset(const SampleInformationV1ConstPtr &information,
                       const QVector<SampleData> &samples, const quint64 &windowLength,
                       const QString &method)
{
    if (!information)
        return 0.0;
    if (method == QLatin1String("adaptive")) {
        const quint64 maximumIndex = information->absoluteMaximumIndex();
        const quint64 start = std::max(maximumIndex, windowLength) - windowLength;
        const quint64 quarter = windowLength / 4;
        const quint64 count = quint64(samples.size());
        if (quarter == 0 || start >= count)
            return 0.0;
        const quint64 end = std::min(count, start + quarter);
        const double divisor = double(end - start);
        double offset = 0.0;
        for (quint64 index = start; index < end; ++index)
            offset += double(samples.at(int(index)).value) / divisor;
        return offset;
    }
    if (method == QLatin1String("minimum"))
        return double(information->absoluteMinimumValue());
    if (method == QLatin1String("average"))
        return information->average();
    return 0.0;
}

QVector<int> ExtractZeroCrossingsFromSamples(const SampleInformationV1 &information)
{
    QVector<SampleData> samples;
    if (!information.getSampleData(samples)) {
        MODULE_LOG().warning() << "CommonDRELM::DAC::utils::ExtractZeroCrossingsFromSamples() "
                                  "failed to get sample data";
        return {};
    }
    const QVector<double> curve = CenteredCurve(samples);
    QVector<int> positions;
    if (!ExtractZeroCrossings(curve, positions)) {
        MODULE_LOG().warning() << "CommonDRELM::DAC::utils::ExtractZeroCrossingsFromSamples() "
                                  "failed to extract zero crossings";
        return {};
    }
    return positions;
}

QVector<SampleData>
ExtractDenoisedSampleDataFromShot(const ShotV1 &shot,
                                  const EntryPropertyKey<SampleInformationV1> &property,
                                  const int &level, const QString &waveletName)
{
    const QVector<SampleData> samples = ExtractSampleDataFromShot(shot, property);
    return samples.isEmpty() ? samples : DenoiseSampleData(samples, level, waveletName);
}

bool ExtractTestVoltageFromShot(const ShotV1 &shot, const bool &removeOffset,
                                QVector<double> &voltage, QVector<int> &zeroCrossings,
                                double &frequency, double &halfWaveDecay, double &offset,
                                const Analysis::AnalysisFirstPeriodDetectionMode &mode,
                                QVector<int> *directions)
{
    if (shot.isEmpty())
        return false;
    const double targetVoltage = shot.targetVoltage();
    const DacRawDataV1 rawData = ShotRawData(shot);
    const double correction =
        ExtractHardwareCorrectionFromShotRawData(rawData, SignalRawDataNames::TvHardwareCorrection);
    const double calibration =
        ExtractCalibrationFactorFromShotRawData(rawData, SignalRawDataNames::TvCalibration);
    const double sampleRate = ExtractSampleRateFromShotRawData(rawData);
    const SampleInformationV1ConstPtr information =
        ExtractSampleInformationFromShotRawData(rawData, SignalRawDataNames::SamplesTv);
    QVector<SampleData> samples;
    if (!information || !information->getSampleData(samples) || samples.isEmpty()) {
        MODULE_LOG().warning() << "CommonDRELM::DAC::utils::ExtractTestVoltageFromShot() failed "
                                  "getting sample data for tv signal";
        return false;
    }
    const int count = samples.size();
    // A channel without amplitude would scale every value to infinity or no number.
    const double maximum = double(information->absoluteMaximumValue());
    if (maximum == 0.0 || !std::isfinite(maximum)) {
        MODULE_LOG().warning() << "CommonDRELM::DAC::utils::ExtractTestVoltageFromShot() tv "
                                  "signal has no absolute maximum";
        return false;
    }
    const bool oscillating = targetVoltage >= MinimumTestVoltage && mode == 1;
    // The mean of a record that is not many decay times long, or holds no whole number of
    // periods, is no offset: the fitted oscillation's offset is.
    const DampedOscillation oscillation =
        oscillating ? TestVoltageOscillation(samples) : DampedOscillation();
    offset = 0.0;
    if (removeOffset && oscillation.valid) {
        offset = oscillation.offset;
    } else if (removeOffset) {
        for (const SampleData &sample : samples)
            offset += double(sample.value) / count;
    }
    const double scale = targetVoltage / maximum * correction * calibration;
    const ScaledSampleCurve curve(samples.constData(), count, offset, scale);

    if (targetVoltage < MinimumTestVoltage || mode == 0) {
        frequency = 0.0;
        halfWaveDecay = 0.0;
        zeroCrossings << 0 << count / 2 << count - 1;
        if (DecimateCurve(curve, count / TestVoltagePoints, voltage))
            return true;
        // Too short to decimate: the whole curve.
        voltage.resize(count);
        for (int i = 0; i < count; ++i)
            voltage[i] = curve.at(i);
        return false;
    }
    voltage.clear();
    bool detected = false;
    if (mode == 1) {
        detected = ZeroCrossingsOfCurve(curve, zeroCrossings, directions);
        // A record of a whole period that begins after its first crossing ends before its
        // third: the period ends where the oscillation's third crossing is due, or at the end.
        if (detected && oscillation.valid && zeroCrossings.size() == 2 &&
            count >= 2.0 * M_PI / oscillation.angularFrequency) {
            zeroCrossings << std::min(2 * zeroCrossings.at(1) - zeroCrossings.at(0), count - 1);
            if (directions && !directions->isEmpty())
                directions->append(directions->first());
        }
    } else if (mode == 2) {
        int firstDirection = 0;
        detected =
            FirstPeriodPositionsOfCurve(curve, sampleRate, zeroCrossings,
                                        ExtractDeviceVlfCutOffTimeFromShot(shot), &firstDirection);
        if (detected && directions)
            directions->append(firstDirection);
    }
    if (!detected || zeroCrossings.size() <= 2)
        return false;

    const int first = std::clamp(zeroCrossings.at(0), 0, count);
    const int second = std::clamp(zeroCrossings.at(1), 0, count);
    const int third = std::clamp(zeroCrossings.at(2), 0, count);
    const int length = std::min(std::abs(third - first) + 1, count);
    halfWaveDecay = 0.0;
    if (oscillation.valid) {
        halfWaveDecay = oscillation.halfWaveDecay();
    } else {
        const int peak = LargestMagnitudeIndex(curve, first, second);
        const int next = LargestMagnitudeIndex(curve, second, third);
        const double spacing = double(next - peak) / (mode == 1 ? 0.5 * length : double(length));
        const double tolerance = mode == 1 ? 0.05 : 0.1;
        if (peak >= 0 && next >= 0 && curve.at(peak) != 0.0 && std::abs(1.0 - spacing) <= tolerance)
            halfWaveDecay = 1.0 - std::abs(curve.at(next) / curve.at(peak));
    }
    // Only the period becomes a curve of its own, then decimated in place.
    voltage.resize(std::min(length, count - first));
    for (int i = 0; i < voltage.size(); ++i)
        voltage[i] = curve.at(first + i);
    if (oscillation.valid)
        frequency = oscillation.angularFrequency * sampleRate / (2.0 * M_PI);
    else
        frequency = length == 0 ? 0.0 : sampleRate / length;
    return DecimateSamples(voltage, voltage.size() / TestVoltagePoints, voltage);
}

} // namespace CommonDRELM::DAC::utils
