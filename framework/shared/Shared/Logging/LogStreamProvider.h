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

    LogMessageContainer debug() const;
    LogMessageContainer log() const;
    LogMessageContainer warning() const;
    LogMessageContainer warning(const QVariant &parameter) const;
    LogMessageContainer critical() const;
    LogMessageContainer fatal() const;

private:
    LogMessageContainer handleMessage(LogMessageType type, const QList<QVariant> &parameters) const;
    LogMessageContainer handleMessageInternal(LogMessageType type, const QList<QVariant> &parameters) const;

    LogMessageContext m_context;
};

} // namespace Shared::Logging
