#pragma once

// The framework core with its SQLite storage plug-in, for the targets and tools that open
// measurement files: the plug-in is copied into a folder of its own, since the build's plug-in
// folder also holds application modules, and the entry parsers are registered.
#include <CommonDRELM/DataEntryParserRegistry.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <functional>

namespace Fuzz {

// Longer than any load or close of a small file may take.
constexpr int StorageWaitMs = 60000;

// Runs the event loop until the condition holds; false when it did not within the bound.
inline bool WaitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > StorageWaitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The plug-in folder is made below the given folder; false when the core or the plug-in is
// missing.
inline bool LoadStorageCore(const QDir &folder)
{
    const QString plugin = QStringLiteral("libLindquar.so");
    const QString plugins = folder.filePath(QStringLiteral("plugins"));
    const bool loaded = Utilities::GetAppDataRepositoryInterface() && QDir().mkpath(plugins) &&
                        QFile::copy(QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/../lib/plugins/") + plugin,
                                    plugins + QLatin1Char('/') + plugin) &&
                        Utilities::AddPluginSearchPath(plugins);
    CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    return loaded;
}

// Takes the storage out of the repository and waits until it and its entries are gone; true
// when there was none.
inline bool CloseStorage(const QString &name)
{
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    const auto storage = appData->getStorageInterface()->getStorage(name);
    if (!storage)
        return true;
    QHash<QString, QPair<QString, QString>> entries;
    storage->getQueryInterface()->getDataEntriesInformation(entries);
    return appData->getStorageInterface()->removeStorage(name, Bramlet::Notification::PostDelete) &&
           WaitUntil([&] {
               for (auto it = entries.cbegin(); it != entries.cend(); ++it)
                   if (appData->getDataEntryInterface()->getDataEntryByUuid(it.key()))
                       return false;
               return !appData->getStorageInterface()->getStorage(name);
           });
}

} // namespace Fuzz
