#pragma once

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Export.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QString>
#include <QVector>
#include <QVersionNumber>

namespace CommonDRELM::DAC {

// Whether a shot's samples can be taken as they are: test sets before FPGA version 4.6 deliver
// malformed samples.
enum DacSampleStatus : int { SamplesValid = 0, SamplesMalformed = 1 };

} // namespace CommonDRELM::DAC

namespace CommonDRELM::DAC::utils {

// The shot's raw data: held by the shot itself or, through its raw-data reference, by the data
// repository. Raw data that cannot be found hold no values, so that their reads give their
// fallbacks, with a warning; so do those of an empty shot, without one.
TRASTOR_EXPORT Entries::Results::Space2D::DacRawDataV1
ShotRawData(const Entries::Test::ShotV1 &shot);

// Typed reads of a shot and of its raw data. An empty shot (equal to a new one) gives the
// fallback without a log line; a value of the raw data that does not convert gives it with a
// warning. Sample rate 105 MHz; factors 1.0.
TRASTOR_EXPORT double ExtractSampleRateFromShot(const Entries::Test::ShotV1 &shot);
TRASTOR_EXPORT double
ExtractSampleRateFromShotRawData(const Entries::Results::Space2D::DacRawDataV1 &rawData);
TRASTOR_EXPORT double ExtractCalibrationFactorFromShot(const Entries::Test::ShotV1 &shot,
                                                       const EntryPropertyKey<double> &property);
TRASTOR_EXPORT double
ExtractCalibrationFactorFromShotRawData(const Entries::Results::Space2D::DacRawDataV1 &rawData,
                                        const EntryPropertyKey<double> &property);
TRASTOR_EXPORT double ExtractHardwareCorrectionFromShot(const Entries::Test::ShotV1 &shot,
                                                        const EntryPropertyKey<double> &property);
TRASTOR_EXPORT double
ExtractHardwareCorrectionFromShotRawData(const Entries::Results::Space2D::DacRawDataV1 &rawData,
                                         const EntryPropertyKey<double> &property);
// Null when the channel holds none.
TRASTOR_EXPORT Entries::Results::Space2D::SampleInformationV1ConstPtr
ExtractSampleInformationFromShot(
    const Entries::Test::ShotV1 &shot,
    const EntryPropertyKey<Entries::Results::Space2D::SampleInformationV1> &property);
TRASTOR_EXPORT Entries::Results::Space2D::SampleInformationV1ConstPtr
ExtractSampleInformationFromShotRawData(
    const Entries::Results::Space2D::DacRawDataV1 &rawData,
    const EntryPropertyKey<Entries::Results::Space2D::SampleInformationV1> &property);
// Empty, with a warning, when the channel holds no samples that decode.
TRASTOR_EXPORT QVector<Entries::Results::Space2D::SampleData> ExtractSampleDataFromShot(
    const Entries::Test::ShotV1 &shot,
    const EntryPropertyKey<Entries::Results::Space2D::SampleInformationV1> &property);
TRASTOR_EXPORT QVector<Entries::Results::Space2D::SampleData> ExtractSampleDataFromShotRawData(
    const Entries::Results::Space2D::DacRawDataV1 &rawData,
    const EntryPropertyKey<Entries::Results::Space2D::SampleInformationV1> &property);

// Values of the shot's device. ADC resolution: 14 bits for an empty shot or a device without
// one, 0 when it does not convert. Gain: 0 for an empty shot or one that does not convert.
// Serial number and versions: empty when missing.
TRASTOR_EXPORT quint8 ExtractAdcResolutionFromShot(const Entries::Test::ShotV1 &shot);
TRASTOR_EXPORT quint32 ExtractGainFromShot(const Entries::Test::ShotV1 &shot);
TRASTOR_EXPORT QString ExtractSerialNumberFromShot(const Entries::Test::ShotV1 &shot);
TRASTOR_EXPORT QVersionNumber ExtractDeviceVersionFromShot(const Entries::Test::ShotV1 &shot);
TRASTOR_EXPORT QVersionNumber ExtractFpgaVersionFromShot(const Entries::Test::ShotV1 &shot);
TRASTOR_EXPORT DacSampleStatus ExtractSampleStatusFromShot(const Entries::Test::ShotV1 &shot);

// The environment condition's text parsed with the named unit specification in the language of
// "current_language"; false, and value untouched, for an empty shot, a missing condition or a
// text that holds no value (an empty text: the test set gave no reading).
TRASTOR_EXPORT bool
ExtractEnvironmentConditionValue(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Entries::Test::ShotV1 &shot, const QString &conditionName,
                                 const QString &specificationName, double &value);

// Upper case with every "E" and "V" as "0", the form serial numbers are compared in.
TRASTOR_EXPORT QString CheckAndFixDacSerialNumberFormat(const QString &serialNumber);

} // namespace CommonDRELM::DAC::utils
