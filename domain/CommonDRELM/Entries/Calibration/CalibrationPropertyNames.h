#pragma once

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
    "CalibrationData"};
constexpr EntryPropertyKey<double> PdHardwareCorrection{"PdHardwareCorrection"};
// Unsigned by default, written as double by the calibration.
constexpr EntryPropertyKey<double> SampleRate{"SampleRate"};
constexpr EntryPropertyKey<uint> Gain{"Gain"};
constexpr EntryPropertyKey<double> Saturation{"Saturation"};
constexpr EntryPropertyKey<Results::Space2D::DacTdrDampingCurveInformationV1> DampingCurve{
    "DampingCurve"};
constexpr EntryPropertyKey<Results::Space2D::DacPeakInformationV1> PeakDataSignal{
    "DacPeakDataSignal"};
constexpr EntryPropertyKey<Results::Space2D::DacPeakInformationV1> PeakDataReflection{
    "DacPeakDataReflection"};
constexpr EntryPropertyKey<uint> Flags{"Flags"};
} // namespace Tdr

namespace Pd {
constexpr EntryPropertyKey<QVector<double>> CalibrationData{"CalibrationData"};
// Unsigned by default, written as double by the calibration.
constexpr EntryPropertyKey<double> SampleRate{"SampleRate"};
constexpr EntryPropertyKey<double> PdHardwareCorrection{"PdHardwareCorrection"};
constexpr EntryPropertyKey<double> PdCalibration{"PdCalibration"};
constexpr EntryPropertyKey<uint> Gain{"Gain"};
constexpr EntryPropertyKey<QString> CalibrationStatus{"CalibrationStatus"};
constexpr EntryPropertyKey<QString> SignalInputLevel{"SignalInputLevel"};
constexpr EntryPropertyKey<double> Saturation{"Saturation"};
constexpr EntryPropertyKey<double> AbsoluteMaximumValue{"AbsoluteMaximumValue"};
constexpr EntryPropertyKey<QList<Results::Space2D::DacPeakInformationV1>> PeakData{"DacPeakData"};
} // namespace Pd

// The kinds are stored as their names.
namespace AnalysisRequest {
constexpr EntryPropertyKey<QString> SourceType{"CalibrationAnalysisSourceType"};
constexpr EntryPropertyKey<QString> DestinationType{"CalibrationAnalysisDestinationType"};
constexpr EntryPropertyKey<QString> ElementUuid{"ElementUuid"};
constexpr EntryPropertyKey<QString> DataEntryName{"DataEntryName"};
} // namespace AnalysisRequest

} // namespace CommonDRELM::Entries::Calibration::CalibrationPropertyNames
