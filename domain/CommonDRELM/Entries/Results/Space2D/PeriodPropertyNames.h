#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {
class PdPeakInformationV1;
class PeriodV2;
struct PeakData;
} // namespace CommonDRELM::Entries::Results::Space2D

// The property names of the PD period entries, with the types the first version's values are
// stored as: case-sensitive and shared by every user of the entries. The second version has the
// same names, its peaks as a vector of peak data and no average.
namespace CommonDRELM::Entries::Results::Space2D::PeriodPropertyNames {

constexpr EntryPropertyKey<qint64> StartTime{"StartTime"};
constexpr EntryPropertyKey<qint64> EndTime{"EndTime"};
// Unsigned by default, written as double by the analysis.
constexpr EntryPropertyKey<double> SampleRate{"SampleRate", StoredDefault<uint>};
constexpr EntryPropertyKey<double> PdHardwareCorrection{"PdHardwareCorrection"};
constexpr EntryPropertyKey<double> PdCalibration{"PdCalibration"};
constexpr EntryPropertyKey<double> TvHardwareCorrection{"TvHardwareCorrection"};
constexpr EntryPropertyKey<double> TvCalibration{"TvCalibration"};
// 0 the whole period, 1 falling, 2 rising; unsigned by default, written as int.
constexpr EntryPropertyKey<int> Flags{"Flags", StoredDefault<uint>};
constexpr EntryPropertyKey<PdPeakInformationV1> Peaks{"Peaks"};
constexpr EntryPropertyKey<quint64> MaximumIndex{"MaximumIndex"};
constexpr EntryPropertyKey<double> MaximumValue{"MaximumValue"};
constexpr EntryPropertyKey<quint64> MinimumIndex{"MinimumIndex"};
constexpr EntryPropertyKey<double> MinimumValue{"MinimumValue"};
constexpr EntryPropertyKey<quint64> AbsoluteMaximumIndex{"AbsoluteMaximumIndex"};
constexpr EntryPropertyKey<double> AbsoluteMaximumValue{"AbsoluteMaximumValue"};
constexpr EntryPropertyKey<quint64> AbsoluteMinimumIndex{"AbsoluteMinimumIndex"};
constexpr EntryPropertyKey<double> AbsoluteMinimumValue{"AbsoluteMinimumValue"};
constexpr EntryPropertyKey<quint64> Count{"Count"};
constexpr EntryPropertyKey<double> Average{"Average"};

// The second version's own types for the names both versions share.
namespace SecondVersion {
// Unsigned, 1 for a pause period.
constexpr EntryPropertyKey<uint> Flags{"Flags"};
constexpr EntryPropertyKey<QVector<PeakData>> Peaks{"Peaks"};
} // namespace SecondVersion

// The periods of a block: shared, so a copied block refers to the same periods.
constexpr EntryPropertyKey<QVector<std::shared_ptr<PeriodV2>>> Periods{"Periods"};

// The pulses of a period in their own entry: the first version keeps them as a compressed image,
// the second plain.
namespace PeakInformation {
constexpr EntryPropertyKey<QByteArray> Peaks{"Peaks"};
namespace SecondVersion {
constexpr EntryPropertyKey<QVector<PeakData>> Peaks{"Peaks"};
} // namespace SecondVersion
} // namespace PeakInformation

} // namespace CommonDRELM::Entries::Results::Space2D::PeriodPropertyNames
