#include "WrappedStorage.h"

#include "Bramlet/AppData/Storages/utils/WrappedStorageManipulationProvider.h"
#include "Bramlet/AppData/Storages/utils/WrappedStorageQueryProvider.h"

#include <Shared/Synchronization/RecursiveReadWriteLock.h>

namespace Bramlet::AppData::Storages {

WrappedStorage::WrappedStorage(const StorageWeakPtr &reading, const StorageWeakPtr &changing,
                               Shared::Synchronization::RecursiveReadWriteLock *lock)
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
    Shared::Synchronization::RecursiveReadLocker locker(m_lock);
    const auto storage = m_reading.lock();
    if (!storage)
        return nullptr;
    return std::make_shared<utils::WrappedStorageManipulationProvider>(
        storage->getManipulationInterface(), m_lock);
}

std::shared_ptr<Interfaces::StorageManipulationInterface> WrappedStorage::getManipulationInterface()
{
    Shared::Synchronization::RecursiveWriteLocker locker(m_lock);
    const auto storage = m_changing.lock();
    if (!storage)
        return nullptr;
    return std::make_shared<utils::WrappedStorageManipulationProvider>(
        storage->getManipulationInterface(), m_lock);
}

std::shared_ptr<const Interfaces::StorageQueryInterface> WrappedStorage::getQueryInterface() const
{
    Shared::Synchronization::RecursiveReadLocker locker(m_lock);
    const auto storage = m_reading.lock();
    if (!storage)
        return nullptr;
    return std::make_shared<utils::WrappedStorageQueryProvider>(storage->getQueryInterface(),
                                                                m_lock);
}

std::shared_ptr<Interfaces::StorageQueryInterface> WrappedStorage::getQueryInterface()
{
    Shared::Synchronization::RecursiveWriteLocker locker(m_lock);
    const auto storage = m_changing.lock();
    if (!storage)
        return nullptr;
    return std::make_shared<utils::WrappedStorageQueryProvider>(storage->getQueryInterface(),
                                                                m_lock);
}

} // namespace Bramlet::AppData::Storages
