/*
 * Derives a TDR calibration, meaning a signal peak, its reflection and the damping between them,
 * from the current shot or from a stored calibration. Extraction feeds the shot into a running
 * average and searches the averaged curve; recalculation searches the samples stored earlier again
 * with the present settings. Both go through calculateTdr(), which collects peak candidates, lets
 * getPeakIndexValues() choose two positions and then fills in the peak data. The averager, the
 * last gain and the averaged samples persist between extractions, so a result can depend on the
 * shots extracted before.
 */
#include "DacTdrCalibrationCalculator.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/DAC/DampingCurveUtilities.h>
#include <CommonDRELM/DAC/NumericConversion_p.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Shared/Logging/Log.h>
#include <Shared/ScaleTransform.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

#include <algorithm>
#include <cmath>

namespace CommonDRELM::Calibration {
namespace {

using Entries::Calibration::DacTdrCalibrationV1;
namespace TdrCalibrationNames = Entries::Calibration::CalibrationPropertyNames::Tdr;
namespace TdrRawDataNames = Entries::Results::Space2D::RawDataPropertyNames;
using Entries::Results::Space2D::SampleInformationV1;

const QString TdrEnableAdvancedOptions = QStringLiteral("tdr_enable_advanced_options");
const QString TdrDetectionRange = QStringLiteral("tdr_detection_range");
const QString TdrAverageDepth = QStringLiteral("tdr_average_depth");
const QString TdrEstimatedLength = QStringLiteral("tdr_estimated_length");
const QString TdrVelocity = QStringLiteral("tdr_velocity");
const QString TdrReflectionLevel = QStringLiteral("tdr_reflection_level");
const QString TdrOffsetCompensation = QStringLiteral("tdr_offset_compensation");
const QString TdrInvertSignalSelection = QStringLiteral("tdr_invert_signal_selection");
const QString TdrManualReflectionSelection = QStringLiteral("tdr_manual_reflection_selection");
const QString TdrReflectionPeakMarkerValue = QStringLiteral("tdr_reflection_peak_marker_value");
const QString TdrEnergyCriterionSearchTime = QStringLiteral("energy_criterion_search_time");

constexpr quint64 TdrAveragerDepth = 10;
// Just a starting length. The smallest window is 500 + 51 = 551 samples, so the first extraction
// always reconfigures the averager.
constexpr quint64 TdrAveragerLength = 500;
constexpr double TdrMinimumVelocity = 140.0;
constexpr double TdrMaximumSearchTime = 2.5;
constexpr qint32 TdrMinimumWindow = 500;
constexpr quint64 TdrWindowMargin = 51;
constexpr quint32 TdrPeakHoldCount = 8;
constexpr double TdrPeakWidthLevel = 0.5;
constexpr double TdrPrePeakFraction = 0.4;

// The first function takes the amplitude of a sample, the second uses the sample index itself as
// the x value of the curve. The extraction later reads the y values back by position.
SignalAverager TdrShotAverager()
{
    return SignalAverager(
        TdrAveragerDepth, TdrAveragerLength,
        [](const quint64 &index, const QVector<SignalAverager::SampleData> &window) {
            return double(window.at(int(index)).value);
        },
        [](const double &index) { return index; });
}

// The candidates above the threshold, in the detector's order; the detector's own result does
// not matter, the list is used as it comes.
DAC::utils::PeakList TdrPeakCandidates(const QVector<SignalAverager::SampleData> &samples,
                                       const double &threshold)
{
    DAC::utils::PeakList candidates;
    // An empty vector needs its own case, since size() - 1 would be -1 and become a huge unsigned
    // index.
    const quint64 last = samples.isEmpty() ? 0 : quint64(samples.size() - 1);
    DAC::utils::PeakDetection(samples, threshold, TdrPeakHoldCount, {0, last, 0}, candidates);
    return candidates;
}

// The first candidate in sorted order that lies at least distance samples after the signal.
bool TdrReflectionAfterSignal(const DAC::utils::PeakList &sorted, const quint64 &signalIndex,
                              const quint64 &distance, quint64 &reflectionIndex)
{
    // Entry 0 is the signal itself, so the search starts at 1. List order decides, not closeness
    // to the signal: with the signal at 100, a distance of 50 and further candidates 90, 120, 260
    // and 180, the result is 260.
    for (int index = 1; index < sorted.size(); ++index) {
        const quint64 candidate = sorted.at(index).first;
        // The first comparison also keeps the unsigned subtraction from wrapping for a candidate
        // before the signal. With a distance of 0 it still excludes the signal's own index.
        if (candidate > signalIndex && candidate - signalIndex >= distance) {
            reflectionIndex = candidate;
            return true;
        }
    }
    return false;
}

// Both peaks and the damping between them, logged in one line.
void TdrPeaksAndDamping(const QVector<SignalAverager::SampleData> &samples,
                        const double &sampleRate, const double &hardwareCorrection,
                        const double &searchTime, const quint64 &signalIndex,
                        const quint64 &reflectionIndex,
                        DacTdrCalibrationCalculator::PeakInformation &signal,
                        DacTdrCalibrationCalculator::PeakInformation &reflection,
                        DacTdrCalibrationCalculator::DampingCurveInformation &dampingCurve)
{
    signal = DAC::utils::CalculateDacPeakInformation(samples, sampleRate, hardwareCorrection,
                                                     signalIndex, TdrPeakWidthLevel, searchTime,
                                                     TdrPrePeakFraction, 0);
    reflection = DAC::utils::CalculateDacPeakInformation(samples, sampleRate, hardwareCorrection,
                                                         reflectionIndex, TdrPeakWidthLevel,
                                                         searchTime, TdrPrePeakFraction, 0);
    dampingCurve = DAC::utils::CalculateDampingCurveInformation(signal, reflection);
    MODULE_LOG().debug() << "DacTdrCalibrationCalculator::calculateTdr() signal: "
                         << "p=" << signal.peak() << ", s=" << signal.start()
                         << ", e=" << signal.end() << ", a=" << signal.area()
                         << ", v=" << signal.value() << "; reflection: p=" << reflection.peak()
                         << ", s=" << reflection.start() << ", e=" << reflection.end()
                         << ", a=" << reflection.area() << ", v=" << reflection.value()
                         << "; damping curve: alpha=" << dampingCurve.dampingFactorAlpha()
                         << ", ratio=" << dampingCurve.ratio();
}

} // namespace

DacTdrCalibrationCalculator::DacTdrCalibrationOptions::DacTdrCalibrationOptions(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : Utilities::GuiContextVisitor(context)
{}

DacTdrCalibrationCalculator::DacTdrCalibrationOptions::AttributePtr
DacTdrCalibrationCalculator::DacTdrCalibrationOptions::getAttribute(const QString &key) const
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    if (!appConfig)
        return nullptr;
    return appConfig->getAttributesQueryInterface()->getAttribute(
        getAttributePath(Shared::GuiContexts::Modules, QStringList{key}));
}

int DacTdrCalibrationCalculator::DacTdrCalibrationOptions::getAverageDepth() const
{
    // The extraction converts the depth to unsigned, where a negative value would turn into a huge
    // slot count.
    return std::max(read<int>(TdrAverageDepth, 0, 0), 0);
}

// The time is in microseconds and limited to 2.5, whatever larger value the setting holds.
double DacTdrCalibrationCalculator::DacTdrCalibrationOptions::getEnergyCriterionSearchTime() const
{
    return std::min(read<double>(TdrEnergyCriterionSearchTime, TdrMaximumSearchTime, 0.0),
                    TdrMaximumSearchTime);
}

double DacTdrCalibrationCalculator::DacTdrCalibrationOptions::getReflectionLevel() const
{
    return read<double>(TdrReflectionLevel, 0.0, 0.0);
}

quint64 DacTdrCalibrationCalculator::DacTdrCalibrationOptions::getSampleWindowLength(
    const double &sampleRate) const
{
    const double length = read<double>(TdrEstimatedLength, 0.0, 0.0);
    const double velocity = std::max(
        TdrMinimumVelocity, read<double>(TdrVelocity, TdrMinimumVelocity, TdrMinimumVelocity));
    const qint32 samples = NumericConversion::TruncatedFromDouble<qint32>(2.0 * length / velocity *
                                                                          0.000001 * sampleRate);
    return quint64(std::max(samples, TdrMinimumWindow)) + TdrWindowMargin;
}

// The empty validator means that the base class accepts a shot of the calibration type without a
// further check. The lead is the number of samples kept ahead of the pulse maximum when a shot is
// cut to the window.
DacTdrCalibrationCalculator::DacTdrCalibrationCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &entryName,
    const quint64 &pulseLeadSamples)
    : DacCalibrationCalculator(context, Entries::Test::ShotV1::Category(), entryName, {})
    , m_tdrOptions(context)
    , m_pulseLeadSamples(pulseLeadSamples)
    , m_shotAverager(TdrShotAverager())
{}

DacTdrCalibrationCalculator::DacTdrCalibrationCalculator(const DacTdrCalibrationCalculator &other) =
    default;

DacTdrCalibrationCalculator::~DacTdrCalibrationCalculator() = default;

// Counterpart of calculateTdr() that reads no settings: threshold, search time and minimum
// distance come from the caller, and there is no manual marker. On false the three results are
// left untouched.
bool DacTdrCalibrationCalculator::CalculateTdr(
    const QVector<SampleData> &samples, const double &threshold, const double &sampleRate,
    const double &, const double &, const double &hardwareCorrection, const double &searchTime,
    const quint64 &minimumReflectionDistance, PeakInformation &signal, PeakInformation &reflection,
    DampingCurveInformation &dampingCurve)
{
    DAC::utils::PeakList candidates = TdrPeakCandidates(samples, threshold);
    DAC::utils::SortPeaksByAmplitude(candidates, false);
    if (candidates.size() < 2)
        return false;
    const quint64 signalIndex = candidates.first().first;
    quint64 reflectionIndex = 0;
    if (!TdrReflectionAfterSignal(candidates, signalIndex, minimumReflectionDistance,
                                  reflectionIndex))
        return false;
    TdrPeaksAndDamping(samples, sampleRate, hardwareCorrection, searchTime, signalIndex,
                       reflectionIndex, signal, reflection, dampingCurve);
    return true;
}

bool DacTdrCalibrationCalculator::IsDefaultCalibration(const DacTdrCalibrationV1 &calibration)
{
    static const DacTdrCalibrationV1 none;
    return EntriesEqualByProperties(calibration, none);
}

// Adds the current shot to the running average and evaluates the averaged curve. The order
// matters: the averager gets its size before the shot is cut, and the slot is filled before the
// average is computed.
DacTdrCalibrationV1 DacTdrCalibrationCalculator::extractTdrCalibrationFromCurrentShot()
{
    const Entries::Test::ShotV1 shot = getCurrentShot();
    const Entries::Results::Space2D::DacRawDataV1 rawData = DAC::utils::ShotRawData(shot);
    const auto information = rawData.samples(TdrRawDataNames::SamplesPd);
    const QVector<SampleData> samples = rawData.sampleData(TdrRawDataNames::SamplesPd);
    // At least 1 bit, so that the full scale computed below is not smaller than 1.
    const quint8 resolution = std::max<quint8>(shot.adcResolution(), 1);
    // This return comes before the averager is touched, so a shot without samples does not disturb
    // the running average.
    if (!information || samples.isEmpty()) {
        MODULE_LOG().warning()
            << "DacTdrCalibrationCalculator::extractTdrCalibrationFromCurrentShot()"
               " invalid samples received";
        return DacTdrCalibrationV1();
    }

    const double sampleRate = getCurrentSampleRate();
    const quint64 window = m_tdrOptions.getSampleWindowLength(sampleRate);
    m_averagedSamples.resize(int(window));
    const double hardwareCorrection = rawData.pdHardwareCorrection();

    // Another gain restarts the average; so do another depth or window length.
    const quint32 gain = quint32(shot.gain());
    quint64 depth = quint64(m_tdrOptions.getAverageDepth());
    quint64 length = window;
    // From here on 0 means unchanged. With the same gain and depth and a window that grew from 551
    // to 800, the call is reconfigure(0, 800). With another gain the window length stays nonzero,
    // so the call is made even if both sizes are the same.
    if (gain == m_lastGain) {
        if (depth == m_shotAverager.getSlotCount())
            depth = 0;
        if (length == m_shotAverager.getWindowLength())
            length = 0;
    }
    if (depth != 0 || length != 0)
        m_shotAverager.reconfigure(depth, length);
    m_lastGain = gain;

    const quint64 sampleCount = quint64(samples.size());
    const quint64 maximumIndex = information->absoluteMaximumIndex();
    // Taking the larger value first keeps the unsigned difference from wrapping. With a lead of
    // 50, a maximum at 200 gives start 150 and a maximum at 30 gives start 0.
    const quint64 start = std::max(maximumIndex, m_pulseLeadSamples) - m_pulseLeadSamples;
    // Limits the copy to what the shot still has after start: 1000 samples, start 900 and a window
    // of 551 give 100 samples.
    const quint64 count =
        start < sampleCount ? std::min(sampleCount - start, m_shotAverager.getWindowLength()) : 0;
    const qint64 maximumValue = information->maximumValue();
    const qint64 absoluteMaximumValue = information->absoluteMaximumValue();
    const double offset =
        DAC::utils::CalculateOffset(information, samples, m_pulseLeadSamples,
                                    m_tdrOptions.read<QString>(TdrOffsetCompensation, {}, {}));

    // A pulse whose largest magnitude is negative is averaged turned over.
    SignalAverager::WindowSlot &slot = m_shotAverager.nextSlot();
    // The setting and the pulse polarity each flip the sign, so they can cancel out: with the
    // inversion switched on, a pulse spanning -900 to 300 gives +1.
    double sign = m_tdrOptions.read<bool>(TdrInvertSignalSelection, false, false) ? -1.0 : 1.0;
    if (absoluteMaximumValue != maximumValue)
        sign = -sign;
    slot.sign = sign;
    slot.offset = offset;
    std::copy(samples.cbegin() + qsizetype(start), samples.cbegin() + qsizetype(start + count),
              slot.samples.begin());

    const QVector<QPointF> curve = m_shotAverager.computeAverage(true);
    for (int index = 0; index < std::min(curve.size(), m_averagedSamples.size()); ++index)
        m_averagedSamples[index].value =
            NumericConversion::TruncatedFromDouble<qint32>(curve.at(index).y());

    // Largest magnitude of a signed sample: 14 bits give 2^13 = 8192, and a reflection level of 10
    // percent then gives a threshold of 819.2.
    const double fullScale = std::pow(2.0, double(resolution) - 1.0);
    const double threshold = m_tdrOptions.getReflectionLevel() / 100.0 * fullScale;
    PeakInformation signal;
    PeakInformation reflection;
    DampingCurveInformation dampingCurve;
    // The return value is not checked: without two usable peaks the calibration still carries the
    // averaged samples, with signal, reflection and damping left at their defaults.
    calculateTdr(m_averagedSamples, threshold, sampleRate, hardwareCorrection, signal, reflection,
                 dampingCurve);

    SampleInformationV1 calibrationData;
    calibrationData.setSampleData(m_averagedSamples);
    // Percentage of full scale that the averaged curve reaches, for example 50 for 4096 of 8192.
    // The recalculation reverses this formula to get the full scale back, 4096 * 100 / 50 = 8192,
    // so both must change together.
    const double saturation =
        std::abs(double(calibrationData.absoluteMaximumValue())) * 100.0 / fullScale;

    DacTdrCalibrationV1 calibration;
    calibration.setValue(TdrCalibrationNames::CalibrationData, calibrationData);
    calibration.setPdHardwareCorrection(hardwareCorrection);
    calibration.setSampleRate(sampleRate);
    calibration.setGain(uint(m_lastGain));
    calibration.setSaturation(saturation);
    calibration.setValue(TdrCalibrationNames::DampingCurve, dampingCurve);
    calibration.setValue(TdrCalibrationNames::PeakDataSignal, signal);
    calibration.setValue(TdrCalibrationNames::PeakDataReflection, reflection);
    calibration.setFlags(DacTdrCalibrationV1::ExtractedFromCurrentShot);
    return calibration;
}

// Reads the stored calibration by uuid and evaluates its samples again. If no samples can be read
// or no peak pair is found, the stored calibration is returned as it is, with its old flags; if
// nothing was loaded, an empty one.
DacTdrCalibrationV1
DacTdrCalibrationCalculator::recalculateTdrCalibrationFromCurrentTdr(const QString &calibrationUuid)
{
    DacTdrCalibrationV1 stored;
    const auto monitor = std::make_shared<Utilities::DataEntryMonitor>(QString());
    monitor->initializeEntryMonitor(DacTdrCalibrationV1::Category(), getShotEntryName(), {});
    const auto element = monitor->getElement(calibrationUuid);
    const auto parsed = element ? element->getQueryInterface()->getParsedData() : nullptr;
    if (parsed && parsed->canConvert<DacTdrCalibrationV1>())
        stored = parsed->value<DacTdrCalibrationV1>();
    if (IsDefaultCalibration(stored))
        return stored;

    const SampleInformationV1 information = stored.calibrationData();
    QVector<SampleData> samples;
    if (!information.getSampleData(samples))
        return stored;

    const qint64 absoluteMaximum = information.absoluteMaximumValue();
    const double saturation = stored.saturation();
    const double sampleRate = stored.sampleRate();
    const double hardwareCorrection = stored.pdHardwareCorrection();
    // The level applies to the full scale that the stored saturation was taken against.
    const double threshold = m_tdrOptions.getReflectionLevel() / 100.0 *
                             (std::abs(double(absoluteMaximum)) * 100.0 / saturation);
    PeakInformation signal;
    PeakInformation reflection;
    DampingCurveInformation dampingCurve;
    if (!calculateTdr(samples, threshold, sampleRate, hardwareCorrection, signal, reflection,
                      dampingCurve))
        return stored;

    DacTdrCalibrationV1 calibration;
    // The stored values are copied as they are, whatever type they were stored as.
    for (const QString &name :
         {TdrCalibrationNames::CalibrationData.name(),
          TdrCalibrationNames::PdHardwareCorrection.name(), TdrCalibrationNames::SampleRate.name(),
          TdrCalibrationNames::Gain.name(), TdrCalibrationNames::Saturation.name()})
        calibration.set(name, stored.get(name));
    calibration.setValue(TdrCalibrationNames::DampingCurve, dampingCurve);
    calibration.setValue(TdrCalibrationNames::PeakDataSignal, signal);
    calibration.setValue(TdrCalibrationNames::PeakDataReflection, reflection);
    calibration.setFlags(DacTdrCalibrationV1::RecalculatedFromCurrentTdr);
    return calibration;
}

// The results are written only after both positions are known, so on false they keep what the
// caller passed in.
bool DacTdrCalibrationCalculator::calculateTdr(const QVector<SampleData> &samples,
                                               const double &threshold, const double &sampleRate,
                                               const double &hardwareCorrection,
                                               PeakInformation &signal, PeakInformation &reflection,
                                               DampingCurveInformation &dampingCurve) const
{
    quint64 signalIndex = 0;
    quint64 reflectionIndex = 0;
    if (!getPeakIndexValues(TdrPeakCandidates(samples, threshold), signalIndex, reflectionIndex))
        return false;
    TdrPeaksAndDamping(samples, sampleRate, hardwareCorrection,
                       m_tdrOptions.getEnergyCriterionSearchTime(), signalIndex, reflectionIndex,
                       signal, reflection, dampingCurve);
    return true;
}

// Takes the list by value because sorting changes it. The first candidate after sorting is the
// signal in both modes; the reflection comes from the marker or from the remaining candidates.
bool DacTdrCalibrationCalculator::getPeakIndexValues(DAC::utils::PeakList candidates,
                                                     quint64 &signalIndex,
                                                     quint64 &reflectionIndex) const
{
    const double sampleRate = getCurrentSampleRate();
    DAC::utils::SortPeaksByAmplitude(candidates, false);
    if (m_tdrOptions.read<bool>(TdrManualReflectionSelection, false, false)) {
        // One candidate is enough here, since the reflection position does not come from the list.
        if (candidates.isEmpty())
            return false;
        signalIndex = candidates.first().first;
        // The marker is in microseconds; it may lie before the signal.
        const double marker = m_tdrOptions.read<double>(TdrReflectionPeakMarkerValue, 0.0, 0.0);
        // The scale is the microseconds per sample, 0.01 at 100 MHz, and the inverse turns time
        // into an index: a marker of 5.005 gives 500.5 and, cut off, 500.
        reflectionIndex = NumericConversion::TruncatedFromDouble<quint64>(
            Shared::ScaleTransform(1000000.0 / sampleRate, 0.0).invTransform(marker));
        return true;
    }
    const quint64 window = m_tdrOptions.getSampleWindowLength(sampleRate);
    if (candidates.size() < 2)
        return false;
    signalIndex = candidates.first().first;
    return TdrReflectionAfterSignal(candidates, signalIndex,
                                    getMinimumReflectionSampleDistance(window), reflectionIndex);
}

// Smallest number of samples by which the reflection must follow the signal, so that a candidate
// close behind the pulse is not taken for its echo.
quint64
DacTdrCalibrationCalculator::getMinimumReflectionSampleDistance(const quint64 &windowLength) const
{
    if (m_tdrOptions.read<bool>(TdrEnableAdvancedOptions, false, false)) {
        // The range is a percentage held between 10 and 90, and a larger range allows a closer
        // reflection. 75 percent with a window of 2001 samples gives 0.25 * 2001 = 500.25, so 500;
        // a range of 0 counts as 10 percent.
        const double range =
            std::clamp(m_tdrOptions.read<double>(TdrDetectionRange, 0.0, 0.0) * 0.01, 0.1, 0.9);
        return NumericConversion::TruncatedFromDouble<quint64>((1.0 - range) *
                                                               double(windowLength));
    }
    // One and a half times the search time, converted from microseconds to seconds. 2.5
    // microseconds at 125 MHz give 468.75, so 468 samples.
    return NumericConversion::TruncatedFromDouble<quint64>(
        getCurrentSampleRate() * 1.5 *
        (m_tdrOptions.getEnergyCriterionSearchTime() * 0.001 * 0.001));
}

} // namespace CommonDRELM::Calibration
