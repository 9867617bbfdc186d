#include "EntryProvider.h"

#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::AppData::Data::utils {

EntryProvider::EntryProvider(const Shared::Synchronization::Lockable *lockable,
                             const Entries::EntryData &data)
    : Shared::PropertyContainer<Entries::EntryData>(data), m_lockable(lockable)
{}

EntryProvider::~EntryProvider() = default;

Entries::EntryData EntryProvider::copyData() const
{
    Shared::Synchronization::ScopedLock lock(m_lockable);
    return properties();
}

QString EntryProvider::getName() const
{
    // The name never changes.
    return properties().serializeInformation.name;
}

QString EntryProvider::getUuid() const
{
    return copyData().deserializeInformation.uuid;
}

QString EntryProvider::getStorageName() const
{
    return copyData().serializeInformation.storageName;
}

std::shared_ptr<Interfaces::DataEntryCategoryInterface> EntryProvider::getCategory() const
{
    return std::make_shared<Entries::EntryCategory>(copyData().serializeInformation.category);
}

QString EntryProvider::getClassification() const
{
    return copyData().serializeInformation.classification;
}

PersistenceType EntryProvider::getPersistence() const
{
    return copyData().serializeInformation.persistence;
}

bool EntryProvider::setPersistence(const PersistenceType &persistence)
{
    Shared::Synchronization::ScopedLock lock(m_lockable);
    properties().serializeInformation.persistence = persistence;
    return true;
}

LoadStatus EntryProvider::getLoadStatus() const
{
    Shared::Synchronization::ScopedLock lock(m_lockable);
    return m_loadStatus;
}

bool EntryProvider::isSingleElement() const
{
    return getCapacity() == 1;
}

quint64 EntryProvider::getCapacity() const
{
    return copyData().serializeInformation.capacity;
}

bool EntryProvider::setLoadStatus(const LoadStatus &status)
{
    if (status == UnknownLoadStatus)
        return false;
    Shared::Synchronization::ScopedLock lock(m_lockable);
    m_loadStatus = status;
    return true;
}

Entries::EntryData &EntryProvider::getEntryData()
{
    return properties();
}

const Entries::EntryData &EntryProvider::getEntryData() const
{
    return properties();
}

} // namespace Bramlet::AppData::Data::utils
