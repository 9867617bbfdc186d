#include "Bramlet/AppData/Storages/Storage.h"

#include "Bramlet/AppData/Storages/utils/StorageManipulationProvider.h"
#include "Bramlet/AppData/Storages/utils/StorageQueryProvider.h"
#include "Bramlet/AppData/utils/LoadStatusAttribute.h"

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

bool Storage::setLoadStatus(const LoadStatus &status)
{
    const AppData::utils::LoadStatusAttribute attribute(getNodePath()->getFullPath());
    attribute.ensureExists(getLoadStatus());
    if (!StorageInterfaceProvider::setLoadStatus(status))
        return false;
    return attribute.write(getLoadStatus());
}

} // namespace Bramlet::AppData::Storages
