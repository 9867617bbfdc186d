#include "CoreStartup.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/AppData/utils/RepositoryProvider.h>
#include <Bramlet/Core/HierarchyHelpers.h>
#include <Bramlet/Core/InternalSettings.h>
#include <Bramlet/Core/LibraryState.h>
#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>
#include <Bramlet/Notification/ThreadPool.h>

#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/VersionInformation/VersionInformation.h>

namespace Bramlet::Core {

bool InitializeCore()
{
    // 1. Configuration provider: fresh internal lists, task pool on.
    {
        QWriteLocker locker(GetAppConfigRepositoryLock());
        Shared::Hierarchy::HierarchyNode::Ptr noRoot;
        AppConfig::utils::RepositoryProvider::getInstance()->initialize(noRoot, false);
    }
    // 2. Data provider.
    {
        QWriteLocker locker(GetAppDataRepositoryLock());
        AppData::utils::RepositoryProvider::getInstance()->initialize(false);
    }
    // 3.-5. The core's own version information.
    const QString modulePath = GetModuleFileInfo().absoluteFilePath();
    const Shared::VersionInformation::VersionInformation version(
        QStringLiteral("Bramlet"), QStringLiteral(":/Bramlet.vft"), modulePath);
    QList<Shared::VersionInformation::VersionInformation *> versions{
        new Shared::VersionInformation::VersionInformation(version)};
    bool started = PublishVersionInformation(versions);
    qDeleteAll(versions);
    // 6.-9. Meta types, repository settings, the lists and the registered types.
    started &= PublishMetaTypes();
    started &= WriteRepositorySettings();
    started &= AttachInternalLists();
    started &= PublishRegisteredTypes();
    // 10. Handlers may run from now on.
    Notification::ThreadPool::setNotificationProcessingEnabled(true);
    return started;
}

bool UninitializeCore()
{
    // 1. The node that takes over the old configuration tree.
    Shared::Hierarchy::HierarchyNode::Ptr holder(
        new Shared::Hierarchy::HierarchyNodeInstance(),
        [](Shared::Hierarchy::HierarchyNodeInstance *node) {
            Shared::Hierarchy::HierarchyNode::Release(node);
        });
    // 2. No handler runs any more.
    Notification::ThreadPool::setNotificationProcessingEnabled(false);
    // 3. Backends saved, configuration provider drained and rebuilt empty.
    {
        QWriteLocker locker(GetAppConfigRepositoryLock());
        auto *provider = AppConfig::utils::RepositoryProvider::getInstance();
        if (const auto backends = provider->getRepositoryBackendProvider()) {
            for (const QString &name : backends->getBackendNames())
                backends->saveBackend(name);
        }
        provider->initialize(holder, true);
    }
    // 4. The old tree goes with its holder, taken apart first: its values and functions may
    // hold its own nodes. What the repository thread deletes already ends first: it may still
    // use values that the taking apart releases here (a removed protocol and its connection).
    RepositoryHierarchyThreadProvider::getInstance()->deleteDeferredObjects();
    DismantleSubtree(holder);
    holder.reset();
    // 5. Data provider drained and rebuilt empty.
    {
        QWriteLocker locker(GetAppDataRepositoryLock());
        AppData::utils::RepositoryProvider::getInstance()->initialize(true);
    }
    // 6. What the start-up published below "internal" goes too, so that a later start-up
    // publishes into an empty node.
    ClearInternalSettings();
    // 7. The nodes released so far (the old trees, removed storages) are deleted now, in the
    // repository thread: storage back ends and backends come from plug-ins, whose static objects
    // are gone by the time the thread would delete them at process exit.
    RepositoryHierarchyThreadProvider::getInstance()->deleteDeferredObjects();
    return true;
}

} // namespace Bramlet::Core
