#include "FuzzSupport.h"

#include <Shared/Logging/LogHandler.h>

#include <QCoreApplication>

// What every target does once before its first input: an application object for the code that
// expects one, and a filter that keeps the log lines of refused input off the output.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    Shared::Logging::LogHandler::RegisterMessageFilter(
        [](const Shared::Logging::LogMessageContext &, const Shared::Logging::LogLevel &,
           const QString &, const QString &) { return false; });
    return 0;
}
