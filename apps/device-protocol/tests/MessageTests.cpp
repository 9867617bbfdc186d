// Every message of the catalogue: request JSON to the exact bytes on the wire, reply bytes to
// the exact JSON, and the requests each message refuses.
#include "TolvekTestSupport.h"

#include <DeviceApi/GetStatusVersion2.h>
#include <DeviceApi/MessageCatalogue.h>
#include <DeviceApi/MessageNames.h>
#include <DeviceApi/utils/CustomDacCommands.h>

#include <QDateTime>
#include <QJsonArray>
#include <QtEndian>

namespace TolvekTests {
namespace {

namespace Codes = DeviceApi::MessageCodes;

QJsonDocument Document(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json));
}

QJsonObject Object(const char *json)
{
    return Document(json).object();
}

QByteArray DoubleBytes(double value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A custom-command frame with the payload behind the header of its length.
QByteArray CustomFrame(const QByteArray &payload)
{
    QByteArray frame = Hex("F0 00 00 00 00 00 00 00");
    qToBigEndian<quint32>(quint32(payload.size()), frame.data() + 1);
    return frame + payload;
}

QByteArray QueryText(const char *name)
{
    return QJsonDocument(DeviceApi::utils::ConfigurationQuery(QLatin1String(name)))
        .toJson(QJsonDocument::Compact);
}

struct RequestRow
{
    const char *name;
    quint8 code;
    QVariant request;
    // Empty: refused.
    QByteArray frame;
    // Fragments of the log lines a refusal writes, in order.
    QStringList warnings;
};

QVariant Json(const char *json)
{
    return QVariant::fromValue(Document(json));
}

void CheckRequests(const std::vector<RequestRow> &rows)
{
    for (const RequestRow &row : rows) {
        SCOPED_TRACE(row.name);
        MessageUnderTest under(row.code);
        ASSERT_TRUE(under.message);
        Testing::LogCapture log;
        EXPECT_EQ(Spaced(under.request(row.request)), Spaced(row.frame));
        EXPECT_EQ(under.policy->isPending(under.message->getId()), !row.frame.isEmpty());
        QStringList warnings;
        for (const auto &message : log.messages())
            if (message.level == Shared::Logging::WARNING)
                warnings << message.text;
        ASSERT_EQ(warnings.size(), row.warnings.size()) << warnings.join('\n').toStdString();
        for (int index = 0; index < warnings.size(); ++index)
            EXPECT_TRUE(warnings.at(index).contains(row.warnings.at(index)))
                << warnings.at(index).toStdString();
    }
}

TEST(MessageRequests, MessagesWithoutPayloadSendTheBareHeader)
{
    CheckRequests({
        {"get_version, no JSON",
         Codes::GetVersion,
         QStringLiteral("x"),
         Hex("01 00 00 00 00 00 00 00"),
         {}},
        {"get_serial_number",
         Codes::GetSerialNumber,
         Json("{}"),
         Hex("2E 00 00 00 00 00 00 00"),
         {}},
        {"get_status", Codes::GetStatus, Json("{\"a\":1}"), Hex("30 00 00 00 00 00 00 00"), {}},
        {"get_error", Codes::GetError, Json("[]"), Hex("40 00 00 00 00 00 00 00"), {}},
        {"available_measure_modes",
         Codes::AvailableMeasureModes,
         Json("{}"),
         Hex("2D 00 00 00 00 00 00 00"),
         {}},
        {"get_data", Codes::GetData, Json("{}"), Hex("20 00 00 00 00 00 00 00"), {}},
    });
}

TEST(MessageRequests, MeasurementControlEncodesItsFieldsOrRefuses)
{
    const QString lengthWarning =
        QStringLiteral("received more payload bytes as expected: received=0 expected=");
    CheckRequests({
        {"measurement",
         Codes::StartStopMeasurement,
         Json(R"({"type":"measurement"})"),
         Hex("10 00 00 00 01 00 00 00 02"),
         {}},
        {"manual trigger",
         Codes::StartStopMeasurement,
         Json(R"({"type":"manual_trigger"})"),
         Hex("10 00 00 00 01 00 00 00 80"),
         {}},
        {"Stop",
         Codes::StartStopMeasurement,
         Json(R"({"type":"Stop"})"),
         {},
         {"gets an invalid measurement type=Stop", lengthWarning}},
        {"type a number",
         Codes::StartStopMeasurement,
         Json(R"({"type":2})"),
         {},
         {"gets an empty measurement type.", lengthWarning}},
        {"no type",
         Codes::StartStopMeasurement,
         Json(R"({"mode":"stop"})"),
         {},
         {"StartStopMeasurement::getPayloadFromJson() gets an empty object.", lengthWarning}},
        {"array",
         Codes::StartStopMeasurement,
         Json("[1]"),
         {},
         {"StartStopMeasurement::getPayloadFromJson() no valid json document received",
          lengthWarning}},
        {"dac_extC_mode",
         Codes::SetMeasureMode,
         Json(R"({"mode":"dac_extC_mode"})"),
         Hex("13 00 00 00 01 00 00 00 04"),
         {}},
        {"dac_extc_mode",
         Codes::SetMeasureMode,
         Json(R"({"mode":"dac_extc_mode"})"),
         {},
         {"SetMeasureMode::getPayloadFromJson() gets an invalid measurement type=dac_extc_mode",
          lengthWarning}},
        {"empty mode",
         Codes::SetMeasureMode,
         Json(R"({"mode":""})"),
         {},
         {"gets an empty measure mode.", lengthWarning}},
        {"pulse -1",
         Codes::SetTriggerPulseLength,
         Json(R"({"value":-1})"),
         Hex("12 00 00 00 04 00 00 00 FF FF FF FF"),
         {}},
        {"pulse 0",
         Codes::SetTriggerPulseLength,
         Json(R"({"value":0})"),
         {},
         {"SetTriggerPulseLength::getPayloadFromJson() gets an invalid value.", lengthWarning}},
        {"pulse 1.5",
         Codes::SetTriggerPulseLength,
         Json(R"({"value":1.5})"),
         {},
         {"gets an invalid value.", lengthWarning}},
        {"pulse beyond 32 bits",
         Codes::SetTriggerPulseLength,
         Json(R"({"value":4294967296})"),
         {},
         {"gets an invalid value.", lengthWarning}},
    });
}

TEST(MessageRequests, RegistersAndHardwareParametersEncodeOrRefuse)
{
    const QString lengthWarning =
        QStringLiteral("received more payload bytes as expected: received=0 expected=");
    QByteArray allParameters;
    for (char id = 1; id <= 8; ++id)
        allParameters += Hex("0A 00 00 00 01 00 00 00") + QByteArray(1, id);
    CheckRequests({
        {"get register 3",
         Codes::GetRegisterValue,
         Json(R"({"index":3})"),
         Hex("2C 00 00 00 01 00 00 00 03"),
         {}},
        {"get register 256",
         Codes::GetRegisterValue,
         Json(R"({"index":256})"),
         {},
         {"GetRegisterValue::getPayloadFromJson() gets invalid register index.", lengthWarning}},
        {"set register",
         Codes::SetRegisterValue,
         Json(R"({"index":3,"value":255})"),
         Hex("14 00 00 00 09 00 00 00 03 00 00 00 00 00 00 00 FF"),
         {}},
        {"set register, mask, negative",
         Codes::SetRegisterValue,
         Json(R"({"index":1,"mask":-1,"value":-2})"),
         Hex("14 00 00 00 09 00 00 00 01 FF FF FF FF FF FF FF FE"),
         {}},
        {"set register without value",
         Codes::SetRegisterValue,
         Json(R"({"index":3})"),
         {},
         {"SetRegisterValue::getPayloadFromJson() gets an empty object.", lengthWarning}},
        {"set register 256",
         Codes::SetRegisterValue,
         Json(R"({"index":256,"value":1})"),
         {},
         {"SetRegisterValue::getPayloadFromJson() gets invalid register index.", lengthWarning}},
        {"all hardware parameters", Codes::GetHardwareParameter, Json("{}"), allParameters, {}},
        {"software version, empty key",
         Codes::GetHardwareParameter,
         Json(R"({"":"software_version"})"),
         Hex("0A 00 00 00 01 00 00 00 04"),
         {}},
        {"two members",
         Codes::GetHardwareParameter,
         Json(R"({"b":"maximum_sample_time","a":"adc_resolution"})"),
         Hex("0A 00 00 00 01 00 00 00 01"),
         {"there are more than one element"}},
        {"unknown parameter",
         Codes::GetHardwareParameter,
         Json(R"({"x":"nope"})"),
         {},
         {"convertHardwareParameterIdentifierToRequestPayload() identififer=0 could not be found",
          "GetHardwareParameter::parseRequest() name=get_hardware_parameter received more payload "
          "bytes as expected: received=0 expected=1"}},
        {"temperature",
         Codes::GetEnvironmentCondition,
         Json(R"({"type":"temperature"})"),
         Hex("2F 00 00 00 01 00 00 00 03"),
         {}},
        {"all sensors",
         Codes::GetEnvironmentCondition,
         Json("{}"),
         Hex("2F 00 00 00 01 00 00 00 01 2F 00 00 00 01 00 00 00 02 2F 00 00 00 01 00 00 00 03"),
         {}},
        {"Temperature",
         Codes::GetEnvironmentCondition,
         Json(R"({"type":"Temperature"})"),
         {},
         {"convertEnvironmentConditionIdentifierToRequestPayload() identififer=0 could not be "
          "found",
          "GetEnvironmentCondition::loadRequestFromJson() name=get_environment_condition received "
          "more payload bytes as expected received=0 expected=1"}},
    });
}

TEST(MessageRequests, CustomCommandsAreTheTableOnlyAndCannotRunPrograms)
{
    const QString empty =
        QStringLiteral("the payload is empty, this is not allowed for custom commands");
    const QByteArray inductance = QueryText(DeviceApi::MessageNames::GetInductanceParameter);
    const auto customData = [](const QByteArray &json) {
        return QVariant::fromValue(QJsonDocument(
            QJsonObject{{"type", "custom_data"}, {"value", QString::fromUtf8(json)}}));
    };
    CheckRequests({
        {"switch_hv_off",
         Codes::CustomDacCommand,
         Json(R"({"type":"switch_hv_off","value":"1"})"),
         Hex("F0 00 00 00 02 00 00 00 06 31"),
         {}},
        {"beyond ASCII",
         Codes::CustomDacCommand,
         Json("{\"type\":\"parameter_change\",\"value\":\"\xC2\xB0\"}"),
         Hex("F0 00 00 00 03 00 00 00 04 C2 B0"),
         {}},
        {"custom data object",
         Codes::CustomDacCommand,
         customData(R"({"a": 1})"),
         CustomFrame(Hex("05") + R"({"a":1})"),
         {}},
        {"Custom_Data",
         Codes::CustomDacCommand,
         Json(R"({"type":"Custom_Data","value":"{}"})"),
         {},
         {"parsing of provided type=Custom_Data failed", empty}},
        {"empty value",
         Codes::CustomDacCommand,
         Json(R"({"type":"reboot_override","value":""})"),
         {},
         {"CustomDacCommand::getPayloadFromJson() gets an empty type or value", empty}},
        {"number value",
         Codes::CustomDacCommand,
         Json(R"({"type":"reboot_override","value":5})"),
         {},
         {"gets an empty type or value", empty}},
        {"custom data not JSON",
         Codes::CustomDacCommand,
         customData("ab"),
         {},
         {"custom data is no JSON object", empty}},
        {"custom data runs a program",
         Codes::CustomDacCommand,
         customData(R"({"execute_command":{"command":"/bin/rm","args":["-rf","/"]}})"),
         {},
         {"asks the test set to execute a command", empty}},
        {"custom data runs a program, nested",
         Codes::CustomDacCommand,
         customData(R"({"a":[{"b":{"execute_command":{}}}]})"),
         {},
         {"asks the test set to execute a command", empty}},
        {"custom data runs a program, escaped key",
         Codes::CustomDacCommand,
         customData(R"({"execute\u005fcommand":{"command":"/bin/sh"}})"),
         {},
         {"asks the test set to execute a command", empty}},
        {"custom data, the module's own inductance query",
         Codes::CustomDacCommand,
         customData(inductance),
         CustomFrame(Hex("05") + inductance),
         {}},
        {"text too long",
         Codes::CustomDacCommand,
         QVariant::fromValue(QJsonDocument(QJsonObject{
             {"type", "parameter_change"},
             {"value", QString(DeviceApi::utils::MaximumCustomCommandTextLength + 1, 'x')}})),
         {},
         {"is longer than bytes=4096", empty}},
    });
}

TEST(MessageRequests, ConfigurationQueriesSendOnlyTheirOwnFixedQuery)
{
    namespace Names = DeviceApi::MessageNames;
    const QString empty = QStringLiteral(
        "GetHardwareConfiguration::parseRequest() the payload is empty, this is not allowed for "
        "hardware configuration");
    const auto valueRequest = [](const QJsonValue &value) {
        return QVariant::fromValue(QJsonDocument(QJsonObject{{"value", value}}));
    };
    const auto query = [](const char *name) {
        return QJsonValue(DeviceApi::utils::ConfigurationQuery(QLatin1String(name)));
    };
    CheckRequests({
        {"windowing",
         Codes::GetWindowingParameter,
         valueRequest(query(Names::GetWindowingParameter)),
         CustomFrame(Hex("05") + R"({"get_windowing_parameter":{}})"),
         {}},
        {"hardware configuration as text",
         Codes::GetHardwareConfiguration,
         valueRequest(QString::fromUtf8(QueryText(Names::GetHardwareConfiguration))),
         CustomFrame(Hex("05") + R"({"get_extern_input_status":{"retrigger":""}})"),
         {}},
        {"inductance",
         Codes::GetInductanceParameter,
         valueRequest(query(Names::GetInductanceParameter)),
         CustomFrame(Hex("05") + QueryText(Names::GetInductanceParameter)),
         {}},
        {"windowing asked for another query",
         Codes::GetWindowingParameter,
         valueRequest(QJsonObject{{"a", 1}}),
         {},
         {"name=get_windowing_parameter refuses a query other than its own", empty}},
        {"inductance query on the windowing message",
         Codes::GetWindowingParameter,
         valueRequest(query(Names::GetInductanceParameter)),
         {},
         {"refuses a query other than its own", empty}},
        {"inductance changed",
         Codes::GetInductanceParameter,
         valueRequest(QJsonObject{{"execute_command", QJsonObject{{"command", "/bin/sh"}}}}),
         {},
         {"refuses a query other than its own", empty}},
        {"number",
         Codes::GetInductanceParameter,
         valueRequest(3),
         {},
         {"GetHardwareConfiguration::getPayloadFromJson() could not parse request payload", empty}},
        {"no value",
         Codes::GetHardwareConfiguration,
         Json("{}"),
         {},
         {"empty object received, return empty payload", empty}},
    });
}

struct ReplyRow
{
    const char *name;
    quint8 code;
    QByteArray payload;
    // The header's announced length; -1 for the payload's size.
    int announced;
    // Without "timestamp"; empty for an empty document.
    QJsonObject expected;
};

QJsonObject StatusBits(quint16 word)
{
    const char *names[] = {"idle",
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
    QJsonObject bits;
    for (int bit = 0; bit < 16; ++bit)
        bits.insert(names[bit], bool(word & (1 << bit)));
    bits.insert("mask", QStringLiteral("0x%1").arg(word, 0, 16));
    return bits;
}

// "get_status" of the versions that register their own class for it.
std::shared_ptr<Protocols::ProtocolMessage> NewerStatusMessage()
{
    return std::make_shared<DeviceApi::GetStatusVersion2>(
        "get_status",
        DeviceApi::MessageCatalogue::HeaderCreator(
            Shared::Communication::Protocols::ProtocolDirection::Request, 0x30, 0)(),
        DeviceApi::MessageCatalogue::HeaderCreator(
            Shared::Communication::Protocols::ProtocolDirection::Response, 0x30, 8)(),
        nullptr);
}

void CheckReplies(MessageUnderTest &under, const std::vector<ReplyRow> &rows)
{
    for (const ReplyRow &row : rows) {
        SCOPED_TRACE(row.name);
        const QJsonObject object = under.replyObject(row.payload, row.announced);
        EXPECT_EQ(object, row.expected) << QJsonDocument(object).toJson().toStdString();
        EXPECT_EQ(under.status, row.expected.isEmpty()
                                    ? Protocols::ProtocolMessage::ResponseEmpty
                                    : Protocols::ProtocolMessage::ResponseComplete);
    }
}

void CheckReplies(const std::vector<ReplyRow> &rows)
{
    for (const ReplyRow &row : rows) {
        MessageUnderTest under(row.code);
        ASSERT_TRUE(under.message) << row.name;
        CheckReplies(under, {row});
    }
}

TEST(MessageReplies, IdentificationStatusAndStatusOnlyReplies)
{
    Testing::LogCapture log;
    // The older status reply has no mode byte: its test set is in the single-sided DAC mode.
    QJsonObject status{{"status", "success"},
                       {"status_bits", StatusBits(0x0009)},
                       {"voltage", 12.0},
                       {"device_mode", "dac_mode"}};
    CheckReplies({
        {"version 0",
         Codes::GetVersion,
         Hex("00"),
         -1,
         {{"status", "success"}, {"protocol_version", 0}}},
        {"version 5",
         Codes::GetVersion,
         Hex("00 05"),
         -1,
         {{"status", "success"}, {"protocol_version", 5}}},
        {"version, failed",
         Codes::GetVersion,
         Hex("FF 05"),
         -1,
         {{"status", "request_failed"}, {"protocol_version", 5}}},
        {"version, short", Codes::GetVersion, Hex("00"), 2, {}},
        {"serial, none",
         Codes::GetSerialNumber,
         Hex("00"),
         -1,
         {{"status", "success"}, {"serial_number", ""}}},
        {"serial up to zero",
         Codes::GetSerialNumber,
         Hex("00 41 42 00 43"),
         -1,
         {{"status", "success"}, {"serial_number", "AB"}}},
        {"status", Codes::GetStatus, Hex("00 00 09 04 B0"), -1, status},
        {"status, reserved bit",
         Codes::GetStatus,
         Hex("00 80 00 00 00"),
         -1,
         {{"status", "success"},
          {"status_bits", StatusBits(0x8000)},
          {"voltage", 0.0},
          {"device_mode", "dac_mode"}}},
        {"status, short", Codes::GetStatus, Hex("00 00 09"), 5, {}},
        {"start/stop",
         Codes::StartStopMeasurement,
         Hex("10"),
         -1,
         {{"status", "parameter_out_of_range"}}},
        {"measure mode, trailing",
         Codes::SetMeasureMode,
         Hex("00 01 02"),
         -1,
         {{"status", "success"}}},
        {"trigger pulse",
         Codes::SetTriggerPulseLength,
         Hex("FE"),
         -1,
         {{"status", "request_not_supported"}}},
        {"set parameter",
         Codes::SetMeasurementParameter,
         Hex("FF"),
         -1,
         {{"status", "request_failed"}}},
        {"set register", Codes::SetRegisterValue, Hex("01"), -1, {{"status", "unknown"}}},
        {"set register, empty", Codes::SetRegisterValue, QByteArray(), 1, {}},
    });
    EXPECT_TRUE(
        log.contains("GetStatus::saveResponseToJson() name=get_status received less payload "
                     "bytes than required: received=3 required=5"));

    MessageUnderTest second(NewerStatusMessage());
    QJsonObject five = status;
    five.insert("device_mode", "dac_mode");
    five.insert("leakage_current", 0.0);
    QJsonObject eight = status;
    eight.insert("device_mode", "two_side_mode");
    eight.insert("leakage_current", 513.0);
    QJsonObject unknownMode = eight;
    unknownMode.insert("device_mode", "");
    CheckReplies(second, {{"five bytes", 0x30, Hex("00 00 09 04 B0"), -1, five},
                          {"eight bytes", 0x30, Hex("00 00 09 04 B0 03 02 01"), -1, eight},
                          {"unknown mode", 0x30, Hex("00 00 09 04 B0 09 02 01"), -1, unknownMode},
                          {"short", 0x30, Hex("00 00 09 04 B0"), 8, {}}});
}

// The two status messages, the bytes their replies have beyond the shorter one's.
struct StatusMessageKind
{
    const char *name;
    std::function<std::unique_ptr<MessageUnderTest>()> make;
    QByteArray tail;
};

const std::vector<StatusMessageKind> &StatusMessageKinds()
{
    static const std::vector<StatusMessageKind> kinds{
        {"older", [] { return std::make_unique<MessageUnderTest>(Codes::GetStatus); },
         QByteArray()},
        {"newer", [] { return std::make_unique<MessageUnderTest>(NewerStatusMessage()); },
         Hex("03 02 01")}};
    return kinds;
}

// Status replies one after the other: each row's head, then the kind's tail.
struct StatusReplyRow
{
    const char *name;
    QByteArray head;
    int announced;
};

const std::vector<StatusReplyRow> &RepeatedStatusReplies()
{
    static const std::vector<StatusReplyRow> rows{
        {"first", Hex("00 00 01 00 00"), -1},
        {"same", Hex("00 00 01 00 00"), -1},
        {"same again", Hex("00 00 01 00 00"), -1},
        {"other bits and voltage", Hex("00 00 09 04 B0"), -1},
        {"first again", Hex("00 00 01 00 00"), -1},
        {"other command status", Hex("FF 00 01 00 00"), -1},
        {"short", Hex("00 00 01 00 00"), 9},
        {"after a short one", Hex("00 00 01 00 00"), -1},
        {"and again", Hex("00 00 01 00 00"), -1},
    };
    return rows;
}

// The time once a millisecond has begun since the call: each reply in a millisecond of its own,
// so that no two stamps are alike.
qint64 NextMillisecond()
{
    const qint64 previous = QDateTime::currentMSecsSinceEpoch();
    while (QDateTime::currentMSecsSinceEpoch() == previous) {
    }
    return QDateTime::currentMSecsSinceEpoch();
}

// A status reply of the same bytes as the one before is what a fresh message makes of it, stamped
// with the time of its own decoding; other bytes, before and after, are their own.
TEST(MessageReplies, RepeatedStatusRepliesDecodeAsFreshOnes)
{
    Testing::LogCapture log;
    for (const auto &message : StatusMessageKinds()) {
        const auto kept = message.make();
        for (const auto &row : RepeatedStatusReplies()) {
            SCOPED_TRACE(std::string(message.name) + ": " + row.name);
            const QByteArray payload = row.head + message.tail;
            const qint64 before = NextMillisecond();
            const QJsonDocument document = kept->reply(payload, row.announced).toJsonDocument();
            QJsonObject object = document.object();
            const qint64 stamped = object.take("timestamp").toString().toLongLong();
            EXPECT_EQ(object, message.make()->replyObject(payload, row.announced));
            if (!object.isEmpty()) {
                EXPECT_GE(stamped, before);
            }
        }
    }
}

// A status reply is published as the text its own decoding gives, whether its bytes repeat the
// reply before or not: what a fresh message publishes for them with its own stamp, the reply
// taken as answered each time.
TEST(MessageReplies, RepeatedStatusRepliesArePublishedAsFreshOnes)
{
    Testing::LogCapture log;
    // The published text, parsed, without its stamp (checked to be no earlier than the given).
    const auto unstamped = [](const QVariant &published, qint64 before) {
        EXPECT_EQ(published.userType(), int(QMetaType::QString));
        const QString text = published.toString();
        QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
        if (!object.isEmpty()) {
            EXPECT_EQ(text, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)))
                << "the text is its object's compact JSON";
            EXPECT_GE(object.take("timestamp").toString().toLongLong(), before);
        }
        return object;
    };
    for (const auto &message : StatusMessageKinds()) {
        const auto kept = message.make();
        for (const auto &row : RepeatedStatusReplies()) {
            SCOPED_TRACE(std::string(message.name) + ": " + row.name);
            const QByteArray payload = row.head + message.tail;
            const auto publish = [&](MessageUnderTest &under, QVariant &published) {
                under.message->setResponseHeader(std::make_shared<DeviceApi::ProtocolHeader>(
                    Shared::Communication::Protocols::ProtocolDirection::Response,
                    under.message->getResponseHeader()->getFunctionCode(),
                    quint32(row.announced < 0 ? payload.size() : row.announced)));
                under.policy->addPending(under.message->getId());
                const auto status = under.message->parsePublishedResponse(payload, published);
                EXPECT_FALSE(under.policy->isPending(under.message->getId()));
                return status;
            };
            // A stamp kept from the reply before is older.
            const qint64 before = NextMillisecond();
            QVariant published;
            const auto status = publish(*kept, published);
            const auto fresh = message.make();
            QVariant freshly;
            EXPECT_EQ(status, publish(*fresh, freshly));
            EXPECT_EQ(unstamped(published, before), unstamped(freshly, before));
        }
    }
}

TEST(MessageReplies, ConditionsRegistersAndCustomCommands)
{
    Testing::LogCapture log;
    CheckReplies({
        {"error 42/7, failed",
         Codes::GetError,
         Hex("FF 00 00 00 2A 00 00 00 07"),
         -1,
         {{"status", "request_failed"}, {"error_id", 42}, {"error_detail", 7}}},
        {"error, status only",
         Codes::GetError,
         Hex("10"),
         -1,
         {{"status", "parameter_out_of_range"}, {"error_id", 0}, {"error_detail", 0}}},
        {"error, six of nine bytes",
         Codes::GetError,
         Hex("00 00 00 00 2A 00"),
         6,
         {{"status", "success"}, {"error_id", 42}, {"error_detail", 0}}},
        {"error, largest",
         Codes::GetError,
         Hex("00 FF FF FF FF 00 00 00 01"),
         -1,
         {{"status", "success"}, {"error_id", 4294967295.0}, {"error_detail", 1}}},
        {"modes",
         Codes::AvailableMeasureModes,
         Hex("00 00 01 03"),
         -1,
         {{"status", "success"}, {"available_modes", "dac_mode;vlf_mode;two_side_mode"}}},
        {"modes, unknown id",
         Codes::AvailableMeasureModes,
         Hex("00 00 07 01"),
         -1,
         {{"status", "success"}, {"available_modes", "dac_mode;;vlf_mode"}}},
        {"modes, none",
         Codes::AvailableMeasureModes,
         Hex("00"),
         -1,
         {{"status", "success"}, {"available_modes", ""}}},
        {"register",
         Codes::GetRegisterValue,
         Hex("00 03 00 00 10 00 FF FF FF FF"),
         -1,
         {{"status", "success"}, {"index", 3}, {"address", 4096}, {"value", 4294967295.0}}},
        {"register, failed",
         Codes::GetRegisterValue,
         Hex("FF 03 00 00 10 00 00 00 00 2A"),
         -1,
         {{"status", "request_failed"}}},
        {"custom answer",
         Codes::CustomDacCommand,
         Hex("00 06"),
         -1,
         {{"status", "success"}, {"type", "switch_hv_off"}, {"response", ""}}},
        {"custom answer, unknown command",
         Codes::CustomDacCommand,
         Hex("10 07 61 62 63"),
         -1,
         {{"status", "parameter_out_of_range"}, {"type", ""}, {"response", "abc"}}},
        {"custom answer, empty",
         Codes::CustomDacCommand,
         QByteArray(),
         0,
         {{"status", "success"}, {"type", "i2c_override"}, {"response", ""}}},
        {"configuration reply under its own code",
         Codes::GetHardwareConfiguration,
         Hex("00 05"),
         -1,
         {}},
    });
}

TEST(MessageReplies, SensorReadingsAreKeptAcrossReplies)
{
    Testing::LogCapture log;
    MessageUnderTest under(Codes::GetEnvironmentCondition);
    const QJsonValue null;
    CheckReplies(under, {
                            {"temperature",
                             0,
                             Hex("00 03 FF FF FF CC"),
                             -1,
                             {{"status", "success"},
                              {"pressure", null},
                              {"humidity", null},
                              {"temperature", "-5.2 °C"}}},
                            {"pressure",
                             0,
                             Hex("00 01 00 01 8B CD"),
                             -1,
                             {{"status", "success"},
                              {"pressure", "101325 Pa"},
                              {"humidity", null},
                              {"temperature", "-5.2 °C"}}},
                            {"unknown sensor", 0, Hex("00 09 00 00 00 00"), -1, {}},
                            {"humidity",
                             0,
                             Hex("00 02 00 00 01 C5"),
                             -1,
                             {{"status", "success"},
                              {"pressure", "101325 Pa"},
                              {"humidity", "45.3 %"},
                              {"temperature", "-5.2 °C"}}},
                            {"failed, no reading",
                             0,
                             Hex("FF 01"),
                             2,
                             {{"status", "request_failed"},
                              {"pressure", "0 Pa"},
                              {"humidity", "45.3 %"},
                              {"temperature", "-5.2 °C"}}},
                        });
    EXPECT_TRUE(log.contains(
        "GetEnvironmentCondition::saveResponseToJson() name=get_environment_condition received "
        "invalid identifier=9"));
}

TEST(MessageReplies, HardwareParametersFillUpOneAtATime)
{
    Testing::LogCapture log;
    MessageUnderTest under(Codes::GetHardwareParameter);
    QJsonObject known{{"status", "success"},
                      {"adc_resolution", QJsonValue()},
                      {"adc_sample_frequency", QJsonValue()},
                      {"gain_value_factors", QJsonValue()},
                      {"software_version", QJsonValue()},
                      {"gain_index_range", QJsonValue()},
                      {"filter_frequencies", QJsonValue()},
                      {"maximum_high_voltage", QJsonValue()},
                      {"maximum_sample_time", QJsonValue()}};
    const auto with = [&known](const char *key, const QJsonValue &value) {
        known.insert(key, value);
        return known;
    };
    CheckReplies(
        under,
        {
            {"gain index range", 0, Hex("00 05 01 03"), -1,
             with("gain_index_range",
                  Object(R"({"minimum_gain_index":0,"maximum_gain_index":2})"))},
            {"software version", 0, Hex("00 04 00 01 00 02 03 02 00 07"), -1,
             with("software_version", Object(R"({"fpga":"1.2","device_software":"3.2.7"})"))},
            {"sample time", 0, Hex("00 08 00 0A 01"), -1,
             with("maximum_sample_time", Object("{\"value\":10,\"si_prefix\":\"\xC2\xB5\"}"))},
            {"sample time, no unit", 0, Hex("00 08 00 0A 00"), -1,
             with("maximum_sample_time", Object(R"({"value":10,"si_prefix":""})"))},
            {"gain factors", 0, Hex("00 03 01") + DoubleBytes(1.0) + Hex("02") + DoubleBytes(2.5),
             -1, with("gain_value_factors", Object(R"({"0":1.0,"1":2.5})"))},
            {"gain factors, cut short", 0, Hex("00 03 01") + DoubleBytes(1.0) + Hex("02 40"), -1,
             with("gain_value_factors", Object(R"({"0":1.0,"1":0})"))},
            {"resolution", 0, Hex("00 01 0C"), -1, with("adc_resolution", 12)},
            {"sample frequency", 0, Hex("00 02 27 10"), -1,
             with("adc_sample_frequency", Object(R"({"value":100.0,"si_prefix":"M"})"))},
            {"filters", 0, Hex("00 06 00 0A 00 14"), -1,
             with("filter_frequencies",
                  Object(R"({"high_pass_frequency":10,"si_prefix_high_pass":"k",
                         "low_pass_frequency":20,"si_prefix_low_pass":"k"})"))},
            {"maximum high voltage", 0, Hex("00 07 0F A0"), -1,
             with("maximum_high_voltage", Object(R"({"value":40.0,"si_prefix":"k"})"))},
            {"unknown identifier", 0, Hex("00 09"), -1, {}},
        });
    EXPECT_TRUE(
        log.contains("GetHardwareParameter::saveResponseToJson() name=get_hardware_parameter "
                     "received invalid identifier=9"));
}

} // namespace
} // namespace TolvekTests
