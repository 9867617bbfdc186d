#include "Protocol.h"

#include <Shared/Communication/Protocols/ProtocolMessageFactory.h>
#include <Shared/Logging/Log.h>

namespace Shared::Communication::Protocols {

Protocol::Protocol(const ProtocolVersion &version, QStringList messageNames)
    : m_version(version), m_messageNames(std::move(messageNames))
{}

Protocol::~Protocol() = default;

ProtocolVersion Protocol::getVersion() const
{
    return m_version;
}

QStringList Protocol::getProtocolMessages() const
{
    return m_messageNames;
}

int Protocol::registerProtocolMessages(const QStringList &names)
{
    int added = 0;
    for (const QString &name : names) {
        if (m_messageNames.contains(name))
            continue;
        m_messageNames.append(name);
        ++added;
    }
    return added;
}

int Protocol::unregisterProtocolMessages(const QStringList &names)
{
    int removed = 0;
    for (const QString &name : names)
        removed += m_messageNames.removeAll(name);
    return removed;
}

bool Protocol::installProtocol(const QString &context, const Connections::ConnectionPtr &connection)
{
    if (!m_context.isEmpty()) {
        MODULE_LOG().warning()
            << "Protocol::installProtocol() protocol installation failed for context=" << context
            << " already installed for context=" << m_context;
        return false;
    }
    if (!connection) {
        MODULE_LOG().warning()
            << "Protocol::installProtocol() failed to install protocol for invalid connection";
        return false;
    }
    m_context = context;
    const QStringList names = getProtocolMessages();
    const ProtocolMessageFactory *factory = ProtocolMessageFactory::getInstance();
    const QList<quint8> codes =
        factory->ProtocolMessageCreatorFactory::getRegisteredProductIdentifier();
    for (const quint8 code : codes) {
        if (!names.contains(factory->getProtocolMessageName(code)))
            continue;
        const ProtocolMessageInterfacePtr message =
            factory->createProtocolMessage(code, connection);
        if (message)
            m_messages[code] = message;
        else
            MODULE_LOG().warning()
                << "Protocol::installProtocol() failed to retrieve protocol message for id="
                << int(code);
    }
    return true;
}

QString Protocol::getProtocolContext() const
{
    return m_context;
}

ProtocolMessageInterfacePtr Protocol::getInstalledMessageById(const quint8 &code) const
{
    const auto it = m_messages.find(code);
    return it == m_messages.end() ? ProtocolMessageInterfacePtr() : it->second;
}

QList<quint8> Protocol::getInstalledMessageIds() const
{
    QList<quint8> codes;
    for (const auto &entry : m_messages)
        codes.append(entry.first);
    return codes;
}

} // namespace Shared::Communication::Protocols
