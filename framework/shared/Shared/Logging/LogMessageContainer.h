#pragma once

#include <Shared/Export.h>
#include <Shared/Logging/LogLevel.h>
#include <Shared/Logging/LogMessageContext.h>

#include <QTextStream>

#include <atomic>
#include <memory>

namespace Shared::Logging {

// The process's log level as this module sees it: null until the module's log handler is made.
QUENBY_EXPORT extern std::atomic<const std::atomic<int> *> LogModuleLevel;

// True when a message of the type passes the level, or while the level is not known yet; a
// statement below the level tests only this, inline.
inline bool LogPassesModuleLevel(LogMessageType type)
{
    const std::atomic<int> *const level = LogModuleLevel.load(std::memory_order_acquire);
    return !level || type >= level->load(std::memory_order_relaxed);
}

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
    // A message below the level: it keeps nothing.
    explicit LogMessageContainer(LogMessageType type) : m_type(type) {}
    LogMessageContainer(const LogMessageContainer &other);
    virtual ~LogMessageContainer()
    {
        if (m_context)
            deliver();
    }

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
    // Gives the stream back; the last copy hands the message to the log handler.
    void deliver();

    std::shared_ptr<LogMessageContainerContext> m_context;
    LogMessageType m_type;
    // Bound to the shared text while the container lives; null below the level.
    QTextStream *m_stream = nullptr;
};

} // namespace Shared::Logging
