#pragma once

#include "SsdpMessage.h"
#include <QHostAddress>
#include <QNetworkInterface>
#include <QObject>

class QUdpSocket;

// Whether SSDP runs on the interface: not loopback, no VirtualBox adapter, multicast-capable,
// up and running.
bool IsSsdpInterface(const QNetworkInterface &interface);

// The pair of UDP sockets on one network interface: the listening one receives everything sent
// to the SSDP group, the sending one sends every datagram and receives the answers to the
// searches it sent.
class SsdpNetwork : public QObject
{
    Q_OBJECT

public:
    static constexpr int MulticastTtl = 2;

    // Without an interface the network takes the first one that qualifies for SSDP.
    SsdpNetwork(const QNetworkInterface *interface, QObject *parent);
    SsdpNetwork(const QNetworkInterface &interface, QObject *parent);

Q_SIGNALS:
    void message(const QNetworkInterface &interface, const SsdpMessage &message,
                 const QHostAddress &sender, quint16 port);

public Q_SLOTS:
    void multicast(const SsdpMessage &message);
    void unicast(const SsdpMessage &message, const QHostAddress &host, quint16 port);

private Q_SLOTS:
    // Reads what waits at the listening socket.
    void datagramReadReady();

private:
    void setUp();
    void readDatagrams(QUdpSocket *socket);

    QNetworkInterface m_interface;
    QUdpSocket *m_listening;
    QUdpSocket *m_sending;
};
