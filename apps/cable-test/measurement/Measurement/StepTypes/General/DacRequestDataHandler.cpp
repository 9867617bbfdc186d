#include "Measurement/StepTypes/General/DacRequestDataHandler.h"
#include "Measurement/StepTypes/General/ShotStorage.h"

#include <Measurement/StepTypes/utils/DeviceAttributes.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/StepConverters.h>

#include <Analysis/Calculators/DacLiveReflectionCalculator.h>
#include <Analysis/Calculators/DacMeasurementStatisticsCalculator.h>
#include <Analysis/utils/ShotSignalUtilities.h>
#include <DacUtils/DeletedLater.h>
#include <Utilities/ReadAttributeHierarchyToJson.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/MeasurementLogic/StepContextVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDebug>
#include <QJsonDocument>
#include <QPointer>
#include <QUuid>

namespace Measurement::StepTypes::General {
namespace {

const utils::PellwickStepTypeSelfRegistration<DacRequestDataHandler>
    DacRequestDataHandlerRegistration(QStringLiteral("General.DacRequestDataHandler"),
                                      utils::RegistrationInstance());

const QString cRequestRetrieveData = QStringLiteral("retrieve_data");

} // namespace

DacRequestDataHandler::DacRequestDataHandler()
    : EventLoopStepTypeProvider(5000), m_shotStorage(std::make_unique<ShotStorage>(*this))
{
    ::Analysis::utils::ReturnFreedShotBlocks();
}

DacRequestDataHandler::~DacRequestDataHandler() = default;

bool DacRequestDataHandler::customInitialize()
{
    const auto provider = getDeviceRequestResponseProvider();
    if (!provider)
        return false;
    m_gatingPhaseRanges = getDeviceGatingPhaseRanges();
    m_statisticsCalculator =
        DacUtils::MakeDeletedLater<Analysis::Calculators::DacMeasurementStatisticsCalculator>(
            provider->getContext(), provider->getDeviceIdentification(), nullptr);
    m_liveReflectionCalculator =
        DacUtils::MakeDeletedLater<Analysis::Calculators::DacLiveReflectionCalculator>(
            provider->getContext(), provider->getDeviceIdentification(), nullptr);
    m_targetVoltageConverter = utils::MakeStepConverter(
        provider->getContext(),
        provider->getConverterIdForParameter(QStringLiteral("target_voltage")));
    return bool(m_targetVoltageConverter);
}

bool DacRequestDataHandler::customStepLogic()
{
    const auto provider = getDeviceRequestResponseProvider();
    m_requestIdentifier = QUuid::createUuid().toString();
    const QJsonObject request{{QStringLiteral("id"), m_requestIdentifier}};
    m_responseWatcher = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        provider->getAppConfig(), provider->getResponsePathForParameter(cRequestRetrieveData), true,
        false);
    const QPointer<DacRequestDataHandler> self(this);
    m_responseWatcher->connectUpdateHandler<QVariant>(
        std::function<void(const QVariant &)>([self](const QVariant &value) {
            if (self)
                self->onNewDataResponse(value);
        }));
    m_responseWatcher->setActive(true);
    provider->getAppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        provider->getRequestPathForParameter(cRequestRetrieveData),
        QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Indented)),
        Bramlet::Notification::AnyUpdatePoint);
    setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::WAIT, QString());
    return true;
}

void DacRequestDataHandler::onNewDataResponse(const QVariant &value)
{
    const QJsonObject answer = Shared::ConvertVariantToJsonDocument(value).object();
    if (answer.value(QStringLiteral("id")).toString() != m_requestIdentifier)
        return;
    const QString status = answer.value(QStringLiteral("status")).toString();
    QString dataIdentifier;
    if (status == QLatin1String("finished")) {
        dataIdentifier = answer.value(QStringLiteral("data_uuid")).toString();
    } else if (status == QLatin1String("failed")) {
        MODULE_LOG().warning()
            << "DacRequestDataHandler::onNewDataResponse() failed to get the data";
    } else {
        return;
    }
    const QString shot = dataIdentifier.isEmpty() ? QString() : saveShotElement(dataIdentifier);
    const QJsonObject result{{QStringLiteral("shot"), shot},
                             {QStringLiteral("status"),
                              shot.isEmpty() ? QStringLiteral("failed") : QStringLiteral("ok")}};
    Utilities::MeasurementLogic::StepContextVisitor(getStepExecutionContainer().stepContext)
        .setValue(Ambrisk::StepTypes::Interfaces::StepContextInterface::GlobalScope,
                  QStringLiteral("result"),
                  QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact)));
    m_responseWatcher.reset();
    setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::NEXT, QString());
}

QString DacRequestDataHandler::saveShotElement(const QString &dataIdentifier)
{
    return m_shotStorage->store(dataIdentifier);
}

QList<CommonDRELM::Entries::Calibration::DacPdCalibrationV1>
DacRequestDataHandler::getPdCalibrations()
{
    return m_shotStorage->pdCalibrations();
}

QJsonObject DacRequestDataHandler::procedureStatus()
{
    const auto provider = getDeviceRequestResponseProvider();
    return provider ? Shared::ConvertVariantToJsonDocument(
                          provider->getResponseForParameter(QStringLiteral("procedure_navigation")))
                          .object()
                    : QJsonObject();
}

QList<QPair<int, int>> DacRequestDataHandler::getDeviceGatingPhaseRanges()
{
    QList<QPair<int, int>> ranges;
    const auto provider = getDeviceRequestResponseProvider();
    if (!provider)
        return ranges;
    const auto appConfig = provider->getAppConfig();
    if (!appConfig)
        return ranges;
    const QString path = appConfig->getPathFromPathElements(
        {provider->getResponseContext(Shared::GuiContexts::Modules),
         QStringLiteral("hardware_status"), QStringLiteral("gating_phase_ranges")});
    const QJsonObject object = Utilities::ReadAttributeHierarchyToJson(path, true).object();
    // QJsonObject keys come in ascending order.
    for (auto range = object.begin(); range != object.end(); ++range) {
        const QJsonObject limits = range.value().toObject();
        if (limits.contains(QStringLiteral("from")) && limits.contains(QStringLiteral("to")))
            ranges.append(qMakePair(limits.value(QStringLiteral("from")).toInt(),
                                    limits.value(QStringLiteral("to")).toInt()));
    }
    QString printed;
    QDebug(&printed).nospace() << ranges;
    MODULE_LOG().debug() << "DacRequestDataHandler::getDeviceGatingPhaseRanges() "
                            "deviceGatingPhaseRanges="
                         << printed << " path=" << path;
    return ranges;
}

int DacRequestDataHandler::StatisticsIndexFor(const bool &repeat, const int &stepIndex,
                                              const int &samples)
{
    // Only a sample the calculator holds can be replaced: the index of its count is none.
    return repeat && stepIndex >= 0 && stepIndex < samples ? stepIndex : -1;
}

int DacRequestDataHandler::getStatisticsUpdateIndex()
{
    const auto provider = getDeviceRequestResponseProvider();
    if (!provider)
        return -1;
    const auto appConfig = provider->getAppConfig();
    const bool simpleMode =
        appConfig &&
        DacUtils::ReadConfigurationValue<bool>(
            appConfig,
            appConfig->getPathFromPathElements(
                {provider->getContext(Shared::GuiContexts::Modules), QStringLiteral("dac"),
                 QStringLiteral("measurement"), QStringLiteral("current_measurment_simple_mode")}),
            false);
    if (!simpleMode)
        return -1;
    const QJsonObject status = procedureStatus();
    const bool repeat = status.value(QStringLiteral("repeat")).toBool();
    const int stepIndex = status.value(QStringLiteral("current_shot")).toInt(0) - 1;
    const int samples = m_statisticsCalculator ? m_statisticsCalculator->getNumberOfSamples() : 0;
    const int used = StatisticsIndexFor(repeat, stepIndex, samples);
    MODULE_LOG().debug() << "DacRequestDataHandler::getStatisticsUpdateIndex() isRepeatRequest="
                         << (repeat ? 1 : 0) << ", currentStepIndex=" << stepIndex
                         << ", number of samples=" << samples << ", used index=" << used;
    return used;
}

} // namespace Measurement::StepTypes::General
