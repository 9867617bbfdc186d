#pragma once

#include "Entries/TestEntries.h"

#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>

#include <QVariant>

namespace TrastorTests {

// Equal when both hold the same type and equal values, entries compared property by property
// (QVariant compares the values of container and entry types by address).
bool ValuesEqual(const QVariant &left, const QVariant &right);
bool EntriesEqual(const CommonDRELM::DataEntry &left, const CommonDRELM::DataEntry &right);
// Every field, nested entries property by property.
bool CandidatesEqual(
    const CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate &left,
    const CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate
        &right);

} // namespace TrastorTests
