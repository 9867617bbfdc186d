#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Device/DevicePropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Device {

// The prefix of the serial numbers that the device protocol makes up for a test set that
// reports none: the prefix and a running number of the program run.
TRASTOR_EXPORT QString MadeUpSerialNumberPrefix();

// A DAC test set: serial number, type, capabilities, gain factors (QList<double>), available
// gain indices (QList<quint8>), ADC resolution (quint8), software and FPGA versions and
// inductance.
class TRASTOR_EXPORT DacDeviceV1 : public DataEntry
{
public:
    DacDeviceV1();

    static QString Category();
    static QString Guid();
    static QString Version();

    // The text that matches a stored device to a connected test set: the serial number, or for
    // a made-up one the prefix and four characters derived from the gain factors, which stay
    // the same from run to run.
    QString getDeviceIdentification() const;
    // Whether the test set's samples can be taken as they are: FPGA versions before 4.6 (or
    // none) deliver malformed samples.
    bool deliversValidSamples() const;

    QString serialNumber() const { return value(DevicePropertyNames::SerialNumber); }
    void setSerialNumber(const QString &value)
    {
        setValue(DevicePropertyNames::SerialNumber, value);
    }
    QString deviceType() const { return value(DevicePropertyNames::DeviceType); }
    void setDeviceType(const QString &value) { setValue(DevicePropertyNames::DeviceType, value); }
    QList<double> gainFactors() const { return value(DevicePropertyNames::GainFactors); }
    quint8 adcResolution() const { return value(DevicePropertyNames::AdcResolution); }
    double inductance() const { return value(DevicePropertyNames::Inductance); }
    void setInductance(double value) { setValue(DevicePropertyNames::Inductance, value); }
};

using DacDeviceV1Ptr = std::shared_ptr<DacDeviceV1>;
using DacDeviceV1ConstPtr = std::shared_ptr<const DacDeviceV1>;

} // namespace CommonDRELM::Entries::Device

Q_DECLARE_METATYPE(CommonDRELM::Entries::Device::DacDeviceV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Device::DacDeviceV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Device::DacDeviceV1ConstPtr)
