#pragma once

namespace Bramlet::Core {

// Start-up of the framework core: the providers, the published internal settings and the
// notification pool. Every step runs even when an earlier one failed; the result tells whether
// all publishing steps succeeded.
bool InitializeCore();
// Shut-down: notification pool off, backends saved, both providers drained and rebuilt empty,
// the internal settings emptied. Also undoes a failed start-up.
bool UninitializeCore();

} // namespace Bramlet::Core
