#include "CommonDRELM/Entries/Device/DacDeviceV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Device/DevicePropertyNames.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QIcon>
#include <QList>
#include <QObject>

namespace CommonDRELM::Entries::Device {

QString MadeUpSerialNumberPrefix()
{
    return QStringLiteral("NOSER-");
}

// The stream operators of QList<double> and QList<quint8> are registered when the library
// loads, with those of the other container values.
DacDeviceV1::DacDeviceV1()
    : DataEntry(
          Guid(),
          {{DevicePropertyNames::SerialNumber, QString(), true, QIcon(), QString()},
           {DevicePropertyNames::DeviceType, QString(), true, QIcon(), QString()},
           {DevicePropertyNames::Capabilities, QString(), false, QIcon(), QString()},
           {DevicePropertyNames::GainFactors, QList<double>(), false, QIcon(), QString()},
           {DevicePropertyNames::AvailableGainIndizes, QList<quint8>(), false, QIcon(), QString()},
           {DevicePropertyNames::AdcResolution, quint8(0), false, QIcon(), QString()},
           {DevicePropertyNames::SoftwareVersion, QString(), false, QIcon(), QString()},
           {DevicePropertyNames::FpgaVersion, QString(), false, QIcon(), QString()},
           {DevicePropertyNames::Inductance, 0.0, false, QIcon(), QString()}})
{
    customize(DevicePropertyNames::SerialNumber, QIcon(),
              [] { return QObject::tr("Serial number"); });
    customize(DevicePropertyNames::DeviceType, QIcon(), [] { return QObject::tr("Device type"); });
    customize(DevicePropertyNames::Capabilities, QIcon(),
              [] { return QObject::tr("Capabilities"); });
    customize(DevicePropertyNames::SoftwareVersion, QIcon(),
              [] { return QObject::tr("Device software version"); });
    customize(DevicePropertyNames::FpgaVersion, QIcon(),
              [] { return QObject::tr("Device FPGA version"); });
    customize(DevicePropertyNames::Inductance, QIcon(), [] { return QObject::tr("Inductance"); });
}

DacDeviceV1::DacDeviceV1(const DacDeviceV1 &other) = default;

DacDeviceV1 &DacDeviceV1::operator=(const DacDeviceV1 &other) = default;

DacDeviceV1::~DacDeviceV1() = default;

QString DacDeviceV1::Category()
{
    return QStringLiteral("drelm_dac_device");
}

QString DacDeviceV1::Guid()
{
    return QStringLiteral("{E81AD8ED-6BF7-1014-BA36-86127F47A826}");
}

QString DacDeviceV1::Version()
{
    return QStringLiteral("v1");
}

QString DacDeviceV1::getDeviceIdentification() const
{
    const QString serialNumber = get(DevicePropertyNames::SerialNumber).toString();
    const QString prefix = MadeUpSerialNumberPrefix();
    if (!serialNumber.startsWith(prefix, Qt::CaseSensitive))
        return serialNumber;
    // The factors alone, each as its 8 big-endian bytes, without a count.
    QByteArray factors;
    QDataStream stream(&factors, QIODevice::WriteOnly);
    for (const double factor : get(DevicePropertyNames::GainFactors).value<QList<double>>())
        stream << factor;
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(factors, QCryptographicHash::Sha512).toHex());
    return prefix + (digest.left(2) + digest.right(2)).toUpper();
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<DacDeviceV1> DacDeviceV1Registration;
} // namespace

QString DacDeviceV1::serialNumber() const
{
    return value(DevicePropertyNames::SerialNumber);
}

void DacDeviceV1::setSerialNumber(const QString &value)
{
    setValue(DevicePropertyNames::SerialNumber, value);
}

QString DacDeviceV1::deviceType() const
{
    return value(DevicePropertyNames::DeviceType);
}

void DacDeviceV1::setDeviceType(const QString &value)
{
    setValue(DevicePropertyNames::DeviceType, value);
}

QString DacDeviceV1::capabilities() const
{
    return value(DevicePropertyNames::Capabilities);
}

void DacDeviceV1::setCapabilities(const QString &value)
{
    setValue(DevicePropertyNames::Capabilities, value);
}

QList<double> DacDeviceV1::gainFactors() const
{
    return value(DevicePropertyNames::GainFactors);
}

void DacDeviceV1::setGainFactors(const QList<double> &value)
{
    setValue(DevicePropertyNames::GainFactors, value);
}

QList<quint8> DacDeviceV1::availableGainIndizes() const
{
    return value(DevicePropertyNames::AvailableGainIndizes);
}

void DacDeviceV1::setAvailableGainIndizes(const QList<quint8> &value)
{
    setValue(DevicePropertyNames::AvailableGainIndizes, value);
}

quint8 DacDeviceV1::adcResolution() const
{
    return value(DevicePropertyNames::AdcResolution);
}

void DacDeviceV1::setAdcResolution(quint8 value)
{
    setValue(DevicePropertyNames::AdcResolution, value);
}

QString DacDeviceV1::softwareVersion() const
{
    return value(DevicePropertyNames::SoftwareVersion);
}

void DacDeviceV1::setSoftwareVersion(const QString &value)
{
    setValue(DevicePropertyNames::SoftwareVersion, value);
}

QString DacDeviceV1::fpgaVersion() const
{
    return value(DevicePropertyNames::FpgaVersion);
}

void DacDeviceV1::setFpgaVersion(const QString &value)
{
    setValue(DevicePropertyNames::FpgaVersion, value);
}

double DacDeviceV1::inductance() const
{
    return value(DevicePropertyNames::Inductance);
}

void DacDeviceV1::setInductance(double value)
{
    setValue(DevicePropertyNames::Inductance, value);
}

} // namespace CommonDRELM::Entries::Device
