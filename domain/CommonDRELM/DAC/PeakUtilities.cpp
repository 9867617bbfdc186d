/*
 * Finds peaks in sample arrays, measures the pulse around one, looks for a reflection of a
 * reference peak and bins reflection distances into a histogram. The functions keep no state
 * between calls: results come back through the return value or an output argument. A peak position
 * from the detection can be passed on as the peak index of the pulse calculation, which takes the
 * onset from the energy curve, derives the end from it and calls the width calculation on the same
 * samples. Positions, spans and widths are counted in samples; the caller's scale applies to the
 * area and peak value alone.
 */
#include "CommonDRELM/DAC/PeakUtilities.h"

#include <CommonDRELM/DAC/EnergyCriterionCalculator.h>
#include <CommonDRELM/DAC/EnergyCriterion_p.h>
#include <CommonDRELM/DAC/NumericConversion_p.h>
#include <CommonDRELM/Evaluation/utils/IntegerPeakDetector.h>
#include <Shared/Logging/Log.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CommonDRELM::DAC::utils {
namespace {

using Entries::Results::Space2D::DacPeakInformationV1;
using Entries::Results::Space2D::SampleData;

// Goes both to the calculator that places the search window and to the energy curve evaluated in
// it, so the two keep working with the same slope.
constexpr double PeakSlopeDivisor = 5.0;
constexpr quint64 PeakSpanFactor = 6;

} // namespace

bool PeakDetection(const QVector<SampleData> &samples, const double &threshold,
                   const quint32 &searchTime, const Shared::Interval<quint64> &range,
                   PeakList &peaks)
{
    // The bounds may come in either order. After the swap, checking the upper one covers both, and
    // it may equal the sample count because it is exclusive.
    const quint64 lower = std::min(range.lower, range.upper);
    const quint64 upper = std::max(range.lower, range.upper);
    if (quint64(samples.size()) < upper) {
        MODULE_LOG().warning() << "DAC::utils::PeakDetection() failed with index out of range";
        return false;
    }
    // The detector compares integers, so the threshold loses its fraction: 12.9 becomes 12, and
    // NaN becomes 0.
    Evaluation::utils::IntegerPeakDetector detector(
        NumericConversion::TruncatedFromDouble<qint64>(threshold), searchTime);
    for (quint64 index = lower; index < upper; ++index) {
        // Samples go in by ascending index, and position and level are read right after a
        // confirmed peak, before the next sample can change them. Entries already in the list
        // stay.
        if (detector.detectPeak(samples.at(int(index)).value, index))
            peaks.append(qMakePair(detector.getPeakPosition(), detector.getPeakLevel()));
    }
    return upper > lower;
}

void SortPeaksByAmplitude(PeakList &peaks, const bool &byMagnitude)
{
    // By magnitude -9 comes before 7, by level 7 comes first. Unsigned magnitudes keep the
    // comparison defined for the most negative level, which has no positive signed counterpart.
    if (byMagnitude) {
        std::sort(peaks.begin(), peaks.end(), [](const auto &left, const auto &right) {
            return NumericConversion::UnsignedMagnitude(left.second) >
                   NumericConversion::UnsignedMagnitude(right.second);
        });
    } else {
        std::sort(peaks.begin(), peaks.end(),
                  [](const auto &left, const auto &right) { return left.second > right.second; });
    }
}

DacPeakInformationV1 CalculateDacPeakInformation(const QVector<SampleData> &samples,
                                                 const double &sampleRate, const double &scale,
                                                 const quint64 &peakIndex, const double &widthLevel,
                                                 const double &searchTime,
                                                 const double &searchRatio,
                                                 const quint64 &windowSampleCount)
{
    DacPeakInformationV1 information;
    const quint64 count = quint64(samples.size());
    if (count < peakIndex)
        return information;
    EnergyCriterionCalculator calculator(searchTime, searchRatio, PeakSlopeDivisor);
    // Must come before the window is queried below; 0 leaves the calculator's own window size in
    // force.
    if (windowSampleCount != 0)
        calculator.setSearchWindowSizeForSampleRate(sampleRate, windowSampleCount);
    const quint64 windowStart = calculator.getSearchWindowStartForPeakIndex(sampleRate, peakIndex);
    quint64 onsetOffset = 0;
    if (!EnergyCriterion::EnergyCurve(
            count, [&samples](int index) { return double(samples.at(index).value); }, windowStart,
            calculator.getSearchWindowSizeForSampleRate(sampleRate), PeakSlopeDivisor, onsetOffset,
            nullptr))
        return information;
    // The onset offset counts from the window start, not from the first sample. The distance is
    // then taken larger minus smaller, since an unsigned difference would wrap if the onset lay
    // behind the peak.
    const quint64 start = windowStart + onsetOffset;
    const quint64 distance = peakIndex > start ? peakIndex - start : start - peakIndex;
    // With the peak at 1000 and the onset at 990 the distance is 10, the span 60 and the end 1050.
    // A distance of 0 is what the check below stops, as a distance of 1 already gives 6.
    const quint64 span = PeakSpanFactor * distance;
    if (span < 2)
        return information;

    double area = 0.0;
    // Trapezoids of width one sample over the magnitudes less the onset's magnitude: 2, 5, 4 give
    // 1.5 + 2.5 = 4. Stretches below the base count negative. When the span runs past the samples
    // the area stays 0, but the other fields are still filled.
    if (count >= start + span) {
        const double base = std::abs(double(samples.at(int(start)).value));
        for (quint64 index = start + 1; index < start + span; ++index) {
            area += ((std::abs(double(samples.at(int(index - 1)).value)) - base) +
                     (std::abs(double(samples.at(int(index)).value)) - base)) /
                    2.0;
        }
    }
    // The peak index can still equal the sample count here, hence the guarded read. A zero peak
    // sample is reported as 1.0 times the scale.
    const qint32 peakSample = peakIndex < count ? samples.at(int(peakIndex)).value : 0;
    information.setPeak(peakIndex);
    information.setStart(start);
    information.setEnd(start + span);
    information.setArea(scale * area);
    information.setValue(scale * (peakSample == 0 ? 1.0 : peakSample));
    // An index too large for int becomes -1, for which the width calculation returns 0 instead of
    // reading at a wrapped index.
    const int widthIndex =
        peakIndex <= quint64(std::numeric_limits<int>::max()) ? int(peakIndex) : -1;
    information.setWidth(CalculateDacPeakWidth(samples, widthIndex, widthLevel));
    return information;
}

quint64 CalculateDacPeakWidth(const QVector<SampleData> &samples, const int &peakIndex,
                              const double &widthLevel)
{
    const int count = samples.size();
    if (peakIndex < 0 || peakIndex >= count)
        return 0;
    const qint32 peak = samples.at(peakIndex).value;
    // For samples 0, 5, 10, 6, 1 with the peak at index 2 and a width level of 0.5, the level is
    // 5. The left edge stops at 1, as 5 is not above 5, the right edge at 4, and the width is 3. A
    // peak that is not above its own level gives 0.
    const double level = std::abs(widthLevel * (peak == 0 ? 1.0 : double(peak)));
    const auto above = [&samples, level](int index) {
        return std::abs(double(samples.at(index).value)) > level;
    };
    // Signed, because the step from a peak at index 0 leads to -1.
    qint64 left = peakIndex;
    do {
        if (!above(int(left)))
            break;
        --left;
    } while (left > 0);
    qint64 right = peakIndex;
    while (right < count && above(int(right)))
        ++right;
    return quint64(right - left);
}

bool FindPeakReflection(const QVector<SampleData> &samples, const double &minimumLevel,
                        const quint64 &referenceIndex, const quint64 &searchStart,
                        const quint64 &searchLength, quint64 &foundIndex)
{
    const quint64 count = quint64(samples.size());
    // The order matters: the subtraction is reached only with searchStart below count, so it
    // cannot wrap, and comparing lengths avoids the overflow a sum of start and length could have.
    if (referenceIndex < searchStart || referenceIndex >= count || searchStart >= count ||
        searchLength >= count - searchStart)
        return false;
    double noise = 0.0;
    for (quint64 index = 0; index < referenceIndex / 2; ++index)
        noise = std::max(noise, std::abs(double(samples.at(int(index)).value)));
    // The noise is the largest magnitude in the first half of the stretch before the reference.
    // Noise of 30 with a minimum level of 50 gives a limit of 60.
    double limit = std::max(2.0 * noise, minimumLevel);
    const bool positive = samples.at(int(referenceIndex)).value >= 0;
    qint64 best = -1;
    for (quint64 index = searchStart; index < searchStart + searchLength; ++index) {
        const qint32 sample = samples.at(int(index)).value;
        if ((sample >= 0) != positive)
            continue;
        const double magnitude = std::abs(double(sample));
        // Each hit raises the limit, so the largest magnitude wins and the first of equal ones is
        // kept. From a limit of 60, the samples 58, 70, 65, 70 select the first 70.
        if (magnitude > limit) {
            limit = magnitude;
            best = qint64(index);
        }
    }
    foundIndex = best < 0 ? 0 : quint64(best) + 1;
    return best >= 0;
}

QVector<double> CalculateReflectionsHistogram(const double &maximumDistance, const int &binCount,
                                              const QList<QVector<double>> &curves,
                                              const double &amplitudeThreshold)
{
    if (binCount < 1)
        return {};
    QVector<double> histogram(2 * binCount, 0.0);
    // A maximum of 100 in 4 bins gives a width of 25 and the edges 25, 50, 75, 100 at even
    // indices. Distance 60 falls at 2.4, so bin 2, counted at index 5; distance 100 is held in bin
    // 3.
    const double width = maximumDistance / binCount;
    for (int bin = 0; bin < binCount; ++bin)
        histogram[2 * bin] = (bin + 1) * width;
    const double threshold = std::abs(amplitudeThreshold);
    for (const QVector<double> &curve : curves) {
        if (curve.isEmpty() || curve.size() % 2 != 0)
            continue;
        for (int pair = 0; pair < curve.size(); pair += 2) {
            // Written as a negated comparison so that a NaN amplitude is skipped too.
            if (!(std::abs(curve.at(pair + 1)) >= threshold))
                continue;
            const double position = curve.at(pair) / width;
            if (std::isnan(position))
                continue;
            // Clamped while still a double, because converting an infinite or very large position
            // to int would be undefined.
            const int bin = int(std::clamp(std::trunc(position), 0.0, double(binCount - 1)));
            histogram[2 * bin + 1] += 1.0;
        }
    }
    return histogram;
}

QVector<double> CalculateReflectionsHistogram(const double &maximumDistance, const int &binCount,
                                              const QVector<double> &first,
                                              const QVector<double> &second,
                                              const QVector<double> &third,
                                              const double &amplitudeThreshold)
{
    return CalculateReflectionsHistogram(maximumDistance, binCount, {first, second, third},
                                         amplitudeThreshold);
}

double CalculateSearchTimeFromCableLength(const double &cableLength)
{
    // A length of 1000 gives about 0.795. The upper limit takes hold from 4031.25 on, the lower
    // one only for lengths below -25, as length 0 already gives about 0.068.
    const double searchTime = cableLength * 0.0007272727272727272 + 0.06818181818181818;
    return std::clamp(searchTime, 0.05, 3.0);
}

} // namespace CommonDRELM::DAC::utils
