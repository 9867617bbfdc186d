#pragma once

#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <QString>
#include <QVector>

namespace Analysis::utils {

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
                        const quint64 &last, const QString &channelName);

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
