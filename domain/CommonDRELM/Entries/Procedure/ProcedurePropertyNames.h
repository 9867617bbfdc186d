#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>
#include <QVariant>
#include <QVector>

// The property names of the procedure entry, with the types their values are stored as:
// case-sensitive and shared by every user of the entry.
namespace CommonDRELM::Entries::Procedure::ProcedurePropertyNames {

// A text, or for the built-in procedures a name translated when it is shown.
constexpr EntryPropertyKey<QVariant> Name{"Name"};
// "absolute" or "relative".
constexpr EntryPropertyKey<QString> Type{"Type"};
constexpr EntryPropertyKey<QVector<double>> Steps{"Steps"};

} // namespace CommonDRELM::Entries::Procedure::ProcedurePropertyNames
