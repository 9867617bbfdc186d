#pragma once

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Export.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QString>

namespace CommonDRELM::DAC::utils {

// The shot's raw data: held by the shot itself or, through its raw-data reference, by the data
// repository. Raw data that cannot be found hold no values, so that their reads give their
// fallbacks, with a warning; so do those of an empty shot, without one.
TRASTOR_EXPORT Entries::Results::Space2D::DacRawDataV1
ShotRawData(const Entries::Test::ShotV1 &shot);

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
