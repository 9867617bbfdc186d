#pragma once

#include <Shared/Export.h>

#include <QString>

namespace Shared::VersionInformation {

// Absolute path of the library file that holds this copy of the foundation code (each library
// that compiles the foundation in gets its own); empty when it cannot be found.
QUENBY_EXPORT QString GetOwnModuleFilePath();

// Absolute path of the running program; empty on failure, with the system's error code in
// errorCode when one is given.
QUENBY_EXPORT QString GetProgramFilePath(int *errorCode = nullptr);

} // namespace Shared::VersionInformation
