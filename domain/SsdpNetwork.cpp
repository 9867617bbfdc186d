/*
 * Sends and receives SSDP datagrams over two UDP sockets tied to one network interface. Both
 * constructors settle the interface and then share setUp(), which binds the sockets, joins the
 * group and connects the reading. Data from either socket ends in readDatagrams(), which parses a
 * datagram and emits message() with its origin. A setup step that fails is logged and the rest
 * still runs, so a constructed object does not prove that its sockets are bound.
 */
#include "SsdpNetwork.h"

#include "SsdpDeviceDescription.h"

#include <Shared/Logging/Log.h>

#include <QTimer>
#include <QUdpSocket>

namespace {

// A backlog of 1000 datagrams takes four turns: three of 256 and a last one of 232.
constexpr int SsdpNetworkDatagramsPerTurn = 256;

QNetworkInterface FirstSsdpInterface()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces)
        if (IsSsdpInterface(interface))
            return interface;
    // No interface qualifies: the invalid one returned here makes setUp() leave the choice to the
    // system.
    return QNetworkInterface();
}

} // namespace

bool IsSsdpInterface(const QNetworkInterface &interface)
{
    const auto flags = interface.flags();
    return !flags.testFlag(QNetworkInterface::IsLoopBack) &&
           !interface.humanReadableName().contains(QLatin1String("VirtualBox")) &&
           flags.testFlag(QNetworkInterface::CanMulticast) &&
           flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning);
}

// The interface is copied, so the pointer need not outlive the call.
SsdpNetwork::SsdpNetwork(const QNetworkInterface *interface, QObject *parent)
    : QObject(parent)
    , m_interface(interface ? *interface : FirstSsdpInterface())
    , m_listening(new QUdpSocket(this))
    , m_sending(new QUdpSocket(this))
{
    setUp();
}

SsdpNetwork::SsdpNetwork(const QNetworkInterface &interface, QObject *parent)
    : QObject(parent)
    , m_interface(interface)
    , m_listening(new QUdpSocket(this))
    , m_sending(new QUdpSocket(this))
{
    setUp();
}

void SsdpNetwork::setUp()
{
    // 1. The listening socket shares port 1900 with other networks and other SSDP software.
    // 2. The sending socket takes a free port.
    // 3. Multicasts leave through the network's interface.
    // 4. The listening socket joins the group there.
    // 5. Then both read.
    const QHostAddress group{QLatin1String(SsdpMessage::GroupAddress)};
    // Bound to IPv4 explicitly, as a dual-mode socket cannot join an IPv4 group. The join below
    // needs a bound socket, so a failure here is followed by a second warning there.
    if (!m_listening->bind(QHostAddress::AnyIPv4, SsdpMessage::Port,
                           QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        MODULE_LOG().warning() << "SsdpNetwork::setUp() cannot bind to port " << SsdpMessage::Port
                               << ": " << m_listening->errorString();
    if (!m_sending->bind(QHostAddress::AnyIPv4, 0))
        MODULE_LOG().warning() << "SsdpNetwork::setUp() cannot bind the sending socket: "
                               << m_sending->errorString();
    // The time-to-live and the multicast interface can be set on a bound socket, hence after
    // bind(). A TTL of 2 lets a multicast cross one router at most.
    m_sending->setSocketOption(QAbstractSocket::MulticastTtlOption, MulticastTtl);
    if (m_interface.isValid())
        m_sending->setMulticastInterface(m_interface);
    const bool joined = m_interface.isValid() ? m_listening->joinMulticastGroup(group, m_interface)
                                              : m_listening->joinMulticastGroup(group);
    if (!joined)
        MODULE_LOG().warning() << "SsdpNetwork::setUp() cannot join the group on interface "
                               << m_interface.name() << ": " << m_listening->errorString();
    connect(m_listening, &QUdpSocket::readyRead, this, &SsdpNetwork::datagramReadReady);
    connect(m_sending, &QUdpSocket::readyRead, this, [this] { readDatagrams(m_sending); });
}

void SsdpNetwork::multicast(const SsdpMessage &message)
{
    m_sending->writeDatagram(message.toDatagram(),
                             QHostAddress(QLatin1String(SsdpMessage::GroupAddress)),
                             SsdpMessage::Port);
}

void SsdpNetwork::unicast(const SsdpMessage &message, const QHostAddress &host, quint16 port)
{
    m_sending->writeDatagram(message.toDatagram(), host, port);
}

void SsdpNetwork::datagramReadReady()
{
    readDatagrams(m_listening);
}

void SsdpNetwork::readDatagrams(QUdpSocket *socket)
{
    // Every pending datagram: the socket may not notify again for those left behind. Under a
    // flood the rest is read on the next turn of the event loop, so that timers still run.
    for (int handled = 0; socket->hasPendingDatagrams(); ++handled) {
        if (handled == SsdpNetworkDatagramsPerTurn) {
            // With this as context, the pending call is dropped if the network is destroyed first;
            // the socket is its child and lives as long.
            QTimer::singleShot(0, this, [this, socket] { readDatagrams(socket); });
            return;
        }
        const qint64 size = socket->pendingDatagramSize();
        // A negative size means that nothing is pending; an empty datagram has size 0 and goes on.
        if (size < 0)
            return;
        QHostAddress sender;
        quint16 port = 0;
        QByteArray datagram(static_cast<int>(size), Qt::Uninitialized);
        const qint64 read = socket->readDatagram(datagram.data(), size, &sender, &port);
        if (read < 0)
            return;
        // Cuts off the part of the uninitialised buffer that the read did not fill.
        datagram.resize(static_cast<int>(read));
        Q_EMIT message(m_interface, SsdpMessage(datagram), sender, port);
    }
}
