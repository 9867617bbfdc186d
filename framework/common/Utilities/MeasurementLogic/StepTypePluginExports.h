#pragma once

// The exports of a step-type plug-in, written once for every module that offers step types. A
// module's source file includes this header and adds
//
//     SUITE_STEP_TYPE_PLUGIN_EXPORTS()
//
// Its step types are those that its self-registrations put into the registration instance under
// the module's name (MODULE_NAME).
#include <Ambrisk/MeasurementLogic/InterfaceHash.h>
#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

#include <Shared/Logging/Log.h>
#include <Shared/VersionInformation/VersionInformation.h>

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>
#include <Utilities/MeasurementLogic/StepTypeRegistrationInstance.h>

#include <QList>

namespace Utilities::MeasurementLogic {

// Adds the module's version record and registers its step types when the interface hash is the
// module's own; the number of identifiers the repository accepted, 0 on failure.
inline Q_DECL_HIDDEN int
RegisterModuleStepTypes(QList<Shared::VersionInformation::VersionInformation> &versions,
                        Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository,
                        const QString &interfaceHash)
{
    if (interfaceHash != QLatin1String(Ambrisk::MeasurementLogic::InterfaceHash)) {
        MODULE_LOG().critical() << "Failed to load '" << MODULE_NAME
                                << "' due to mismatching interface hash";
        return 0;
    }
    if (!repository) {
        MODULE_LOG().critical() << "Failed to load '" << MODULE_NAME
                                << "' due to mismatching step type repository";
        return 0;
    }
    Shared::VersionInformation::VersionInformation version;
    version.addVersionInformationData(
        QStringLiteral(MODULE_NAME), QStringLiteral(":/%1.vft").arg(QStringLiteral(MODULE_NAME)),
        Utilities::ApplicationModules::GetModuleFileInfo().absoluteFilePath());
    versions.append(version);
    // The module is named here: a literal in a default argument of a shared header is one
    // object for the whole process, so it would name whichever module used it first.
    return Shared::Singleton<StepTypeRegistrationInstance>::getInstance()
        ->registerProductsIntoStepTypeRepository(repository, QStringLiteral(MODULE_NAME));
}

// Removes the module's step types; the number of identifiers the repository removed.
inline Q_DECL_HIDDEN int
UnregisterModuleStepTypes(Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository)
{
    if (!repository) {
        MODULE_LOG().critical() << "Failed to unload '" << MODULE_NAME
                                << "' due to mismatching step type repository";
        return 0;
    }
    return Shared::Singleton<StepTypeRegistrationInstance>::getInstance()
        ->unregisterProductsFromStepTypeRepository(repository, QStringLiteral(MODULE_NAME));
}

} // namespace Utilities::MeasurementLogic

#define SUITE_STEP_TYPE_PLUGIN_EXPORTS()                                                           \
    extern "C" Q_DECL_EXPORT int registerStepTypes(                                                \
        QList<Shared::VersionInformation::VersionInformation> &versions,                           \
        Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository,                   \
        const QString &interfaceHash)                                                              \
    {                                                                                              \
        return ::Utilities::MeasurementLogic::RegisterModuleStepTypes(versions, repository,        \
                                                                      interfaceHash);              \
    }                                                                                              \
    extern "C" Q_DECL_EXPORT int unregisterStepTypes(                                              \
        Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository)                   \
    {                                                                                              \
        return ::Utilities::MeasurementLogic::UnregisterModuleStepTypes(repository);               \
    }
