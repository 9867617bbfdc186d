#pragma once

#include <QMetaType>

#include <memory>

namespace CommonDRELM::Devices {

// The request/response provider of one DAC device, as a device context's
// "request_response_provider" attribute holds it.
class DeviceRequestResponseProvider;
using DeviceRequestResponseProviderPtr = std::shared_ptr<DeviceRequestResponseProvider>;

} // namespace CommonDRELM::Devices

Q_DECLARE_METATYPE(CommonDRELM::Devices::DeviceRequestResponseProviderPtr)
