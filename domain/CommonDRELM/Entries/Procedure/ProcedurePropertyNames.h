#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>
#include <QVariant>
#include <QVector>

// The properties of the procedure entry: their stored names, the types their values are stored
// as, the values a new entry holds and their captions; the names are case-sensitive and shared by
// every user of the entry.
namespace CommonDRELM::Entries::Procedure::ProcedurePropertyNames {

// A text, or for the built-in procedures a name translated when it is shown.
constexpr EntryPropertyKey<QVariant> Name{
    "Name", StoredDefault<QString>, QT_TRANSLATE_NOOP3("QObject", "Name", "Procedure"),
    EntrySearch::Searchable, ":/CommonDRELM/Entries/Procedure/name.png"};
// "absolute" or "relative".
constexpr EntryPropertyKey<QString> Type{
    "Type", [] { return QVariant(QStringLiteral("relative")); },
    QT_TRANSLATE_NOOP("QObject", "Type"), EntrySearch::Searchable};
// The stream operators of QVector<double> are registered when the library loads, with those of
// the other container values.
constexpr EntryPropertyKey<QVector<double>> Steps{
    "Steps", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Steps"), EntrySearch::Searchable};

} // namespace CommonDRELM::Entries::Procedure::ProcedurePropertyNames
