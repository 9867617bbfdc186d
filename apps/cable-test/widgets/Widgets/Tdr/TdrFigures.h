#pragma once

#include <QString>
#include <QVariant>

namespace CommonDRELM {
namespace Devices {
class DacDeviceContextVisitor;
}
namespace Entries::Cable {
class CableV1;
}
} // namespace CommonDRELM

// The figures the TDR screens derive from a distance in samples: one sample-frequency rule and
// one length formula for the control, the diagram and the cable widgets.
namespace Widgets::Tdr {

// Hz used until the device has reported its ADC frequency.
constexpr double cDefaultSampleFrequency = 105000000.0;
// m/µs: slower velocities are raised to it.
constexpr double cMinimumVelocity = 140.0;

// The reported frequency; the default while the device holds its 1.0 Hz placeholder or less.
double SampleFrequencyOf(const double &reported);
// Of the device object published at the visitor's device path; the default without one.
double DeviceSampleFrequency(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor);
// The velocity a length is computed with: at least the minimum.
double EffectiveVelocity(const double &velocity);
// One-way length in metres of a run time in seconds at the velocity (m/µs).
double RunTimeLength(const double &seconds, const double &velocity);
// One-way length in metres of the run time of the samples at the velocity (m/µs).
double CableLength(const double &samples, const double &sampleFrequency, const double &velocity);

// A cable as catalogue elements hold it: by base pointer.
QVariant CableElementValue(const CommonDRELM::Entries::Cable::CableV1 &cable);

// <device>/tdr/<name> and <device>/catalog/<type>/<leaf>.
QString TdrAttributePath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                         const char *name);
QString CatalogAttributePath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                             const char *type, const char *leaf);

} // namespace Widgets::Tdr
