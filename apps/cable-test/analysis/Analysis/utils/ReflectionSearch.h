#pragma once

#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/EntryPropertyKey.h>

#include <Shared/Interval.h>

#include <QPair>
#include <QVector>

namespace Analysis::utils {

using ReflectionSamples = QVector<CommonDRELM::Entries::Results::Space2D::SampleData>;
using ReflectionCandidates =
    QVector<CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate>;

// The entry's property as T; a default T when the property holds none.
template<typename T>
T ReflectionPropertyAs(const CommonDRELM::DataEntry &entry,
                       const CommonDRELM::EntryPropertyKey<T> &key)
{
    const QVariant value = entry.variant(key);
    return value.canConvert<T>() ? value.value<T>() : T();
}

// Whether percent % of the samples of [start, end), divided by the amplitude (all 0 for an
// amplitude of 0) and counted in bins equal bins of magnitude up to 1, lie in the first ratio + 1
// bins. An empty window passes.
bool CheckAmplitudeConcentration(const ReflectionSamples &samples, const quint64 &start,
                                 const quint64 &end, const double &amplitude, const int &bins,
                                 const double &percent, const int &ratio);

// The sample of largest magnitude in [searchStart, searchEnd) with the sign of the sample at
// peakIndex (0 counts as positive), the later one of equal magnitudes, as (index, value). False
// when there is none or an index lies past the samples.
bool FindReflectionPeak(const ReflectionSamples &samples, const quint64 &peakIndex,
                        const quint64 &searchStart, const quint64 &searchEnd,
                        QPair<quint64, qint64> &found);

// The frequency axis followed by the level in dBm of each bin, of the samples normalised to
// their largest magnitude and padded at both ends with copies of their first and last value, so
// that centre sits in the middle of a power-of-two length. Empty for no samples.
QVector<double> CenteredReflectionSpectrum(const ReflectionSamples &samples, const qint64 &centre,
                                           const double &sampleRate);

// The window (before, after) in samples around a peak: a tenth and 1.1 times the two-way travel
// time along the cable, or along the calibration's signal-to-reflection span when that window is
// not the smaller one.
QPair<quint64, quint64> ReflectionSearchOffsets(
    const double &sampleRate, const double &cableLength, const double &velocity,
    const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr &calibration);

// Everything a search needs besides the samples and their ranges.
struct ReflectionSearchSettings
{
    double sampleRate = 105000000.0;
    double scale = 1.0;
    double threshold = 0.0;
    double searchTime = 2.5;
    double searchRatio = 0.4;
    // Tolerances of the distance comparison with the calibration: the coarse one for malformed
    // samples, the fine one for all others.
    double coarseTolerance = 0.1;
    double fineTolerance = 0.025;
    bool malformedSamples = false;
    quint64 before = 0;
    quint64 after = 0;
    int maxCandidates = 5;
    int ratio = 20;
    quint64 deadTime = 0;
    CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr calibration;
};

// Searches each range for incident pulses and their reflections and appends at most
// maxCandidates candidates per range, the pulses of largest magnitude first; a window that gave
// a candidate or failed the concentration or damping test is not searched again.
void SearchReflections(const ReflectionSamples &samples, const ReflectionSearchSettings &settings,
                       const QVector<Shared::Interval<quint64>> &sampleRanges,
                       ReflectionCandidates &candidates);

} // namespace Analysis::utils
