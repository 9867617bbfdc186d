#include "CommonDRELM/DAC/DataEntryLookup.h"

#include <Utilities/FrameworkVisitor.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QPair>
#include <QThread>
#include <QTimer>

namespace CommonDRELM::DAC::utils {
namespace {

using Bramlet::AppData::Interfaces::DataEntryInterface;
using Bramlet::AppData::Interfaces::StorageInterface;

constexpr int EntryLookupPollMs = 5;
// What a time-out of 0 allows: the one look again that the callers of old had after 100 ms.
constexpr qint64 EntryLookupShortestWaitMs = 100;

std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryDataEntryInterface>
LookupRepositoryEntries()
{
    Utilities::FrameworkVisitor visitor;
    const auto repository = visitor.getAppData();
    return repository ? repository->getDataEntryInterface() : nullptr;
}

} // namespace

bool WaitUntilLoaded(const std::function<bool()> &loaded, const qint64 &timeoutMs)
{
    const qint64 bound = timeoutMs < 1 ? EntryLookupShortestWaitMs : timeoutMs;
    const QCoreApplication *application = QCoreApplication::instance();
    const bool guiThread = application && QThread::currentThread() == application->thread();
    QElapsedTimer timer;
    timer.start();
    while (!loaded()) {
        if (timer.elapsed() > bound)
            return false;
        if (guiThread) {
            QEventLoop loop;
            QTimer::singleShot(EntryLookupPollMs, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        } else {
            QThread::msleep(EntryLookupPollMs);
        }
    }
    return true;
}

std::shared_ptr<DataEntryInterface> WaitForDataEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryDataEntryInterface> &entries,
    const std::shared_ptr<StorageInterface> &storage, const QString &entryUuid,
    const qint64 &timeoutMs, const Bramlet::AppData::LoadDataHint &hint)
{
    if (!entries)
        return nullptr;
    std::shared_ptr<DataEntryInterface> entry = entries->getDataEntryByUuid(entryUuid);
    if (!entry && storage) {
        const auto manipulation = storage->getManipulationInterface();
        // The load ends before it returns: an entry it could not load (a damaged file) is not
        // waited for, unless another load has made it meanwhile.
        if (manipulation && !manipulation->loadDataEntry(entryUuid, hint)) {
            entry = entries->getDataEntryByUuid(entryUuid);
            if (!entry)
                return nullptr;
        }
    }
    WaitUntilLoaded(
        [&] {
            entry = entries->getDataEntryByUuid(entryUuid);
            return entry && entry->getLoadStatus() != Bramlet::AppData::CurrentlyLoading;
        },
        timeoutMs);
    return entry;
}

QStringList GetDataEntryUuidsFromStorageByClassificationName(
    const std::shared_ptr<const StorageInterface> &storage, const QString &classification,
    const QString &name)
{
    QStringList uuids;
    if (!storage)
        return uuids;
    // The query fills a table; the interface the storage hands out for that is not const.
    const auto query = std::const_pointer_cast<StorageInterface>(storage)->getQueryInterface();
    if (!query)
        return uuids;
    QHash<QString, QPair<QString, QString>> information;
    query->getDataEntriesInformation(information);
    for (auto entry = information.cbegin(); entry != information.cend(); ++entry)
        if (entry->first == classification && entry->second == name)
            uuids.append(entry.key());
    return uuids;
}

QList<std::shared_ptr<DataEntryInterface>>
GetDataEntriesFromStorageByUuids(const std::shared_ptr<StorageInterface> &storage,
                                 const QStringList &uuids, const qint64 &timeoutMs,
                                 const Bramlet::AppData::LoadDataHint &hint)
{
    QList<std::shared_ptr<DataEntryInterface>> entries;
    if (!storage)
        return entries;
    const auto repositoryEntries = LookupRepositoryEntries();
    if (!repositoryEntries)
        return entries;
    for (const QString &uuid : uuids) {
        if (const auto entry = WaitForDataEntry(repositoryEntries, storage, uuid, timeoutMs, hint))
            entries.append(entry);
    }
    return entries;
}

QList<std::shared_ptr<DataEntryInterface>> GetDataEntriesFromStorageByClassificationName(
    const std::shared_ptr<StorageInterface> &storage, const QString &classification,
    const QString &name, const qint64 &timeoutMs, const Bramlet::AppData::LoadDataHint &hint)
{
    return GetDataEntriesFromStorageByUuids(
        storage, GetDataEntryUuidsFromStorageByClassificationName(storage, classification, name),
        timeoutMs, hint);
}

QList<std::shared_ptr<DataEntryInterface>> GetDataEntriesFromStorageByClassificationName(
    const std::shared_ptr<const StorageInterface> &storage, const QString &classification,
    const QString &name)
{
    if (!storage)
        return {};
    Utilities::FrameworkVisitor visitor;
    const auto repository = visitor.getAppData();
    const auto storages = repository ? repository->getStorageInterface() : nullptr;
    return GetDataEntriesFromStorageByClassificationName(
        storages ? storages->getStorage(storage->getName()) : nullptr, classification, name, 0,
        Bramlet::AppData::LoadData);
}

std::shared_ptr<DataEntryInterface> CreateDataEntryWithFullInformation(
    const QString &classification, const Bramlet::AppData::CategoryType &categoryType,
    const QString &categoryDetail, const QString &name, const QString &storageName,
    const Bramlet::AppData::PersistenceType &persistence, const int &capacity)
{
    Utilities::FrameworkVisitor visitor;
    const auto repository = visitor.getAppData();
    const auto entries = repository ? repository->getDataEntryInterface() : nullptr;
    if (!entries)
        return nullptr;
    const auto storages = repository->getStorageInterface();
    const auto storage = storages ? storages->getStorage(storageName) : nullptr;
    std::shared_ptr<DataEntryInterface> entry;
    if (storage) {
        const QStringList uuids =
            GetDataEntryUuidsFromStorageByClassificationName(storage, classification, name);
        if (!uuids.isEmpty())
            entry = entries->getDataEntryByUuid(uuids.first());
    } else {
        entry = entries->getDataEntryByName(classification, name);
    }
    if (entry)
        return entry;
    const QHash<QString, QVariant> specification{
        {QStringLiteral("classification"), classification},
        {QStringLiteral("name"), name},
        {QStringLiteral("category_type"), QVariant::fromValue(categoryType)},
        {QStringLiteral("category_detail"), categoryDetail},
        {QStringLiteral("persistence"), QVariant::fromValue(persistence)},
        {QStringLiteral("capacity"), capacity}};
    return entries->addDataEntryExtended(storageName, specification);
}

} // namespace CommonDRELM::DAC::utils
