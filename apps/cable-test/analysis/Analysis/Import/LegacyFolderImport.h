#pragma once

#include "ImportProperties.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMap>
#include <QString>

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

// Waits, polling every 100 ms, while the storage is loading; false when it still is after the
// time-out.
bool waitForStorageLoad(const Importer::StoragePtr &storage, const int &timeoutMs);

// The storage of the measurement file, created when the repository has none; null when it
// cannot be created or is still loading after the time-out.
Importer::StoragePtr openImportStorage(const QString &filePath,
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

// Reads the source when its test is not yet valid, creates the file in the folder and commits
// the entries into it. On failure the file this import created is closed and deleted.
LegacyImportResult importLegacyFolder(const ImportPropertiesPtr &source, const QString &folder,
                                      const QDateTime &time,
                                      const int &timeoutMs = cImportStorageTimeoutMs);

} // namespace Analysis::Import
