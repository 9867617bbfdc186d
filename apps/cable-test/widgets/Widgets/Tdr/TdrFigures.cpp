/*
 * Converts sample counts and run times into cable lengths and builds the attribute paths of the
 * TDR screens. CableLength() divides by the sample frequency and hands the time to
 * RunTimeLength(), which raises slow velocities through EffectiveVelocity(), so both routes obey
 * the same minimum.
 */
#include "TdrFigures.h"

#include <Devices/Device.h>
#include <Devices/utils/DeviceHardwareParameter.h>
#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <QtGlobal>

#include <memory>

namespace Widgets::Tdr {

double SampleFrequencyOf(const double &reported)
{
    // A NaN fails the comparison too and gives the default. The result is therefore above 1.0 and
    // can be divided by.
    return reported > 1.0 ? reported : cDefaultSampleFrequency;
}

double DeviceSampleFrequency(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor)
{
    const auto device = Devices::utils::GetDevice(
        Widgets::Frame::getDeviceContextPath(visitor, Shared::GuiContexts::Modules));
    const auto hardware = device ? device->getHardwareParameter() : nullptr;
    // A missing device or missing hardware parameters count as 0.0, which selects the default.
    return SampleFrequencyOf(hardware ? hardware->getAdcSampleFrequency() : 0.0);
}

double EffectiveVelocity(const double &velocity)
{
    return qMax(velocity, cMinimumVelocity);
}

double RunTimeLength(const double &seconds, const double &velocity)
{
    // The pulse travels to the reflection and back.
    return seconds * EffectiveVelocity(velocity) * 0.5 * 1e6;
}

double CableLength(const double &samples, const double &sampleFrequency, const double &velocity)
{
    // 1050 samples at 105 MHz last 10 µs; at 200 m/µs that is 1000 m one way.
    return RunTimeLength(samples / sampleFrequency, velocity);
}

QVariant CableElementValue(const CommonDRELM::Entries::Cable::CableV1 &cable)
{
    return QVariant::fromValue(
        CommonDRELM::DataEntryPtr(std::make_shared<CommonDRELM::Entries::Cable::CableV1>(cable)));
}

QString TdrAttributePath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                         const char *name)
{
    return Widgets::Frame::getDeviceContextPath(visitor, Shared::GuiContexts::Modules, "tdr", name);
}

QString CatalogAttributePath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                             const char *type, const char *leaf)
{
    return Widgets::Frame::getDeviceContextPath(visitor, Shared::GuiContexts::Modules, "catalog",
                                                type, leaf);
}

} // namespace Widgets::Tdr
