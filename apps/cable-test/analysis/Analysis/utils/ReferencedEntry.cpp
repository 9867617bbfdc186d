/*
 * Follows a reference stored in a test entry to the entry that holds the referenced element. The
 * property path yields the element's uuid, the storage supplies the candidate entries of a
 * classification and name, and the first candidate that knows the uuid is the result.
 */
#include "ReferencedEntry.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryProperty.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>

namespace Analysis::utils {

// The null string stands for a missing test entry or a path that leads to no property;
// FindReferencedEntry treats it like an empty uuid.
QString ReferencedElementUuid(const CommonDRELM::DataEntry *testEntry,
                              const QStringList &propertyPath)
{
    CommonDRELM::DataEntryProperty reference;
    if (!testEntry || !testEntry->findNestedProperty(propertyPath, reference))
        return QString();
    return reference.getValue().toString();
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> EntryHoldingElement(
    const QList<std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>> &entries,
    const QString &elementUuid,
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> *element)
{
    for (const auto &entry : entries) {
        if (!entry)
            continue;
        const auto found = entry->getQueryInterface()->getDataElementByUuid(elementUuid);
        if (!found)
            continue;
        // Written only on a hit, so after a null result the caller's pointer still holds what it
        // held before.
        if (element)
            *element = found;
        return entry;
    }
    return nullptr;
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
FindReferencedEntry(const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
                    const CommonDRELM::DataEntry *testEntry, const QStringList &propertyPath,
                    const QString &classification, const QString &name,
                    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> *element,
                    const qint64 &timeoutMs)
{
    const QString uuid = ReferencedElementUuid(testEntry, propertyPath);
    // Checked before the lookup, so that a test without a reference does not load entries or spend
    // the timeout.
    if (!storage || uuid.isEmpty())
        return nullptr;
    return EntryHoldingElement(
        CommonDRELM::DAC::utils::GetDataEntriesFromStorageByClassificationName(
            storage, classification, name, timeoutMs, Bramlet::AppData::LoadData),
        uuid, element);
}

// A null element gives a null value, so the element from a failed search can be passed on if the
// caller started with a null pointer.
std::shared_ptr<QVariant> ReferencedElementValue(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element)
{
    return element ? element->getQueryInterface()->getParsedData() : nullptr;
}

} // namespace Analysis::utils
