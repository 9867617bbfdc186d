/*
 * Turns a request for a message of some type into a container that the caller streams into. The
 * provider's context is the template: each message that passes the level gets its own copy with
 * its parameters and flags added.
 */
#include "LogStreamProvider.h"

namespace Shared::Logging {

LogStreamProvider::LogStreamProvider() = default;

LogStreamProvider::LogStreamProvider(const LogMessageContext &context) : m_context(context)
{}

LogStreamProvider::~LogStreamProvider() = default;

LogMessageContainer LogStreamProvider::warning(const QVariant &parameter) const
{
    // The value becomes a list of one; if it holds message flags, they take effect below.
    return handleMessage(WARNING, {parameter});
}

LogMessageContainer LogStreamProvider::handleMessage(LogMessageType type,
                                                     const QList<QVariant> &parameters) const
{
    return handleMessageInternal(type, parameters);
}

LogMessageContainer
LogStreamProvider::handleMessageInternal(LogMessageType type,
                                         const QList<QVariant> &parameters) const
{
    // Below the level the container keeps nothing: the context need not be copied.
    if (!LogPassesModuleLevel(type))
        return LogMessageContainer(m_context, type);

    using Flags = LogMessageContext::LogMessageFlags;
    // The provider is const and serves many messages, so parameters and flags go into a copy.
    LogMessageContext context = m_context;
    context.parameters = parameters;
    const int flagsType = LogMessageContext::FlagsMetaTypeId();
    for (const QVariant &parameter : parameters) {
        // Flags add up: 0 joined with a parameter holding AppendStackTrace (1) gives 1. The
        // parameter also stays in the list.
        if (parameter.userType() == flagsType)
            context.flags |= parameter.value<Flags>();
        else if (parameter.canConvert(flagsType))
            context.flags |= parameter.value<Flags>();
    }
    return LogMessageContainer(context, type);
}

} // namespace Shared::Logging
