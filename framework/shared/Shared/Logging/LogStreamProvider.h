/*
 * Offers one call per severity, each returning a stream for a single message with the stored
 * context. The message is delivered when the last copy of the returned container dies, so an
 * unnamed one ends with its statement.
 */
#pragma once

#include <Shared/Export.h>
#include <Shared/Logging/LogMessageContainer.h>

namespace Shared::Logging {

class QUENBY_EXPORT LogStreamProvider
{
public:
    LogStreamProvider();
    explicit LogStreamProvider(const LogMessageContext &context);
    ~LogStreamProvider();

    LogMessageContainer debug() const { return message(DEBUG); }
    LogMessageContainer log() const { return message(LOG); }
    LogMessageContainer warning() const { return message(WARNING); }
    LogMessageContainer warning(const QVariant &parameter) const;
    LogMessageContainer critical() const { return message(CRITICAL); }
    LogMessageContainer fatal() const { return message(FATAL); }

private:
    // Below the level without a call.
    LogMessageContainer message(LogMessageType type) const
    {
        // At level WARNING, log() compares 2 with 3 and gets a container without context or
        // stream; while the level is unknown, the full path is taken.
        return LogPassesModuleLevel(type) ? handleMessage(type, {}) : LogMessageContainer(type);
    }
    LogMessageContainer handleMessage(LogMessageType type, const QList<QVariant> &parameters) const;
    LogMessageContainer handleMessageInternal(LogMessageType type,
                                              const QList<QVariant> &parameters) const;

    LogMessageContext m_context;
};

} // namespace Shared::Logging
