/*
 * Computes the result of one shot from the first period of its test voltage: frequency, damping,
 * capacitance, tan delta, peaks and noise levels. AnalyzeFirstPeriod extracts the curve and its
 * zero crossings, checks that they enclose a period and detects the peaks within it; AnalyzeShot
 * derives the remaining values and hands the filled result to the statistics calculator. A shot
 * without a period still gives a result, holding only its reference, target voltage, crossings and
 * offset.
 */
#include "AnalyzeShot.h"

#include "EntryComparison.h"
#include "ShotSignalUtilities.h"

#include <CommonDRELM/Entries/Test/ShotPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include "Analysis/Calculators/DacBaseStatisticsCalculator.h"

#include <DacDeviceHardwareMapping.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>

#include <Shared/Logging/Log.h>

#include <cmath>

namespace Analysis::utils {

namespace {

using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodV1;
namespace ShotResultNames = CommonDRELM::Entries::Test::TestPropertyNames::Result;
using CommonDRELM::Entries::Test::ShotV1;

// The zero defaults matter: an empty shot returns before anything is filled in, and its crossings
// and offset are stored all the same.
struct FirstPeriodAnalysis
{
    QVector<double> voltages;
    QVector<int> zeroCrossings;
    double frequency = 0.0;
    double dampingFactor = 0.0;
    double offset = 0.0;
    double maxLevel = 0.0;
    double meanLevel = 0.0;
    int meanRawLevel = 0;
    PeriodV1 period;
};

// The first period's analysis; false, with the reason, when the test voltage gives none.
bool AnalyzeFirstPeriod(const ShotV1 &shot, const bool &offsetSwitch,
                        const CommonDRELM::Analysis::AnalysisFirstPeriodDetectionMode &mode,
                        FirstPeriodAnalysis &analysis, QString &reason)
{
    namespace DacUtils = CommonDRELM::DAC::utils;
    if (HaveEqualProperties(shot, ShotV1())) {
        reason = QStringLiteral("the shot is empty");
        return false;
    }
    QVector<int> directions;
    const bool extracted = DacUtils::ExtractTestVoltageFromShot(
        shot, offsetSwitch, analysis.voltages, analysis.zeroCrossings, analysis.frequency,
        analysis.dampingFactor, analysis.offset, mode, &directions);
    // Three crossings enclose one full period, and at(2) below relies on this check.
    if (analysis.zeroCrossings.size() <= 2) {
        reason = QStringLiteral("the test voltage has no full period (%1 zero crossings)")
                     .arg(analysis.zeroCrossings.size());
        return false;
    }
    // A detection that failed leaves no curve, whatever crossings it found; a period too short
    // to decimate keeps its whole curve, which is analysed as it is.
    if (!extracted && analysis.voltages.isEmpty()) {
        reason = QStringLiteral("the test voltage gives no period (%1 zero crossings found)")
                     .arg(analysis.zeroCrossings.size());
        return false;
    }
    // Crossings at 120, 620 and 1120 give a period stored as 0 to 1000. The third one is the end
    // because the second lies only half a period in.
    const int begin = analysis.zeroCrossings.at(0);
    const int end = analysis.zeroCrossings.at(2);
    PeriodV1 &period = analysis.period;
    period.setStartTime(0);
    period.setEndTime(std::abs(qint64(end) - qint64(begin)));
    const auto rawData = DacUtils::ShotRawData(shot);
    period.setSampleRate(rawData.sampleRate());
    period.setPdHardwareCorrection(rawData.pdHardwareCorrection());
    period.setTvHardwareCorrection(rawData.tvHardwareCorrection());
    period.setPdCalibration(rawData.pdCalibration());
    period.setTvCalibration(rawData.tvCalibration());
    // 2 stands for a first direction of zero or above, 1 for a negative one; 0 remains without
    // directions or in another detection mode.
    int flags = 0;
    if (!directions.isEmpty() && mode == CommonDRELM::Analysis::FirstPeriodAfterVlfCutOff)
        flags = directions.first() >= 0 ? 2 : 1;
    period.setFlags(flags);

    // A negative position would wrap to a huge number as quint64, so it is raised to 0 first.
    QVector<PeakData> peaks;
    PeakDetection(shot, quint64(std::max(begin, 0)), quint64(std::max(end, 0)), peaks,
                  analysis.maxLevel, analysis.meanLevel, analysis.meanRawLevel, 0.0, 256);
    period.setPeakData(peaks);
    return true;
}

} // namespace

// Does not return null: a failure shows in the log and in the values left unset, such as
// Frequency.
CommonDRELM::Entries::Test::DacResultV1Ptr
AnalyzeShot(const QString &shotUuid, const CommonDRELM::Entries::Test::ShotV1 &shot,
            const bool &offsetSwitch,
            const std::shared_ptr<Calculators::DacBaseStatisticsCalculator> &statisticsCalculator,
            const quint64 *timeStamp,
            const CommonDRELM::Analysis::AnalysisFirstPeriodDetectionMode &detectionMode,
            const int *updateIndex)
{
    const double inductance = CommonDRELM::DAC::utils::ExtractDeviceInductanceFromShot(shot);
    FirstPeriodAnalysis analysis;
    QString reason;
    const bool found = AnalyzeFirstPeriod(shot, offsetSwitch, detectionMode, analysis, reason);

    auto result = std::make_shared<CommonDRELM::Entries::Test::DacResultV1>();
    result->setValue(ShotResultNames::ShotDataRef, shotUuid);
    result->setVariant(ShotResultNames::TargetVoltage,
                       shot.variant(CommonDRELM::Entries::Test::ShotPropertyNames::TargetVoltage));
    // Stored before the check, so a failed shot still shows which crossings were found.
    result->setValue(ShotResultNames::ZeroCrossings, analysis.zeroCrossings);
    result->setValue(ShotResultNames::Offset, analysis.offset);
    if (!found) {
        MODULE_LOG().warning() << "AnalyzeShot() failed to extract first period shot=" << shotUuid
                               << ": " << reason;
        return result;
    }

    const double f = analysis.frequency;
    const double dampingFactor = analysis.dampingFactor;
    // Resonance with the device inductance: C = 1 / ((2 pi f)^2 L). With f = 100 and L = 1 this is
    // about 2.53e-6; a frequency of practically zero gives 0 and avoids the division by it.
    const double capacitance =
        std::abs(f) > 1e-12 ? std::pow(1.0 / (2.0 * M_PI * f), 2) / inductance : 0.0;
    result->setValue(ShotResultNames::Frequency, f);
    // The curve is decimated in place from the first period: without this its room for the whole
    // period (up to megabytes) would live on with every stored result, fresh pages for each shot.
    analysis.voltages.squeeze();
    result->setValue(ShotResultNames::VoltageSamples, analysis.voltages);
    result->setValue(ShotResultNames::PeriodData, analysis.period);
    result->setValue(ShotResultNames::QMax, analysis.maxLevel);
    result->setValue(ShotResultNames::QNoiseLevel, analysis.meanLevel);
    result->setValue(ShotResultNames::RawNoiseLevel, analysis.meanRawLevel);
    result->setValue(ShotResultNames::Capacitance, capacitance);
    result->setValue(ShotResultNames::DampingFactor, dampingFactor);
    // Damping below 0.01 in size leaves 0. With damping 0.05, f = 100, L = 1 and capacitance
    // 2.53e-6 the two terms are about 0.0327 and 0.0314, giving 0.0013. With damping 0.03 the
    // first is 0.0194, the difference turns negative and 0.001 is stored.
    double tanDelta = 0.0;
    if (std::abs(dampingFactor) >= 0.01) {
        tanDelta = -2.0 * std::log(1.0 - dampingFactor) / M_PI -
                   (4195.0 - 8.78e8 * capacitance) * 0.01 / (2.0 * M_PI * f * inductance);
        tanDelta = std::max(tanDelta, 0.001);
    }
    result->setValue(ShotResultNames::TanDeltaCable, tanDelta);
    // Called last, when the result already holds the values above; without a time stamp it is
    // given 0.
    if (statisticsCalculator)
        statisticsCalculator->calculateStatistics(shot, result, timeStamp ? *timeStamp : 0,
                                                  updateIndex);
    return result;
}

} // namespace Analysis::utils
