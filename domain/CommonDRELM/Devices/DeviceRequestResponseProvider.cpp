#include "DeviceRequestResponseProvider.h"

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/Protocols/Protocol.h>

#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QPointer>

namespace CommonDRELM::Devices {

namespace {

// Notification objects take queued deliveries in their thread, so they go with its event loop.
template<typename T, typename... Arguments>
std::shared_ptr<T> MakeDeletedLater(Arguments &&...arguments)
{
    return std::shared_ptr<T>(new T(std::forward<Arguments>(arguments)...),
                              [](T *object) { object->deleteLater(); });
}

} // namespace

DeviceRequestResponseProvider::DeviceRequestResponseProvider(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &identification,
    const QMap<QString, QString> &converterIds)
    : DacDeviceContextVisitor(context, identification)
    , m_identification(identification)
    , m_requestNotifications(MakeDeletedLater<Utilities::BindingNotificationWrapper>())
    , m_converterIds(converterIds)
{
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface()) {
        QVariant connection;
        if (appConfig->getAttributesQueryInterface()->readAttributeValue(
                getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("connection")),
                connection, QMetaType::QString))
            m_connectionPath = connection.toString();
    }
}

DeviceRequestResponseProvider::~DeviceRequestResponseProvider() = default;

Shared::Synchronization::ScopedLock DeviceRequestResponseProvider::lockProvider() const
{
    if (const auto self = weak_from_this().lock())
        return Shared::Synchronization::ScopedLock(
            std::shared_ptr<const Shared::Synchronization::Lockable>(self));
    return Shared::Synchronization::ScopedLock(
        static_cast<const Shared::Synchronization::Lockable *>(this));
}

// Asked by the step loops on every pass. The look cannot let go of the provider, and a caller
// has to own it for the call anyway, so the lock is taken without a shared pointer.
bool DeviceRequestResponseProvider::hasRequestPendingForParameter(const QString &parameter) const
{
    const Shared::Synchronization::ScopedLock lock(
        static_cast<const Shared::Synchronization::Lockable *>(this));
    const auto request = m_requests.constFind(parameter);
    return request != m_requests.constEnd() && !request->isEmpty() && !request->isFinished();
}

std::shared_ptr<const std::atomic<bool>>
DeviceRequestResponseProvider::pendingFlagForParameter(const QString &parameter) const
{
    const auto lock = lockProvider();
    auto &flag = m_pendingFlags[parameter];
    if (!flag)
        flag = std::make_shared<std::atomic<bool>>(hasRequestPendingForParameter(parameter));
    return flag;
}

Interfaces::Request
DeviceRequestResponseProvider::getRequestForParameter(const QString &parameter) const
{
    const auto lock = lockProvider();
    if (hasRequestPendingForParameter(parameter)) {
        Interfaces::Request taken;
        changeRequest(parameter,
                      [&taken](Interfaces::Request &request) { taken = request.take(); });
        return taken;
    }
    return Interfaces::Request(parameter, getRequestPathForParameter(parameter),
                               getResponsePathForParameter(parameter), QVariant());
}

void DeviceRequestResponseProvider::setRequestForParameter(const QString &parameter,
                                                           const QVariant &value)
{
    const auto lock = lockProvider();
    if (isParameterKnown(parameter))
        changeRequest(parameter,
                      [&value](Interfaces::Request &request) { request.setRequestValue(value); });
    else
        initializeSingleDeviceParameter(parameter, value);
}

QString DeviceRequestResponseProvider::getRequestPathForParameter(const QString &parameter) const
{
    if (parameter.isEmpty()) {
        MODULE_LOG().debug() << "DeviceRequestResponseProvider::getRequestPathForParameter() given "
                                "parameter is empty";
        return QString();
    }
    return joinedContext(getRequestContext(), Shared::GuiContexts::Modules, {parameter});
}

QString DeviceRequestResponseProvider::getResponsePathForParameter(const QString &parameter) const
{
    if (parameter.isEmpty()) {
        MODULE_LOG().debug() << "DeviceRequestResponseProvider::getResponsePathForParameter() "
                                "given parameter is empty";
        return QString();
    }
    return joinedContext(getResponseContext(), Shared::GuiContexts::Modules, {parameter});
}

QVariant DeviceRequestResponseProvider::getResponseForParameter(const QString &parameter) const
{
    const auto lock = lockProvider();
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    QVariant value;
    if (parameter.isEmpty() || !appConfig ||
        !appConfig->getAttributesQueryInterface()->readAttributeValue(
            getResponsePathForParameter(parameter), value, QMetaType::UnknownType))
        return QVariant();
    return value;
}

bool DeviceRequestResponseProvider::setConnectionPath(const QString &path)
{
    const auto lock = lockProvider();
    m_connectionPath = path;
    return !m_connectionPath.isEmpty();
}

QString DeviceRequestResponseProvider::getConnectionPath() const
{
    return m_connectionPath;
}

QString DeviceRequestResponseProvider::getProtocolPath() const
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    return appConfig
               ? appConfig->getPathFromPathElements({m_connectionPath, QStringLiteral("protocol")})
               : QString();
}

bool DeviceRequestResponseProvider::hasProtocolMethodPath(const QString &message) const
{
    const auto lock = lockProvider();
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!m_connectionPath.isEmpty() && !message.isEmpty() && appConfig &&
        appConfig->getAttributesQueryInterface()->getAttribute(
            appConfig->getPathFromPathElements({getProtocolPath(), message})))
        return true;
    MODULE_LOG().debug()
        << "DeviceRequestResponseProvider::hasProtocolMethodPath() protocol message=" << message
        << " is not available within the connection path=" << m_connectionPath;
    return false;
}

QString DeviceRequestResponseProvider::getProtocolMethodPath(const QString &message) const
{
    const auto lock = lockProvider();
    // One repository for the check and the path: the core may stop in between.
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig || !hasProtocolMethodPath(message)) {
        MODULE_LOG().debug()
            << "DeviceRequestResponseProvider::getProtocolMethodPath() path could not retrieved.";
        return QString();
    }
    return appConfig->getPathFromPathElements({getProtocolPath(), message});
}

bool DeviceRequestResponseProvider::hasConverterIdForParameter(const QString &parameter) const
{
    const auto lock = lockProvider();
    return m_converterIds.contains(parameter);
}

QString DeviceRequestResponseProvider::getConverterIdForParameter(const QString &parameter) const
{
    const auto lock = lockProvider();
    return m_converterIds.value(parameter);
}

bool DeviceRequestResponseProvider::setConverterIdForParameter(const QString &parameter,
                                                               const QString &converterId)
{
    const auto lock = lockProvider();
    if (parameter.isEmpty() || converterId.isEmpty()) {
        MODULE_LOG().debug() << "DeviceRequestResponseProvider::setConverterIdForParameter() could "
                                "not set parameter="
                             << parameter << " and converter identification=" << converterId;
        return false;
    }
    m_converterIds.insert(parameter, converterId);
    return true;
}

QString DeviceRequestResponseProvider::getDeviceIdentification() const
{
    return getId();
}

QString DeviceRequestResponseProvider::getId() const
{
    return m_identification;
}

Protocols::ProtocolMessageBuilder
DeviceRequestResponseProvider::getProtocolMessageRequestBuilder() const
{
    return protocolBuilder(true);
}

Protocols::ProtocolMessageBuilder
DeviceRequestResponseProvider::getProtocolMessageResponseBuilder() const
{
    return protocolBuilder(false);
}

Protocols::ProtocolMessageBuilder
DeviceRequestResponseProvider::protocolBuilder(const bool &request) const
{
    const auto lock = lockProvider();
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (m_connectionPath.isEmpty() || !appConfig)
        return Protocols::ProtocolMessageBuilder();
    const auto attribute =
        appConfig->getAttributesQueryInterface()->getAttribute(getProtocolPath());
    const auto protocol = std::dynamic_pointer_cast<Protocols::Protocol>(
        attribute ? attribute->getValue<Shared::Communication::Protocols::ProtocolPtr>(nullptr)
                  : nullptr);
    if (!protocol)
        return Protocols::ProtocolMessageBuilder();
    return request ? protocol->getProtocolMessageRequestBuilder()
                   : protocol->getProtocolMessageResponseBuilder();
}

void DeviceRequestResponseProvider::initializeDeviceParameter(
    const QMap<QString, QVariant> &parameters, const QString &)
{
    for (auto parameter = parameters.constBegin(); parameter != parameters.constEnd(); ++parameter)
        initializeSingleDeviceParameter(parameter.key(), parameter.value());
    m_initialized = true;

    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return;
    const QString statusPath =
        appConfig->getPathFromPathElements({m_connectionPath, QStringLiteral("status")});
    QVariant status;
    appConfig->getAttributesQueryInterface()->readAttributeValue(statusPath, status,
                                                                 QMetaType::QString);

    auto notification = MakeDeletedLater<Utilities::NotificationWrapper>(statusPath, true, false);
    const QPointer<DeviceRequestResponseProvider> self(this);
    notification->connectUpdateHandler<QString>([self](const QString &value) {
        if (self)
            self->onConnectionStatusChanged(value);
    });
    notification->setActive(true);
    m_statusNotification = std::move(notification);

    onConnectionStatusChanged(status.toString());
}

bool DeviceRequestResponseProvider::isInitialized() const
{
    return m_initialized;
}

void DeviceRequestResponseProvider::initializeSingleDeviceParameter(const QString &parameter,
                                                                    const QVariant &defaultValue)
{
    const auto lock = lockProvider();
    if (isParameterKnown(parameter))
        return;
    const QString requestPath = getRequestPathForParameter(parameter);
    const QString responsePath = getResponsePathForParameter(parameter);
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (requestPath.isEmpty() || responsePath.isEmpty() || !appConfig)
        return;
    changeRequest(parameter, [&](Interfaces::Request &request) {
        request = Interfaces::Request(parameter, requestPath, responsePath, defaultValue);
    });

    // Creating an attribute that exists already replaces its value: a request left from before
    // is dropped and the response starts from the default.
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    manipulation->createAttribute(requestPath, QVariant(), Bramlet::Notification::PostCreate,
                                  Bramlet::AppConfig::ReadWriteAccess);
    manipulation->createAttribute(responsePath, defaultValue, Bramlet::Notification::PostCreate,
                                  Bramlet::AppConfig::ReadWriteAccess);

    const QPointer<DeviceRequestResponseProvider> self(this);
    m_requestNotifications->addNotification<QVariant>(
        requestPath, [self, parameter](const QVariant &value) {
            if (self)
                self->onNewParameterRequestReceived(parameter, value);
        });
}

bool DeviceRequestResponseProvider::isParameterKnown(const QString &parameter) const
{
    const auto lock = lockProvider();
    return m_requests.contains(parameter);
}

void DeviceRequestResponseProvider::onNewParameterRequestReceived(const QString &parameter,
                                                                  const QVariant &request)
{
    const auto lock = lockProvider();
    if (isParameterKnown(parameter))
        changeRequest(parameter,
                      [&request](Interfaces::Request &known) { known.setRequestValue(request); });
}

template<typename Change>
void DeviceRequestResponseProvider::changeRequest(const QString &parameter,
                                                  const Change &change) const
{
    const auto isPending = [](const Interfaces::Request &request) {
        return !request.isEmpty() && !request.isFinished();
    };
    Interfaces::Request &request = m_requests[parameter];
    change(request);
    if (const auto flag = m_pendingFlags.value(parameter))
        flag->store(isPending(request), std::memory_order_release);
}

void DeviceRequestResponseProvider::onConnectionStatusChanged(const QString &status)
{
    ConnectionStatus connectionStatus = Disconnected;
    if (!ParseConnectionStatus(status, connectionStatus)) {
        MODULE_LOG().warning() << "DeviceRequestResponseProvider::onConnectionStatusChanged() "
                                  "provided connestion status string="
                               << status << " is not a valid status";
        return;
    }
    if (connectionStatus == Established) {
        Q_EMIT deviceConnected();
        if (m_initialized)
            Q_EMIT parameterInitialized(QString());
    } else if (connectionStatus == Disconnected) {
        Q_EMIT deviceDisconnected();
    }
}

} // namespace CommonDRELM::Devices
