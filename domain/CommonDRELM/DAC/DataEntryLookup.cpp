#include "CommonDRELM/DAC/DataEntryLookup.h"

#include <Utilities/FrameworkVisitor.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>

#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QThread>

namespace CommonDRELM::DAC::utils {
namespace {

using Bramlet::AppData::Interfaces::DataEntryInterface;
using Bramlet::AppData::Interfaces::StorageInterface;

constexpr unsigned long EntryLookupPollMs = 100;

std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryDataEntryInterface>
LookupRepositoryEntries()
{
    Utilities::FrameworkVisitor visitor;
    const auto repository = visitor.getAppData();
    return repository ? repository->getDataEntryInterface() : nullptr;
}

} // namespace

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
        auto entry = repositoryEntries->getDataEntryByUuid(uuid);
        if (!entry) {
            const auto manipulation = storage->getManipulationInterface();
            if (manipulation)
                manipulation->loadDataEntry(uuid, hint);
        }
        QElapsedTimer timer;
        timer.start();
        while (!entry || entry->getLoadStatus() == Bramlet::AppData::CurrentlyLoading) {
            QThread::msleep(EntryLookupPollMs);
            entry = repositoryEntries->getDataEntryByUuid(uuid);
            if (timeoutMs <= 0 || timer.elapsed() > timeoutMs)
                break;
        }
        if (entry)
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
