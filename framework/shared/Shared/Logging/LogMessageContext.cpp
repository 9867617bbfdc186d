/*
 * Builds the record of where a log message comes from, and registers its flags type with Qt as
 * soon as a full context is made.
 */
#include "LogMessageContext.h"

namespace Shared::Logging {

LogMessageContext::LogMessageContext()
    : invalid(true)
{}

LogMessageContext::LogMessageContext(const QString &file, int line, const QString &function,
                                     const QString &module, const QList<QVariant> &parameters,
                                     const LogMessageFlags &flags)
    : invalid(file.isEmpty() || function.isEmpty())
    , file(file)
    , line(line)
    , function(function)
    , module(module)
    , parameters(parameters)
    , flags(flags)
{
    FlagsMetaTypeId();
}

LogMessageContext::~LogMessageContext() = default;

QList<QVariant> LogMessageContext::messageParameter() const
{
    return parameters;
}

bool LogMessageContext::isValid() const
{
    // Looks at the strings as they are now, including later changes to the public fields.
    return !file.isEmpty() && !function.isEmpty();
}

int LogMessageContext::FlagsMetaTypeId()
{
    static const int id = qRegisterMetaType<LogMessageFlags>(
        "Shared::Logging::LogMessageContext::LogMessageFlags");
    return id;
}

} // namespace Shared::Logging
