#pragma once

#include <Utilities/MeasurementLogic/StepTypeRegistrationInstance.h>

#include <list>

namespace Utilities::MeasurementLogic {

// One static object per step type of a module: registers a creator of T under each identifier
// while the module loads and removes them again when it unloads. The first registration of an
// identifier wins; the identifiers belong to the module that instantiates this template.
template<typename T> class StepTypeSelfRegistration
{
public:
    StepTypeSelfRegistration(const std::list<QString> &identifiers,
                             StepTypeRegistrationInstance *instance)
    {
        if (!instance)
            return;
        const StepTypeFactory::CreatorType creator = []() {
            return std::static_pointer_cast<Ambrisk::StepTypes::Interfaces::StepTypeInterface>(
                std::make_shared<T>());
        };
        for (const QString &identifier : identifiers) {
            if (instance->registerModuleProduct(QString::fromLatin1(MODULE_NAME), identifier, creator))
                m_identifiers.push_back(identifier);
        }
    }

    // Removes only what this object registered: an identifier taken first by another type
    // stays with it.
    virtual ~StepTypeSelfRegistration()
    {
        StepTypeRegistrationInstance *instance =
            Shared::Singleton<StepTypeRegistrationInstance>::getInstance();
        for (const QString &identifier : m_identifiers)
            instance->unregisterModuleProduct(QString::fromLatin1(MODULE_NAME), identifier);
    }

    StepTypeSelfRegistration(const StepTypeSelfRegistration &) = delete;
    StepTypeSelfRegistration &operator=(const StepTypeSelfRegistration &) = delete;

private:
    // The identifiers this object registered, in the order given.
    std::list<QString> m_identifiers;
};

} // namespace Utilities::MeasurementLogic
