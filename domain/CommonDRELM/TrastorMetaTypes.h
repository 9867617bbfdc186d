#pragma once

namespace CommonDRELM {

// Registers every meta type, converter and stream form of the domain library. Runs once when the
// library loads, before any thread makes a value: the first value of a container type registers
// its iteration converter, and two threads making their first one at once would both register it.
void RegisterTrastorMetaTypes();

} // namespace CommonDRELM
