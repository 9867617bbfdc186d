#include "DeviceRequestDecoder.h"

#include <Shared/Logging/Log.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace CommonDRELM::Devices {

namespace {

QJsonDocument AnnouncementDocument(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QJsonDocument>())
        return value.toJsonDocument();
    if (value.userType() == qMetaTypeId<QJsonObject>())
        return QJsonDocument(value.toJsonObject());
    if (value.userType() == QMetaType::QByteArray)
        return QJsonDocument::fromJson(value.toByteArray());
    if (value.canConvert<QString>())
        return QJsonDocument::fromJson(value.toString().toUtf8());
    return QJsonDocument();
}

} // namespace

DeviceRequestDecoder::DeviceRequestDecoder() = default;

DeviceRequestDecoder::~DeviceRequestDecoder() = default;

bool DeviceRequestDecoder::read(const QVariant &, QVariant &value) const
{
    value = QVariant();
    return true;
}

bool DeviceRequestDecoder::write(QVariant &, const QVariant &value) const
{
    const QJsonDocument document = AnnouncementDocument(value);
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
