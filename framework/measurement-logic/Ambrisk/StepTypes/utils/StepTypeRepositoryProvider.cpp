/*
 * Keeps step-type creators by name and builds steps from them. Registration stores the creator
 * first and then extends the list of names in the configuration; creation looks the creator up and
 * runs it. These paths share one lock, which each method holds until it returns.
 */
#include "StepTypeRepositoryProvider.h"

#include <Bramlet/Notification/NotificationPoints.h>

#include <Shared/Logging/Log.h>

#include <Ambrisk/utils/AttributeLists.h>

namespace Ambrisk::StepTypes::utils {

StepTypeRepositoryProvider *StepTypeRepositoryProvider::getInstance()
{
    return Shared::Singleton<StepTypeRepositoryProvider>::getInstance();
}

StepTypeRepositoryProvider::StepTypeRepositoryProvider() = default;

StepTypeRepositoryProvider::~StepTypeRepositoryProvider() = default;

// A thread that holds this lock for reading may still list and create, and one that holds it for
// writing may still register and unregister. Mixing the two modes in one thread blocks it for
// good, even though the lock is recursive.
QReadWriteLock *StepTypeRepositoryProvider::getStepTypeLock()
{
    return &m_lock;
}

QStringList StepTypeRepositoryProvider::getStepTypeNames()
{
    QReadLocker locker(&m_lock);
    return getRegisteredProductIdentifier();
}

Interfaces::StepTypeInterface::Ptr
StepTypeRepositoryProvider::createStepTypeByName(const QString &name)
{
    if (name.isEmpty()) {
        MODULE_LOG().critical()
            << "StepTypeRepositoryProvider::createStepTypeByName() could not create step with "
               "empty name";
        return nullptr;
    }
    QReadLocker locker(&m_lock);
    if (!isProductRegistered(name)) {
        MODULE_LOG().critical() << "StepTypeRepositoryProvider::createStepTypeByName() could not "
                                   "create step, unknown name="
                                << name;
        return nullptr;
    }
    const Interfaces::StepTypeCreator creator = getRegisteredProducts().value(name);
    // A name can be registered with an empty creator; it then yields null without a log line,
    // unlike an unknown name.
    return creator ? creator() : nullptr;
}

bool StepTypeRepositoryProvider::registerStepTypeByName(const QString &name,
                                                        const Interfaces::StepTypeCreator &creator)
{
    // Held across the append as well, because that reads the whole list and writes it back: two
    // overlapping registrations could otherwise lose a name.
    QWriteLocker locker(&m_lock);
    if (!registerProduct(name, creator))
        return false;
    // A write passing any point returns before the value is stored; waiting for the stored
    // value keeps the next registration from reading the list without this name.
    return Ambrisk::utils::AppendElementsToAttributeList(
        QStringList{QStringLiteral("measurement_logic"), QStringLiteral("step_types"),
                    QStringLiteral("names")},
        QStringList{name}, Bramlet::Notification::PostUpdate);
}

bool StepTypeRepositoryProvider::unregisterStepTypeByName(const QString &name)
{
    QWriteLocker locker(&m_lock);
    // An unknown name counts as success, since the wanted state already holds; only a warning
    // tells the difference.
    if (!isProductRegistered(name)) {
        MODULE_LOG().warning() << "StepTypeRepositoryProvider::unregisterStepTypeByName() trying "
                                  "to unregister unknown type="
                               << name;
        return true;
    }
    MODULE_LOG().debug()
        << "StepTypeRepositoryProvider::unregisterStepTypeByName() unregistering type=" << name;
    unregisterProduct(name);
    return true;
}

} // namespace Ambrisk::StepTypes::utils
