#pragma once

#include <CommonDRELM/Evaluation/TimedValueFeed.h>

namespace CommonDRELM::Evaluation {

// The RMS voltages that a device's voltage processor publishes, for the charge-over-time workers
// of the device's channels. It lives as long as the processor that holds it.
class DeviceVoltageFeed : public TimedValueFeed
{
public:
    using Ptr = std::shared_ptr<DeviceVoltageFeed>;
    // Time stamp (ms since the epoch) and RMS.
    using Voltage = Value;

    // The device's feed while one is held; null otherwise.
    static Ptr Find(const QString &deviceIdentification);
    // The device's feed, made when none is held.
    static Ptr Obtain(const QString &deviceIdentification);
};

} // namespace CommonDRELM::Evaluation
