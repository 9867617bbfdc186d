#pragma once

#include <Shared/Logging/LogHandler.h>

#include <QMutex>
#include <QStringList>

namespace Testing {

// Records the log messages of every module of the process while it lives. Lines are taken
// by a filter that writes nothing, so a test's expected failures stay off the output.
class LogCapture
{
public:
    struct Message
    {
        Shared::Logging::LogMessageContext context;
        Shared::Logging::LogMessageType level;
        QString text;
    };

    explicit LogCapture(bool silence = true)
    {
        using namespace Shared::Logging;
        m_sink = LogHandler::RegisterMessageSink(
            [this](const LogMessageContext &context, const LogLevel &level, const QString &text) {
                QMutexLocker locker(&m_mutex);
                m_messages.push_back({context, level.getLogLevel(), text});
            });
        m_filter = LogHandler::RegisterMessageFilter(
            [this, silence](const LogMessageContext &, const LogLevel &, const QString &, const QString &line) {
                QMutexLocker locker(&m_mutex);
                m_lines << line;
                return !silence;
            });
    }
    ~LogCapture()
    {
        Shared::Logging::LogHandler::UnregisterMessageSink(m_sink);
        Shared::Logging::LogHandler::UnregisterMessageFilter(m_filter);
    }

    QStringList lines() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lines;
    }
    QList<Message> messages() const
    {
        QMutexLocker locker(&m_mutex);
        return m_messages;
    }
    // True when some message text contains the fragment.
    bool contains(const QString &fragment) const
    {
        QMutexLocker locker(&m_mutex);
        for (const auto &message : m_messages)
            if (message.text.contains(fragment))
                return true;
        return false;
    }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_lines.clear();
        m_messages.clear();
    }

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
    QList<Message> m_messages;
    QString m_sink;
    QString m_filter;
};

} // namespace Testing
