/*
 * Opens and removes SQLite storages of the data repository for tests. The check for the loaded
 * core and plug-in has to succeed first, because opening and removing use the repository interface
 * without testing it for null. A storage is known by its name, and removal also needs the file it
 * was opened with, since it recognises the release by that file in the log.
 */
#include "Storages/SqliteTestStorage.h"

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>
#include <Testing/StoragePlugin.h>

namespace TrastorTests {

::testing::AssertionResult SqliteStorageLoaded()
{
    // The plug-in is only tried once the core has answered, so without a core nothing is loaded.
    if (Utilities::GetAppDataRepositoryInterface() && Testing::LoadSqliteStoragePlugin())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the framework core or its SQLite storage plug-in "
                                            "could not be loaded";
}

bool OpenSqliteStorage(const QString &name, const QString &file,
                       const Bramlet::AppData::Storages::OpenMode &mode)
{
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = mode;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = file;
    return Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->createStorage(
        QStringLiteral("sqlite"), name, options, Bramlet::Notification::PostCreate,
        QStringLiteral("entry registration test"));
}

bool RemoveSqliteStorage(const QString &name, const QString &file)
{
    // The capture has to exist before the removal starts, because another thread may log the
    // release before removeStorage returns.
    Testing::LogCapture capture;
    if (!Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->removeStorage(
            name, Bramlet::Notification::PostDelete))
        return false;
    // The removal closes the file; the storage is released on one of the core's threads.
    return Testing::WaitUntil([&] { return capture.contains(file + "' released"); });
}

} // namespace TrastorTests
