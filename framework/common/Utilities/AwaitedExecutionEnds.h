#pragma once

#include <Shared/Export.h>

#include <functional>

// The ends of executions that a module still awaits after letting go of their owner (the
// sequences of a released device): the program's shut-down awaits them before it unloads the
// measurement logic. All calls from the GUI thread.
namespace Utilities {

QUENBY_EXPORT void BeginAwaitedExecutionEnd();
QUENBY_EXPORT void FinishAwaitedExecutionEnd();
// Calls done once no end is awaited: at once when none is, else from the last finish.
QUENBY_EXPORT void WhenAwaitedExecutionEndsDone(const std::function<void()> &done);

} // namespace Utilities
