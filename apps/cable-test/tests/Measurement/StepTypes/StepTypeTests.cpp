// The module's step types in real sequences of the measurement logic, on a device that the
// device protocol module announced for the fake test set: registration, mode switches of the
// sequence and of the device, start and stop, the status check and the exit on a mode-switch
// request.
#include "StepTypeTestSupport.h"

#include <Measurement/StepTypes/DacKeepAliveStatus.h>
#include <Measurement/StepTypes/General/DacStartStopDevice.h>
#include <Measurement/StepTypes/General/DacStatusCheck.h>
#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/ProtocolAnswer.h>

#include <CommonDRELM/Data/ExtendedResponseData.h>

#include <Utilities/NotificationWrapper.h>

#include <Testing/LogCapture.h>
#include <Testing/SignalRecorder.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace PellwickStepTypeTests {
namespace {

using DacUtils::DacRequestControllerData;
using DacUtils::DacResponseControllerData;
using Testing::FakeTestSet;

using StepTypeRun = StepTypeCase;

// Whether the test set received, since the given count of all frames, a frame of the code later
// after one of the code earlier: frames of one connection arrive in the order they were sent, so
// the later one was sent after the earlier one.
bool ReceivedAfter(int first, quint8 earlier, quint8 later)
{
    const auto frames = Device()->testSet->receivedFrames();
    bool seen = false;
    for (int index = first; index < frames.size(); ++index) {
        if (frames.at(index).functionCode == earlier)
            seen = true;
        else if (seen && frames.at(index).functionCode == later)
            return true;
    }
    return false;
}

DacRequestControllerData SwitchRequest(const QString &mode)
{
    DacRequestControllerData request;
    request.type = QStringLiteral("switch_request");
    request.step = QStringLiteral("request_execution_mode");
    request.requested.executionMode = mode;
    request.requested.requestedEntryId = QStringLiteral("D#") + mode;
    return request;
}

// Values as a JSON array's text, for messages.
std::string Text(const QVariantList &values)
{
    return QJsonDocument(QJsonArray::fromVariantList(values))
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

TEST(StepTypeRegistration, FullIdentifiersAndAliasesCreateTheSameType)
{
    ASSERT_TRUE(StepTypesRegistered());
    const auto create = [](const QString &identifier) { return CreateStepType(identifier); };
    const QStringList prefixed{"General.DacChangeDeviceAcquisition",
                               "General.DacCheckDeviceAcquisition",
                               "General.DacDeviceExternCInputHandler",
                               "General.DacDeviceProtocolMessageRequestResponseHandler",
                               "General.DacDeviceRequestResonseHandler",
                               "General.DacSequenceModeSwitch",
                               "General.DacStartStopDevice",
                               "General.DacStatusCheck",
                               "DoubleSide.SwitchDeviceToDoubleSide",
                               "LeakageCurrent.SwitchDeviceToLeakageCurrent",
                               "Manual.SwitchDeviceToManual",
                               "PdCalibration.SwitchDeviceToPdCalibration",
                               "SingleSide.SwitchDeviceToSingleSide",
                               "TdrCalibration.SwitchDeviceToTdrCalibration",
                               "VLF.SwitchDeviceToVlf",
                               "DacLogicEventLoopDummy",
                               "DacLogicPlainDummy"};
    EXPECT_TRUE(create(QStringLiteral("dac.keepalive.status")));
    EXPECT_FALSE(create(QStringLiteral("Pellwick.dac.keepalive.status")));
    for (const QString &name : prefixed) {
        SCOPED_TRACE(name.toStdString());
        const auto full = create(QStringLiteral("Pellwick.") + name);
        const auto alias = create(name);
        ASSERT_TRUE(full && alias);
        EXPECT_NE(full, alias) << "every creation is a new instance";
        EXPECT_EQ(typeid(*full), typeid(*alias));
    }
    EXPECT_FALSE(create(QStringLiteral("Vlf.SwitchDeviceToVlf")))
        << "the group of the VLF step types is written VLF";
    EXPECT_TRUE(dynamic_cast<Measurement::StepTypes::General::DacStartStopDevice *>(
        create(QStringLiteral("General.DacStartStopDevice")).get()));
}

TEST_F(StepTypeRun, SequenceModeSwitchNamesTheRequestedModeAndReportsTheEntry)
{
    const struct
    {
        const char *mode;
        const char *result;
        bool reported;
    } rows[] = {
        {"vlf_mode", "VLF", true},
        {"double_side_dac_mode", "DOUBLE_SIDE", true},
        {"tdr_calibration", "TDR_CALIBRATION", true},
        {"no_such_mode", "IDLE", true},
        {"", "IDLE", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode);
        SetControllerResponse(QString::fromUtf8(row.mode));
        if (!*row.mode)
            SetControllerResponse(QString());
        SetControllerRequest(DacRequestControllerData());
        EXPECT_EQ(RunToEnd(StepContainer(SingleStep("Pellwick.General.DacSequenceModeSwitch")))
                      .toStdString(),
                  row.result);
        const DacRequestControllerData report = ControllerRequest();
        if (row.reported) {
            EXPECT_EQ(
                report.toJson(),
                QJsonObject({{"type", "switch_progress"},
                             {"step", "enter_new_sequence"},
                             {"details",
                              QJsonObject{{"gui", QJsonObject{{"info", "Try to start new sequence"},
                                                              {"displayed_mode", "idle_mode"}}},
                                          {"ml", QJsonObject{{"info", "sequence enter"}}}}}}));
        } else {
            EXPECT_TRUE(report.type.isEmpty()) << "nothing is written";
        }
    }
}

TEST_F(StepTypeRun, DeviceModeSwitchSendsTheModeOfItsVariantAndReportsItsTexts)
{
    const struct
    {
        const char *typeName;
        const char *executionMode;
        quint8 modeByte;
        const char *step;
        const char *guiInfo;
    } rows[] = {
        {"DoubleSide.SwitchDeviceToDoubleSide", "double_side_dac_mode", 3,
         "intialize double side parameter",
         "Device mode is in double side mode, initialize now the parameter"},
        {"LeakageCurrent.SwitchDeviceToLeakageCurrent", "leakage_current_mode", 2,
         "intialize leakage current parameter",
         "Device mode is in leakage current mode, initialize now the parameter"},
        {"Manual.SwitchDeviceToManual", "manual_mode", 0, "ready",
         "Device mode is in manual mode, ready to use"},
        {"PdCalibration.SwitchDeviceToPdCalibration", "pd_calibration", 0,
         "intialize pd calibration parameter",
         "Device mode is in pd calibration mode, initialize now the parameter"},
        {"SingleSide.SwitchDeviceToSingleSide", "single_side_dac_mode", 0,
         "intialize dac single side parameter",
         "Device mode is in single side mode, initialize now the parameter"},
        {"TdrCalibration.SwitchDeviceToTdrCalibration", "tdr_calibration", 0,
         "intialize tdr parameter",
         "Device mode is in tdr calibration mode, initialize now the parameter"},
        {"VLF.SwitchDeviceToVlf", "vlf_mode", 1, "initialize device for vlf",
         "Device mode is in vlf mode, initialize vlf depending parameters"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typeName);
        SetControllerResponse(QString::fromUtf8(row.executionMode));
        const int first = frameCount();
        EXPECT_EQ(RunToEnd(StepContainer(SingleStep(QStringLiteral("Pellwick.") + row.typeName))),
                  QStringLiteral("NEXT"));
        const auto frames = FramesSince(first, FakeTestSet::SetMeasureMode);
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(quint8(frames.at(0).payload.at(0)), row.modeByte);
        const DacRequestControllerData report = ControllerRequest();
        EXPECT_EQ(report.type, QStringLiteral("switch_progress"));
        EXPECT_EQ(report.step, QString::fromUtf8(row.step));
        EXPECT_EQ(report.gui.info, QString::fromUtf8(row.guiInfo));
        EXPECT_EQ(report.ml.lastResult, QStringLiteral("Changed device mode successfully"));
        EXPECT_EQ(Read(DevicePath({"request", "start_acquisition"})), QVariant(false));
    }
}

// A switch ends the test that ran when it was asked for; a switch that keeps the test (asked for
// while none ran, or the mode asked for again after a reconnect) lets it go on. Either way the
// acquisition is off.
TEST_F(StepTypeRun, DeviceModeSwitchEndsTheRunningTestUnlessTheSwitchKeepsIt)
{
    for (const bool keepsTest : {false, true}) {
        SCOPED_TRACE(keepsTest ? "keeps the test" : "ends the test");
        ASSERT_TRUE(Write(DevicePath({"start_stop_test"}), true));
        ASSERT_TRUE(Write(DevicePath({"request", "start_acquisition"}), true));
        SetControllerResponse(QStringLiteral("single_side_dac_mode"), keepsTest);
        EXPECT_EQ(RunToEnd(StepContainer(
                      SingleStep(QStringLiteral("Pellwick.SingleSide.SwitchDeviceToSingleSide")))),
                  QStringLiteral("NEXT"));
        EXPECT_EQ(Read(DevicePath({"start_stop_test"})), QVariant(keepsTest));
        EXPECT_EQ(Read(DevicePath({"request", "start_acquisition"})), QVariant(false));
    }
    ASSERT_TRUE(Write(DevicePath({"start_stop_test"}), false));
}

TEST_F(StepTypeRun, DeviceModeSwitchAbortsWhenTheModeIsNotRequestedOrRefused)
{
    // Another mode requested: nothing reaches the test set.
    SetControllerResponse(QStringLiteral("vlf_mode"));
    int first = frameCount();
    {
        Testing::LogCapture log;
        EXPECT_EQ(RunToEnd(StepContainer(SingleStep("Pellwick.Manual.SwitchDeviceToManual"))),
                  QStringLiteral("ABORT"));
        EXPECT_TRUE(log.contains("DacSwitchDeviceToMode::customStepLogic() expected device "
                                 "mode=manual_mode is not requested, the requested mode "
                                 "was=vlf_mode, or dac device mode=dac_mode is invalid"));
    }
    EXPECT_TRUE(FramesSince(first, FakeTestSet::SetMeasureMode).isEmpty());
    EXPECT_TRUE(ControllerRequest().type.isEmpty());

    // The test set refuses the mode.
    Device()->testSet->failWith(FakeTestSet::SetMeasureMode, FakeTestSet::Failed, 1);
    first = frameCount();
    EXPECT_EQ(RunToEnd(StepContainer(SingleStep("Pellwick.VLF.SwitchDeviceToVlf"))),
              QStringLiteral("ABORT"));
    EXPECT_EQ(FramesSince(first, FakeTestSet::SetMeasureMode).size(), 1);
    const DacRequestControllerData report = ControllerRequest();
    EXPECT_EQ(report.step, QStringLiteral("failed"));
    EXPECT_EQ(report.gui.info, QStringLiteral("device mode changed"));
    EXPECT_EQ(report.ml.info, QStringLiteral("device initialization failed"));
    EXPECT_EQ(report.ml.lastResult, QStringLiteral("dac device mode could not be changed"));
}

TEST_F(StepTypeRun, StartStopRetriesRefusalsAndFailsAtTheThird)
{
    const struct
    {
        const char *name;
        int refusals;
        const char *result;
        int requests;
    } rows[] = {
        {"accepted at once", 0, "NEXT", 1},
        {"refused twice, then accepted", 2, "NEXT", 3},
        {"refused three times", 3, "FAILED", 3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.refusals)
            Device()->testSet->failWith(FakeTestSet::StartStopMeasurement, FakeTestSet::Failed,
                                        row.refusals);
        const int first = frameCount();
        EXPECT_EQ(
            RunToEnd(StepContainer(SingleStep(
                "Pellwick.General.DacStartStopDevice",
                R"({"measure_type": "measurement", "create_controller_request_data": true})"))),
            QString::fromUtf8(row.result));
        EXPECT_EQ(FramesSince(first, FakeTestSet::StartStopMeasurement).size(), row.requests);
        EXPECT_EQ(ControllerRequest().step,
                  row.refusals == 3 ? QStringLiteral("failed") : QStringLiteral("device_stopped"));
    }
    Device()->testSet->failWith(FakeTestSet::StartStopMeasurement, FakeTestSet::Success, 0);
}

// The refusals are counted across the runs of a step until one is accepted: a run after a
// FAILED run gives up at its first refusal, and only the pause of the sequence (about 500 ms)
// comes before the next request.
TEST_F(StepTypeRun, StartStopAfterAFailedRunFailsAtItsFirstRefusal)
{
    FakeTestSet &testSet = *Device()->testSet;
    QElapsedTimer clock;
    clock.start();
    QList<qint64> starts;
    const QMetaObject::Connection recorded = QObject::connect(
        &testSet, &FakeTestSet::frameReceived, [&](quint8 code, const QByteArray &) {
            if (code == FakeTestSet::StartStopMeasurement)
                starts << clock.elapsed();
        });
    testSet.failWith(FakeTestSet::StartStopMeasurement, FakeTestSet::Failed, 4);
    EXPECT_EQ(RunToEnd(StepContainer(R"({
        "first": { "typeName": "Pellwick.General.DacStartStopDevice",
                   "typeParameters": { "measure_type": "measurement" },
                   "nextSteps": { "FAILED": "pause" } },
        "pause": { "typeName": "Pellwick.DacLogicEventLoopDummy",
                   "nextSteps": { "*": "first" } } })")),
              QStringLiteral("NEXT"));
    QObject::disconnect(recorded);
    testSet.failWith(FakeTestSet::StartStopMeasurement, FakeTestSet::Success, 0);
    // Three refusals, the pause, one refusal, the pause, the accepted request.
    ASSERT_EQ(starts.size(), 5);
    EXPECT_LT(starts.at(2) - starts.at(0), 300);
    EXPECT_GE(starts.at(3) - starts.at(2), 350);
    EXPECT_GE(starts.at(4) - starts.at(3), 350) << "the second run tried again after 10 ms";
}

TEST_F(StepTypeRun, KeepAlivePublishesStatusEnvironmentAndFetchesTheError)
{
    FakeTestSet &testSet = *Device()->testSet;
    const auto bit = [](const char *name) {
        return Read(DevicePath({"response", "device_status", "status_bits", name}));
    };
    const QString statusBits = DevicePath({"response", "device_status", "status_bits"});
    const QString voltage = DevicePath({"response", "device_status", "voltage"});
    // Nothing of an earlier run is taken for an answer of this one.
    ASSERT_TRUE(Write(statusBits, QVariant(QJsonObject())));
    ASSERT_TRUE(Write(voltage, QVariant()));
    const QString pressure = DevicePath({"response", "environment_status", "pressure"});
    ASSERT_TRUE(Write(pressure, QVariant()));
    testSet.setStatusWord(FakeTestSet::Done);
    RunningSequence run(
        StepContainer(SingleStep("dac.keepalive.status"), R"("keep_alive_timeout": 20)"));
    ASSERT_TRUE(run.started());
    // The leaves are written in key order; the voltage comes after the status bits.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return Read(statusBits).toJsonObject().value("done") == QJsonValue(true) &&
                   Read(voltage).isValid();
        },
        10000));
    EXPECT_EQ(bit("done"), QVariant(true));
    EXPECT_EQ(bit("idle"), QVariant(false));

    // A new interval is taken at its next write; 0 asks on every tick, pressure first.
    ASSERT_TRUE(Write(DevicePath({"environment_request_timeout"}), QVariant::fromValue<qint64>(0)));
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(pressure).isValid(); }, 10000));

    // Every status that reports the error bit makes the step fetch the error: an error that
    // replaces another while the bit stays set is read as well. None without the bit.
    const auto pollsFrom = [&](int polls) {
        return Testing::WaitUntil(
            [&] { return testSet.receivedCount(FakeTestSet::GetStatus) >= polls + 5; }, 10000);
    };
    const int errorsBefore = testSet.receivedCount(FakeTestSet::GetError);
    ASSERT_TRUE(pollsFrom(testSet.receivedCount(FakeTestSet::GetStatus)));
    EXPECT_EQ(testSet.receivedCount(FakeTestSet::GetError), errorsBefore);
    testSet.setError(32, 0x02000000);
    testSet.setStatusWord(FakeTestSet::Done | FakeTestSet::ErrorBit);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return testSet.receivedCount(FakeTestSet::GetError) > errorsBefore; }, 10000));
    EXPECT_EQ(bit("error"), QVariant(true));
    const int firstErrors = testSet.receivedCount(FakeTestSet::GetError);
    testSet.setError(33, 0x01000000);
    ASSERT_TRUE(pollsFrom(testSet.receivedCount(FakeTestSet::GetStatus)));
    EXPECT_GT(testSet.receivedCount(FakeTestSet::GetError), firstErrors)
        << "the error that replaced the first under the set bit was not read";
    testSet.setStatusWord(FakeTestSet::Done);
    ASSERT_TRUE(Testing::WaitUntil([&] { return bit("error") == QVariant(false); }, 10000));
    const int clearedErrors = testSet.receivedCount(FakeTestSet::GetError);
    ASSERT_TRUE(pollsFrom(testSet.receivedCount(FakeTestSet::GetStatus)));
    EXPECT_EQ(testSet.receivedCount(FakeTestSet::GetError), clearedErrors);
    testSet.setError(0, 0);

    run.requestAbort();
    EXPECT_EQ(run.waitForResult(), QStringLiteral("FINISHED"));
    testSet.clearStatusWord();
}

// The error of a failed status request is published, cleared by the next answer without one,
// and published again when the same error comes back.
TEST_F(StepTypeRun, KeepAlivePublishesAnErrorAgainAfterAnAnswerWithoutOne)
{
    const auto step = std::dynamic_pointer_cast<Measurement::StepTypes::DacKeepAliveStatus>(
        CreateStepType(QStringLiteral("dac.keepalive.status")));
    ASSERT_TRUE(step);
    const QString error = DevicePath({"response", "device_status", "error"});
    const QString status = DevicePath({"response", "device_status", "status"});
    ASSERT_TRUE(Write(error, QVariant()));
    const QString timedOut = QStringLiteral(R"({"status":"request_failed","error":"timeout"})");
    const QString answered = QStringLiteral(R"({"status":"success"})");
    const struct
    {
        const QString &answer;
        const char *error; // "" for cleared
        const char *status;
    } rows[] = {
        {timedOut, "timeout", "request_failed"},
        {answered, "", "success"},
        {timedOut, "timeout", "request_failed"},
        {timedOut, "timeout", "request_failed"},
        {answered, "", "success"},
    };
    int index = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(index++);
        step->onHandleNewStatusInformation(DevicePath({"response", "device_status", "%1"}),
                                           row.answer);
        EXPECT_EQ(Read(error).toString(), QString::fromUtf8(row.error));
        EXPECT_EQ(Read(error).isValid(), *row.error != 0);
        EXPECT_EQ(Read(status).toString(), QString::fromUtf8(row.status));
    }
}

// Every answer publishes its members and its bits as they are then, whether the bits are those of
// the answer before or not.
TEST_F(StepTypeRun, KeepAlivePublishesEachAnswersMembersAndBits)
{
    const auto step = std::dynamic_pointer_cast<Measurement::StepTypes::DacKeepAliveStatus>(
        CreateStepType(QStringLiteral("dac.keepalive.status")));
    ASSERT_TRUE(step);
    const auto status = [](const char *name) {
        return Read(DevicePath({"response", "device_status", name}));
    };
    const auto bit = [](const char *name) {
        return Read(DevicePath({"response", "device_status", "status_bits", name}));
    };
    const struct
    {
        const char *answer;
        bool idle;
        bool done;
        double voltage;
    } rows[] = {
        {R"({"status":"success","status_bits":{"idle":true,"done":false},"voltage":1.5})", true,
         false, 1.5},
        {R"({"status":"success","status_bits":{"idle":true,"done":false},"voltage":2.5})", true,
         false, 2.5},
        {R"({"status":"success","status_bits":{"idle":false,"done":true},"voltage":2.5})", false,
         true, 2.5},
        {R"({"status":"success","status_bits":{"idle":false,"done":true},"voltage":3.5})", false,
         true, 3.5},
        {R"({"status":"request_failed","error":"timeout"})", false, true, 3.5},
        {R"({"status":"success","status_bits":{"idle":true,"done":false},"voltage":3.5})", true,
         false, 3.5},
        {R"({"status":"success","status_bits":{"idle":true},"voltage":4.5})", true, false, 4.5},
    };
    int index = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(index++);
        step->onHandleNewStatusInformation(DevicePath({"response", "device_status", "%1"}),
                                           QString::fromUtf8(row.answer));
        const QJsonObject answer = QJsonDocument::fromJson(QByteArray(row.answer))
                                       .object()
                                       .value("status_bits")
                                       .toObject();
        EXPECT_EQ(Read(DevicePath({"response", "device_status", "status_bits"})).toJsonObject(),
                  answer);
        EXPECT_EQ(bit("idle"), QVariant(row.idle));
        EXPECT_EQ(bit("done"), QVariant(row.done));
        EXPECT_EQ(status("voltage").toDouble(), row.voltage);
    }
}

// Answers as the protocol's attribute holds them, one after the other, publish what the same
// answers read as text publish: the same values and the same writes of each member, whether an
// answer differs from the one before only in its stamp or not, and after a refusal or an answer
// heard the other way between them.
TEST_F(StepTypeRun, KeepAlivePublishesEachAnswerAsItsTextWouldBe)
{
    using Measurement::StepTypes::DacKeepAliveStatus;
    const auto kept = std::dynamic_pointer_cast<DacKeepAliveStatus>(
        CreateStepType(QStringLiteral("dac.keepalive.status")));
    const auto read = std::dynamic_pointer_cast<DacKeepAliveStatus>(
        CreateStepType(QStringLiteral("dac.keepalive.status")));
    ASSERT_TRUE(kept && read);
    const QString keptTemplate = DevicePath({"response", "answers_kept", "%1"});
    const QString readTemplate = DevicePath({"response", "answers_read", "%1"});
    const QStringList keys{
        "error",     "status", "status_bits", "status_bits.done", "status_bits.idle",
        "timestamp", "voltage"};
    std::vector<std::unique_ptr<Utilities::NotificationWrapper>> watchers;
    std::vector<std::unique_ptr<Testing::SignalRecorder>> keptWrites;
    std::vector<std::unique_ptr<Testing::SignalRecorder>> readWrites;
    for (const QString &key : keys) {
        for (const QString &pathTemplate : {keptTemplate, readTemplate}) {
            ASSERT_TRUE(Write(pathTemplate.arg(key), QVariant()));
            watchers.push_back(std::make_unique<Utilities::NotificationWrapper>(
                AppConfig(), pathTemplate.arg(key), true, true));
            auto recorder = std::make_unique<Testing::SignalRecorder>(
                watchers.back().get(), &Utilities::NotificationWrapper::updateSuccessful);
            (pathTemplate == keptTemplate ? keptWrites : readWrites).push_back(std::move(recorder));
        }
    }
    const auto status = [](const char *bits, const char *more, const char *stamp) {
        return QStringLiteral(R"({"status":"success","status_bits":{%1}%2,"timestamp":"%3",)"
                              R"("voltage":1.5})")
            .arg(QLatin1String(bits), QLatin1String(more), QLatin1String(stamp));
    };
    const char *idle = R"("done":false,"idle":true)";
    const char *done = R"("done":true,"idle":false)";
    const QString refused = QStringLiteral(R"({"error":"policy","status":"request_failed"})");
    const struct
    {
        const char *name;
        QString answer;
        bool heardAsText; // by both steps
    } rows[] = {
        {"first", status(idle, "", "1767000000001"), false},
        {"a new stamp", status(idle, "", "1767000000002"), false},
        {"the same stamp", status(idle, "", "1767000000002"), false},
        {"other bits", status(done, "", "1767000000003"), false},
        {"their new stamp", status(done, "", "1767000000004"), false},
        {"refused", refused, false},
        {"a new stamp after it", status(done, "", "1767000000005"), false},
        {"and again", status(done, "", "1767000000006"), false},
        {"with an error", status(done, R"(,"error":"timeout")", "1767000000007"), false},
        {"the error's new stamp", status(done, R"(,"error":"timeout")", "1767000000008"), false},
        {"another answer heard as text", status(idle, "", "1767000000009"), true},
        {"the error's answer again", status(done, R"(,"error":"timeout")", "1767000000010"), false},
        {"without the error", status(done, "", "1767000000011"), false},
        {"its new stamp", status(done, "", "1767000000012"), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.heardAsText) {
            kept->onHandleNewStatusInformation(keptTemplate, row.answer);
        } else {
            CommonDRELM::Protocols::ProtocolMessageResponse response;
            response.response = row.answer;
            kept->onHandleNewStatusAnswer(keptTemplate, QVariant::fromValue(response));
        }
        read->onHandleNewStatusInformation(readTemplate, row.answer);
        for (const QString &key : keys)
            EXPECT_EQ(Text({Read(keptTemplate.arg(key))}), Text({Read(readTemplate.arg(key))}))
                << key.toStdString();
    }
    const auto writesOf = [](const Testing::SignalRecorder &recorder) {
        QVariantList values;
        for (const auto &record : recorder.records())
            values.append(record.at(1));
        return Text(values);
    };
    // A watcher hears the reports of its path in order, after the writes: one of the end mark
    // comes after all the others.
    const QString end = QStringLiteral("end");
    // Compared as text: a variant compares equal to one it converts to ("end" to true).
    const auto endHeard = [&](const Testing::SignalRecorder &recorder) {
        if (recorder.isEmpty())
            return false;
        const QVariant last = recorder.last().at(1);
        return last.userType() == QMetaType::QString && last.toString() == end;
    };
    for (int index = 0; index < keys.size(); ++index) {
        SCOPED_TRACE(keys.at(index).toStdString());
        ASSERT_TRUE(Write(keptTemplate.arg(keys.at(index)), end));
        ASSERT_TRUE(Write(readTemplate.arg(keys.at(index)), end));
        for (const auto *recorder : {keptWrites.at(index).get(), readWrites.at(index).get()})
            ASSERT_TRUE(Testing::WaitUntil([&] { return endHeard(*recorder); }, 10000));
        EXPECT_EQ(writesOf(*keptWrites.at(index)), writesOf(*readWrites.at(index)));
    }
}

// A status leaf is written again only when its value changed; the whole bits object and the
// clearing of a missing error are written at every answer.
TEST_F(StepTypeRun, KeepAliveWritesAStatusLeafOnlyWhenItChanged)
{
    const auto step = std::dynamic_pointer_cast<Measurement::StepTypes::DacKeepAliveStatus>(
        CreateStepType(QStringLiteral("dac.keepalive.status")));
    ASSERT_TRUE(step);
    const QString pathTemplate = DevicePath({"response", "answers_cached", "%1"});
    const struct
    {
        const char *key;
        const char *written; // every value written, as a JSON array's text
    } expected[] = {
        {"status_bits.done", "[false,true]"},
        {"status_bits.idle", "[true]"},
        {"voltage", "[1.5,2.5]"},
        {"error", "[null,null,null,null]"},
    };
    std::vector<std::unique_ptr<Utilities::NotificationWrapper>> watchers;
    std::vector<std::unique_ptr<Testing::SignalRecorder>> writes;
    for (const auto &row : expected) {
        const QString path = pathTemplate.arg(QLatin1String(row.key));
        ASSERT_TRUE(Write(path, QStringLiteral("before")));
        watchers.push_back(
            std::make_unique<Utilities::NotificationWrapper>(AppConfig(), path, true, true));
        writes.push_back(std::make_unique<Testing::SignalRecorder>(
            watchers.back().get(), &Utilities::NotificationWrapper::updateSuccessful));
    }
    for (const char *answer : {R"({"status_bits":{"done":false,"idle":true},"voltage":1.5})",
                               R"({"status_bits":{"done":false,"idle":true},"voltage":1.5})",
                               R"({"status_bits":{"done":true,"idle":true},"voltage":1.5})",
                               R"({"status_bits":{"done":true,"idle":true},"voltage":2.5})"})
        step->onHandleNewStatusInformation(pathTemplate, QString::fromUtf8(answer));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        SCOPED_TRACE(expected[index].key);
        // The end mark is heard after every write before it.
        ASSERT_TRUE(Write(pathTemplate.arg(QLatin1String(expected[index].key)), 0));
        Testing::SignalRecorder &recorder = *writes.at(index);
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return !recorder.isEmpty() && recorder.last().at(1).userType() == QMetaType::Int;
            },
            10000));
        QVariantList values;
        for (const auto &record : recorder.records())
            values.append(record.at(1));
        values.removeLast();
        EXPECT_EQ(Text(values), expected[index].written);
    }
}

// While a data transfer runs, the device protocol refuses the status requests by its own
// policy: the published status stays the last one the device reported.
TEST_F(StepTypeRun, KeepAliveKeepsTheLastStatusWhileATransferHoldsBackItsRequests)
{
    FakeTestSet &testSet = *Device()->testSet;
    const QString statusBits = DevicePath({"response", "device_status", "status_bits"});
    testSet.setStatusWord(FakeTestSet::Done);
    RunningSequence run(
        StepContainer(SingleStep("dac.keepalive.status"), R"("keep_alive_timeout": 20)"));
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return Read(statusBits).toJsonObject().value("done") == QJsonValue(true); }, 10000));
    Utilities::NotificationWrapper watcher(AppConfig(), statusBits, true, true);
    Testing::SignalRecorder written(&watcher, &Utilities::NotificationWrapper::updateSuccessful);
    testSet.delayReplies(FakeTestSet::GetData, 1000, 1);
    const QString data = Device()->provider->getProtocolMethodPath("get_data");

    // A request: the attribute hands it on and keeps its last response.
    Write(data, QStringLiteral(R"({"decimation_factor":1})"));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const auto response = Read(data).value<CommonDRELM::Data::ExtendedResponseDataPtr>();
            return response && response->getResponseStatus() ==
                                   CommonDRELM::Data::ExtendedResponseData::ResponseStatus(2);
        },
        10000));
    const int asked = testSet.receivedCount(FakeTestSet::GetStatus);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return testSet.receivedCount(FakeTestSet::GetStatus) > asked + 2; }, 10000));

    run.requestAbort();
    EXPECT_EQ(run.waitForResult(), QStringLiteral("FINISHED"));
    testSet.clearStatusWord();
    EXPECT_FALSE(written.isEmpty());
    for (const auto &record : written.records())
        EXPECT_EQ(record.at(1).toJsonObject().value("done"), QJsonValue(true))
            << "status bits written while the transfer ran: "
            << QJsonDocument(record.at(1).toJsonObject()).toJson().toStdString();
}

// An abort reaches the keep-alive between its polls: with a poll interval far beyond the wait for
// the result, looking for the request at each poll would never see it.
TEST_F(StepTypeRun, KeepAliveEndsAtAnAbortBetweenItsPolls)
{
    // Made again by the step as it starts, so its making says the step runs.
    const QString interval = DevicePath({"environment_request_timeout"});
    AppConfig()->getAttributesManipulationInterface()->deleteAttribute(
        interval, Bramlet::Notification::PostDelete);
    ASSERT_FALSE(Read(interval).isValid());
    RunningSequence run(
        StepContainer(SingleStep("dac.keepalive.status"), R"("keep_alive_timeout": 600000)"));
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(interval).isValid(); }, 10000));
    run.requestAbort();
    EXPECT_EQ(run.waitForResult(10000), QStringLiteral("FINISHED"));
}

// The status answers are published on the connection's thread, apart from the keep-alive's own:
// runs aborted while answers come at every millisecond end FINISHED, and a step that has ended
// is reached by no later answer.
TEST_F(StepTypeRun, KeepAliveAbortedWhileItsAnswersArriveEndsFinished)
{
    FakeTestSet &testSet = *Device()->testSet;
    testSet.setStatusWord(FakeTestSet::Done);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const int asked = testSet.receivedCount(FakeTestSet::GetStatus);
        RunningSequence run(
            StepContainer(SingleStep("dac.keepalive.status"), R"("keep_alive_timeout": 1)"));
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return testSet.receivedCount(FakeTestSet::GetStatus) > asked + 5; }, 10000));
        run.requestAbort();
        EXPECT_EQ(run.waitForResult(), QStringLiteral("FINISHED"));
    }
    testSet.clearStatusWord();
}

TEST_F(StepTypeRun, StartStopLeftThroughExitSendsNothingMore)
{
    // Refused for ever; the switch request arrives while the first request is in flight, so its
    // refusal starts a retry and is turned into EXIT.
    Device()->testSet->failWith(FakeTestSet::StartStopMeasurement, FakeTestSet::Failed, -1);
    const QMetaObject::Connection requestSwitch = QObject::connect(
        Device()->testSet.get(), &FakeTestSet::frameReceived, [](quint8 code, const QByteArray &) {
            if (code == FakeTestSet::StartStopMeasurement) {
                SetControllerResponse(QStringLiteral("vlf_mode"));
                SetControllerRequest(SwitchRequest(QStringLiteral("vlf_mode")));
            }
        });
    // The sequence goes on in the same thread after the EXIT, where a pending retry would fire.
    const int first = frameCount();
    RunningSequence run(StepContainer(R"({
        "first": { "typeName": "Pellwick.General.DacStartStopDevice",
                   "typeParameters": { "measure_type": "stop", "use_abort_check": true },
                   "nextSteps": { "EXIT": "keep" } },
        "keep": { "typeName": "dac.keepalive.status" } })"));
    // The step after the EXIT asks for the status. A status request of an earlier case's
    // keep-alive may still arrive after the count was taken: only one after the first start/stop
    // request is that step's.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return ReceivedAfter(first, FakeTestSet::StartStopMeasurement, FakeTestSet::GetStatus);
        },
        10000));
    QObject::disconnect(requestSwitch);
    Testing::WaitUntil(
        [&] { return FramesSince(first, FakeTestSet::StartStopMeasurement).size() > 1; }, 500);
    EXPECT_EQ(FramesSince(first, FakeTestSet::StartStopMeasurement).size(), 1);
    run.requestAbort();
    EXPECT_EQ(run.waitForResult(), QStringLiteral("FINISHED"));
    Device()->testSet->failWith(FakeTestSet::StartStopMeasurement, FakeTestSet::Success, 0);

    const DacRequestControllerData acknowledged = ControllerRequest();
    EXPECT_EQ(acknowledged.type, QStringLiteral("switch_progress"));
    EXPECT_EQ(acknowledged.step, QStringLiteral("leave sequence"));
    EXPECT_EQ(acknowledged.requested.executionMode, QStringLiteral("vlf_mode"));
}

TEST_F(StepTypeRun, InvalidMeasureTypeStopsTheDevice)
{
    Testing::LogCapture log;
    const int first = frameCount();
    EXPECT_EQ(RunToEnd(StepContainer(SingleStep("Pellwick.General.DacStartStopDevice",
                                                R"({"measure_type": "Measurement"})"))),
              QStringLiteral("NEXT"));
    EXPECT_TRUE(log.contains("DacStartStopDevice::getMeasurementType() the retrieved parameter "
                             "for measure_type=Measurement is an invalid type only one of "
                             "following types are allowed=stop | calibration | measurement | "
                             "manual_trigger"));
    EXPECT_EQ(FramesSince(first, FakeTestSet::StartStopMeasurement).size(), 1);
    EXPECT_TRUE(ControllerRequest().type.isEmpty()) << "no controller report was asked for";
}

TEST_F(StepTypeRun, ModeSwitchRequestTurnsResultsIntoExit)
{
    const auto leave = [] {
        DacRequestControllerData request = SwitchRequest(QStringLiteral("vlf_mode"));
        request.type = QStringLiteral("switch_progress");
        request.step = QStringLiteral("leave sequence");
        return request;
    };
    const auto progress = [] {
        DacRequestControllerData request = SwitchRequest(QStringLiteral("vlf_mode"));
        request.type = QStringLiteral("switch_progress");
        request.step = QStringLiteral("enter_new_sequence");
        return request;
    };
    // The mode the device's execution controller has taken a request for; none while idle.
    const struct
    {
        const char *name;
        DacRequestControllerData request;
        const char *taken;
        const char *result;
    } rows[] = {
        {"switch request", SwitchRequest(QStringLiteral("vlf_mode")), "vlf_mode", "EXIT"},
        {"switch request the controller has not taken yet",
         SwitchRequest(QStringLiteral("vlf_mode")), "", "NEXT"},
        {"switch request while the controller is pending for another mode",
         SwitchRequest(QStringLiteral("vlf_mode")), "single_side_dac_mode", "NEXT"},
        {"acknowledged request", leave(), "vlf_mode", "EXIT"},
        {"other progress", progress(), "vlf_mode", "NEXT"},
        {"no request", DacRequestControllerData(), "", "NEXT"},
    };
    for (const char *typeName :
         {"Pellwick.DacLogicPlainDummy", "Pellwick.DacLogicEventLoopDummy"}) {
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(typeName) + ": " + row.name);
            SetControllerResponse(QString::fromUtf8(row.taken));
            SetControllerRequest(row.request);
            EXPECT_EQ(RunToEnd(StepContainer(SingleStep(typeName))).toStdString(), row.result);
            const DacRequestControllerData after = ControllerRequest();
            if (row.request.type == QLatin1String("switch_request") &&
                row.result == std::string("EXIT")) {
                EXPECT_EQ(after.type, QStringLiteral("switch_progress"));
                EXPECT_EQ(after.step, QStringLiteral("leave sequence"));
                EXPECT_EQ(after.ml.info,
                          QStringLiteral("try to switch the new execution mode for device"));
                EXPECT_EQ(after.requested.toJson(), row.request.requested.toJson());
            } else {
                EXPECT_EQ(after.toJson(), row.request.toJson()) << "nothing is written";
            }
        }
    }
}

// One overwrite keeps the request's path from pass to pass: each pass reads what is stored then,
// whether written in place, deleted, made anew or another device's.
TEST_F(StepTypeRun, ModeSwitchExitReadsTheRequestStoredAtEachPass)
{
    using CommonDRELM::MeasurementLogic::ResultMasking::EXIT;
    using CommonDRELM::MeasurementLogic::ResultMasking::NEXT;
    ASSERT_TRUE(OlderDevice());
    const QString requestPath = DevicePath({"measurement_logic", "request"});
    ASSERT_TRUE(AppConfig()->getAttributesManipulationInterface()->keepPath(requestPath))
        << "the repository keeps paths";
    const QString olderPath = AppConfig()->getPathFromPathElements(
        {OlderDevice()->path, QStringLiteral("measurement_logic"), QStringLiteral("request")});
    const QString olderResponsePath = AppConfig()->getPathFromPathElements(
        {OlderDevice()->path, QStringLiteral("measurement_logic"), QStringLiteral("response")});
    // The older device lives for the whole process: the cases after this one find it idle.
    const auto idle = qScopeGuard([&] {
        DacResponseControllerData response;
        response.status = QStringLiteral("idle");
        EXPECT_TRUE(Write(olderPath, QVariant::fromValue(DacRequestControllerData())));
        EXPECT_TRUE(Write(olderResponsePath, QVariant::fromValue(response)));
    });
    ASSERT_TRUE(Write(olderPath, QVariant::fromValue(DacRequestControllerData())));
    // Each device's execution controller has taken the switch.
    SetControllerResponse(QStringLiteral("vlf_mode"));
    DacResponseControllerData taken;
    taken.status = QStringLiteral("pending");
    taken.requested.executionMode = QStringLiteral("vlf_mode");
    ASSERT_TRUE(Write(olderResponsePath, QVariant::fromValue(taken)));
    DacRequestControllerData progress = SwitchRequest(QStringLiteral("vlf_mode"));
    progress.type = QStringLiteral("switch_progress");
    progress.step = QStringLiteral("enter_new_sequence");
    enum Change { Keep, WriteIt, DeleteIt, WriteOlder };
    const struct
    {
        const char *name;
        Change change;
        DacRequestControllerData request;
        bool older;
        int result;
        const char *stepAfter;
    } rows[] = {
        {"no request", WriteIt, DacRequestControllerData(), false, NEXT, ""},
        {"other progress", WriteIt, progress, false, NEXT, "enter_new_sequence"},
        {"switch request", WriteIt, SwitchRequest(QStringLiteral("vlf_mode")), false, EXIT,
         "leave sequence"},
        {"its acknowledgement", Keep, {}, false, EXIT, "leave sequence"},
        {"attribute deleted", DeleteIt, {}, false, NEXT, ""},
        {"switch request made anew", WriteIt, SwitchRequest(QStringLiteral("vlf_mode")), false,
         EXIT, "leave sequence"},
        {"other device without request", Keep, {}, true, NEXT, ""},
        {"other device's switch request", WriteOlder, SwitchRequest(QStringLiteral("vlf_mode")),
         true, EXIT, "leave sequence"},
        {"first device again", WriteIt, progress, false, NEXT, "enter_new_sequence"},
    };
    const Measurement::StepTypes::utils::ExitOnModeSwitchRequest overwrite;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.change == WriteIt) {
            SetControllerRequest(row.request);
        } else if (row.change == WriteOlder) {
            ASSERT_TRUE(Write(olderPath, QVariant::fromValue(row.request)));
        } else if (row.change == DeleteIt) {
            ASSERT_TRUE(AppConfig()->getAttributesManipulationInterface()->deleteAttribute(
                requestPath, Bramlet::Notification::PostDelete));
        }
        const auto &device = row.older ? *OlderDevice() : *Device();
        EXPECT_EQ(overwrite(device.provider, NEXT), row.result);
        const QString stored = row.older ? olderPath : requestPath;
        EXPECT_EQ(Read(stored).value<DacRequestControllerData>().step.toStdString(), row.stepAfter);
    }
}

TEST_F(StepTypeRun, StatusCheckTestsTheConditionsOnThePublishedStatusBits)
{
    const char *const waitForDone =
        R"({"repeat_condition": "idle=0;done=0", "next_condition": "done=1",
            "abort_condition": "idle=1"%1})";
    const struct
    {
        const char *name;
        QString parameters;
        QJsonObject bits;
        const char *result;
    } rows[] = {
        {"running",
         QString::fromUtf8(waitForDone).arg(""),
         {{"idle", false}, {"done", false}},
         "WAIT"},
        {"done", QString::fromUtf8(waitForDone).arg(""), {{"idle", false}, {"done", true}}, "NEXT"},
        {"idle without timeout",
         QString::fromUtf8(waitForDone).arg(""),
         {{"idle", true}},
         "FAILED"},
        {"idle held back",
         QString::fromUtf8(waitForDone).arg(R"(, "abort_timeout": "10000")"),
         {{"idle", true}},
         "WAIT"},
        {"timeout that is no number",
         QString::fromUtf8(waitForDone).arg(R"(, "abort_timeout": "ten")"),
         {{"idle", true}},
         "FAILED"},
        {"a number is no true bit", R"({"next_condition": "done=1"})", {{"done", 1}}, "WAIT"},
        {"doubled equals sign",
         R"({"next_condition": "done==1", "repeat_condition": "done=0"})",
         {{"done", true}},
         "NEXT"},
        {"priority drops the wait record",
         R"({"next_condition": "done=1",
            "abort_condition": "idle=1", "priority": "NEXT;FAILED"})",
         {},
         ""},
        {"priority of no result name",
         R"({"next_condition": "done=1", "priority": "LATER"})",
         {{"done", true}},
         "NEXT"},
        {"empty status object", R"({"next_condition": "done=0"})", {}, "NEXT"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(
            Write(DevicePath({"response", "device_status", "status_bits"}), QVariant(row.bits)));
        EXPECT_EQ(
            RunToEnd(StepContainer(SingleStep("Pellwick.General.DacStatusCheck", row.parameters)))
                .toStdString(),
            row.result);
    }
}

TEST_F(StepTypeRun, KeepAliveWithoutDevicePathEndsWithError)
{
    Testing::LogCapture log;
    const QString container = QStringLiteral(R"({ "name": "no device", "sequences": { "main": {
        "startingStep": "first", "steps": { "first": { "typeName": "dac.keepalive.status" } } } } })");
    EXPECT_EQ(RunToEnd(container), QStringLiteral("ERROR"));
    EXPECT_TRUE(log.contains("DacStatus::executeStepInternal() count not extract the protocol path "
                             "from the step execution container. Abort the execution!"));
}

TEST(StepResultNames, TextsOfTheStepResults)
{
    using Measurement::StepTypes::General::ConvertStringToStepResult;
    EXPECT_EQ(ConvertStringToStepResult("next"), 1);
    EXPECT_EQ(ConvertStringToStepResult("Wait"), 2);
    EXPECT_EQ(ConvertStringToStepResult("FAILED"), 5);
    EXPECT_EQ(ConvertStringToStepResult("LATER"), 0);
    EXPECT_EQ(ConvertStringToStepResult(""), 0);
}

} // namespace
} // namespace PellwickStepTypeTests
