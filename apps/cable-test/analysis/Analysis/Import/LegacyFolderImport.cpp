#include "LegacyFolderImport.h"

#include "CorbanetImportProperties.h"

#include <Catalog/DacCatalogStorage.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>

#include <Shared/Logging/Log.h>

#include <Utilities/Conversion/TimeValueConverter.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QObject>

namespace Analysis::Import {

namespace {

void SearchLegacyFolder(const QString &path, QMap<QString, ImportPropertiesPtr> &found,
                        const int &depth)
{
    const QDir folder(path);
    if (depth < 0 || !folder.isReadable() ||
        folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        return;
    const QString absolute = folder.absolutePath();
    const auto source = std::make_shared<CorbanetImportProperties>(absolute);
    if (source->isValid())
        found.insert(absolute, source);
    else
        MODULE_LOG().debug() << source->getErrorString();
    const QStringList subfolders =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Unsorted);
    if (subfolders.size() > cLegacySearchMaxSubfolders)
        return;
    for (const QString &name : subfolders)
        SearchLegacyFolder(folder.filePath(name), found, depth - 1);
}

// Closes the file's storage, when the repository holds one, and deletes the file.
void DiscardImportFile(Importer::StoragePtr &storage, const QString &filePath)
{
    storage.reset();
    const QString name = Catalog::DacCatalogStorage::StorageName(filePath);
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (appData && appData->getStorageInterface()->getStorage(name))
        appData->getStorageInterface()->removeStorage(name, Bramlet::Notification::PostDelete);
    QFile::remove(filePath);
}

} // namespace

QMap<QString, ImportPropertiesPtr> findLegacyFolders(const QString &path, const int &depth)
{
    QMap<QString, ImportPropertiesPtr> found;
    SearchLegacyFolder(path, found, depth);
    return found;
}

QString importFileName(const QString &sourcePath, const QDateTime &time)
{
    const QString stamp = Utilities::Conversion::TimeValueConverter::ConvertDateTimeToString(
        time, Shared::Conversion::DateTime::DateTimeFormattingType(1),
        QStringLiteral("yyyyMMdd_hhmmss"));
    return QStringLiteral("%1 %2.%3")
        .arg(QFileInfo(sourcePath).fileName(), stamp, QStringLiteral("tdac"));
}

bool waitForStorageLoad(const Importer::StoragePtr &storage, const int &timeoutMs)
{
    return CommonDRELM::DAC::utils::WaitUntilLoaded(
        [&storage] { return storage->getLoadStatus() != Bramlet::AppData::CurrentlyLoading; },
        timeoutMs);
}

Importer::StoragePtr openImportStorage(const QString &filePath, const int &timeoutMs)
{
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (!appData)
        return nullptr;
    const auto storages = appData->getStorageInterface();
    const QString name = Catalog::DacCatalogStorage::StorageName(filePath);
    Importer::StoragePtr storage = storages->getStorage(name);
    if (!storage) {
        Bramlet::AppData::Storages::StorageConnectionOptions options;
        options.connectionMode = Bramlet::AppData::Storages::Create;
        options.loadDataHint = Bramlet::AppData::LoadNoData;
        options.connectionData =
            Catalog::DacCatalogStorage::StorageUrl(filePath).path(QUrl::FullyDecoded);
        if (storages->createStorage(QStringLiteral("sqlite"), name, options,
                                    Bramlet::Notification::PostCreate, QString()))
            storage = storages->getStorage(name);
    }
    if (!storage)
        return nullptr;
    if (!waitForStorageLoad(storage, timeoutMs)) {
        MODULE_LOG().warning()
            << "Analysis::Import::openImportStorage() storage did not finish loading name=" << name;
        return nullptr;
    }
    return storage;
}

QJsonDocument shotImportRequest(const QString &sourcePath, const QString &storageName,
                                const QString &testUuid)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("source_path"), sourcePath},
                                     {QStringLiteral("storage_name"), storageName},
                                     {QStringLiteral("test_uuid"), testUuid}});
}

LegacyImportResult importLegacyFolder(const ImportPropertiesPtr &source, const QString &folder,
                                      const QDateTime &time, const int &timeoutMs)
{
    LegacyImportResult result;
    const auto importer = source ? source->getImporter() : nullptr;
    if (!importer || (!importer->getTest().isValid() && !importer->readData())) {
        MODULE_LOG().warning() << "Error importing test Data from path "
                               << (source ? source->getPath() : QString());
        result.error =
            importer ? importer->getErrorString() : (source ? source->getErrorString() : QString());
        if (result.error.isEmpty())
            result.error = QObject::tr("Internal Error");
        return result;
    }
    result.filePath = QDir(folder).absoluteFilePath(importFileName(source->getPath(), time));
    const bool existed = QFileInfo::exists(result.filePath);
    Importer::StoragePtr storage = openImportStorage(result.filePath, timeoutMs);
    if (!storage) {
        result.error = QObject::tr("Error creating file %1").arg(result.filePath);
        if (!existed)
            DiscardImportFile(storage, result.filePath);
        return result;
    }
    result.storageName = storage->getName();
    result.testUuid = importer->commitTestDataIntoStorage(storage);
    if (result.testUuid.isEmpty()) {
        result.error = importer->getErrorString();
        if (result.error.isEmpty())
            result.error = QObject::tr("Internal Error");
        if (!existed)
            DiscardImportFile(storage, result.filePath);
    }
    return result;
}

} // namespace Analysis::Import
