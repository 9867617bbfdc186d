/*
 * Wraps this module's own copy of the logging code in plain C functions, so that a test in another
 * module can log, change settings and count messages through that copy. The counting sink and its
 * reader share one process-long counter.
 */
#include "LogProbe.h"

#include <Shared/Logging/Log.h>
#include <Shared/Logging/LogHandler.h>

#include <atomic>

namespace {
// Atomic because messages may be logged from several threads; it is never reset.
std::atomic<int> LogProbeSinkCalls{0};
}

void logProbeLog(int level, const char *text)
{
    const auto provider = MODULE_LOG();
    switch (level) {
    case Shared::Logging::DEBUG: provider.debug() << text; break;
    case Shared::Logging::WARNING: provider.warning() << text; break;
    case Shared::Logging::CRITICAL: provider.critical() << text; break;
    // LOG and any unlisted value end up here, so an unknown level is logged rather than dropped.
    default: provider.log() << text; break;
    }
}

void logProbeSetLevel(int level)
{
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LogMessageType(level));
}

void logProbeSetIdentification(const char *identification)
{
    Shared::Logging::LogHandler::SetLogIdentification(QString::fromUtf8(identification));
}

int logProbeRegisterCountingSink()
{
    const QString id = Shared::Logging::LogHandler::RegisterMessageSink(
        [](const Shared::Logging::LogMessageContext &, const Shared::Logging::LogLevel &, const QString &) {
            ++LogProbeSinkCalls;
        });
    // An empty id means that the registration failed. The id is not kept, so a caller cannot
    // remove the sink through this interface.
    return id.isEmpty() ? 0 : 1;
}

int logProbeSinkCount()
{
    return LogProbeSinkCalls.load();
}

const void *logProbeHandlerMetaObject()
{
    return &Shared::Logging::LogHandler::staticMetaObject;
}
