/*
 * Hands the shot stored just before to the calibration analysis without waiting for an answer.
 * Each pass takes the shot's id out of the JSON text in the global step result, wraps it with
 * source, destination and device identification in a typed request, and appends that to a data
 * entry kept by the step. A missing provider or entry is reported through the result text and a
 * false return, while the sequence still goes on with NEXT.
 */
#include "Measurement/StepTypes/TdrCalibration/EvaluateTdrCalibration.h"

#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/SequenceVariables.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Entries/Calibration/DacCalibrationAnalysisRequestV1.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace Measurement::StepTypes::TdrCalibration {
namespace {

// Constructed during static initialisation, which enters the step type in the registry under this
// name; sequences that use the name depend on its exact spelling.
const utils::PellwickStepTypeSelfRegistration<EvaluateTdrCalibration>
    EvaluateTdrCalibrationRegistration(QStringLiteral("TdrCalibration.EvaluateTdrCalibration"),
                                       utils::RegistrationInstance());

} // namespace

EvaluateTdrCalibration::EvaluateTdrCalibration()
{
    setStepResultOverwriteMethod(utils::ExitOnModeSwitchRequest());
}

EvaluateTdrCalibration::~EvaluateTdrCalibration() = default;

bool EvaluateTdrCalibration::customStepLogic()
{
    using CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1;
    using CommonDRELM::MeasurementLogic::ResultMasking::NEXT;
    const auto provider = getDeviceRequestResponseProvider();
    if (!provider) {
        setStepResult(NEXT, QStringLiteral("no device request response provider available"));
        return false;
    }
    // Created on the first pass and reused by later ones, so a step instance appends its requests
    // to one entry. After a failed creation the pointer stays null and the next pass tries again.
    if (!m_requestEntry)
        m_requestEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            DacCalibrationAnalysisRequestV1::Category(), Bramlet::AppData::Custom,
            QStringLiteral("%1_%2").arg(DacCalibrationAnalysisRequestV1::Category(),
                                        DacCalibrationAnalysisRequestV1::Version()),
            CommonDRELM::StorageEntryName, QString(), Bramlet::AppData::Volatile, 1);
    if (!m_requestEntry) {
        setStepResult(
            NEXT, QStringLiteral(
                      "Could not create the data entry to publish calibration analysis request"));
        return false;
    }
    // Nothing here fails on bad input: text that is no JSON object, or an object without a string
    // under the key, gives an empty string. A result of {"shot":"a1"} gives a1.
    const QString shot =
        QJsonDocument::fromJson(utils::GlobalStepResult(getStepExecutionContainer()).toUtf8())
            .object()
            .value(QStringLiteral("shot"))
            .toString();
    DacCalibrationAnalysisRequestV1 request;
    request.setSource(CommonDRELM::Analysis::CalibrationAnalysisSourceShot);
    request.setDestination(CommonDRELM::Analysis::CalibrationAnalysisDestinationTdr);
    request.setElementUuid(shot);
    request.setDataEntryName(provider->getDeviceIdentification());
    // The record travels as a typed QVariant, so a reader gets it back with value() and needs no
    // parsing.
    m_requestEntry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(request), Bramlet::Notification::AnyCreatePoint);
    setStepResult(NEXT, QString());
    return true;
}

} // namespace Measurement::StepTypes::TdrCalibration
