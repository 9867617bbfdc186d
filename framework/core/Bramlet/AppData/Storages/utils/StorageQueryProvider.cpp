#include "StorageQueryProvider.h"

#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/Storages/StorageImplementation.h"

#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::AppData::Storages::utils {

StorageQueryProvider::StorageQueryProvider(Storage *storage) : m_storage(storage)
{}

StorageQueryProvider::~StorageQueryProvider() = default;

int StorageQueryProvider::getDataEntriesInformation(
    QHash<QString, QPair<QString, QString>> &entries)
{
    Shared::Synchronization::ScopedLock lock(m_storage);
    const auto implementation = m_storage->getImplementation();
    return implementation ? implementation->deserializeEntriesInformation(entries) : 0;
}

LoadStatus StorageQueryProvider::getDataEntryLoadStatus(const QString &entryUuid) const
{
    Shared::Synchronization::ScopedLock lock(m_storage);
    if (!hasDataEntry(entryUuid))
        return UnknownLoadStatus;
    const auto entry = std::dynamic_pointer_cast<const Data::Entries::Entry>(
        static_cast<const Storage *>(m_storage)->findChildByRelativePath(entryUuid));
    return entry ? entry->getLoadStatus() : UnknownLoadStatus;
}

bool StorageQueryProvider::hasDataEntry(const QString &entryUuid) const
{
    Shared::Synchronization::ScopedLock lock(m_storage);
    const auto implementation = m_storage->getImplementation();
    Data::Entries::EntrySerializeInformation entry;
    return implementation && implementation->deserializeEntryByUuid(entryUuid, entry) &&
           !entry.name.isEmpty() && !entry.classification.isEmpty();
}

bool StorageQueryProvider::findElementsWithoutData(const QString &entryUuid,
                                                   const QStringList &elementUuids,
                                                   QStringList &empty)
{
    Shared::Synchronization::ScopedLock lock(m_storage);
    const auto implementation = m_storage->getImplementation();
    return implementation &&
           implementation->deserializeElementsWithoutData(entryUuid, elementUuids, empty);
}

} // namespace Bramlet::AppData::Storages::utils
