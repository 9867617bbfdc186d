#include "TolvekApplication.h"

#include "DacDeviceControl.h"

#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/Connections/ConnectionManager.h>

#include <Shared/Communication/Connections/TcpConnection.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Logging/Log.h>

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QUrl>

namespace {

constexpr int cDefaultConnectionTimeout = 30;
const QString cIdentification = QStringLiteral("Tolvek");

// The stored value of the attribute as T; T() when it is missing or holds something else.
template<typename T>
T TolvekReadAttribute(const Utilities::FrameworkVisitor::AppConfigPtr &appConfig,
                      const QString &path)
{
    const auto attribute =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(path) : nullptr;
    QVariant value;
    if (!attribute || !attribute->readValue(value, qMetaTypeId<T>()))
        return T();
    return value.value<T>();
}

} // namespace

TolvekApplication::TolvekApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationStatusEventProvider(context)
    , ApplicationPlugin(
          context, Utilities::ApplicationType(3), cIdentification,
          QIcon(QStringLiteral(":/") + cIdentification + QStringLiteral("/Resources/icon.ico")),
          nullptr, nullptr, QString(), Utilities::ApplicationModules::GetModuleFileInfo())
{
    const QMap<QString, CommonDRELM::Connections::TransportFactory> transports{
        {QStringLiteral("dacdrelm1"), &TolvekApplication::createTcpConnection},
        {QStringLiteral("dac"), &TolvekApplication::createTcpConnection}};
    if (const auto manager = CommonDRELM::Connections::ConnectionManager::InstallConnectionManager(
            ApplicationPlugin::getContext(), QStringLiteral("dac"), QStringLiteral("dac_drelm_1"),
            transports, CommonDRELM::Connections::ConnectDataValidator(),
            cDefaultConnectionTimeout)) {
        using Manager = CommonDRELM::Connections::ConnectionManager;
        connect(manager.get(), &Manager::deviceConnected, this,
                &TolvekApplication::onNewConnection);
        connect(manager.get(), &Manager::deviceDisconnected, this,
                &TolvekApplication::onDeviceDisconnected);
        connect(manager.get(), &Manager::closeRequested, this,
                &TolvekApplication::onCloseRequested);
        connect(manager.get(), &Manager::deviceConnectStatusChanged, this,
                &TolvekApplication::onDeviceConnectStatusChanged);
    }
    checkCurrentStatus();
}

TolvekApplication::~TolvekApplication() = default;

QString TolvekApplication::getApplicationName()
{
    return QCoreApplication::translate("QObject", "Tolvek");
}

void TolvekApplication::handleChangedApplicationStatus(const QString &)
{}

Shared::Communication::Connections::ConnectionPtr
TolvekApplication::createTcpConnection(const QVariant &connectData)
{
    const QUrl url = connectData.toUrl();
    if (url.port() < 0) {
        MODULE_LOG().warning() << "TolvekApplication::createTcpConnection() refused url="
                               << url.toString() << " without port";
        return nullptr;
    }
    unsigned int timeout = cDefaultConnectionTimeout;
    if (url.hasQuery()) {
        const QString timeoutKey = QStringLiteral("timeout=");
        for (QString part : url.query().split(QLatin1Char('&'))) {
            if (!part.startsWith(timeoutKey))
                continue;
            part.remove(timeoutKey);
            timeout = part.toUInt();
        }
    }
    return std::make_shared<Shared::Communication::Connections::TcpConnection>(
        url.host(QUrl::FullyDecoded), quint16(url.port()), timeout, QAbstractSocket::AnyIPProtocol);
}

QString TolvekApplication::connectionPath(const QString &connectionId, const QString &name) const
{
    return CommonDRELM::Connections::ConnectionInfo::ConnectionPath(*this, connectionId, name);
}

void TolvekApplication::onDeviceConnectStatusChanged(const QString &connectionId,
                                                     const CommonDRELM::ConnectionStatus &status)
{
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            connectionPath(connectionId, QStringLiteral("status")),
            CommonDRELM::CreateConnectionStatusString(status, QDateTime::currentMSecsSinceEpoch()),
            Bramlet::Notification::PostUpdate);
}

void TolvekApplication::onDeviceDisconnected(const QString &connectionId, const QVariant &reason)
{
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            connectionPath(connectionId, QStringLiteral("close_reason")), reason,
            Bramlet::Notification::PostUpdate);
}

void TolvekApplication::onCloseRequested(const QString &connectionId)
{
    if (const auto control = TolvekReadAttribute<DacDeviceControlPtr>(
            getAppConfig(), connectionPath(connectionId, QStringLiteral("control"))))
        control->endReopening();
}

void TolvekApplication::onNewConnection(const QString &connectionId)
{
    const auto appConfig = getAppConfig();
    const auto connectionContext = std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        ApplicationPlugin::getContext(), QMap<Shared::GuiContexts::Type, QStringList>{
                                             {Shared::GuiContexts::Modules,
                                              {CommonDRELM::Connections::RecordsNodeName,
                                               QStringLiteral("connections"), connectionId}}});
    const auto connection = TolvekReadAttribute<Shared::Communication::Connections::ConnectionPtr>(
        appConfig, connectionPath(connectionId, QStringLiteral("connection")));
    const QString controlPath = connectionPath(connectionId, QStringLiteral("control"));
    if (const auto existing = TolvekReadAttribute<DacDeviceControlPtr>(appConfig, controlPath)) {
        existing->identifyAgain();
        return;
    }
    const auto control = std::make_shared<DacDeviceControl>(
        connectionContext, ApplicationPlugin::getContext(), connection);
    if (appConfig)
        appConfig->getAttributesManipulationInterface()->createAttribute(
            controlPath, QVariant::fromValue(control), Bramlet::Notification::AnyCreatePoint,
            Bramlet::AppConfig::ReadWriteAccess);
}
