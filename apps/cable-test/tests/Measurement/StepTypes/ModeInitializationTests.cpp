// The steps that bring the test set into a measure mode: the initialisation of each mode, the
// idle steps and the TDR calibration steps, in real sequences on the fake test set's device.
#include "StepTypeTestSupport.h"

#include <CommonDRELM/Entries/Calibration/DacCalibrationAnalysisRequestV1.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QThread>

#include <atomic>
#include <thread>

namespace PellwickStepTypeTests {
namespace {

using DacUtils::DacRequestControllerData;

const char *const cUntouched = "untouched";

class ModeStepRun : public StepTypeCase
{
protected:
    void SetUp() override
    {
        StepTypeCase::SetUp();
        if (HasFatalFailure())
            return;
        UseApplicationConversions();
        provider().setConverterIdForParameter("sample_time", "DrelmTdrTimeConversion");
        provider().initializeDeviceParameter({{"attenuator_index", 0},
                                              {"decimation_factor", 1},
                                              {"sample_time", "20.0 ms"},
                                              {"target_voltage", "10 kV"},
                                              {"trigger_level", 3}},
                                             QString());
        takeRequests();
    }
    void TearDown() override
    {
        takeRequests();
        qApp->setProperty("current_language", QVariant());
    }
    static CommonDRELM::Devices::DeviceRequestResponseProvider &provider()
    {
        return *Device()->provider;
    }
    static QStringList parameters()
    {
        return {"attenuator_index", "decimation_factor", "energy_criterion_search_time",
                "sample_time",      "target_voltage",    "trigger_level"};
    }
    static void takeRequests()
    {
        for (const QString &name : parameters())
            provider().getRequestForParameter(name);
    }
    static QVariant requested(const QString &parameter)
    {
        return Read(provider().getRequestPathForParameter(parameter));
    }
    // The sample-time text of a value in microseconds, the converter's input prefix.
    static QString sampleTime(double microseconds)
    {
        return Utilities::Conversion::NamedConverter(
                   Device()->context, QStringLiteral("DrelmTdrTimeConversion"),
                   [] { return QLocale::c(); }, qMakePair(QStringLiteral("bestFit"), QVariant()),
                   nullptr)
            .convertValue(microseconds);
    }
};

TEST_F(ModeStepRun, InitializationPlacesTheStartingParametersOfItsModeAndReportsReady)
{
    ASSERT_TRUE(Write(provider().getRequestPathForParameter("energy_criterion_search_time"), 0.0));
    ASSERT_TRUE(Write(DevicePath({"tdr", "tdr_estimated_length"}), 1000.0));
    ASSERT_TRUE(Write(DevicePath({"tdr", "tdr_velocity"}), 100.0));
    const struct
    {
        const char *typeName;
        QVariantMap expected;
        int calibrationAttenuatorIndex; // negative: no attribute
    } rows[] = {
        {"DoubleSide.InitializeDoubleSideMeasurement",
         {{"attenuator_index", 15}, {"decimation_factor", 1}, {"sample_time", sampleTime(18750)}},
         -1},
        {"SingleSide.InitializeSingleSideMeasurement",
         {{"attenuator_index", 15}, {"decimation_factor", 1}, {"sample_time", sampleTime(18750)}},
         -1},
        {"LeakageCurrent.InitializeLeakageCurrentMeasurement",
         {{"attenuator_index", 0}, {"decimation_factor", 1}, {"sample_time", sampleTime(1000)}},
         -1},
        {"VLF.InitializeVlfMeasurement",
         {{"attenuator_index", 11}, {"decimation_factor", 1}, {"sample_time", sampleTime(2000)}},
         -1},
        {"PdCalibration.InitializePdCalibration",
         {{"attenuator_index", 15},
          {"decimation_factor", 1},
          {"sample_time", sampleTime(21000)},
          {"target_voltage", "0.0 kV"},
          {"trigger_level", 0}},
         -1},
        // The velocity 100 counts as 140: 2 * 1000 / 140 us.
        {"TdrCalibration.InitializeTdrCalibration",
         {{"attenuator_index", 7},
          {"decimation_factor", 1},
          {"energy_criterion_search_time", 0.7954545454545454},
          {"sample_time", sampleTime(2000.0 / 140.0)},
          {"target_voltage", "0.0 kV"},
          {"trigger_level", 10}},
         7},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typeName);
        if (row.calibrationAttenuatorIndex >= 0) {
            ASSERT_TRUE(
                Write(DevicePath({"cal_attenuator_index"}), row.calibrationAttenuatorIndex));
        }
        for (const QString &name : parameters())
            ASSERT_TRUE(Write(provider().getRequestPathForParameter(name), cUntouched));
        takeRequests();
        SetControllerRequest(DacRequestControllerData());

        EXPECT_EQ(RunToEnd(StepContainer(SingleStep(QStringLiteral("Pellwick.") + row.typeName))),
                  QStringLiteral("NEXT"));
        for (const QString &name : parameters()) {
            SCOPED_TRACE(name.toStdString());
            const QVariant value = requested(name);
            if (!row.expected.contains(name)) {
                EXPECT_EQ(value, QVariant(cUntouched));
            } else if (value.userType() == QMetaType::Double) {
                EXPECT_DOUBLE_EQ(value.toDouble(), row.expected.value(name).toDouble());
            } else {
                EXPECT_EQ(value.toString(), row.expected.value(name).toString());
            }
        }
        const DacRequestControllerData report = ControllerRequest();
        EXPECT_EQ(report.type, QStringLiteral("switch_progress"));
        EXPECT_EQ(report.step, QStringLiteral("ready"));
        EXPECT_EQ(report.gui.info, QStringLiteral("device is ready to use"));
    }
}

TEST_F(ModeStepRun, InitializationFailsWhenARequestIsNotTakenWithinFiveSeconds)
{
    // A read-only request attribute refuses the search time: it is never acknowledged.
    const auto manipulation = AppConfig()->getAttributesManipulationInterface();
    const QString refusing = provider().getRequestPathForParameter("energy_criterion_search_time");
    const auto recreate = [&](int accessMode) {
        if (AppConfig()->getAttributesQueryInterface()->getAttribute(refusing))
            manipulation->deleteAttribute(refusing, Bramlet::Notification::PostDelete);
        return manipulation->createAttribute(refusing, 0.0, Bramlet::Notification::PostCreate,
                                             accessMode);
    };
    ASSERT_TRUE(recreate(Bramlet::AppConfig::ReadAccess));
    ASSERT_TRUE(Write(DevicePath({"tdr", "tdr_estimated_length"}), 0.0));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(
        RunToEnd(StepContainer(SingleStep("Pellwick.TdrCalibration.InitializeTdrCalibration")),
                 20000),
        QStringLiteral("FAILED"));
    // 5000 ms, within the 5 % a coarse timer may fire early.
    EXPECT_GE(clock.elapsed(), 4750);
    const DacRequestControllerData report = ControllerRequest();
    EXPECT_EQ(report.step, QStringLiteral("failed"));
    EXPECT_EQ(report.gui.info, QStringLiteral("could not initialize the device"));
    // The writes that were taken stay.
    EXPECT_EQ(requested("trigger_level"), QVariant(10));
    EXPECT_TRUE(recreate(Bramlet::AppConfig::ReadWriteAccess));
}

TEST_F(ModeStepRun, IdleSwitchReportsReadyAndItsLoopLeavesOnAModeSwitchRequest)
{
    const int first = frameCount();
    EXPECT_EQ(RunToEnd(StepContainer(SingleStep("Pellwick.Idle.SwitchDeviceToIdle"))),
              QStringLiteral("NEXT"));
    EXPECT_EQ(ControllerRequest().step, QStringLiteral("ready"));
    EXPECT_EQ(ControllerRequest().gui.info, QStringLiteral("device is ready to use"));
    EXPECT_TRUE(FramesSince(first, Testing::FakeTestSet::SetMeasureMode).isEmpty())
        << "going idle leaves the test set's mode";

    const QString checkpoint = StepContainer(SingleStep("Idle.InitializeIdleMode"));
    EXPECT_EQ(RunToEnd(checkpoint), QStringLiteral("NEXT"));
    DacRequestControllerData request;
    request.type = QStringLiteral("switch_request");
    request.step = QStringLiteral("request_execution_mode");
    request.requested.executionMode = QStringLiteral("vlf_mode");
    SetControllerRequest(request);
    // The main loop picks the next mode from the device's execution controller, which takes the
    // request when it hears it: until then the loop stays.
    EXPECT_EQ(RunToEnd(checkpoint), QStringLiteral("NEXT"));
    EXPECT_EQ(ControllerRequest().type, QStringLiteral("switch_request")) << "nothing is written";
    SetControllerResponse(QStringLiteral("vlf_mode"));
    EXPECT_EQ(RunToEnd(checkpoint), QStringLiteral("EXIT"));

    // A switch asked for after the main loop chose idle, before its switch ran: no ready ends it
    // at the device's execution controller, and the loop leaves for it.
    SetControllerRequest(request);
    EXPECT_EQ(RunToEnd(StepContainer(SingleStep("Pellwick.Idle.SwitchDeviceToIdle"))),
              QStringLiteral("NEXT"));
    EXPECT_EQ(ControllerRequest().type, QStringLiteral("switch_request"));
    EXPECT_EQ(ControllerRequest().requested.executionMode, QStringLiteral("vlf_mode"));
    EXPECT_EQ(RunToEnd(checkpoint), QStringLiteral("EXIT"));
}

// A switch request written while the idle switch runs, as the GUI writes one, is never overwritten
// by the switch's ready, which the device's execution controller would take for the end of that
// switch (the main loop stayed idle, Begin Test then showed its first measurement and nothing
// reached the test set). A writer of its own thread alternates switch requests and progress
// reports while the switch runs, and looks before each write whether the ready landed on its
// last switch request.
TEST_F(ModeStepRun, IdleSwitchNeverOverwritesASwitchRequestWrittenWhileItRuns)
{
    DacRequestControllerData request;
    request.type = QStringLiteral("switch_request");
    request.step = QStringLiteral("request_execution_mode");
    request.requested.executionMode = QStringLiteral("single_side_dac_mode");
    DacRequestControllerData entered;
    entered.type = QStringLiteral("switch_progress");
    entered.step = QStringLiteral("enter_new_sequence");
    const QString path = DevicePath({"measurement_logic", "request"});
    const QString container = StepContainer(SingleStep("Pellwick.Idle.SwitchDeviceToIdle"));
    int lost = 0;
    for (int run = 0; run < 200; ++run) {
        SetControllerRequest(entered);
        std::atomic<bool> ended{false};
        bool overwritten = false;
        std::thread gui([&] {
            bool lastWasRequest = false;
            QElapsedTimer bound;
            bound.start();
            while (!ended && bound.elapsed() < 10000) {
                {
                    const QMutexLocker locker(&DacUtils::ControllerRequestLock());
                    if (ControllerRequest().step == QLatin1String("ready")) {
                        overwritten = lastWasRequest;
                        return;
                    }
                    lastWasRequest = !lastWasRequest;
                    Write(path, QVariant::fromValue(lastWasRequest ? request : entered));
                }
                std::this_thread::yield();
            }
        });
        const QString result = RunningSequence(container).waitForResult();
        ended = true;
        gui.join();
        ASSERT_EQ(result, QStringLiteral("NEXT"));
        lost += overwritten ? 1 : 0;
    }
    EXPECT_EQ(lost, 0) << "switch requests overwritten by the idle switch's ready";
}

// The parameter step after a step that places requests sends them also when the thread of the
// device's provider is busy as they are placed (the GUI thread at Begin Test): the mode's
// parameters after the initialisation, with a target voltage the test asked for, never the values
// the test set had (attenuator index 0, 20 ms); the sample time for the cable after the TDR
// check, before the next shot.
TEST_F(ModeStepRun, TheParameterStepSendsWhatTheStepBeforePlacedWhileTheProviderIsBusy)
{
    const struct
    {
        const char *step;
        const char *parameter;
        QVariant sent;
    } rows[] = {
        {"Pellwick.SingleSide.InitializeSingleSideMeasurement", "attenuator_index", 15},
        {"Pellwick.TdrCalibration.CheckTdrParameter", "sample_time", sampleTime(12.5)},
    };
    ASSERT_TRUE(Write(DevicePath({"tdr", "tdr_estimated_length"}), 1000.0));
    ASSERT_TRUE(Write(DevicePath({"tdr", "tdr_velocity"}), 160.0));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.step);
        ASSERT_TRUE(Write(provider().getResponsePathForParameter("attenuator_index"), 0));
        ASSERT_TRUE(Write(provider().getResponsePathForParameter("sample_time"), "20.0 ms"));
        ASSERT_TRUE(Write(provider().getRequestPathForParameter("target_voltage"), "1.0 kV"));
        ASSERT_TRUE(Testing::WaitUntil(
            [] { return provider().hasRequestPendingForParameter("target_voltage"); }));
        const int first = frameCount();
        RunningSequence run(StepContainer(QStringLiteral(R"({
                "first": { "typeName": "%1", "nextSteps": { "NEXT": "setup" } },
                "setup": { "typeName":
                               "Pellwick.General.DacDeviceProtocolMessageRequestResponseHandler",
                           "typeParameters":
                               { "protocol_request_messages": "set_measurement_parameter" } } })")
                                              .arg(QLatin1String(row.step))));
        ASSERT_TRUE(run.started());
        // This thread, the provider's, serves no event meanwhile.
        QThread::msleep(500);
        EXPECT_EQ(run.waitForResult(), QStringLiteral("NEXT"));
        const auto sent = FramesSince(first, Testing::FakeTestSet::SetMeasurementParameter);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(Read(provider().getResponsePathForParameter(row.parameter)), row.sent);
        EXPECT_EQ(Read(provider().getResponsePathForParameter("target_voltage")),
                  QVariant(QStringLiteral("1.0 kV")));
        if (QLatin1String(row.parameter) == QLatin1String("attenuator_index")) {
            // The attenuator index goes 1-based in the second byte.
            EXPECT_EQ(int(quint8(sent.first().payload.at(1))), 15 + 1);
        }
        takeRequests();
    }
}

TEST_F(ModeStepRun, TdrParameterCheckRequestsTheSampleTimeThatCoversTheCable)
{
    const struct
    {
        double length;
        double velocity;
        double searchTime;
        double sampleTimeMicroseconds;
    } rows[] = {
        {1000, 160, 0.7954545454545454, 12.5},
        {1000, 100, 0.7954545454545454, 2000.0 / 140.0},
        {0, 168, 0.06818181818181818, 0},
        {5000, 200, 3.0, 50},
        {-100, 200, 0.05, -1},
    };
    const QString searchTime = DevicePath({"tdr", "energy_criterion_search_time"});
    ASSERT_TRUE(Write(searchTime, 2.5));
    const QString check = StepContainer(SingleStep("Pellwick.TdrCalibration.CheckTdrParameter"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.length);
        ASSERT_TRUE(Write(DevicePath({"tdr", "tdr_estimated_length"}), row.length));
        ASSERT_TRUE(Write(DevicePath({"tdr", "tdr_velocity"}), row.velocity));
        ASSERT_TRUE(Write(provider().getResponsePathForParameter("sample_time"), "20.0 ms"));
        EXPECT_EQ(RunToEnd(check), QStringLiteral("NEXT"));
        EXPECT_DOUBLE_EQ(Read(searchTime).toDouble(), row.searchTime);
        EXPECT_EQ(requested("sample_time").toString(), sampleTime(row.sampleTimeMicroseconds));
        takeRequests();
    }

    // The device has the sample time already: nothing is requested.
    ASSERT_TRUE(Write(DevicePath({"tdr", "tdr_estimated_length"}), 1000.0));
    ASSERT_TRUE(Write(DevicePath({"tdr", "tdr_velocity"}), 160.0));
    ASSERT_TRUE(Write(provider().getResponsePathForParameter("sample_time"), sampleTime(12.5)));
    ASSERT_TRUE(Write(provider().getRequestPathForParameter("sample_time"), cUntouched));
    takeRequests();
    EXPECT_EQ(RunToEnd(check), QStringLiteral("NEXT"));
    EXPECT_EQ(requested("sample_time"), QVariant(cUntouched));
}

TEST_F(ModeStepRun, TdrEvaluationAsksTheCalibrationAnalysisForTheStoredShot)
{
    using CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1;
    const auto entries = Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface();
    // The entry keeps one element: the newest request.
    const auto newest =
        [&]() -> std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> {
        const auto entry =
            entries->getDataEntryByName(DacCalibrationAnalysisRequestV1::Category(), "drelm");
        const quint64 count =
            entry
                ? entry->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements)
                : 0;
        return count > 0 ? entry->getQueryInterface()->getDataElementByIndex(count - 1) : nullptr;
    };
    const auto before = newest();
    EXPECT_EQ(RunToEnd(StepContainer(SingleStep("Pellwick.TdrCalibration.EvaluateTdrCalibration"))),
              QStringLiteral("NEXT"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return newest() && newest() != before; }, 5000));
    const auto element = newest();
    const auto request =
        element->getQueryInterface()->getParsedData()->value<DacCalibrationAnalysisRequestV1>();
    EXPECT_EQ(request.source(), CommonDRELM::Analysis::CalibrationAnalysisSourceShot);
    EXPECT_EQ(request.destination(), CommonDRELM::Analysis::CalibrationAnalysisDestinationTdr);
    EXPECT_EQ(request.dataEntryName(), Device()->identification);
    EXPECT_TRUE(request.elementUuid().isEmpty()) << "no shot was stored before";
}

} // namespace
} // namespace PellwickStepTypeTests
