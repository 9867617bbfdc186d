#pragma once

// Registers every meta type and converter of the cable-test module. Runs once when the module
// loads, before any thread makes a value: the first value of a pair or container type registers
// its iteration converter, and two threads making their first one at once would both register it.
void RegisterPellwickMetaTypes();
