/*
 * Keeps the step-type creators of the process in one shared factory and notes in m_owners which
 * module an identifier came from. registerModuleProduct fills both,
 * registerProductsIntoStepTypeRepository then offers a module's share to a repository, and
 * unregisterProductsFromStepTypeRepository takes it out again. Both repository calls select
 * through moduleIdentifiers, so they follow the same rule of ownership.
 */
#include "StepTypeRegistrationInstance.h"

#include <Shared/Logging/Log.h>

#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

namespace Shared {

// The one instantiation behind the header's extern template declaration; without it, code that
// uses the factory elsewhere would not link.
template class Factory<
    Ambrisk::StepTypes::Interfaces::StepTypeInterface, QString,
    std::shared_ptr<Ambrisk::StepTypes::Interfaces::StepTypeInterface>,
    std::function<std::shared_ptr<Ambrisk::StepTypes::Interfaces::StepTypeInterface>()>>;

template<>
Utilities::MeasurementLogic::StepTypeRegistrationInstance *
Singleton<Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance()
{
    // The constructor and destructor are protected, so a local derived type is needed to create
    // the object.
    struct Instance : Utilities::MeasurementLogic::StepTypeRegistrationInstance
    {};
    // Built at the first call, so a static object of a module can register during loading,
    // whatever the order of initialisation.
    static Instance instance;
    return &instance;
}

} // namespace Shared

namespace Utilities::MeasurementLogic {

StepTypeRegistrationInstance::StepTypeRegistrationInstance() = default;

StepTypeRegistrationInstance::~StepTypeRegistrationInstance() = default;

int StepTypeRegistrationInstance::registerProductsIntoStepTypeRepository(
    Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository,
    const QString &module) const
{
    if (!repository) {
        MODULE_LOG().critical()
            << "StepTypeRegistrationInstance::registerProductsIntoStepTypeRepository() failed to "
               "register "
            << "step types for module '" << module << "' due to mismatching step type repository";
        return 0;
    }
    const QHash<QString, CreatorType> creators = getRegisteredProducts();
    int count = 0;
    // A refused identifier is not counted and does not stop the rest: three offered and one
    // refused gives 2.
    for (const QString &identifier : moduleIdentifiers(module)) {
        if (repository->registerStepTypeByName(identifier, creators.value(identifier)))
            ++count;
    }
    return count;
}

int StepTypeRegistrationInstance::unregisterProductsFromStepTypeRepository(
    Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository, const QString &module)
{
    MODULE_LOG().debug()
        << "StepTypeRegistrationInstance::unregisterProductsFromStepTypeRepository() module="
        << module << " repository=" << static_cast<qint64>(reinterpret_cast<quintptr>(repository));
    if (!repository) {
        MODULE_LOG().critical()
            << "StepTypeRegistrationInstance::unregisterProductsFromStepTypeRepository()"
            << " failed to unregister "
            << "step types for module=" << module << " due to mismatching step type repository";
        return 0;
    }
    int count = 0;
    // The list is a separate copy made before the loop, so removing products and owners inside it
    // does not disturb the iteration.
    for (const QString &identifier : moduleIdentifiers(module)) {
        if (repository->unregisterStepTypeByName(identifier))
            ++count;
        unregisterProduct(identifier);
        // With the owner gone, a later unregisterModuleProduct from a StepTypeSelfRegistration
        // destructor finds no match and returns false.
        m_owners.remove(identifier);
    }
    return count;
}

bool StepTypeRegistrationInstance::registerModuleProduct(const QString &module,
                                                         const QString &identifier,
                                                         const CreatorType &creator)
{
    if (!registerProduct(identifier, creator))
        return false;
    // The owner is recorded only after the factory accepted the identifier; doing it earlier would
    // hand an identifier already taken to the second module.
    m_owners.insert(identifier, module);
    return true;
}

bool StepTypeRegistrationInstance::unregisterModuleProduct(const QString &module,
                                                           const QString &identifier)
{
    if (m_owners.value(identifier) != module)
        return false;
    m_owners.remove(identifier);
    return unregisterProduct(identifier);
}

// Selects the identifiers owned by the module and those without an owner. With A owned by M1, B by
// M2 and C by nobody, a call for M1 gives A and C.
QList<QString> StepTypeRegistrationInstance::moduleIdentifiers(const QString &module) const
{
    QList<QString> identifiers;
    for (const QString &identifier : getRegisteredProductIdentifier()) {
        const auto owner = m_owners.constFind(identifier);
        if (owner == m_owners.constEnd() || owner.value() == module)
            identifiers.append(identifier);
    }
    return identifiers;
}

} // namespace Utilities::MeasurementLogic
