#pragma once

#include <CommonDRELM/DataEntry.h>

#include <QString>
#include <QVariant>

namespace CommonDRELM {

// A property name together with the type its value is stored as. An entry type's names header
// lists one key per property; its typed accessors read and write through them, so a value keeps
// the stored type whatever the caller holds.
template<typename T> struct EntryPropertyKey
{
    const char *name;

    QString key() const { return QLatin1String(name); }
    operator QString() const { return key(); }
};

template<typename T> T ReadEntryProperty(const DataEntry &entry, const EntryPropertyKey<T> &key)
{
    return entry.get(key.key()).template value<T>();
}

template<typename T>
bool WriteEntryProperty(DataEntry &entry, const EntryPropertyKey<T> &key, const T &value)
{
    return entry.set(key.key(), QVariant::fromValue(value));
}

} // namespace CommonDRELM
