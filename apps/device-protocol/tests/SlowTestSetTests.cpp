// A test set that answers slowly while the program polls it: the stop and the high voltage off
// go out ahead of everything waiting, polls do not pile up behind themselves, and the queue has
// a bound that it says when it refuses.
#include "TolvekDeviceFixture.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <iostream>

namespace TolvekTests {
namespace {

const QJsonObject cStop{{"type", "stop"}};
const QJsonObject cHighVoltageOff{{"type", "switch_hv_off"}, {"value", "1"}};

bool IsHighVoltageOff(const FakeTestSet::Frame &frame)
{
    return frame.functionCode == FakeTestSet::CustomCommand && frame.payload.startsWith('\x06');
}

bool IsStop(const FakeTestSet::Frame &frame)
{
    return frame.functionCode == FakeTestSet::StartStopMeasurement &&
           frame.payload == QByteArray(1, '\0');
}

class SlowTestSetTest : public TolvekDeviceTest
{
protected:
    void write(const QString &message, const QJsonObject &body = QJsonObject())
    {
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            messagePath(message), QString::fromUtf8(QJsonDocument(body).toJson()),
            Bramlet::Notification::PostUpdate);
    }

    // Connected, high voltage on, a measurement started that charges far longer than the case.
    void startCharging(FakeTestSet &testSet)
    {
        testSet.setChargingMilliseconds(600000);
        testSet.setHighVoltageOn(true);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        ASSERT_EQ(request("start_stop_measurement", {{"type", "measurement"}}).value("status"),
                  QStringLiteral("success"));
    }

    // The program's step loops: a status request every 100 ms, whatever comes back.
    void startPolling()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] { write("get_status"); });
        poll.start(100);
    }

    QTimer poll;
};

// Finish Test while charging: whatever the reply time and whatever waits, at most the request in
// flight goes out before the high voltage off and the stop, and the test set ends up stopped with
// the high voltage off.
TEST_F(SlowTestSetTest, StopAndHighVoltageOffGoOutAheadOfThePollsWhateverTheReplyTime)
{
    for (const int delay : {0, 50, 100, 150, 300}) {
        SCOPED_TRACE(delay);
        SetUp();
        FakeTestSet testSet(5);
        ASSERT_NO_FATAL_FAILURE(startCharging(testSet));
        testSet.setReplyDelay(delay);
        startPolling();
        // Polls have piled up for a while: six poll periods at least.
        const int polled = testSet.receivedCount(FakeTestSet::GetStatus);
        QElapsedTimer piling;
        piling.start();
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return piling.elapsed() >= 600 &&
                       testSet.receivedCount(FakeTestSet::GetStatus) >= polled + 2;
            },
            cWaitMilliseconds));

        // Settings of the next step wait as well.
        for (int value = 100; value < 103; ++value)
            write("set_trigger_pulse_length", {{"value", value}});
        const int before = testSet.receivedFrames().size();
        QElapsedTimer clock;
        qint64 highVoltageOffAt = -1;
        const QMetaObject::Connection watch = QObject::connect(
            &testSet, &FakeTestSet::frameReceived, [&](quint8 code, const QByteArray &payload) {
                if (highVoltageOffAt < 0 && IsHighVoltageOff({code, payload}))
                    highVoltageOffAt = clock.elapsed();
            });
        clock.start();
        write("start_stop_measurement", cStop);
        write("custom_dac_command", cHighVoltageOff);
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return highVoltageOffAt >= 0 &&
                       testSet.receivedCount(FakeTestSet::StartStopMeasurement) == 2;
            },
            cWaitMilliseconds));
        poll.stop();
        QObject::disconnect(watch);

        const QList<FakeTestSet::Frame> after = testSet.receivedFrames().mid(before);
        int first = 0;
        while (first < after.size() && !IsStop(after.at(first)) &&
               !IsHighVoltageOff(after.at(first)))
            ++first;
        EXPECT_LE(first, 1) << "only the request in flight goes before them";
        ASSERT_GE(after.size(), first + 2);
        EXPECT_TRUE((IsStop(after.at(first)) && IsHighVoltageOff(after.at(first + 1))) ||
                    (IsHighVoltageOff(after.at(first)) && IsStop(after.at(first + 1))))
            << "the stop and the high voltage off follow each other";
        // The high voltage off waits for one reply at most: the request in flight, or the stop
        // sent when nothing was.
        EXPECT_LT(highVoltageOffAt, 1000 + 2 * delay) << "ms, generous";
        std::cout << "stop and HV off " << highVoltageOffAt << " ms after the request at " << delay
                  << " ms per reply\n";

        testSet.setReplyDelay(0);
        const QJsonObject bits = request("get_status").value("status_bits").toObject();
        EXPECT_TRUE(bits.value("idle").toBool());
        EXPECT_FALSE(bits.value("charging").toBool());
        EXPECT_TRUE(bits.value("hv_on").toBool()) << "the operator's switch is the operator's";
    }
}

// The program repeats the stop and the high voltage off until the test set confirms them; with
// replies slower than the repeats, each repeated high voltage off must not go ahead of the
// waiting stop again, or the stop never goes out.
TEST_F(SlowTestSetTest, RepeatedHighVoltageOffNeverKeepsTheStopFromGoingOut)
{
    FakeTestSet testSet(5);
    ASSERT_NO_FATAL_FAILURE(startCharging(testSet));
    testSet.setReplyDelay(300);
    startPolling();
    const int before = testSet.receivedFrames().size();
    QTimer repeat;
    QObject::connect(&repeat, &QTimer::timeout, [this] {
        write("start_stop_measurement", cStop);
        write("custom_dac_command", cHighVoltageOff);
    });
    repeat.start(100);
    write("start_stop_measurement", cStop);
    write("custom_dac_command", cHighVoltageOff);
    const auto stopped = [&] {
        const QList<FakeTestSet::Frame> after = testSet.receivedFrames().mid(before);
        return std::any_of(after.cbegin(), after.cend(), IsStop);
    };
    ASSERT_TRUE(Testing::WaitUntil(stopped, cWaitMilliseconds));
    repeat.stop();
    poll.stop();
    const QList<FakeTestSet::Frame> after = testSet.receivedFrames().mid(before);
    const auto stop = std::find_if(after.cbegin(), after.cend(), IsStop);
    EXPECT_LE(std::count_if(after.cbegin(), stop, IsHighVoltageOff), 1)
        << "high voltage off frames before the stop";
    testSet.setReplyDelay(0);
}

// A poll written while an identical one waits is answered by that one's reply: every writer
// hears back, with a reply asked for after it wrote, and the test set gets one request in
// flight and one waiting at most.
TEST_F(SlowTestSetTest, PollsWrittenWhileOneWaitsAreAnsweredByItsReply)
{
    const struct
    {
        const char *message;
        quint8 code;
        QJsonObject body;
    } rows[] = {
        {"get_status", FakeTestSet::GetStatus, {}},
        {"get_error", FakeTestSet::GetError, {}},
        {"get_environment_condition", FakeTestSet::GetEnvironmentCondition, {{"type", "pressure"}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.message);
        SetUp();
        FakeTestSet testSet(5);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        testSet.setReplyDelay(200);
        const int before = testSet.receivedCount(row.code);
        Utilities::NotificationWrapper watcher(AppConfig(), messagePath(row.message), true, true);
        Testing::SignalRecorder updates(&watcher,
                                        &Utilities::NotificationWrapper::updateSuccessful);

        for (int index = 0; index < 20; ++index)
            write(row.message, row.body);
        // The last writer hears back as well.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return testSet.receivedCount(row.code) == before + 2 && updates.count() >= 2; },
            cWaitMilliseconds));
        EXPECT_EQ(ResponseObject(read(messagePath(row.message))).value("status"),
                  QStringLiteral("success"));

        // Nothing else was waiting: a later request goes out as one of its own.
        testSet.setReplyDelay(0);
        EXPECT_EQ(request(row.message, row.body).value("status"), QStringLiteral("success"));
        EXPECT_EQ(testSet.receivedCount(row.code), before + 3);
    }
}

// The queue holds 64 requests; a further one is refused and says so, a stop never is. What
// waits when the connection closes fails as closed and never reaches the next connection.
TEST_F(SlowTestSetTest, FullQueueRefusesWithItsReasonButTakesTheStopAndIsNotFlushedAtTheClose)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    testSet.setReplyDelay(300);
    const int bound = Protocols::ProtocolVersion2::MaximumQueuedRequests;
    Testing::LogCapture log;
    Utilities::NotificationWrapper watcher(AppConfig(), messagePath("set_trigger_pulse_length"),
                                           true, true);
    QList<QJsonObject> answers;
    watcher.connectUpdateHandler<QVariant>(
        [&answers](const QVariant &value) { answers.append(ResponseObject(value)); });
    watcher.setActive(true);

    for (int index = 0; index < bound + 3; ++index)
        write("set_trigger_pulse_length", {{"value", 100 + index}});
    ASSERT_TRUE(Testing::WaitUntil([&] { return answers.size() >= 3; }, cWaitMilliseconds));
    for (const QJsonObject &answer : answers.mid(0, 3))
        EXPECT_EQ(answer, (QJsonObject{{"status", "request_failed"}, {"error", "queue_full"}}));
    EXPECT_TRUE(log.contains("ProtocolVersion2::onRequestReceived() refused name="
                             "set_trigger_pulse_length: requests=64 wait already"));

    const int sent = testSet.receivedCount(FakeTestSet::SetTriggerPulseLength);
    write("start_stop_measurement", cStop);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return testSet.receivedCount(FakeTestSet::StartStopMeasurement) == 1; },
        cWaitMilliseconds));
    EXPECT_LE(testSet.receivedCount(FakeTestSet::SetTriggerPulseLength), sent + 1)
        << "the stop goes next, past the full queue";

    answers.clear();
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("disconnect"), connectionId));
    ASSERT_TRUE(waitForClosure());
    const int atTheClose = testSet.receivedCount(FakeTestSet::SetTriggerPulseLength);
    ASSERT_TRUE(Testing::WaitUntil([&] { return answers.size() >= bound - 3; }, cWaitMilliseconds));
    EXPECT_EQ(answers.last(),
              (QJsonObject{{"status", "request_failed"}, {"error", "connection_closed"}}));

    ASSERT_TRUE(clearAnnouncement());
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("reconnect"), connectionId));
    ASSERT_TRUE(waitForAnnouncement());
    testSet.setReplyDelay(0);
    EXPECT_EQ(request("get_status").value("status"), QStringLiteral("success"));
    EXPECT_EQ(testSet.receivedCount(FakeTestSet::SetTriggerPulseLength), atTheClose)
        << "nothing of the old queue goes over the new connection";
}

// While a shot is transferred, a stop and the high voltage off are taken and go out when the
// transfer ends; a start is refused as ever.
TEST_F(SlowTestSetTest, StopDuringATransferIsTakenAndGoesOutRightAfterIt)
{
    FakeTestSet testSet(5);
    FakeTestSet::Shot shot;
    shot.samples = 2000;
    testSet.setShot(shot);
    testSet.setPacketDataBytes(1024);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    // Long enough that the start and the stop below are made while the transfer waits, also on a
    // loaded machine.
    testSet.delayReplies(FakeTestSet::GetData, 2000, 1);
    Utilities::NotificationWrapper watcher(AppConfig(), messagePath("get_data"), true, true);
    Testing::SignalRecorder packets(&watcher, &Utilities::NotificationWrapper::updateSuccessful);
    write("get_data", {{"decimation_factor", 1}});
    ASSERT_TRUE(Testing::WaitUntil([&] { return testSet.receivedCount(FakeTestSet::GetData) == 1; },
                                   cWaitMilliseconds));

    EXPECT_EQ(request("start_stop_measurement", {{"type", "measurement"}}),
              (QJsonObject{{"status", "request_failed"}, {"error", "policy"}}));
    EXPECT_EQ(request("start_stop_measurement", cStop).value("status"), QStringLiteral("success"));

    const QList<FakeTestSet::Frame> frames = testSet.receivedFrames();
    ASSERT_GE(frames.size(), 2);
    EXPECT_EQ(frames.at(frames.size() - 2).functionCode, FakeTestSet::GetData);
    EXPECT_TRUE(IsStop(frames.last()));
    ASSERT_FALSE(packets.isEmpty());
    const auto data =
        read(messagePath("get_data")).value<CommonDRELM::Data::ExtendedResponseDataPtr>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getDataBytes().size(), 4 * shot.samples) << "the transfer ended first";
}

const int cReplyTimes[] = {0, 150, 300, 500, 600, 1000};

// A test set of any pace is identified: the identification's requests go out once each, with no
// version request of the protocol's own between them, and the window waits for each answer.
TEST_F(SlowTestSetTest, TestSetOfAnyReplyTimeIsIdentifiedWithItsOwnRequestsOnly)
{
    for (const int delay : cReplyTimes) {
        SCOPED_TRACE(delay);
        SetUp();
        FakeTestSet testSet(5);
        testSet.setReplyDelay(delay);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(Testing::WaitUntil([&] { return !announcement().isEmpty(); },
                                       cWaitMilliseconds + 20 * delay));
        std::cout << "identified in " << clock.elapsed() << " ms at " << delay
                  << " ms per reply, requests=" << testSet.receivedFrames().size() << "\n";
        EXPECT_EQ(testSet.receivedCount(FakeTestSet::GetVersion), 1) << "no probe";
        // Version, serial number, measure modes, eight hardware parameters, three queries.
        EXPECT_EQ(testSet.receivedFrames().size(), 14);
        EXPECT_TRUE(closeReasonText().isEmpty());
    }
}

// The link closes out of step while the test set charges (a status too many): the high voltage
// off and the stop go out on the old connection right before its close and first on the new one,
// ahead of its version request; the test set ends up stopped. While no reply is in doubt the polls
// carry no version request of the protocol's own.
TEST_F(SlowTestSetTest, OutOfStepCloseWhileChargingStopsTheTestSetOnBothConnections)
{
    const QByteArray extraStatus =
        FakeTestSet::MakeFrame(FakeTestSet::GetStatus, QByteArray::fromHex("0000220000000000"));
    for (const int delay : cReplyTimes) {
        SCOPED_TRACE(delay);
        SetUp();
        Protocols::utils::SetReopenBackoffMilliseconds(200, 800);
        FakeTestSet testSet(5);
        ASSERT_NO_FATAL_FAILURE(startCharging(testSet));
        testSet.setReplyDelay(delay);
        startPolling();
        const int versions = testSet.receivedCount(FakeTestSet::GetVersion);
        const int polls = testSet.receivedCount(FakeTestSet::GetStatus);
        QElapsedTimer polling;
        polling.start();
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return polling.elapsed() >= 1500 + 3 * delay &&
                       testSet.receivedCount(FakeTestSet::GetStatus) >= polls + 3;
            },
            cWaitMilliseconds));
        EXPECT_EQ(testSet.receivedCount(FakeTestSet::GetVersion), versions)
            << "probes among polls=" << testSet.receivedCount(FakeTestSet::GetStatus) - polls;

        QElapsedTimer clock;
        qint64 closedAt = -1;
        qint64 reopenedAt = -1;
        int framesAtClose = -1;
        int framesAtReopen = -1;
        QObject::connect(&testSet, &FakeTestSet::clientDisconnected, &testSet, [&] {
            if (closedAt < 0) {
                closedAt = clock.elapsed();
                framesAtClose = testSet.receivedFrames().size();
            }
        });
        QObject::connect(&testSet, &FakeTestSet::clientConnected, &testSet, [&] {
            if (reopenedAt < 0) {
                reopenedAt = clock.elapsed();
                framesAtReopen = testSet.receivedFrames().size();
            }
        });
        ASSERT_TRUE(clearAnnouncement());
        clock.start();
        testSet.injectAfterReply(FakeTestSet::GetStatus, extraStatus);
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return framesAtReopen >= 0 && testSet.receivedFrames().size() >= framesAtReopen + 3;
            },
            cWaitMilliseconds + 10 * delay));
        poll.stop();
        const QList<FakeTestSet::Frame> frames = testSet.receivedFrames();
        ASSERT_GE(framesAtClose, 2);
        EXPECT_TRUE(IsHighVoltageOff(frames.at(framesAtClose - 2)));
        EXPECT_TRUE(IsStop(frames.at(framesAtClose - 1))) << "the last frames before the close";
        EXPECT_TRUE(IsHighVoltageOff(frames.at(framesAtReopen)));
        EXPECT_TRUE(IsStop(frames.at(framesAtReopen + 1)));
        EXPECT_EQ(frames.at(framesAtReopen + 2).functionCode, FakeTestSet::GetVersion)
            << "the identification after them";
        ASSERT_TRUE(Testing::WaitUntil([&] { return !announcement().isEmpty(); },
                                       cWaitMilliseconds + 20 * delay));
        std::cout << "at " << delay << " ms per reply: closed " << closedAt
                  << " ms after the extra status, stop and HV off before the close and "
                  << reopenedAt << " ms after it on the new connection, identified again "
                  << clock.elapsed() << " ms after it\n";
        EXPECT_EQ(closeReasonText(), QString::number(CommonDRELM::ClosedOutOfStep));

        testSet.setReplyDelay(0);
        const QJsonObject bits = request("get_status").value("status_bits").toObject();
        EXPECT_TRUE(bits.value("idle").toBool());
        EXPECT_FALSE(bits.value("charging").toBool());
    }
}

} // namespace
} // namespace TolvekTests
