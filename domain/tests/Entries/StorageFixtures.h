#pragma once

#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <QString>

#include <gtest/gtest.h>

namespace TrastorTests {

// The framework core with its SQLite storage plug-in, loaded once for the program.
::testing::AssertionResult SqliteStorageLoaded();

bool OpenStorage(const QString &name, const QString &file,
                 const Bramlet::AppData::Storages::OpenMode &mode);

// Removes the storage and waits until its database is closed, so that the closing does not run
// into the core's unloading at the end of the program.
bool RemoveStorage(const QString &name, const QString &file);

} // namespace TrastorTests
