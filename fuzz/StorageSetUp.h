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

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

namespace Fuzz {

// Longer than any load or close of a small file may take.
constexpr int StorageWaitMs = 60000;

// Serves the events of this thread until the condition holds; false when it did not within the
// bound. This thread runs no event loop, so the objects that others hand it for deferred
// deletion are deleted here: events served outside a loop leave them waiting for one.
inline bool WaitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > StorageWaitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

// Takes the storage out of the repository and waits until it and its entries are gone, and
// with them their elements, which the repository thread deletes and whose providers it hands to
// this thread for deletion; true when there was none.
inline bool CloseStorage(const QString &name)
{
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    const std::weak_ptr<Bramlet::AppData::Interfaces::StorageInterface> storage =
        appData->getStorageInterface()->getStorage(name);
    if (storage.expired())
        return true;
    QHash<QString, QPair<QString, QString>> information;
    storage.lock()->getQueryInterface()->getDataEntriesInformation(information);
    QVector<std::weak_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>> entries;
    QThread *repositoryThread = nullptr;
    for (auto it = information.cbegin(); it != information.cend(); ++it) {
        const auto entry = appData->getDataEntryInterface()->getDataEntryByUuid(it.key());
        if (const auto *object = dynamic_cast<const QObject *>(entry.get()))
            repositoryThread = object->thread();
        entries.append(entry);
    }
    if (!appData->getStorageInterface()->removeStorage(name, Bramlet::Notification::PostDelete) ||
        !WaitUntil([&] {
            for (const auto &entry : qAsConst(entries))
                if (!entry.expired())
                    return false;
            return storage.expired();
        }))
        return false;
    if (!repositoryThread)
        return true;
    // The deletions that the entries' release asked of the repository thread run before this.
    const auto served = std::make_shared<std::atomic_bool>(false);
    QMetaObject::invokeMethod(
        QAbstractEventDispatcher::instance(repositoryThread), [served] { *served = true; },
        Qt::QueuedConnection);
    const bool done = WaitUntil([&served] { return served->load(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done;
}

} // namespace Fuzz
