#pragma once

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

class QReadWriteLock;

namespace Bramlet::AppData {

namespace utils {
class WrappedRepositoryStorageProvider;
class WrappedRepositoryMemoryStrategyProvider;
class WrappedRepositoryDataEntryProvider;
} // namespace utils

// The data repository as the framework core hands it out: the interfaces of the repository
// provider's current sub-providers, each wrapped so that every call holds the repository lock.
class ManagedRepository : public Interfaces::RepositoryInterface
{
public:
    // The lock is the process-wide data repository lock of the framework core.
    explicit ManagedRepository(QReadWriteLock *lock);
    ~ManagedRepository() override;

    QStringList getStorageTypes() const override;
    std::shared_ptr<const Interfaces::RepositoryStorageInterface>
    getStorageInterface() const override;
    std::shared_ptr<Interfaces::RepositoryStorageInterface> getStorageInterface() override;
    std::shared_ptr<const Interfaces::RepositoryMemoryStrategyInterface>
    getMemoryStrategyInterface() const override;
    std::shared_ptr<Interfaces::RepositoryMemoryStrategyInterface>
    getMemoryStrategyInterface() override;
    std::shared_ptr<const Interfaces::RepositoryDataEntryInterface>
    getDataEntryInterface() const override;
    std::shared_ptr<Interfaces::RepositoryDataEntryInterface> getDataEntryInterface() override;
    std::shared_ptr<const Notification::Interfaces::NotificationInterface>
    getNotificationInterface() const override;
    std::shared_ptr<Notification::Interfaces::NotificationInterface>
    getNotificationInterface() override;
    std::shared_ptr<const Interfaces::DataElementRegistrationInterface>
    getElementRegistrationInterface() const override;
    std::shared_ptr<Interfaces::DataElementRegistrationInterface>
    getElementRegistrationInterface() override;

private:
    QReadWriteLock *const m_lock;
    const std::shared_ptr<Notification::Interfaces::NotificationInterface> m_notificationProvider;
    const std::shared_ptr<utils::WrappedRepositoryStorageProvider> m_storageProvider;
    const std::shared_ptr<utils::WrappedRepositoryMemoryStrategyProvider> m_memoryStrategyProvider;
    const std::shared_ptr<utils::WrappedRepositoryDataEntryProvider> m_dataEntryProvider;
    const std::shared_ptr<Interfaces::DataElementRegistrationInterface>
        m_elementRegistrationProvider;
};

} // namespace Bramlet::AppData
