// What reaches the test set and what comes back from it: refused requests send nothing, replies
// answer the request they belong to, each connection speaks its own protocol version, and a peer
// that breaks the stream or its limits is closed.
#include "TolvekDeviceFixture.h"

#include <Testing/SilentListener.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <Bramlet/AppConfig/AccessMode.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QtEndian>

namespace TolvekTests {
namespace {

const QJsonObject cRefused{{"status", "request_failed"}, {"error", "request_refused"}};

QByteArray HexBytes(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

TEST_F(TolvekDeviceTest, RegisterWriteOfAWordNobodyAskedForSendsNothing)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    const quint32 before = testSet.registerValue(3);
    const struct
    {
        const char *name;
        const char *request;
    } rows[] = {
        {"value of 33 bits", R"({"index":3,"value":4294967296,"mask":255})"},
        {"value above 32 signed bits", R"({"index":3,"value":2147483648,"mask":255})"},
        {"value below 32 signed bits", R"({"index":3,"value":-2147483649,"mask":255})"},
        {"fractional value", R"({"index":3,"value":1.5,"mask":255})"},
        {"value as text", R"({"index":3,"value":"7","mask":255})"},
        {"null value", R"({"index":3,"value":null,"mask":255})"},
        {"mask above 32 signed bits", R"({"index":3,"value":1,"mask":1e10})"},
        {"fractional mask", R"({"index":3,"value":1,"mask":0.5})"},
        {"mask as boolean", R"({"index":3,"value":1,"mask":true})"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::LogCapture log;
        EXPECT_EQ(requestText("set_register_value", QString::fromLatin1(row.request)), cRefused);
        EXPECT_TRUE(log.contains("SetRegisterValue::getPayloadFromJson() member="));
    }
    EXPECT_EQ(testSet.receivedCount(FakeTestSet::SetRegisterValue), 0);
    EXPECT_EQ(testSet.registerValue(3), before);

    // A word that was asked for goes out as it is, a negative one as its two's complement.
    EXPECT_EQ(request("set_register_value", {{"index", 3}, {"value", -2}, {"mask", 65535}})
                  .value("status")
                  .toString(),
              QStringLiteral("success"));
    ASSERT_EQ(testSet.receivedCount(FakeTestSet::SetRegisterValue), 1);
    EXPECT_EQ(testSet.receivedFrames().last().payload, HexBytes("03 00 00 FF FF FF FF FF FE"));
    EXPECT_EQ(testSet.registerValue(3), (before & 0xFFFF0000u) | 0xFFFEu);
}

// What one connection's protocol sends and decodes: the get_data request of version 5 carries the
// decimation factor, that of version 3 nothing; the status reply of version 5 carries the leakage
// current, that of version 3 does not.
struct VersionCheck
{
    QByteArray dataRequestPayload;
    bool leakageCurrent;
    bool dataComplete;
};

class TwoVersionsTest : public TolvekDeviceTest
{
protected:
    VersionCheck check(FakeTestSet &testSet)
    {
        VersionCheck result{};
        result.leakageCurrent = request("get_status").contains("leakage_current");
        Utilities::NotificationWrapper watcher(AppConfig(), messagePath("get_data"), true, true);
        Testing::SignalRecorder packets(&watcher,
                                        &Utilities::NotificationWrapper::updateSuccessful);
        int asked = testSet.receivedCount(FakeTestSet::GetData);
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            messagePath("get_data"), QStringLiteral(R"({"decimation_factor":2})"),
            Bramlet::Notification::PostUpdate);
        result.dataComplete = Testing::WaitUntil(
            [&] {
                if (packets.isEmpty())
                    return false;
                const auto data = read(messagePath("get_data"))
                                      .value<CommonDRELM::Data::ExtendedResponseDataPtr>();
                return data && data->getResponseStatus() ==
                                   CommonDRELM::Data::ExtendedResponseData::ResponseStatus(2);
            },
            cWaitMilliseconds);
        for (const auto &frame : testSet.receivedFrames())
            if (frame.functionCode == FakeTestSet::GetData && asked-- <= 0)
                result.dataRequestPayload = frame.payload;
        return result;
    }
};

TEST_F(TwoVersionsTest, TestSetsOfVersions3And5EachGetTheirOwnMessagesTogetherAndOneAfterTheOther)
{
    const struct
    {
        const char *name;
        int first;
        int second;
        bool together;
    } rows[] = {
        {"5 then 3, side by side", 5, 3, true},
        {"3 then 5, side by side", 3, 5, true},
        {"5 then 3, one after the other", 5, 3, false},
        {"3 then 5, one after the other", 3, 5, false},
    };
    const auto expect = [](const VersionCheck &check, int version) {
        EXPECT_TRUE(check.dataComplete);
        EXPECT_EQ(check.dataRequestPayload, version == 5 ? HexBytes("02") : QByteArray());
        EXPECT_EQ(check.leakageCurrent, version == 5);
    };
    FakeTestSet::Shot shot;
    shot.samples = 200;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        std::vector<std::unique_ptr<FakeTestSet>> testSets;
        QStringList connections;
        for (const int version : {row.first, row.second}) {
            SCOPED_TRACE(version);
            testSets.push_back(std::make_unique<FakeTestSet>(version));
            FakeTestSet &testSet = *testSets.back();
            testSet.setShot(shot);
            ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), modulesPath({"dac", "add_device"}),
                                                QVariant::fromValue(QJsonDocument())));
            ASSERT_TRUE(connectTo(testSet));
            ASSERT_TRUE(waitForAnnouncement());
            connections.append(connectionId);
            expect(check(testSet), version);
            if (!row.together) {
                testSets.back().reset();
                ASSERT_TRUE(waitForClosure());
            }
        }
        if (!row.together)
            continue;
        // The first connection still speaks its own version after the second came.
        connectionId = connections.first();
        expect(check(*testSets.front()), row.first);
    }
}

const QJsonObject cTimedOut{{"status", "request_failed"}, {"error", "timeout"}};

// A reply that answers no request, or comes after its time-out, puts the link out of step:
// the connection closes with that reason, opens again and the test set is identified again, and
// every later reply is the one of its own request (the voltage counts the status requests).
TEST_F(TolvekDeviceTest, OutOfStepReplyClosesTheLinkWhichIsIdentifiedAgainAndNoAnswerIsOffByOne)
{
    const QByteArray statusReply =
        FakeTestSet::MakeFrame(FakeTestSet::GetStatus, HexBytes("00 00 01 03 20 00 00 0C"));
    const struct
    {
        const char *name;
        std::function<void(FakeTestSet &)> arrange;
        // The answer of a status request written then; empty: none is written.
        QJsonObject answer;
        const char *log;
    } rows[] = {
        {"reply held past its time-out",
         [](FakeTestSet &testSet) { testSet.delayReplies(FakeTestSet::GetStatus, 400, 1); },
         cTimedOut, "onOutOfStep() the link is out of step, closing connection="},
        {"status reply nobody asked for",
         [&](FakeTestSet &testSet) { testSet.sendRaw(statusReply); }, QJsonObject(),
         "(length=8, header 0x3000000008000000) of name=get_status answers no request"},
        {"second reply to one request",
         [&](FakeTestSet &testSet) {
             testSet.injectAfterReply(FakeTestSet::GetStatus, statusReply);
         },
         QJsonObject{{"status", "success"}}, "of name=get_status answers no request"},
        {"data packet nobody asked for",
         [](FakeTestSet &testSet) {
             testSet.sendRaw(FakeTestSet::MakeFrame(
                 FakeTestSet::GetData, HexBytes("00 02 00 00") + QByteArray(128, 'x')));
         },
         QJsonObject(),
         "(length=132, header 0x2000000084000000) of name=get_data answers no request"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        FakeTestSet testSet(5);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), connectionPath({"reply_timeout"}), 200));
        testSet.numberStatusReplies(true);
        QSignalSpy connected(&testSet, &FakeTestSet::clientConnected);
        ASSERT_TRUE(clearAnnouncement());
        Testing::LogCapture log;

        row.arrange(testSet);
        if (!row.answer.isEmpty()) {
            QJsonObject answer = request("get_status");
            // Only the status word tells; a success is the one of its own request.
            for (const char *key :
                 {"status_bits", "voltage", "device_mode", "leakage_current", "timestamp"})
                answer.remove(key);
            EXPECT_EQ(answer, row.answer);
        }

        ASSERT_TRUE(waitForReopenAfterOutOfStep());
        EXPECT_TRUE(log.contains(row.log));
        EXPECT_EQ(connected.count(), 1) << "opened again once";
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), connectionPath({"reply_timeout"}), 2000));
        for (int index = 0; index < 5; ++index) {
            const QJsonObject reply = request("get_status");
            EXPECT_EQ(reply.value("status").toString(), QStringLiteral("success"));
            EXPECT_DOUBLE_EQ(reply.value("voltage").toDouble(),
                             testSet.receivedCount(FakeTestSet::GetStatus) / 100.0)
                << "the reply to request " << index;
        }
        EXPECT_EQ(closeReasonText(), QString::number(CommonDRELM::ClosedOutOfStep));
    }
}

// A test set that goes out of step again while it is identified again is opened again after a
// delay, until it is identified: the link never gives it up.
TEST_F(TolvekDeviceTest, LinkOutOfStepAgainBeforeItIsIdentifiedIsOpenedAgainAfterADelay)
{
    Protocols::utils::SetReopenBackoffMilliseconds(600, 2000);
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    QSignalSpy connected(&testSet, &FakeTestSet::clientConnected);
    // The next serial number reply is followed by one more: the second identification goes out
    // of step as well, the third is the test set's.
    testSet.injectAfterReply(FakeTestSet::GetSerialNumber,
                             FakeTestSet::MakeFrame(FakeTestSet::GetStatus, HexBytes("00")));
    ASSERT_TRUE(clearAnnouncement());
    Testing::LogCapture log;
    QElapsedTimer clock;

    testSet.sendRaw(FakeTestSet::MakeFrame(FakeTestSet::GetStatus, HexBytes("00")));
    ASSERT_TRUE(connected.wait(cWaitMilliseconds));
    clock.start();
    ASSERT_TRUE(Testing::WaitUntil([&] { return connected.count() == 2; }, cWaitMilliseconds));
    EXPECT_GE(clock.elapsed(), 550) << "ms: opened again after the first delay";
    ASSERT_TRUE(waitForReopenAfterOutOfStep());
    EXPECT_TRUE(log.contains("DacDeviceControl::reopenAfterClose() opening connection="));
    EXPECT_EQ(read(connectionPath({"link_state"})).toString(), QStringLiteral("identified"));
    EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
}

// The operator closes (disconnects or suspends) a link that waits to be opened again after it
// went out of step twice, its connection closed already: it stays closed, and opens on the
// operator's reconnect only.
TEST_F(TolvekDeviceTest, OperatorsCloseWhileALinkWaitsToBeOpenedAgainEndsTheReopening)
{
    constexpr int backoff = 1500;
    Protocols::utils::SetReopenBackoffMilliseconds(backoff, backoff);
    for (const char *request : {"disconnect", "suspend"}) {
        SCOPED_TRACE(request);
        ASSERT_TRUE(clearAnnouncement());
        FakeTestSet testSet(5);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        QSignalSpy connected(&testSet, &FakeTestSet::clientConnected);
        const auto linkState = [&] { return read(connectionPath({"link_state"})).toString(); };
        // Opened again at once, the link goes out of step again in its identification: the next
        // opening waits for the backoff.
        const int serials = testSet.receivedCount(FakeTestSet::GetSerialNumber);
        testSet.injectAfterReply(FakeTestSet::GetSerialNumber,
                                 FakeTestSet::MakeFrame(FakeTestSet::GetStatus, HexBytes("00")));
        testSet.sendRaw(FakeTestSet::MakeFrame(FakeTestSet::GetStatus, HexBytes("00")));
        // The link is "reopening" from the first close on: the wait for the backoff begins when
        // the second opening asked for the serial number and was closed.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return connected.count() == 1 &&
                       testSet.receivedCount(FakeTestSet::GetSerialNumber) > serials &&
                       testSet.clientCount() == 0 && linkState() == "reopening";
            },
            cWaitMilliseconds));

        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath(QLatin1String(request)),
                                            connectionId));
        EXPECT_TRUE(Testing::WaitUntil([&] { return linkState() == "closed"; }, backoff / 2));
        EXPECT_FALSE(connected.wait(2 * backoff)) << "opened again after the operator's close";

        ASSERT_TRUE(clearAnnouncement());
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("reconnect"), connectionId));
        ASSERT_TRUE(waitForAnnouncement());
        EXPECT_EQ(linkState(), QStringLiteral("identified"));
        EXPECT_EQ(connected.count(), 2);
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("disconnect"), connectionId));
        ASSERT_TRUE(Testing::WaitUntil([&] { return linkState() == "closed"; }, cWaitMilliseconds));
    }
}

// The operator closes (disconnects or suspends) a link while an opening of it is under way, one of
// the link's own after it went out of step or one the operator asked for, at a test set that takes
// connections late: the attempt ends with the close, and the link stays closed when the test set
// would have taken the connection.
TEST_F(TolvekDeviceTest, OperatorsCloseWhileALinkIsBeingOpenedEndsTheAttempt)
{
    const struct
    {
        const char *name;
        const char *request;
        bool openedByTheLink;
    } rows[] = {
        {"disconnect while the link opens it again", "disconnect", true},
        {"suspend while the link opens it again", "suspend", true},
        {"disconnect while the operator's reconnect opens it", "disconnect", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(clearAnnouncement());
        FakeTestSet testSet(5);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        const auto linkState = [&] { return read(connectionPath({"link_state"})).toString(); };
        const auto status = [&] { return read(connectionPath({"status"})).toString(); };
        if (!row.openedByTheLink) {
            ASSERT_TRUE(
                Testing::WriteAttribute(AppConfig(), managerPath("disconnect"), connectionId));
            ASSERT_TRUE(
                Testing::WaitUntil([&] { return linkState() == "closed"; }, cWaitMilliseconds));
        }
        QSignalSpy connected(&testSet, &FakeTestSet::clientConnected);
        testSet.holdConnects(true);
        if (row.openedByTheLink) {
            // Out of step, the link is opened again at once.
            testSet.sendRaw(FakeTestSet::MakeFrame(FakeTestSet::GetStatus, HexBytes("00")));
        } else {
            ASSERT_TRUE(
                Testing::WriteAttribute(AppConfig(), managerPath("reconnect"), connectionId));
        }
        ASSERT_TRUE(Testing::WaitUntil([&] { return status().endsWith(":connecting"); },
                                       cWaitMilliseconds));

        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath(QLatin1String(row.request)),
                                            connectionId));
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return linkState() == "closed" && status().endsWith(":disconnected"); },
            cWaitMilliseconds));
        // An attempt that went on would speak at once on the connection the test set takes. The
        // system may still hand the test set a connection the program dropped while it waited
        // in the queue: that one says nothing and is closed.
        const int frames = testSet.receivedFrames().size();
        testSet.holdConnects(false);
        Testing::WaitUntil([] { return false; }, 4000);
        EXPECT_EQ(testSet.receivedFrames().size(), frames)
            << "the attempt went on after the operator's close";
        EXPECT_EQ(testSet.clientCount(), 0);
        EXPECT_EQ(linkState(), QStringLiteral("closed"));
        EXPECT_TRUE(status().endsWith(":disconnected")) << status().toStdString();

        ASSERT_TRUE(clearAnnouncement());
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("reconnect"), connectionId));
        ASSERT_TRUE(waitForAnnouncement());
        EXPECT_GE(connected.count(), 1);
        EXPECT_EQ(testSet.clientCount(), 1);
        EXPECT_EQ(linkState(), QStringLiteral("identified"));
    }
}

// The test set takes longer than the reply time-out of 5 s to send its shot: the data time-out of
// the connection, not the reply time-out, bounds the wait.
TEST_F(TolvekDeviceTest, ShotSlowerThanTheReplyTimeOutArrivesWithinTheDataTimeOut)
{
    Protocols::utils::SetReplyTimeoutMilliseconds(5000);
    FakeTestSet testSet(5);
    FakeTestSet::Shot shot;
    shot.samples = 2000;
    testSet.setShot(shot);
    testSet.setPacketDataBytes(2048);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    EXPECT_EQ(read(connectionPath({"reply_timeout"})).toInt(), 5000);
    EXPECT_EQ(read(connectionPath({"data_reply_timeout"})).toInt(), 29000);
    testSet.delayReplies(FakeTestSet::GetData, 6000, 1);
    Testing::LogCapture log;

    requestShot();

    ASSERT_TRUE(waitForShotBytes(4 * shot.samples, 15000));
    EXPECT_FALSE(log.contains("onReplyTimeout()"));
}

// A shot that does not come within the data time-out is reported as a time-out, and the link,
// which might still bring its packets, is opened again.
TEST_F(TolvekDeviceTest, ShotThatComesTooLateIsReportedAsATimeOutAndTheLinkIsOpenedAgain)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), connectionPath({"data_reply_timeout"}), 300));
    testSet.delayReplies(FakeTestSet::GetData, 1000, 1);
    ASSERT_TRUE(clearAnnouncement());
    const Testing::LogCapture log;

    EXPECT_EQ(request("get_data", {{"decimation_factor", 1}}), cTimedOut);
    EXPECT_TRUE(log.contains("ProtocolVersion2::onReplyTimeout() no reply to name=get_data within "
                             "ms=300"));
    ASSERT_TRUE(waitForReopenAfterOutOfStep());
    EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
    EXPECT_EQ(ResponseObject(read(messagePath("get_data"))), cTimedOut);
}

// A transfer the test set fails, leaves silent or never ends ends as failed: published as a
// failure, never as a complete shot.
TEST_F(TolvekDeviceTest, TransferThatFailsOrNeverEndsIsPublishedAsFailed)
{
    const struct
    {
        const char *name;
        std::function<void(FakeTestSet &)> arrange;
        const char *error;
        bool outOfStep;
    } rows[] = {
        {"failed packet",
         [](FakeTestSet &testSet) {
             testSet.failWith(FakeTestSet::GetData, FakeTestSet::Failed, 1);
         },
         "transfer_failed", false},
        {"silent test set", [](FakeTestSet &testSet) { testSet.silence(FakeTestSet::GetData, 1); },
         "timeout", true},
        {"endless small packets",
         [](FakeTestSet &testSet) { testSet.streamEndlessDataTransfer(16); },
         "transfer_out_of_sequence", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        FakeTestSet testSet(5);
        FakeTestSet::Shot shot;
        shot.samples = 200;
        testSet.setShot(shot);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        ASSERT_TRUE(
            Testing::WriteAttribute(AppConfig(), connectionPath({"data_reply_timeout"}), 300));
        // A complete shot before: the failed one must not bring back its data.
        ASSERT_TRUE(request("get_data", {{"decimation_factor", 1}}).value("status") == "success");
        ASSERT_TRUE(clearAnnouncement());
        row.arrange(testSet);

        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            messagePath("get_data"), QStringLiteral(R"({"decimation_factor":1})"),
            Bramlet::Notification::PostUpdate);
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return ResponseObject(read(messagePath("get_data"))).contains("error"); },
            cWaitMilliseconds));

        const QVariant value = read(messagePath("get_data"));
        EXPECT_FALSE(value.value<CommonDRELM::Data::ExtendedResponseDataPtr>())
            << "no data container";
        QJsonObject document = ResponseObject(value);
        document.remove("timestamp");
        EXPECT_EQ(document, (QJsonObject{{"status", "request_failed"}, {"error", row.error}}));
        if (row.outOfStep) {
            ASSERT_TRUE(waitForReopenAfterOutOfStep());
        }
        EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
        EXPECT_EQ(closeReasonText().isEmpty(), !row.outOfStep);
    }
}

// The protocol reads its time-outs through the setting attributes it found before: a setting
// deleted and made again is found again, and the value it was made with is the one that counts.
TEST_F(TolvekDeviceTest, ReplyTimeOutMadeAgainAfterItsSettingWasDeletedIsTheOneThatCounts)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), connectionPath({"reply_timeout"}), 200));
    EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
    const auto manipulation = AppConfig()->getAttributesManipulationInterface();
    ASSERT_TRUE(manipulation->deleteAttribute(connectionPath({"reply_timeout"}),
                                              Bramlet::Notification::PostDelete));
    ASSERT_TRUE(manipulation->createAttribute(connectionPath({"reply_timeout"}), 300,
                                              Bramlet::Notification::PostCreate,
                                              Bramlet::AppConfig::ReadWriteAccess));
    testSet.delayReplies(FakeTestSet::GetStatus, 1000, 1);
    const Testing::LogCapture log;

    EXPECT_EQ(request("get_status"), cTimedOut);
    EXPECT_TRUE(log.contains("ProtocolVersion2::onReplyTimeout() no reply to name=get_status "
                             "within ms=300"));
}

// A reply that leaves the queue empty is settled by the receive thread, which leaves the reply
// timer of its request running: the next request is still timed from its own send, also when the
// earlier request's time-out passes while it waits for its reply.
TEST_F(TolvekDeviceTest, EachRequestIsTimedFromItsOwnSendAfterAReplyEmptiedTheQueue)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), connectionPath({"reply_timeout"}), 2000));
    const struct
    {
        const char *name;
        int gap;
        int delay;
        bool timedOut;
    } rows[] = {
        {"reply after the earlier request's time-out", 1500, 1000, false},
        {"reply after its own time-out", 0, 3000, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
        QTest::qWait(row.gap);
        testSet.delayReplies(FakeTestSet::GetStatus, row.delay, 1);
        const Testing::LogCapture log;

        const QJsonObject reply = request("get_status");

        EXPECT_EQ(reply == cTimedOut, row.timedOut);
        EXPECT_EQ(log.contains("ProtocolVersion2::onReplyTimeout() no reply to name=get_status "
                               "within ms=2000"),
                  row.timedOut);
        if (row.timedOut) {
            ASSERT_TRUE(waitForReopenAfterOutOfStep());
        }
    }
}

// A stream the protocol cannot read (a reply announcing more than its message can be, a data
// packet beyond every bound, a reply stalled half-way) closes the connection as broken by the
// protocol; the link opens it again itself with the back-off and the test set is served again.
TEST_F(TolvekDeviceTest, ProtocolFailureClosesTheLinkWhichIsOpenedAgainAndServedAgain)
{
    const struct
    {
        const char *name;
        // Sends what breaks the stream; true when a status request is written to get it.
        std::function<bool(FakeTestSet &)> arrange;
        const char *log;
    } rows[] = {
        {"reply announcing 0xFFFFFFF0 bytes",
         [](FakeTestSet &testSet) {
             testSet.sendRaw(HexBytes("30 FF FF FF F0 00 00 00"));
             return false;
         },
         "undecodable frame header 0x30fffffff0000000"},
        {"status reply announcing 4,097 bytes",
         [](FakeTestSet &testSet) {
             testSet.sendRaw(HexBytes("30 00 00 10 01 00 00 00"));
             return false;
         },
         "reply of name=get_status announces bytes=4097, more than it can be=4096"},
        {"data packet announcing 64 MiB",
         [this](FakeTestSet &testSet) {
             testSet.silence(FakeTestSet::GetData, 1);
             requestShot();
             EXPECT_TRUE(Testing::WaitUntil(
                 [&] { return testSet.receivedCount(FakeTestSet::GetData) == 1; },
                 cWaitMilliseconds));
             testSet.sendRaw(HexBytes("20 04 00 00 00 00 00 00"));
             return false;
         },
         "reply of name=get_data announces bytes=67108864"},
        {"reply stalled half-way",
         [](FakeTestSet &testSet) {
             testSet.cutNextReply(FakeTestSet::GetStatus);
             return true;
         },
         "ProtocolVersion2::onReplyTimeout() the test set stopped in the middle of a frame"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        Protocols::utils::SetReopenBackoffMilliseconds(200, 800);
        FakeTestSet testSet(5);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), connectionPath({"reply_timeout"}), 300));
        ASSERT_TRUE(clearAnnouncement());
        QSignalSpy connected(&testSet, &FakeTestSet::clientConnected);
        const Testing::LogCapture log;

        if (row.arrange(testSet))
            EXPECT_EQ(request("get_status"), cTimedOut);

        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return closeReasonText() == QString::number(CommonDRELM::ClosedByProtocol) &&
                       read(connectionPath({"status"})).toString().endsWith(":established") &&
                       !announcement().isEmpty();
            },
            cWaitMilliseconds));
        EXPECT_TRUE(log.contains(row.log));
        EXPECT_TRUE(log.contains("DacDeviceControl::reopenAfterClose() opening connection="));
        EXPECT_EQ(connected.count(), 1) << "opened again once";
        EXPECT_EQ(read(connectionPath({"link_state"})).toString(), QStringLiteral("identified"));
        EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
    }
}

// A reply longer than its message can be is refused when its header arrives, before its payload
// is collected, and a transfer that goes on past what the test set's hardware allows is closed at
// that bound: the connection closes as broken by the protocol.
TEST_F(TolvekDeviceTest, RepliesBeyondWhatTheirMessageCanBeCloseTheConnection)
{
    const struct
    {
        const char *name;
        quint8 silenced;
        const char *log;
    } rows[] = {
        {"status reply of 64 MiB", 0,
         "reply of name=get_status announces bytes=67108864, more than it can be=4096"},
        {"endless data transfer", FakeTestSet::GetData, "reply of name=get_data announces bytes="},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        FakeTestSet testSet(5);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        Testing::LogCapture log;
        const qint64 before = ResidentKilobytes();
        // The link is opened again at once after the close, so the fake may have a client again.
        const auto closedByProtocol = [&] {
            return closeReasonText() == QString::number(CommonDRELM::ClosedByProtocol);
        };
        if (row.silenced) {
            testSet.silence(row.silenced, 1);
            AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
                messagePath("get_data"), QStringLiteral(R"({"decimation_factor":1})"),
                Bramlet::Notification::PostUpdate);
            ASSERT_TRUE(
                Testing::WaitUntil([&] { return testSet.receivedCount(FakeTestSet::GetData) == 1; },
                                   cWaitMilliseconds));
            // Packets of 1 MiB that announce more to come, each once the one before is
            // published, up to twice the bound.
            Utilities::NotificationWrapper watcher(AppConfig(), messagePath("get_data"), true,
                                                   true);
            Testing::SignalRecorder packets(&watcher,
                                            &Utilities::NotificationWrapper::updateSuccessful);
            for (int index = 0; index < 64 && testSet.clientCount() > 0 && !closedByProtocol();
                 ++index) {
                // Counting down from the most a transfer may announce.
                const quint16 remaining = quint16(0xFFFF - index);
                const char header[] = {'\0', '\x02', char(remaining >> 8), char(remaining)};
                testSet.sendRaw(
                    FakeTestSet::MakeFrame(FakeTestSet::GetData, QByteArray(header, sizeof header) +
                                                                     QByteArray(1024 * 1024, 'd')));
                ASSERT_TRUE(Testing::WaitUntil(
                    [&] {
                        return packets.count() > index || testSet.clientCount() == 0 ||
                               closedByProtocol();
                    },
                    cWaitMilliseconds));
            }
        } else {
            testSet.sendRaw(HexBytes("30 04 00 00 00 00 00 00 00 00 09"));
        }

        ASSERT_TRUE(Testing::WaitUntil(closedByProtocol, cWaitMilliseconds));
        EXPECT_TRUE(log.contains(row.log));
        EXPECT_LT(ResidentKilobytes() - before, 96 * 1024 * cResidentBoundFactor)
            << "KiB more resident";
    }
}

// Requests written on other threads than the connection's go out on the writer's thread when
// nothing waits before them, else behind the request in flight: each writer's requests reach the
// test set in the order it wrote them while replies are read, and each gets one answer, its
// reply or, when the link drops meanwhile, a failure; nothing that waited at the drop goes over
// the reopened connection.
TEST_F(TolvekDeviceTest, RequestsWrittenOnOtherThreadsGoOutInTheirOrderAndEachIsAnsweredOnce)
{
    constexpr int writers = 3;
    constexpr int perWriter = 20;
    const struct
    {
        const char *name;
        int replyDelay;
        int dropAfter;
    } rows[] = {
        {"replies read while they write", 0, -1},
        {"slow replies, requests wait", 5, -1},
        {"the link drops while they write", 2, 12},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        FakeTestSet testSet(5);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        testSet.setReplyDelay(row.replyDelay);
        const QString path = messagePath("set_trigger_pulse_length");
        Utilities::NotificationWrapper watcher(AppConfig(), path, true, true);
        Testing::SignalRecorder answers(&watcher,
                                        &Utilities::NotificationWrapper::updateSuccessful);
        const QMetaObject::Connection drop = QObject::connect(
            &testSet, &FakeTestSet::frameReceived, &testSet, [&](quint8 code, const QByteArray &) {
                if (code == FakeTestSet::SetTriggerPulseLength &&
                    testSet.receivedCount(code) == row.dropAfter)
                    QTimer::singleShot(0, &testSet, [&] { testSet.disconnectClients(); });
            });

        std::vector<std::unique_ptr<QThread>> threads;
        for (int writer = 1; writer <= writers; ++writer) {
            threads.emplace_back(QThread::create([writer, path] {
                for (int index = 1; index <= perWriter; ++index)
                    AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
                        path, QStringLiteral("{\"value\": %1}").arg(writer * 1000 + index),
                        Bramlet::Notification::PostUpdate);
            }));
            threads.back()->start();
        }
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return answers.count() >= writers * perWriter &&
                       std::all_of(threads.begin(), threads.end(),
                                   [](const auto &thread) { return thread->isFinished(); });
            },
            cWaitMilliseconds));
        QObject::disconnect(drop);

        if (row.dropAfter >= 0) {
            ASSERT_TRUE(waitForClosure());
            ASSERT_TRUE(
                Testing::WriteAttribute(AppConfig(), managerPath("reconnect"), connectionId));
            ASSERT_TRUE(Testing::WaitUntil(
                [&] {
                    return read(connectionPath({"status"})).toString().endsWith(":established");
                },
                cWaitMilliseconds));
        }
        // A round trip behind all of them: no answer comes late, nothing more goes out.
        EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
        EXPECT_EQ(answers.count(), writers * perWriter);
        int succeeded = 0;
        for (const auto &answer : answers.records())
            succeeded += AnswerObject(answer.at(1)).value("status") == QLatin1String("success");

        QMap<int, int> last;
        int sent = 0;
        for (const FakeTestSet::Frame &frame : testSet.receivedFrames()) {
            if (frame.functionCode != FakeTestSet::SetTriggerPulseLength)
                continue;
            ASSERT_EQ(frame.payload.size(), 4);
            const int value = qFromBigEndian<qint32>(frame.payload.constData());
            EXPECT_GT(value % 1000, last.value(value / 1000)) << "writer " << value / 1000;
            last[value / 1000] = value % 1000;
            ++sent;
        }
        if (row.dropAfter < 0) {
            EXPECT_EQ(sent, writers * perWriter);
            EXPECT_EQ(succeeded, sent);
        } else {
            EXPECT_GE(sent, row.dropAfter);
            EXPECT_LT(succeeded, writers * perWriter);
            EXPECT_LE(succeeded, sent);
        }
        for (auto &thread : threads)
            thread->wait();
    }
}

// A request sent on its writer's thread is timed on the protocol's: it fails at its own time-out,
// whether the reply timer still runs for an answered request to a later time or to an earlier one.
TEST_F(TolvekDeviceTest, RequestSentOnAnotherThreadFailsAtItsOwnTimeOut)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    const struct
    {
        const char *name;
        int answeredTimeout;
        int timeout;
    } rows[] = {
        {"timer running to a later time", 3000, 300},
        {"timer running to an earlier time", 300, 1200},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), connectionPath({"reply_timeout"}),
                                            row.answeredTimeout));
        EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
        ASSERT_TRUE(
            Testing::WriteAttribute(AppConfig(), connectionPath({"reply_timeout"}), row.timeout));
        testSet.silence(FakeTestSet::GetStatus, 1);
        ASSERT_TRUE(clearAnnouncement());
        Utilities::NotificationWrapper watcher(AppConfig(), messagePath("get_status"), true, true);
        Testing::SignalRecorder answers(&watcher,
                                        &Utilities::NotificationWrapper::updateSuccessful);
        const Testing::LogCapture log;
        QElapsedTimer clock;
        clock.start();
        const std::unique_ptr<QThread> writer(QThread::create([this] {
            AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
                messagePath("get_status"), QStringLiteral("{}"), Bramlet::Notification::PostUpdate);
        }));
        writer->start();

        ASSERT_TRUE(answers.wait(row.timeout + 2000));
        EXPECT_GE(clock.elapsed(), row.timeout - 50) << "ms: not at the earlier request's time";
        // The first answer: the link opened again asks the same test set for its status.
        EXPECT_EQ(AnswerObject(answers.first().at(1)), cTimedOut);
        EXPECT_TRUE(log.contains(QStringLiteral("ProtocolVersion2::onReplyTimeout() no reply to "
                                                "name=get_status within ms=%1")
                                     .arg(row.timeout)));
        ASSERT_TRUE(writer->wait(cWaitMilliseconds));
        ASSERT_TRUE(waitForReopenAfterOutOfStep());
    }
}

// While a protocol is installed the connection reads its replies on the receive thread, not on the
// thread that made it: a close asked for elsewhere and one the test set makes are both seen, and a
// reconnect asked for right after the close serves requests again. Once the protocol goes the
// connection and its socket are back on the thread that made them.
TEST_F(TolvekDeviceTest, ConnectionReadsOnTheReceiveThreadAndComesBackWhenItsProtocolGoes)
{
    using Shared::Communication::Connections::ConnectionPtr;
    const struct
    {
        const char *name;
        bool byTestSet;
    } rows[] = {
        {"closed by the operator and reconnected at once", false},
        {"closed by the test set", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        FakeTestSet testSet(5);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        const ConnectionPtr connection =
            read(connectionPath({"connection"})).value<ConnectionPtr>();
        ASSERT_TRUE(connection);
        EXPECT_NE(connection->thread(), QThread::currentThread());
        EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));

        if (row.byTestSet) {
            testSet.disconnectClients();
            ASSERT_TRUE(waitForClosure());
            EXPECT_EQ(closeReasonText(), QString::number(CommonDRELM::ClosedByRemoteHost));
        } else {
            ASSERT_TRUE(
                Testing::WriteAttribute(AppConfig(), managerPath("disconnect"), connectionId));
            ASSERT_TRUE(waitForClosure());
            EXPECT_FALSE(connection->isConnected());
            EXPECT_EQ(closeReasonText(), QString::number(CommonDRELM::DisconnectRequested));
        }
        EXPECT_EQ(request("get_status"),
                  (QJsonObject{{"status", "request_failed"}, {"error", "connection_closed"}}));
        ASSERT_TRUE(clearAnnouncement());
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("reconnect"), connectionId));
        ASSERT_TRUE(waitForAnnouncement());
        EXPECT_TRUE(read(connectionPath({"status"})).toString().endsWith(":established"));
        EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
        EXPECT_EQ(testSet.receivedCount(FakeTestSet::GetVersion), 2);

        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("disconnect"), connectionId));
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("remove"), connectionId));
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return connection->thread() == QThread::currentThread(); }, cWaitMilliseconds));
        const auto socket = connection->getRawDevice().lock();
        ASSERT_TRUE(socket);
        EXPECT_EQ(socket->thread(), QThread::currentThread());
    }
}

// The URL's timeout query is the connect time-out in seconds: the last timeout part counts, one
// that is no number arms no timer, and the key is compared in its letter case (30 s otherwise).
TEST_F(TolvekDeviceTest, UrlTimeoutQueryBoundsTheConnectAttempt)
{
    const Testing::SilentListener listener;
    ASSERT_TRUE(listener.ready());
    const struct
    {
        const char *query;
        bool failsWithinASecond;
    } rows[] = {
        {"?timeout=1", true},
        {"?timeout=5&timeout=1", true},
        {"?timeout=1&timeout=x", false},
        {"?TIMEOUT=1", false},
        {"", false},
    };
    const auto manager = read(managerPath("connection_manager"))
                             .value<CommonDRELM::Connections::ConnectionManagerPtr>();
    ASSERT_TRUE(manager);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.query);
        connectionId = manager->connectToDevice(
            QStringLiteral("dac://127.0.0.1:%1%2").arg(listener.port()).arg(row.query));
        ASSERT_FALSE(connectionId.isEmpty());
        const auto failed = [&] {
            return read(connectionPath({"status"})).toString().endsWith(":failed");
        };
        if (row.failsWithinASecond) {
            QElapsedTimer clock;
            clock.start();
            EXPECT_TRUE(Testing::WaitUntil(failed, cWaitMilliseconds));
            EXPECT_GE(clock.elapsed(), 900);
        } else {
            EXPECT_FALSE(Testing::WaitUntil(failed, 2000));
            EXPECT_TRUE(read(connectionPath({"status"})).toString().endsWith(":connecting"));
        }
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("disconnect"), connectionId));
    }
}

// The connection opened again after the test set's side closed it: the same test set, found
// charging or triggering (a shot it went on with while the link was away), is told to switch high
// voltage off and to stop right after its identification, before the rest of it; an idle one is
// told nothing, and so is another test set that answers on the address, whatever it does.
TEST_F(TolvekDeviceTest, ShotLeftRunningOnAReopenedLinkIsStoppedFirstAtTheSameTestSetOnly)
{
    struct Row
    {
        const char *name;
        bool shotRunning;
        bool triggering;
        const char *serial;
        bool stopped;
    };
    for (const Row row : {Row{"same, charging", true, false, "DAC-FAKE-0042", true},
                          Row{"same, triggering", true, true, "DAC-FAKE-0042", true},
                          Row{"same, idle", false, false, "DAC-FAKE-0042", false},
                          Row{"another, charging", true, false, "DAC-FAKE-0099", false}}) {
        SCOPED_TRACE(row.name);
        FakeTestSet testSet(5);
        testSet.setChargingMilliseconds(row.triggering ? 0 : 60000);
        testSet.setTriggeringMilliseconds(row.triggering ? 60000 : 0);
        ASSERT_TRUE(clearAnnouncement());
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        if (row.shotRunning)
            ASSERT_EQ(request("start_stop_measurement", {{"type", "measurement"}})
                          .value("status")
                          .toString(),
                      QStringLiteral("success"));
        testSet.setSerialNumber(QLatin1String(row.serial));
        ASSERT_TRUE(clearAnnouncement());
        const int from = testSet.receivedFrames().size();
        testSet.disconnectClients();
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return read(connectionPath({"status"})).toString().endsWith(":disconnected"); },
            cWaitMilliseconds));
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("reconnect"), connectionId));
        ASSERT_TRUE(waitForAnnouncement());
        EXPECT_EQ(read(connectionPath({"link_serial"})).toString(), QLatin1String(row.serial));
        EXPECT_EQ(read(connectionPath({"link_state"})).toString(), QStringLiteral("identified"));

        // What the reopened connection asked, from its serial-number request on.
        QList<FakeTestSet::Frame> frames = testSet.receivedFrames().mid(from);
        while (!frames.isEmpty() && frames.first().functionCode != FakeTestSet::GetSerialNumber)
            frames.removeFirst();
        ASSERT_FALSE(frames.isEmpty());
        const auto isSwitchOff = [](const FakeTestSet::Frame &frame) {
            return frame.functionCode == FakeTestSet::CustomCommand &&
                   frame.payload.startsWith(char(0x06));
        };
        const auto isStop = [](const FakeTestSet::Frame &frame) {
            return frame.functionCode == FakeTestSet::StartStopMeasurement &&
                   frame.payload == QByteArray(1, char(0x00));
        };
        if (row.stopped) {
            ASSERT_GE(frames.size(), 4);
            EXPECT_EQ(frames.at(1).functionCode, FakeTestSet::GetStatus);
            EXPECT_TRUE(isSwitchOff(frames.at(2))) << int(frames.at(2).functionCode);
            EXPECT_TRUE(isStop(frames.at(3))) << int(frames.at(3).functionCode);
        } else {
            EXPECT_TRUE(std::none_of(frames.cbegin(), frames.cend(), isSwitchOff));
            EXPECT_TRUE(std::none_of(frames.cbegin(), frames.cend(), isStop));
        }
    }
}

} // namespace
} // namespace TolvekTests
