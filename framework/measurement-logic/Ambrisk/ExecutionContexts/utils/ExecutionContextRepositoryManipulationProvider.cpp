#include "ExecutionContextRepositoryManipulationProvider.h"

#include <Ambrisk/ExecutionContexts/ExecutionContext.h>
#include <Ambrisk/utils/AttributeReading.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QUuid>

namespace Ambrisk::ExecutionContexts::utils {

ExecutionContextRepositoryManipulationProvider::ExecutionContextRepositoryManipulationProvider(
    const Ambrisk::utils::MeasurementLogicContextContainer &container)
    : MeasurementLogicContextContainer(container)
{}

ExecutionContextRepositoryManipulationProvider::~ExecutionContextRepositoryManipulationProvider() =
    default;

QString
ExecutionContextRepositoryManipulationProvider::createExecutionContext(const QString &containerId)
{
    const QString uuid = QUuid::createUuid().toString();
    const auto context = std::make_shared<ExecutionContext>(createSubContainer(uuid));
    ExecutionContext::List(context);
    if (!context->loadSequencesFromContainer(containerId))
        return QString();
    const auto repository = getRepository();
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    if (!manipulation)
        return QString();
    const bool created = manipulation->createAttribute(
        context->getContextPath(),
        QVariant::fromValue<Interfaces::ExecutionContextInterfacePtr>(context),
        Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadAccess);
    return created ? uuid : QString();
}

bool ExecutionContextRepositoryManipulationProvider::removeExecutionContext(const QString &uuid)
{
    const auto repository = getRepository();
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    if (!manipulation)
        return false;
    const QString path = getAbsolutePath(uuid);
    // Its executions use the subtree: they end before it goes, whoever still holds the context.
    const auto context = std::dynamic_pointer_cast<ExecutionContext>(
        Ambrisk::utils::ReadAttributeValue(*this, path, 0)
            .value<Interfaces::ExecutionContextInterfacePtr>());
    if (context)
        context->endExecutions();
    return manipulation->deleteAttribute(path, Bramlet::Notification::AnyDeletePoint);
}

} // namespace Ambrisk::ExecutionContexts::utils
