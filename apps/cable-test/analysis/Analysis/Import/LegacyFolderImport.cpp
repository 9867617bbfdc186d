/*
 * Finds legacy measurement folders by a bounded recursive search and imports one into a
 * measurement file. An import reads the source first, then names the file, opens or creates its
 * storage, waits for the load and for entries already stored, and commits last. The waits report
 * through callbacks, so what a later step needs is captured by value. Whether the file existed is
 * noted before the storage is opened, and that flag decides on a later failure whether the file is
 * discarded.
 */
#include "LegacyFolderImport.h"

#include "CorbanetImportProperties.h"

#include <Catalog/DacCatalogStorage.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>

#include <Shared/Logging/Log.h>

#include <Utilities/Conversion/TimeValueConverter.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QObject>

namespace Analysis::Import {

namespace {

// Tests the folder itself, then descends with one less depth. A depth of 0 still tests the folder
// but nothing below it: its subfolders are entered with -1 and return at once. The limit also ends
// loops through linked folders.
void SearchLegacyFolder(const QString &path, QMap<QString, ImportPropertiesPtr> &found,
                        const int &depth)
{
    const QDir folder(path);
    if (depth < 0 || !folder.isReadable() ||
        folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        return;
    const QString absolute = folder.absolutePath();
    const auto source = std::make_shared<CorbanetImportProperties>(absolute);
    // A match does not end the search: folders nested in an importable one are looked at too.
    if (source->isValid())
        found.insert(absolute, source);
    else
        MODULE_LOG().debug() << source->getErrorString();
    const QStringList subfolders =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Unsorted);
    // The folder itself was tested above, so one with 7 subfolders can still be found while
    // nothing below it is searched.
    if (subfolders.size() > cLegacySearchMaxSubfolders)
        return;
    for (const QString &name : subfolders)
        SearchLegacyFolder(folder.filePath(name), found, depth - 1);
}

// Closes the file's storage, when the repository holds one, and deletes the file.
void DiscardImportFile(Importer::StoragePtr &storage, const QString &filePath)
{
    storage.reset();
    // The name is derived from the path as in openImportStorage, so the lookup matches the storage
    // opened there. Without such a storage the file is still deleted.
    const QString name = Catalog::DacCatalogStorage::StorageName(filePath);
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (appData && appData->getStorageInterface()->getStorage(name))
        appData->getStorageInterface()->removeStorage(name, Bramlet::Notification::PostDelete);
    QFile::remove(filePath);
}

// The repository's storage of the measurement file, created (without loading its entries) when
// there is none; null without repository or when the creation fails.
Importer::StoragePtr ImportStorageOf(const QString &filePath, const QString &name)
{
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (!appData)
        return nullptr;
    const auto storages = appData->getStorageInterface();
    if (const Importer::StoragePtr storage = storages->getStorage(name))
        return storage;
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::Create;
    options.loadDataHint = Bramlet::AppData::LoadNoData;
    // Fully decoded, the path carries the plain characters of the file name: a "%" in a folder
    // name stays "%" and does not become "%25".
    options.connectionData =
        Catalog::DacCatalogStorage::StorageUrl(filePath).path(QUrl::FullyDecoded);
    if (!storages->createStorage(QStringLiteral("sqlite"), name, options,
                                 Bramlet::Notification::PostCreate, QString()))
        return nullptr;
    return storages->getStorage(name);
}

// The importer of the source with its test read; null with the error in the result when the
// source cannot be read.
std::shared_ptr<Importer> ReadImportSource(const ImportPropertiesPtr &source,
                                           LegacyImportResult &result)
{
    // A source whose test is already valid is not read again; readData runs only for an importer
    // without one.
    const auto importer = source ? source->getImporter() : nullptr;
    if (importer && (importer->getTest().isValid() || importer->readData()))
        return importer;
    MODULE_LOG().warning() << "Error importing test Data from path "
                           << (source ? source->getPath() : QString());
    // The importer's own error comes first, then the source's when it gave no importer; a null
    // source or an empty text ends up as the internal error.
    result.error =
        importer ? importer->getErrorString() : (source ? source->getErrorString() : QString());
    if (result.error.isEmpty())
        result.error = QObject::tr("Internal Error");
    return nullptr;
}

// The result with the error; the file is closed and deleted unless it was there before.
LegacyImportResult FailedImport(LegacyImportResult result, const QString &error,
                                const bool &existed, Importer::StoragePtr storage)
{
    result.error = error.isEmpty() ? QObject::tr("Internal Error") : error;
    if (!existed)
        DiscardImportFile(storage, result.filePath);
    return result;
}

QStringList StoredEntryUuids(const Importer::StoragePtr &storage)
{
    QHash<QString, QPair<QString, QString>> information;
    storage->getQueryInterface()->getDataEntriesInformation(information);
    return information.keys();
}

// The storage name is set before the commit, so a failed commit reports it as well; the empty test
// uuid is what marks the failure.
LegacyImportResult CommitImport(const std::shared_ptr<Importer> &importer,
                                const Importer::StoragePtr &storage, LegacyImportResult result,
                                const bool &existed)
{
    result.storageName = storage->getName();
    result.testUuid = importer->commitTestDataIntoStorage(storage);
    if (result.testUuid.isEmpty())
        return FailedImport(result, importer->getErrorString(), existed, storage);
    return result;
}

} // namespace

// A negative depth finds nothing. The map sorts the hits by path, whatever order the subfolders
// were listed in.
QMap<QString, ImportPropertiesPtr> findLegacyFolders(const QString &path, const int &depth)
{
    QMap<QString, ImportPropertiesPtr> found;
    SearchLegacyFolder(path, found, depth);
    return found;
}

// The last component of the path is the folder name, so "/data/Cable A" gives a name starting with
// "Cable A ". The stamp resolves to seconds: the same folder and second give the same name again.
QString importFileName(const QString &sourcePath, const QDateTime &time)
{
    const QString stamp = Utilities::Conversion::TimeValueConverter::ConvertDateTimeToString(
        time, Shared::Conversion::DateTime::DateTimeFormattingType(1),
        QStringLiteral("yyyyMMdd_hhmmss"));
    // One arg call with all three texts fills the places at once, so a "%2" inside a folder name
    // is kept as text.
    return QStringLiteral("%1 %2.%3")
        .arg(QFileInfo(sourcePath).fileName(), stamp, QStringLiteral("tdac"));
}

// Any status other than CurrentlyLoading ends the wait, so done(true) says that loading has
// stopped, not that it succeeded. The captured pointer keeps the storage alive meanwhile.
void awaitStorageLoad(const Importer::StoragePtr &storage, const int &timeoutMs, QObject *context,
                      const std::function<void(bool)> &done)
{
    CommonDRELM::DAC::utils::AwaitLoaded(
        context,
        [storage] { return storage->getLoadStatus() != Bramlet::AppData::CurrentlyLoading; },
        timeoutMs, done);
}

void openImportStorage(const QString &filePath, QObject *context,
                       const std::function<void(const Importer::StoragePtr &)> &done,
                       const int &timeoutMs)
{
    const QString name = Catalog::DacCatalogStorage::StorageName(filePath);
    const Importer::StoragePtr storage = ImportStorageOf(filePath, name);
    if (!storage) {
        done(nullptr);
        return;
    }
    awaitStorageLoad(storage, timeoutMs, context, [storage, name, done](const bool loaded) {
        if (!loaded)
            MODULE_LOG().warning()
                << "Analysis::Import::openImportStorage() storage did not finish loading name="
                << name;
        done(loaded ? storage : nullptr);
    });
}

QJsonDocument shotImportRequest(const QString &sourcePath, const QString &storageName,
                                const QString &testUuid)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("source_path"), sourcePath},
                                     {QStringLiteral("storage_name"), storageName},
                                     {QStringLiteral("test_uuid"), testUuid}});
}

void importLegacyFolder(const ImportPropertiesPtr &source, const QString &folder,
                        const QDateTime &time, QObject *context,
                        const std::function<void(const LegacyImportResult &)> &done,
                        const int &timeoutMs)
{
    LegacyImportResult result;
    const auto importer = ReadImportSource(source, result);
    // An unreadable source is reported before a file name exists, so nothing has been created that
    // would have to be discarded.
    if (!importer) {
        done(result);
        return;
    }
    result.filePath = QDir(folder).absoluteFilePath(importFileName(source->getPath(), time));
    // Must be asked before openImportStorage, which may create the file: asked later, a new file
    // would count as existing and stay behind after a failure.
    const bool existed = QFileInfo::exists(result.filePath);
    openImportStorage(
        result.filePath, context,
        [context, importer, result, existed, timeoutMs, done](Importer::StoragePtr storage) {
            // Null covers a failed creation as well as a load that outlasted timeoutMs, so both
            // give the same text.
            if (!storage) {
                done(FailedImport(result,
                                  QObject::tr("Error creating file %1").arg(result.filePath),
                                  existed, storage));
                return;
            }
            // A file of that name holds entries already: they are loaded before the commit
            // appends to them.
            const auto appData = Utilities::GetAppDataRepositoryInterface();
            CommonDRELM::DAC::utils::AwaitDataEntries(
                context, appData ? appData->getDataEntryInterface() : nullptr, storage,
                StoredEntryUuids(storage), timeoutMs, Bramlet::AppData::LoadNoData,
                [importer, result, existed, storage, done](const auto &, bool) {
                    done(CommitImport(importer, storage, result, existed));
                });
        },
        timeoutMs);
}

} // namespace Analysis::Import
