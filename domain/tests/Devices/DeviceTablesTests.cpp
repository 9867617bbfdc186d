// Channel descriptions and change requests, the PD parameter keys and the device update
// constants: plain values and fixed tables.
#include <CommonDRELM/Devices/Channels/ChannelChangeRequest.h>
#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/DeviceUpdateConstants.h>
#include <CommonDRELM/Devices/PdDeviceParameters.h>

#include <Testing/LogCapture.h>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

using CommonDRELM::Devices::Channels::ChannelChangeRequest;
using CommonDRELM::Devices::Channels::ChannelInformation;
namespace Hardware = CommonDRELM::Hardware;

TEST(ChannelChangeRequest, TextFormNeedsExactlyThreeParts)
{
    const struct
    {
        const char *text;
        Hardware::Function function;
        int index;
        bool enable;
    } rows[] = {
        {"pd;2;1", Hardware::PdFunction, 2, true},
        {"pd;x;1", Hardware::PdFunction, -1, true},
        {"pd;2;yes", Hardware::PdFunction, 2, true},
        {"voltage;2;0", Hardware::VoltageFunction, 2, false},
        {"pd;;2;1", Hardware::PdFunction, 2, true},
        {"PD;2;1", Hardware::NoFunction, 2, true},
        {"pd;2", Hardware::NoFunction, -1, false},
        {"pd;2;1;9", Hardware::NoFunction, -1, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const ChannelChangeRequest request = ChannelChangeRequest::FromString(row.text);
        EXPECT_EQ(request.getFunction(), row.function);
        EXPECT_EQ(request.getIndex(), row.index);
        EXPECT_EQ(request.getEnable(), row.enable);
        EXPECT_EQ(request.isValid(), row.function != Hardware::NoFunction && row.index >= 0);
    }
    EXPECT_EQ(ChannelChangeRequest::FromString("pd;2;1").toString(), QStringLiteral("pd;2;1"));

    ChannelChangeRequest request(Hardware::GatingFunction, 1, true);
    EXPECT_FALSE(request.setFunction(Hardware::NoFunction));
    EXPECT_FALSE(request.setIndex(-1));
    EXPECT_EQ(request.toString(), QStringLiteral("gating;1;1"));
}

TEST(ChannelInformation, NamesFollowFunctionAndCoupling)
{
    const struct
    {
        const char *name;
        ChannelInformation information;
        QString expected;
    } rows[] = {
        {"default description", ChannelInformation(), QStringLiteral("CH 0")},
        {"pd", ChannelInformation(0, Hardware::DefaultCoupling, Hardware::PdFunction),
         QStringLiteral("PD 1")},
        {"uhf pd", ChannelInformation(1, Hardware::UhfCoupling, Hardware::PdFunction),
         QStringLiteral("IN 2")},
        {"pd without coupling", ChannelInformation(1, Hardware::NoCoupling, Hardware::PdFunction),
         QStringLiteral("CH 2")},
        {"gating", ChannelInformation(2, Hardware::NoCoupling, Hardware::GatingFunction),
         QStringLiteral("GATING 3")},
        {"voltage", ChannelInformation(0, Hardware::NoCoupling, Hardware::VoltageFunction),
         QStringLiteral("TV 1")},
        {"input", ChannelInformation(3, Hardware::NoCoupling, Hardware::InputFunction),
         QStringLiteral("INPUT 4")},
        {"own name",
         ChannelInformation(0, Hardware::NoCoupling, Hardware::VoltageFunction,
                            Hardware::NoSynchronisation, Hardware::HardwareDestination(),
                            QStringLiteral("Phase L1")),
         QStringLiteral("Phase L1")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.information.getChannelName(), row.expected);
    }
    EXPECT_FALSE(ChannelInformation().isValid());
}

TEST(ChannelInformation, TextFormComesBackUnchanged)
{
    Hardware::MultiplexerType multiplexer(QStringLiteral("MX"), 8, 1, 0, 112, 7);
    const ChannelInformation information(
        2, Hardware::UhfCoupling, Hardware::PdFunction, Hardware::InternSynchronisation,
        Hardware::HardwareDestination(Hardware::HadcSource, 3), QStringLiteral("Sensor A"),
        multiplexer, Hardware::HardwareSourceConfiguration(4, 1), true);

    const QString text = information.getChannelInformationString();
    EXPECT_EQ(text,
              QStringLiteral(
                  "index=2|coupling_type=uhf|function_type=pd|synchronisation_source_type="
                  "intern|hardware=HADC-3|name=Sensor A|multiplexer=multiplexer_type:MX-8-1-"
                  "0#i2c_address:0x70#internal_i2c_address:0x07|source=4-1|default_enabled=1"));

    const ChannelInformation parsed = ChannelInformation::ParseChannelInformationFromString(text);
    EXPECT_EQ(parsed.getChannelInformationString(), text);
    EXPECT_TRUE(parsed.isValid());
    EXPECT_TRUE(parsed.isConnectedToMultiplexer());
    EXPECT_EQ(parsed.getMultiplexerType().getI2cAddress(), 112);
    EXPECT_EQ(parsed.getHardwareSourceConfiguration().getHardwareInput(), 4);
}

TEST(ChannelInformation, MissingItemsTakeTheirDefaults)
{
    Testing::LogCapture capture;
    const ChannelInformation fromText = ChannelInformation::ParseChannelInformationFromString(
        "index=3|function_type=gating|name=a=b");
    EXPECT_EQ(fromText.getChannelIndex(), 3);
    EXPECT_EQ(fromText.getFunctionType(), Hardware::GatingFunction);
    EXPECT_EQ(fromText.getCouplingType(), Hardware::NoCoupling);
    EXPECT_EQ(fromText.getSynchronisationSourceType(), Hardware::ExternSynchronisation);
    EXPECT_FALSE(fromText.isDefaultEnabled());
    // "name=a=b" has two "=" and is ignored.
    EXPECT_EQ(fromText.getChannelName(), QStringLiteral("GATING 4"));

    const QList<Hardware::MultiplexerType> multiplexers{
        Hardware::MultiplexerType(QStringLiteral("MX"), 8, 1, 0, 112, 7),
        Hardware::MultiplexerType(QStringLiteral("MX"), 8, 1, 1, 113, 8)};
    const struct
    {
        const char *name;
        QMap<QString, QVariant> data;
        int index;
        Hardware::Function function;
        Hardware::Coupling coupling;
        int multiplexerInstance;
    } rows[] = {
        {"empty table", {}, 5, Hardware::PdFunction, Hardware::DefaultCoupling, -1},
        {"index not a number",
         {{"Index", "x"}, {"FunctionType", "voltage"}},
         5,
         Hardware::VoltageFunction,
         Hardware::DefaultCoupling,
         -1},
        {"index and multiplexer",
         {{"Index", 2}, {"HardwareSource", "MX-8-1-1"}},
         2,
         Hardware::PdFunction,
         Hardware::DefaultCoupling,
         1},
        {"unknown multiplexer",
         {{"HardwareSource", "MX-4-1-0"}, {"CouplingType", "uhf"}},
         5,
         Hardware::PdFunction,
         Hardware::UhfCoupling,
         -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ChannelInformation information =
            ChannelInformation::ParseChannelInformationData(5, row.data, multiplexers);
        EXPECT_EQ(information.getChannelIndex(), row.index);
        EXPECT_EQ(information.getFunctionType(), row.function);
        EXPECT_EQ(information.getCouplingType(), row.coupling);
        EXPECT_EQ(information.getSynchronisationSourceType(), Hardware::ExternSynchronisation);
        EXPECT_EQ(information.getMultiplexerType().getUniqueInstanceId(), row.multiplexerInstance);
        EXPECT_EQ(information.isConnectedToMultiplexer(), row.multiplexerInstance >= 0);
    }
}

TEST(HardwareTexts, DestinationsSourcesAndMultiplexersParseTheirTextForms)
{
    const struct
    {
        const char *text;
        Hardware::Source source;
        int index;
        const char *printed;
    } destinations[] = {
        {"HADC-3", Hardware::HadcSource, 3, "HADC-3"},
        {"LADC-0", Hardware::LadcSource, 0, "LADC-0"},
        {"GPIO-2", Hardware::GpioSource, 2, ""},
        {"HADC-x", Hardware::HadcSource, -1, ""},
        {"HADC", Hardware::NoSource, -1, ""},
        {"hadc-1", Hardware::NoSource, 1, ""},
    };
    for (const auto &row : destinations) {
        SCOPED_TRACE(row.text);
        const auto destination =
            Hardware::HardwareDestination::ParseHardwareDestinationFromString(row.text);
        EXPECT_EQ(destination.getHardwareSource(), row.source);
        EXPECT_EQ(destination.getHardwareSourceIndex(), row.index);
        EXPECT_EQ(destination.getHardwareDestinationString(), QString::fromUtf8(row.printed));
    }

    Testing::LogCapture capture;
    const auto source =
        Hardware::HardwareSourceConfiguration::ParseHardwareSourceConfigurationFromString("2-5");
    EXPECT_EQ(source.getSourceConfigurationString(), QStringLiteral("2-5"));
    const auto refused =
        Hardware::HardwareSourceConfiguration::ParseHardwareSourceConfigurationFromString("2-5-7");
    EXPECT_EQ(refused.getSourceConfigurationString(), QStringLiteral("-1--1"));
    EXPECT_TRUE(capture.contains("provided string ('2-5-7') is not a valid source configuration "
                                 "string. Expected format is: '<IN>-<OUT>'"));

    const struct
    {
        const char *text;
        int instance;
        int address;
        int internalAddress;
    } multiplexers[] = {
        {"multiplexer_type:MX-8-1-0#i2c_address:0x70#internal_i2c_address:0x07", 0, 112, 7},
        {"multiplexer_type:MX-8-1-0#i2c_address:70#internal_i2c_address:7", 0, 70, 7},
        {"multiplexer_type:MX-8-1-0#i2c_address:0x70#internal_i2c_address:0", 0, 0, 0},
        {"multiplexer_type:MX-8-1-0#i2c_address:0x70", -1, 0, 0},
        {"multiplexer_type:MX-8-1-x#i2c_address:1#internal_i2c_address:2#extra:1", -1, 0, 0},
    };
    for (const auto &row : multiplexers) {
        SCOPED_TRACE(row.text);
        const auto multiplexer =
            Hardware::MultiplexerType::ParseMultiplexerInformationFromString(row.text);
        EXPECT_EQ(multiplexer.getUniqueInstanceId(), row.instance);
        EXPECT_EQ(multiplexer.getI2cAddress(), row.address);
        EXPECT_EQ(multiplexer.getI2cInternalAddress(), row.internalAddress);
    }
}

TEST(PdDeviceParameters, ListsHoldTheKeysInTableOrder)
{
    const QList<QStringList> required = CommonDRELM::Devices::GetRequiredPdDeviceParameterList();
    ASSERT_EQ(required.size(), 21);
    EXPECT_EQ(required.first(), QStringList{"temperature"});
    EXPECT_EQ(required.at(16), (QStringList{"tv_channel", "calibration", "calibration_target"}));
    EXPECT_EQ(required.mid(17), (QList<QStringList>{{"enabled_gating_channels"},
                                                    {"enabled_input_channels"},
                                                    {"enabled_pd_channels"},
                                                    {"enabled_voltage_channels"}}));

    const auto mapping = CommonDRELM::Devices::GetPdDeviceParameterToReplayHeaderMapping();
    ASSERT_EQ(mapping.size(), 10);
    EXPECT_EQ(mapping.first(),
              qMakePair(QStringList{"min_max_gain_index"}, QStringLiteral("PD_MinMaxGainIndex")));
    EXPECT_EQ(mapping.at(1),
              qMakePair(QStringList{"serial_number"}, QStringLiteral("Device_SerialNumber")));
    EXPECT_EQ(mapping.last(),
              qMakePair(QStringList{"tv_channel", "calibration", "calibration_target"},
                        QStringLiteral("TV_CalibrationTarget")));

    const auto unmapped = CommonDRELM::Devices::GetPdDeviceParameterWithoutReplayHeaderMapping();
    ASSERT_EQ(unmapped.size(), 11);
    EXPECT_EQ(unmapped.first(), QStringList{"temperature"});
    EXPECT_EQ(unmapped.at(6), (QStringList{"tv_channel", "calibration", "process"}));
    EXPECT_EQ(unmapped.mid(7), required.mid(17));
    // The two split the device table: each key is in exactly one.
    for (const QStringList &key : required.mid(0, 17)) {
        const bool isMapped = std::any_of(mapping.begin(), mapping.end(),
                                          [&key](const auto &pair) { return pair.first == key; });
        EXPECT_NE(isMapped, unmapped.contains(key)) << key.join('.').toStdString();
    }

    const auto readOnly = CommonDRELM::Devices::GetRequiredPdDeviceReadOnlyParameterList();
    ASSERT_EQ(readOnly.size(), 11);
    EXPECT_EQ(readOnly.first(), (QStringList{"hardware", "DeviceDisplays"}));
    EXPECT_EQ(readOnly.at(4), (QStringList{"hardware", "ProductClass"}));
    EXPECT_EQ(readOnly.last(), (QStringList{"hardware", "HousingType"}));

    const auto channel = CommonDRELM::Devices::GetRequiredPdChannelParameterList();
    const auto recording = CommonDRELM::Devices::GetRequiredPdChannelRecordingParameterList();
    ASSERT_EQ(channel.size(), 14);
    ASSERT_EQ(recording.size(), 11);
    QList<QStringList> withoutSwitches = channel;
    withoutSwitches.removeAll({"enabled"});
    withoutSwitches.removeAll({"request_enabled"});
    withoutSwitches.removeAll({"pd_calibration", "process"});
    EXPECT_EQ(recording, withoutSwitches);
}

TEST(PdDeviceParameters, ChangingAReturnedListChangesNoOther)
{
    QList<QStringList> first = CommonDRELM::Devices::GetRequiredPdDeviceParameterList();
    first.first().append(QStringLiteral("changed"));
    first.removeLast();
    EXPECT_EQ(CommonDRELM::Devices::GetRequiredPdDeviceParameterList().size(), 21);
    EXPECT_EQ(CommonDRELM::Devices::GetRequiredPdDeviceParameterList().first(),
              QStringList{"temperature"});
}

TEST(DeviceUpdateConstants, OperatorsAreLookedUpByTrimmedText)
{
    namespace DeviceUpdate = CommonDRELM::Devices::DeviceUpdate;
    const struct
    {
        const char *text;
        int code;
    } rows[] = {{"", 0},  {"<", 1},  {"<=", 2}, {"=", 3}, {" >= ", 4},
                {">", 5}, {"<>", 6}, {"=>", 0}, {"==", 0}};
    for (const auto &row : rows)
        EXPECT_EQ(DeviceUpdate::ComparisonOperatorFromText(row.text), row.code) << row.text;

    EXPECT_EQ(DeviceUpdate::ComparisonOperatorText(0), QString());
    EXPECT_EQ(DeviceUpdate::ComparisonOperatorText(6), QStringLiteral("<>"));
    EXPECT_EQ(DeviceUpdate::ComparisonOperatorText(9), QString());
    EXPECT_EQ(DeviceUpdate::ComparisonOperators().size(), 7);
    EXPECT_EQ(DeviceUpdate::ManifestFileFilter(), QStringList{"*.up"});
}

} // namespace
} // namespace TrastorTests
