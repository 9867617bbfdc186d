/*
 * Hands out the query and manipulation interfaces of a storage and keeps two pieces of state, each
 * under its own mutex: the entry loads under way and the open element group. Loads are collected
 * until finishEntryLoads() closes the door and waits for them. A group runs from
 * beginElementGroup() through holdBackElementWrites() to endElementGroup(), which sends the
 * collected writes to the back end in one call.
 */
#include "Storage.h"

#include "Bramlet/AppData/Storages/utils/StorageManipulationProvider.h"
#include "Bramlet/AppData/Storages/utils/StorageQueryProvider.h"
#include "Bramlet/AppData/utils/LoadStatusAttribute.h"

#include <algorithm>

namespace Bramlet::AppData::Storages {

Storage::Storage(const StorageCreateData &createData)
    : utils::StorageInterfaceProvider(createData)
    , m_manipulationProvider(std::make_shared<utils::StorageManipulationProvider>(this))
    , m_queryProvider(std::make_shared<utils::StorageQueryProvider>(this))
{}

Storage::~Storage() = default;

std::shared_ptr<const Interfaces::StorageManipulationInterface>
Storage::getManipulationInterface() const
{
    return m_manipulationProvider;
}

std::shared_ptr<Interfaces::StorageManipulationInterface> Storage::getManipulationInterface()
{
    return m_manipulationProvider;
}

std::shared_ptr<const Interfaces::StorageQueryInterface> Storage::getQueryInterface() const
{
    return m_queryProvider;
}

std::shared_ptr<Interfaces::StorageQueryInterface> Storage::getQueryInterface()
{
    return m_queryProvider;
}

bool Storage::startEntryLoad(const std::function<Notification::CreateObserver::Ptr()> &start)
{
    // The mutex stays locked while start() runs, so finishEntryLoads() cannot slip in between the
    // check and the append and miss a load. The mutex is not recursive: start() must not call back
    // into either method of this storage.
    QMutexLocker locker(&m_entryLoadsMutex);
    if (m_entryLoadsFinished)
        return false;
    const Notification::CreateObserver::Ptr observer = start();
    if (!observer)
        return false;
    // Loads that have ended are dropped now and then, so the list stays short.
    if (m_entryLoads.size() >= m_entryLoadsPruneSize) {
        m_entryLoads.erase(std::remove_if(m_entryLoads.begin(), m_entryLoads.end(),
                                          [](const Notification::CreateObserver::Ptr &load) {
                                              return load->wait(0);
                                          }),
                           m_entryLoads.end());
        // The limit follows what is still running: 50 remaining loads give 100, while 20 give the
        // minimum of 64. Without this, many long loads would cause a scan on every call.
        m_entryLoadsPruneSize = std::max(2 * m_entryLoads.size(), 64);
    }
    m_entryLoads << observer;
    return true;
}

void Storage::finishEntryLoads()
{
    QList<Notification::CreateObserver::Ptr> loads;
    {
        QMutexLocker locker(&m_entryLoadsMutex);
        m_entryLoadsFinished = true;
        // With the flag set under the same lock nothing can be appended any more, so the swapped
        // list is complete. The waiting happens unlocked, so a late startEntryLoad() gets its
        // refusal at once instead of blocking.
        loads.swap(m_entryLoads);
    }
    for (const auto &load : loads)
        load->wait(-1);
}

bool Storage::beginElementGroup(const QStringList &entryUuids)
{
    if (!getImplementation())
        return false;
    QMutexLocker locker(&m_groupMutex);
    // Groups do not nest: a second begin is refused and leaves the entries of the open group as
    // they are.
    if (m_groupOpen)
        return false;
    m_groupOpen = true;
    m_groupEntries = QSet<QString>(entryUuids.cbegin(), entryUuids.cend());
    return true;
}

bool Storage::holdBackElementWrites(const QString &entryUuid,
                                    QVector<StorageImplementation::ElementWrite> &writes,
                                    const Shared::Hierarchy::HierarchyNode::List &elements)
{
    QMutexLocker locker(&m_groupMutex);
    if (!m_groupOpen || !m_groupEntries.contains(entryUuid))
        return false;
    // The caller is told "stored" before the medium has seen the data; endElementGroup() settles
    // that promise later.
    for (StorageImplementation::ElementWrite &write : writes)
        write.stored = true;
    m_groupWrites.append({entryUuid, writes});
    for (const auto &element : elements)
        m_groupElements.append(element);
    return true;
}

bool Storage::endElementGroup()
{
    QVector<StorageImplementation::EntryElementWrites> writes;
    QList<std::weak_ptr<Shared::Hierarchy::HierarchyNode>> elements;
    {
        QMutexLocker locker(&m_groupMutex);
        if (!m_groupOpen)
            return false;
        m_groupOpen = false;
        m_groupEntries.clear();
        writes.swap(m_groupWrites);
        elements.swap(m_groupElements);
    }
    if (writes.isEmpty())
        return true;
    const auto implementation = getImplementation();
    // The back end sets the stored flag of each write in place, which the loop below relies on.
    if (implementation && implementation->serializeElementsForEntries(writes))
        return true;
    // What the medium did not take leaves the repository, as a refused single write does.
    int position = 0;
    for (const auto &entry : qAsConst(writes)) {
        for (const auto &write : entry.elements) {
            // Nodes and writes are matched by position alone, across entries: with 2 and 3 writes
            // the second entry uses positions 2 to 4. The counter must therefore advance for
            // stored writes too, and holdBackElementWrites() needs one node per write in the same
            // order. A node that is already gone locks to null and is skipped.
            const auto element = elements.value(position++).lock();
            if (!write.stored && element)
                element->setDeleteFlag();
        }
    }
    return false;
}

bool Storage::setLoadStatus(const LoadStatus &status)
{
    const AppData::utils::LoadStatusAttribute attribute(getNodePath()->getFullPath());
    // The attribute is created with the old status first, so that the new one arrives as a change
    // to something that exists.
    attribute.ensureExists(getLoadStatus());
    if (!StorageInterfaceProvider::setLoadStatus(status))
        return false;
    return attribute.write(getLoadStatus());
}

} // namespace Bramlet::AppData::Storages
