#pragma once

#include <Bramlet/Core/CoreLocalizationInterface.h>
#include <Bramlet/Core/CoreInterface.h>

#include <QString>

#include <memory>

// The seven exports through which a host loads, starts and stops the framework core. Hosts
// resolve them by name; only the library's own tests include this header.
extern "C" {

// 0 started now, 1 already started or stopping, -1 start-up failed (nothing stays started).
BRAMLET_EXPORT int initializeLibrary();
// 1 after a shut-down; otherwise the state found: 0 not started, 2 already stopping.
BRAMLET_EXPORT int uninitializeLibrary();
// 0 path added and scanned, -1 path already known, -2 empty path.
BRAMLET_EXPORT int addPluginSearchPath(const QString &path);
// False for a null pointer; otherwise writes the interface hash.
BRAMLET_EXPORT bool getLibraryHash(QString *hash);
// With a count pointer, the number of version identifiers; with a value pointer, the value of
// the identifier at the index (and its name when asked). False when neither was asked for.
BRAMLET_EXPORT bool getVersionInformation(const int &index, QString *value, QString *identifier,
                                          int *count);
// The core object while the library is started, else null. Owned by the library.
BRAMLET_EXPORT Bramlet::Core::CoreInterface *getCoreInterface();
// While started, a weak reference to the localization provider; true when it is alive.
BRAMLET_EXPORT bool
getLocalizationInterface(std::weak_ptr<Bramlet::Core::CoreLocalizationInterface> *localization);
}
