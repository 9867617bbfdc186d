/*
 * Fills the event with its own copies of the message data, so it does not depend on the sender's
 * variables.
 */
#include "LogMessageEvent.h"

namespace Shared::Logging {

LogMessageEvent::LogMessageEvent(const LogMessageContext &context, LogMessageType type,
                                 const QString &message)
    : QEvent(GetType())
    , m_context(context)
    , m_type(type)
    , m_message(message)
{}

LogMessageEvent::LogMessageEvent(const LogMessageEvent &other) = default;

} // namespace Shared::Logging
