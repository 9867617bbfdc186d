#include "StepTypeManagedRepository.h"

#include <Ambrisk/StepTypes/utils/StepTypeRepositoryProvider.h>

#include <Shared/Logging/Log.h>

#include <QReadWriteLock>

namespace Ambrisk::StepTypes::utils {

StepTypeManagedRepository::StepTypeManagedRepository(
    const Ambrisk::utils::MeasurementLogicContextContainer &container, QReadWriteLock *stepTypeLock)
    : MeasurementLogicContextContainer(container), m_stepTypeLock(stepTypeLock)
{}

StepTypeManagedRepository::~StepTypeManagedRepository() = default;

QStringList StepTypeManagedRepository::getStepTypeNames()
{
    QReadLocker locker(m_stepTypeLock);
    return StepTypeRepositoryProvider::getInstance()->getStepTypeNames();
}

Interfaces::StepTypeInterface::Ptr
StepTypeManagedRepository::createStepTypeByName(const QString &name)
{
    QReadLocker locker(m_stepTypeLock);
    return StepTypeRepositoryProvider::getInstance()->createStepTypeByName(name);
}

bool StepTypeManagedRepository::registerStepTypeByName(const QString &name,
                                                       const Interfaces::StepTypeCreator &creator)
{
    QWriteLocker locker(m_stepTypeLock);
    const bool registered =
        StepTypeRepositoryProvider::getInstance()->registerStepTypeByName(name, creator);
    if (!registered) {
        MODULE_LOG().warning() << "StepTypeManagedRepository::registerStepTypeByName() could not "
                                  "register step type creator with"
                               << " name=" << name;
    }
    return registered;
}

bool StepTypeManagedRepository::unregisterStepTypeByName(const QString &name)
{
    QWriteLocker locker(m_stepTypeLock);
    return StepTypeRepositoryProvider::getInstance()->unregisterStepTypeByName(name);
}

} // namespace Ambrisk::StepTypes::utils
