#pragma once

#include <CommonDRELM/Export.h>

#include <Bramlet/AppData/AppDataTypes.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
class RepositoryDataEntryInterface;
class StorageInterface;
} // namespace Bramlet::AppData::Interfaces

namespace CommonDRELM {

// The name of the suite's data-repository entries: a storage (or the repository) holds one entry
// of this name per classification. Stored files hold it.
constexpr char StorageEntryName[] = "drelm";

} // namespace CommonDRELM

namespace CommonDRELM::DAC::utils {

// Waits until loaded() holds or the time-out (ms) has passed, looking every 5 ms; a time-out
// below 1 waits up to 100 ms. A bounded blocking wait for worker threads: the GUI thread awaits
// with AwaitLoaded instead. True when loaded() held.
TRASTOR_EXPORT bool WaitUntilLoaded(const std::function<bool()> &loaded, const qint64 &timeoutMs);

// Awaits loaded() without blocking: done(true) runs at once when it holds, else once it holds
// (looked at every 5 ms from the event loop of the context's thread), done(false) once the
// time-out (ms; below 1: 100 ms) has passed. Nothing runs once the context is gone, so a screen
// that closes while it waits is safe. Call it in the context's thread.
TRASTOR_EXPORT void AwaitLoaded(QObject *context, const std::function<bool()> &loaded,
                                const qint64 &timeoutMs, const std::function<void(bool)> &done);

// The repository's entry of the uuid, asked from the storage when the repository does not hold
// it, once it is there and no longer loading (WaitUntilLoaded); null when it did not appear or
// the storage could not load it. An entry still loading at the time-out is returned as it is.
TRASTOR_EXPORT std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> WaitForDataEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryDataEntryInterface> &entries,
    const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const QString &entryUuid, const qint64 &timeoutMs, const Bramlet::AppData::LoadDataHint &hint);

// The entries of the uuids as WaitForDataEntry finds them, awaited with AwaitLoaded: done gets
// them in the order of the uuids (null for one that did not appear or could not be loaded) and
// whether every one is there and no longer loading.
TRASTOR_EXPORT void AwaitDataEntries(
    QObject *context,
    const std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryDataEntryInterface> &entries,
    const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const QStringList &entryUuids, const qint64 &timeoutMs,
    const Bramlet::AppData::LoadDataHint &hint,
    const std::function<void(
        const QList<std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>> &, bool)>
        &done);

// The uuids of the storage's entries with this classification and name, in the storage's order;
// empty for a null storage.
TRASTOR_EXPORT QStringList GetDataEntryUuidsFromStorageByClassificationName(
    const std::shared_ptr<const Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const QString &classification, const QString &name);

// The repository's entries of those uuids, each waited for with WaitForDataEntry. Entries that
// do not appear are left out.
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
