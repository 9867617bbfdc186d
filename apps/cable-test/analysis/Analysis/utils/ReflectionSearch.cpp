/*
 * Finds incident pulses in a sampled trace together with the echoes that follow them, and compares
 * the pairs with a calibration when there is one. SearchReflections drives the work: it takes the
 * detected peaks of a range, lays a window around a peak, tests how the amplitudes are spread,
 * looks for the echo, lets MakeReflectionCandidate measure the pair and FillReflectionWindow add
 * the samples and spectra. ReflectionCalibrationParts holds the calibration's side for the whole
 * search. ReflectionSearchOffsets yields a before/after pair of the kind that the search takes
 * through its settings. Positions are indices into the full trace; only the centre of a spectrum
 * is relative to its slice.
 */
#include "ReflectionSearch.h"

#include "EntryComparison.h"

#include <CommonDRELM/DAC/DampingCurveUtilities.h>
#include <CommonDRELM/DAC/PeakUtilities.h>
#include <CommonDRELM/DAC/SignalHelpers.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Analysis::utils {

namespace {

using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
using CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1;
using CommonDRELM::Entries::Results::Space2D::DacTdrDampingCurveInformationV1;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
namespace PeakNames = CommonDRELM::Entries::Results::Space2D::DacPeakPropertyNames::Peak;
namespace SampleNames = CommonDRELM::Entries::Results::Space2D::SampleInformationPropertyNames;
namespace TdrNames = CommonDRELM::Entries::Calibration::CalibrationPropertyNames::Tdr;

constexpr quint32 cReflectionPeakSearchTime = 8;
// With 100 bins up to the pulse's magnitude, a settings ratio of 20 demands that 75 % of the
// window's samples stay within the lowest 21 % of that magnitude.
constexpr int cReflectionHeuristicBins = 100;
constexpr double cReflectionHeuristicPercent = 75.0;
constexpr double cReflectionWidthLevel = 0.5;

// A sample count from a computed length: negative and not-a-number lengths give 0.
quint64 ReflectionTruncatedCount(const double value)
{
    // The comparison is false for a NaN, so neither that nor a negative value reaches the cast to
    // unsigned, which would be undefined for them. 10.9 gives 10.
    return value > 0.0 ? quint64(std::trunc(value)) : 0;
}

// A span of 1000 samples gives 100 before the pulse and 1100 after it, so an echo one full span
// away still has a tenth of the span behind it.
QPair<quint64, quint64> ReflectionWindowOf(const double span)
{
    return {ReflectionTruncatedCount(0.1 * span), ReflectionTruncatedCount(1.1 * span)};
}

ReflectionSamples ReflectionSlice(const ReflectionSamples &samples, const quint64 &start,
                                  const quint64 &end)
{
    const quint64 count = quint64(samples.size());
    const quint64 first = std::min(start, count);
    // Both bounds are clamped before subtracting, so the unsigned difference cannot wrap. Of 10
    // samples, [8, 20) gives the last 2, and a start at or behind the end gives an empty slice.
    return samples.mid(int(first), int(std::min(end, count) - std::min(first, end)));
}

// What a search compares its candidates with, read once per search.
struct ReflectionCalibrationParts
{
    // Without a calibration the fields keep their defaults and only present tells the difference.
    // The samples have to be read before the loop over the peaks, because a peak stored with width
    // 0 gets its width measured from them; MakeReflectionCandidate later divides by these widths.
    explicit ReflectionCalibrationParts(
        const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr &calibration)
        : present(bool(calibration))
    {
        if (!present)
            return;
        dampingCurve = calibration->dampingCurve();
        sampleInformation = calibration->calibrationData();
        signalPeak = calibration->peakDataSignal();
        reflectionPeak = calibration->value(TdrNames::PeakDataReflection);
        sampleInformation.getSampleData(samples);
        for (DacPeakInformationV1 *peak : {&signalPeak, &reflectionPeak}) {
            if (peak->width() == 0)
                peak->setValue(PeakNames::PeakWidth,
                               CommonDRELM::DAC::utils::CalculateDacPeakWidth(
                                   samples,
                                   int(std::min<quint64>(peak->peak(),
                                                         quint64(std::numeric_limits<int>::max()))),
                                   cReflectionWidthLevel));
        }
    }

    // Computed on the first call and kept, so the sample rate of that first call decides the
    // result. SearchReflections passes the same rate for every candidate of a search.
    const QVector<double> &spectrum(const double &sampleRate)
    {
        if (!spectrumDone && !samples.isEmpty())
            spectrumValues = CenteredReflectionSpectrum(
                samples, sampleInformation.variant(SampleNames::MaximumIndex).toLongLong(),
                sampleRate);
        spectrumDone = true;
        return spectrumValues;
    }

    bool present = false;
    DacTdrDampingCurveInformationV1 dampingCurve;
    SampleInformationV1 sampleInformation;
    DacPeakInformationV1 signalPeak;
    DacPeakInformationV1 reflectionPeak;
    ReflectionSamples samples;
    QVector<double> spectrumValues;
    // Separate from the values because an empty spectrum is a valid outcome (no samples, failed
    // transform) and must not be computed again for the next candidate.
    bool spectrumDone = false;
};

using ReflectionSearchCandidate =
    CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate;

// The candidate of the signal and reflection peaks, measured and compared with the calibration;
// false when the signal does not start before the reflection.
bool MakeReflectionCandidate(const ReflectionSamples &samples,
                             const ReflectionSearchSettings &settings, const quint64 signal,
                             const quint64 reflection, const Shared::Interval<quint64> &searchRange,
                             const ReflectionCalibrationParts &calibration,
                             ReflectionSearchCandidate &candidate)
{
    namespace DacUtils = CommonDRELM::DAC::utils;
    candidate.searchRange = searchRange;
    candidate.signalPeak = DacUtils::CalculateDacPeakInformation(
        samples, settings.sampleRate, settings.scale, signal, cReflectionWidthLevel,
        settings.searchTime, settings.searchRatio, 0);
    candidate.reflectionPeak = DacUtils::CalculateDacPeakInformation(
        samples, settings.sampleRate, settings.scale, reflection, cReflectionWidthLevel,
        settings.searchTime, settings.searchRatio, 0);
    candidate.hasCalibration = calibration.present;
    candidate.hasMalformedSamples = settings.malformedSamples;
    // On this return the candidate is only partly filled, and the caller drops it. The order of
    // the two starts also matters later: CalculateReflectionDistance subtracts them as unsigned
    // numbers.
    if (candidate.signalPeak.start() >= candidate.reflectionPeak.start())
        return false;
    candidate.dampingCurve =
        DacUtils::CalculateDampingCurveInformation(candidate.signalPeak, candidate.reflectionPeak);
    // 2 means not compared. It also stays when there is a calibration but the distance does not
    // match, as the widths are then not looked at.
    candidate.classification = 2;
    if (!calibration.present)
        return true;
    candidate.calibrationDampingCurve = calibration.dampingCurve;
    candidate.calibrationSignalPeak = calibration.signalPeak;
    candidate.calibrationReflectionPeak = calibration.reflectionPeak;
    candidate.calibrationSamples = calibration.sampleInformation;
    // The peaks are subtracted as signed numbers, so a reflection before its signal gives a
    // negative travel instead of a huge one.
    const double travel =
        double(qint64(candidate.reflectionPeak.peak()) - qint64(candidate.signalPeak.peak()));
    const double calibratedTravel =
        double(qint64(calibration.reflectionPeak.peak()) - qint64(calibration.signalPeak.peak()));
    // With a calibrated travel of 1000 samples, a travel of 1020 deviates by 0.02 and passes the
    // default fine tolerance of 0.025, while 1050 deviates by 0.05 and passes only the coarse 0.1.
    // A calibrated travel of 0 gives infinity or NaN, and neither counts as a match.
    const double deviation = std::abs(1.0 - travel / calibratedTravel);
    const bool matches = deviation <= (settings.malformedSamples ? settings.coarseTolerance
                                                                 : settings.fineTolerance);
    candidate.distanceCheck = matches ? 1 : 2;
    if (matches) {
        // The widening of the echo is compared, not its absolute width. If the calibration widened
        // from 20 to 36 samples (1.8), the limit is 1.35: a candidate going from 20 to 30 (1.5) is
        // classified 1, one going from 20 to 24 (1.2) is classified 4.
        const double widthRatio =
            double(candidate.reflectionPeak.width()) / double(candidate.signalPeak.width());
        const double calibratedRatio =
            double(calibration.reflectionPeak.width()) / double(calibration.signalPeak.width());
        candidate.classification = widthRatio >= 0.75 * calibratedRatio ? 1 : 4;
    }
    return true;
}

// The candidate's window: its samples and their spectrum, and the calibration's spectrum.
void FillReflectionWindow(const ReflectionSamples &samples, const double sampleRate,
                          const Shared::Interval<quint64> &window,
                          ReflectionCalibrationParts &calibration,
                          ReflectionSearchCandidate &candidate)
{
    candidate.window = window;
    const ReflectionSamples slice = ReflectionSlice(samples, window.lower, window.upper);
    SampleInformationV1 information;
    information.setSampleData(slice);
    candidate.windowSamples = information;
    // The signal peak is an index into the whole trace, so the window's start is taken off to get
    // its place in the slice. CenteredReflectionSpectrum clamps a result outside the slice.
    candidate.windowSpectrum = CenteredReflectionSpectrum(
        slice, qint64(candidate.signalPeak.peak()) - qint64(window.lower), sampleRate);
    if (calibration.present)
        candidate.calibrationSpectrum = calibration.spectrum(sampleRate);
}

} // namespace

bool CheckAmplitudeConcentration(const ReflectionSamples &samples, const quint64 &start,
                                 const quint64 &end, const double &amplitude, const int &bins,
                                 const double &percent, const int &ratio)
{
    // Dividing by the signed amplitude turns samples of the pulse's own polarity positive,
    // whichever polarity that is.
    const ReflectionSamples window = ReflectionSlice(samples, start, end);
    QVector<double> values;
    values.reserve(window.size());
    for (const auto &sample : window)
        values.append(amplitude == 0.0 ? 0.0 : double(sample.value) / amplitude);
    const QVector<int> counts =
        CommonDRELM::AmplitudeHeuristicCalculatur(1.0, bins).calculateHeuristic(values);
    // Finds the first bin at which the running sum reaches the needed share. For 200 samples and
    // 75 % that is 150: counts of 90, 40, 30 add up to 160 in bin 2, which passes for a ratio of
    // 20. An empty window needs 0 and is satisfied by bin 0.
    const double needed = percent / 100.0 * double(values.size());
    qint64 sum = 0;
    // Starts one past the last bin, so counts that never reach the needed share fail for any ratio
    // below the number of bins.
    int passed = counts.size();
    for (int bin = 0; bin < counts.size(); ++bin) {
        sum += counts.at(bin);
        if (double(sum) >= needed) {
            passed = bin;
            break;
        }
    }
    return passed <= ratio;
}

bool FindReflectionPeak(const ReflectionSamples &samples, const quint64 &peakIndex,
                        const quint64 &searchStart, const quint64 &searchEnd,
                        QPair<quint64, qint64> &found)
{
    const quint64 count = quint64(samples.size());
    if (peakIndex >= count || searchEnd > count)
        return false;
    const bool positive = samples.at(int(peakIndex)).value >= 0;
    // Below every real magnitude, so that a sample of 0 can still be found after a positive peak.
    // If it stays at -1, no sample had the right sign and found is left untouched.
    qint64 bestMagnitude = -1;
    for (quint64 index = searchStart; index < searchEnd; ++index) {
        const qint64 value = samples.at(int(index)).value;
        if ((value >= 0) != positive)
            continue;
        const qint64 magnitude = std::abs(value);
        if (magnitude >= bestMagnitude) {
            bestMagnitude = magnitude;
            found = {index, value};
        }
    }
    return bestMagnitude >= 0;
}

QVector<double> CenteredReflectionSpectrum(const ReflectionSamples &samples, const qint64 &centre,
                                           const double &sampleRate)
{
    const qint64 length = samples.size();
    if (length == 0)
        return {};
    // A centre outside the samples would only pad without end.
    const qint64 middle = std::clamp<qint64>(centre, 0, length);
    double largest = 0.0;
    for (const auto &sample : samples)
        largest = std::max(largest, std::abs(double(sample.value)));
    // Starts with the power of two above the length and doubles until both sides of the centre fit
    // into one half. For 1000 samples centred at 300 it starts at 1024, but the 700 samples behind
    // the centre exceed 512, so it becomes 2048: 724 copies in front, 324 behind, and the centre
    // at index 1024.
    qint64 size = qint64(1) << (int(std::floor(std::log2(double(length)))) + 1);
    while (size / 2 < middle || size / 2 < length - middle)
        size *= 2;
    const auto normalised = [&](const qint64 index) {
        return largest == 0.0 ? 0.0 : double(samples.at(int(index)).value) / largest;
    };
    QVector<double> padded;
    padded.reserve(int(size));
    // fill() also resizes the vector, here to the leading copies alone. The count cannot be
    // negative, because the loop above made half the size at least as large as the middle.
    padded.fill(normalised(0), int(size / 2 - middle));
    for (qint64 index = 0; index < length; ++index)
        padded.append(normalised(index));
    const double last = normalised(length - 1);
    while (padded.size() < size)
        padded.append(last);

    QVector<double> powers;
    QVector<double> levels;
    QVector<double> frequencies;
    // As size is already a power of two, this is its double: 4096 for a padded length of 2048.
    const int fftLength = int(qint64(1) << (int(std::floor(std::log2(double(size)))) + 1));
    if (!CommonDRELM::CalculateFFT(padded, sampleRate, powers, levels, frequencies, fftLength))
        return {};
    // QVector's + concatenates, so the result is the axis followed by the levels and not a sum per
    // bin.
    return frequencies + levels;
}

QPair<quint64, quint64> ReflectionSearchOffsets(
    const double &sampleRate, const double &cableLength, const double &velocity,
    const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr &calibration)
{
    // A rate or velocity of practically 0 is replaced by a default, which keeps the division below
    // defined. With the defaults, a length of 1000 is 105e6 / 168e6 * 2 * 1000 = 1250 samples,
    // hence a window of 125 before and 1375 after.
    const double rate = std::abs(sampleRate) <= 1e-12 ? 105000000.0 : sampleRate;
    const double speed = std::abs(velocity) <= 1e-12 ? 168.0 : velocity;
    const QPair<quint64, quint64> cableWindow =
        ReflectionWindowOf(rate / (speed * 1000000.0) * 2.0 * cableLength);
    QPair<quint64, quint64> calibrationWindow{0, 0};
    // A calibration whose properties equal those of a freshly constructed one carries no
    // measurement and is treated like a missing one.
    if (calibration && calibration->isValid() &&
        !HaveEqualProperties(*calibration, DacTdrCalibrationV1())) {
        // A peak without amplitude gives no index.
        const auto signal = calibration->peakDataSignal();
        const auto reflection = calibration->value(TdrNames::PeakDataReflection);
        const qint64 first = signal.validPeak() ? qint64(signal.start()) : 0;
        const qint64 last = reflection.validPeak() ? qint64(reflection.end()) : 0;
        calibrationWindow = ReflectionWindowOf(double(std::abs(last - first)));
    }
    // Both windows are the same multiples of their spans, so comparing the sums picks the longer
    // span. A cable span of 1250 (sum 1500) loses to a calibration span of 1400 (sum 1680); equal
    // sums go to the calibration.
    if (calibrationWindow.first + calibrationWindow.second < cableWindow.first + cableWindow.second)
        return cableWindow;
    return calibrationWindow;
}

void SearchReflections(const ReflectionSamples &samples, const ReflectionSearchSettings &settings,
                       const QVector<Shared::Interval<quint64>> &sampleRanges,
                       ReflectionCandidates &candidates)
{
    namespace DacUtils = CommonDRELM::DAC::utils;
    using Candidate = ReflectionSearchCandidate;
    const quint64 count = quint64(samples.size());
    ReflectionCalibrationParts calibration(settings.calibration);

    for (const Shared::Interval<quint64> &range : sampleRanges) {
        const quint64 r0 = std::min(range.lower, range.upper);
        const quint64 r1 = std::max(range.lower, range.upper);
        DacUtils::PeakList peaks;
        if (!DacUtils::PeakDetection(samples, settings.threshold, cReflectionPeakSearchTime,
                                     {r0, r1, 0}, peaks) ||
            peaks.isEmpty())
            continue;
        DacUtils::SortPeaksByAmplitude(peaks, true);
        // One flag per sample of the range, indexed from r0. Since stronger peaks come first, a
        // weaker peak inside a window already dealt with is skipped.
        QVector<bool> covered(int(r1 - r0), false);
        // Counted from what the list holds at the start of this range, so candidates of earlier
        // ranges or of the caller do not use up its share: 3 present and a maximum of 5 stop at 8.
        const qint64 limit = candidates.size() + qint64(settings.maxCandidates);

        for (const auto &[p, amplitude] : peaks) {
            if (candidates.size() >= limit)
                break;
            // The bounds are tested first because the flags exist only for [r0, r1).
            if (p < r0 || p >= r1 || covered.at(int(p - r0)))
                continue;
            // Subtraction that stops at 0: with 125 before, a pulse at 50 starts its window at 0
            // and one at 500 at 375.
            const quint64 start = std::max(p, settings.before) - settings.before;
            const quint64 end = p + settings.after;
            // Signed: a window may begin before the range or end past it.
            const auto markWindow = [&] {
                const qint64 from = std::max<qint64>(qint64(start) - qint64(r0), 0);
                const qint64 to = std::min<qint64>(qint64(end) - qint64(r0) + 1, qint64(r1 - r0));
                for (qint64 flag = from; flag < to; ++flag)
                    covered[int(flag)] = true;
            };
            // Keeps the pulse itself from being taken for its echo. The dead time counts from the
            // window's start; without one the search begins a twentieth of the window behind the
            // pulse, 75 samples for a window of 1500.
            const quint64 searchStart = settings.deadTime > 0
                                            ? start + settings.deadTime
                                            : p + quint64(std::trunc(0.05 * double(end - start)));
            const quint64 searchEnd = std::min(end, count);
            // A window that reaches the end of the trace is passed over without being marked, so
            // weaker peaks inside it still get their turn. Past this point the end lies within the
            // samples.
            if (searchStart >= count || searchEnd >= count)
                continue;
            if (!CheckAmplitudeConcentration(samples, start, end, double(amplitude),
                                             cReflectionHeuristicBins, cReflectionHeuristicPercent,
                                             settings.ratio)) {
                markWindow();
                continue;
            }
            QPair<quint64, qint64> reflection;
            if (!FindReflectionPeak(samples, p, searchStart, searchEnd, reflection))
                continue;

            Candidate candidate;
            if (!MakeReflectionCandidate(samples, settings, p, reflection.first,
                                         {searchStart, searchEnd, 0}, calibration, candidate))
                continue;
            // A missing calibration's default curve counts as non-negative.
            if ((candidate.calibrationDampingCurve.dampingFactorAlpha() < 0.0) !=
                (candidate.dampingCurve.dampingFactorAlpha() < 0.0)) {
                markWindow();
                continue;
            }
            // Done last, so that the transforms are spent only on candidates that passed all
            // tests.
            FillReflectionWindow(samples, settings.sampleRate, {start, end, 0}, calibration,
                                 candidate);
            candidates.append(candidate);
            markWindow();
        }
    }
}

} // namespace Analysis::utils
