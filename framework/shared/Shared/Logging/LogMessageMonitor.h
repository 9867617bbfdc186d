/*
 * Declares the filter object that turns log events into a signal; consumers connect to it and need
 * not handle events.
 */
#pragma once

#include <Shared/Export.h>
#include <Shared/Logging/LogLevel.h>
#include <Shared/Logging/LogMessageContext.h>

#include <QObject>

namespace Shared::Logging {

// Emits the log-message events sent to the application object.
class QUENBY_EXPORT LogMessageMonitor : public QObject
{
    Q_OBJECT

public:
    LogMessageMonitor();
    LogMessageMonitor(QObject *parent, const bool &consume);

Q_SIGNALS:
    void logMessageReceived(QString message, Shared::Logging::LogMessageType type,
                            Shared::Logging::LogMessageContext context);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // When true, a log event stops here: filters installed earlier and the application object do
    // not get it.
    bool m_consume = false;
};

} // namespace Shared::Logging
