#pragma once

#include "SsdpDeviceDescription.h"
#include "SsdpMessage.h"
#include <QHostAddress>
#include <QNetworkInterface>
#include <QObject>
#include <QTimer>

class SsdpNetwork;

// Announces one device with its services: alive notifications at a fixed interval while
// started, byebye notifications when stopped, and unicast answers to search requests.
// Each search is answered once however often the announcer was started; the domains of
// searches compare in the announced form (periods as hyphens).
class SsdpDeviceAnnouncer : public QObject
{
    Q_OBJECT

public:
    SsdpDeviceAnnouncer(QObject *parent, int intervalSeconds, int maxAgeSeconds);

    // Retires the announced description and starts announcing the new one.
    void setDescription(const SsdpDeviceDescription &description);

public Q_SLOTS:
    void start();
    void stop();
    void onMessage(const QNetworkInterface &interface, const SsdpMessage &message,
                   const QHostAddress &sender, quint16 port);

private Q_SLOTS:
    void announce();
    void retire();

private:
    void multicastDeviceAndServices(SsdpMessage &notification);
    QList<SsdpMessage> answersTo(const SsdpMessage &request) const;
    SsdpMessage &setServer(SsdpMessage &message) const;

    int m_maxAgeSeconds;
    int m_bootId = 0;
    int m_configId = 0;
    SsdpDeviceDescription m_description;
    QTimer m_announceTimer;
    SsdpNetwork *m_network;
};
