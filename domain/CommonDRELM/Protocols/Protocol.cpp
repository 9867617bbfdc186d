#include "Protocol.h"

#include <Shared/Logging/Log.h>

namespace CommonDRELM::Protocols {

Protocol::Protocol(const Shared::Communication::Protocols::ProtocolVersion &version,
                   const QStringList &messageNames)
    : Shared::Communication::Protocols::Protocol(version, messageNames)
{}

Protocol::~Protocol() = default;

Utilities::GuiContextVisitor Protocol::getProtocolContextVisitor() const
{
    return Utilities::GuiContextVisitor(m_context);
}

ProtocolMessageBuilder Protocol::getProtocolMessageRequestBuilder() const
{
    return m_requestBuilder;
}

ProtocolMessageBuilder Protocol::getProtocolMessageResponseBuilder() const
{
    return m_responseBuilder;
}

bool Protocol::installProtocol(const QString &context,
                               const Shared::Communication::Connections::ConnectionPtr &connection)
{
    if (Shared::Communication::Protocols::Protocol::installProtocol(context, connection))
        return true;
    MODULE_LOG().warning() << "Protocol::installProtocol() failed install protocol";
    return false;
}

bool Protocol::installProtocol(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const Shared::Communication::Connections::ConnectionPtr &connection)
{
    m_context = context;
    return installProtocol(getProtocolContextVisitor().getContext(Shared::GuiContexts::Modules),
                           connection);
}

ProtocolMessageBuilder &Protocol::getProtocolMessageRequestBuilderRef()
{
    return m_requestBuilder;
}

ProtocolMessageBuilder &Protocol::getProtocolMessageResponseBuilderRef()
{
    return m_responseBuilder;
}

} // namespace CommonDRELM::Protocols
