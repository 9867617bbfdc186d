#pragma once

#include <Shared/Export.h>
#include <Shared/Logging/LogLevel.h>
#include <Shared/Logging/LogMessageContext.h>

#include <QTextStream>

#include <memory>

namespace Shared::Logging {

struct QUENBY_EXPORT LogMessageContainerContext : public LogMessageContext
{
    explicit LogMessageContainerContext(const LogMessageContext &context)
        : LogMessageContext(context)
    {}
    QString text;
};

// The stream of one log message. All copies append to one text; the last copy to die
// delivers the message to the log handler.
class QUENBY_EXPORT LogMessageContainer : public QTextStream
{
public:
    LogMessageContainer(const LogMessageContext &context, LogMessageType type);
    LogMessageContainer(const LogMessageContainer &other);
    ~LogMessageContainer() override;

    LogMessageContainer &operator=(const LogMessageContainer &) = delete;

private:
    std::shared_ptr<LogMessageContainerContext> m_context;
    LogMessageType m_type;
};

// Each streamed value reaches the shared text at once, so copies never reorder it.
template<typename T>
LogMessageContainer &operator<<(LogMessageContainer &container, const T &value)
{
    static_cast<QTextStream &>(container) << value;
    container.flush();
    return container;
}

template<typename T>
LogMessageContainer &operator<<(LogMessageContainer &&container, const T &value)
{
    return container << value;
}

} // namespace Shared::Logging
