#include "DeviceApi/SetDeviceParameter.h"

#include "DeviceApi/utils/DeviceLimits.h"
#include "DeviceApi/utils/MessageCoding.h"

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QDataStream>

#include <cmath>

namespace DeviceApi {

namespace {

namespace UC = Shared::Conversion::UnitConversion;

// The request members given with a unit, and the unit specifications they are read with.
const QString cSetParameterVoltageMember = QStringLiteral("target_voltage");
const QString cSetParameterVoltageSpecification = QStringLiteral("DrelmHighVoltageConversion");
const QString cSetParameterTimeMember = QStringLiteral("sample_time");
const QString cSetParameterTimeSpecification = QStringLiteral("DrelmTdrTimeConversion");

// The highest target voltage the 16-bit field of hundredths of a kilovolt holds.
constexpr double cTargetVoltageFieldLimit = 655.35;

// A number that is whole but for rounding noise of the unit conversion counts as whole.
double SnapToWhole(const double &value)
{
    const double whole = std::round(value);
    return std::abs(value - whole) < 1e-6 * std::max(1.0, std::abs(value)) ? whole : value;
}

} // namespace

SetDeviceParameter::~SetDeviceParameter() = default;

void SetDeviceParameter::setGuiContext(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    ProtocolMessage::setGuiContext(context);
    m_converters.clear();
    getConverter(cSetParameterVoltageMember, cSetParameterVoltageSpecification);
    getConverter(cSetParameterTimeMember, cSetParameterTimeSpecification);
}

std::shared_ptr<Utilities::Conversion::NamedConverter>
SetDeviceParameter::getConverter(const QString &member, const QString &specificationName)
{
    auto &converter = m_converters[member];
    if (!converter || converter->isDefault())
        converter = std::make_shared<Utilities::Conversion::NamedConverter>(
            getGuiContext(), specificationName,
            [] {
                return QCoreApplication::instance()
                           ? QCoreApplication::instance()->property("current_language").toLocale()
                           : QLocale();
            },
            qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    return converter;
}

bool SetDeviceParameter::convertTargetVoltage(const QJsonObject &object, double &kiloVolt)
{
    const auto converter =
        getConverter(cSetParameterVoltageMember, cSetParameterVoltageSpecification);
    if (converter->isDefault())
        return false;
    return converter->parseStringAndConvertValueToInputPrefix(
        utils::ReadTextMember(object, cSetParameterVoltageMember), kiloVolt, nullptr, nullptr,
        nullptr);
}

bool SetDeviceParameter::convertSampleTime(const QJsonObject &object, double &mantissa,
                                           quint8 &unitCode)
{
    const auto converter = getConverter(cSetParameterTimeMember, cSetParameterTimeSpecification);
    if (converter->isDefault())
        return false;
    const UC::SiPrefix inputPrefix =
        converter->getSpecification().getUnitSpecification().getInputPrefix();
    double value = 0;
    UC::SiPrefix textPrefix = UC::NoPrefix;
    if (!converter->parseStringAndConvertValueToInputPrefix(
            utils::ReadTextMember(object, cSetParameterTimeMember), value, &textPrefix, nullptr,
            nullptr))
        return false;
    mantissa =
        std::ceil(SnapToWhole(UC::ConvertValueToTargetPrefix(value, inputPrefix, textPrefix)));
    unitCode = textPrefix == UC::Milli ? 2 : textPrefix == UC::Micro ? 1 : 0;
    return true;
}

QByteArray SetDeviceParameter::getPayloadFromJson(const QJsonDocument &document)
{
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "SetDeviceParameter::getPayloadFromJson() no valid json document received";
        return QByteArray();
    }
    const QJsonObject object = document.object();
    if (object.isEmpty()) {
        MODULE_LOG().warning() << "SetDeviceParameter::getPayloadFromJson() gets an empty object.";
        return QByteArray();
    }
    double kiloVolt = 0;
    double mantissa = 0;
    quint8 unitCode = 0;
    const bool voltageConverted = convertTargetVoltage(object, kiloVolt);
    const bool sampleTimeConverted = convertSampleTime(object, mantissa, unitCode);
    if (!voltageConverted || !sampleTimeConverted) {
        MODULE_LOG().debug()
            << "SetDeviceParameter::getPayloadFromJson() could not get the correct parameter "
               "from json";
        return QByteArray();
    }

    const std::optional<double> deviceMaximum =
        getConnection() ? utils::MaximumHighVoltage(getConnection()->getId()) : std::nullopt;
    const double maximum =
        std::min(cTargetVoltageFieldLimit, deviceMaximum.value_or(cTargetVoltageFieldLimit));
    if (!(kiloVolt >= 0 && kiloVolt <= maximum)) {
        MODULE_LOG().warning() << "SetDeviceParameter::getPayloadFromJson() target voltage="
                               << kiloVolt << " kV outside 0 to " << maximum << " kV";
        return QByteArray();
    }
    const double hundredths = SnapToWhole(kiloVolt * 100.0);

    struct ByteField
    {
        const char *member;
        qint64 maximum;
        qint64 value;
    } byteFields[] = {
        {"trigger_level", 255, 0}, {"attenuator_index", 254, 0}, {"additional", 255, 0}};
    for (ByteField &field : byteFields) {
        const auto read =
            utils::ReadIntegerMember(object, QLatin1String(field.member), field.value);
        if (read == utils::IntegerMember::Invalid || field.value < 0 ||
            field.value > field.maximum) {
            MODULE_LOG().warning()
                << "SetDeviceParameter::getPayloadFromJson() member=" << field.member
                << " does not fit its field: "
                << object.value(QLatin1String(field.member)).toVariant().toString();
            return QByteArray();
        }
    }
    if (mantissa < 0 || mantissa > 65535) {
        MODULE_LOG().warning() << "SetDeviceParameter::getPayloadFromJson() member=sample_time"
                               << " does not fit its field: " << mantissa;
        return QByteArray();
    }

    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << quint8(byteFields[0].value) << quint8(byteFields[1].value + 1) << quint16(0)
           << quint16(0) << quint16(std::trunc(hundredths)) << quint16(mantissa) << unitCode
           << quint8(byteFields[2].value);
    return payload;
}

QJsonDocument SetDeviceParameter::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    return utils::StatusOnlyDocument("SetDeviceParameter", getId(), header, payload);
}

} // namespace DeviceApi
