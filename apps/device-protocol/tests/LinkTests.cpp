// What reaches the test set and what comes back from it: refused requests send nothing, replies
// answer the request they belong to, each connection speaks its own protocol version, and a peer
// that breaks the stream or its limits is closed.
#include "TolvekDeviceFixture.h"

#include <Testing/SilentListener.h>

#include <Bramlet/AppConfig/AccessMode.h>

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

// A test set that answers one status request late, after its time-out: the late reply answers no
// request, and every later reply is the one of its own request (the voltage counts the requests).
TEST_F(TolvekDeviceTest, LateReplyIsDroppedAndEveryLaterReplyAnswersItsOwnRequest)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), connectionPath({"reply_timeout"}), 200));
    testSet.numberStatusReplies(true);
    const int before = testSet.receivedCount(FakeTestSet::GetStatus);
    testSet.delayReplies(FakeTestSet::GetStatus, 300, 1);
    Testing::LogCapture log;

    EXPECT_EQ(request("get_status"), cTimedOut);
    for (int number = 2; number <= 9; ++number) {
        const QJsonObject reply = request("get_status");
        EXPECT_EQ(reply.value("status").toString(), QStringLiteral("success"));
        EXPECT_DOUBLE_EQ(reply.value("voltage").toDouble(), (before + number) / 100.0)
            << "the reply to request " << number;
    }
    EXPECT_TRUE(log.contains("ProtocolVersion2::matchReply() late reply of function code=48 to a "
                             "request that timed out, dropped"));
}

TEST_F(TolvekDeviceTest, DataPacketNobodyAskedForBecomesNoShot)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    Utilities::NotificationWrapper watcher(AppConfig(), messagePath("get_data"), true, true);
    Testing::SignalRecorder packets(&watcher, &Utilities::NotificationWrapper::updateSuccessful);
    Testing::LogCapture log;

    testSet.sendRaw(FakeTestSet::MakeFrame(FakeTestSet::GetData,
                                           HexBytes("00 02 00 00") + QByteArray(128, 'x')));

    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return log.contains("DacProtocolEvaluator::run() frame of name=get_data (function "
                                "code=32, length=132) answers no request, dropped");
        },
        cWaitMilliseconds));
    EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
    EXPECT_TRUE(packets.isEmpty());
    EXPECT_FALSE(read(messagePath("get_data")).value<CommonDRELM::Data::ExtendedResponseDataPtr>());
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

    AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        messagePath("get_data"), QStringLiteral(R"({"decimation_factor":1})"),
        Bramlet::Notification::PostUpdate);

    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const auto data =
                read(messagePath("get_data")).value<CommonDRELM::Data::ExtendedResponseDataPtr>();
            return data && data->getDataBytes().size() == 4 * shot.samples;
        },
        15000));
    EXPECT_FALSE(log.contains("onReplyTimeout()"));
}

// A shot that does not come within the data time-out is reported as a time-out; its packets,
// when they come after all, answer no request.
TEST_F(TolvekDeviceTest, ShotThatComesTooLateIsReportedAsATimeOutAndItsPacketsAreDropped)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), connectionPath({"data_reply_timeout"}), 300));
    testSet.delayReplies(FakeTestSet::GetData, 1000, 1);
    const Testing::LogCapture log;

    EXPECT_EQ(request("get_data", {{"decimation_factor", 1}}), cTimedOut);
    EXPECT_TRUE(log.contains("ProtocolVersion2::onReplyTimeout() no reply to name=get_data within "
                             "ms=300"));
    // Within the wait for a late reply or after it, the packets are dropped.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return log.contains(
                       "ProtocolVersion2::matchReply() late reply of function code=32 to a "
                       "request that timed out, dropped") ||
                   log.contains("DacProtocolEvaluator::run() frame of name=get_data (function "
                                "code=32, length=");
        },
        cWaitMilliseconds));
    EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
    EXPECT_EQ(ResponseObject(read(messagePath("get_data"))), cTimedOut);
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

TEST_F(TolvekDeviceTest, ReplyCutOffByTheTestSetClosesTheConnectionWhichIsServedAgainWhenReopened)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), connectionPath({"reply_timeout"}), 300));
    testSet.cutNextReply(FakeTestSet::GetStatus);
    const Testing::LogCapture log;

    EXPECT_EQ(request("get_status"), cTimedOut);

    ASSERT_TRUE(waitForClosure());
    EXPECT_EQ(closeReasonText(), QString::number(CommonDRELM::ClosedByProtocol));
    EXPECT_TRUE(log.contains(
        "ProtocolVersion2::onReplyTimeout() the test set stopped in the middle of a frame"));
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("reconnect"), connectionId));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return read(connectionPath({"status"})).toString().endsWith(":established"); },
        cWaitMilliseconds));
    EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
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
        if (row.silenced) {
            testSet.silence(row.silenced, 1);
            AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
                messagePath("get_data"), QStringLiteral(R"({"decimation_factor":1})"),
                Bramlet::Notification::PostUpdate);
            ASSERT_TRUE(
                Testing::WaitUntil([&] { return testSet.receivedCount(FakeTestSet::GetData) == 1; },
                                   cWaitMilliseconds));
            // Packets of 1 MiB that always announce more to come, each once the one before is
            // published, up to twice the bound.
            Utilities::NotificationWrapper watcher(AppConfig(), messagePath("get_data"), true,
                                                   true);
            Testing::SignalRecorder packets(&watcher,
                                            &Utilities::NotificationWrapper::updateSuccessful);
            const QByteArray packet = FakeTestSet::MakeFrame(
                FakeTestSet::GetData, HexBytes("00 02 FF FF") + QByteArray(1024 * 1024, 'd'));
            for (int index = 0; index < 64 && testSet.clientCount() > 0; ++index) {
                testSet.sendRaw(packet);
                ASSERT_TRUE(Testing::WaitUntil(
                    [&] { return packets.count() > index || testSet.clientCount() == 0; },
                    cWaitMilliseconds));
            }
        } else {
            testSet.sendRaw(HexBytes("30 04 00 00 00 00 00 00 00 00 09"));
        }

        ASSERT_TRUE(waitForClosure());
        EXPECT_EQ(closeReasonText(), QString::number(CommonDRELM::ClosedByProtocol));
        EXPECT_TRUE(log.contains(row.log));
        EXPECT_LT(ResidentKilobytes() - before, 96 * 1024) << "KiB more resident";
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

} // namespace
} // namespace TolvekTests
