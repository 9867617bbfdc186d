#pragma once

namespace Bramlet {

// Registers every meta type and converter of the core. Runs once when the library loads, before
// any thread makes a value: the first value of a container, pair or object pointer type
// registers its converter, and two threads making their first one at once would both register it.
void RegisterBramletMetaTypes();

} // namespace Bramlet
