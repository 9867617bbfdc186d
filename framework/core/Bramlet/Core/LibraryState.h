#pragma once

#include <Bramlet/Export.h>

#include <QAtomicInt>
#include <QFileInfo>
#include <QReadWriteLock>

namespace Bramlet::Core {

// The library's start-up state; it moves only 0 -> 1 and 1 -> 2 by compare-and-exchange, and
// back to 0 by a store.
enum LibraryStateValue : int { LibraryStopped = 0, LibraryStarted = 1, LibraryStopping = 2 };

BRAMLET_EXPORT QAtomicInt &GetLibraryState();

// Process-wide recursive locks, made when the library is loaded. Where one step needs both
// repository locks, the configuration lock is taken first.
BRAMLET_EXPORT QReadWriteLock *GetAppConfigRepositoryLock();
BRAMLET_EXPORT QReadWriteLock *GetAppDataRepositoryLock();
BRAMLET_EXPORT QReadWriteLock *GetPluginSearchPathLock();

// The library file itself, as the dynamic loader reports it for an address inside the library;
// an empty path (with a warning) when the loader cannot tell.
BRAMLET_EXPORT QFileInfo GetModuleFileInfo();
// The load address of the library, or null.
BRAMLET_EXPORT void *GetCurrentModule();

} // namespace Bramlet::Core
