#pragma once

#include <Shared/Logging/utils/StackWalker/StackWalkerInterface.h>

namespace Shared::Logging::utils::StackWalker {

// The call stack of the current thread, one line per frame, innermost first, names demangled.
class QUENBY_EXPORT StackWalker : public StackWalkerInterface
{
public:
    static constexpr int FrameLimit = 1000;

    QStringList getStackOutput() const override;
};

} // namespace Shared::Logging::utils::StackWalker
