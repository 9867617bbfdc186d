#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QVector>

// The property names of the displayed PD period and the displayed voltage scope, with the types
// their values are stored as: case-sensitive and shared by every user of the entries.
namespace CommonDRELM::Entries::Results::Space2D::DisplayedPropertyNames {

constexpr EntryPropertyKey<uint> Flags{"Flags"};
constexpr EntryPropertyKey<QVector<double>> Signal{"Signal"};
constexpr EntryPropertyKey<QVector<double>> Phase{"Phase"};
constexpr EntryPropertyKey<QVector<double>> V{"V"};
constexpr EntryPropertyKey<QVector<double>> GatedSignal{"GatedSignal"};
constexpr EntryPropertyKey<QVector<double>> GatedPhase{"GatedPhase"};
constexpr EntryPropertyKey<QVector<double>> GatedV{"GatedV"};

constexpr EntryPropertyKey<double> Frequency{"Frequency"};
constexpr EntryPropertyKey<double> MinimumValue{"MinimumValue"};
constexpr EntryPropertyKey<double> MaximumValue{"MaximumValue"};
constexpr EntryPropertyKey<double> PeakPeakValue{"PeakPeakValue"};
constexpr EntryPropertyKey<double> Resolution{"Resolution"};
// A double by default; the evaluation writes int.
constexpr EntryPropertyKey<int> Start{"Start", StoredDefault<double>};
constexpr EntryPropertyKey<QVector<double>> VoltageSamples{"VoltageSamples"};

} // namespace CommonDRELM::Entries::Results::Space2D::DisplayedPropertyNames
