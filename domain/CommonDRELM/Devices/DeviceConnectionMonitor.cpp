#include "DeviceConnectionMonitor.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/Connections/ConnectionInfo.h>

namespace CommonDRELM::Devices {

DeviceConnectionMonitor::DeviceConnectionMonitor(
    QObject *parent, const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const ClassSeriesInstanceConstPtr &classSeries)
    : QObject(parent), Utilities::GuiContextVisitor(context), m_classSeries(classSeries)
{}

DeviceConnectionMonitor::~DeviceConnectionMonitor() = default;

bool DeviceConnectionMonitor::setSerialNumber(const QString &serialNumber)
{
    if (serialNumber.isEmpty())
        return false;
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const QString deviceClass = m_classSeries ? m_classSeries->getClassIdentification() : QString();
    const QString connectionAttribute = getAttributePath(
        Shared::GuiContexts::Modules,
        {deviceClass, QStringLiteral("devices"), serialNumber, QStringLiteral("connection")});

    m_connectionNotification = std::make_shared<Utilities::NotificationWrapper>(
        appConfig, connectionAttribute, true, false);
    m_connectionNotification->connectUpdateHandler<QString>(
        [this](const QString &connectionPath) { followConnection(connectionPath); });
    m_connectionPath.clear();
    m_statusNotification.reset();
    followConnection(ConfigurationAttributes::ReadText(appConfig, connectionAttribute));
    m_connectionNotification->setActive(true);
    return true;
}

void DeviceConnectionMonitor::followConnection(const QString &connectionPath)
{
    if (m_statusNotification && connectionPath == m_connectionPath)
        return;
    m_connectionPath = connectionPath;
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const QString statusPath = ConfigurationAttributes::JoinPath(
        appConfig, {connectionPath, Connections::ConnectionInfo::StatusName});

    m_statusNotification =
        std::make_shared<Utilities::NotificationWrapper>(appConfig, statusPath, true, false);
    m_statusNotification->connectUpdateHandler<QString>(
        [this](const QString &status) { onInternalConnectionStatusChanged(status); });
    onInternalConnectionStatusChanged(ConfigurationAttributes::ReadText(appConfig, statusPath));
    m_statusNotification->setActive(true);
}

bool DeviceConnectionMonitor::isConnected() const
{
    return m_connected;
}

ClassSeriesInstanceConstPtr DeviceConnectionMonitor::getClassSeriesInstance()
{
    return m_classSeries;
}

void DeviceConnectionMonitor::onInternalConnectionStatusChanged(const QString &status)
{
    const QStringList parts = status.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return;
    const unsigned long long timestamp = parts.at(0).toULongLong();
    m_connected = parts.at(1) == ConvertConnectStatusToString(Established);
    if (m_connected)
        Q_EMIT connectionEstablished(timestamp);
    else if (parts.at(1) == ConvertConnectStatusToString(Disconnected))
        Q_EMIT connectionClosed(timestamp);
}

} // namespace CommonDRELM::Devices
