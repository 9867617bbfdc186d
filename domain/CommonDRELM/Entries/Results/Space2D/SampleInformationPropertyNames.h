#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QVariant>
#include <QVector>
#include <QtGlobal>

namespace CommonDRELM::Entries::Results::Space2D {
struct SampleData;
}

// The property names of the sample list of a channel, with the types their values are stored
// as: case-sensitive and shared by every user of the entries. The extremes are samples (int),
// their indices unsigned. The second version has the same names and its samples plain.
namespace CommonDRELM::Entries::Results::Space2D::SampleInformationPropertyNames {

// The compressed image of the samples as stored (a QByteArray); a list that was set holds its
// samples plain until it is written.
constexpr EntryPropertyKey<QVariant> Samples{"Samples", StoredDefault<QByteArray>};
constexpr EntryPropertyKey<qulonglong> MaximumIndex{"MaximumIndex"};
constexpr EntryPropertyKey<int> MaximumValue{"MaximumValue"};
constexpr EntryPropertyKey<qulonglong> MinimumIndex{"MinimumIndex"};
constexpr EntryPropertyKey<int> MinimumValue{"MinimumValue"};
constexpr EntryPropertyKey<qulonglong> AbsoluteMaximumIndex{"AbsoluteMaximumIndex"};
constexpr EntryPropertyKey<int> AbsoluteMaximumValue{"AbsoluteMaximumValue"};
constexpr EntryPropertyKey<qulonglong> AbsoluteMinimumIndex{"AbsoluteMinimumIndex"};
constexpr EntryPropertyKey<int> AbsoluteMinimumValue{"AbsoluteMinimumValue"};
constexpr EntryPropertyKey<qulonglong> Count{"Count"};
constexpr EntryPropertyKey<double> Average{"Average"};
// The device's raw samples store their average as a whole number.
namespace DeviceSamples {
constexpr EntryPropertyKey<qlonglong> Average{"Average"};
} // namespace DeviceSamples

namespace SecondVersion {
constexpr EntryPropertyKey<QVector<SampleData>> Samples{"Samples"};
} // namespace SecondVersion

} // namespace CommonDRELM::Entries::Results::Space2D::SampleInformationPropertyNames
