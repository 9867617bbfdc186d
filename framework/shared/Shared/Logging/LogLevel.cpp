/*
 * Converts log levels between Qt's message types, numbers and upper-case names, with one table
 * serving both directions.
 */
#include "LogLevel.h"

namespace Shared::Logging {

namespace {
// The index is the level's number: Text() reads by it and ConvertStringToLogLevel() casts it back,
// so the order must match LogMessageType.
const char *const LogLevelTexts[] = {"VERBOSE", "DEBUG", "LOG", "WARNING", "CRITICAL", "FATAL"};
constexpr int LogLevelCount = int(sizeof(LogLevelTexts) / sizeof(LogLevelTexts[0]));
} // namespace

LogLevel::LogLevel(LogMessageType type)
    : m_type(type)
{}

LogLevel::LogLevel(QtMsgType type)
{
    // Qt numbers QtInfoMsg 4, above QtFatalMsg, so its values can't be cast to levels that are
    // compared by rank.
    switch (type) {
    case QtDebugMsg: m_type = DEBUG; break;
    case QtWarningMsg: m_type = WARNING; break;
    case QtCriticalMsg: m_type = CRITICAL; break;
    case QtFatalMsg: m_type = FATAL; break;
    case QtInfoMsg: m_type = LOG; break;
    default: m_type = VERBOSE; break;
    }
}

LogLevel &LogLevel::operator=(LogMessageType type)
{
    m_type = type;
    return *this;
}

LogLevel::operator QString() const
{
    return Text(m_type);
}

QString LogLevel::Text(int type)
{
    if (type < 0 || type >= LogLevelCount)
        return QStringLiteral("UNKNOWN");
    return QString::fromLatin1(LogLevelTexts[type]);
}

QList<QString> LogLevel::GetLogLevelStrings()
{
    QList<QString> texts;
    for (int i = 0; i < LogLevelCount; ++i)
        texts << QString::fromLatin1(LogLevelTexts[i]);
    return texts;
}

// Ignores case but not spaces: "Warning" matches index 3, while " warning" or an empty text gives
// LOG.
LogMessageType LogLevel::ConvertStringToLogLevel(const QString &text)
{
    const QString lower = text.toLower();
    for (int i = 0; i < LogLevelCount; ++i) {
        if (lower == QString::fromLatin1(LogLevelTexts[i]).toLower())
            return LogMessageType(i);
    }
    return LOG;
}

} // namespace Shared::Logging
