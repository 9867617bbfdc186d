#pragma once

// For tests that link Quenby: the framework core's SQLite storage plug-in, loaded once per
// process from a folder of its own (the build's plug-in folder also holds application modules).
#include "Testing/Helpers.h"

#include <Utilities/CoreLibrary.h>

#include <QFile>
#include <QTemporaryDir>

namespace Testing {

inline bool LoadSqliteStoragePlugin()
{
    static const bool loaded = [] {
        static const QTemporaryDir folder;
        const QString name = QStringLiteral("libLindquar.so");
        return QFile::copy(BuildPath(QStringLiteral("lib/plugins/") + name),
                           folder.filePath(name)) &&
               Utilities::AddPluginSearchPath(folder.path());
    }();
    return loaded;
}

} // namespace Testing
