#pragma once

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
// A tick moves expired devices into the lost batch, then applies losses before the pending
// alive notifications. Runs in the owning thread's event loop; nothing is locked.
class SsdpDeviceDiscovery : public QObject
{
    Q_OBJECT

public:
    static constexpr int HousekeepingIntervalMs = 1000;
    static constexpr int SearchIntervalMs = 60000;
    // The directory holds no more devices than this, so a flood of announcements cannot grow
    // it without end. A device found stays while it renews itself in time: an announcement of a
    // device that does not fit waits until there is room. Only an answer to a search takes the
    // place of a device, of the one heard from longest ago among those that neither answered a
    // search nor renewed themselves, so that under a flood a device is still found by the
    // periodic search and none that still announces itself is lost.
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
        qint64 heardMs = 0;
        bool answeredSearch = false;
        bool renewed = false;
    };

    // An alive announcement, or with answeredSearch an answer to a search.
    void handleAlive(const QNetworkInterface &interface, const SsdpMessage &message,
                     bool answeredSearch);
    // Whether a device not in the directory may join the batch: the batch holds no more of
    // them than can take a place in the directory, so each message costs a bounded amount.
    bool admitsNewcomer(bool answeredSearch) const;
    // Makes room in the directory for a newcomer; false when there is none to give up for it.
    // The entry given up is returned in evicted.
    bool makeRoom(bool answeredSearch, Entry &evicted);
    void handleByebye(const SsdpMessage &message);

    bool m_localSubnetOnly;
    QMap<QUuid, Entry> m_directory;
    QMap<QUuid, Entry> m_pending;
    // Entries of m_pending for devices not in the directory, as announcements and as answers.
    int m_pendingAnnounced = 0;
    int m_pendingAnswers = 0;
    QMap<QUuid, SsdpDeviceDescription> m_pendingLost;
    QTimer m_housekeepingTimer;
    QTimer m_searchTimer;
    std::vector<std::shared_ptr<SsdpNetwork>> m_networks;
};
