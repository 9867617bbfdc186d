/*
 * Passes log messages on as signals, coming either from the callback registered with the log
 * handler or from write, which both end in onNewLogMessage. The callback owns a share of the gate,
 * not of the sink, so the gate outlives the sink for as long as a copy of the callback exists.
 */
#include "CustomLogSink.h"

#include <Shared/Logging/LogHandler.h>

#include <QMetaType>
#include <QReadWriteLock>

namespace Utilities::Logging {

// The log handler may still run a copy of the sink after unregistering it; the gate keeps such
// a late call from reaching a destroyed sink.
struct CustomLogSink::SinkGate
{
    QReadWriteLock lock;
    const CustomLogSink *sink = nullptr;
};

CustomLogSink::CustomLogSink(const bool &withContext)
    : m_gate(std::make_shared<SinkGate>()), m_withContext(withContext)
{
    // Set before registering, so that the first message already finds the sink.
    m_gate->sink = this;
    m_sinkId = Shared::Logging::LogHandler::RegisterMessageSink(
        [gate = m_gate](const Shared::Logging::LogMessageContext &context,
                        const Shared::Logging::LogLevel &level, const QString &message) {
            QReadLocker locker(&gate->lock);
            if (gate->sink)
                gate->sink->onNewLogMessage(context, level, message);
        });
}

CustomLogSink::~CustomLogSink()
{
    if (!m_sinkId.isEmpty())
        Shared::Logging::LogHandler::UnregisterMessageSink(m_sinkId);
    // Waits until running deliveries have released their read lock; later ones find a null pointer
    // and do nothing.
    QWriteLocker locker(&m_gate->lock);
    m_gate->sink = nullptr;
}

bool CustomLogSink::read(const QVariant &, QVariant &) const
{
    return true;
}

bool CustomLogSink::write(QVariant &, const QVariant &requested) const
{
    // An invalid value is refused without a message; otherwise stored stays as it is.
    if (!requested.isValid())
        return false;
    onNewLogMessage(Shared::Logging::LogMessageContext(),
                    Shared::Logging::LogLevel(Shared::Logging::LOG), requested.toString());
    return true;
}

void CustomLogSink::onNewLogMessage(const Shared::Logging::LogMessageContext &context,
                                    const Shared::Logging::LogLevel &level,
                                    const QString &message) const
{
    Q_EMIT messageReceived(level, message);
    if (m_withContext)
        Q_EMIT messageReceivedWithContext(context, level, message);
}

} // namespace Utilities::Logging
