#pragma once

#include <Shared/Export.h>

#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <QString>

// Storage connection options as one line of compact JSON ("connectionMode", "loadDataHint",
// "connectionData"), and their enumerations as keywords. Texts that do not convert give the
// defaults: open mode read only, the storage's default load-data hint.
namespace Utilities {

QUENBY_EXPORT QString ConvertOpenModeToString(const Bramlet::AppData::Storages::OpenMode &mode);
QUENBY_EXPORT Bramlet::AppData::Storages::OpenMode ConvertStringToOpenMode(const QString &mode);
QUENBY_EXPORT QString ConvertLoadDataHintToString(const Bramlet::AppData::LoadDataHint &hint);
QUENBY_EXPORT Bramlet::AppData::LoadDataHint ConvertStringToLoadDataHint(const QString &hint);
// An empty text when the connection data has no text form.
QUENBY_EXPORT QString
ConvertStorageDataToJsonString(const Bramlet::AppData::Storages::StorageConnectionOptions &options);
QUENBY_EXPORT Bramlet::AppData::Storages::StorageConnectionOptions
ConvertJsonStringToStorageData(const QString &text);

} // namespace Utilities
