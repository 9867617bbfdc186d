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
// delivers the message to the log handler. A message below the log level when the container
// is made keeps no text: streaming into it and its end cost nothing.
class QUENBY_EXPORT LogMessageContainer
{
public:
    LogMessageContainer(const LogMessageContext &context, LogMessageType type);
    LogMessageContainer(const LogMessageContainer &other);
    virtual ~LogMessageContainer();

    LogMessageContainer &operator=(const LogMessageContainer &) = delete;

    // Values and manipulators go through QTextStream's operators and formatting. Each value
    // reaches the shared text at once, so copies never reorder it.
    template<typename T> LogMessageContainer &operator<<(const T &value)
    {
        if (m_stream) {
            *m_stream << value;
            m_stream->flush();
        }
        return *this;
    }

private:
    std::shared_ptr<LogMessageContainerContext> m_context;
    LogMessageType m_type;
    // Bound to the shared text while the container lives; null below the level.
    QTextStream *m_stream = nullptr;
};

} // namespace Shared::Logging
