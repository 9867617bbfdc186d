#pragma once

#include <CommonDRELM/Devices/DeviceRequestResponseProviderPtr.h>
#include <CommonDRELM/Export.h>
#include <CommonDRELM/Hardware/Hardware.h>

#include <Shared/GuiContexts/ReaderInterface.h>

namespace Shared::Layout {
struct Orientation;
}

namespace CommonDRELM::Devices::utils {

// The text of the layout element's option; empty when missing or not a JSON string.
TRASTOR_EXPORT QString GetDeviceIdentificationFromOrientation(
    const Shared::Layout::Orientation &orientation, const QString &optionName);
// The option's text as a decimal number; 0 when it is not one.
TRASTOR_EXPORT unsigned int
GetChannelIndexFromOrientation(const Shared::Layout::Orientation &orientation,
                               const QString &optionName);
// <PD device context>/enabled_<function>_channels; empty without reader, device or function.
TRASTOR_EXPORT QString GetChannelEnablePathForFunctionType(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification, const Hardware::Function &function);

// The provider kept in the device's "request_response_provider" attribute; null when none.
// The forms with an identification find DAC devices only.
TRASTOR_EXPORT DeviceRequestResponseProviderPtr GetDeviceRequestResponseProvider(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation, const QString &optionName);
TRASTOR_EXPORT DeviceRequestResponseProviderPtr
GetDeviceRequestResponseProvider(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const QString &deviceIdentification);
TRASTOR_EXPORT DeviceRequestResponseProviderPtr
GetDeviceRequestResponseProvider(const QString &devicePath);

} // namespace CommonDRELM::Devices::utils
