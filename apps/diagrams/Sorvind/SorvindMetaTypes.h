#pragma once

// Registers the meta types of the diagram module under the names its queued signals and
// properties use. Runs once when the module loads, before any thread makes a value.
void RegisterSorvindMetaTypes();
