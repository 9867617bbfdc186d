#pragma once

#include <Shared/Communication/Connections/Connection.h>

#include <QList>
#include <QMutex>

#include <atomic>

class QTcpSocket;
class QTimer;

namespace Shared::Communication::Connections {

// A connection over a TCP socket. A non-zero time-out (seconds) ends a connect attempt that
// has not succeeded by then.
//
// Bytes may be sent from any thread: while nothing handed to the socket waits to go out, they
// are written on the caller's thread straight to a duplicate of the connected socket's
// descriptor, which this object owns and closes before the socket closes its own; whatever
// cannot go out at once is handed to the socket's thread and written in order behind what
// waits there. The socket itself is only used on its own thread.
class QUENBY_EXPORT TcpConnection : public Connection
{
    Q_OBJECT

public:
    TcpConnection(const QString &host, const quint16 &port, const unsigned int &timeout,
                  const QAbstractSocket::NetworkLayerProtocol &protocol);
    ~TcpConnection() override;

    bool isConnected() const override;
    std::weak_ptr<QIODevice> getRawDevice() const override;
    bool onDataSend(const QByteArray &request) override;

protected:
    void withdraw() override;
    bool internalOpenReqest() override;
    bool internalConnect(bool &connected) override;
    void internalCancelOpen() override;

private:
    void armConnectTimer(const std::shared_ptr<QTcpSocket> &socket);
    // On the socket's thread, as the socket's state changes.
    void onSocketStateChanged(QAbstractSocket::SocketState state);
    // Hands bytes to the socket's thread (send lock held).
    void handToSocket(const QByteArray &bytes);

    std::shared_ptr<QTcpSocket> m_socket;
    std::shared_ptr<QTimer> m_timer;
    QString m_host;
    quint16 m_port;
    quint32 m_timeout;
    QAbstractSocket::NetworkLayerProtocol m_protocol;
    std::atomic_bool m_connected{false};
    // Under the send lock: whether the socket is connected, the descriptor the caller's thread
    // writes to (-1 while not connected), the connection it belongs to, the writes handed to the
    // socket's thread and not yet written there, and whether the socket holds bytes not yet out.
    QMutex m_sendLock;
    bool m_sendConnected = false;
    int m_sendDescriptor = -1;
    quint64 m_sendGeneration = 0;
    int m_handedWrites = 0;
    // The bytes of the writes handed over, oldest first, each taken by its posted call.
    QList<QByteArray> m_handed;
    bool m_socketWriting = false;
};

using TcpConnectionPtr = std::shared_ptr<TcpConnection>;

} // namespace Shared::Communication::Connections
