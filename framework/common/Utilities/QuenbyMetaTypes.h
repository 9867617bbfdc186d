#pragma once

namespace Utilities {

// Registers the meta types and converters of the framework. Runs once when the library loads,
// before any thread makes a value: a converter registered on first use could be registered by
// two threads at once.
void RegisterQuenbyMetaTypes();

} // namespace Utilities
