#pragma once

#include <Shared/Logging/LogLevel.h>

namespace Shared::Logging {

// True when a message of the level would pass the process's log level, or when the level is
// not known yet (no handler of this module was made); no lock, no system call.
bool LogHandlerPassesLevel(LogMessageType level);

} // namespace Shared::Logging
