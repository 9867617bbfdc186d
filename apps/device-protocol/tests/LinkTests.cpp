// What reaches the test set and what comes back from it: refused requests send nothing, replies
// answer the request they belong to, each connection speaks its own protocol version, and a peer
// that breaks the stream or its limits is closed.
#include "TolvekDeviceFixture.h"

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

} // namespace
} // namespace TolvekTests
