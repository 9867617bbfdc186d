#include "ProtocolMessageBuilder.h"

#include <Shared/Logging/Log.h>

namespace CommonDRELM::Protocols {

ProtocolMessageBuilder::ProtocolMessageBuilder() = default;
ProtocolMessageBuilder::ProtocolMessageBuilder(const ProtocolMessageBuilder &other) = default;
ProtocolMessageBuilder::ProtocolMessageBuilder(ProtocolMessageBuilder &&other) noexcept = default;
ProtocolMessageBuilder &
ProtocolMessageBuilder::operator=(const ProtocolMessageBuilder &other) = default;
ProtocolMessageBuilder &
ProtocolMessageBuilder::operator=(ProtocolMessageBuilder &&other) noexcept = default;
ProtocolMessageBuilder::~ProtocolMessageBuilder() = default;

QJsonObject ProtocolMessageBuilder::buildMessage(const QString &id) const
{
    const auto filler = m_messages.constFind(id);
    if (filler == m_messages.constEnd()) {
        MODULE_LOG().debug()
            << "ProtocolMessageBuilder::buildMessage() provided protocol message id=" << id
            << " is not available inside the registration list";
        return QJsonObject();
    }
    QJsonObject message;
    if (*filler)
        (*filler)(message);
    return message;
}

} // namespace CommonDRELM::Protocols
