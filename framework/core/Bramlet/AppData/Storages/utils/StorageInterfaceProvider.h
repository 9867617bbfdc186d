#pragma once

#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>
#include <Bramlet/AppData/utils/AppDataRepositoryEventThreadUser.h>
#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/PropertyContainer.h>

namespace Bramlet::AppData::Storages::utils {

// The storage node's data: its create data, its back end and its load status.
class StorageInterfaceProvider : public Shared::Hierarchy::HierarchyNodeInstance,
                                 public Interfaces::StorageInterface,
                                 public Shared::PropertyContainer<StorageCreateData>,
                                 public AppData::utils::AppDataRepositoryEventThreadUser
{
    Q_OBJECT

public:
    explicit StorageInterfaceProvider(const StorageCreateData &createData);

    QString getType() const override;
    QStringList getTypeNames() const override;
    QString getDescription() const override;
    bool setDescription(const QString &description) override;
    QString getName() const override;
    QString getId() const override;
    LoadStatus getLoadStatus() const override;
    virtual bool setLoadStatus(const LoadStatus &status);

    std::shared_ptr<StorageImplementation> getImplementation() const;
    StorageConnectionOptions getConnectionOptions() const;

protected:
    ~StorageInterfaceProvider() override;

private:
    LoadStatus m_loadStatus = NotLoaded;
};

} // namespace Bramlet::AppData::Storages::utils
