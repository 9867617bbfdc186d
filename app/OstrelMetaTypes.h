#pragma once

// Registers every meta type and converter of the program. Runs once when the program starts,
// before any thread makes a value: a converter registered on first use could be registered by
// two threads at once.
void RegisterOstrelMetaTypes();
