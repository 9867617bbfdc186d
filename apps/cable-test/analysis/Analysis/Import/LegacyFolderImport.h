#pragma once

#include "ImportProperties.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMap>
#include <QString>

#include <functional>

class QObject;

// Finding legacy measurement folders below a folder and importing one into a new measurement
// file; the shots follow through a separate request (see shotImportRequest).
namespace Analysis::Import {

// How deep below the searched folder legacy folders are looked for, and the most subfolders a
// folder may have to be searched through.
constexpr int cLegacySearchDepth = 4;
constexpr int cLegacySearchMaxSubfolders = 6;
// How long a new storage that is still loading is waited for.
constexpr int cImportStorageTimeoutMs = 30000;

// The importable folders at and below the path by absolute path; folders that are no import
// source are logged at debug level.
QMap<QString, ImportPropertiesPtr> findLegacyFolders(const QString &path,
                                                     const int &depth = cLegacySearchDepth);

// "<folder name> yyyyMMdd_hhmmss.tdac".
QString importFileName(const QString &sourcePath, const QDateTime &time);

// Awaits the end of the storage's load without blocking (in the context's thread, nothing once
// the context is gone): done(true) once it is no longer loading, done(false) when it still is
// after the time-out.
void awaitStorageLoad(const Importer::StoragePtr &storage, const int &timeoutMs, QObject *context,
                      const std::function<void(bool)> &done);

// The storage of the measurement file, created when the repository has none, handed to done once
// it has loaded; null when it cannot be created or is still loading after the time-out.
void openImportStorage(const QString &filePath, QObject *context,
                       const std::function<void(const Importer::StoragePtr &)> &done,
                       const int &timeoutMs = cImportStorageTimeoutMs);

// The request for the shot import: "source_path", "storage_name" and "test_uuid".
QJsonDocument shotImportRequest(const QString &sourcePath, const QString &storageName,
                                const QString &testUuid);

struct LegacyImportResult
{
    QString filePath;    // the new measurement file
    QString storageName; // its storage's name
    QString testUuid;    // the stored test; empty on failure
    QString error;       // the text for the operator; empty on success
};

// Reads the source when its test is not yet valid, creates the file in the folder, awaits its
// storage and commits the entries into it; done gets the result (in the context's thread, never
// once the context is gone). On failure the file this import created is closed and deleted.
void importLegacyFolder(const ImportPropertiesPtr &source, const QString &folder,
                        const QDateTime &time, QObject *context,
                        const std::function<void(const LegacyImportResult &)> &done,
                        const int &timeoutMs = cImportStorageTimeoutMs);

} // namespace Analysis::Import
