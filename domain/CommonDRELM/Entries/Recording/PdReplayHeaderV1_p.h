#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>

#include <memory>

namespace CommonDRELM::Entries::Recording {

// A new hardware information with the device identity both header versions hold: firmware,
// serial number, product class and name, software version and the available channels.
std::shared_ptr<Hardware::GenericHardwareInformation>
PdReplayHeaderDeviceIdentity(const DataEntry &header);

} // namespace CommonDRELM::Entries::Recording
