#pragma once

#include <CommonDRELM/DataEntry.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
class DataEntryInterface;
class StorageInterface;
} // namespace Bramlet::AppData::Interfaces

namespace Analysis::utils {

// The entry of the storage, among those of that classification and name in the storage's
// order, that holds the element whose uuid the test entry's reference property (a nested
// property path such as "Configuration", "CableRef") names; the element itself when asked for.
// Null for a missing storage, test entry, reference or element. An entry of the storage that is
// not loaded yet is waited for up to the time-out (ms; up to 100 ms for 0), blocking the calling
// thread; the GUI thread awaits the entries first (CommonDRELM::DAC::utils::AwaitDataEntries).
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> FindReferencedEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const CommonDRELM::DataEntry *testEntry, const QStringList &propertyPath,
    const QString &classification, const QString &name,
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> *element = nullptr,
    const qint64 &timeoutMs = 0);

// The uuid that the test entry's reference property (a nested property path) names; empty
// without test entry or property.
QString ReferencedElementUuid(const CommonDRELM::DataEntry *testEntry,
                              const QStringList &propertyPath);

// The first of the entries that holds the element of the uuid, and the element itself when asked
// for; null when none holds it.
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> EntryHoldingElement(
    const QList<std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>> &entries,
    const QString &elementUuid,
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> *element);

// The referenced element's value as a T: the value itself, its conversion or a default T; a
// copy of the default value when the reference cannot be followed. The element slot is filled
// only when the element is found. The time-out as for FindReferencedEntry.
template<typename T>
T ReadReferencedEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const CommonDRELM::DataEntry *testEntry, const QStringList &propertyPath,
    const QString &classification, const QString &name, const T &defaultValue,
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> *elementSlot = nullptr,
    const qint64 &timeoutMs = 0);

// The parsed value of an element, null without one.
std::shared_ptr<QVariant> ReferencedElementValue(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element);

template<typename T>
T ReadReferencedEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const CommonDRELM::DataEntry *testEntry, const QStringList &propertyPath,
    const QString &classification, const QString &name, const T &defaultValue,
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> *elementSlot,
    const qint64 &timeoutMs)
{
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> element;
    if (!FindReferencedEntry(storage, testEntry, propertyPath, classification, name, &element,
                             timeoutMs))
        return defaultValue;
    if (elementSlot)
        *elementSlot = element;
    const std::shared_ptr<QVariant> value = ReferencedElementValue(element);
    if (!value)
        return T();
    if (value->userType() == qMetaTypeId<T>())
        return value->value<T>();
    QVariant converted = *value;
    return converted.convert(qMetaTypeId<T>()) ? converted.value<T>() : T();
}

} // namespace Analysis::utils
