/*
 * Keeps a map of devices found through SSDP and mirrors it in a list widget. A discovery adds an
 * entry, an update restarts its timer, and a loss or a timeout removes it; refreshLocatedDevices()
 * then rebuilds the list from the map. The list items carry only the map key, with which the click
 * slots look up the address and port they emit.
 */
#include "UpnpSsdpDeviceClassLocator.h"

#include "ui_UpnpSsdpDeviceClassLocator.h"

#include <SsdpDeviceDiscovery.h>

#include <QNetworkInterface>
#include <QTimer>
#include <QUrl>

namespace CommonDRELM::LayoutElements::Connection {

UpnpSsdpDeviceClassLocator::UpnpSsdpDeviceClassLocator(const QString &deviceClass,
                                                       ItemText itemText, ItemIcon itemIcon,
                                                       const int &timeoutMs, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , m_deviceClass(deviceClass)
    , m_itemText(std::move(itemText))
    , m_itemIcon(std::move(itemIcon))
    , m_timeoutMs(timeoutMs)
    , m_form(std::make_unique<Ui_UpnpSsdpDeviceClassLocator>())
    , m_discovery(new SsdpDeviceDiscovery(true, this))
{
    // setupUi() also connects the on_listLocatedDevices_ slots by name, so renaming the list
    // widget or those slots silently cuts the connection.
    m_form->setupUi(this);
    hide();
    connect(m_discovery, &SsdpDeviceDiscovery::discovered, this,
            &UpnpSsdpDeviceClassLocator::handleDiscovery);
    connect(m_discovery, &SsdpDeviceDiscovery::updated, this,
            &UpnpSsdpDeviceClassLocator::handleUpdate);
    connect(m_discovery, &SsdpDeviceDiscovery::lost, this, &UpnpSsdpDeviceClassLocator::handleLost);
    // Started last, when all three signals are connected and the form exists for the handlers to
    // fill.
    m_discovery->search();
}

UpnpSsdpDeviceClassLocator::~UpnpSsdpDeviceClassLocator()
{
    // The timers are children: released here, before QObject deletes the children.
    m_locatedDevices.clear();
}

bool UpnpSsdpDeviceClassLocator::IsReachableAddress(const QHostAddress &address)
{
    if (address.isNull())
        return false;
    // The interfaces are read anew on each call, so a network change counts from the next
    // discovery on. With a prefix length of 24, for example, the first three bytes of the address
    // have to equal those of the interface entry.
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (interface.flags().testFlag(QNetworkInterface::IsLoopBack) ||
            interface.humanReadableName().contains(QLatin1String("VirtualBox")))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv6Protocol)
                continue;
            if (address.isInSubnet(entry.ip(), entry.prefixLength()))
                return true;
        }
    }
    return false;
}

void UpnpSsdpDeviceClassLocator::handleDiscovery(const SsdpDeviceDescription &device,
                                                 const QDateTime &)
{
    // The key is the device type, so while one device of a type is listed, a second one of that
    // type is ignored.
    const QString key = device.getType();
    if (key.isEmpty() || m_locatedDevices.contains(key))
        return;
    for (const SsdpUrnRecord &service : device.getServices()) {
        if (service.getType() != m_deviceClass)
            continue;
        const QUrl location = device.getLocation();
        // QHostAddress parses numeric addresses only and resolves no names. A location with a host
        // name gives a null address, which IsReachableAddress() rejects.
        QHostAddress address(location.host(QUrl::FullyDecoded));
        if (IsReachableAddress(address)) {
            // Cleared after the subnet test, so the stored and emitted address carries no scope.
            address.setScopeId(QString());
            LocatedDevice &record = m_locatedDevices[key];
            record.key = key;
            record.address = address;
            record.port = location.port(-1);
            // The timeout handler removes the record and with it the last reference to the timer
            // that is just emitting. Deleting it at once would destroy the sender and the running
            // lambda with its captured key; deleteLater() waits for the event loop.
            record.timer = std::shared_ptr<QTimer>(new QTimer(this),
                                                   [](QTimer *timer) { timer->deleteLater(); });
            connect(record.timer.get(), &QTimer::timeout, this, [this, key] {
                m_locatedDevices.remove(key);
                refreshLocatedDevices();
            });
            record.timer->start(m_timeoutMs);
        }
        // The first service of the wanted class decides, whether or not its address was reachable.
        break;
    }
    refreshLocatedDevices();
}

void UpnpSsdpDeviceClassLocator::handleUpdate(const SsdpDeviceDescription &device,
                                              const QDateTime &)
{
    for (const SsdpUrnRecord &service : device.getServices()) {
        if (service.getType() != m_deviceClass)
            continue;
        // An update only prolongs an existing entry: start() begins the full timeout again. A
        // device that is not in the map is not added here.
        const auto record = m_locatedDevices.find(device.getType());
        if (record != m_locatedDevices.end() && record->timer)
            record->timer->start(m_timeoutMs);
    }
    refreshLocatedDevices();
}

void UpnpSsdpDeviceClassLocator::handleLost(const SsdpDeviceDescription &device)
{
    for (const SsdpUrnRecord &service : device.getServices()) {
        if (service.getType() == m_deviceClass) {
            // Removing the record also drops its timer, so no timeout is left to come for this
            // key.
            m_locatedDevices.remove(device.getType());
            break;
        }
    }
    refreshLocatedDevices();
}

void UpnpSsdpDeviceClassLocator::on_listLocatedDevices_itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const auto record = m_locatedDevices.constFind(item->data(Qt::UserRole).toString());
    if (record != m_locatedDevices.constEnd())
        Q_EMIT deviceClicked(record->address, record->port);
}

void UpnpSsdpDeviceClassLocator::on_listLocatedDevices_itemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const auto record = m_locatedDevices.constFind(item->data(Qt::UserRole).toString());
    if (record == m_locatedDevices.constEnd())
        return;
    // Deselected before the signal, so receivers find the list without this selection.
    item->setSelected(false);
    Q_EMIT deviceDoubleClicked(record->address, record->port);
}

void UpnpSsdpDeviceClassLocator::refreshLocatedDevices()
{
    setVisible(!m_locatedDevices.isEmpty());
    QListWidget *list = m_form->listLocatedDevices;
    // clear() deletes the items, so the selection is remembered by key and restored on the new
    // items.
    QStringList selectedKeys;
    for (const QListWidgetItem *item : list->selectedItems())
        selectedKeys.append(item->data(Qt::UserRole).toString());
    list->clear();
    for (const LocatedDevice &record : qAsConst(m_locatedDevices)) {
        const QPixmap pixmap = m_itemIcon ? m_itemIcon(record.key) : QPixmap();
        if (pixmap.isNull())
            continue;
        auto *item = new QListWidgetItem(
            QIcon(pixmap),
            m_itemText ? m_itemText(record.key, record.address, record.port) : QString());
        item->setData(Qt::UserRole, record.key);
        item->setSizeHint(QSize(item->sizeHint().width(), list->iconSize().height()));
        list->addItem(item);
        // Works only after addItem(): an item that belongs to no list ignores setSelected().
        item->setSelected(selectedKeys.contains(record.key));
    }
}

void UpnpSsdpDeviceClassLocator::retranslateUi()
{
    m_form->retranslateUi(this);
}

} // namespace CommonDRELM::LayoutElements::Connection
