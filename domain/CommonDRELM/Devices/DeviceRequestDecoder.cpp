#include "DeviceRequestDecoder.h"

#include <CommonDRELM/ParseJsonDocument.h>

#include <Shared/Logging/Log.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace CommonDRELM::Devices {

DeviceRequestDecoder::DeviceRequestDecoder() = default;

DeviceRequestDecoder::~DeviceRequestDecoder() = default;

bool DeviceRequestDecoder::read(const QVariant &, QVariant &value) const
{
    value = QVariant();
    return true;
}

bool DeviceRequestDecoder::write(QVariant &, const QVariant &value) const
{
    const QJsonDocument document = ParseJsonDocument(value);
    if (document.isNull() || document.isEmpty() || !document.isObject()) {
        MODULE_LOG().warning()
            << "DeviceRequestDecoder::write() invalid json document received, document is empty="
            << int(document.isEmpty()) << " is null=" << int(document.isNull())
            << " is object=" << int(document.isObject());
        return false;
    }

    const QJsonObject announcement = document.object();
    const QString deviceIdentification =
        announcement.value(QStringLiteral("device_identification")).toString();
    const QString serialNumber = announcement.value(QStringLiteral("serial_number")).toString();
    const QString connectionId = announcement.value(QStringLiteral("connection_id")).toString();
    const int numChannels = announcement.value(QStringLiteral("number_of_channels")).toInt();
    if (deviceIdentification.isEmpty() || serialNumber.isEmpty() || connectionId.isEmpty()) {
        MODULE_LOG().warning()
            << "DeviceRequestDecoder::write() invalid json string received, deviceIdentification="
            << deviceIdentification << " serial=" << serialNumber << " connection=" << connectionId
            << " channels=" << numChannels;
        return false;
    }
    Q_EMIT deviceRequested(deviceIdentification, serialNumber, connectionId,
                           static_cast<unsigned int>(numChannels));
    return true;
}

QString DeviceRequestDecoder::getId() const
{
    return QString();
}

} // namespace CommonDRELM::Devices
