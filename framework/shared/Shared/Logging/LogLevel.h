/*
 * Orders message types by severity and wraps one in a value class. Since the numbers rise with
 * severity, a level test is a plain comparison: at level WARNING (3), LOG (2) is dropped and
 * CRITICAL (4) passes.
 */
#pragma once

#include <Shared/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace Shared::Logging {

enum LogMessageType : int { VERBOSE = 0, DEBUG = 1, LOG = 2, WARNING = 3, CRITICAL = 4, FATAL = 5 };

class QUENBY_EXPORT LogLevel
{
public:
    LogLevel(LogMessageType type = LOG);
    LogLevel(const LogLevel &other) = default;
    // Qt numbers its types differently (QtWarningMsg is 1, WARNING is 3), so a cast would not do.
    explicit LogLevel(QtMsgType type);

    LogLevel &operator=(const LogLevel &other) = default;
    LogLevel &operator=(LogMessageType type);

    LogMessageType getLogLevel() const { return m_type; }
    operator LogMessageType() const { return m_type; }
    operator QString() const;

    static QString Text(int type);
    static QList<QString> GetLogLevelStrings();
    static LogMessageType ConvertStringToLogLevel(const QString &text);

private:
    LogMessageType m_type;
};

} // namespace Shared::Logging

Q_DECLARE_METATYPE(Shared::Logging::LogLevel)
