#pragma once

namespace Ambrisk::utils {

// Registers the meta types of the measurement logic under their qualified names: the
// shared-pointer types that it keeps in attributes, the version record and the sequence
// container forms. Runs once when the library loads, before any thread makes a value: the first
// value of a pair type registers its converter, and two threads making their first one at once
// would both register it.
void RegisterAmbriskMetaTypes();

} // namespace Ambrisk::utils
