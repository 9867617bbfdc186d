#pragma once

#include <QAtomicInt>
#include <QFileInfo>
#include <QReadWriteLock>

namespace Bramlet::Core {

// The library's start-up state; it moves only 0 -> 1 and 1 -> 2 by compare-and-exchange, and
// back to 0 by a store.
enum LibraryStateValue : int { LibraryStopped = 0, LibraryStarted = 1, LibraryStopping = 2 };

QAtomicInt &GetLibraryState();

// Process-wide recursive locks, made when the library is loaded. Where one step needs both
// repository locks, the configuration lock is taken first.
QReadWriteLock *GetAppConfigRepositoryLock();
QReadWriteLock *GetAppDataRepositoryLock();
QReadWriteLock *GetPluginSearchPathLock();

// The library file itself, as the dynamic loader reports it for an address inside the library;
// an empty path (with a warning) when the loader cannot tell.
QFileInfo GetModuleFileInfo();
// The load address of the library, or null.
void *GetCurrentModule();

} // namespace Bramlet::Core
