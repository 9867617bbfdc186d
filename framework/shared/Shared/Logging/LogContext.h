#pragma once

#include <Shared/Export.h>
#include <Shared/Logging/LogLevel.h>

namespace Shared::Logging {

// Level and identification shared by all modules of a process.
struct QUENBY_EXPORT LogContext
{
    LogLevel logLevel = LOG;
    LogLevel eventLogLevel = FATAL;
    QString identification;
};

} // namespace Shared::Logging
