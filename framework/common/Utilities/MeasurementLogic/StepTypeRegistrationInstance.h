#pragma once

#include <Shared/Export.h>
#include <Shared/Factory.h>
#include <Shared/Singleton.h>

#include <Ambrisk/StepTypes/Interfaces/StepTypeInterface.h>

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace Ambrisk::StepTypes::Interfaces {
class StepTypeRepositoryInterface;
}

namespace Utilities::MeasurementLogic {
class StepTypeRegistrationInstance;
}

namespace Shared {
// The registration instance lives in Quenby, so every module of the process shares it.
template<>
QUENBY_EXPORT Utilities::MeasurementLogic::StepTypeRegistrationInstance *
Singleton<Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance();

extern template class QUENBY_EXPORT
    Factory<Ambrisk::StepTypes::Interfaces::StepTypeInterface, QString,
            std::shared_ptr<Ambrisk::StepTypes::Interfaces::StepTypeInterface>,
            std::function<std::shared_ptr<Ambrisk::StepTypes::Interfaces::StepTypeInterface>()>>;
} // namespace Shared

namespace Utilities::MeasurementLogic {

using StepTypeFactory = Shared::Factory<
    Ambrisk::StepTypes::Interfaces::StepTypeInterface, QString,
    std::shared_ptr<Ambrisk::StepTypes::Interfaces::StepTypeInterface>,
    std::function<std::shared_ptr<Ambrisk::StepTypes::Interfaces::StepTypeInterface>()>>;

// The creators of the step types that the modules of the process registered, by identifier.
// Each identifier registered through registerModuleProduct belongs to its module: a module
// hands only its own identifiers to a repository and takes only its own out again, so unloading
// one step-type module leaves the others' step types in place. Identifiers registered through
// the plain factory interface belong to no module and go with every module's calls.
// The module defaults to the calling module's name (built at the call: a literal object of the
// header would be one object shared by every module). No lock: modules register and unregister
// while they are loaded and unloaded, one after the other.
class QUENBY_EXPORT StepTypeRegistrationInstance
    : public Shared::Singleton<StepTypeRegistrationInstance>,
      public StepTypeFactory
{
public:
    // Offers the module's identifiers with their creators to the repository; the number it took.
    int registerProductsIntoStepTypeRepository(
        Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository,
        const QString &module = QString::fromLatin1(MODULE_NAME)) const;
    // Asks the repository to remove the module's identifiers and forgets them whatever it
    // answers; the number it removed.
    int unregisterProductsFromStepTypeRepository(
        Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository,
        const QString &module = QString::fromLatin1(MODULE_NAME));

    // As registerProduct, recording the module as the identifier's owner.
    bool registerModuleProduct(const QString &module, const QString &identifier,
                               const CreatorType &creator);
    // Removes the identifier only when it belongs to the module.
    bool unregisterModuleProduct(const QString &module, const QString &identifier);

protected:
    StepTypeRegistrationInstance();
    ~StepTypeRegistrationInstance() override;

private:
    QList<QString> moduleIdentifiers(const QString &module) const;

    QHash<QString, QString> m_owners;
};

} // namespace Utilities::MeasurementLogic
