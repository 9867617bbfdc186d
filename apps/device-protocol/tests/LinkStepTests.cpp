// Which frames keep the link in step and which put it out of step: replies longer than their
// message, frames of no installed message and answers the test set sends on its own leave it in
// step; a reply too many is noticed within a bounded number of polls, and a link the test set
// stopped answering is opened again until it answers, its version request first.
#include "TolvekDeviceFixture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtEndian>

#include <functional>

namespace TolvekTests {
namespace {

QByteArray StepBytes(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// A status reply of protocol version 5: the status word and the voltage in hundredths of a kV.
QByteArray StepStatusFrame(const quint16 &word, const quint16 &voltage)
{
    QByteArray payload(8, '\0');
    qToBigEndian(word, payload.data() + 1);
    qToBigEndian(voltage, payload.data() + 3);
    return FakeTestSet::MakeFrame(FakeTestSet::GetStatus, payload);
}

const QByteArray cUnknownFrame = FakeTestSet::MakeFrame(0x77, "xyz");
const char *const cUnknownFrameLog = "DacProtocolEvaluator::run() message function code=119 not "
                                     "found (length=3), full header data='0x7700000003000000'";

// A reply as long as its message or longer is decoded from its first bytes, the rest ignored; a
// success shorter than its message is the warning and the empty document, never a success. The
// link stays in step, and the next answer is the one of its own request.
TEST_F(TolvekDeviceTest, RepliesLongerThanTheirMessageAreTakenAndShorterOnesAreNoSuccess)
{
    const struct
    {
        const char *name;
        const char *message;
        quint8 code;
        int payloadBytes;
        bool success;
        const char *log;
    } rows[] = {
        {"status reply of 12 bytes", "get_status", FakeTestSet::GetStatus, 12, true, nullptr},
        {"status reply of 4096 bytes", "get_status", FakeTestSet::GetStatus, 4096, true, nullptr},
        {"status-only reply of 3 bytes", "set_trigger_pulse_length",
         FakeTestSet::SetTriggerPulseLength, 3, true, nullptr},
        {"error reply of 20 bytes", "get_error", FakeTestSet::GetError, 20, true, nullptr},
        {"status reply of 3 bytes", "get_status", FakeTestSet::GetStatus, 3, false,
         "GetStatusVersion2::saveResponseToJson() name=get_status received less payload bytes "
         "than required: received=3 required=8"},
        {"success alone for an error reply", "get_error", FakeTestSet::GetError, 1, false,
         "GetError::saveResponseToJson() name=get_error received less payload bytes than "
         "required: received=1 required=9"},
    };
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    testSet.numberStatusReplies(true);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::LogCapture log;
        testSet.resizeNextReply(row.code, row.payloadBytes);
        const QJsonObject answer = request(QString::fromLatin1(row.message), {{"value", 20}});
        if (row.success) {
            EXPECT_EQ(answer.value("status").toString(), QStringLiteral("success"));
            if (row.code == FakeTestSet::GetStatus)
                EXPECT_DOUBLE_EQ(answer.value("voltage").toDouble(),
                                 testSet.receivedCount(FakeTestSet::GetStatus) / 100.0);
        } else {
            EXPECT_TRUE(answer.isEmpty()) << QJsonDocument(answer).toJson().toStdString();
            EXPECT_TRUE(log.contains(row.log));
        }
        const QJsonObject next = request("get_status");
        EXPECT_DOUBLE_EQ(next.value("voltage").toDouble(),
                         testSet.receivedCount(FakeTestSet::GetStatus) / 100.0);
        EXPECT_FALSE(log.contains("out of step"));
        EXPECT_TRUE(closeReasonText().isEmpty());
    }
}

// A frame of no installed message is logged and skipped, and an answer that a test set of fewer
// configuration queries sends on its own is taken: the test set is identified, stays connected
// and is served.
TEST_F(TolvekDeviceTest, FramesOfNoRequestThatTheTestSetMaySendLeaveTheLinkInStep)
{
    const QByteArray thirdAnswer = FakeTestSet::MakeFrame(
        FakeTestSet::CustomCommand, QByteArray::fromHex("0005") + R"({"cmd":"unknown"})");
    const struct
    {
        const char *name;
        int version;
        std::function<void(FakeTestSet &)> arrange;
        const char *log;
    } rows[] = {
        {"unknown frame behind a reply", 5,
         [](FakeTestSet &testSet) {
             testSet.injectAfterReply(FakeTestSet::GetSerialNumber, cUnknownFrame);
         },
         cUnknownFrameLog},
        // The fake keeps the pieces of one reply in order, and a reply behind it waits.
        {"unknown frame, replies in pieces of 2 bytes, 200 ms late", 5,
         [](FakeTestSet &testSet) {
             testSet.splitReplies(2);
             testSet.setReplyDelay(200);
             testSet.injectAfterReply(FakeTestSet::GetHardwareParameter, cUnknownFrame);
         },
         cUnknownFrameLog},
        {"unknown frame, replies in pieces of 3 bytes, 200 ms late", 5,
         [](FakeTestSet &testSet) {
             testSet.splitReplies(3);
             testSet.setReplyDelay(200);
             testSet.injectAfterReply(FakeTestSet::GetSerialNumber, cUnknownFrame);
         },
         cUnknownFrameLog},
        {"unknown frame, replies 200 ms late", 4,
         [](FakeTestSet &testSet) {
             testSet.setReplyDelay(200);
             testSet.injectAfterReply(FakeTestSet::AvailableMeasureModes, cUnknownFrame);
         },
         cUnknownFrameLog},
        {"third configuration answer of version 2", 2,
         [&](FakeTestSet &testSet) {
             testSet.injectAfterReply(FakeTestSet::CustomCommand, thirdAnswer);
         },
         nullptr},
        {"third configuration answer of version 3", 3,
         [&](FakeTestSet &testSet) {
             testSet.injectAfterReply(FakeTestSet::CustomCommand, thirdAnswer);
         },
         nullptr},
        {"third configuration answer of version 4", 4,
         [&](FakeTestSet &testSet) {
             testSet.injectAfterReply(FakeTestSet::CustomCommand, thirdAnswer);
         },
         nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        Testing::LogCapture log;
        FakeTestSet testSet(row.version);
        row.arrange(testSet);
        QSignalSpy gone(&testSet, &FakeTestSet::clientDisconnected);
        ASSERT_TRUE(connectTo(testSet));

        ASSERT_TRUE(waitForAnnouncement());
        if (row.log)
            EXPECT_TRUE(log.contains(row.log));
        EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
        EXPECT_FALSE(gone.wait(500)) << "the link was closed";
        EXPECT_FALSE(log.contains("out of step"));
        EXPECT_TRUE(closeReasonText().isEmpty());
        EXPECT_EQ(ResponseObject(read(messagePath("get_windowing_parameter"))),
                  (QJsonObject{{"gating_phase_ranges",
                                QJsonObject{{"r1", QJsonObject{{"from", 80}, {"to", 100}}},
                                            {"r2", QJsonObject{{"from", 260}, {"to", 280}}}}}}));
    }
}

// A poller writes get_status every 100 ms, as the keep-alive does, to a test set that answers in
// 300 ms: polls go out back to back. A reply too many (one the test set sends while a poll waits,
// a duplicate after the next poll went out, a forged idle status while the set charges) is taken
// for one poll's answer at most a few polls long: the link goes out of step, is opened again, and
// every later answer is the one of its own request.
TEST_F(TolvekDeviceTest, ReplyTooManyPutsTheLinkOutOfStepWithinAFewPolls)
{
    constexpr quint16 charging = FakeTestSet::Charging | FakeTestSet::HighVoltageOn;
    const struct
    {
        const char *name;
        bool charging;
        // The frame sent when the poll of that number has reached the test set.
        std::function<QByteArray(int poll)> extra;
    } rows[] = {
        {"extra status while a poll waits", false,
         [](int) { return StepStatusFrame(FakeTestSet::Idle, 4321); }},
        {"duplicate after the next poll went out", false,
         [](int poll) { return StepStatusFrame(FakeTestSet::Idle, quint16(poll - 1)); }},
        {"forged idle status while charging", true,
         [](int) { return StepStatusFrame(FakeTestSet::Idle, 998); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        FakeTestSet testSet(5);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        testSet.numberStatusReplies(true);
        if (row.charging)
            testSet.setStatusWord(charging);
        testSet.setReplyDelay(300);
        ASSERT_TRUE(clearAnnouncement());
        const Testing::LogCapture log;

        Utilities::NotificationWrapper watcher(AppConfig(), messagePath("get_status"), true, true);
        Testing::SignalRecorder answers(&watcher,
                                        &Utilities::NotificationWrapper::updateSuccessful);
        QTimer poller;
        QObject::connect(&poller, &QTimer::timeout, [&] {
            AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
                messagePath("get_status"), QStringLiteral("{}"), Bramlet::Notification::PostUpdate);
        });
        const int injectAt = testSet.receivedCount(FakeTestSet::GetStatus) + 5;
        int pollsAtInjection = -1;
        int pollsAtClose = -1;
        QObject::connect(&testSet, &FakeTestSet::frameReceived, &testSet,
                         [&](quint8 code, const QByteArray &) {
                             const int polls = testSet.receivedCount(FakeTestSet::GetStatus);
                             if (code != FakeTestSet::GetStatus || polls != injectAt)
                                 return;
                             pollsAtInjection = polls;
                             testSet.sendRaw(row.extra(polls));
                         });
        QObject::connect(&testSet, &FakeTestSet::clientDisconnected, &testSet, [&] {
            if (pollsAtClose < 0)
                pollsAtClose = testSet.receivedCount(FakeTestSet::GetStatus);
        });
        poller.start(100);

        ASSERT_TRUE(Testing::WaitUntil([&] { return pollsAtClose >= 0; }, cWaitMilliseconds));
        poller.stop();
        EXPECT_GE(pollsAtInjection, 0);
        EXPECT_LE(pollsAtClose - pollsAtInjection, 4) << "polls sent while out of step";
        EXPECT_TRUE(log.contains("of name=get_status answers no request"));
        // The forged status was an answer once at most.
        int idle = 0;
        for (const auto &answer : answers.records()) {
            const QJsonObject bits = AnswerObject(answer.at(1)).value("status_bits").toObject();
            idle += row.charging && bits.value("idle").toBool() ? 1 : 0;
        }
        EXPECT_LE(idle, 1);

        ASSERT_TRUE(waitForReopenAfterOutOfStep());
        testSet.setReplyDelay(0);
        for (int index = 0; index < 5; ++index) {
            const QJsonObject reply = request("get_status");
            EXPECT_DOUBLE_EQ(reply.value("voltage").toDouble(),
                             testSet.receivedCount(FakeTestSet::GetStatus) / 100.0)
                << "the reply to request " << index;
        }
    }
}

// Polls whose replies come at the test set's pace carry no version request of the protocol's own,
// whether they go out with quiet moments between them or back to back to a slow test set; a reply
// sooner than the pace brings one (the cases of a reply too many).
TEST_F(TolvekDeviceTest, PollsAnsweredAtTheirPaceCarryNoVersionRequest)
{
    const struct
    {
        const char *name;
        int replyDelay;
        int pollInterval;
        int pollCount;
    } rows[] = {
        {"test set answering at once, quiet between the polls", 0, 400, 6},
        {"test set answering in 300 ms, polls back to back", 300, 100, 12},
        {"test set answering in 150 ms, polls back to back", 150, 50, 12},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        FakeTestSet testSet(5);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        testSet.setReplyDelay(row.replyDelay);
        const int versions = testSet.receivedCount(FakeTestSet::GetVersion);
        const int polls = testSet.receivedCount(FakeTestSet::GetStatus);
        QTimer poller;
        QObject::connect(&poller, &QTimer::timeout, [&] {
            AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
                messagePath("get_status"), QStringLiteral("{}"), Bramlet::Notification::PostUpdate);
        });
        poller.start(row.pollInterval);
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return testSet.receivedCount(FakeTestSet::GetStatus) >= polls + row.pollCount; },
            cWaitMilliseconds));
        poller.stop();
        EXPECT_EQ(testSet.receivedCount(FakeTestSet::GetVersion), versions);
        EXPECT_TRUE(closeReasonText().isEmpty());
    }
}

// A status reply that comes late, during the transfer of a shot, is set aside: the shot arrives
// whole, and then the link goes out of step and is opened again.
TEST_F(TolvekDeviceTest, LateStatusReplyDuringAShotLeavesTheTransferWholeThenTheLinkIsReopened)
{
    FakeTestSet testSet(5);
    FakeTestSet::Shot shot;
    shot.samples = 4000;
    testSet.setShot(shot);
    testSet.setPacketDataBytes(2048);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    ASSERT_TRUE(clearAnnouncement());
    const Testing::LogCapture log;
    // A status reply comes while the shot's packets do.
    testSet.delayReplies(FakeTestSet::GetData, 100, 1);
    QObject::connect(&testSet, &FakeTestSet::frameReceived, &testSet,
                     [&](quint8 code, const QByteArray &) {
                         if (code == FakeTestSet::GetData)
                             testSet.sendRaw(StepStatusFrame(FakeTestSet::Idle, 7));
                     });

    EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
    requestShot();

    ASSERT_TRUE(waitForShotBytes(4 * shot.samples));
    ASSERT_TRUE(waitForReopenAfterOutOfStep());
    EXPECT_TRUE(log.contains("a reply of function code=48 came during the transfer of get_data"));
}

// The test set stops answering for seconds: the link goes out of step, is opened again at growing
// intervals while it stays silent, and is identified once it answers again. On every connection
// the version request goes out first, although polls are written all along.
TEST_F(TolvekDeviceTest, BlackoutReopensTheLinkUntilTheTestSetAnswersWithTheVersionRequestFirst)
{
    Protocols::utils::SetReopenBackoffMilliseconds(200, 800);
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), connectionPath({"reply_timeout"}), 300));
    Protocols::utils::SetIdentificationWindowMilliseconds(1000);
    ASSERT_TRUE(clearAnnouncement());
    QList<int> firstFrames;
    QObject::connect(&testSet, &FakeTestSet::clientConnected, &testSet,
                     [&] { firstFrames.append(testSet.receivedFrames().size()); });
    const Testing::LogCapture log;
    QTimer poller;
    QObject::connect(&poller, &QTimer::timeout, [&] {
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            messagePath("get_status"), QStringLiteral("{}"), Bramlet::Notification::PostUpdate);
    });
    poller.start(50);

    const quint8 codes[] = {FakeTestSet::GetVersion,
                            FakeTestSet::GetHardwareParameter,
                            FakeTestSet::StartStopMeasurement,
                            FakeTestSet::GetSerialNumber,
                            FakeTestSet::GetStatus,
                            FakeTestSet::GetError,
                            FakeTestSet::AvailableMeasureModes,
                            FakeTestSet::CustomCommand};
    for (const quint8 code : codes)
        testSet.silence(code);
    QElapsedTimer blackout;
    blackout.start();
    ASSERT_TRUE(Testing::WaitUntil([&] { return firstFrames.size() >= 2; }, cWaitMilliseconds));
    EXPECT_EQ(read(connectionPath({"link_state"})).toString(), QStringLiteral("identifying"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return blackout.elapsed() >= 3000; }, cWaitMilliseconds));
    for (const quint8 code : codes)
        testSet.silence(code, 0);

    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return !announcement().isEmpty() &&
                   read(connectionPath({"status"})).toString().endsWith(":established");
        },
        2 * cWaitMilliseconds));
    poller.stop();
    EXPECT_GE(firstFrames.size(), 2) << "connections opened again";
    const QList<FakeTestSet::Frame> frames = testSet.receivedFrames();
    for (const int first : firstFrames) {
        ASSERT_LT(first, frames.size());
        EXPECT_EQ(frames.at(first).functionCode, FakeTestSet::GetVersion)
            << "the first request of the connection opened at frame " << first;
    }
    EXPECT_TRUE(log.contains("DacDeviceControl::reopenAfterClose() opening connection="));
    EXPECT_EQ(read(connectionPath({"link_state"})).toString(), QStringLiteral("identified"));
    EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
}

} // namespace
} // namespace TolvekTests
