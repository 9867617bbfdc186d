#pragma once

#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <QList>

// The exports through which the measurement logic hands the plug-in its step-type repository.
extern "C" {

// Adds the plug-in's version record and registers its step types when the interface hash is
// the plug-in's own; the number of identifiers the repository accepted, 0 on failure.
Q_DECL_EXPORT int
registerStepTypes(QList<Shared::VersionInformation::VersionInformation> &versions,
                  Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository,
                  const QString &interfaceHash);
// Removes the plug-in's step types; the number of identifiers the repository removed.
Q_DECL_EXPORT int
unregisterStepTypes(Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository);
}
