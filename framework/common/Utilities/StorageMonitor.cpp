#include "StorageMonitor.h"

#include "Utilities/CoreLibrary.h"
#include "Utilities/RepositoryMonitor_p.h"

#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

namespace Utilities {

using Shared::Synchronization::ScopedLock;

StorageMonitor::StorageMonitor(const QString &id, QObject *parent)
    : SharedLockable<StorageMonitor>(parent, QMutex::Recursive)
    , m_appData(GetAppDataRepositoryInterface())
    , m_appConfig(GetAppConfigRepositoryInterface())
    , m_id(id)
{
    if (!QMetaType::isRegistered(QMetaType::type("Utilities::StorageMonitor::LoadStatus")))
        qRegisterMetaType<LoadStatus>("Utilities::StorageMonitor::LoadStatus");
}

StorageMonitor::~StorageMonitor()
{
    // Before the monitor's lock: a running report holds the guard and may want the lock.
    m_guard->close();
    {
        const ScopedLock lock(this);
        m_closing = true;
    }
    releaseNotificationRegistrations();
}

QString StorageMonitor::getId() const
{
    const ScopedLock lock(this);
    return m_id;
}

bool StorageMonitor::initializeStorageMonitor(const QString &name)
{
    releaseNotificationRegistrations();
    StoragePtr storage;
    RepositoryMonitor::HandlePtr dropped;
    {
        const ScopedLock lock(this);
        if (m_closing)
            return false;
        if (name.isEmpty()) {
            MODULE_LOG().warning() << "StorageMonitor::initializeStorageMonitor() empty name "
                                      "provided, monitoring not initialized";
            return false;
        }
        const auto storages = m_appData ? m_appData->getStorageInterface() : nullptr;
        const std::function<StoragePtr()> lookup = [storages, name]() -> StoragePtr {
            return storages ? storages->getStorage(name) : nullptr;
        };
        const auto notifications =
            m_appData && m_appConfig ? m_appData->getNotificationInterface() : nullptr;
        storage = RepositoryMonitor::FindOrAwait<StoragePtr>(
            notifications, m_appConfig ? m_appConfig->getPathFromPathElements({name}) : QString(),
            lookup,
            // The handle of this call is replaced and released by the call itself: only the
            // guard keeps the destructor waiting until the call has ended.
            [this, guard = m_guard, lookup] {
                guard->run([&] {
                    const StoragePtr found = lookup();
                    initializeStorageMonitor(found);
                    // A storage that failed to connect is gone again when it is announced.
                    if (!found)
                        Q_EMIT loadStatusChanged(NotLoaded);
                });
            },
            m_waitRegistration, dropped);
        if (!storage && notifications)
            return true;
    }
    dropped.reset();
    return initializeStorageMonitor(storage);
}

bool StorageMonitor::initializeStorageMonitor(const StoragePtr &storage)
{
    releaseNotificationRegistrations();
    const ScopedLock lock(this);
    if (m_closing)
        return false;
    const auto configNotifications =
        m_appConfig ? m_appConfig->getNotificationInterface() : nullptr;
    const auto dataNotifications = m_appData ? m_appData->getNotificationInterface() : nullptr;
    if (!storage || !configNotifications || !dataNotifications) {
        MODULE_LOG().warning() << "StorageMonitor::initializeStorageMonitor() provided invalid "
                                  "storage, no notifications registered";
        return false;
    }
    m_storage = storage;
    const QString storageId = storage->getId();
    m_loadStatusRegistration = configNotifications->registerUpdateExaminer(
        m_appConfig->getPathFromPathElements(
            {QStringLiteral("appdata"), storageId, QStringLiteral("loaded")}),
        [this, guard = m_guard](const QString &, const Bramlet::Notification::UpdatePoint &,
                                const Bramlet::Notification::UpdateResult &, const QVariant &,
                                const QVariant &) {
            guard->run([this] { onLoadStatusChanged(); });
        },
        Bramlet::Notification::PostUpdate);
    const auto appConfig = m_appConfig;
    m_entryCreateRegistration = dataNotifications->registerCreateExaminer(
        m_appConfig->getPathFromPathElements({storageId, QStringLiteral("*")}),
        [this, guard = m_guard,
         appConfig](const QString &path, const Bramlet::Notification::CreatePoint &, const bool &) {
            guard->run([&] {
                const QStringList elements = appConfig->getPathElementsFromPath(path);
                if (elements.size() == 2)
                    onEntryAdded(elements.at(1));
            });
        },
        Bramlet::Notification::PostCreate);
    Q_EMIT loadStatusChanged(convertStorageLoadStatus(storage->getLoadStatus()));
    return true;
}

void StorageMonitor::uninitializeStorageMonitor()
{
    releaseNotificationRegistrations();
    const ScopedLock lock(this);
    m_storage.reset();
}

StorageMonitor::StoragePtr StorageMonitor::getStorage()
{
    const ScopedLock lock(this);
    return m_storage;
}

StorageMonitor::ConstStoragePtr StorageMonitor::getStorage() const
{
    const ScopedLock lock(this);
    return m_storage;
}

StorageMonitor::LoadStatus StorageMonitor::getLoadStatus() const
{
    const ScopedLock lock(this);
    return m_storage ? convertStorageLoadStatus(m_storage->getLoadStatus()) : Undefined;
}

void StorageMonitor::onLoadStatusChanged() const
{
    const ScopedLock lock(this);
    if (m_storage)
        Q_EMIT loadStatusChanged(convertStorageLoadStatus(m_storage->getLoadStatus()));
}

void StorageMonitor::onEntryAdded(const QString &entryUuid) const
{
    const ScopedLock lock(this);
    if (!entryUuid.isEmpty())
        Q_EMIT entryAdded(entryUuid);
}

void StorageMonitor::releaseNotificationRegistrations()
{
    RepositoryMonitor::TakeRegistrations(
        this, {&m_waitRegistration, &m_loadStatusRegistration, &m_entryCreateRegistration});
}

StorageMonitor::LoadStatus
StorageMonitor::convertStorageLoadStatus(const Bramlet::AppData::LoadStatus &status) const
{
    return RepositoryMonitor::ConvertLoadStatus<LoadStatus>(status);
}

} // namespace Utilities
