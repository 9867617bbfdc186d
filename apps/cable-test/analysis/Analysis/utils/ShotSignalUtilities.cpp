/*
 * Reads a shot's recorded samples and derives figures from them: partial discharge peaks with
 * their levels, sample ranges for phase ranges, saturation, and the distance of a reflection. The
 * raw data sits in a separate element that the shot refers to; ReferencedRawDataElement resolves
 * it, and ShotRawDataScope unloads it again after the work if it was not loaded before. The phase
 * conversion takes its period limits from the zero crossings of the shot's analysis result, so it
 * needs a context that already holds that result.
 */
#include "ShotSignalUtilities.h"

#include "EntryComparison.h"

#include <Analysis/DacAnalysisContext.h>

#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Evaluation/utils/IntegerPeakDetector.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Utilities/FrameworkVisitor.h>

#include <Shared/Logging/Log.h>

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Analysis::utils {

using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::SampleData;
namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;

// Goes from the shot's reference to the entry and from there to the element by uuid. A shot
// without reference, missing application data or an unknown entry gives null, which callers have
// to expect.
std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>
ReferencedRawDataElement(const CommonDRELM::Entries::Test::ShotV1 &shot)
{
    if (!shot.hasRawDataReference())
        return nullptr;
    const auto appData = Utilities::FrameworkVisitor().getAppData();
    const auto reference =
        shot.rawData().value<CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1>();
    const auto entry =
        appData ? appData->getDataEntryInterface()->getDataEntryByUuid(reference.rawDataEntryRef())
                : nullptr;
    return entry ? entry->getQueryInterface()->getDataElementByUuid(reference.rawDataRef())
                 : nullptr;
}

void ReturnFreedShotBlocks()
{
#if defined(__GLIBC__)
    // The static initialiser makes the call happen once per process. Setting the threshold
    // explicitly switches off glibc's habit of raising it as large blocks are freed, so sample
    // buffers of 128 KiB and more keep getting mappings of their own, which go back to the system
    // when freed.
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    Q_UNUSED(fixed)
#endif
}

namespace {

bool ShotRawDataLoaded(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element)
{
    return element && element->getQueryInterface()->performQueryCommand(Bramlet::AppData::IsLoaded);
}

} // namespace

// Remembers the state before the work begins, so it has to be constructed before anything reads
// the shot's samples. An element that cannot be resolved counts as not loaded.
ShotRawDataScope::ShotRawDataScope(const CommonDRELM::Entries::Test::ShotV1 &shot)
    : shot(shot), loadedBefore(ShotRawDataLoaded(ReferencedRawDataElement(shot)))
{}

ShotRawDataScope::~ShotRawDataScope()
{
    // Whoever loaded the data earlier keeps it. With nested scopes on one shot, the inner one
    // finds it loaded and leaves it, and the outer one unloads it.
    if (loadedBefore)
        return;
    // Not loaded at the start: the element has a storage to load it from again.
    const auto element = ReferencedRawDataElement(shot);
    if (!ShotRawDataLoaded(element))
        return;
    element->getManipulationInterface()->performCommand(Bramlet::AppData::Unload);
#if defined(__GLIBC__)
    // What the work on the shot freed in blocks below the mapping threshold goes back as well:
    // the allocator's arenas would keep it, a little more after every shot.
    malloc_trim(0);
#endif
}

bool PeakDetection(const CommonDRELM::Entries::Test::ShotV1 &shot, quint64 first, quint64 last,
                   QVector<PeakData> &peaks, double &maxLevel, double &meanLevel, int &meanRawLevel,
                   const double &threshold, const quint64 &window)
{
    // A shot equal to a default one has no measurement, so this returns without a warning. This
    // and the other early returns leave all output arguments as they were.
    if (HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1()))
        return false;
    if (last < first)
        std::swap(first, last);

    const auto rawData = CommonDRELM::DAC::utils::ShotRawData(shot);
    const double scale = rawData.pdHardwareCorrection() * rawData.pdCalibration();
    const auto pdInformation = rawData.samples(RawDataNames::SamplesPd);
    const auto tvInformation = rawData.samples(RawDataNames::SamplesTv);
    QVector<SampleData> pdSamples;
    QVector<SampleData> tvSamples;
    if (!pdInformation || !pdInformation->getSampleData(pdSamples)) {
        MODULE_LOG().warning() << "PeakDetection() failed getting sample data";
        return false;
    }
    // The voltage channel is optional: without it, or for a peak position beyond its samples, the
    // voltage of a peak is 0.
    if (tvInformation)
        tvInformation->getSampleData(tvSamples);

    bool countOk = false;
    qint64 count =
        pdInformation
            ->variant(CommonDRELM::Entries::Results::Space2D::SampleInformationPropertyNames::Count)
            .toLongLong(&countOk);
    // An unreadable count becomes 0 and so fails the range test for any last above 0.
    if (!countOk)
        count = 0;
    // The samples read bound the range too: a "Count" larger than the data must not lead past it.
    if (count < 0 || quint64(count) < last || quint64(pdSamples.size()) < last) {
        MODULE_LOG().warning() << "PeakDetection() failed with index out of range";
        return false;
    }

    // The detector works on integers, so a threshold of 12.7 acts as 12.
    CommonDRELM::Evaluation::utils::IntegerPeakDetector detector(qint64(threshold), window);
    maxLevel = 0.0;
    QVector<qint32> levels;
    const SampleData *pd = pdSamples.constData();
    for (quint64 i = first; i < last; ++i) {
        if (!detector.detectPeak(pd[i].value, i))
            continue;
        const qint32 level = qint32(detector.getPeakLevel());
        const quint64 position = detector.getPeakPosition();
        const qint32 voltage =
            position < quint64(tvSamples.size()) ? tvSamples.at(int(position)).value : 0;
        // Peaks are appended to what the caller passed in. The stored index is that of the sample
        // at which the detector reported, relative to first, while level and voltage belong to the
        // detector's peak position.
        peaks.append(PeakData{level, voltage, qint64(i - first), 0});
        levels.append(level);
        maxLevel = std::max(maxLevel, std::abs(level * scale));
    }

    // Trimmed mean over the levels sorted with their sign: of 40 levels, 2 are dropped at each end
    // and the magnitudes of the middle 36 are averaged. With a single level kept is 0, so the loop
    // does not run and the mean stays 0.
    std::sort(levels.begin(), levels.end());
    const int n = levels.size();
    const int kept = int(0.9 * n);
    const int start = int(0.05 * n);
    meanLevel = 0.0;
    for (int i = start; i < start + kept; ++i)
        meanLevel += std::abs(double(levels.at(i))) / kept;
    // Taken before the scaling below, so it is in raw units and cut to an integer, while meanLevel
    // leaves in calibrated units.
    meanRawLevel = int(meanLevel);
    meanLevel *= scale;
    // True also when no peak was found; only an empty range gives false here.
    return first < last;
}

SampleInterval
ExtractPeriodIntervalFromShot(const std::shared_ptr<const DacAnalysisContext> &context,
                              const QString &shotUuid, const int &periodIndex)
{
    if (!context)
        return {};
    if (!context->hasResultForShot(shotUuid)) {
        MODULE_LOG().debug() << "ExtractPeriodIntervalFromShot() called for shot without result";
        return {};
    }
    const auto result = context->getResultForShot(shotUuid);
    if (!result)
        return {};
    const QVector<int> crossings = result->zeroCrossings();
    // A period runs over two half waves and needs three crossings. For crossings 10, 60, 110, 160,
    // 210, period 1 is [110, 210), and period 2 would need index 6 and gives an empty interval.
    if (periodIndex < 0 || 2 * periodIndex + 2 >= crossings.size())
        return {};
    return {quint64(crossings.at(2 * periodIndex)), quint64(crossings.at(2 * periodIndex + 2)), 0};
}

QVector<SampleInterval> ConvertPhaseRangesToSampleIntervals(
    const std::shared_ptr<const DacAnalysisContext> &context, const QString &shotUuid,
    const QVector<Shared::DoubleInterval> &phaseRanges, const int &periodIndex)
{
    QVector<SampleInterval> intervals;
    intervals.reserve(phaseRanges.size());
    for (const Shared::DoubleInterval &range : phaseRanges) {
        const double lo = std::min(range.lower, range.upper);
        const double hi = std::max(range.lower, range.upper);
        const SampleInterval period = ExtractPeriodIntervalFromShot(context, shotUuid, periodIndex);
        if (period.isEmpty()) {
            // An empty interval keeps the place, so the result always matches the phase ranges
            // index by index.
            intervals.append(SampleInterval());
            continue;
        }
        // Degrees are mapped linearly onto the period: 90 to 270 of [1000, 3000) becomes [1500,
        // 2500). Angles outside 0 to 360 are not clamped.
        const double length = double(period.upper - period.lower);
        intervals.append(SampleInterval{quint64(double(period.lower) + lo / 360.0 * length),
                                        quint64(double(period.lower) + hi / 360.0 * length), 0});
    }
    return intervals;
}

double SignalSaturation(const CommonDRELM::Entries::Test::ShotV1 &shot, const quint64 &first,
                        const quint64 &last, const SamplesChannel &channel)
{
    const QVector<SampleData> samples =
        CommonDRELM::DAC::utils::ShotRawData(shot).sampleData(channel);
    if (samples.isEmpty()) {
        MODULE_LOG().warning() << "SignalSaturation() invalid rawsamples=" << samples.size();
        return 0.0;
    }
    const quint64 lastIndex = quint64(samples.size()) - 1;
    const quint64 start = std::min(first, lastIndex);
    quint64 end = lastIndex;
    // A last of 0 or past the samples stands for the last index, and an end before the start is
    // raised to the start, which leaves nothing to scan and gives 0 %.
    if (last > 0 && last <= lastIndex)
        end = std::max(last, start);
    // Signed samples use half of the converter's range: 14 bits give 8192, so a largest magnitude
    // of 4096 is 50 %.
    const double fullScale = std::pow(2.0, int(shot.adcResolution()) - 1);
    qint64 largest = 0;
    for (quint64 i = start; i < end; ++i)
        largest = std::max(largest, std::abs(qint64(samples.at(int(i)).value)));
    return 100.0 / fullScale * double(largest);
}

double CalculateReflectionDistance(
    const CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate
        &candidate,
    const double &sampleRate, const double &velocity, const double &cableLength,
    const bool &useRelativePosition, const bool &reverseDirection, const bool &fromNearEnd,
    bool *valid)
{
    // The candidate's classification carries the shape comparison with the calibration: 2 not
    // compared, 1 matching. A reflection the operator moved is located by its travel time.
    const qint32 classification = candidate.classification;
    double distance = 0.0;
    if (useRelativePosition && candidate.hasCalibration && classification != 2 &&
        !candidate.travelTimeLocation) {
        // The position relative to the calibration knows only two places: the full cable length
        // for a match and 0 for any other compared result, such as 4.
        distance = classification == 1 ? cableLength : 0.0;
    } else {
        // The signal must start before the reflection, as the difference is unsigned;
        // MakeReflectionCandidate accepts no other pair. Half the velocity accounts for the way
        // there and back: 168 at 105 MHz is 0.8 per sample, so 1250 samples are 1000.
        const quint64 samples = candidate.reflectionPeak.start() - candidate.signalPeak.start();
        distance = velocity * 0.5 * 1000000.0 / sampleRate * double(samples);
    }
    if (valid)
        *valid = true;
    // Each mirroring stops at 0. For a length of 1000, a distance of 300 becomes 700, and a second
    // mirroring below returns it to 300. A distance of 1200 becomes 0 and then 1000, so it is
    // limited to the cable, whereas without any mirroring it stays 1200.
    if (!fromNearEnd)
        distance = std::max(cableLength - distance, 0.0);
    if (reverseDirection)
        distance = std::max(cableLength - distance, 0.0);
    return distance;
}

} // namespace Analysis::utils
