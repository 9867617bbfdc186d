#pragma once

#include <Bramlet/Export.h>

namespace Bramlet::Core {

// Start-up of the framework core: the providers, the published internal settings and the
// notification pool. Every step runs even when an earlier one failed; the result tells whether
// all publishing steps succeeded.
BRAMLET_EXPORT bool InitializeCore();
// Shut-down: notification pool off, backends saved, both providers drained and rebuilt empty,
// the internal settings emptied. Also undoes a failed start-up.
BRAMLET_EXPORT bool UninitializeCore();

} // namespace Bramlet::Core
