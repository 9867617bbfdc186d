#include "StorageInterfaceProvider.h"

#include "Bramlet/AppData/Storages/StorageImplementation.h"

#include <Shared/Synchronization/ScopedLock.h>

#include <QUuid>

namespace Bramlet::AppData::Storages::utils {

StorageInterfaceProvider::StorageInterfaceProvider(const StorageCreateData &createData)
    : Shared::Hierarchy::HierarchyNodeInstance(QUuid::createUuid().toString())
    , Shared::PropertyContainer<StorageCreateData>(createData)
    , AppData::utils::AppDataRepositoryEventThreadUser(this)
{}

StorageInterfaceProvider::~StorageInterfaceProvider() = default;

QString StorageInterfaceProvider::getType() const
{
    Shared::Synchronization::ScopedLock lock(this);
    return properties().type;
}

QStringList StorageInterfaceProvider::getTypeNames() const
{
    const auto implementation = getImplementation();
    return implementation ? implementation->getTypeNames() : QStringList();
}

QString StorageInterfaceProvider::getDescription() const
{
    Shared::Synchronization::ScopedLock lock(this);
    return properties().description;
}

bool StorageInterfaceProvider::setDescription(const QString &description)
{
    if (description.isEmpty())
        return false;
    Shared::Synchronization::ScopedLock lock(this);
    properties().description = description;
    return true;
}

QString StorageInterfaceProvider::getName() const
{
    Shared::Synchronization::ScopedLock lock(this);
    return properties().name;
}

QString StorageInterfaceProvider::getId() const
{
    return HierarchyNodeInstance::getId();
}

LoadStatus StorageInterfaceProvider::getLoadStatus() const
{
    Shared::Synchronization::ScopedLock lock(this);
    return m_loadStatus;
}

bool StorageInterfaceProvider::setLoadStatus(const LoadStatus &status)
{
    if (status == UnknownLoadStatus)
        return false;
    Shared::Synchronization::ScopedLock lock(this);
    m_loadStatus = status;
    return true;
}

std::shared_ptr<StorageImplementation> StorageInterfaceProvider::getImplementation() const
{
    Shared::Synchronization::ScopedLock lock(this);
    return properties().implementation;
}

StorageConnectionOptions StorageInterfaceProvider::getConnectionOptions() const
{
    Shared::Synchronization::ScopedLock lock(this);
    return properties().options;
}

} // namespace Bramlet::AppData::Storages::utils
