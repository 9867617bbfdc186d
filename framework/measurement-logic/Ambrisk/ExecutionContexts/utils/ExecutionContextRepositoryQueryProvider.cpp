#include "ExecutionContextRepositoryQueryProvider.h"

#include <Ambrisk/utils/AttributeReading.h>

#include <Shared/Logging/Log.h>

namespace Ambrisk::ExecutionContexts::utils {

ExecutionContextRepositoryQueryProvider::ExecutionContextRepositoryQueryProvider(
    const Ambrisk::utils::MeasurementLogicContextContainer &container)
    : MeasurementLogicContextContainer(container)
{}

ExecutionContextRepositoryQueryProvider::~ExecutionContextRepositoryQueryProvider() = default;

QStringList ExecutionContextRepositoryQueryProvider::getExecutionContextUuids()
{
    return Ambrisk::utils::ReadChildNames(*this, getContextPath());
}

Interfaces::ExecutionContextInterfacePtr
ExecutionContextRepositoryQueryProvider::getExecutionContextByUuid(const QString &uuid) const
{
    if (uuid.isEmpty()) {
        MODULE_LOG().warning() << "ExecutionContextRepositoryQueryProvider::"
                                  "getExecutionContextByUuid() empty UUID is not "
                               << "supported";
        return nullptr;
    }
    const auto query = Ambrisk::utils::GetQueryInterface(*this);
    if (!query)
        return nullptr;
    const QString path = getAbsolutePath(uuid);
    const auto attribute = query->getAttribute(path);
    if (!attribute || !attribute->isValid()) {
        MODULE_LOG().warning() << "ExecutionContextRepositoryQueryProvider::"
                                  "getExecutionContextByUuid() found empty "
                               << "execution_context instance under path=" << path;
        return nullptr;
    }
    QVariant value;
    attribute->readValue(value, 0);
    const auto context = value.value<Interfaces::ExecutionContextInterfacePtr>();
    if (!context) {
        MODULE_LOG().warning() << "ExecutionContextRepositoryQueryProvider::"
                                  "getExecutionContextByUuid() found invalid "
                               << "execution_context instance under path=" << path;
    }
    return context;
}

Interfaces::ExecutionContextInterfacePtr
ExecutionContextRepositoryQueryProvider::getExecutionContextByUuid(const QString &uuid)
{
    return static_cast<const ExecutionContextRepositoryQueryProvider *>(this)
        ->getExecutionContextByUuid(uuid);
}

QStringList ExecutionContextRepositoryQueryProvider::getExecutionContextNames() const
{
    return QStringList();
}

QStringList ExecutionContextRepositoryQueryProvider::getExecutionContextNames()
{
    return QStringList();
}

} // namespace Ambrisk::ExecutionContexts::utils
