#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <Shared/Interval.h>

#include <QStringList>
#include <QVector>

// The property names of the reflection search request, with the types their values are stored
// as: case-sensitive and shared by every user of the entry.
namespace CommonDRELM::Entries::Results::Space2D::AnalysisRequestPropertyNames {

constexpr EntryPropertyKey<QStringList> ShotDataRefs{"ShotDataRefs"};
constexpr EntryPropertyKey<QVector<Shared::DoubleInterval>> PhaseRanges{"PhaseRanges"};
// The peak tolerance in percent.
constexpr EntryPropertyKey<int> Ratio{"Ratio", [] { return QVariant::fromValue(10); }};
// In samples; 0 lets the search choose.
constexpr EntryPropertyKey<qulonglong> ReflectionDeadTime{"ReflectionDeadTime"};

} // namespace CommonDRELM::Entries::Results::Space2D::AnalysisRequestPropertyNames
