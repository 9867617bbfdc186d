#include "ExecutionContextRepositoryManipulationProvider.h"

#include <Ambrisk/ExecutionContexts/ExecutionContext.h>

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
    return manipulation && manipulation->deleteAttribute(getAbsolutePath(uuid),
                                                         Bramlet::Notification::AnyDeletePoint);
}

} // namespace Ambrisk::ExecutionContexts::utils
