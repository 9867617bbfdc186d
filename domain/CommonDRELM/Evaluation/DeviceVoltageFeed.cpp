/*
 * Feeds are looked up by device identification through Held, whose flag decides whether a missing
 * feed is made or reported as null.
 */
#include "CommonDRELM/Evaluation/DeviceVoltageFeed.h"

namespace CommonDRELM::Evaluation {

DeviceVoltageFeed::Ptr DeviceVoltageFeed::Find(const QString &deviceIdentification)
{
    return Held<DeviceVoltageFeed>(deviceIdentification, false);
}

DeviceVoltageFeed::Ptr DeviceVoltageFeed::Obtain(const QString &deviceIdentification)
{
    return Held<DeviceVoltageFeed>(deviceIdentification, true);
}

} // namespace CommonDRELM::Evaluation
