#pragma once

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/Export.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

class QUrl;

namespace Ui {
class DeviceConnection;
}

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::Widgets::Connection {

// One connection as a framed line: device picture, the serial numbers of the devices behind it,
// host and port (or the file of a replay), its status with a link to disconnect or reconnect,
// and why a closed connection closed. A change of status switches the navigation to the page of
// the device's application, or to the connection manager while connecting or after a failure.
class TRASTOR_EXPORT DeviceConnection : public Shared::Localization::TranslatableWidget,
                                        public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    DeviceConnection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const QString &connectionIdentification, QWidget *parent);
    ~DeviceConnection() override;

    // Refreshes when the status differs from the one shown.
    void refreshConnectionStatus(const CommonDRELM::ConnectionStatus &status);
    QString getConnectionIdentification() const;

private Q_SLOTS:
    void on_lblConnectionParameter_linkActivated(const QString &link);

private:
    void onSerialNumberListChanged(const QString &value);
    // The serial numbers of the device list that are mapped to this connection.
    void readSerialNumbers(const QString &value);
    // Writes the connection id into the request attribute of its class and series.
    void writeRequest(const QString &request);
    // Whether a reconnect may be offered.
    bool refreshDisconnectReasonString();
    void refreshGui(const bool &languageChanged);
    // The refresh; only one that the connection's own status or device list asks for switches the
    // navigation, so another connection's change never turns the view away.
    void refreshShown(bool navigate);

    // What the status line says and offers for the current status.
    struct ShownStatus
    {
        QString statusText;
        QString linkText;
        // The application page to switch to, or none.
        QString target;
        bool reconnectAllowed = true;
    };
    ShownStatus shownStatus(const QString &classIdentification,
                            const QString &seriesIdentification);
    void refreshConnectionLink(const ShownStatus &shown, bool manual);
    QString deviceLine(const QUrl &url, const QString &statusText) const;
    // Switches the navigation to the target when its application is active.
    void navigateTo(const QString &target);
    QString modulesPath(const QStringList &elements) const;

    std::unique_ptr<Ui::DeviceConnection> m_form;
    QString m_connectionIdentification;
    CommonDRELM::ConnectionStatus m_status = CommonDRELM::Connecting;
    QStringList m_serialNumbers;
    std::shared_ptr<Utilities::NotificationWrapper> m_deviceListWatcher;
    // A device that comes back over another connection is mapped to it with the list unchanged.
    std::shared_ptr<Utilities::NotificationWrapper> m_serialMappingWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_closeReasonWatcher;
};

} // namespace CommonDRELM::Widgets::Connection
