#pragma once

#include "CommonDRELM/Export.h"
#include "SsdpDeviceDescription.h"
#include "SsdpMessage.h"

#include <QDateTime>
#include <QMap>
#include <QNetworkInterface>
#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class SsdpNetwork;

// The directory of devices announced by SSDP on every suitable interface. Changes are collected
// from the notifications and applied once per housekeeping tick, in one batch of signals.
class TRASTOR_EXPORT SsdpDeviceDiscovery : public QObject
{
    Q_OBJECT

public:
    static constexpr int HousekeepingIntervalMs = 1000;
    static constexpr int SearchIntervalMs = 60000;
    // Devices beyond this many are not taken in, so a flood of announcements cannot grow the
    // directory without end.
    static constexpr int MaximumDevices = 1024;

    SsdpDeviceDiscovery(const bool &localSubnetOnly, QObject *parent = nullptr);
    ~SsdpDeviceDiscovery() override;

    // Shorter periods than the defaults, for callers that cannot wait for them.
    void setIntervals(int housekeepingMs, int searchMs);

Q_SIGNALS:
    void discovered(const SsdpDeviceDescription &device, const QDateTime &validUntil);
    void updated(const SsdpDeviceDescription &device, const QDateTime &validUntil);
    void lost(const SsdpDeviceDescription &device);

public Q_SLOTS:
    void onMessage(const QNetworkInterface &interface, const SsdpMessage &message);
    void search();

private Q_SLOTS:
    void clearExpired();
    void updateDirectory();

private:
    struct Entry
    {
        QDateTime validUntil;
        SsdpDeviceDescription description;
    };

    void handleAlive(const QNetworkInterface &interface, const SsdpMessage &message);
    void handleByebye(const SsdpMessage &message);

    bool m_localSubnetOnly;
    QMap<QUuid, Entry> m_directory;
    QMap<QUuid, Entry> m_pending;
    QMap<QUuid, SsdpDeviceDescription> m_pendingLost;
    QTimer m_housekeepingTimer;
    QTimer m_searchTimer;
    std::vector<std::shared_ptr<SsdpNetwork>> m_networks;
};
