#include "TcpConnection.h"

#include <QMetaObject>
#include <QTcpSocket>
#include <QTimer>

#include <limits>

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

TcpConnection::~TcpConnection() = default;

bool TcpConnection::isConnected() const
{
    return isSocketConnected();
}

std::weak_ptr<QIODevice> TcpConnection::getRawDevice() const
{
    return m_socket;
}

bool TcpConnection::internalOpenReqest()
{
    ensureSocket(m_socket);
    return true;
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

void TcpConnection::armConnectTimer(const std::shared_ptr<QTcpSocket> &socket)
{
    if (!m_timer) {
        // The timer belongs to the connection's thread, whichever thread opens.
        auto *timer = new QTimer();
        timer->setSingleShot(true);
        timer->moveToThread(thread());
        timer->setParent(this);
        m_timer = std::shared_ptr<QTimer>(timer, [](QTimer *t) { t->deleteLater(); });
        connect(socket.get(), &QAbstractSocket::connected, timer, &QTimer::stop);
        // A refused or aborted attempt ends here; a timer left running would report the
        // failure a second time.
        connect(socket.get(), &QAbstractSocket::stateChanged, timer,
                [timer](QAbstractSocket::SocketState state) {
                    if (state == QAbstractSocket::UnconnectedState)
                        timer->stop();
                });
        const std::weak_ptr<QTcpSocket> weakSocket = socket;
        connect(timer, &QTimer::timeout, this, [this, weakSocket]() {
            if (const std::shared_ptr<QTcpSocket> s = weakSocket.lock())
                s->abort();
            onSocketError(QAbstractSocket::SocketTimeoutError);
        });
    }
    // An attempt that already failed inside connectToHost needs no timer.
    const bool attempting = TcpConnectionIsAttempting(socket->state());
    const std::shared_ptr<QTimer> timer = m_timer;
    const int milliseconds =
        int(qMin<quint64>(quint64(m_timeout) * 1000, std::numeric_limits<int>::max()));
    QMetaObject::invokeMethod(timer.get(), [timer, attempting, milliseconds]() {
        if (attempting)
            timer->start(milliseconds);
        else
            timer->stop();
    });
}

} // namespace Shared::Communication::Connections
