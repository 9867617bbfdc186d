#pragma once

#include <Shared/Logging/LogHandler.h>

#include <QMutex>
#include <QStringList>

#include <memory>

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

    // The handler may still call a sink or filter that another thread copied before the
    // capture went: they hold the records, not the capture.
    explicit LogCapture(bool silence = true)
    {
        using namespace Shared::Logging;
        const std::shared_ptr<Records> records = m_records;
        m_sink = LogHandler::RegisterMessageSink(
            [records](const LogMessageContext &context, const LogLevel &level, const QString &text) {
                QMutexLocker locker(&records->mutex);
                records->messages.push_back({context, level.getLogLevel(), text});
            });
        m_filter = LogHandler::RegisterMessageFilter(
            [records, silence](const LogMessageContext &, const LogLevel &, const QString &,
                               const QString &line) {
                QMutexLocker locker(&records->mutex);
                records->lines << line;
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
        QMutexLocker locker(&m_records->mutex);
        return m_records->lines;
    }
    QList<Message> messages() const
    {
        QMutexLocker locker(&m_records->mutex);
        return m_records->messages;
    }
    // True when some message text contains the fragment.
    bool contains(const QString &fragment) const
    {
        QMutexLocker locker(&m_records->mutex);
        for (const auto &message : m_records->messages)
            if (message.text.contains(fragment))
                return true;
        return false;
    }
    void clear()
    {
        QMutexLocker locker(&m_records->mutex);
        m_records->lines.clear();
        m_records->messages.clear();
    }

private:
    struct Records
    {
        QMutex mutex;
        QStringList lines;
        QList<Message> messages;
    };
    const std::shared_ptr<Records> m_records = std::make_shared<Records>();
    QString m_sink;
    QString m_filter;
};

} // namespace Testing
