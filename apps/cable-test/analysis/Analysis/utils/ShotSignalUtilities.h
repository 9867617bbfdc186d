#pragma once

#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Shared/Interval.h>

#include <QString>
#include <QVector>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}

namespace Analysis {
class DacAnalysisContext;
}

namespace Analysis::utils {

using SampleInterval = Shared::Interval<quint64>;
// A channel of a shot's raw data (SamplesPd or SamplesTv).
using SamplesChannel =
    CommonDRELM::EntryPropertyKey<CommonDRELM::Entries::Results::Space2D::SampleInformationV1>;

// The element holding the raw data that the shot references; null for a shot that holds its
// own raw data or whose element is not known.
std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>
ReferencedRawDataElement(const CommonDRELM::Entries::Test::ShotV1 &shot);

// A shot's samples are blocks of megabytes, read and freed shot after shot (the measurement's
// newest shots, the analysis' and the views' reads of a stored shot). glibc raises its mapping
// threshold to the size of each mapped block freed, so that the blocks of later shots come from
// the heap and stay with the allocator once freed. A fixed threshold (its default) maps every
// large block and hands it back when it is freed; set once per process.
void ReturnFreedShotBlocks();

// What the work within the scope loads of a shot's referenced raw data goes again at its end:
// an element that was loaded when the scope began stays loaded (the measurement keeps its newest
// shots so), one that was not is unloaded, so that analysing a test holds no raw data of the
// shots beyond those the measurement keeps. What the work freed goes back to the system then.
class ShotRawDataScope
{
public:
    explicit ShotRawDataScope(const CommonDRELM::Entries::Test::ShotV1 &shot);
    ~ShotRawDataScope();
    ShotRawDataScope(const ShotRawDataScope &) = delete;
    ShotRawDataScope &operator=(const ShotRawDataScope &) = delete;

private:
    const CommonDRELM::Entries::Test::ShotV1 &shot;
    bool loadedBefore = false;
};

// The samples of period periodIndex of the shot, from its result's zero crossings (a period
// spans two half waves); {0, 0} without context, result or such a period.
SampleInterval
ExtractPeriodIntervalFromShot(const std::shared_ptr<const DacAnalysisContext> &context,
                              const QString &shotUuid, const int &periodIndex);

// Per phase range (degrees, either order) the samples it covers in the period; {0, 0} for an
// invalid period.
QVector<SampleInterval> ConvertPhaseRangesToSampleIntervals(
    const std::shared_ptr<const DacAnalysisContext> &context, const QString &shotUuid,
    const QVector<Shared::DoubleInterval> &phaseRanges, const int &periodIndex);

// Feeds the PD samples of [first, last) (swapped when last < first) to an integer peak detector
// of that threshold and window. Each reported peak is appended with the voltage sample at its
// position and its offset from first; maxLevel is the largest scaled magnitude, meanLevel the
// scaled mean magnitude of the levels without their lowest and highest 5 %, meanRawLevel that
// mean unscaled. False for an empty shot, unreadable samples, a last index past the samples and
// an empty range.
bool PeakDetection(const CommonDRELM::Entries::Test::ShotV1 &shot, quint64 first, quint64 last,
                   QVector<CommonDRELM::Entries::Results::Space2D::PeakData> &peaks,
                   double &maxLevel, double &meanLevel, int &meanRawLevel, const double &threshold,
                   const quint64 &window);

// The largest magnitude of the channel's samples in [first, last) in percent of the ADC's full
// scale; a last of 0 or past the samples ends the range before the last sample.
double SignalSaturation(const CommonDRELM::Entries::Test::ShotV1 &shot, const quint64 &first,
                        const quint64 &last, const SamplesChannel &channel);

// The distance in metres from the cable's start of a reflection candidate: from the travel time
// between signal and reflection peak, or, relative to a matching calibration, the cable's end or
// start; fromNearEnd false and reverseDirection true each mirror it on the cable.
double CalculateReflectionDistance(
    const CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate
        &candidate,
    const double &sampleRate, const double &velocity, const double &cableLength,
    const bool &useRelativePosition, const bool &reverseDirection, const bool &fromNearEnd,
    bool *valid = nullptr);

} // namespace Analysis::utils
