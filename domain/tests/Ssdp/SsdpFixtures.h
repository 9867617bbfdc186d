#pragma once

// The harness of the SSDP tests: where socket cases run, and small peers on real sockets.
#include <SsdpDeviceAnnouncer.h>
#include <SsdpDeviceDescription.h>
#include <SsdpDeviceDiscovery.h>
#include <SsdpMessage.h>
#include <SsdpNetwork.h>

#include <Testing/Helpers.h>

#include <QSignalSpy>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TrastorTests {

struct SsdpTestDevice;

// The first interface SSDP takes here, and its first IPv4 address.
QNetworkInterface FirstSsdpTestInterface();
QHostAddress FirstIpv4(const QNetworkInterface &interface);

// The messages of a spy on SsdpNetwork::message whose header contains the value.
QList<SsdpMessage> MessagesWith(const QSignalSpy &spy, const QByteArray &name,
                                const QByteArray &value);
// The messages whose NTS is the value.
QList<SsdpMessage> WithNts(const QList<SsdpMessage> &messages, const QByteArray &nts);
// The header's value in every message, and the header names of one message as written.
std::vector<std::string> Headers(const QList<SsdpMessage> &messages, const QByteArray &name);
std::string HeaderNames(const SsdpMessage &message);

std::vector<std::string> ServiceTypes(const SsdpDeviceDescription &device);
// "<signal> <uuid>", as SsdpDiscoveryProbe records its events.
std::string Event(const char *what, const SsdpTestDevice &device);
// A device of the domain, type Tester, version 2, with the services Data and Log.
SsdpDeviceDescription TestDescription(const QString &domain = QStringLiteral("acme.example"));

// Cases that open sockets run in a private network namespace when the machine lets the tests
// make one, so that they neither reach nor hear the real network. A case that needs multicast
// otherwise runs on an interface of the machine that is up and can multicast, and is skipped when
// there is none. The body starts with `if (ranElsewhere()) return;`.
class SsdpSocketTest : public ::testing::Test
{
protected:
    explicit SsdpSocketTest(bool needsMulticast) : m_needsMulticast(needsMulticast) {}

    void SetUp() override;

    bool ranElsewhere() const { return m_ranElsewhere; }

private:
    const bool m_needsMulticast;
    bool m_ranElsewhere = false;
};

// Runs wherever the sockets may open, multicast or not.
class SsdpLocal : public SsdpSocketTest
{
protected:
    SsdpLocal() : SsdpSocketTest(false) {}
};

// Needs datagrams to reach the group and come back.
class SsdpMulticast : public SsdpSocketTest
{
protected:
    SsdpMulticast() : SsdpSocketTest(true) {}
};

// A socket on the SSDP interface that sends raw datagrams to the group.
class SsdpTestSender
{
public:
    SsdpTestSender()
    {
        m_socket.bind(QHostAddress::AnyIPv4, 0);
        const QNetworkInterface interface = FirstSsdpTestInterface();
        if (interface.isValid())
            m_socket.setMulticastInterface(interface);
    }
    void multicast(const QByteArray &datagram)
    {
        m_socket.writeDatagram(datagram, QHostAddress(QLatin1String(SsdpMessage::GroupAddress)),
                               SsdpMessage::Port);
    }
    QUdpSocket &socket() { return m_socket; }

private:
    QUdpSocket m_socket;
};

struct SsdpTestDevice
{
    QUuid uuid = QUuid::createUuid();
    QUrl location = QUrl(QStringLiteral("http://127.0.0.1:49152/desc.xml"));
    int maxAge = 10;

    SsdpMessage notification(int nts = SsdpMessage::AliveNts) const
    {
        SsdpMessage message;
        message.makeNotify().setNts(nts).setCacheControl(maxAge).setLocation(location);
        return message;
    }
    SsdpMessage root(int nts = SsdpMessage::AliveNts) const
    {
        return notification(nts).setNtRootDevice().setUsnRootDevice(uuid);
    }
    SsdpMessage bareUuid() const { return notification().setNtUuid(uuid).setUsnUuid(uuid); }
    SsdpMessage device(const QString &type = QStringLiteral("Tester"),
                       int nts = SsdpMessage::AliveNts) const
    {
        return notification(nts)
            .setNtDevice(QStringLiteral("a.b"), type, QStringLiteral("2"))
            .setUsnDevice(uuid, QStringLiteral("a.b"), type, QStringLiteral("2"));
    }
    SsdpMessage service(const QString &type, int nts = SsdpMessage::AliveNts) const
    {
        return notification(nts)
            .setNtService(QStringLiteral("a.b"), type, QStringLiteral("1"))
            .setUsnService(uuid, QStringLiteral("a.b"), type, QStringLiteral("1"));
    }
};

// The discovery with a short housekeeping period and its three signals, as "<signal> <uuid>".
class SsdpDiscoveryProbe
{
public:
    explicit SsdpDiscoveryProbe(bool localSubnetOnly = false) : discovery(localSubnetOnly)
    {
        discovery.setIntervals(20, 60000);
        auto record = [this](const char *what, const SsdpDeviceDescription &device,
                             const QDateTime &validUntil) {
            events << QStringLiteral("%1 %2").arg(QLatin1String(what),
                                                  device.getUuid().toString(QUuid::WithoutBraces));
            descriptions << device;
            validUntils << validUntil;
        };
        QObject::connect(
            &discovery, &SsdpDeviceDiscovery::discovered, &discovery,
            [record](const SsdpDeviceDescription &device, const QDateTime &validUntil) {
                record("discovered", device, validUntil);
            });
        QObject::connect(
            &discovery, &SsdpDeviceDiscovery::updated, &discovery,
            [record](const SsdpDeviceDescription &device, const QDateTime &validUntil) {
                record("updated", device, validUntil);
            });
        QObject::connect(
            &discovery, &SsdpDeviceDiscovery::lost, &discovery,
            [record](const SsdpDeviceDescription &device) { record("lost", device, QDateTime()); });
    }

    void feed(const QList<SsdpMessage> &messages,
              const QNetworkInterface &interface =
                  QNetworkInterface::interfaceFromName(QStringLiteral("lo")))
    {
        for (const SsdpMessage &message : messages)
            discovery.onMessage(interface, message);
    }

    // Waits for the event, which marks the batch that holds it as applied.
    bool waitFor(const std::string &event)
    {
        return Testing::WaitUntil([&] { return events.contains(QString::fromStdString(event)); },
                                  5000);
    }

    std::vector<std::string> eventsOf(const SsdpTestDevice &device) const
    {
        std::vector<std::string> found;
        for (const QString &event : events.filter(device.uuid.toString(QUuid::WithoutBraces)))
            found.push_back(event.toStdString());
        return found;
    }

    int lastIndexOf(const SsdpTestDevice &device) const
    {
        for (int i = descriptions.size() - 1; i >= 0; --i)
            if (descriptions.at(i).getUuid() == device.uuid)
                return i;
        return -1;
    }
    SsdpDeviceDescription lastOf(const SsdpTestDevice &device) const
    {
        const int i = lastIndexOf(device);
        return i < 0 ? SsdpDeviceDescription() : descriptions.at(i);
    }

    SsdpDeviceDiscovery discovery;
    QStringList events;
    QList<SsdpDeviceDescription> descriptions;
    QList<QDateTime> validUntils;
};

// A searcher on loopback that reads every answer waiting for it.
class SsdpTestSearcher
{
public:
    SsdpTestSearcher() { m_socket.bind(QHostAddress::LocalHost, 0); }

    SsdpMessage request(const char *st, const char *mx = nullptr) const
    {
        SsdpMessage message;
        message.makeSearch().setHeader("ST", st);
        if (mx)
            message.setHeader("MX", mx);
        return message;
    }
    void ask(SsdpDeviceAnnouncer &announcer, const SsdpMessage &request)
    {
        announcer.onMessage(QNetworkInterface(), request, QHostAddress::LocalHost,
                            m_socket.localPort());
    }
    // The answers already delivered; a loopback send arrives before the sender returns.
    QList<SsdpMessage> take()
    {
        QList<SsdpMessage> answers;
        while (m_socket.hasPendingDatagrams()) {
            QByteArray datagram(int(m_socket.pendingDatagramSize()), Qt::Uninitialized);
            m_socket.readDatagram(datagram.data(), datagram.size());
            answers << SsdpMessage(datagram);
        }
        return answers;
    }

private:
    QUdpSocket m_socket;
};

// Collects the notifications of one device from the group.
class SsdpTestListener
{
public:
    SsdpTestListener()
        : m_network(static_cast<const QNetworkInterface *>(nullptr), nullptr)
        , m_spy(&m_network, &SsdpNetwork::message)
    {}

    QList<SsdpMessage> all() const
    {
        QList<SsdpMessage> messages;
        for (const QList<QVariant> &arguments : m_spy)
            messages << arguments.at(1).value<SsdpMessage>();
        return messages;
    }
    QList<SsdpMessage> of(const QUuid &uuid) const
    {
        return MessagesWith(m_spy, "USN", uuid.toByteArray(QUuid::WithoutBraces));
    }
    bool waitFor(const QUuid &uuid, int count) const
    {
        return Testing::WaitUntil([&] { return of(uuid).size() >= count; }, 10000);
    }

private:
    SsdpNetwork m_network;
    QSignalSpy m_spy;
};

template<typename T> std::vector<T> Repeat(int count, const T &value)
{
    return std::vector<T>(std::size_t(count), value);
}

using Events = std::vector<std::string>;

} // namespace TrastorTests
