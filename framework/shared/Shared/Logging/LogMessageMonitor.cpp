/*
 * Watches the application object through an event filter and turns each log event into a signal,
 * until a clean-up event ends the watch.
 */
#include "LogMessageMonitor.h"

#include "Shared/Logging/LogMessageEvent.h"

#include <Shared/CleanUpEventType.h>

#include <QCoreApplication>

namespace Shared::Logging {

LogMessageMonitor::LogMessageMonitor()
    : LogMessageMonitor(nullptr, false)
{}

LogMessageMonitor::LogMessageMonitor(QObject *parent, const bool &consume)
    : QObject(parent)
    , m_consume(consume)
{
    // Without an application object nothing is installed, and one made later is not watched.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool LogMessageMonitor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != QCoreApplication::instance())
        return false;
    if (event->type() == CleanUpEventType) {
        QCoreApplication::instance()->removeEventFilter(this);
        return false;
    }
    if (event->type() == LogMessageEvent::GetType()) {
        // The type is only a number, so the cast confirms the class before the contents are read.
        if (auto *message = dynamic_cast<LogMessageEvent *>(event))
            Q_EMIT logMessageReceived(message->getMessage(), message->getType(), message->getContext());
        return m_consume;
    }
    return false;
}

} // namespace Shared::Logging
