#pragma once

#include <Shared/Logging/LogStreamProvider.h>

// The logging statement of every module: MODULE_LOG().warning() << "Class::method() text";
// MODULE_NAME is the name of the module that compiles the statement.
#define MODULE_LOG()                                                                               \
    ::Shared::Logging::LogStreamProvider(::Shared::Logging::LogMessageContext(                     \
        QString(), -1, QString(), QStringLiteral(MODULE_NAME), {}, {}))

#define MODULE_STACKTRACE                                                                          \
    QVariant::fromValue(::Shared::Logging::LogMessageContext::LogMessageFlags(                     \
        ::Shared::Logging::LogMessageContext::AppendStackTrace))
