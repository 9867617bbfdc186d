#pragma once

#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/EntryPropertyKey.h>

#include <Shared/Interval.h>

#include <QString>
#include <QStringList>
#include <QVector>

// The property names of the analysis response entry, with the types their values are stored as:
// case-sensitive and shared by every user of the entry.
namespace CommonDRELM::Entries::Results::Space2D::AnalysisResponsePropertyNames {

constexpr EntryPropertyKey<QString> Reference{"Reference"};
constexpr EntryPropertyKey<QString> ShotDataRef{"ShotDataRef"};
// Unsigned by default; the reflection search writes int and the sample indices as qlonglong.
constexpr EntryPropertyKey<int> PeriodIndex{"PeriodIndex", StoredDefault<uint>};
constexpr EntryPropertyKey<qlonglong> PeriodBeginSampleIndex{"PeriodBeginSampleIndex",
                                                             StoredDefault<uint>};
constexpr EntryPropertyKey<qlonglong> PeriodEndSampleIndex{"PeriodEndSampleIndex",
                                                           StoredDefault<uint>};
constexpr EntryPropertyKey<QVector<Shared::DoubleInterval>> SearchedPhaseRanges{
    "SearchedPhaseRanges"};
constexpr EntryPropertyKey<QVector<DacAnalysisResponseV1::ReflectionCandidate>>
    ReflectionCandidates{"ReflectionCandidates"};

} // namespace CommonDRELM::Entries::Results::Space2D::AnalysisResponsePropertyNames
