/*
 * Loads the framework core and its SQLite plug-in once for the process, then opens and removes
 * SQLite storages by name through the core's storage interface. SqliteStorageLoaded has to succeed
 * before the other two functions are called, since both go straight through the repository
 * interface.
 */
#include "Entries/StorageFixtures.h"

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QFile>
#include <QTemporaryDir>

namespace TrastorTests {

::testing::AssertionResult SqliteStorageLoaded()
{
    static const bool loaded = [] {
        // Static, because a QTemporaryDir deletes its folder when destroyed and the plug-in copied
        // into it is used until the program ends.
        static const QTemporaryDir folder;
        const QString name = QStringLiteral("libLindquar.so");
        return Utilities::GetAppDataRepositoryInterface() &&
               QFile::copy(Testing::BuildPath(QStringLiteral("lib/plugins/") + name),
                           folder.filePath(name)) &&
               Utilities::AddPluginSearchPath(folder.path());
    }();
    // The outcome of the first call is kept, a failure included; later calls do not try again.
    if (loaded)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the framework core or its SQLite storage plug-in "
                                            "could not be loaded";
}

bool OpenStorage(const QString &name, const QString &file,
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

bool RemoveStorage(const QString &name, const QString &file)
{
    // Started before the removal, so that a message logged while it runs is not missed.
    Testing::LogCapture capture;
    if (!Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->removeStorage(
            name, Bramlet::Notification::PostDelete))
        return false;
    return Testing::WaitUntil([&] { return capture.contains(file + "' not closed"); });
}

} // namespace TrastorTests
