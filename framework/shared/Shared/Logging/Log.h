#pragma once

#include <Shared/Logging/LogStreamProvider.h>

// The logging statement of every module: MODULE_LOG().warning() << "Class::method() text";
// MODULE_NAME is the name of the module that compiles the statement. The provider of a call
// site never changes, so it is made once (and never destroyed, for statements that run while
// static objects are destroyed): a statement below the level costs only the level test.
#define MODULE_LOG()                                                                               \
    ([]() -> const ::Shared::Logging::LogStreamProvider & {                                        \
        static const auto *const moduleLogProvider =                                               \
            new ::Shared::Logging::LogStreamProvider(::Shared::Logging::LogMessageContext(         \
                QString(), -1, QString(), QStringLiteral(MODULE_NAME), {}, {}));                   \
        return *moduleLogProvider;                                                                 \
    }())

#define MODULE_STACKTRACE                                                                          \
    QVariant::fromValue(::Shared::Logging::LogMessageContext::LogMessageFlags(                     \
        ::Shared::Logging::LogMessageContext::AppendStackTrace))
