#include "ProtocolDetector.h"

namespace CommonDRELM::Protocols {

ProtocolDetector::ProtocolDetector(
    const Shared::Communication::Connections::ConnectionPtr &connection)
    : m_connection(connection)
{}

ProtocolDetector::~ProtocolDetector() = default;

QString ProtocolDetector::getId() const
{
    return m_connection ? m_connection->getId() : QString();
}

Shared::Communication::Connections::ConnectionPtr ProtocolDetector::getConnection()
{
    return m_connection;
}

std::shared_ptr<const Shared::Communication::Connections::Connection>
ProtocolDetector::getConnection() const
{
    return m_connection;
}

} // namespace CommonDRELM::Protocols
