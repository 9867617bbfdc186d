#pragma once

#include <Shared/Communication/Connections/Connection.h>

class QUdpSocket;

namespace Shared::Communication::Connections {

// A connection over a connected UDP socket. The time-out is kept but never armed.
class QUENBY_EXPORT UdpConnection : public Connection
{
    Q_OBJECT

public:
    UdpConnection(const QString &host, const quint16 &port, const unsigned int &timeout,
                  const QAbstractSocket::NetworkLayerProtocol &protocol);
    ~UdpConnection() override;

    bool isConnected() const override;
    std::weak_ptr<QIODevice> getRawDevice() const override;

public Q_SLOTS:
    // Reads every pending datagram whole; a plain readAll() cuts datagrams above its chunk size.
    void onDataReceived() override;

protected:
    bool internalOpenReqest() override;
    bool internalConnect(bool &connected) override;

private:
    std::shared_ptr<QUdpSocket> m_socket;
    QString m_host;
    quint16 m_port;
    quint32 m_timeout;
    QAbstractSocket::NetworkLayerProtocol m_protocol;
};

using UdpConnectionPtr = std::shared_ptr<UdpConnection>;

} // namespace Shared::Communication::Connections
