#include "BackendInterfaceProvider.h"

#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>

#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::AppConfig::Backends::utils {

BackendInterfaceProvider::BackendInterfaceProvider(const BackendCreateData &data)
    : HierarchyNodeInstance(data.name,
                            Core::RepositoryHierarchyThreadProvider::getInstance()->getThread())
    , PropertyContainer(data)
    , AppConfigRepositoryEventThreadUser(this)
{}

BackendInterfaceProvider::~BackendInterfaceProvider() = default;

QString BackendInterfaceProvider::getType() const
{
    return getCreateData().type;
}

QString BackendInterfaceProvider::getDescription() const
{
    return getCreateData().description;
}

QString BackendInterfaceProvider::getName() const
{
    return getId();
}

bool BackendInterfaceProvider::setDescription(const QString &description)
{
    if (description.isEmpty())
        return false;
    Shared::Synchronization::ScopedLock lock(this);
    properties().description = description;
    return true;
}

BackendCreateData BackendInterfaceProvider::getCreateData() const
{
    Shared::Synchronization::ScopedLock lock(this);
    return properties();
}

} // namespace Bramlet::AppConfig::Backends::utils
