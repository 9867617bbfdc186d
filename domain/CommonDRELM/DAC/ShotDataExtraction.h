#pragma once

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Export.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QString>
#include <QVector>

namespace CommonDRELM::DAC::utils {

// Typed reads of a shot and of its raw data. A shot equal to a default shot ("empty") gives the
// fallback without a log line; the raw data come from the shot itself or, through its raw-data
// reference, from the data repository. Values that do not convert give the fallback and a
// warning.
// 105000000.0 Hz when missing.
TRASTOR_EXPORT double ExtractSampleRateFromShot(const Entries::Test::ShotV1 &shot);
TRASTOR_EXPORT double
ExtractSampleRateFromShotRawData(const Entries::Results::Space2D::DacRawDataV1 &rawData);

// 1.0 when missing.
TRASTOR_EXPORT double ExtractCalibrationFactorFromShot(const Entries::Test::ShotV1 &shot,
                                                       const QString &propertyName);
TRASTOR_EXPORT double
ExtractCalibrationFactorFromShotRawData(const Entries::Results::Space2D::DacRawDataV1 &rawData,
                                        const QString &propertyName);
TRASTOR_EXPORT double ExtractHardwareCorrectionFromShot(const Entries::Test::ShotV1 &shot,
                                                        const QString &propertyName);
TRASTOR_EXPORT double
ExtractHardwareCorrectionFromShotRawData(const Entries::Results::Space2D::DacRawDataV1 &rawData,
                                         const QString &propertyName);

// Null when missing.
TRASTOR_EXPORT Entries::Results::Space2D::SampleInformationV1ConstPtr
ExtractSampleInformationFromShot(const Entries::Test::ShotV1 &shot, const QString &propertyName);
TRASTOR_EXPORT Entries::Results::Space2D::SampleInformationV1ConstPtr
ExtractSampleInformationFromShotRawData(const Entries::Results::Space2D::DacRawDataV1 &rawData,
                                        const QString &propertyName);

// Empty when missing or undecodable.
TRASTOR_EXPORT QVector<Entries::Results::Space2D::SampleData>
ExtractSampleDataFromShot(const Entries::Test::ShotV1 &shot, const QString &propertyName);
TRASTOR_EXPORT QVector<Entries::Results::Space2D::SampleData>
ExtractSampleDataFromShotRawData(const Entries::Results::Space2D::DacRawDataV1 &rawData,
                                 const QString &propertyName);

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
