#pragma once

#include <Shared/Localization/TranslatableWidget.h>
#include <SsdpDeviceDescription.h>

#include <QDateTime>
#include <QHostAddress>
#include <QMap>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <memory>

class QListWidgetItem;
class QTimer;

class SsdpDeviceDiscovery;

namespace CommonDRELM::LayoutElements::Connection {

// The form, named for its translation context
// "CommonDRELM::LayoutElements::Connection::UpnpSsdpDeviceClassLocator". Held by its base class:
// the generated namespace CommonDRELM::LayoutElements::Connection::Ui would hide ::Ui, where the
// other forms of this namespace live.
class Ui_UpnpSsdpDeviceClassLocator;

// Lists the devices on the local network that announce a service of one device class, keyed by
// their device type text. An entry goes when its device is lost or is not announced again within
// the timeout. Hidden while there is nothing to list.
class UpnpSsdpDeviceClassLocator : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    using ItemText = std::function<QString(QString, QHostAddress, int)>;
    // A null pixmap keeps the entry out of the list.
    using ItemIcon = std::function<QPixmap(QString)>;

    UpnpSsdpDeviceClassLocator(const QString &deviceClass, ItemText itemText, ItemIcon itemIcon,
                               const int &timeoutMs, QWidget *parent);
    ~UpnpSsdpDeviceClassLocator() override;

    // Whether the address lies in the subnet of an IPv4 entry of an interface that is not a
    // loopback or a VirtualBox interface.
    static bool IsReachableAddress(const QHostAddress &address);

Q_SIGNALS:
    // port -1 when the announcement names none.
    void deviceClicked(QHostAddress ip, int port);
    void deviceDoubleClicked(QHostAddress ip, int port);

private Q_SLOTS:
    void handleDiscovery(const SsdpDeviceDescription &device, const QDateTime &validUntil);
    void handleUpdate(const SsdpDeviceDescription &device, const QDateTime &validUntil);
    void handleLost(const SsdpDeviceDescription &device);
    void on_listLocatedDevices_itemClicked(QListWidgetItem *item);
    void on_listLocatedDevices_itemDoubleClicked(QListWidgetItem *item);

private:
    struct LocatedDevice
    {
        QString key;
        QHostAddress address;
        int port = -1;
        std::shared_ptr<QTimer> timer;
    };

    void refreshLocatedDevices();
    void retranslateUi();

    QString m_deviceClass;
    ItemText m_itemText;
    ItemIcon m_itemIcon;
    int m_timeoutMs;
    std::unique_ptr<Ui_UpnpSsdpDeviceClassLocator> m_form;
    QPointer<SsdpDeviceDiscovery> m_discovery;
    QMap<QString, LocatedDevice> m_locatedDevices;
};

} // namespace CommonDRELM::LayoutElements::Connection
