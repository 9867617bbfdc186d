#include "DeviceApi/SetRegisterValue.h"

#include "DeviceApi/utils/MessageCoding.h"

#include <Shared/Logging/Log.h>

#include <QDataStream>
#include <QJsonArray>

namespace DeviceApi {

SetRegisterValue::~SetRegisterValue() = default;

QByteArray SetRegisterValue::getPayloadFromJson(const QJsonDocument &document)
{
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "SetRegisterValue::getPayloadFromJson() no valid json document received";
        return QByteArray();
    }
    const QJsonObject object = document.object();
    if (object.isEmpty() || !object.contains(QLatin1String("index")) ||
        !object.contains(QLatin1String("value"))) {
        MODULE_LOG().warning() << "SetRegisterValue::getPayloadFromJson() gets an empty object.";
        return QByteArray();
    }
    qint64 index = -1;
    utils::ReadIntegerMember(object, QStringLiteral("index"), index, -1);
    if (index < 0 || index > 255) {
        MODULE_LOG().warning()
            << "SetRegisterValue::getPayloadFromJson() gets invalid register index.";
        return QByteArray();
    }
    // A register of a high-voltage test set is written only with the word that was asked for:
    // a value (and a mask, when one is given) that is a whole number of 32 bits.
    qint64 value = 0;
    qint64 mask = 0;
    const auto valueRead = utils::ReadIntegerMember(object, QStringLiteral("value"), value);
    const auto maskRead = utils::ReadIntegerMember(object, QStringLiteral("mask"), mask);
    if (valueRead != utils::IntegerMember::Valid || maskRead == utils::IntegerMember::Invalid) {
        const QString member = valueRead != utils::IntegerMember::Valid ? QStringLiteral("value")
                                                                        : QStringLiteral("mask");
        MODULE_LOG().warning() << "SetRegisterValue::getPayloadFromJson() member=" << member
                               << " is no whole number of 32 bits: "
                               << QString::fromUtf8(QJsonDocument(QJsonArray{object.value(member)})
                                                        .toJson(QJsonDocument::Compact))
                               << ", nothing is written";
        return QByteArray();
    }
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << quint8(index) << quint32(qint32(mask)) << quint32(qint32(value));
    return payload;
}

QJsonDocument SetRegisterValue::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    return utils::StatusOnlyDocument("SetRegisterValue", getId(), header, payload);
}

} // namespace DeviceApi
