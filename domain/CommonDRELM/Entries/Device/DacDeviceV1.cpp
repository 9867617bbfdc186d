#include "CommonDRELM/Entries/Device/DacDeviceV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Device/DevicePropertyNames.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QList>
#include <QVersionNumber>

namespace CommonDRELM::Entries::Device {

QString MadeUpSerialNumberPrefix()
{
    return QStringLiteral("NOSER-");
}

// The stream operators of QList<double> and QList<quint8> are registered when the library
// loads, with those of the other container values.
DacDeviceV1::DacDeviceV1()
    : DataEntry(Guid(), DevicePropertyNames::SerialNumber, DevicePropertyNames::DeviceType,
                DevicePropertyNames::Capabilities, DevicePropertyNames::GainFactors,
                DevicePropertyNames::AvailableGainIndizes, DevicePropertyNames::AdcResolution,
                DevicePropertyNames::SoftwareVersion, DevicePropertyNames::FpgaVersion,
                DevicePropertyNames::Inductance)
{}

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

bool DacDeviceV1::deliversValidSamples() const
{
    const QVersionNumber version =
        QVersionNumber::fromString(value(DevicePropertyNames::FpgaVersion));
    return version.segmentCount() > 0 && version >= QVersionNumber(4, 6);
}

QString DacDeviceV1::getDeviceIdentification() const
{
    const QString serialNumber = value(DevicePropertyNames::SerialNumber);
    const QString prefix = MadeUpSerialNumberPrefix();
    if (!serialNumber.startsWith(prefix, Qt::CaseSensitive))
        return serialNumber;
    // The factors alone, each as its 8 big-endian bytes, without a count.
    QByteArray factors;
    QDataStream stream(&factors, QIODevice::WriteOnly);
    for (const double factor : value(DevicePropertyNames::GainFactors))
        stream << factor;
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(factors, QCryptographicHash::Sha512).toHex());
    return prefix + (digest.left(2) + digest.right(2)).toUpper();
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<DacDeviceV1> DacDeviceV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Device
