#pragma once

#include <CommonDRELM/Export.h>

#include <Bramlet/AppData/AppDataTypes.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
class StorageInterface;
} // namespace Bramlet::AppData::Interfaces

namespace CommonDRELM {

// The name of the suite's data-repository entries: a storage (or the repository) holds one entry
// of this name per classification. Stored files hold it.
constexpr char StorageEntryName[] = "drelm";

} // namespace CommonDRELM

namespace CommonDRELM::DAC::utils {

// The uuids of the storage's entries with this classification and name, in the storage's order;
// empty for a null storage.
TRASTOR_EXPORT QStringList GetDataEntryUuidsFromStorageByClassificationName(
    const std::shared_ptr<const Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const QString &classification, const QString &name);

// The repository's entries of those uuids. An entry that is not loaded is requested from the
// storage; each entry is polled every 100 ms until it is there and no longer loading, or the
// time-out (ms) has passed (one look after 100 ms for a time-out of 0 or less). Entries that do
// not appear are left out. Blocks the calling thread.
TRASTOR_EXPORT QList<std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>>
GetDataEntriesFromStorageByClassificationName(
    const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const QString &classification, const QString &name, const qint64 &timeoutMs,
    const Bramlet::AppData::LoadDataHint &hint);
// The same for the entries of those uuids.
TRASTOR_EXPORT QList<std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>>
GetDataEntriesFromStorageByUuids(
    const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const QStringList &uuids, const qint64 &timeoutMs, const Bramlet::AppData::LoadDataHint &hint);
// The same on the repository's storage of that name, with time-out 0 and hint LoadData.
TRASTOR_EXPORT QList<std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>>
GetDataEntriesFromStorageByClassificationName(
    const std::shared_ptr<const Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const QString &classification, const QString &name);

// The entry of that classification and name in the named storage (in the repository when there
// is no such storage), created with the given description when there is none; null when the
// creation fails.
TRASTOR_EXPORT std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
CreateDataEntryWithFullInformation(const QString &classification,
                                   const Bramlet::AppData::CategoryType &categoryType,
                                   const QString &categoryDetail, const QString &name,
                                   const QString &storageName,
                                   const Bramlet::AppData::PersistenceType &persistence,
                                   const int &capacity);

} // namespace CommonDRELM::DAC::utils
