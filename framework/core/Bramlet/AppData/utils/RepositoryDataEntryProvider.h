#pragma once

#include <Bramlet/AppConfig/InternalSettingsProvider.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/Notification/Observer.h>
#include <Shared/Hierarchy/HierarchyNode.h>

namespace Bramlet::Notification {
class ThreadPool;
}

namespace Bramlet::AppData::Data::Entries {
struct EntryInfo;
}

namespace Bramlet::AppData::utils {

// Adds entries through entry create tasks on the repository's pool, finds the loaded ones by
// classification and name, uuid or path pattern, and removes them from storages and tree.
class RepositoryDataEntryProvider : public AppConfig::InternalSettingsProvider,
                                    public Interfaces::RepositoryDataEntryInterface
{
public:
    RepositoryDataEntryProvider(const Shared::Hierarchy::HierarchyNode::Ptr &root,
                                Notification::ThreadPool *pool);
    ~RepositoryDataEntryProvider() override;

    std::shared_ptr<const Interfaces::DataEntryInterface>
    getDataEntryByName(const QString &classification, const QString &name) const override;
    std::shared_ptr<Interfaces::DataEntryInterface>
    getDataEntryByName(const QString &classification, const QString &name) override;
    std::shared_ptr<const Interfaces::DataEntryInterface>
    getDataEntryByUuid(const QString &uuid) const override;
    std::shared_ptr<Interfaces::DataEntryInterface>
    getDataEntryByUuid(const QString &uuid) override;
    EntryList queryDataEntries(const QString &pattern) const override;
    std::shared_ptr<Interfaces::DataEntryInterface>
    addDataEntry(const QString &storageName, const QString &classification, const QString &name,
                 const CategoryType &categoryType, const QString &categoryDetail,
                 const PersistenceType &persistence) override;
    std::shared_ptr<Interfaces::DataEntryInterface>
    addDataEntryExtended(const QString &storageName,
                         const QHash<QString, QVariant> &specification) override;
    int removeDataEntries(const QString &pattern) override;
    // True when the entry was loaded or a storage removed its record.
    bool removeDataEntry(const QString &uuid) override;
    bool removeDataEntryFromStorage(const QString &storageName, const QString &uuid) override;

    bool isTaskProcessingEnabled() const;
    // Fills the record from the specification and starts the entry create task without
    // waiting; empty when no task was started.
    Notification::CreateObserver::Ptr
    addDataEntryAsynchronous(const QString &storageName,
                             const QHash<QString, QVariant> &specification,
                             const std::shared_ptr<Data::Entries::EntryInfo> &info);

    // The specification that addDataEntry() hands on.
    static QHash<QString, QVariant> MakeEntrySpecification(const QString &classification,
                                                           const QString &name,
                                                           const CategoryType &categoryType,
                                                           const QString &categoryDetail,
                                                           const PersistenceType &persistence);

private:
    QString getPathSeparator() const;
    std::shared_ptr<Interfaces::DataEntryInterface> findByName(const QString &classification,
                                                               const QString &name) const;
    std::shared_ptr<Interfaces::DataEntryInterface> findByUuid(const QString &uuid) const;
    bool removeLoadedEntry(const QString &uuid);

    const Shared::Hierarchy::HierarchyNode::Ptr m_root;
    Notification::ThreadPool *const m_pool;
};

} // namespace Bramlet::AppData::utils
