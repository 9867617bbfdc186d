#include "UdpConnection.h"

#include <QUdpSocket>

namespace Shared::Communication::Connections {

UdpConnection::UdpConnection(const QString &host, const quint16 &port, const unsigned int &timeout,
                             const QAbstractSocket::NetworkLayerProtocol &protocol)
    : m_host(host), m_port(port), m_timeout(timeout), m_protocol(protocol)
{}

UdpConnection::~UdpConnection() = default;

bool UdpConnection::isConnected() const
{
    return isSocketConnected();
}

std::weak_ptr<QIODevice> UdpConnection::getRawDevice() const
{
    return m_socket;
}

void UdpConnection::onDataReceived()
{
    if (!isValid())
        return;
    const std::shared_ptr<QIODevice> device = lockedDevice();
    auto *socket = static_cast<QUdpSocket *>(device.get());
    if (!socket)
        return;
    QByteArray bytes;
    while (socket->hasPendingDatagrams()) {
        const qint64 size = socket->pendingDatagramSize();
        if (size < 0)
            break;
        QByteArray datagram(int(size), Qt::Uninitialized);
        const qint64 read = socket->readDatagram(datagram.data(), size);
        if (read < 0)
            break;
        bytes.append(datagram.constData(), int(read));
    }
    if (!bytes.isEmpty())
        Q_EMIT dataReceived(bytes);
}

bool UdpConnection::internalOpenReqest()
{
    ensureSocket(m_socket);
    return true;
}

bool UdpConnection::internalConnect(bool &connected)
{
    connected = false;
    const std::shared_ptr<QUdpSocket> socket = m_socket;
    if (!socket)
        return false;
    socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, m_protocol);
    return true;
}

} // namespace Shared::Communication::Connections
