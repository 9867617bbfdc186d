#pragma once

#include <Shared/Communication/Connections/Connection.h>

class QTcpSocket;
class QTimer;

namespace Shared::Communication::Connections {

// A connection over a TCP socket. A non-zero time-out (seconds) ends a connect attempt that
// has not succeeded by then.
class QUENBY_EXPORT TcpConnection : public Connection
{
    Q_OBJECT

public:
    TcpConnection(const QString &host, const quint16 &port, const unsigned int &timeout,
                  const QAbstractSocket::NetworkLayerProtocol &protocol);
    ~TcpConnection() override;

    bool isConnected() const override;
    std::weak_ptr<QIODevice> getRawDevice() const override;

protected:
    bool internalOpenReqest() override;
    bool internalConnect(bool &connected) override;

private:
    void armConnectTimer(const std::shared_ptr<QTcpSocket> &socket);

    std::shared_ptr<QTcpSocket> m_socket;
    std::shared_ptr<QTimer> m_timer;
    QString m_host;
    quint16 m_port;
    quint32 m_timeout;
    QAbstractSocket::NetworkLayerProtocol m_protocol;
};

using TcpConnectionPtr = std::shared_ptr<TcpConnection>;

} // namespace Shared::Communication::Connections
