#pragma once

#include <Shared/Export.h>

#include <QString>

#include <memory>

namespace Ambrisk::MeasurementLogic {
class MeasurementLogicInterface;
}

// The measurement logic as every module reaches it. It is loaded once per process, by the
// first of these calls; after UnloadMeasurementLogicLibrary (or a refused library) the getter
// returns null.
namespace Utilities::MeasurementLogic {

// Hands the path to the step-type plug-in scan; false for a path given before, or when the
// library is not loaded or did not accept the path.
QUENBY_EXPORT bool AddPluginSearchPath(const QString &path);
// The interface the measurement logic keeps under that name.
QUENBY_EXPORT std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface>
GetMeasurementLogicInterface(const QString &name);
// Ends every execution and joins its threads, refusing new ones; the library stays loaded. Called
// from a thread other than the GUI thread while that thread serves its events, a step slow to stop
// holds the caller only. A library never loaded is not loaded for it.
QUENBY_EXPORT void EndMeasurementLogicExecutions();
// Stops and releases the library; it is not loaded again in this process. Its stop ends every
// execution and joins its threads. A library never loaded is not loaded just to be stopped.
QUENBY_EXPORT void UnloadMeasurementLogicLibrary();
// True once the library has been unloaded: no execution runs any more.
QUENBY_EXPORT bool IsMeasurementLogicUnloaded();

} // namespace Utilities::MeasurementLogic
