#pragma once

#include <Bramlet/AppData/Storages/utils/StorageInterfaceProvider.h>
#include <Bramlet/Export.h>

namespace Bramlet::AppData::Storages {

namespace utils {
class StorageManipulationProvider;
class StorageQueryProvider;
} // namespace utils

// The node of one storage, a child of the repository's root; its loaded entries are its
// children.
class BRAMLET_EXPORT Storage : public utils::StorageInterfaceProvider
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

protected:
    ~Storage() override;

private:
    const std::shared_ptr<utils::StorageManipulationProvider> m_manipulationProvider;
    const std::shared_ptr<utils::StorageQueryProvider> m_queryProvider;
};

} // namespace Bramlet::AppData::Storages
