/*
 * Supplies what back ends share: their creation data, a list of damage findings and default
 * versions of the calls for several elements. The defaults break a call down to single elements or
 * fields, so a back end that implements only the single calls works with them. Results come back
 * twice, as a flag in each element and as a count or overall answer. Only the damage list is
 * guarded by a mutex here.
 */
#include "StorageImplementation.h"

#include <QUuid>

namespace Bramlet::AppData::Storages {

StorageImplementation::StorageImplementation(const StorageCreateData &createData)
    : Shared::Hierarchy::HierarchyNodeInstance(QUuid::createUuid().toString())
    , Shared::PropertyContainer<StorageCreateData>(createData)
    , AppData::utils::AppDataRepositoryEventThreadUser(this)
    , m_type(createData.type)
{}

StorageImplementation::~StorageImplementation() = default;

StorageCreateData StorageImplementation::getCreateData() const
{
    return properties();
}

QString StorageImplementation::getStorageType() const
{
    return m_type;
}

QStringList StorageImplementation::getDamageFindings() const
{
    const QMutexLocker locker(&m_damageMutex);
    return m_damageFindings;
}

QStringList StorageImplementation::reportDamage(const QStringList &findings)
{
    QStringList added;
    {
        const QMutexLocker locker(&m_damageMutex);
        // Every read of a damaged page finds the same: each finding is kept once.
        for (const QString &finding : findings) {
            if (!m_damageFindings.contains(finding)) {
                m_damageFindings << finding;
                added << finding;
            }
        }
    }
    // Emitted after the lock is released, so a directly connected slot can call
    // getDamageFindings() without a deadlock. With A known, a report of A, B, B adds and signals B
    // once; a report of A alone signals nothing.
    if (!added.isEmpty())
        Q_EMIT notificationReceived(StorageDamaged, added);
    return added;
}

bool StorageImplementation::updateElementForEntry(const QString &entryUuid,
                                                  const QString &elementUuid,
                                                  const Data::Elements::ElementUpdateData &changes)
{
    for (const int key : changes.keys()) {
        // Stops at the first field that fails; fields written before it stay written, so false can
        // mean a partly updated element.
        if (!updateElementFieldForEntry(entryUuid, elementUuid, key, changes.value(key)))
            return false;
    }
    return true;
}

int StorageImplementation::serializeElementsForEntry(const QString &entryUuid,
                                                     QVector<ElementWrite> &elements)
{
    int stored = 0;
    for (ElementWrite &element : elements) {
        // A failure does not end the loop: with the second of three refused, the result is 2 and
        // the flags tell which one is missing.
        element.stored = serializeElementForEntry(entryUuid, element.uuid, element.data);
        stored += element.stored ? 1 : 0;
    }
    return stored;
}

int StorageImplementation::deserializeElementsForEntry(const QString &entryUuid,
                                                       QVector<ElementRead> &elements,
                                                       const LoadDataHint &hint)
{
    int read = 0;
    for (ElementRead &element : elements) {
        element.read =
            deserializeElementsForEntryInternal(entryUuid, element.uuid, element.data, hint);
        read += element.read ? 1 : 0;
    }
    return read;
}

bool StorageImplementation::deserializeElementsWithoutData(const QString &, const QStringList &,
                                                           QStringList &)
{
    return false;
}

bool StorageImplementation::serializeElementsForEntries(QVector<EntryElementWrites> &entries)
{
    bool all = true;
    for (EntryElementWrites &entry : entries)
        all = serializeElementsForEntry(entry.entryUuid, entry.elements) == entry.elements.size() &&
              all;
    return all;
}

} // namespace Bramlet::AppData::Storages
