/*
 * Builds one wrapper around each sub-provider of the repository provider at construction and hands
 * out that same wrapper on every request. All wrappers share the one lock given to the
 * constructor. The getters take no lock themselves, because they only copy pointers that are const
 * after construction; getStorageTypes() goes to the provider directly and locks on its own.
 */
#include "ManagedRepository.h"

#include "Bramlet/AppData/Data/utils/ElementRegistrationProvider.h"
#include "Bramlet/AppData/Data/utils/WrappedElementRegistrationProvider.h"
#include "Bramlet/AppData/utils/RepositoryProvider.h"
#include "Bramlet/AppData/utils/WrappedRepositoryDataEntryProvider.h"
#include "Bramlet/AppData/utils/WrappedRepositoryMemoryStrategyProvider.h"
#include "Bramlet/AppData/utils/WrappedRepositoryStorageProvider.h"

#include <Bramlet/Notification/utils/WrappedNotificationProvider.h>

#include <QReadWriteLock>

namespace Bramlet::AppData {

// The sub-providers are fetched here once and this object does not ask for them again, so the
// provider must have them ready by now. The lock is neither owned nor copied: it must outlive this
// object and also the wrappers, which callers may hold for longer. The initialisers use the
// parameter and not m_lock, so they do not depend on the order of the members.
ManagedRepository::ManagedRepository(QReadWriteLock *lock)
    : m_lock(lock)
    , m_notificationProvider(std::make_shared<Notification::utils::WrappedNotificationProvider>(
          utils::RepositoryProvider::getInstance()->getNotificationProvider(), lock))
    , m_storageProvider(std::make_shared<utils::WrappedRepositoryStorageProvider>(
          utils::RepositoryProvider::getInstance()->getRepositoryStorageProvider(), lock))
    , m_memoryStrategyProvider(std::make_shared<utils::WrappedRepositoryMemoryStrategyProvider>(
          utils::RepositoryProvider::getInstance()->getRepositoryMemoryStrategyProvider(), lock))
    , m_dataEntryProvider(std::make_shared<utils::WrappedRepositoryDataEntryProvider>(
          utils::RepositoryProvider::getInstance()->getRepositoryDataEntryProvider(), lock))
    , m_elementRegistrationProvider(
          std::make_shared<Data::utils::WrappedElementRegistrationProvider>(
              utils::RepositoryProvider::getInstance()->getElementRegistrationProvider(), lock))
{}

// Gives up this object's share of the wrappers; one that a caller still holds stays alive, and the
// lock is not deleted.
ManagedRepository::~ManagedRepository() = default;

QStringList ManagedRepository::getStorageTypes() const
{
    // No wrapper stands between this call and the provider, so the lock is taken here. It is
    // released only after the returned list has been built, and other readers may hold it at the
    // same time.
    QReadLocker locker(m_lock);
    return utils::RepositoryProvider::getInstance()->getStorageTypes();
}

std::shared_ptr<const Interfaces::RepositoryStorageInterface>
ManagedRepository::getStorageInterface() const
{
    // Converting the wrapper to its interface needs the complete class, which the header only
    // declares; hence the wrapper includes at the top.
    return m_storageProvider;
}

std::shared_ptr<Interfaces::RepositoryStorageInterface> ManagedRepository::getStorageInterface()
{
    return m_storageProvider;
}

std::shared_ptr<const Interfaces::RepositoryMemoryStrategyInterface>
ManagedRepository::getMemoryStrategyInterface() const
{
    return m_memoryStrategyProvider;
}

std::shared_ptr<Interfaces::RepositoryMemoryStrategyInterface>
ManagedRepository::getMemoryStrategyInterface()
{
    return m_memoryStrategyProvider;
}

std::shared_ptr<const Interfaces::RepositoryDataEntryInterface>
ManagedRepository::getDataEntryInterface() const
{
    // Both overloads share one object, so the const form is a restricted view and not a snapshot:
    // entries added through the other show up here.
    return m_dataEntryProvider;
}

std::shared_ptr<Interfaces::RepositoryDataEntryInterface> ManagedRepository::getDataEntryInterface()
{
    return m_dataEntryProvider;
}

std::shared_ptr<const Notification::Interfaces::NotificationInterface>
ManagedRepository::getNotificationInterface() const
{
    return m_notificationProvider;
}

std::shared_ptr<Notification::Interfaces::NotificationInterface>
ManagedRepository::getNotificationInterface()
{
    // Already stored under its interface type, so no wrapper class appears in the header for it.
    return m_notificationProvider;
}

std::shared_ptr<const Interfaces::DataElementRegistrationInterface>
ManagedRepository::getElementRegistrationInterface() const
{
    return m_elementRegistrationProvider;
}

std::shared_ptr<Interfaces::DataElementRegistrationInterface>
ManagedRepository::getElementRegistrationInterface()
{
    // Each call adds an owner to the same wrapper, so the caller may keep the pointer beyond the
    // life of this repository object.
    return m_elementRegistrationProvider;
}

} // namespace Bramlet::AppData
