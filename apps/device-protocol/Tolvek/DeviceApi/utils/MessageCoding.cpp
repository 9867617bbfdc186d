#include "DeviceApi/utils/MessageCoding.h"

#include "Protocols/ProtocolRequestStatus.h"

#include <Shared/Logging/Log.h>

#include <QDateTime>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace DeviceApi::utils {

bool HasRequiredPayload(const char *className, const QString &name,
                        const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                        const QByteArray &payload)
{
    const quint32 required = header ? header->getPayloadSize() : 0;
    if (quint32(payload.size()) >= required)
        return true;
    MODULE_LOG().warning() << className << "::saveResponseToJson() name=" << name
                           << " received less payload bytes than required: "
                           << "received=" << payload.size() << " required=" << required;
    return false;
}

QString StampKey()
{
    return QStringLiteral("timestamp");
}

QString StampNow()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

QJsonObject StatusObject(const quint8 &commandStatus)
{
    return QJsonObject{
        {QStringLiteral("status"),
         Protocols::ConvertProtocolRequestStatusToString(
             Protocols::ConvertDacCommandStatusToProtocolRequestStatus(commandStatus))},
        {StampKey(), StampNow()}};
}

PayloadReader::PayloadReader(const QByteArray &payload) : m_payload(payload)
{}

template<typename T> T PayloadReader::read()
{
    if (m_payload.size() - m_position < int(sizeof(T))) {
        m_position = m_payload.size();
        return T(0);
    }
    const T value = qFromBigEndian<T>(m_payload.constData() + m_position);
    m_position += int(sizeof(T));
    return value;
}

quint8 PayloadReader::readU8()
{
    return read<quint8>();
}

quint16 PayloadReader::readU16()
{
    return read<quint16>();
}

quint32 PayloadReader::readU32()
{
    return read<quint32>();
}

qint32 PayloadReader::readI32()
{
    return read<qint32>();
}

double PayloadReader::readDouble()
{
    const quint64 bits = read<quint64>();
    double value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

bool PayloadReader::atEnd() const
{
    return m_position >= m_payload.size();
}

IntegerMember ReadIntegerMember(const QJsonObject &object, const QString &key, qint64 &value,
                                const qint64 &defaultValue)
{
    value = defaultValue;
    // A null member carries no value, as the measurement sequences send a parameter that the
    // device does not have.
    if (!object.contains(key) || object.value(key).isNull())
        return IntegerMember::Absent;
    const QJsonValue member = object.value(key);
    if (!member.isDouble())
        return IntegerMember::Invalid;
    const double number = member.toDouble();
    if (std::trunc(number) != number || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max())
        return IntegerMember::Invalid;
    value = qint64(number);
    return IntegerMember::Valid;
}

QString ReadTextMember(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString();
}

int FindValueIdentifier(const ValueList &values, const QString &name)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it->name == name)
            return it.key();
    return 0;
}

void InsertValues(const ValueList &values, QJsonObject &object)
{
    for (const ValueEntry &entry : values)
        object.insert(entry.name, entry.value);
}

QJsonDocument
DecodeValueReply(const char *className, const QString &name,
                 const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                 const QByteArray &payload, ValueList &values, quint8 &identifier,
                 quint8 &commandStatus)
{
    identifier = 0;
    commandStatus = 0;
    if (!HasRequiredPayload(className, name, header, payload))
        return QJsonDocument();
    PayloadReader reader(payload);
    commandStatus = reader.readU8();
    identifier = reader.readU8();
    const auto entry = values.find(identifier);
    if (entry == values.end()) {
        MODULE_LOG().warning() << className << "::saveResponseToJson() name=" << name
                               << " received invalid identifier=" << uint(identifier);
        return QJsonDocument();
    }
    entry->value = entry->reader(reader);
    QJsonObject object = StatusObject(commandStatus);
    InsertValues(values, object);
    return QJsonDocument(object);
}

QByteArray IdentifierRequestByte(const QMap<int, quint8> &table, const int &identifier,
                                 const char *prefix)
{
    const quint8 byte = table.value(identifier, 0);
    if (byte == 0) {
        MODULE_LOG().warning() << prefix << " identififer=" << identifier
                               << " could not be found inside the value list";
        return QByteArray();
    }
    return QByteArray(1, char(byte));
}

} // namespace DeviceApi::utils

namespace DeviceApi::utils {

QJsonDocument
StatusOnlyDocument(const char *className, const QString &name,
                   const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                   const QByteArray &payload)
{
    if (!HasRequiredPayload(className, name, header, payload))
        return QJsonDocument();
    PayloadReader reader(payload);
    return QJsonDocument(StatusObject(reader.readU8()));
}

void ReadDeviceStatus(PayloadReader &reader, QJsonObject &object)
{
    static const char *const bitNames[16] = {"idle",
                                             "charging",
                                             "triggering",
                                             "done",
                                             "ground",
                                             "hv_on",
                                             "hv_ready",
                                             "key_switch",
                                             "emergency_break",
                                             "manual_trigger_pressed",
                                             "start_button_pressed",
                                             "watch_dog",
                                             "error",
                                             "shut_down",
                                             "invalid_config_detected",
                                             "reserved"};
    object = StatusObject(reader.readU8());
    const quint16 word = reader.readU16();
    QJsonObject bits;
    for (int bit = 0; bit < 16; ++bit)
        bits.insert(QLatin1String(bitNames[bit]), (word & (1u << bit)) != 0);
    bits.insert(QStringLiteral("mask"), QStringLiteral("0x") + QString::number(word, 16));
    object.insert(QStringLiteral("status_bits"), bits);
    object.insert(QStringLiteral("voltage"), reader.readU16() / 100.0);
}

} // namespace DeviceApi::utils

namespace DeviceApi::utils {} // namespace DeviceApi::utils
