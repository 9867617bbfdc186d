/*
 * Carries one log message through Qt's event system to the application object, where
 * LogMessageMonitor picks it out by its type number and emits its contents.
 */
#pragma once

#include <Shared/Export.h>
#include <Shared/Logging/LogLevel.h>
#include <Shared/Logging/LogMessageContext.h>

#include <QEvent>

namespace Shared::Logging {

class QUENBY_EXPORT LogMessageEvent : public QEvent
{
public:
    LogMessageEvent(const LogMessageContext &context, LogMessageType type, const QString &message);
    LogMessageEvent(const LogMessageEvent &other);

    LogMessageContext getContext() const { return m_context; }
    LogMessageType getType() const { return m_type; }
    QString getMessage() const { return m_message; }

    // QEvent::User is 1000, so this is 1003; no other event class in the process may use that
    // number.
    static QEvent::Type GetType() { return QEvent::Type(QEvent::User + 3); }

private:
    LogMessageContext m_context;
    LogMessageType m_type;
    QString m_message;
};

} // namespace Shared::Logging
