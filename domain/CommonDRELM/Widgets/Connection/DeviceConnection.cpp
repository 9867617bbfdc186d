#include "DeviceConnection.h"

#include "ui_DeviceConnection.h"

#include <CommonDRELM/ClassSeriesInstance.h>
#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/PD/PdSshConnection.h>
#include <CommonDRELM/Widgets/Connection/FileConnectionEditor.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QFileInfo>
#include <QSysInfo>
#include <QToolButton>
#include <QUrl>

namespace CommonDRELM::Widgets::Connection {

namespace {

const auto DeviceConnectionRootContext = static_cast<Shared::GuiContexts::Type>(0);
const QString DeviceConnectionManagerPage = QStringLiteral("ConnectionManager");

} // namespace

DeviceConnection::DeviceConnection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const QString &connectionIdentification, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent,
                                               [this] {
                                                   m_form->retranslateUi(this);
                                                   refreshGui(true);
                                               })
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::DeviceConnection>())
    , m_connectionIdentification(connectionIdentification)
{
    const QString classIdentification =
        ClassSeriesInstance::GetClassIdentification(context, connectionIdentification);
    const QString availablePath =
        modulesPath({classIdentification, QStringLiteral("devices"), QStringLiteral("available")});
    m_deviceListWatcher =
        std::make_shared<Utilities::NotificationWrapper>(availablePath, true, false);
    m_serialMappingWatcher = std::make_shared<Utilities::NotificationWrapper>(
        modulesPath(
            {Connections::RecordsNodeName, QStringLiteral("serial_mapping"), QStringLiteral("*")}),
        true, false);
    m_closeReasonWatcher = std::make_shared<Utilities::NotificationWrapper>(
        Connections::ConnectionInfo::ConnectionPath(*this, connectionIdentification,
                                                    QStringLiteral("close_reason")),
        true, false);

    m_form->setupUi(this);
    m_form->labelIcon->setPixmap(ClassSeriesInstance::GetPixmapForDevice(
        classIdentification,
        ClassSeriesInstance::GetSeriesIdentification(context, connectionIdentification)));
    m_form->widgetDisconnectDetails->hide();
    m_form->btnRemoveConnection->hide();
    connect(m_form->btnRemoveConnection, &QToolButton::clicked, this,
            [this] { writeRequest(QStringLiteral("remove")); });

    m_deviceListWatcher->connectUpdateHandler<QString>(
        [this](const QString &value) { onSerialNumberListChanged(value); });
    m_deviceListWatcher->setActive(true);
    // Any connection's mapping: it updates the line, never the navigation.
    m_serialMappingWatcher->connectUpdateHandler([this, availablePath] {
        readSerialNumbers(ConfigurationAttributes::ReadText(
            ConfigurationAttributes::AppConfigOf(*this), availablePath));
        refreshShown(false);
    });
    m_serialMappingWatcher->setActive(true);
    m_closeReasonWatcher->connectUpdateHandler([this] { refreshDisconnectReasonString(); });
    m_closeReasonWatcher->setActive(true);

    onSerialNumberListChanged(ConfigurationAttributes::ReadText(
        ConfigurationAttributes::AppConfigOf(*this), availablePath));
}

DeviceConnection::~DeviceConnection() = default;

void DeviceConnection::refreshConnectionStatus(const CommonDRELM::ConnectionStatus &status)
{
    if (status == m_status)
        return;
    m_status = status;
    refreshGui(false);
}

QString DeviceConnection::getConnectionIdentification() const
{
    return m_connectionIdentification;
}

void DeviceConnection::on_lblConnectionParameter_linkActivated(const QString &)
{
    QString request;
    if (m_status == CommonDRELM::Established)
        request = QStringLiteral("disconnect");
    else if (m_status == CommonDRELM::Failed || m_status == CommonDRELM::Disconnected)
        request = QStringLiteral("reconnect");
    if (!request.isEmpty())
        writeRequest(request);
}

void DeviceConnection::writeRequest(const QString &request)
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    if (!appConfig)
        return;
    const auto context = getContext();
    appConfig->getAttributesManipulationInterface()->writeAttributeValue(
        modulesPath(
            {QStringLiteral("classes"),
             ClassSeriesInstance::GetClassIdentification(context, m_connectionIdentification),
             ClassSeriesInstance::GetSeriesIdentification(context, m_connectionIdentification),
             request}),
        QVariant(m_connectionIdentification), Bramlet::Notification::AnyUpdatePoint);
}

void DeviceConnection::onSerialNumberListChanged(const QString &value)
{
    readSerialNumbers(value);
    refreshGui(false);
}

void DeviceConnection::readSerialNumbers(const QString &value)
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    m_serialNumbers.clear();
    for (const QString &serialNumber :
         value.split(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")),
                     Qt::SkipEmptyParts)) {
        const QString mapping = ConfigurationAttributes::ReadText(
            appConfig, modulesPath({Connections::RecordsNodeName, QStringLiteral("serial_mapping"),
                                    serialNumber}));
        if (mapping == m_connectionIdentification)
            m_serialNumbers.append(serialNumber);
    }
}

bool DeviceConnection::refreshDisconnectReasonString()
{
    // A connection that could not be made says why when its kind tells.
    if (m_status == CommonDRELM::Failed) {
        const QString failure = ConfigurationAttributes::ReadText(
            ConfigurationAttributes::AppConfigOf(*this),
            Connections::ConnectionInfo::ConnectionPath(*this, m_connectionIdentification,
                                                        PD::PdSshConnection::FailureReasonName));
        m_form->widgetDisconnectDetails->setVisible(!failure.isEmpty());
        m_form->labelDisconnectReason->setText(failure);
        return true;
    }
    if (m_status != CommonDRELM::Disconnected) {
        m_form->widgetDisconnectDetails->hide();
        return false;
    }
    bool read = false;
    const int code = ConfigurationAttributes::ReadValue(
                         ConfigurationAttributes::AppConfigOf(*this),
                         Connections::ConnectionInfo::ConnectionPath(
                             *this, m_connectionIdentification, QStringLiteral("close_reason")))
                         .toInt(&read);
    QString reason;
    bool reconnectAllowed = true;
    if (read) {
        switch (code) {
        case 0:
            reason = tr("Invalid protocol version received!");
            break;
        case 1:
            reason = tr("Failed to retrieve device serial number!");
            break;
        case 3:
            reason = tr("Device upgrade active. Please do not switch off the device!");
            reconnectAllowed = false;
            break;
        case 4:
            reason = tr("The remote host closed the connection!");
            break;
        case 5:
            reason = tr("The test set's answers no longer matched the requests: the connection "
                        "was closed.");
            break;
        case 6:
            reason = tr("The device stopped answering: the connection was closed.");
            break;
        default:
            break;
        }
    }
    const bool shown = read && !reason.isEmpty();
    m_form->widgetDisconnectDetails->setVisible(shown);
    if (shown)
        m_form->labelDisconnectReason->setText(reason);
    return reconnectAllowed;
}

void DeviceConnection::refreshGui(const bool &languageChanged)
{
    refreshShown(!languageChanged);
}

// The stages of a refresh run in this order: the status (which also refreshes the reason of a
// closed connection), the link and the remove button, the device line, the navigation.
void DeviceConnection::refreshShown(const bool navigate)
{
    const auto context = getContext();
    const QString classIdentification =
        ClassSeriesInstance::GetClassIdentification(context, m_connectionIdentification);
    const QString seriesIdentification =
        ClassSeriesInstance::GetSeriesIdentification(context, m_connectionIdentification);

    const ShownStatus shown = shownStatus(classIdentification, seriesIdentification);
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const QUrl url =
        ConfigurationAttributes::ReadValue(
            appConfig, Connections::ConnectionInfo::ConnectionPath(
                           *this, m_connectionIdentification, Connections::ConnectionInfo::UrlName))
            .toUrl();
    refreshConnectionLink(shown, ClassSeriesInstance::CanManuallyOpenAndCloseConnection(
                                     classIdentification, seriesIdentification));
    const QString line = deviceLine(url, shown.statusText);
    if (navigate && !shown.target.isEmpty() && appConfig)
        navigateTo(shown.target);
    m_form->lblDeviceInformation->setText(line);
}

DeviceConnection::ShownStatus DeviceConnection::shownStatus(const QString &classIdentification,
                                                            const QString &seriesIdentification)
{
    ShownStatus shown;
    // A link that opens its connection again itself leaves the operator on the page shown (a
    // held test's): that is no connection the operator establishes.
    const bool linkReopens =
        ConfigurationAttributes::ReadText(
            ConfigurationAttributes::AppConfigOf(*this),
            Connections::ConnectionInfo::ConnectionPath(
                *this, m_connectionIdentification, Connections::ConnectionInfo::LinkStateName)) ==
        Connections::ConnectionInfo::LinkReopening;
    const QString managerPage = linkReopens || ClassSeriesInstance::OpensInItsApplication(
                                                   classIdentification, seriesIdentification)
                                    ? QString()
                                    : DeviceConnectionManagerPage;
    switch (m_status) {
    case CommonDRELM::Connecting:
        shown.statusText = tr("Establishing connection");
        shown.target = managerPage;
        refreshDisconnectReasonString();
        break;
    case CommonDRELM::Established: {
        shown.linkText = tr("Disconnect");
        // A device whose data the program cannot serve has no application to turn to.
        const QString unserved = ClassSeriesInstance::GetUnservedConnectionText(
            classIdentification, seriesIdentification);
        shown.statusText = unserved.isEmpty() ? tr("Connection established") : unserved;
        if (unserved.isEmpty())
            shown.target = ClassSeriesInstance::GetApplicationIdentification(classIdentification,
                                                                             seriesIdentification);
        refreshDisconnectReasonString();
        break;
    }
    case CommonDRELM::Failed:
        shown.statusText = tr("Connection failed");
        shown.linkText = tr("Connect");
        shown.target = managerPage;
        refreshDisconnectReasonString();
        break;
    case CommonDRELM::Disconnected:
        shown.statusText = tr("Disconnected");
        shown.linkText = tr("Reconnect");
        shown.reconnectAllowed = refreshDisconnectReasonString();
        break;
    default:
        break;
    }
    return shown;
}

void DeviceConnection::refreshConnectionLink(const ShownStatus &shown, const bool manual)
{
    QString linkText = shown.linkText;
    if (m_status != CommonDRELM::Connecting)
        linkText = QStringLiteral("<html><head/><body><p><a href=\".\"><span style=\" "
                                  "text-decoration: underline; "
                                  "color:#0000ff;\">%1</span></a></p></body></html>")
                       .arg(linkText);
    m_form->lblConnectionParameter->setText(linkText);
    m_form->lblConnectionParameter->setVisible(
        manual && (m_status != CommonDRELM::Disconnected || shown.reconnectAllowed));
    // A closed connection can go, unless the device is being upgraded over it.
    m_form->btnRemoveConnection->setVisible(
        (m_status == CommonDRELM::Failed || m_status == CommonDRELM::Disconnected) &&
        shown.reconnectAllowed);
}

QString DeviceConnection::deviceLine(const QUrl &url, const QString &statusText) const
{
    QString devicePart = tr("Unkown");
    if (!m_serialNumbers.isEmpty()) {
        QStringList entries;
        for (const QString &serialNumber : qAsConst(m_serialNumbers))
            entries.append(QStringLiteral("#%1").arg(serialNumber));
        devicePart = entries.join(QStringLiteral(", "));
    }
    const bool unknownDevice =
        m_status == CommonDRELM::Connecting || m_status == CommonDRELM::Failed;
    const QString host = url.host(QUrl::FullyDecoded);
    const int port = url.port(-1);
    if (host.isEmpty() && port == -1) {
        QString path = QFileInfo(FileConnectionEditor::FilePathFromUrl(url)).absoluteFilePath();
        if (QFileInfo(path).isRoot())
            path = QSysInfo::machineHostName();
        return unknownDevice
                   ? tr("[Unknown Device] File path: %1 Status: %2").arg(path, statusText)
                   : tr("[%1] File path: %2 Status: %3").arg(devicePart, path, statusText);
    }
    return unknownDevice ? tr("[Unknown Device] Host: %2 Port: %3 Status: %4")
                               .arg(host, QString::number(port), statusText)
                         : tr("[%1] Host: %2 Port: %3 Status: %4")
                               .arg(devicePart, host, QString::number(port), statusText);
}

void DeviceConnection::navigateTo(const QString &target)
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const bool applicationActive =
        ConfigurationAttributes::ReadValue(
            appConfig, getAttributePath(DeviceConnectionRootContext,
                                        QStringList{QStringLiteral("applications"),
                                                    QStringLiteral("instances"), target,
                                                    QStringLiteral("active")}))
            .toBool();
    const QString navigationPath =
        getAttributePath(Shared::GuiContexts::Navigation, QStringList{QStringLiteral("active")});
    if (applicationActive && ConfigurationAttributes::ReadText(appConfig, navigationPath) != target)
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            navigationPath, QVariant(target), Bramlet::Notification::AnyUpdatePoint);
}

QString DeviceConnection::modulesPath(const QStringList &elements) const
{
    return getAttributePath(Shared::GuiContexts::Modules, elements);
}

} // namespace CommonDRELM::Widgets::Connection
