#include "DeviceApi/GetHardwareParameter.h"

#include "DeviceApi/utils/DeviceLimits.h"

#include <Shared/Logging/Log.h>

namespace DeviceApi {

namespace {

constexpr int cAdcSampleFrequencyIdentifier = 2;
constexpr int cMaximumHighVoltageIdentifier = 7;
constexpr int cMaximumSampleTimeIdentifier = 8;

const QMap<int, quint8> &HardwareParameterRequestBytes()
{
    static const QMap<int, quint8> table{{1, 0x01}, {2, 0x02}, {3, 0x03}, {4, 0x04},
                                         {5, 0x05}, {6, 0x06}, {7, 0x07}, {8, 0x08}};
    return table;
}

QJsonValue HundredthsWithPrefix(utils::PayloadReader &reader, const QString &prefix)
{
    return QJsonObject{{QStringLiteral("value"), reader.readU16() / 100.0},
                       {QStringLiteral("si_prefix"), prefix}};
}

QJsonValue ReadGainValueFactors(utils::PayloadReader &reader)
{
    QJsonObject factors;
    while (!reader.atEnd()) {
        const int index = reader.readU8();
        factors.insert(QString::number(index - 1), reader.readDouble());
    }
    return factors;
}

QJsonValue ReadSoftwareVersion(utils::PayloadReader &reader)
{
    const quint32 fpga = reader.readU32();
    const quint32 software = reader.readU32();
    return QJsonObject{
        {QStringLiteral("fpga"), QStringLiteral("%1.%2").arg(fpga >> 16).arg(fpga & 0xFFFF)},
        {QStringLiteral("device_software"), QStringLiteral("%1.%2.%3")
                                                .arg(software >> 24)
                                                .arg((software >> 16) & 0xFF)
                                                .arg(software & 0xFFFF)}};
}

QJsonValue ReadGainIndexRange(utils::PayloadReader &reader)
{
    const int minimum = reader.readU8();
    const int maximum = reader.readU8();
    return QJsonObject{{QStringLiteral("minimum_gain_index"), minimum - 1},
                       {QStringLiteral("maximum_gain_index"), maximum - 1}};
}

QJsonValue ReadFilterFrequencies(utils::PayloadReader &reader)
{
    const int highPass = reader.readU16();
    const int lowPass = reader.readU16();
    return QJsonObject{{QStringLiteral("high_pass_frequency"), highPass},
                       {QStringLiteral("si_prefix_high_pass"), QStringLiteral("k")},
                       {QStringLiteral("low_pass_frequency"), lowPass},
                       {QStringLiteral("si_prefix_low_pass"), QStringLiteral("k")}};
}

QJsonValue ReadMaximumSampleTime(utils::PayloadReader &reader)
{
    const int value = reader.readU16();
    const quint8 unitCode = reader.readU8();
    return QJsonObject{{QStringLiteral("value"), value},
                       {QStringLiteral("si_prefix"), unitCode == 1   ? QStringLiteral("µ")
                                                     : unitCode == 2 ? QStringLiteral("m")
                                                                     : QString()}};
}

} // namespace

GetHardwareParameter::GetHardwareParameter(
    const QString &name,
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &requestHeader,
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &responseHeader,
    const Shared::Communication::Connections::ConnectionPtr &connection)
    : ProtocolMessage(name, requestHeader, responseHeader, connection)
{
    using Reader = std::function<QJsonValue(utils::PayloadReader &)>;
    const auto add = [this](int identifier, const char *entryName, const Reader &reader) {
        m_values.insert(identifier, {QLatin1String(entryName), QJsonValue(), reader});
    };
    add(1, "adc_resolution", [](utils::PayloadReader &r) { return QJsonValue(int(r.readU8())); });
    add(cAdcSampleFrequencyIdentifier, "adc_sample_frequency",
        [](utils::PayloadReader &r) { return HundredthsWithPrefix(r, QStringLiteral("M")); });
    add(3, "gain_value_factors", ReadGainValueFactors);
    add(4, "software_version", ReadSoftwareVersion);
    add(5, "gain_index_range", ReadGainIndexRange);
    add(6, "filter_frequencies", ReadFilterFrequencies);
    add(cMaximumHighVoltageIdentifier, "maximum_high_voltage",
        [](utils::PayloadReader &r) { return HundredthsWithPrefix(r, QStringLiteral("k")); });
    add(cMaximumSampleTimeIdentifier, "maximum_sample_time", ReadMaximumSampleTime);
}

GetHardwareParameter::~GetHardwareParameter()
{
    if (getConnection())
        utils::ClearDeviceLimits(getConnection()->getId());
}

QByteArray GetHardwareParameter::convertHardwareParameterIdentifierToRequestPayload(
    const int &identifier) const
{
    return utils::IdentifierRequestByte(
        HardwareParameterRequestBytes(), identifier,
        "GetHardwareParameter::convertHardwareParameterIdentifierToRequestPayload()");
}

bool GetHardwareParameter::parseRequest(const QVariant &request, QByteArray &frame)
{
    const QJsonDocument document = RequestDocument(request);
    if (document.isObject() && document.object().isEmpty()) {
        QList<QByteArray> payloads;
        for (const int identifier : HardwareParameterRequestBytes().keys())
            payloads << convertHardwareParameterIdentifierToRequestPayload(identifier);
        return sendBatchRequest(payloads, frame);
    }
    return sendFixedLengthRequest(
        getPayloadFromJson(document), frame,
        "GetHardwareParameter::parseRequest() name=%1 received more payload bytes as expected: "
        "received=");
}

QByteArray GetHardwareParameter::getPayloadFromJson(const QJsonDocument &document)
{
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "GetHardwareParameter::getPayloadFromJson() no valid json document received";
        return QByteArray();
    }
    const QJsonObject object = document.object();
    if (object.size() > 1)
        MODULE_LOG().warning() << "GetHardwareParameter::getPayloadFromJson() there are more than "
                                  "one element inside the JSON object, we use just the first one!";
    const QString name = object.isEmpty() ? QString() : object.constBegin().value().toString();
    return convertHardwareParameterIdentifierToRequestPayload(
        utils::FindValueIdentifier(m_values, name));
}

QJsonDocument GetHardwareParameter::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    quint8 identifier = 0;
    quint8 status = 0;
    const QJsonDocument document = utils::DecodeValueReply("GetHardwareParameter", getId(), header,
                                                           payload, m_values, identifier, status);
    if (document.isEmpty() || status != 0x00 || !getConnection())
        return document;
    const QJsonObject reading = m_values.value(identifier).value.toObject();
    const double value = reading.value(QLatin1String("value")).toDouble();
    if (value <= 0)
        return document;
    const QString connectionId = getConnection()->getId();
    if (identifier == cMaximumHighVoltageIdentifier) {
        utils::SetMaximumHighVoltage(connectionId, value);
    } else if (identifier == cAdcSampleFrequencyIdentifier) {
        utils::SetAdcFrequency(connectionId, value * 1e6);
    } else if (identifier == cMaximumSampleTimeIdentifier) {
        // A time without unit is taken as seconds: the bound it sets is the wider one.
        const QString prefix = reading.value(QLatin1String("si_prefix")).toString();
        const double unit = prefix == QStringLiteral("µ")   ? 1e-6
                            : prefix == QStringLiteral("m") ? 1e-3
                                                            : 1.0;
        utils::SetMaximumSampleTime(connectionId, value * unit);
    }
    return document;
}

} // namespace DeviceApi
