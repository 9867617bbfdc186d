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

} // namespace Ambrisk::StepTypes
