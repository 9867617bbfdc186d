/*
 * Turns a stored calibration shot into a PD calibration factor. The step takes the shot's
 * identifier from the global step result, loads the shot from the device's entry and evaluates its
 * PD samples. The evaluation detects pulses, keeps the two largest and divides the target by their
 * mean height, provided the signal level is in range. The result, with a reduced curve for
 * display, is appended to the live calibration entry. Initialisation has to succeed first, because
 * it supplies the full scale and the converter for the target.
 */
#include "Measurement/StepTypes/PdCalibration/EvaluatePdCalibration.h"

#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/SequenceVariables.h>
#include <Measurement/StepTypes/utils/StepConverters.h>

#include <Analysis/utils/EntryComparison.h>
#include <Devices/Device.h>
#include <Devices/utils/DeviceHardwareParameter.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DAC/PeakUtilities.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/EnumerationTexts.h>

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace Measurement::StepTypes::PdCalibration {
namespace {

const utils::PellwickStepTypeSelfRegistration<EvaluatePdCalibration>
    EvaluatePdCalibrationRegistration(QStringLiteral("PdCalibration.EvaluatePdCalibration"),
                                      utils::RegistrationInstance());

// The device's decimation of the PD channel; none is no decimation.
int PdCalibrationDecimation(CommonDRELM::Devices::DeviceRequestResponseProvider &provider)
{
    // A missing or non-numeric response turns into 0 here and so ends as 1. The caller divides the
    // sample rate by the result, which therefore must not be 0.
    const int decimation =
        provider.getResponseForParameter(QStringLiteral("decimation_factor")).toInt();
    if (decimation >= 1)
        return decimation;
    MODULE_LOG().warning() << "EvaluatePdCalibration::customStepLogic() refused "
                              "decimation_factor="
                           << decimation << ", using 1";
    return 1;
}

// The samples as shown, times the correction: the largest of each block when there are more than
// fit the display, else all; blockSize is how many samples each shown value stands for.
QVector<double> PdCalibrationDisplay(const EvaluatePdCalibration::Samples &samples,
                                     const double correction, int &blockSize)
{
    const int count = samples.size();
    // Up to 131072 samples give a block size of 1 and are all shown. 300000 samples give 2.29,
    // rounded up to 3, and so 100000 shown values.
    blockSize = int(std::ceil(count * 8.0 / 1048576.0));
    QVector<double> display;
    // With no samples the block size computed above is 0 and this condition fails. The branch then
    // sets it to 1, which the caller relies on when it divides the rate by it.
    if (!(blockSize > 1 && blockSize < count &&
          EvaluatePdCalibration::decimateByAbsoluteMaximum(samples, blockSize, display))) {
        blockSize = 1;
        display.clear();
        display.reserve(count);
        for (const auto &sample : samples)
            display.append(sample.value);
    }
    // Scaling comes last, so the blocks are compared on the raw integer samples and both branches
    // are corrected in the same way.
    for (double &value : display)
        value *= correction;
    return display;
}

} // namespace

EvaluatePdCalibration::EvaluatePdCalibration()
{
    setStepResultOverwriteMethod(utils::ExitOnModeSwitchRequest());
}

EvaluatePdCalibration::~EvaluatePdCalibration() = default;

bool EvaluatePdCalibration::customInitialize()
{
    const auto provider = getDeviceRequestResponseProvider();
    if (!provider)
        return false;
    const auto device =
        Devices::utils::GetDevice(provider->getDeviceContext(Shared::GuiContexts::Modules));
    const auto hardware = device ? device->getHardwareParameter() : nullptr;
    // A device that has not reported its resolution yet counts as 14 bits.
    const int bits = hardware && hardware->isValid() ? hardware->getAdcResolution() : 14;
    // Half the converter's range, since samples carry a sign: 14 bits give 8192, 16 bits give
    // 32768. Saturation and detection threshold are both measured against it.
    m_fullScale = std::ldexp(1.0, bits - 1);
    m_targetConverter = utils::MakeStepConverter(
        provider->getContext(),
        provider->getConverterIdForParameter(QStringLiteral("calibration_target")));
    // Without the converter the step must not run, because getCalibrationTarget() uses it
    // unchecked.
    return bool(m_targetConverter);
}

// Each failure, from a missing entry to data of another type, ends in a default shot.
// customStepLogic() recognises it by comparing with a default one.
CommonDRELM::Entries::Test::ShotV1 EvaluatePdCalibration::readShot(const QString &identifier)
{
    using CommonDRELM::Entries::Test::ShotV1;
    const auto element =
        m_shotEntry ? m_shotEntry->getQueryInterface()->getDataElementByUuid(identifier) : nullptr;
    const auto value = element ? element->getQueryInterface()->getParsedData() : nullptr;
    if (!value)
        return ShotV1();
    // The parsed data may hold the shot through a pointer or directly. A null pointer falls
    // through to the second form.
    if (value->canConvert<CommonDRELM::Entries::Test::ShotV1Ptr>()) {
        if (const auto shot = value->value<CommonDRELM::Entries::Test::ShotV1Ptr>())
            return *shot;
    }
    return value->canConvert<ShotV1>() ? value->value<ShotV1>() : ShotV1();
}

// Returns the target as text, for the entry, and as a number, for the factor. A pending request
// takes precedence over the last response, and reading it also finishes it, so a call can change
// the provider's state.
QPair<QString, double> EvaluatePdCalibration::getCalibrationTarget()
{
    const auto provider = getDeviceRequestResponseProvider();
    const QString parameter = QStringLiteral("calibration_target");
    QString text;
    if (provider->hasRequestPendingForParameter(parameter)) {
        auto request = provider->getRequestForParameter(parameter);
        text = request.getRequestValue().toString();
        // The request is answered with its own text, so the requested target is accepted as it
        // stands.
        request.finish(text);
    } else {
        text = provider->getResponseForParameter(parameter).toString();
    }
    return qMakePair(text, m_targetConverter->parseString(text, 0.0, nullptr));
}

// Picks the two pulses of largest magnitude in one pass; each pair holds a position and a signed
// height. With trigger 10 and heights 300, -500 and 400, first becomes 300, then -500 with 300
// moving to second, and 400 finally replaces 300.
EvaluatePdCalibration::PeakList
EvaluatePdCalibration::findCalibrationPeaks(const QVector<QPair<quint64, qint64>> &pulses,
                                            const Samples &samples, const double &trigger,
                                            const double &rate, const double &hardwareCorrection)
{
    // Both places start at position 0 with the trigger as height, so a pulse has to exceed that in
    // magnitude to be taken. A place that no pulse takes is still examined below, at position 0.
    QPair<quint64, qint64> first(0, qint64(trigger));
    QPair<quint64, qint64> second = first;
    for (const auto &pulse : pulses) {
        if (std::llabs(pulse.second) > std::llabs(first.second)) {
            second = first;
            // The comparison above is strict, so a pulse as large as the first lands here, and two
            // equal pulses fill both places.
            first = pulse;
        } else if (std::llabs(pulse.second) > std::llabs(second.second)) {
            second = pulse;
        }
    }
    PeakList peaks;
    for (const auto &place : {first, second}) {
        const auto information = CommonDRELM::DAC::utils::CalculateDacPeakInformation(
            samples, rate, hardwareCorrection, place.first, 0.5, 2.5, 0.4, 0);
        // Places without a usable peak are left out, so the list may hold fewer than two peaks.
        if (!information.isDefault())
            peaks.append(information);
    }
    return peaks;
}

QPair<bool, double> EvaluatePdCalibration::calculateCalibrationFactor(const PeakList &peaks,
                                                                      const double &target)
{
    if (peaks.size() < 2)
        return qMakePair(false, 1.0);
    double mean = 0.0;
    // Magnitudes are averaged, so pulses of opposite polarity do not cancel. Heights 500 and -400
    // give a mean of 450, and a target of 900 then gives the factor 2.
    for (const auto &peak : peaks)
        mean += std::fabs(peak.value());
    mean /= peaks.size();
    // qFuzzyCompare() is no use against 0, so both sides are shifted by 1; a mean below about
    // 1e-12 counts as zero and is not divided by.
    if (qFuzzyCompare(mean + 1.0, 1.0))
        return qMakePair(false, 1.0);
    return qMakePair(true, target / mean);
}

bool EvaluatePdCalibration::decimateByAbsoluteMaximum(const Samples &samples, const int &blockSize,
                                                      QVector<double> &decimated)
{
    if (samples.isEmpty() || blockSize <= 0 || blockSize >= samples.size())
        return false;
    decimated.clear();
    // Samples after the last whole block are dropped: 7 samples in blocks of 3 give 2 values, and
    // the seventh is not looked at.
    const int blocks = samples.size() / blockSize;
    decimated.reserve(blocks);
    for (int block = 0; block < blocks; ++block) {
        qint32 largest = 0;
        for (int index = block * blockSize; index < (block + 1) * blockSize; ++index) {
            // The comparison uses magnitudes but the signed sample is kept, so 1, -5, 3 gives -5.
            // llabs() works in 64 bits, where even the smallest qint32 has a magnitude.
            if (std::llabs(samples.at(index).value) > std::llabs(largest))
                largest = samples.at(index).value;
        }
        decimated.append(largest);
    }
    return true;
}

// The stages of a step: the shot the storing step named, the device's shot and live calibration
// entries, the evaluation of the shot's PD channel, and the calibration appended to the live
// entry (an empty one when the shot has no PD samples).
bool EvaluatePdCalibration::customStepLogic()
{
    using CommonDRELM::MeasurementLogic::ResultMasking::NEXT;
    const QString shotIdentifier = storedShotIdentifier();
    if (shotIdentifier.isEmpty()) {
        // The result is set to NEXT although the method returns false, so the sequence gets its
        // direction together with the reason.
        setStepResult(NEXT, QStringLiteral("no shot uuid found"));
        return false;
    }
    const auto provider = getDeviceRequestResponseProvider();
    if (!provider)
        return false;
    const QString device = provider->getDeviceIdentification();
    followShotEntry(device);
    const CommonDRELM::Entries::Test::ShotV1 shot = readShot(shotIdentifier);
    if (Analysis::utils::HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1())) {
        setStepResult(NEXT, QStringLiteral("no shot found"));
        return false;
    }
    // Secured before the evaluation, which may finish a pending target request; without an entry
    // to write to, that request stays pending.
    if (!followCalibrationEntry(device)) {
        setStepResult(NEXT, QStringLiteral("pd data entry not available"));
        return false;
    }
    const Samples samples = CommonDRELM::DAC::utils::ShotRawData(shot).sampleData(
        CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames::SamplesPd);
    // A shot without PD samples skips the evaluation, which needs at least one sample, and leaves
    // the target request untouched.
    const CommonDRELM::Entries::Calibration::DacPdCalibrationV1 calibration =
        samples.isEmpty() ? CommonDRELM::Entries::Calibration::DacPdCalibrationV1()
                          : evaluateCalibration(shot, samples, *provider);
    m_calibrationEntry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(calibration), Bramlet::Notification::PostCreate);
    setStepResult(NEXT, QString());
    return true;
}

// Text that is not JSON, a missing key and a value that is not a string all end as an empty
// string, so the caller has one case to test.
QString EvaluatePdCalibration::storedShotIdentifier()
{
    return QJsonDocument::fromJson(utils::GlobalStepResult(getStepExecutionContainer()).toUtf8())
        .object()
        .value(QStringLiteral("shot"))
        .toString();
}

void EvaluatePdCalibration::followShotEntry(const QString &device)
{
    // The entry's name is the device it belongs to. After a failed lookup the pointer is null, so
    // the next step tries again.
    if (m_shotEntry && m_shotEntry->getName() == device)
        return;
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    m_shotEntry = appData ? appData->getDataEntryInterface()->getDataEntryByName(
                                CommonDRELM::Entries::Test::ShotV1::Category(), device)
                          : nullptr;
}

bool EvaluatePdCalibration::followCalibrationEntry(const QString &device)
{
    using CommonDRELM::Entries::Calibration::DacPdCalibrationV1;
    if (!m_calibrationEntry)
        m_calibrationEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            DacPdCalibrationV1::LiveCategory(), Bramlet::AppData::Custom,
            QStringLiteral("%1_%2").arg(DacPdCalibrationV1::Category(),
                                        DacPdCalibrationV1::Version()),
            device, QString(), Bramlet::AppData::Volatile, 1);
    return bool(m_calibrationEntry);
}

// Works on raw sample values throughout; the hardware correction is applied to what is shown or
// stored and passed on for the peaks. The caller guarantees that samples is not empty.
CommonDRELM::Entries::Calibration::DacPdCalibrationV1 EvaluatePdCalibration::evaluateCalibration(
    const CommonDRELM::Entries::Test::ShotV1 &shot, const Samples &samples,
    CommonDRELM::Devices::DeviceRequestResponseProvider &provider)
{
    using namespace CommonDRELM::Entries;
    const quint32 gain = quint32(shot.gain());
    const Results::Space2D::DacRawDataV1 rawData = CommonDRELM::DAC::utils::ShotRawData(shot);
    const double correction = rawData.pdHardwareCorrection();
    const auto information = rawData.samples(Results::Space2D::RawDataPropertyNames::SamplesPd);
    const int maximum =
        information ? information->value(
                          Results::Space2D::SampleInformationPropertyNames::AbsoluteMaximumValue)
                    : 0;
    // A raw maximum of 4096 at a full scale of 8192 gives 50 percent. The limits themselves are
    // out of range: exactly 20 or 90 does not calibrate.
    const double saturation = maximum / m_fullScale * 100.0;
    const bool inRange = saturation > 20 && saturation < 90;
    const double trigger =
        provider.getResponseForParameter(QStringLiteral("trigger_level")).toDouble();
    const int decimation = PdCalibrationDecimation(provider);
    const double rate = rawData.sampleRate() / decimation;
    const auto [targetText, target] = getCalibrationTarget();
    const int count = samples.size();
    // One percent of the samples but at least 128: 50000 samples give 500, 5000 give 128.
    const quint32 distance = quint32(qMax(count / 100, 128));
    // The trigger level is a percentage here: 10 at a full scale of 8192 gives 819.2.
    const double threshold = trigger * 0.01 * m_fullScale;
    CommonDRELM::DAC::utils::PeakList pulses;
    Shared::Interval<quint64> range;
    range.lower = 0;
    // Inclusive upper index. It relies on count being at least 1, as 0 would wrap round to a huge
    // unsigned value.
    range.upper = quint64(count - 1);
    CommonDRELM::DAC::utils::PeakDetection(samples, threshold, distance, range, pulses);
    const PeakList peaks = findCalibrationPeaks(pulses, samples, trigger, rate, correction);
    // Out of range, the factor stays 1.0 and the status is not calibrated, but the peaks found
    // above are still stored.
    const auto [ok, factor] =
        inRange ? calculateCalibrationFactor(peaks, target) : qMakePair(false, 1.0);
    const auto status = ok ? CommonDRELM::Calibrated : CommonDRELM::NotCalibrated;
    int blockSize = 1;
    const QVector<double> display = PdCalibrationDisplay(samples, correction, blockSize);

    Calibration::DacPdCalibrationV1 calibration;
    calibration.setCalibrationData(display);
    calibration.setValue(Calibration::CalibrationPropertyNames::Pd::PeakData, peaks);
    // One shown value stands for blockSize samples, so the rate shrinks with it: blocks of 3 give
    // a third of the rate.
    calibration.setSampleRate(rate / blockSize);
    calibration.setPdHardwareCorrection(correction);
    calibration.setPdCalibration(factor);
    calibration.setGain(gain);
    calibration.setCalibrationStatus(CommonDRELM::ConvertCalibrationStatusToString(status));
    calibration.setSignalInputLevel(targetText);
    calibration.setSaturation(saturation);
    calibration.setAbsoluteMaximumValue(maximum * correction);
    const auto first = peaks.isEmpty() ? Results::Space2D::DacPeakInformationV1() : peaks.first();
    MODULE_LOG().log() << "pd CAL: peak=" << first.value()
                       << " width=" << qint64(first.end() - first.start())
                       << " abs_max=" << maximum * correction << " saturation=" << saturation;
    return calibration;
}

} // namespace Measurement::StepTypes::PdCalibration
