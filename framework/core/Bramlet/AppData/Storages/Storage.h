#pragma once

#include <Bramlet/AppData/Storages/StorageImplementation.h>
#include <Bramlet/AppData/Storages/utils/StorageInterfaceProvider.h>
#include <Bramlet/Notification/Observer.h>

#include <QList>
#include <QMutex>
#include <QSet>

#include <functional>

namespace Bramlet::AppData::Storages {

namespace utils {
class StorageManipulationProvider;
class StorageQueryProvider;
} // namespace utils

// The node of one storage, a child of the repository's root; its loaded entries are its
// children.
class Storage : public utils::StorageInterfaceProvider
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<Storage>;

    explicit Storage(const StorageCreateData &createData);

    std::shared_ptr<const Interfaces::StorageManipulationInterface>
    getManipulationInterface() const override;
    std::shared_ptr<Interfaces::StorageManipulationInterface> getManipulationInterface() override;
    std::shared_ptr<const Interfaces::StorageQueryInterface> getQueryInterface() const override;
    std::shared_ptr<Interfaces::StorageQueryInterface> getQueryInterface() override;

    // Also mirrors the status into the configuration repository.
    bool setLoadStatus(const LoadStatus &status) override;

    // Runs `start`, which starts an entry load task waiting for its end, unless the storage is
    // being removed; false when no load was started.
    bool startEntryLoad(const std::function<Notification::CreateObserver::Ptr()> &start);
    // Refuses further entry loads and waits until those under way have ended, so that the
    // removal finds every entry that is going to be loaded.
    void finishEntryLoads();

    // The element group of the storage's manipulation interface.
    bool beginElementGroup(const QStringList &entryUuids);
    bool endElementGroup();
    // Takes the new elements of an entry of the open group, each write marked stored, and their
    // nodes; false (nothing taken) when the entry is in no open group.
    bool holdBackElementWrites(const QString &entryUuid,
                               QVector<StorageImplementation::ElementWrite> &writes,
                               const Shared::Hierarchy::HierarchyNode::List &elements);

protected:
    ~Storage() override;

private:
    const std::shared_ptr<utils::StorageManipulationProvider> m_manipulationProvider;
    const std::shared_ptr<utils::StorageQueryProvider> m_queryProvider;
    QMutex m_entryLoadsMutex;
    bool m_entryLoadsFinished = false;
    QList<Notification::CreateObserver::Ptr> m_entryLoads;
    int m_entryLoadsPruneSize = 64;
    QMutex m_groupMutex;
    bool m_groupOpen = false;
    QSet<QString> m_groupEntries;
    QVector<StorageImplementation::EntryElementWrites> m_groupWrites;
    QList<std::weak_ptr<Shared::Hierarchy::HierarchyNode>> m_groupElements;
};

} // namespace Bramlet::AppData::Storages
