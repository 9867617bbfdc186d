#include "Measurement/StepTypes/General/DacRequestDataHandler.h"

#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/StepConverters.h>

#include <Analysis/Calculators/DacLiveReflectionCalculator.h>
#include <Analysis/Calculators/DacMeasurementStatisticsCalculator.h>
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

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Measurement::StepTypes::General {
namespace {

const utils::PellwickStepTypeSelfRegistration<DacRequestDataHandler>
    DacRequestDataHandlerRegistration(QStringLiteral("General.DacRequestDataHandler"),
                                      utils::RegistrationInstance());

const QString cRequestRetrieveData = QStringLiteral("retrieve_data");

// A shot's channels are blocks of megabytes, freed as newer shots take their place. glibc raises
// its mapping threshold to the size of each mapped block freed, so that the blocks of later
// shots come from the heap and stay with the allocator once freed. A fixed threshold (its
// default) maps every large block and hands it back when it is freed.
void RequestDataReturnFreedShotBlocks()
{
#if defined(__GLIBC__)
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    Q_UNUSED(fixed)
#endif
}

} // namespace

DacRequestDataHandler::DacRequestDataHandler() : EventLoopStepTypeProvider(5000)
{
    RequestDataReturnFreedShotBlocks();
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

} // namespace Measurement::StepTypes::General
