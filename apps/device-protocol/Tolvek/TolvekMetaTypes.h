#pragma once

// Registers the meta types of the device protocol module under the names its queued signals
// use. Runs once when the module loads, before any thread makes a value.
void RegisterTolvekMetaTypes();
