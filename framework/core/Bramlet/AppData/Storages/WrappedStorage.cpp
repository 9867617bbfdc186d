/*
 * Forwards storage calls through two weak pointers, one for reading and one for changing, so that
 * a caller holding this object does not keep the storage alive. Getters go through m_reading and
 * fall back to an empty value once the storage is gone; changes go through m_changing. The methods
 * that hand out sub-interfaces also hold the repository lock while they fetch one, then wrap it in
 * a provider that receives the same lock. Which overload runs decides both the pointer and the
 * lock mode.
 */
#include "WrappedStorage.h"

#include "Bramlet/AppData/Storages/utils/WrappedStorageManipulationProvider.h"
#include "Bramlet/AppData/Storages/utils/WrappedStorageQueryProvider.h"

#include <QReadWriteLock>

namespace Bramlet::AppData::Storages {

WrappedStorage::WrappedStorage(const StorageWeakPtr &reading, const StorageWeakPtr &changing,
                               QReadWriteLock *lock)
    : m_changing(changing), m_reading(reading), m_lock(lock)
{}

WrappedStorage::~WrappedStorage() = default;

QString WrappedStorage::getType() const
{
    const auto storage = m_reading.lock();
    return storage ? storage->getType() : QString();
}

QStringList WrappedStorage::getTypeNames() const
{
    const auto storage = m_reading.lock();
    return storage ? storage->getTypeNames() : QStringList();
}

QString WrappedStorage::getDescription() const
{
    const auto storage = m_reading.lock();
    return storage ? storage->getDescription() : QString();
}

bool WrappedStorage::setDescription(const QString &description)
{
    const auto storage = m_changing.lock();
    // An empty m_changing and a storage that no longer exists both end as false here; the caller
    // cannot tell them apart.
    return storage && storage->setDescription(description);
}

QString WrappedStorage::getName() const
{
    const auto storage = m_reading.lock();
    return storage ? storage->getName() : QString();
}

QString WrappedStorage::getId() const
{
    const auto storage = m_reading.lock();
    return storage ? storage->getId() : QString();
}

LoadStatus WrappedStorage::getLoadStatus() const
{
    const auto storage = m_reading.lock();
    return storage ? storage->getLoadStatus() : UnknownLoadStatus;
}

std::shared_ptr<const Interfaces::StorageManipulationInterface>
WrappedStorage::getManipulationInterface() const
{
    QReadLocker locker(m_lock);
    const auto storage = m_reading.lock();
    // The locker is declared before the shared pointer, so the pointer is released first, still
    // under the lock.
    if (!storage)
        return nullptr;
    return std::make_shared<utils::WrappedStorageManipulationProvider>(
        storage->getManipulationInterface(), m_lock);
}

// On a non-const object this overload is chosen even by a caller that only wants to read. With an
// empty m_changing it returns null, so such a caller must go through a const reference to reach
// the other overload.
std::shared_ptr<Interfaces::StorageManipulationInterface> WrappedStorage::getManipulationInterface()
{
    QWriteLocker locker(m_lock);
    const auto storage = m_changing.lock();
    if (!storage)
        return nullptr;
    return std::make_shared<utils::WrappedStorageManipulationProvider>(
        storage->getManipulationInterface(), m_lock);
}

std::shared_ptr<const Interfaces::StorageQueryInterface> WrappedStorage::getQueryInterface() const
{
    QReadLocker locker(m_lock);
    const auto storage = m_reading.lock();
    if (!storage)
        return nullptr;
    return std::make_shared<utils::WrappedStorageQueryProvider>(storage->getQueryInterface(),
                                                                m_lock);
}

std::shared_ptr<Interfaces::StorageQueryInterface> WrappedStorage::getQueryInterface()
{
    QWriteLocker locker(m_lock);
    const auto storage = m_changing.lock();
    if (!storage)
        return nullptr;
    return std::make_shared<utils::WrappedStorageQueryProvider>(storage->getQueryInterface(),
                                                                m_lock);
}

} // namespace Bramlet::AppData::Storages
