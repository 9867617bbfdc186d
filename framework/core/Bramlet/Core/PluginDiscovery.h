#pragma once

#include <Bramlet/AppConfig/Backends/BackendFactory.h>
#include <Bramlet/AppData/Storages/StorageImplementation.h>

#include <QList>
#include <QString>

namespace Shared::VersionInformation {
class VersionInformation;
}

namespace Bramlet::Core {

using VersionInformationList = QList<Shared::VersionInformation::VersionInformation *>;
// The factories handed to plug-ins: the repository providers' own creator tables.
using BackendFactory = AppConfig::Backends::BackendFactory;
using StorageFactory = AppData::Storages::StorageFactory;

// What a plug-in exports: it appends its version information to the list and registers its
// creators in the factory when the hash is the one it was built with, and returns how many
// creators it registered.
using RegisterBackendInstanceFunction = int (*)(VersionInformationList *, BackendFactory *,
                                                const QString &);
using RegisterStorageInstanceFunction = int (*)(VersionInformationList *, StorageFactory *,
                                                const QString &);

// Adds a search path and loads its plug-ins; false when the path was added before. Paths are
// compared exactly and never removed.
bool RegisterPluginSearchPath(const QString &path);
// Offers every backend and storage plug-in of the folder the factories, then publishes the
// registered types and the plug-ins' version information.
bool LoadPluginsFromPath(const QString &path);

} // namespace Bramlet::Core
