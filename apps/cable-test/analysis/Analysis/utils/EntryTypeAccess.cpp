/*
 * Finds the entries of a storage by filtering its entry information on classification and name,
 * then waits for an entry by uuid and reads its elements, either as one list or through an index
 * cursor. The lookups take the caller's entry information when it is given, which spares a query
 * to the storage.
 */
#include "Analysis/utils/EntryTypeAccess.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>

#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>

namespace Analysis::utils {

EntryInformation GetEntryInformation(const StoragePtr &storage, const EntryInformation *given)
{
    EntryInformation information;
    if (given) {
        information = *given;
        // The assignment may only share the caller's data; detaching gives this copy its own.
        information.detach();
    } else if (storage) {
        storage->getQueryInterface()->getDataEntriesInformation(information);
    }
    return information;
}

QStringList MatchingEntryUuids(const StoragePtr &storage, const EntryInformation *given,
                               const QString &classification, const QString &name)
{
    const EntryInformation information = GetEntryInformation(storage, given);
    QStringList uuids;
    for (auto it = information.cbegin(); it != information.cend(); ++it)
        if (it.value().first == classification && it.value().second == name)
            uuids << it.key();
    return uuids;
}

EntryPtr WaitForDataEntry(const AppDataPtr &appData, const StoragePtr &storage,
                          const QString &entryUuid, const qint64 &timeoutMs,
                          const Bramlet::AppData::LoadDataHint &loadHint)
{
    return CommonDRELM::DAC::utils::WaitForDataEntry(appData->getDataEntryInterface(), storage,
                                                     entryUuid, timeoutMs, loadHint);
}

DataEntryElementIterator::DataEntryElementIterator(
    Bramlet::AppData::Interfaces::DataEntryInterface *entry, const Position &position)
    : m_entry(entry), m_index(0)
{
    // The end position holds the element count and no element, while the begin position fetches
    // element 0 at once. With 3 elements a loop runs over the indexes 0, 1 and 2 and stops at 3.
    // Without an entry both positions are 0, so the loop body is not entered.
    if (position == End)
        m_index = entry ? qint64(entry->getQueryInterface()->getNumberOfDataElements(
                              Bramlet::AppData::AllElements))
                        : 0;
    else
        m_element = elementAt(m_index);
}

DataEntryElementIterator &DataEntryElementIterator::operator++()
{
    // The element is fetched on the step, so dereferencing repeats no lookup.
    m_element = elementAt(++m_index);
    return *this;
}

ElementPtr DataEntryElementIterator::elementAt(const qint64 &index) const
{
    return m_entry ? m_entry->getQueryInterface()->getDataElementByIndex(quint64(index)) : nullptr;
}

QList<ElementPtr> GetDataEntryElements(const AppDataPtr &appData, const StoragePtr &storage,
                                       const qint64 &timeoutMs, bool *found,
                                       const EntryInformation *entryInformation,
                                       const QString &classification, const QString &name,
                                       const Bramlet::AppData::LoadDataHint &loadHint)
{
    if (!appData || !storage)
        return {};
    const QStringList matching =
        MatchingEntryUuids(storage, entryInformation, classification, name);
    if (matching.isEmpty())
        return {};
    // Set before the wait, so true with an empty list can mean that the entry exists but did not
    // arrive in time. On the earlier returns the flag keeps the caller's value.
    if (found)
        *found = true;
    const EntryPtr entry =
        WaitForDataEntry(appData, storage, matching.first(), timeoutMs, loadHint);
    if (!entry)
        return {};
    return entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements,
        Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
}

} // namespace Analysis::utils
