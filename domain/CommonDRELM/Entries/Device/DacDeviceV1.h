#pragma once

#include <CommonDRELM/DataEntry.h>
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
    DacDeviceV1(const DacDeviceV1 &other);
    DacDeviceV1 &operator=(const DacDeviceV1 &other);
    ~DacDeviceV1() override;

    static QString Category();
    static QString Guid();
    static QString Version();

    // The text that matches a stored device to a connected test set: the serial number, or for
    // a made-up one the prefix and four characters derived from the gain factors, which stay
    // the same from run to run.
    QString getDeviceIdentification() const;

    QString serialNumber() const;
    void setSerialNumber(const QString &value);
    QString deviceType() const;
    void setDeviceType(const QString &value);
    QString capabilities() const;
    void setCapabilities(const QString &value);
    QList<double> gainFactors() const;
    void setGainFactors(const QList<double> &value);
    QList<quint8> availableGainIndizes() const;
    void setAvailableGainIndizes(const QList<quint8> &value);
    quint8 adcResolution() const;
    void setAdcResolution(quint8 value);
    QString softwareVersion() const;
    void setSoftwareVersion(const QString &value);
    QString fpgaVersion() const;
    void setFpgaVersion(const QString &value);
    double inductance() const;
    void setInductance(double value);
};

using DacDeviceV1Ptr = std::shared_ptr<DacDeviceV1>;
using DacDeviceV1ConstPtr = std::shared_ptr<const DacDeviceV1>;

} // namespace CommonDRELM::Entries::Device

Q_DECLARE_METATYPE(CommonDRELM::Entries::Device::DacDeviceV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Device::DacDeviceV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Device::DacDeviceV1ConstPtr)
