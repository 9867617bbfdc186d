#include "CommonDRELM/Entries/Device/DacDeviceV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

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
          {{QStringLiteral("SerialNumber"), QString(), true, QIcon(), QString()},
           {QStringLiteral("DeviceType"), QString(), true, QIcon(), QString()},
           {QStringLiteral("Capabilities"), QString(), false, QIcon(), QString()},
           {QStringLiteral("GainFactors"), QList<double>(), false, QIcon(), QString()},
           {QStringLiteral("AvailableGainIndizes"), QList<quint8>(), false, QIcon(), QString()},
           {QStringLiteral("AdcResolution"), quint8(0), false, QIcon(), QString()},
           {QStringLiteral("Device_SoftwareVersion"), QString(), false, QIcon(), QString()},
           {QStringLiteral("Device_FPGAVersion"), QString(), false, QIcon(), QString()},
           {QStringLiteral("Inductance"), 0.0, false, QIcon(), QString()}})
{
    customize(QStringLiteral("SerialNumber"), QIcon(), [] { return QObject::tr("Serial number"); });
    customize(QStringLiteral("DeviceType"), QIcon(), [] { return QObject::tr("Device type"); });
    customize(QStringLiteral("Capabilities"), QIcon(), [] { return QObject::tr("Capabilities"); });
    customize(QStringLiteral("Device_SoftwareVersion"), QIcon(),
              [] { return QObject::tr("Device software version"); });
    customize(QStringLiteral("Device_FPGAVersion"), QIcon(),
              [] { return QObject::tr("Device FPGA version"); });
    customize(QStringLiteral("Inductance"), QIcon(), [] { return QObject::tr("Inductance"); });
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
    const QString serialNumber = get(QStringLiteral("SerialNumber")).toString();
    const QString prefix = MadeUpSerialNumberPrefix();
    if (!serialNumber.startsWith(prefix, Qt::CaseSensitive))
        return serialNumber;
    // The factors alone, each as its 8 big-endian bytes, without a count.
    QByteArray factors;
    QDataStream stream(&factors, QIODevice::WriteOnly);
    for (const double factor : get(QStringLiteral("GainFactors")).value<QList<double>>())
        stream << factor;
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(factors, QCryptographicHash::Sha512).toHex());
    return prefix + (digest.left(2) + digest.right(2)).toUpper();
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<DacDeviceV1> DacDeviceV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Device
