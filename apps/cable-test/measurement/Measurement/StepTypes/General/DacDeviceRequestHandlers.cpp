#include "Measurement/StepTypes/General/DacDeviceRequestHandlers.h"

#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/ProtocolAnswer.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/BindingNotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QJsonDocument>
#include <QPointer>

namespace Measurement::StepTypes::General {
namespace {

const utils::PellwickStepTypeSelfRegistration<DacDeviceProtocolMessageRequestResponseHandler>
    DacDeviceProtocolMessageRequestResponseHandlerRegistration(
        QStringLiteral("General.DacDeviceProtocolMessageRequestResponseHandler"),
        utils::RegistrationInstance());
const utils::PellwickStepTypeSelfRegistration<DacDeviceRequestResonseHandler>
    DacDeviceRequestResonseHandlerRegistration(
        QStringLiteral("General.DacDeviceRequestResonseHandler"), utils::RegistrationInstance());

// The names of a type parameter, split at the configuration's list separator; empty names kept.
QStringList RequestHandlerNames(const QVariant &value)
{
    return value.toString().split(
        Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")));
}

} // namespace

DacDeviceProtocolMessageRequestResponseHandler::DacDeviceProtocolMessageRequestResponseHandler()
    : EventLoopStepTypeProvider(5000)
{
    // A request/response interface held in a QVariant reads as the provider it is, or as none.
    using CommonDRELM::Devices::DeviceRequestResponseProvider;
    using CommonDRELM::Devices::DeviceRequestResponseProviderPtr;
    using CommonDRELM::Devices::Interfaces::DeviceRequestResponseInterfacePtr;
    [[maybe_unused]] static const bool converterRegistered =
        QMetaType::registerConverter<DeviceRequestResponseInterfacePtr,
                                     DeviceRequestResponseProviderPtr>(
            [](const DeviceRequestResponseInterfacePtr &table) {
                return std::dynamic_pointer_cast<DeviceRequestResponseProvider>(table);
            });
    setStepResultOverwriteMethod(utils::ExitOnModeSwitchRequest());
}

DacDeviceProtocolMessageRequestResponseHandler::~DacDeviceProtocolMessageRequestResponseHandler() =
    default;

bool DacDeviceProtocolMessageRequestResponseHandler::customInitialize()
{
    const auto provider = getDeviceRequestResponseProvider();
    if (!provider)
        return false;
    m_requestBuilder = provider->getProtocolMessageRequestBuilder();
    return true;
}

bool DacDeviceProtocolMessageRequestResponseHandler::customStepLogic()
{
    using namespace CommonDRELM::MeasurementLogic::ResultMasking;
    const auto provider = getDeviceRequestResponseProvider();
    m_responseBinding =
        DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>(provider->getAppConfig());
    // Replies to an interrupted run can no longer be told apart: its requests are answered as
    // not applied.
    for (const QString &path : m_pendingRequests.keys())
        finishUnapplied(path);

    const QStringList names = RequestHandlerNames(getStepExecutionContainer().typeParameters.value(
        QStringLiteral("protocol_request_messages")));
    for (const QString &name : names) {
        const QString path = provider->getProtocolMethodPath(name);
        // No reply can arrive without a path; the requests stay with the provider.
        if (path.isEmpty() || m_pendingRequests.contains(path))
            continue;
        auto cached = m_messageCache.constFind(path);
        QJsonObject message;
        if (cached != m_messageCache.constEnd()) {
            message = *cached;
        } else {
            message = m_requestBuilder.buildMessage(name);
            for (const QString &field : message.keys())
                message.insert(field,
                               QJsonValue::fromVariant(provider->getResponseForParameter(field)));
            m_messageCache.insert(path, message);
        }
        QList<CommonDRELM::Devices::Interfaces::Request> taken;
        for (const QString &field : message.keys()) {
            if (!provider->hasRequestPendingForParameter(field))
                continue;
            const auto request = provider->getRequestForParameter(field);
            message.insert(field, QJsonValue::fromVariant(request.getRequestValue()));
            taken.append(request);
        }
        if (taken.isEmpty())
            continue;
        const QPointer<DacDeviceProtocolMessageRequestResponseHandler> self(this);
        m_responseBinding->addBinding<QVariant>(
            std::function<void(const QVariant &)>([self, path](const QVariant &value) {
                if (self)
                    self->onProtocolMessageResponseReceived(path, value);
            }),
            path);
        m_pendingRequests.insert(path, taken);
        m_messageCache.insert(path, message);
        provider->getAppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            path, QVariant::fromValue(QJsonDocument(message)),
            Bramlet::Notification::AnyUpdatePoint);
    }
    setStepResult(m_pendingRequests.isEmpty() ? NEXT : WAIT, QString());
    return true;
}

void DacDeviceProtocolMessageRequestResponseHandler::onProtocolMessageResponseReceived(
    const QString &protocolMessagePath, const QVariant &response)
{
    if (!m_pendingRequests.contains(protocolMessagePath))
        return;
    if (utils::ProtocolAnswerObject(response).value(QStringLiteral("status")) ==
        QLatin1String("success")) {
        for (auto &request : m_pendingRequests.take(protocolMessagePath))
            request.finish(request.getRequestValue());
    } else {
        finishUnapplied(protocolMessagePath);
    }
    if (m_pendingRequests.isEmpty()) {
        m_responseBinding.reset();
        setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::NEXT, QString());
    }
}

void DacDeviceProtocolMessageRequestResponseHandler::finishUnapplied(
    const QString &protocolMessagePath)
{
    const auto provider = getDeviceRequestResponseProvider();
    for (auto &request : m_pendingRequests.take(protocolMessagePath))
        request.finish(provider->getResponseForParameter(request.getParameter()));
    m_messageCache.remove(protocolMessagePath);
}

DacDeviceRequestResonseHandler::DacDeviceRequestResonseHandler() : EventLoopStepTypeProvider(5000)
{
    setStepResultOverwriteMethod(utils::ExitOnModeSwitchRequest());
}

DacDeviceRequestResonseHandler::~DacDeviceRequestResonseHandler() = default;

bool DacDeviceRequestResonseHandler::customStepLogic()
{
    using namespace CommonDRELM::MeasurementLogic::ResultMasking;
    const auto provider = getDeviceRequestResponseProvider();
    m_responseBinding =
        DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>(provider->getAppConfig());
    // The answers of an interrupted run are written already; only their reports were awaited.
    m_outstandingPaths.clear();

    const QStringList names = RequestHandlerNames(
        getStepExecutionContainer().typeParameters.value(QStringLiteral("request_messages")));
    for (const QString &name : names) {
        const QString path = provider->getResponsePathForParameter(name);
        if (m_outstandingPaths.contains(path) || !provider->hasRequestPendingForParameter(name))
            continue;
        auto request = provider->getRequestForParameter(name);
        const QPointer<DacDeviceRequestResonseHandler> self(this);
        m_responseBinding->addBinding<QVariant>(
            std::function<void(const QVariant &)>([self, path](const QVariant &value) {
                if (self)
                    self->onResponseReceived(path, value);
            }),
            path);
        m_outstandingPaths.append(path);
        request.finish(request.getRequestValue());
    }
    setStepResult(m_outstandingPaths.isEmpty() ? NEXT : WAIT, QString());
    return true;
}

void DacDeviceRequestResonseHandler::onResponseReceived(const QString &path, const QVariant &)
{
    if (m_outstandingPaths.removeAll(path) == 0 || !m_outstandingPaths.isEmpty())
        return;
    m_responseBinding.reset();
    setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::NEXT, QString());
}

} // namespace Measurement::StepTypes::General
