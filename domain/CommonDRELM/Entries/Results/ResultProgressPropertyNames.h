#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>
#include <QStringList>

// The property names of the result progress entry, with the types their values are stored as:
// case-sensitive and shared by every user of the entry.
namespace CommonDRELM::Entries::Results::ResultProgressPropertyNames {

constexpr EntryPropertyKey<QString> TaskId{"TaskId"};
constexpr EntryPropertyKey<QString> Reference{"Reference"};
constexpr EntryPropertyKey<bool> Finished{"Finished"};
constexpr EntryPropertyKey<QStringList> ResponseUuids{"ResponseUuids"};
// Percent.
constexpr EntryPropertyKey<double> Progress{"Progress"};
// Declared without a value; the reflection search stores the uuids of the shots it served.
constexpr EntryPropertyKey<QStringList> Details{"Details", NoStoredDefault};

} // namespace CommonDRELM::Entries::Results::ResultProgressPropertyNames
