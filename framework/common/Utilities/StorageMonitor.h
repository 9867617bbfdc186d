#pragma once

#include <Shared/Export.h>
#include <Shared/Synchronization/CallGuard.h>
#include <Shared/Synchronization/SharedLockable.h>

#include <Bramlet/AppData/AppDataTypes.h>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::AppData::Interfaces {
class RepositoryInterface;
class StorageInterface;
} // namespace Bramlet::AppData::Interfaces
namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}

namespace Utilities {

// Watches one storage of the data repository by name: its load status and the uuid of every
// entry created in it. A storage that does not exist yet is awaited. Reports run on the core's
// notification pool inside the monitor's lock.
class QUENBY_EXPORT StorageMonitor : public Shared::Synchronization::SharedLockable<StorageMonitor>
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<StorageMonitor>;
    using StoragePtr = std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface>;
    using ConstStoragePtr = std::shared_ptr<const Bramlet::AppData::Interfaces::StorageInterface>;

    enum LoadStatus { Undefined = 0, Loading = 1, Loaded = 2, NotLoaded = 3 };

    explicit StorageMonitor(const QString &id = QString(), QObject *parent = nullptr);
    ~StorageMonitor() override;

    QString getId() const override;

    bool initializeStorageMonitor(const QString &name);
    bool initializeStorageMonitor(const StoragePtr &storage);
    void uninitializeStorageMonitor();

    StoragePtr getStorage();
    ConstStoragePtr getStorage() const;
    LoadStatus getLoadStatus() const;

Q_SIGNALS:
    void loadStatusChanged(const Utilities::StorageMonitor::LoadStatus &loadStatus) const;
    void entryAdded(const QString &uuid) const;

private Q_SLOTS:
    void onLoadStatusChanged() const;
    void onEntryAdded(const QString &entryUuid) const;

private:
    using HandlePtr =
        std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;

    void releaseNotificationRegistrations();
    LoadStatus convertStorageLoadStatus(const Bramlet::AppData::LoadStatus &status) const;

    std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> m_appData;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_appConfig;
    StoragePtr m_storage;
    QString m_id;
    HandlePtr m_waitRegistration;
    HandlePtr m_loadStatusRegistration;
    HandlePtr m_entryCreateRegistration;
    // Shared with every handler: the destructor waits through it for the running ones.
    const Shared::Synchronization::CallGuard::Ptr m_guard =
        Shared::Synchronization::CallGuard::create();
    // Set by the destructor: re-initialisations from running handlers are refused.
    bool m_closing = false;
};

} // namespace Utilities

Q_DECLARE_METATYPE(Utilities::StorageMonitor::LoadStatus)
