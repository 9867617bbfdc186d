#include "TcpConnection.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Shared::Communication::Connections {

namespace {

bool TcpConnectionIsAttempting(QAbstractSocket::SocketState state)
{
    return state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState;
}

} // namespace

TcpConnection::TcpConnection(const QString &host, const quint16 &port, const unsigned int &timeout,
                             const QAbstractSocket::NetworkLayerProtocol &protocol)
    : m_host(host), m_port(port), m_timeout(timeout), m_protocol(protocol)
{}

TcpConnection::~TcpConnection()
{
    const QMutexLocker locker(&m_sendLock);
    if (m_sendDescriptor >= 0)
        ::close(m_sendDescriptor);
    m_sendDescriptor = -1;
}

bool TcpConnection::isConnected() const
{
    return m_connected.load();
}

std::weak_ptr<QIODevice> TcpConnection::getRawDevice() const
{
    return m_socket;
}

void TcpConnection::withdraw()
{
    {
        const QMutexLocker locker(&m_sendLock);
        if (m_sendDescriptor >= 0)
            ::close(m_sendDescriptor);
        m_sendDescriptor = -1;
        m_sendConnected = false;
        // What waits to be handed to the socket never goes out.
        ++m_sendGeneration;
    }
    m_connected.store(false);
}

bool TcpConnection::internalOpenReqest()
{
    if (!m_socket) {
        ensureSocket(m_socket);
        connect(m_socket.get(), &QAbstractSocket::stateChanged, this,
                &TcpConnection::onSocketStateChanged, Qt::DirectConnection);
        connect(m_socket.get(), &QAbstractSocket::bytesWritten, this, [this] {
            const QMutexLocker locker(&m_sendLock);
            m_socketWriting = m_socket && m_socket->bytesToWrite() > 0;
        });
    }
    return true;
}

void TcpConnection::onSocketStateChanged(QAbstractSocket::SocketState state)
{
    const bool connected = state == QAbstractSocket::ConnectedState;
    {
        const QMutexLocker locker(&m_sendLock);
        // Closed before the socket closes its own descriptor: the peer sees the close then.
        if (m_sendDescriptor >= 0)
            ::close(m_sendDescriptor);
        m_sendDescriptor = -1;
        m_sendConnected = connected && m_socket;
        if (m_sendConnected) {
            // Without a duplicate every write goes through the socket.
            m_sendDescriptor = ::fcntl(int(m_socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
            ++m_sendGeneration;
            m_socketWriting = m_socket->bytesToWrite() > 0;
        }
    }
    m_connected.store(connected);
}

bool TcpConnection::onDataSend(const QByteArray &request)
{
    const QMutexLocker locker(&m_sendLock);
    if (!m_sendConnected)
        return false;
    qint64 written = 0;
    if (m_sendDescriptor >= 0 && m_handedWrites == 0 && !m_socketWriting) {
        while (written < request.size()) {
            const ssize_t sent =
                ::send(m_sendDescriptor, request.constData() + written,
                       size_t(request.size() - written), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent > 0)
                written += sent;
            else if (sent < 0 && errno == EINTR)
                continue;
            else
                break;
        }
    }
    // The rest, and any failure, go through the socket, which reports what went wrong.
    if (written < request.size())
        handToSocket(written == 0 ? request : request.mid(int(written)));
    return true;
}

void TcpConnection::handToSocket(const QByteArray &bytes)
{
    // The bytes wait under the send lock, not in the posted call: the socket's thread takes them
    // under the same lock, so the hand-over is one the lock orders.
    m_handed.append(bytes);
    ++m_handedWrites;
    const quint64 generation = m_sendGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            // Only this thread changes the connection, so it is still the one checked while the
            // bytes are written; other threads wait behind the count.
            bool current = false;
            QByteArray taken;
            {
                const QMutexLocker locker(&m_sendLock);
                if (!m_handed.isEmpty())
                    taken = m_handed.takeFirst();
                // What waited at a close never goes over the next connection.
                current = generation == m_sendGeneration && m_sendConnected && m_socket;
            }
            if (current)
                m_socket->write(taken);
            const QMutexLocker locker(&m_sendLock);
            --m_handedWrites;
            m_socketWriting = m_socket && m_socket->bytesToWrite() > 0;
        },
        Qt::QueuedConnection);
}

bool TcpConnection::internalConnect(bool &connected)
{
    connected = false;
    const std::shared_ptr<QTcpSocket> socket = m_socket;
    if (!socket)
        return false;
    // A socket still busy with an attempt would only report an error for a second request;
    // the attempt under way goes on and the timer starts again.
    if (!TcpConnectionIsAttempting(socket->state()))
        socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, m_protocol);
    if (m_timeout == 0)
        return true;
    armConnectTimer(socket);
    return true;
}

void TcpConnection::internalCancelOpen()
{
    // Neither the time-out nor the socket reports the attempt any more.
    if (m_timer)
        m_timer->stop();
    if (m_socket && TcpConnectionIsAttempting(m_socket->state()))
        m_socket->abort();
}

void TcpConnection::armConnectTimer(const std::shared_ptr<QTcpSocket> &socket)
{
    if (!m_timer) {
        // The timer belongs to the connection's thread, whichever thread opens.
        auto *timer = new QTimer();
        timer->setSingleShot(true);
        timer->moveToThread(thread());
        timer->setParent(this);
        m_timer = std::shared_ptr<QTimer>(timer, [](QTimer *t) { t->deleteLater(); });
        // Only a connection stops it: after a refusal it still runs out, aborts the idle socket
        // and reports the failure again, unless a new open() restarted it.
        connect(socket.get(), &QAbstractSocket::connected, timer, &QTimer::stop);
        const std::weak_ptr<QTcpSocket> weakSocket = socket;
        connect(timer, &QTimer::timeout, this, [this, weakSocket]() {
            if (const std::shared_ptr<QTcpSocket> s = weakSocket.lock())
                s->abort();
            onSocketError(QAbstractSocket::SocketTimeoutError);
        });
    }
    const std::shared_ptr<QTimer> timer = m_timer;
    const int milliseconds =
        int(qMin<quint64>(quint64(m_timeout) * 1000, std::numeric_limits<int>::max()));
    QMetaObject::invokeMethod(timer.get(), [timer, milliseconds]() { timer->start(milliseconds); });
}

} // namespace Shared::Communication::Connections
