#include "Measurement/StepTypes/General/DacProcedureHandler.h"

#include <Measurement/StepTypes/utils/DeviceAttributes.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/SequenceVariables.h>

#include <Catalog/CatalogAttributes.h>
#include <Catalog/CatalogTypes.h>

#include <DacDeviceHardwareMapping.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Devices/utils/DeviceUtils.h>
#include <CommonDRELM/Entries/Procedure/ProcedurePropertyNames.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QHash>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace Measurement::StepTypes::General {
namespace {

const utils::FixedStepTypeSelfRegistration<DacProcedureHandler>
    DacProcedureHandlerRegistration({QStringLiteral("dac.general.procedure_handler")},
                                    utils::RegistrationInstance());

const QString cProcedureNavigation = QStringLiteral("procedure_navigation");
const QString cProcedureTargetVoltage = QStringLiteral("target_voltage");

QString ProcedureStatusText(const QJsonObject &status)
{
    return QString::fromUtf8(QJsonDocument(status).toJson(QJsonDocument::Indented));
}

// The answer without a request that failed: the same at every pass while the selection holds no
// procedure.
const QString &FailedWithoutRequestText()
{
    static const QString text =
        ProcedureStatusText({{QStringLiteral("status"), QStringLiteral("failed")}});
    return text;
}

// Where a running test stands in its procedure, per device path. The handler is made again with
// the device's executions (a reconnect); the test goes on where it was, inserted shots included.
struct KeptProcedurePosition
{
    CommonDRELM::Data::Procedure procedure;
    QString cableUuid;
    QString procedureUuid;
    QJsonObject lastStatus;
};

QMutex &KeptProcedureMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, KeptProcedurePosition> &KeptProcedurePositions()
{
    static QHash<QString, KeptProcedurePosition> positions;
    return positions;
}

} // namespace

DacProcedureHandler::DacProcedureHandler() = default;

DacProcedureHandler::~DacProcedureHandler() = default;

QRegExp DacProcedureHandler::getParameterRegExp(const QString &parameterName) const
{
    Q_UNUSED(parameterName)
    return QRegExp();
}

bool DacProcedureHandler::isReady() const
{
    return m_provider && m_procedureEntry && m_procedure.isValid() && m_maximumVoltage > 0;
}

bool DacProcedureHandler::prepare(const StepExecutionContainer &container)
{
    if (isReady())
        return true;
    const QString devicePath = utils::SequenceDevicePath(container);
    if (devicePath.isEmpty())
        return false;
    m_provider = CommonDRELM::Devices::utils::GetDeviceRequestResponseProvider(devicePath);
    const auto appData = getAppData();
    if (appData)
        m_procedureEntry = appData->getDataEntryInterface()->getDataEntryByName(
            CommonDRELM::Entries::Procedure::ProcedureV1::Category(),
            CommonDRELM::StorageEntryName);
    if (m_provider) {
        m_devicePath = devicePath;
        // Every device follows the one selection that the catalogue makes.
        const auto selection = [this](const QString &type) {
            return utils::KeptRead(m_provider->getAppConfig(),
                                   Catalog::CatalogTypePath(m_provider->getContext(), type,
                                                            Catalog::Attributes::cCurrent));
        };
        m_cableSelection = selection(Catalog::Cable::cTypeKey);
        m_procedureSelection = selection(Catalog::Procedure::cTypeKey);
        m_testRunningValue = utils::KeptRead(
            m_provider->getAppConfig(),
            utils::DeviceAttributePath(m_provider, {QStringLiteral("start_stop_test")}));
        const auto appConfig = m_provider->getAppConfig();
        const QString response = m_provider->getResponsePathForParameter(cProcedureNavigation);
        m_response = appConfig && !response.isEmpty()
                         ? appConfig->getAttributesManipulationInterface()->keepPath(response)
                         : nullptr;
        m_procedure.initialize(m_provider->getContext(),
                               m_provider->getConverterIdForParameter(cProcedureTargetVoltage));
        m_testRunning = m_testRunningValue.value(false);
        m_maximumVoltage = CommonDRELM::DAC::utils::GetDacDeviceMaximumVoltage(
            m_provider->getContext(), m_provider->getDeviceIdentification());
        if (m_testRunning)
            takeKeptPosition();
    }
    return isReady();
}

void DacProcedureHandler::takeKeptPosition()
{
    const QMutexLocker locker(&KeptProcedureMutex());
    const auto kept = KeptProcedurePositions().constFind(m_devicePath);
    if (kept == KeptProcedurePositions().constEnd())
        return;
    m_procedure = kept->procedure;
    m_cableUuid = kept->cableUuid;
    m_procedureUuid = kept->procedureUuid;
    m_lastStatus = kept->lastStatus;
}

void DacProcedureHandler::keepPosition(bool testRunning) const
{
    const QMutexLocker locker(&KeptProcedureMutex());
    if (testRunning)
        KeptProcedurePositions().insert(m_devicePath,
                                        {m_procedure, m_cableUuid, m_procedureUuid, m_lastStatus});
    else
        KeptProcedurePositions().remove(m_devicePath);
}

void DacProcedureHandler::requestTargetVoltage(const QString &voltage)
{
    DacUtils::WriteConfigurationValue(
        m_provider->getAppConfig(), m_provider->getRequestPathForParameter(cProcedureTargetVoltage),
        voltage);
}

int DacProcedureHandler::refreshProcedure()
{
    if (!isReady()) {
        MODULE_LOG().debug()
            << "DacProcedureHandler::refreshProcedure() instance is not initialized";
        return Invalid;
    }
    const QString cableUuid = m_cableSelection.value(QString());
    const QString procedureUuid = m_procedureSelection.value(QString());
    if (cableUuid.isEmpty() || procedureUuid.isEmpty()) {
        m_cableUuid.clear();
        m_procedureUuid.clear();
        return Invalid;
    }
    if (cableUuid == m_cableUuid && procedureUuid == m_procedureUuid)
        return Unchanged;
    const auto element = m_procedureEntry->getQueryInterface()->getDataElementByUuid(procedureUuid);
    if (!element) {
        MODULE_LOG().debug()
            << "DacProcedureHandler::refreshProcedure() could not retrieve the procedure element "
               "with uuid="
            << procedureUuid;
        return Invalid;
    }
    const auto parsed = element->getQueryInterface()->getParsedData();
    // An element that holds no entry record cannot be loaded: it is invalid, not loaded.
    const CommonDRELM::DataEntryPtr procedure =
        parsed && parsed->canConvert<CommonDRELM::DataEntryPtr>()
            ? parsed->value<CommonDRELM::DataEntryPtr>()
            : nullptr;
    if (!procedure) {
        MODULE_LOG().debug()
            << "DacProcedureHandler::refreshProcedure() could not retrieve the procedure instance "
               "from element "
            << "with uuid=" << procedureUuid;
        return Invalid;
    }
    namespace ProcedureNames = CommonDRELM::Entries::Procedure::ProcedurePropertyNames;
    if (!m_procedure.refreshCompleteProcedure(procedure->value(ProcedureNames::Type),
                                              procedure->value(ProcedureNames::Steps))) {
        MODULE_LOG().debug()
            << "DacProcedureHandler::refreshProcedure() set the new procedure failed, uuid="
            << procedureUuid;
        return Invalid;
    }
    m_cableUuid = cableUuid;
    m_procedureUuid = procedureUuid;
    requestTargetVoltage(m_procedure.getCurrentShotValue());
    return Loaded;
}

bool DacProcedureHandler::navigate(const QJsonObject &request)
{
    const QString navigation = request.value(QStringLiteral("navigate")).toString();
    using Navigation = CommonDRELM::Data::Procedure::Navigation;
    if (navigation == QLatin1String("next"))
        return m_procedure.selectNewShot(Navigation::Next);
    if (navigation == QLatin1String("previous"))
        return m_procedure.selectNewShot(Navigation::Previous);
    if (navigation == QLatin1String("to_start"))
        return m_procedure.selectNewShot(Navigation::ToStart);
    if (navigation == QLatin1String("to_end"))
        return m_procedure.selectNewShot(Navigation::ToEnd);
    if (navigation == QLatin1String("insert")) {
        if (!request.contains(QStringLiteral("value")))
            return false;
        return m_procedure.insertNewShot(
            QVariant(request.value(QStringLiteral("value")).toVariant().toString()),
            request.value(QStringLiteral("type")).toVariant().toString());
    }
    if (navigation == QLatin1String("repeat")) {
        m_repeat = true;
        return true;
    }
    if (navigation == QLatin1String("reset")) {
        m_procedureUuid.clear();
        return refreshProcedure() != Invalid;
    }
    return false;
}

bool DacProcedureHandler::executeStepInternal(const StepExecutionContainer &container)
{
    int refresh = prepare(container) ? refreshProcedure() : Invalid;
    if (refresh == Invalid) {
        publishProcedureStatus(nullptr, false);
        setResult(QStringLiteral("invalid"));
        return true;
    }
    const bool testRunning = m_testRunningValue.value(false);
    bool success = true;
    bool send = false;
    // Made only for a navigation: most passes have none.
    std::optional<CommonDRELM::Devices::Interfaces::Request> request;
    if (m_provider->hasRequestPendingForParameter(cProcedureNavigation)) {
        request = m_provider->getRequestForParameter(cProcedureNavigation);
        m_repeat = false;
        success =
            navigate(Shared::ConvertVariantToJsonDocument(request->getRequestValue()).object());
        refresh = Loaded;
        send = success;
    } else if (testRunning != m_testRunning) {
        m_testRunning = testRunning;
        send = testRunning;
    }
    if (send) {
        const double shot = m_procedure.getCurrentShotValueAsDouble();
        const double voltage = shot > m_maximumVoltage ? m_maximumVoltage : qMax(0.0, shot);
        requestTargetVoltage(m_procedure.getVoltageValueAsString(voltage));
    }
    if (refresh == Loaded)
        publishProcedureStatus(request ? &*request : nullptr, success);
    keepPosition(testRunning);
    setResult(QStringLiteral("finish"));
    return true;
}

void DacProcedureHandler::publishProcedureStatus(CommonDRELM::Devices::Interfaces::Request *request,
                                                 bool success)
{
    if (!success && !request) {
        writeResponse(FailedWithoutRequestText());
        return;
    }
    QJsonObject status;
    if (!success) {
        status = Shared::ConvertVariantToJsonDocument(request->getRequestValue()).object();
        status.insert(QStringLiteral("status"), QStringLiteral("failed"));
    } else if (m_repeat) {
        status = m_lastStatus;
        status.insert(QStringLiteral("repeat"), true);
    } else {
        status.insert(QStringLiteral("status"), QStringLiteral("success"));
        status.insert(QStringLiteral("current_shot"), m_procedure.getCurrentShotIndex() + 1);
        status.insert(QStringLiteral("number_of_shots"), m_procedure.getNumberOfShots());
        status.insert(QStringLiteral("next_voltage"), m_procedure.getNextShotValue());
        status.insert(QStringLiteral("previous_voltage"), m_procedure.getPreviousShotValue());
        status.insert(QStringLiteral("current_voltage"), m_procedure.getCurrentShotValue());
        status.insert(QStringLiteral("repeat"), m_repeat);
        const double current = m_procedure.getCurrentShotValueAsDouble();
        if (current < 0 || current > m_maximumVoltage)
            status.insert(
                QStringLiteral("hint"),
                QJsonObject{{QStringLiteral("message"), QStringLiteral("maximum_voltage_overload")},
                            {QStringLiteral("maximum_voltage"),
                             m_procedure.getVoltageValueAsString(m_maximumVoltage)}});
        m_lastStatus = status;
    }
    const QString text = ProcedureStatusText(status);
    if (request && !request->isEmpty())
        request->finish(text);
    else
        writeResponse(text);
}

void DacProcedureHandler::writeResponse(const QString &text)
{
    if (m_response)
        m_response->writeAttributeValue(text, Bramlet::Notification::PostUpdate);
    else if (m_provider)
        DacUtils::WriteConfigurationValue(
            m_provider->getAppConfig(),
            m_provider->getResponsePathForParameter(cProcedureNavigation), text);
}

} // namespace Measurement::StepTypes::General
