#pragma once

#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <QList>

namespace Ambrisk::StepTypes {

using VersionInformationList = QList<Shared::VersionInformation::VersionInformation>;

// The exports of a step-type plug-in. Registration appends the plug-in's version record,
// registers its step types unless the interface hash differs from its own, and returns how many
// it registered; unregistration returns how many it removed.
using RegisterStepTypesFunction = int (*)(VersionInformationList *versions,
                                          Interfaces::StepTypeRepositoryInterface *repository,
                                          const QString &interfaceHash);
using UnregisterStepTypesFunction = int (*)(Interfaces::StepTypeRepositoryInterface *repository);

// Loads every library of the directory that matches the name filters and calls its export of
// that name; the sum of the counts the plug-ins report. Files that do not load or lack the
// export are skipped; loaded libraries stay loaded.
AMBRISK_EXPORT int LoadStepTypePlugins(const QString &path, const QStringList &nameFilters,
                                       const QString &exportName, VersionInformationList *versions,
                                       Interfaces::StepTypeRepositoryInterface *repository,
                                       const QString &interfaceHash);

// Lets every module with a version record under measurement_logic.modules unregister its step
// types from the process-wide registry.
AMBRISK_EXPORT void unloadExternalStepTypes();

} // namespace Ambrisk::StepTypes
