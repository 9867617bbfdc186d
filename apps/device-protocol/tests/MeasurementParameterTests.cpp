// "set_measurement_parameter" with the unit conversions the suite ships, read through the
// framework core's configuration repository: the 12-byte layout and the values that do not fit.
#include "TolvekTestSupport.h"

#include <DeviceApi/MessageNames.h>

#include <Shared/Communication/Connections/TcpConnection.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>

#include <Testing/Helpers.h>

#include <QCoreApplication>
#include <QLocale>

namespace TolvekTests {
namespace {

namespace Codes = DeviceApi::MessageCodes;

// Each test gets a new fixture object, so context and connection are rebuilt per test, while the
// application object and its language property outlive it.
class MeasurementParameter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so a missing core shows up
        // as this one message.
        ASSERT_TRUE(Utilities::GetAppConfigRepositoryInterface())
            << "the framework core is not loaded";
        // The specifications go into this test's own context, so only messages given that context
        // can convert units.
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            context, {QStringLiteral(TOLVEK_TEST_CONVERSIONS_DIR)});
        // The C locale makes the decimal point in "12.5 kV" independent of the machine's language.
        // The property sits on the process-wide application object, hence the reset in TearDown.
        qApp->setProperty("current_language", QLocale::c());
    }
    // Setting an invalid QVariant removes the dynamic property again.
    void TearDown() override { qApp->setProperty("current_language", QVariant()); }

    MessageUnderTest makeMessage()
    {
        MessageUnderTest under(Codes::SetMeasurementParameter, connection);
        under.message->setGuiContext(context);
        return under;
    }

    // The payload of an accepted request; empty when refused.
    QByteArray payload(MessageUnderTest &under, const QJsonObject &request)
    {
        const QByteArray frame = under.request(request);
        if (frame.isEmpty())
            return frame;
        // The 0C in the eight-byte header is the payload length, 12. The check is non-fatal, so
        // the payload is still returned and compared.
        EXPECT_EQ(Spaced(frame.left(8)), "11 00 00 00 0C 00 00 00");
        return frame.mid(8);
    }

    // The unique name keeps the units loaded by one test apart from those of another.
    const Shared::GuiContexts::ReaderInterface::ConstPtr context =
        std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{QStringLiteral("tolvek_tests"), Testing::UniqueName("units")});
    // Messages built on this same object share what is learnt about the test set, such as its
    // maximum voltage.
    const std::shared_ptr<Shared::Communication::Connections::TcpConnection> connection =
        std::make_shared<Shared::Communication::Connections::TcpConnection>(
            QStringLiteral("127.0.0.1"), 1, 0, QAbstractSocket::IPv4Protocol);
};

QJsonObject Parameters(const char *voltage, const char *sampleTime)
{
    // Voltage and sample time travel as text with a unit, the other three as plain numbers. Tests
    // overwrite single members from this valid base.
    return QJsonObject{{"target_voltage", voltage},
                       {"sample_time", sampleTime},
                       {"trigger_level", 3},
                       {"attenuator_index", 0},
                       {"additional", 0}};
}

TEST_F(MeasurementParameter, VoltageAndSampleTimeAreEncodedInTheirUnits)
{
    // Voltage is sent big-endian in steps of 10 V: 12.5 kV is 1250, or 04 E2. Excess digits are
    // cut, so 4.359 kV gives 435 (01 B3), just like 4.35 kV. Sample time is a 16-bit number
    // followed by a unit byte, 00 for ns, 01 for µs and 02 for ms. It is rounded instead: 2.5 ms
    // becomes 3.
    const struct
    {
        const char *voltage;
        const char *sampleTime;
        const char *payload;
    } rows[] = {
        {"12.5 kV", "20.0 ms", "03 01 00 00 00 00 04 E2 00 14 02 00"},
        {"4.35 kV", "50 µs", "03 01 00 00 00 00 01 B3 00 32 01 00"},
        {"4.359 kV", "500 ns", "03 01 00 00 00 00 01 B3 01 F4 00 00"},
        {"12500 V", "2.5 ms", "03 01 00 00 00 00 04 E2 00 03 02 00"},
        {"655.35 kV", "65535 ns", "03 01 00 00 00 00 FF FF FF FF 00 00"},
        {"0 kV", "1 ms", "03 01 00 00 00 00 00 00 00 01 02 00"},
    };
    MessageUnderTest under = makeMessage();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.voltage);
        EXPECT_EQ(Spaced(payload(under, Parameters(row.voltage, row.sampleTime))),
                  Spaced(Hex(row.payload)));
    }
    QJsonObject fields = Parameters("1 kV", "1 ms");
    fields.insert("trigger_level", 255);
    fields.insert("attenuator_index", 254);
    fields.insert("additional", 9);
    // The attenuator index is sent plus one, so 254 fills its byte as FF. 1 kV is 100 steps, 00
    // 64.
    EXPECT_EQ(Spaced(payload(under, fields)), "FF FF 00 00 00 00 00 64 00 01 02 09");

    // Members without a value, as the sequences send parameters the device does not have, are
    // their default.
    for (const char *key : {"trigger_level", "attenuator_index", "additional"})
        fields.insert(QLatin1String(key), QJsonValue());
    // A null attenuator index counts as 0 and therefore still goes out as 01.
    EXPECT_EQ(Spaced(payload(under, fields)), "00 01 00 00 00 00 00 64 00 01 02 00");
}

// A value that does not fit its field is refused before anything is encoded; nothing wraps.
TEST_F(MeasurementParameter, ValuesThatDoNotFitTheirFieldAreRefused)
{
    // Inserting an existing key replaces its value, so exactly one member differs from a valid
    // request.
    const auto with = [](const char *key, const QJsonValue &value) {
        QJsonObject request = Parameters("12.5 kV", "20.0 ms");
        request.insert(key, value);
        return request;
    };
    // The warnings are substrings of the log. 1 MV is reported as 1000 kV because conversion
    // precedes the range check, and attenuator 255 fails because adding one would need 256.
    const struct
    {
        const char *name;
        QJsonObject request;
        const char *warning;
    } rows[] = {
        {"negative voltage", Parameters("-1 kV", "20.0 ms"),
         "target voltage=-1 kV outside 0 to 655.35 kV"},
        {"voltage above the field", Parameters("655.36 kV", "20.0 ms"), "outside 0 to 655.35 kV"},
        {"voltage far above", Parameters("1 MV", "20.0 ms"), "target voltage=1000 kV"},
        {"trigger level 256", with("trigger_level", 256),
         "member=trigger_level does not fit its field: 256"},
        {"trigger level -1", with("trigger_level", -1), "member=trigger_level"},
        {"trigger level 1.5", with("trigger_level", 1.5), "member=trigger_level"},
        {"trigger level text", with("trigger_level", "3"), "member=trigger_level"},
        {"attenuator 255", with("attenuator_index", 255), "member=attenuator_index"},
        {"additional 256", with("additional", 256), "member=additional"},
        {"sample time mantissa", Parameters("12.5 kV", "70000 ns"),
         "member=sample_time does not fit its field: 70000"},
    };
    MessageUnderTest under = makeMessage();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture per row keeps an earlier row's warning from satisfying this one.
        Testing::LogCapture log;
        EXPECT_TRUE(payload(under, row.request).isEmpty());
        EXPECT_TRUE(log.contains(row.warning)) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.contains("received=0 expected=12"));
        // A refused request must not leave the message waiting for a reply.
        EXPECT_FALSE(under.policy->isPending("set_measurement_parameter"));
    }
}

TEST_F(MeasurementParameter, TargetVoltageAboveTheTestSetsMaximumIsRefused)
{
    MessageUnderTest hardware(Codes::GetHardwareParameter, connection);
    MessageUnderTest under = makeMessage();
    EXPECT_FALSE(payload(under, Parameters("45 kV", "20.0 ms")).isEmpty())
        << "no maximum known yet: the field's limit holds";

    // 0F A0 is 4000 steps of 10 V, so the maximum becomes 40 kV for messages on this connection.
    hardware.reply(Hex("00 07 0F A0"));
    Testing::LogCapture log;
    EXPECT_TRUE(payload(under, Parameters("45 kV", "20.0 ms")).isEmpty());
    EXPECT_TRUE(log.contains("target voltage=45 kV outside 0 to 40 kV"));
    // The limit is inclusive: exactly 40 kV passes and encodes to the same 0F A0.
    EXPECT_EQ(Spaced(payload(under, Parameters("40 kV", "20.0 ms"))),
              "03 01 00 00 00 00 0F A0 00 14 02 00");

    // Another test set is not bound by this one's maximum; a failed reply records nothing.
    MessageUnderTest other(Codes::SetMeasurementParameter);
    // This message has the units but not the shared connection, so only the field's 655.35 kV
    // limit applies.
    other.message->setGuiContext(context);
    EXPECT_FALSE(payload(other, Parameters("45 kV", "20.0 ms")).isEmpty());
    hardware.reply(Hex("FF 07 00 0A"));
    EXPECT_TRUE(payload(under, Parameters("45 kV", "20.0 ms")).isEmpty());
}

TEST_F(MeasurementParameter, UnconvertibleOrEmptyRequestsAreRefused)
{
    MessageUnderTest under = makeMessage();
    Testing::LogCapture log;
    // A missing voltage is refused as well, but without the empty-object warning, since the
    // request still has a member.
    EXPECT_TRUE(payload(under, QJsonObject{{"sample_time", "20.0 ms"}}).isEmpty());
    EXPECT_FALSE(log.contains("gets an empty object."));
    EXPECT_TRUE(log.contains("received=0 expected=12"));
    EXPECT_TRUE(payload(under, Parameters("12.5 kV", "20 parsecs")).isEmpty());
    // Clearing first ensures that the next warning comes from the empty object.
    log.clear();
    EXPECT_TRUE(payload(under, QJsonObject()).isEmpty());
    EXPECT_TRUE(log.contains("SetDeviceParameter::getPayloadFromJson() gets an empty object."));

    // Without the unit conversions nothing converts.
    MessageUnderTest bare(Codes::SetMeasurementParameter);
    // No context was set on this message, so a request that is otherwise valid yields no payload.
    EXPECT_TRUE(payload(bare, Parameters("12.5 kV", "20.0 ms")).isEmpty());
}

} // namespace
} // namespace TolvekTests
