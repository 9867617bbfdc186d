#pragma once

#include <Ambrisk/StepTypes/StepTypePluginFunctions.h>

namespace Ambrisk::StepTypes {

// Loads every library of the directory that matches the name filters and calls its export of
// that name; the sum of the counts the plug-ins report. Files that do not load or lack the
// export are skipped; loaded libraries stay loaded.
int LoadStepTypePlugins(const QString &path, const QStringList &nameFilters,
                        const QString &exportName, VersionInformationList *versions,
                        Interfaces::StepTypeRepositoryInterface *repository,
                        const QString &interfaceHash);

// Lets every module with a version record under measurement_logic.modules unregister its step
// types from the process-wide registry.
void unloadExternalStepTypes();

} // namespace Ambrisk::StepTypes
