#include "LogMessageContainer.h"

#include "Shared/Logging/LogHandler.h"

#include <QLocale>

#include <atomic>

namespace Shared::Logging {

std::atomic<const std::atomic<int> *> LogModuleLevel{nullptr};

namespace {

// Streams of delivered messages, kept for the next ones: making a QTextStream (with its
// QObject and locale) costs more than the rest of a short message. Slots are taken and given
// back without a lock; a stream that finds no free slot is deleted.
constexpr int LogMessageContainerIdleStreamCount = 8;
constexpr int LogMessageContainerReservedLength = 120;
std::atomic<QTextStream *> LogMessageContainerIdleStreams[LogMessageContainerIdleStreamCount];

QTextStream *LogMessageContainerTakeStream(QString *text)
{
    for (std::atomic<QTextStream *> &slot : LogMessageContainerIdleStreams) {
        if (!slot.load(std::memory_order_relaxed))
            continue;
        if (QTextStream *stream = slot.exchange(nullptr, std::memory_order_acquire)) {
            // Binding resets the formatting and codec; the locale is a new stream's, so that a
            // message reads the same whichever stream it gets (the default locale may group
            // digits or use a decimal comma).
            stream->setString(text, QIODevice::ReadWrite);
            stream->setLocale(QLocale::c());
            return stream;
        }
    }
    return new QTextStream(text, QIODevice::ReadWrite);
}

void LogMessageContainerGiveStream(QTextStream *stream)
{
    stream->setString(nullptr);
    for (std::atomic<QTextStream *> &slot : LogMessageContainerIdleStreams) {
        QTextStream *empty = nullptr;
        if (!slot.load(std::memory_order_relaxed) &&
            slot.compare_exchange_strong(empty, stream, std::memory_order_release,
                                         std::memory_order_relaxed))
            return;
    }
    delete stream;
}

} // namespace

LogMessageContainer::LogMessageContainer(const LogMessageContext &context, LogMessageType type)
    : m_type(type)
{
    if (!LogPassesModuleLevel(type))
        return;
    m_context = std::make_shared<LogMessageContainerContext>(context);
    // Most messages fit, so streaming them allocates once.
    m_context->text.reserve(LogMessageContainerReservedLength);
    m_stream = LogMessageContainerTakeStream(&m_context->text);
}

LogMessageContainer::LogMessageContainer(const LogMessageContainer &other)
    : m_context(other.m_context), m_type(other.m_type)
{
    if (m_context)
        m_stream = LogMessageContainerTakeStream(&m_context->text);
}

void LogMessageContainer::deliver()
{
    LogMessageContainerGiveStream(m_stream);
    if (m_context.use_count() == 1)
        LogHandler::LogMessage(*m_context, LogLevel(m_type), m_context->text);
}

} // namespace Shared::Logging
