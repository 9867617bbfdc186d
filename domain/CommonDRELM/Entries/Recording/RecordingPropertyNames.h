#pragma once

#include <CommonDRELM/Entries/Recording/PdGlobalNavigationType.h>
#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>
#include <QVariant>

namespace CommonDRELM::Entries::Results::Space1D {
class SignalValueV1;
}

// The property names of the recording's navigation, action, annotation and overview elements,
// with the types their values are stored as: case-sensitive and shared by every user of the
// entries.
namespace CommonDRELM::Entries::Recording::RecordingPropertyNames {

namespace TimeNavigation {
constexpr EntryPropertyKey<uint> Index{"Index"};
constexpr EntryPropertyKey<uint> StartingSecond{"StartingSecond"};
constexpr EntryPropertyKey<uint> GlobalIndex{"GlobalIndex"};
constexpr EntryPropertyKey<QString> PeriodBlockUuid{"PeriodBlockUuid"};
constexpr EntryPropertyKey<uint> PeriodOffset{"PeriodOffset"};
constexpr EntryPropertyKey<Results::Space1D::SignalValueV1> Qiec{"Qiec"};
} // namespace TimeNavigation

namespace GlobalNavigation {
constexpr EntryPropertyKey<PdGlobalNavigationType> Type{
    "Type", [] { return QVariant::fromValue(PatternSnapshotElement); }};
constexpr EntryPropertyKey<QString> Classification{"Classification"};
constexpr EntryPropertyKey<QString> Name{"Name"};
constexpr EntryPropertyKey<QString> EntryUuid{"EntryUuid"};
constexpr EntryPropertyKey<QString> ElementUuid{"ElementUuid"};
} // namespace GlobalNavigation

namespace Action {
// The configuration path of the changed setting.
constexpr EntryPropertyKey<QString> Path{"Path"};
constexpr EntryPropertyKey<QVariant> NewValue{"NewValue"};
constexpr EntryPropertyKey<QVariant> OldValue{"OldValue"};
} // namespace Action

namespace Annotation {
constexpr EntryPropertyKey<QString> Name{"Name"};
constexpr EntryPropertyKey<QVariant> Value{"Value"};
} // namespace Annotation

namespace QtUtOverview {
constexpr EntryPropertyKey<double> Voltage{"Voltage"};
constexpr EntryPropertyKey<double> Qiec{"Qiec"};
constexpr EntryPropertyKey<double> Timestamp{"Timestamp"};
constexpr EntryPropertyKey<uint> SampleRate{"SampleRate"};
} // namespace QtUtOverview

} // namespace CommonDRELM::Entries::Recording::RecordingPropertyNames
