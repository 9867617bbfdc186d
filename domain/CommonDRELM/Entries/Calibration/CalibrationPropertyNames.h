#pragma once

#include <CommonDRELM/Entries/NestedEntryDefault.h>
#include <CommonDRELM/EntryPropertyKey.h>

#include <QList>
#include <QString>
#include <QVector>

namespace CommonDRELM::Entries::Results::Space2D {
class DacPeakInformationV1;
class DacTdrDampingCurveInformationV1;
class SampleInformationV1;
} // namespace CommonDRELM::Entries::Results::Space2D

// The property names of the TDR calibration, PD calibration and calibration analysis request
// entries, with the types their values are stored as: case-sensitive and shared by every user of
// the entries.
namespace CommonDRELM::Entries::Calibration::CalibrationPropertyNames {

namespace Tdr {
constexpr EntryPropertyKey<Results::Space2D::SampleInformationV1> CalibrationData{
    "CalibrationData", [] {
        return NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::SampleInformationV1");
    }};
constexpr EntryPropertyKey<double> PdHardwareCorrection{"PdHardwareCorrection"};
// Unsigned by default, written as double by the calibration.
constexpr EntryPropertyKey<double> SampleRate{"SampleRate", StoredDefault<uint>,
                                              QT_TRANSLATE_NOOP("QObject", "Samplerate")};
constexpr EntryPropertyKey<uint> Gain{"Gain", KeyTypeDefault,
                                      QT_TRANSLATE_NOOP("QObject", "Attenuation")};
constexpr EntryPropertyKey<double> Saturation{"Saturation", KeyTypeDefault,
                                              QT_TRANSLATE_NOOP("QObject", "Relative Magnitude")};
constexpr EntryPropertyKey<Results::Space2D::DacTdrDampingCurveInformationV1> DampingCurve{
    "DampingCurve", [] {
        return NestedEntryDefault(
            "CommonDRELM::Entries::Results::Space2D::DacTdrDampingCurveInformationV1");
    }};
constexpr EntryPropertyKey<Results::Space2D::DacPeakInformationV1> PeakDataSignal{
    "DacPeakDataSignal", [] {
        return NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1");
    }};
constexpr EntryPropertyKey<Results::Space2D::DacPeakInformationV1> PeakDataReflection{
    "DacPeakDataReflection", [] {
        return NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1");
    }};
constexpr EntryPropertyKey<uint> Flags{"Flags"};
} // namespace Tdr

namespace Pd {
constexpr EntryPropertyKey<QVector<double>> CalibrationData{"CalibrationData"};
// Unsigned by default, written as double by the calibration.
constexpr EntryPropertyKey<double> SampleRate{"SampleRate", StoredDefault<uint>};
constexpr EntryPropertyKey<double> PdHardwareCorrection{"PdHardwareCorrection"};
constexpr EntryPropertyKey<double> PdCalibration{"PdCalibration"};
constexpr EntryPropertyKey<uint> Gain{"Gain"};
constexpr EntryPropertyKey<QString> CalibrationStatus{"CalibrationStatus"};
constexpr EntryPropertyKey<QString> SignalInputLevel{"SignalInputLevel"};
constexpr EntryPropertyKey<double> Saturation{"Saturation"};
constexpr EntryPropertyKey<double> AbsoluteMaximumValue{"AbsoluteMaximumValue"};
constexpr EntryPropertyKey<QList<Results::Space2D::DacPeakInformationV1>> PeakData{
    "DacPeakData", [] {
        return NestedEntryDefault(
            "QList<CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1>");
    }};
} // namespace Pd

// The kinds are stored as their names.
namespace AnalysisRequest {
constexpr EntryPropertyKey<QString> SourceType{"CalibrationAnalysisSourceType"};
constexpr EntryPropertyKey<QString> DestinationType{"CalibrationAnalysisDestinationType"};
constexpr EntryPropertyKey<QString> ElementUuid{"ElementUuid"};
constexpr EntryPropertyKey<QString> DataEntryName{"DataEntryName"};
} // namespace AnalysisRequest

} // namespace CommonDRELM::Entries::Calibration::CalibrationPropertyNames
