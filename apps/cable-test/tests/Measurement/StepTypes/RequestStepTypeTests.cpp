// The step types that answer parameter requests of the device in real sequences: acquisition
// request and check, the external-input mode handler and the request handlers, with and without
// a message to the test set.
#include "StepTypeTestSupport.h"

#include <CommonDRELM/DAC/DacEnumerations.h>

#include <Utilities/Conversion/SpecificationLoader.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>

namespace PellwickStepTypeTests {
namespace {

using Testing::FakeTestSet;

class RequestStepRun : public StepTypeCase
{
protected:
    void SetUp() override
    {
        StepTypeCase::SetUp();
        if (HasFatalFailure())
            return;
        provider().initializeDeviceParameter({{"start_acquisition", false},
                                              {"use_extern_c_input", false},
                                              {"trigger_level", 3},
                                              {"attenuator_index", 0},
                                              {"target_voltage", "10 kV"},
                                              {"sample_time", "20.0 ms"},
                                              {"additional", 0}},
                                             QString());
        // Parameters start with their defaults as requests; no case relies on them.
        for (const char *name :
             {"start_acquisition", "use_extern_c_input", "trigger_level", "attenuator_index",
              "target_voltage", "sample_time", "additional"}) {
            provider().getRequestForParameter(name);
            m_found.insert(QLatin1String(name), response(name));
        }
    }
    // The device is shared with the cases that follow: its requests are taken and its responses
    // are those the case found (a screen shows an acquisition left running as switched on).
    void TearDown() override
    {
        for (auto found = m_found.cbegin(); found != m_found.cend(); ++found) {
            provider().getRequestForParameter(found.key());
            EXPECT_TRUE(setResponse(found.key(), found.value())) << found.key().toStdString();
        }
    }
    static CommonDRELM::Devices::DeviceRequestResponseProvider &provider()
    {
        return *Device()->provider;
    }
    // Places a request as the views do and waits until the provider holds it.
    static ::testing::AssertionResult request(const QString &parameter, const QVariant &value)
    {
        if (!Write(provider().getRequestPathForParameter(parameter), value) ||
            !Testing::WaitUntil([&] { return provider().hasRequestPendingForParameter(parameter); },
                                5000))
            return ::testing::AssertionFailure()
                   << "no pending request for " << parameter.toStdString();
        return ::testing::AssertionSuccess();
    }
    static QVariant response(const QString &parameter)
    {
        return provider().getResponseForParameter(parameter);
    }
    static bool setResponse(const QString &parameter, const QVariant &value)
    {
        return Write(provider().getResponsePathForParameter(parameter), value);
    }

    QMap<QString, QVariant> m_found;
};

TEST_F(RequestStepRun, AcquisitionIsRequestedAndCheckedThroughTheResponse)
{
    EXPECT_EQ(RunToEnd(StepContainer(SingleStep("Pellwick.General.DacChangeDeviceAcquisition",
                                                R"({"request_value": true})"))),
              QStringLiteral("NEXT"));
    EXPECT_EQ(Read(provider().getRequestPathForParameter("start_acquisition")), QVariant(true));

    const struct
    {
        bool running;
        const char *parameters;
        const char *result;
    } rows[] = {
        {true, R"({"true": "next", "false": "wait"})", "NEXT"},
        {false, R"({"true": "next", "false": "WAIT"})", "WAIT"},
        {true, R"({"true": "wait", "false": "next"})", "WAIT"},
        {false, R"({"true": "wait", "false": "next"})", "NEXT"},
        {true, R"({"true": "next", "false": "later"})", "ABORT"},
        {false, R"({"true": "next"})", "ABORT"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.parameters);
        ASSERT_TRUE(setResponse("start_acquisition", row.running));
        EXPECT_EQ(RunToEnd(StepContainer(SingleStep("Pellwick.General.DacCheckDeviceAcquisition",
                                                    QString::fromUtf8(row.parameters))))
                      .toStdString(),
                  row.result);
    }
}

TEST_F(RequestStepRun, ExternalInputHandlerKeepsTheMeasureModeInLineWithTheParameter)
{
    const QString available = DevicePath({"response", "hardware_status", "extern_input_available"});
    const QString deviceMode = DevicePath({"response", "device_status", "device_mode"});
    const auto modeByte = [](CommonDRELM::DAC::DacDeviceMode mode) {
        return CommonDRELM::DAC::utils::ConvertDacDeviceModeToModeId(mode);
    };
    const QString step = SingleStep("Pellwick.General.DacDeviceExternCInputHandler");

    ASSERT_TRUE(Write(available, QVariant()));
    ASSERT_TRUE(setResponse("use_extern_c_input", true));
    ASSERT_TRUE(Write(deviceMode, "dac_mode"));
    int first = frameCount();
    EXPECT_EQ(RunToEnd(StepContainer(step)), QStringLiteral("NEXT"));
    EXPECT_TRUE(FramesSince(first, FakeTestSet::SetMeasureMode).isEmpty())
        << "the device has no external input";

    ASSERT_TRUE(Write(available, true));
    const struct
    {
        const char *name;
        const char *currentMode;
        QVariant requested; // invalid: no request
        int expectedMode;   // 0: nothing sent
        bool refused;
        const char *result;
        bool answer;
    } rows[] = {
        {"in line", "dac_extC_mode", QVariant(), 0, false, "NEXT", true},
        {"mode differs", "dac_mode", QVariant(), CommonDRELM::DAC::DacExtCMeasurementMode, false,
         "NEXT", true},
        {"request sent whatever the mode", "dac_mode", QVariant(false),
         CommonDRELM::DAC::DacMeasurementMode, false, "NEXT", false},
        {"refused request keeps the old value", "dac_mode", QVariant(false),
         CommonDRELM::DAC::DacMeasurementMode, true, "FAILED", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(setResponse("use_extern_c_input", true));
        ASSERT_TRUE(Write(deviceMode, row.currentMode));
        if (row.requested.isValid()) {
            ASSERT_TRUE(request("use_extern_c_input", row.requested));
        }
        if (row.refused)
            Device()->testSet->failWith(FakeTestSet::SetMeasureMode, FakeTestSet::Failed, 1);
        first = frameCount();
        EXPECT_EQ(RunToEnd(StepContainer(step)).toStdString(), row.result);
        const auto frames = FramesSince(first, FakeTestSet::SetMeasureMode);
        if (row.expectedMode == 0) {
            EXPECT_TRUE(frames.isEmpty());
        } else {
            ASSERT_EQ(frames.size(), 1);
            EXPECT_EQ(quint8(frames.at(0).payload.at(0)),
                      modeByte(CommonDRELM::DAC::DacDeviceMode(row.expectedMode)));
        }
        EXPECT_EQ(response("use_extern_c_input"), QVariant(row.answer));
        EXPECT_FALSE(provider().hasRequestPendingForParameter("use_extern_c_input"));
    }
}

// A test set of protocol version 3 reports no measure mode and cannot be sent one: the handler
// ends at once, and a request for the external input keeps its old value.
TEST_F(RequestStepRun, ExternalInputHandlerOfATestSetWithOneMeasureModeSendsNothing)
{
    StepTypeDevice *const older = OlderDevice();
    ASSERT_TRUE(older);
    auto &olderProvider = *older->provider;
    olderProvider.initializeDeviceParameter({{"use_extern_c_input", false}}, QString());
    olderProvider.getRequestForParameter("use_extern_c_input");
    const auto path = [&](const QStringList &elements) {
        return AppConfig()->getPathFromPathElements(QStringList{older->path} + elements);
    };
    ASSERT_TRUE(Write(path({"response", "hardware_status", "extern_input_available"}), true));
    const QString step = SingleStep("Pellwick.General.DacDeviceExternCInputHandler");
    for (const QVariant &requested : {QVariant(), QVariant(true)}) {
        SCOPED_TRACE(requested.isValid() ? "external input requested" : "no request");
        if (requested.isValid()) {
            ASSERT_TRUE(
                Write(olderProvider.getRequestPathForParameter("use_extern_c_input"), requested));
            ASSERT_TRUE(Testing::WaitUntil(
                [&] { return olderProvider.hasRequestPendingForParameter("use_extern_c_input"); },
                5000));
        }
        const int first = older->testSet->receivedFrames().size();
        EXPECT_EQ(RunToEnd(StepContainer(step, QString(), older)).toStdString(), "NEXT");
        const auto frames = older->testSet->receivedFrames().mid(first);
        EXPECT_TRUE(std::none_of(frames.begin(), frames.end(), [](const auto &frame) {
            return frame.functionCode == FakeTestSet::SetMeasureMode;
        }));
        EXPECT_EQ(olderProvider.getResponseForParameter("use_extern_c_input"), QVariant(false));
        EXPECT_FALSE(olderProvider.hasRequestPendingForParameter("use_extern_c_input"));
    }
}

class ProtocolMessageRequestRun : public RequestStepRun
{
protected:
    void SetUp() override
    {
        RequestStepRun::SetUp();
        if (HasFatalFailure())
            return;
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            Device()->context, {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
        qApp->setProperty("current_language", QLocale::c());
        ASSERT_TRUE(Write(gates(), QVariant(QJsonObject())));
        for (const auto &[name, value] : {std::pair<const char *, QVariant>{"trigger_level", 3},
                                          {"attenuator_index", 0},
                                          {"target_voltage", "10 kV"},
                                          {"sample_time", "20.0 ms"},
                                          {"additional", 0}})
            ASSERT_TRUE(setResponse(name, value));
    }
    void TearDown() override
    {
        qApp->setProperty("current_language", QVariant());
        RequestStepRun::TearDown();
    }

    static QString gates() { return DevicePath({"response", "device_status", "status_bits"}); }

    // One instance of the handler for "set_measurement_parameter" serves the steps "send1" to
    // "send<count>" of one run; "gate<n>" holds the run before "send<n + 1>" until opened.
    static QString handlerSteps(int count)
    {
        QString steps;
        for (int index = 1; index <= count; ++index) {
            const QString next = index < count ? QStringLiteral("gate%1").arg(index) : QString();
            steps += QStringLiteral(R"("send%1": { "typeName":
                "Pellwick.General.DacDeviceProtocolMessageRequestResponseHandler",
                "typeParameters": { "protocol_request_messages": ";set_measurement_parameter;;" }%2 },)")
                         .arg(index)
                         .arg(next.isEmpty()
                                  ? QString()
                                  : QStringLiteral(R"(, "nextSteps": { "NEXT": "%1" })").arg(next));
            if (!next.isEmpty())
                steps += QStringLiteral(R"("%1": { "typeName": "Pellwick.General.DacStatusCheck",
                    "typeParameters": { "next_condition": "%1=1", "repeat_condition": "%1=0" },
                    "nextSteps": { "WAIT": "%1", "NEXT": "send%2" } },)")
                             .arg(next)
                             .arg(index + 1);
        }
        steps.chop(1);
        return QStringLiteral(R"({ "first": { "typeName": "Pellwick.DacLogicPlainDummy",
            "nextSteps": { "NEXT": "send1" } }, %1 })")
            .arg(steps);
    }
    static bool open(const QString &gate)
    {
        QJsonObject bits = Read(gates()).toJsonObject();
        bits.insert(gate, true);
        return Write(gates(), QVariant(bits));
    }
    QList<QByteArray> payloadsSince(int first) const
    {
        QList<QByteArray> payloads;
        for (const auto &frame : FramesSince(first, FakeTestSet::SetMeasurementParameter))
            payloads.append(frame.payload);
        return payloads;
    }
    static std::string hex(const QByteArray &bytes) { return bytes.toHex(' ').toStdString(); }
};

TEST_F(ProtocolMessageRequestRun, PendingFieldRequestsTravelInOneMessageAndAreAnswered)
{
    int first = frameCount();
    EXPECT_EQ(RunToEnd(StepContainer(handlerSteps(1))), QStringLiteral("NEXT"));
    EXPECT_TRUE(payloadsSince(first).isEmpty()) << "no request, nothing sent";

    // Trigger level in byte 0, target voltage in hundredths of kV in bytes 6 and 7.
    ASSERT_TRUE(request("trigger_level", 4));
    ASSERT_TRUE(request("target_voltage", "12.5 kV"));
    ASSERT_TRUE(request("start_acquisition", true));
    first = frameCount();
    RunningSequence run(StepContainer(handlerSteps(2)));
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return response("trigger_level") == QVariant(4); }, 10000));
    auto payloads = payloadsSince(first);
    ASSERT_EQ(payloads.size(), 1);
    EXPECT_EQ(hex(payloads.at(0)), "04 01 00 00 00 00 04 e2 00 14 02 00");
    EXPECT_EQ(response("target_voltage"), QVariant("12.5 kV"));
    EXPECT_TRUE(provider().hasRequestPendingForParameter("start_acquisition"))
        << "no field of the message";

    // Fields without a request repeat what was last sent, not the current response.
    ASSERT_TRUE(setResponse("trigger_level", 9));
    ASSERT_TRUE(request("target_voltage", "4.35 kV"));
    ASSERT_TRUE(open("gate1"));
    EXPECT_EQ(run.waitForResult(), QStringLiteral("NEXT"));
    payloads = payloadsSince(first);
    ASSERT_EQ(payloads.size(), 2);
    EXPECT_EQ(hex(payloads.at(1)), "04 01 00 00 00 00 01 b3 00 14 02 00");
    EXPECT_EQ(response("target_voltage"), QVariant("4.35 kV"));
}

TEST_F(ProtocolMessageRequestRun, RefusedParametersKeepTheirDisplayedValues)
{
    ASSERT_TRUE(request("target_voltage", "12.5 kV"));
    const int first = frameCount();
    RunningSequence run(StepContainer(handlerSteps(3)));
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return response("target_voltage") == QVariant("12.5 kV"); }, 10000));

    Device()->testSet->failWith(FakeTestSet::SetMeasurementParameter, FakeTestSet::Failed, 1);
    ASSERT_TRUE(request("target_voltage", "20 kV"));
    ASSERT_TRUE(request("trigger_level", 7));
    ASSERT_TRUE(open("gate1"));
    // Once the test set has the refused message, a new request waits for the next one.
    ASSERT_TRUE(Testing::WaitUntil([&] { return payloadsSince(first).size() == 2; }, 10000));
    EXPECT_EQ(hex(payloadsSince(first).at(1)), "07 01 00 00 00 00 07 d0 00 14 02 00");

    // The refused values are not sent again as values last applied.
    ASSERT_TRUE(request("additional", 1));
    ASSERT_TRUE(open("gate2"));
    EXPECT_EQ(run.waitForResult(), QStringLiteral("NEXT"));
    EXPECT_EQ(response("target_voltage"), QVariant("12.5 kV"));
    EXPECT_EQ(response("trigger_level"), QVariant(3));
    const auto payloads = payloadsSince(first);
    ASSERT_EQ(payloads.size(), 3);
    EXPECT_EQ(hex(payloads.at(2)), "03 01 00 00 00 00 04 e2 00 14 02 01");
}

TEST_F(RequestStepRun, PlainAnswererTakesTheRequestedValueAsResponse)
{
    const QString step = SingleStep("Pellwick.General.DacDeviceRequestResonseHandler",
                                    R"({"request_messages": "start_acquisition;;trigger_level"})");
    ASSERT_TRUE(setResponse("start_acquisition", false));
    const int first = frameCount();
    EXPECT_EQ(RunToEnd(StepContainer(step)), QStringLiteral("NEXT")) << "nothing pending";

    ASSERT_TRUE(request("start_acquisition", true));
    ASSERT_TRUE(request("trigger_level", 3)) << "the same value as the response";
    EXPECT_EQ(RunToEnd(StepContainer(step)), QStringLiteral("NEXT"));
    EXPECT_EQ(response("start_acquisition"), QVariant(true));
    EXPECT_FALSE(provider().hasRequestPendingForParameter("start_acquisition"));
    EXPECT_EQ(frameCount(), first) << "nothing reaches the test set";
}

TEST_F(RequestStepRun, ProtocolMessageHandlerLetsARequestTableReadAsItsProvider)
{
    using CommonDRELM::Devices::DeviceRequestResponseProviderPtr;
    using CommonDRELM::Devices::Interfaces::DeviceRequestResponseInterfacePtr;
    ASSERT_TRUE(CreateStepType("Pellwick.General.DacDeviceProtocolMessageRequestResponseHandler"));
    const DeviceRequestResponseInterfacePtr table = Device()->provider;
    EXPECT_EQ(QVariant::fromValue(table).value<DeviceRequestResponseProviderPtr>(),
              Device()->provider);
    EXPECT_EQ(QVariant::fromValue(DeviceRequestResponseInterfacePtr())
                  .value<DeviceRequestResponseProviderPtr>(),
              nullptr);
}

} // namespace
} // namespace PellwickStepTypeTests
