#pragma once

#include "LegacySections.h"

namespace CommonDRELM {
class DataEntry;
}
namespace CommonDRELM::Entries::Cable {
class CableV1;
}
namespace CommonDRELM::Entries::Location {
class LocationV1;
}
namespace CommonDRELM::Entries::Procedure {
class ProcedureV1;
}
namespace CommonDRELM::Entries::Test {
class MetaInformationV1;
class TestV1;
} // namespace CommonDRELM::Entries::Test
namespace CommonDRELM::Entries::Calibration {
class DacTdrCalibrationV1;
}

// The values of a legacy measurement folder turned into entries. Sections: GI and INST are
// "GeneralInformation" and "GeneralInstallation" of the cable information (override merged), PRC
// is "TestProcedure", CAL is "TDR_Calibration" with the graph. Each step fills its entry in place
// and returns false at the first value it cannot use; what it set before stays set.
namespace Analysis::Import {

// Sets the property to the section's text for the key; false when the key is missing or the
// entry has no such property.
bool setPropertyFromSection(CommonDRELM::DataEntry &entry, const QString &property,
                            const LegacySection &section, const QString &key);

// Name, date of manufacture, length, voltages (V, peak), topology, cores with their joints and
// velocity. Fails on a length, voltage, joint offset or velocity that is no number, a velocity
// of 0 or less and an unknown "CableConfiguration".
bool buildCable(const LegacySection &gi, const LegacySection &inst, const LegacySection &cal,
                CommonDRELM::Entries::Cable::CableV1 &cable);
// Location and both substations; all three are attempted.
bool buildLocation(const LegacySection &gi, CommonDRELM::Entries::Location::LocationV1 &location);
// Name from "Comments", relative steps from "Procedure" ("n;v" tokens, v repeated n times).
bool buildProcedure(const LegacySection &gi, const LegacySection &prc,
                    CommonDRELM::Entries::Procedure::ProcedureV1 &procedure);
// Start and end from "TestDate" ("yyyy/MM/dd"), comment, imported info text and flags 1.
bool buildMetaInformation(const LegacySection &gi,
                          CommonDRELM::Entries::Test::MetaInformationV1 &meta);
// The graph (×100) as calibration samples, sample rate, gain (12 without one) and the TDR
// peaks and damping for a cable of the length. Fails without graph and on a velocity or sample
// rate that is no number above 0.
bool buildTdrCalibration(const LegacySection &cal, const double &length,
                         CommonDRELM::Entries::Calibration::DacTdrCalibrationV1 &calibration);
// Meta information, the one used device "Import Device" and the DAC measure mode.
bool buildTest(const CommonDRELM::Entries::Test::MetaInformationV1 &meta,
               CommonDRELM::Entries::Test::TestV1 &test);

} // namespace Analysis::Import
