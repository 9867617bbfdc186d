#pragma once

#include <CommonDRELM/Entries/NestedEntryDefault.h>
#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>

namespace CommonDRELM::Entries::Results::Space2D {
class SampleInformationV1;
}

// The property names of the raw data entry and of the reference to stored raw data, with the
// types their values are stored as: case-sensitive and shared by every user of the entries.
namespace CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames {

// Unsigned by default, written as double by the measurement.
constexpr EntryPropertyKey<double> SampleRate{"SampleRate", StoredDefault<uint>,
                                              QT_TRANSLATE_NOOP("QObject", "Sample rate")};
constexpr EntryPropertyKey<double> PdHardwareCorrection{
    "PdHardwareCorrection", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "PD hardware correction")};
constexpr EntryPropertyKey<double> PdCalibration{"PdCalibration", KeyTypeDefault,
                                                 QT_TRANSLATE_NOOP("QObject", "PD calibration")};
constexpr EntryPropertyKey<double> TvHardwareCorrection{
    "TvHardwareCorrection", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "TV hardware correction")};
constexpr EntryPropertyKey<double> TvCalibration{"TvCalibration", KeyTypeDefault,
                                                 QT_TRANSLATE_NOOP("QObject", "TV calibration")};
constexpr EntryPropertyKey<QString> Comment{"Comment", KeyTypeDefault,
                                            QT_TRANSLATE_NOOP("QObject", "Comment")};
constexpr EntryPropertyKey<SampleInformationV1> SamplesPd{
    "SamplesPd", [] {
        return NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::SampleInformationV1");
    }};
constexpr EntryPropertyKey<SampleInformationV1> SamplesTv{
    "SamplesTv", [] {
        return NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::SampleInformationV1");
    }};

constexpr EntryPropertyKey<QString> RawDataRef{"RawDataRef"};
constexpr EntryPropertyKey<QString> RawDataEntryRef{"RawDataEntryRef"};

} // namespace CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames
