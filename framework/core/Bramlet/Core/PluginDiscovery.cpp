#include "PluginDiscovery.h"

#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/AppData/utils/RepositoryProvider.h>
#include <Bramlet/Core/InterfaceHash.h>
#include <Bramlet/Core/InternalSettings.h>
#include <Bramlet/Core/LibraryState.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <QDir>
#include <QLibrary>
#include <QWriteLocker>

namespace Bramlet::Core {

namespace {

QStringList pluginDiscoverySearchPaths;

// Offers every matching library file of the folder the factory; returns the sum of the counts
// the plug-ins report. Loaded libraries stay loaded, also those without the symbol.
template<typename RegisterFunction, typename Factory>
int LoadPluginLibraries(const QString &directory, const QStringList &nameFilters,
                        const int &versionNumber, const QString &symbolName,
                        VersionInformationList *versions, Factory *factory,
                        const QString &interfaceHash)
{
    int registered = 0;
    const QFileInfoList files =
        QDir(directory).entryInfoList(nameFilters, QDir::Files, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        QLibrary library(file.absoluteFilePath(), versionNumber);
        if (!library.load())
            continue;
        const auto function =
            reinterpret_cast<RegisterFunction>(library.resolve(symbolName.toLatin1().constData()));
        if (function)
            registered += function(versions, factory, interfaceHash);
    }
    return registered;
}

} // namespace

bool RegisterPluginSearchPath(const QString &path)
{
    {
        QWriteLocker locker(GetPluginSearchPathLock());
        if (pluginDiscoverySearchPaths.contains(path))
            return false;
        pluginDiscoverySearchPaths.append(path);
    }
    return LoadPluginsFromPath(path);
}

bool LoadPluginsFromPath(const QString &path)
{
    const QString hash = QString::fromLatin1(InterfaceHash);
    VersionInformationList versions;
    {
        QWriteLocker locker(GetAppConfigRepositoryLock());
        LoadPluginLibraries<RegisterBackendInstanceFunction>(
            path, {QStringLiteral("*.dll"), QStringLiteral("*.so"), QStringLiteral("*.bp")}, 1,
            QStringLiteral("registerBackendInstance"), &versions,
            static_cast<BackendFactory *>(AppConfig::utils::RepositoryProvider::getInstance()),
            hash);
    }
    {
        QWriteLocker locker(GetAppDataRepositoryLock());
        LoadPluginLibraries<RegisterStorageInstanceFunction>(
            path, {QStringLiteral("*.dll"), QStringLiteral("*.so"), QStringLiteral("*.sp")}, 1,
            QStringLiteral("registerStorageInstance"), &versions,
            static_cast<StorageFactory *>(AppData::utils::RepositoryProvider::getInstance()), hash);
    }
    PublishRegisteredTypes();
    const bool published = PublishVersionInformation(versions);
    qDeleteAll(versions);
    return published;
}

} // namespace Bramlet::Core
