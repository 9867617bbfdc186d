#pragma once

// SQLite storages of the data repository in files of a test's own.
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <QString>

#include <gtest/gtest.h>

namespace TrastorTests {

// The framework core with its SQLite storage plug-in.
::testing::AssertionResult SqliteStorageLoaded();
bool OpenSqliteStorage(const QString &name, const QString &file,
                       const Bramlet::AppData::Storages::OpenMode &mode);
// Removes the storage. The core drops its last reference on one of its threads, where the
// storage closes its database with a warning; waiting for that line keeps the closing from
// running into the core's unloading at the end of the program.
bool RemoveSqliteStorage(const QString &name, const QString &file);

} // namespace TrastorTests
