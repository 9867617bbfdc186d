#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/Communication/Connections/Connection.h>
#include <Shared/Communication/Protocols/ProtocolVersion.h>
#include <Shared/Synchronization/SharedLockable.h>

namespace CommonDRELM::Protocols {

// Finds out which protocol version the device on one connection speaks.
class TRASTOR_EXPORT ProtocolDetector
    : public Shared::Synchronization::SharedLockable<ProtocolDetector>
{
    Q_OBJECT

public:
    explicit ProtocolDetector(const Shared::Communication::Connections::ConnectionPtr &connection);
    ~ProtocolDetector() override;

    // Sends the version request; protocolVersionReceived follows.
    virtual bool requestProtocolVersion() = 0;

Q_SIGNALS:
    void protocolVersionReceived(Shared::Communication::Protocols::ProtocolVersion version);

protected:
    // The connection's identifier; empty without a connection.
    QString getId() const override;
    Shared::Communication::Connections::ConnectionPtr getConnection();
    std::shared_ptr<const Shared::Communication::Connections::Connection> getConnection() const;

private:
    const Shared::Communication::Connections::ConnectionPtr m_connection;
};

} // namespace CommonDRELM::Protocols
