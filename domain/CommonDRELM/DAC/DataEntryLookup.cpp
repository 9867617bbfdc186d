/*
 * Finds data entries in the repository, has a storage load those that are missing, and waits until
 * they are no longer loading. The waits only look and never start a load, so the request to the
 * storage has to come first. A blocking loop and a timer in the context's event loop share the
 * poll interval, the lower bound on the time-out and the kind of condition they look at. Searches
 * by classification and name first turn these into uuids and then go on by uuid.
 */
#include "CommonDRELM/DAC/DataEntryLookup.h"

#include <Shared/Logging/Log.h>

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
#include <QHash>
#include <QPair>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace CommonDRELM::DAC::utils {
namespace {

using Bramlet::AppData::Interfaces::DataEntryInterface;
using Bramlet::AppData::Interfaces::StorageInterface;

constexpr int EntryLookupPollMs = 5;
// What a time-out of 0 allows: the one look again that the callers of old had after 100 ms.
constexpr qint64 EntryLookupShortestWaitMs = 100;

// Both waits take their bound from here: 0 and -5 give 100 ms, 1 stays 1, 250 stays 250.
qint64 EntryLookupBound(const qint64 &timeoutMs)
{
    return timeoutMs < 1 ? EntryLookupShortestWaitMs : timeoutMs;
}

std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryDataEntryInterface>
LookupRepositoryEntries()
{
    Utilities::FrameworkVisitor visitor;
    const auto repository = visitor.getAppData();
    return repository ? repository->getDataEntryInterface() : nullptr;
}

// Asks the storage for the entry when the repository does not hold it. The load ends before it
// returns: false for an entry it could not load (a damaged file), unless another load has made
// it meanwhile; such an entry is not waited for.
bool RequestDataEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryDataEntryInterface> &entries,
    const std::shared_ptr<StorageInterface> &storage, const QString &entryUuid,
    const Bramlet::AppData::LoadDataHint &hint)
{
    // Without a storage there is nobody to ask, yet the answer is true: the entry may still reach
    // the repository another way, so the caller waits for it.
    if (entries->getDataEntryByUuid(entryUuid) || !storage)
        return true;
    const auto manipulation = storage->getManipulationInterface();
    // The order matters: the repository is looked at again only after the load has failed, which
    // is when another load may have brought the entry. A storage without a manipulation interface
    // counts as asked, like no storage at all.
    return !manipulation || manipulation->loadDataEntry(entryUuid, hint) ||
           entries->getDataEntryByUuid(entryUuid);
}

bool IsDataEntryLoaded(const std::shared_ptr<DataEntryInterface> &entry)
{
    // A null entry counts as not loaded, so a wait goes on while the entry is missing. Every
    // status other than CurrentlyLoading ends the wait, whatever it says about the outcome.
    return entry && entry->getLoadStatus() != Bramlet::AppData::CurrentlyLoading;
}

bool EntryLookupOnGuiThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

bool WaitUntilLoaded(const std::function<bool()> &loaded, const qint64 &timeoutMs)
{
    // A condition that already holds returns here, without the log message and without a sleep.
    if (loaded())
        return true;
    if (EntryLookupOnGuiThread())
        MODULE_LOG().debug() << "CommonDRELM::DAC::utils::WaitUntilLoaded() blocks the GUI thread";
    const qint64 bound = EntryLookupBound(timeoutMs);
    QElapsedTimer timer;
    timer.start();
    while (!loaded()) {
        // Checked after a look that failed, so a condition that comes true during the last sleep
        // still counts. The bound limits the looking, not loaded() itself: a slow look lengthens
        // the wait.
        if (timer.elapsed() > bound)
            return false;
        QThread::msleep(EntryLookupPollMs);
    }
    return true;
}

void AwaitLoaded(QObject *context, const std::function<bool()> &loaded, const qint64 &timeoutMs,
                 const std::function<void(bool)> &done)
{
    // Here done runs inside this call, before the caller gets control back, and a null context
    // does not matter. Callers must have everything done uses ready beforehand.
    if (loaded()) {
        done(true);
        return;
    }
    if (!context) {
        MODULE_LOG().warning() << "CommonDRELM::DAC::utils::AwaitLoaded() no context to wait in";
        done(false);
        return;
    }
    // The looks run in the context's thread: from another one the caller waits as it would.
    if (QThread::currentThread() != context->thread()) {
        MODULE_LOG().warning()
            << "CommonDRELM::DAC::utils::AwaitLoaded() called outside the context's thread";
        // This blocks the calling thread, and done runs in that thread, not in the context's.
        done(WaitUntilLoaded(loaded, timeoutMs));
        return;
    }
    // A child of the context: it ends with the context, and so does every look.
    auto *poll = new QTimer(context);
    poll->setInterval(EntryLookupPollMs);
    QElapsedTimer elapsed;
    // Must start before the connect: the lambda takes a copy of the timer, and the copy keeps this
    // start time.
    elapsed.start();
    // Everything is captured by value, since the parameters are references that may be gone when
    // the first look comes. The context as receiver makes the lambda run in its thread.
    QObject::connect(poll, &QTimer::timeout, context,
                     [poll, elapsed, bound = EntryLookupBound(timeoutMs), loaded, done] {
                         const bool ready = loaded();
                         // Ready wins over late: a look after the bound that finds the condition
                         // true still reports true.
                         if (!ready && elapsed.elapsed() <= bound)
                             return;
                         // Stopped before done runs, because done may enter an event loop of its
                         // own and a further tick would then call it twice. The timer is deleted
                         // later since its own signal is still being handled here.
                         poll->stop();
                         poll->deleteLater();
                         done(ready);
                     });
    poll->start();
}

std::shared_ptr<DataEntryInterface> WaitForDataEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryDataEntryInterface> &entries,
    const std::shared_ptr<StorageInterface> &storage, const QString &entryUuid,
    const qint64 &timeoutMs, const Bramlet::AppData::LoadDataHint &hint)
{
    if (!entries || !RequestDataEntry(entries, storage, entryUuid, hint))
        return nullptr;
    // The result is not needed: the look below tells a missing entry from one that is still
    // loading.
    WaitUntilLoaded([&] { return IsDataEntryLoaded(entries->getDataEntryByUuid(entryUuid)); },
                    timeoutMs);
    return entries->getDataEntryByUuid(entryUuid);
}

void AwaitDataEntries(
    QObject *context,
    const std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryDataEntryInterface> &entries,
    const std::shared_ptr<StorageInterface> &storage, const QStringList &entryUuids,
    const qint64 &timeoutMs, const Bramlet::AppData::LoadDataHint &hint,
    const std::function<void(const QList<std::shared_ptr<DataEntryInterface>> &, bool)> &done)
{
    QStringList awaited;
    // Ends up false when there is no repository or when one request failed, and then done reports
    // false even if all awaited entries have loaded.
    bool requested = static_cast<bool>(entries);
    for (const QString &uuid : entryUuids) {
        // The requests run one after another in this call; only the wait for entries still loading
        // is left to the event loop. A uuid whose request failed is not awaited, as it would hold
        // up the others until the time-out.
        if (entries && RequestDataEntry(entries, storage, uuid, hint))
            awaited.append(uuid);
        else
            requested = false;
    }
    AwaitLoaded(
        context,
        [entries, awaited] {
            // With nothing to await this is true at once, so done runs before AwaitDataEntries
            // returns. The entries pointer is not null in here, since uuids are only added when it
            // is set.
            return std::all_of(awaited.cbegin(), awaited.cend(), [&entries](const QString &uuid) {
                return IsDataEntryLoaded(entries->getDataEntryByUuid(uuid));
            });
        },
        timeoutMs,
        [entries, entryUuids, requested, done](const bool loaded) {
            QList<std::shared_ptr<DataEntryInterface>> found;
            // Goes through all uuids asked for, not just the awaited ones, so that positions in
            // the result match those in the request.
            for (const QString &uuid : entryUuids)
                found.append(entries ? entries->getDataEntryByUuid(uuid) : nullptr);
            done(found, loaded && requested);
        });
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
    // The table covers all entries the query reports, keyed by uuid with classification and name
    // as the pair; the filtering happens here.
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
    // Each uuid has a time-out of its own and they add up: ten entries that never appear at 200 ms
    // each block for over two seconds. The result can be shorter than the list of uuids, so the
    // two must not be matched by position.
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
    // Loading needs a storage that is not const, so it is fetched again by its name; if the
    // repository has none of that name, the result is empty. The time-out 0 becomes 100 ms for
    // each entry.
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
        // Without a storage of that name the search goes by classification and name over the
        // repository itself.
        entry = entries->getDataEntryByName(classification, name);
    }
    // An entry that is found comes back as it is: category, persistence and capacity are not
    // applied to it.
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
