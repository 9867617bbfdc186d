#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QtGlobal>

// The property names of a pulse of a shot and of the damping curve between two pulses, with the
// types their values are stored as: case-sensitive and shared by every user of the entries. Both
// have "StartIndex" and "EndIndex".
namespace CommonDRELM::Entries::Results::Space2D::DacPeakPropertyNames {

namespace Peak {
constexpr EntryPropertyKey<quint64> PeakIndex{"PeakIndex"};
constexpr EntryPropertyKey<quint64> StartIndex{"StartIndex"};
constexpr EntryPropertyKey<quint64> EndIndex{"EndIndex"};
constexpr EntryPropertyKey<double> AreaValue{"AreaValue"};
constexpr EntryPropertyKey<double> PeakValue{"PeakValue"};
constexpr EntryPropertyKey<quint64> PeakWidth{"PeakWidth"};
constexpr EntryPropertyKey<uint> Flags{"Flags"};
} // namespace Peak

namespace DampingCurve {
// Per sample; positive means decay.
constexpr EntryPropertyKey<double> DampingFactorAlpha{"DampingFactorAlpha"};
constexpr EntryPropertyKey<double> Ratio{"Ratio"};
// The peak indices of the two pulses, as the pulses hold them.
constexpr EntryPropertyKey<quint64> StartIndex{"StartIndex"};
constexpr EntryPropertyKey<quint64> EndIndex{"EndIndex"};
} // namespace DampingCurve

} // namespace CommonDRELM::Entries::Results::Space2D::DacPeakPropertyNames
