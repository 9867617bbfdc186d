#pragma once

// Typed access to the entries of a measurement storage: entries found by classification and name,
// waited for while the data repository loads them, created when a single entry of a type is
// missing, and their elements read as typed records in the calling thread or on the thread pool.
#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DAC/EntryTypeInstanceInfo.h>

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>

#include <QFuture>
#include <QFutureInterface>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QtConcurrent/QtConcurrentMap>

#include <functional>
#include <memory>

namespace Analysis::utils {

using AppDataPtr = std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface>;
using StoragePtr = std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface>;
using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
using ElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;

// The given entry information (a detached copy), else the storage's own; empty without storage.
EntryInformation GetEntryInformation(const StoragePtr &storage, const EntryInformation *given);

// The uuids of the entries whose classification and name equal the given ones, in the order of
// the entry information.
QStringList MatchingEntryUuids(const StoragePtr &storage, const EntryInformation *given,
                               const QString &classification, const QString &name);

// The repository's entry of the uuid, asked from the storage when the repository does not hold
// it and waited for as CommonDRELM::DAC::utils::WaitForDataEntry waits (a bounded blocking wait
// for worker threads); null when it did not appear.
EntryPtr WaitForDataEntry(const AppDataPtr &appData, const StoragePtr &storage,
                          const QString &entryUuid, const qint64 &timeoutMs,
                          const Bramlet::AppData::LoadDataHint &loadHint);

// The value an element holds, as a copy of T: directly, by a Qt conversion, else a default T.
template<typename T> T ConvertVariantToEntry(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<T>())
        return value.value<T>();
    if (value.canConvert<T>())
        return value.value<T>();
    return T();
}

// The element's parsed value as T; a default T for a null element or a value of another kind.
template<typename T>
T ParseElementAs(
    const std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface> &element)
{
    const auto query = element ? element->getQueryInterface() : nullptr;
    const auto data = query ? query->getParsedData() : nullptr;
    return data ? ConvertVariantToEntry<T>(*data) : T();
}

// A cursor over every element (active or not) of one entry, by index.
class DataEntryElementIterator
{
public:
    enum Position { Begin, End };

    DataEntryElementIterator(Bramlet::AppData::Interfaces::DataEntryInterface *entry,
                             const Position &position);

    ElementPtr operator*() const { return m_element; }
    DataEntryElementIterator &operator++();
    bool operator!=(const DataEntryElementIterator &other) const
    {
        return m_entry != other.m_entry || m_index != other.m_index;
    }

private:
    ElementPtr elementAt(const qint64 &index) const;

    Bramlet::AppData::Interfaces::DataEntryInterface *m_entry;
    qint64 m_index;
    ElementPtr m_element;
};

// Every element, active or not, of the first entry of the classification and name; found tells
// whether such an entry exists (it is only ever set to true).
QList<ElementPtr> GetDataEntryElements(const AppDataPtr &appData, const StoragePtr &storage,
                                       const qint64 &timeoutMs, bool *found,
                                       const EntryInformation *entryInformation,
                                       const QString &classification, const QString &name,
                                       const Bramlet::AppData::LoadDataHint &loadHint);

// The storage's single entry of T (classification T::Category(), name "drelm"), waited for, or
// created when the storage holds none; null without repository or storage.
template<typename T>
EntryPtr GetOrCreateDataEntry(const AppDataPtr &appData, const StoragePtr &storage,
                              const qint64 &timeoutMs,
                              const Bramlet::AppData::LoadDataHint &loadHint)
{
    if (!appData || !storage)
        return nullptr;
    const QString name = CommonDRELM::StorageEntryName;
    const QString uuid =
        FindClassificationName(T::Category(), name, GetEntryInformation(storage, nullptr));
    if (!uuid.isEmpty())
        return WaitForDataEntry(appData, storage, uuid, timeoutMs, loadHint);
    const QHash<QString, QVariant> specification{
        {QStringLiteral("classification"), T::Category()},
        {QStringLiteral("name"), name},
        {QStringLiteral("category_type"), QVariant::fromValue(Bramlet::AppData::Custom)},
        {QStringLiteral("category_detail"),
         QStringLiteral("%1_%2").arg(T::Category(), T::Version())},
        {QStringLiteral("persistence"), QVariant::fromValue(Bramlet::AppData::Persistent)},
        {QStringLiteral("capacity"), int(0)}};
    return appData->getDataEntryInterface()->addDataEntryExtended(storage->getName(),
                                                                  specification);
}

// Element uuid -> value as shared pointer of T (null when it is none), over every element of every
// entry of the classification and name; each element's data is unloaded once read.
template<typename T>
QHash<QString, std::shared_ptr<T>>
GetEntryTypeInstances(const AppDataPtr &appData, const StoragePtr &storage, const qint64 &timeoutMs,
                      bool *found, QHash<QString, QString> *elementEntries,
                      const EntryInformation *entryInformation, const QString &classification,
                      const QString &name, const Bramlet::AppData::LoadDataHint &loadHint)
{
    if (found)
        *found = false;
    QHash<QString, std::shared_ptr<T>> instances;
    if (!appData || !storage)
        return instances;
    for (const QString &entryUuid :
         MatchingEntryUuids(storage, entryInformation, classification, name)) {
        if (found)
            *found = true;
        const EntryPtr entry = WaitForDataEntry(appData, storage, entryUuid, timeoutMs, loadHint);
        const DataEntryElementIterator end(entry.get(), DataEntryElementIterator::End);
        for (DataEntryElementIterator element(entry.get(), DataEntryElementIterator::Begin);
             element != end; ++element) {
            if (!*element)
                continue;
            const QString uuid = (*element)->getUuid();
            instances.insert(uuid, ParseElementAs<std::shared_ptr<T>>(*element));
            if (elementEntries)
                elementEntries->insert(uuid, entryUuid);
            (*element)->getManipulationInterface()->performCommand(Bramlet::AppData::Unload);
        }
    }
    return instances;
}

template<typename T>
using EntryTypeInstances = QHash<QString, CommonDRELM::DAC::utils::EntryTypeInstanceInfo<T>>;

// A future that has started, was cancelled and has finished.
template<typename Result> QFuture<Result> CanceledFuture()
{
    QFutureInterface<Result> canceled;
    canceled.reportStarted();
    canceled.reportCanceled();
    canceled.reportFinished();
    return canceled.future();
}

// The records of every element of every entry of the classification and name, made on the global
// thread pool (the parser, when given, turns an element into its T). Waiting for the entries runs
// in the calling thread. The future's single result is the hash; its progress counts the elements.
template<typename T>
QFuture<EntryTypeInstances<T>> GetEntryTypeInstancesInBackground(
    const AppDataPtr &appData, const StoragePtr &storage, const qint64 &timeoutMs, bool *found,
    const EntryInformation *entryInformation, const std::function<T(const ElementPtr &)> &parser,
    const QString &classification, const QString &name,
    const Bramlet::AppData::LoadDataHint &loadHint)
{
    using Record = CommonDRELM::DAC::utils::EntryTypeInstanceInfo<T>;
    using Input = QPair<QString, ElementPtr>;
    if (found)
        *found = false;
    if (!appData || !storage)
        return CanceledFuture<EntryTypeInstances<T>>();
    QList<Input> input;
    for (const QString &entryUuid :
         MatchingEntryUuids(storage, entryInformation, classification, name)) {
        const EntryPtr entry = WaitForDataEntry(appData, storage, entryUuid, timeoutMs, loadHint);
        if (!entry)
            continue;
        const auto elements = entry->getQueryInterface()->getDataElements(
            Bramlet::AppData::AllElements,
            Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
        for (const ElementPtr &element : elements)
            input.append({entryUuid, element});
    }
    const std::function<QPair<QString, Record>(const Input &)> map =
        [parser](const Input &pair) -> QPair<QString, Record> {
        const ElementPtr &element = pair.second;
        if (!element)
            return {};
        Record record;
        record.timestamp = qint64(element->getQueryInterface()->getTimestamp());
        record.uuid = element->getUuid();
        record.entryUuid = pair.first;
        record.instance = parser ? parser(element) : ParseElementAs<T>(element);
        element->getManipulationInterface()->performCommand(Bramlet::AppData::Unload);
        return {record.uuid, record};
    };
    const auto reduce = [](EntryTypeInstances<T> &result, const QPair<QString, Record> &pair) {
        if (!pair.first.isEmpty())
            result.insert(pair.first, pair.second);
    };
    return QtConcurrent::mappedReduced<EntryTypeInstances<T>>(
        input, map, reduce, QtConcurrent::UnorderedReduce | QtConcurrent::SequentialReduce);
}

} // namespace Analysis::utils
