#pragma once

#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>

#include <QString>

// The exports through which a host loads, starts and stops the measurement logic. Hosts
// resolve them by name; the library's exports are serialised by one library lock, under which
// the step-type plug-ins register and unregister.
extern "C" {

// 0 started now, 1 already started, -1 the library's version record could not be stored.
AMBRISK_EXPORT int initializeLibrary();
// Lets the plug-ins unregister their step types; nothing else is released. 0 stopped now, 1 not
// started.
AMBRISK_EXPORT int uninitializeLibrary();
// Refuses new executions and ends every running one, its threads joined, as uninitializeLibrary
// does first; the step types stay. From a thread other than the executions' own, while theirs
// serves its events: a host's shut-down waits there for steps slow to stop, and its GUI thread
// does not.
AMBRISK_EXPORT void endExecutions();
// 0 path scanned and every plug-in's version record stored, -1 a record could not be stored,
// -2 empty path or a path given before.
AMBRISK_EXPORT int addPluginSearchPath(const QString &path);
// False for a null pointer; otherwise writes the interface hash.
AMBRISK_EXPORT bool getLibraryHash(QString *hash);
// With a count pointer, the number of version identifiers; with a value pointer, the value of
// the identifier at the index (and its name when asked). False when neither was asked for.
AMBRISK_EXPORT bool getVersionInformation(const int *index, QString *value, QString *identifier,
                                          int *count);
// The context of that name, created on first use and kept while somebody holds it. False (and
// the out pointer untouched) while the library is not started or for an empty name.
AMBRISK_EXPORT bool getMeasurementLogicInterface(
    const QString &name, Ambrisk::MeasurementLogic::MeasurementLogicInterfacePtr *measurementLogic);
}
