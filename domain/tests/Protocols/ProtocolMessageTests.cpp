// The protocol message attribute between a writer and a protocol message on a real loopback
// connection, the message builder, the protocol base, connection status texts and the extended
// response data.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/Data/ExtendedResponseData.h>
#include <CommonDRELM/Protocols/Protocol.h>
#include <CommonDRELM/Protocols/ProtocolMessageAttribute.h>
#include <CommonDRELM/Protocols/ProtocolMessageBuilder.h>

#include <Shared/Communication/Connections/TcpConnection.h>
#include <Shared/Communication/Protocols/ProtocolMessageTrackingInterface.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

namespace TrastorTests {
namespace {

using CommonDRELM::Protocols::ProtocolMessageAttribute;
using CommonDRELM::Protocols::ProtocolMessageBuilder;
using CommonDRELM::Protocols::ProtocolMessageResponse;
using Shared::Communication::Protocols::ProtocolMessageInterface;

// A protocol message that sends its request as one line of compact JSON and takes a line as
// its response.
class LineMessage : public ProtocolMessageInterface
{
public:
    explicit LineMessage(const Shared::Communication::Connections::ConnectionPtr &connection)
        : ProtocolMessageInterface(QStringLiteral("start_stop_measurement"), nullptr, nullptr,
                                   connection)
    {}

    bool parseRequest(const QVariant &request, QByteArray &bytes) override
    {
        if (refuse)
            return false;
        ++requests;
        lastRequest = request.toJsonDocument();
        bytes = request.toJsonDocument().toJson(QJsonDocument::Compact) + '\n';
        Q_EMIT messageRequestReceived(bytes);
        return true;
    }

    ResponseStatus parseResponse(const QByteArray &payload, QVariant &response) override
    {
        response = QString::fromUtf8(payload.trimmed());
        return Success;
    }

    QAtomicInt requests{0};
    bool refuse = false;
    QJsonDocument lastRequest;
};

class BusyTracking : public Shared::Communication::Protocols::ProtocolMessageTrackingInterface
{
public:
    bool trackRequest() override { return true; }
    bool trackResponse() override { return true; }
    bool canProcessRequest() const override { return false; }
};

// The device: answers each request line with the request's "type" and status success, closes
// the connection, or stays silent.
enum class PeerMode { Answers, Closes, Silent };

class ProtocolMessageAttributeTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, [this] { onPeerRequest(); });
        });

        connection = std::make_shared<Shared::Communication::Connections::TcpConnection>(
            QStringLiteral("127.0.0.1"), server.serverPort(), 5, QAbstractSocket::IPv4Protocol);
        QSignalSpy established(
            connection.get(),
            &Shared::Communication::Connections::Connection::connectionEstablished);
        ASSERT_TRUE(connection->open());
        ASSERT_TRUE(established.count() == 1 || established.wait(5000));

        message = std::make_shared<LineMessage>(connection);
        QObject::connect(message.get(), &ProtocolMessageInterface::messageRequestReceived,
                         connection.get(),
                         &Shared::Communication::Connections::Connection::onDataSend);
        attribute = std::make_shared<ProtocolMessageAttribute>(message);
        path = ModulesPath(NewModulesContext(QStringLiteral("protocol")),
                           {"connections", "c1", "protocol", "start_stop_measurement"});
        ASSERT_TRUE(AppConfig()->getAttributesManipulationInterface()->createCustomAttribute(
            path, QVariant(), attribute, Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess));

        // What the device protocol module does: decoded replies and failures become responses.
        QObject::connect(
            connection.get(), &Shared::Communication::Connections::Connection::dataReceived, &glue,
            [this](const QByteArray &data) {
                QVariant response;
                message->parseResponse(data, response);
                WriteAttribute(path, QVariant::fromValue(ProtocolMessageResponse{response}));
            });
        QObject::connect(
            attribute.get(), &ProtocolMessageAttribute::writeRequestFailed, &glue,
            [this](const QString &error) {
                const QJsonObject failure{{"status", "request_failed"}, {"error", error}};
                WriteAttribute(path, QVariant::fromValue(ProtocolMessageResponse{QString::fromUtf8(
                                         QJsonDocument(failure).toJson(QJsonDocument::Compact))}));
            },
            Qt::QueuedConnection);
    }

    void onPeerRequest()
    {
        while (peer->canReadLine()) {
            const QJsonObject request = QJsonDocument::fromJson(peer->readLine()).object();
            ++peerRequests;
            if (mode == PeerMode::Answers)
                peer->write(QJsonDocument(
                                QJsonObject{{"status", "success"}, {"type", request.value("type")}})
                                .toJson(QJsonDocument::Compact) +
                            '\n');
            else if (mode == PeerMode::Closes)
                peer->close();
        }
    }

    // Writes a request as the step types do; true when the repository took it as an update.
    bool writeRequest(const QVariant &request) { return WriteAttribute(path, request); }

    // The response the writer reads once the attribute changed, empty when none came in time.
    QJsonObject awaitResponse(const QVariant &before, int timeoutMs = 5000)
    {
        QJsonObject response;
        Testing::WaitUntil(
            [&] {
                const QVariant now = ReadAttribute(path);
                if (now == before)
                    return false;
                response = QJsonDocument::fromJson(now.toString().toUtf8()).object();
                return true;
            },
            timeoutMs);
        return response;
    }

    QTcpServer server;
    QTcpSocket *peer = nullptr;
    PeerMode mode = PeerMode::Answers;
    int peerRequests = 0;
    QObject glue;
    std::shared_ptr<Shared::Communication::Connections::TcpConnection> connection;
    std::shared_ptr<LineMessage> message;
    std::shared_ptr<ProtocolMessageAttribute> attribute;
    QString path;
};

TEST_F(ProtocolMessageAttributeTest, RequestReachesDeviceAndAnswerIsReadBack)
{
    EXPECT_EQ(ReadAttribute(path), QVariant()) << "no response yet";

    const QJsonObject request{{"type", "start"}};
    EXPECT_FALSE(writeRequest(QString::fromUtf8(QJsonDocument(request).toJson())))
        << "a request is no update of the attribute";
    const QJsonObject answer = awaitResponse(QVariant());
    EXPECT_EQ(answer.value("status").toString(), QStringLiteral("success"));
    EXPECT_EQ(answer.value("type").toString(), QStringLiteral("start"));

    // A document is a request as well; the answer replaces the last response.
    const QVariant first = ReadAttribute(path);
    EXPECT_FALSE(writeRequest(QVariant::fromValue(QJsonDocument(QJsonObject{{"type", "stop"}}))));
    EXPECT_EQ(awaitResponse(first).value("type").toString(), QStringLiteral("stop"));
    EXPECT_EQ(message->requests.loadRelaxed(), 2);
}

TEST_F(ProtocolMessageAttributeTest, EveryRefusedRequestIsAnsweredWithItsReason)
{
    // Each row leaves the message unable to take a request; the writer gets the reason as a
    // response instead of waiting for its own time-out.
    struct Case
    {
        const char *name;
        std::function<void(ProtocolMessageAttributeTest &)> arrange;
        QVariant request;
        QString error;
    };
    const QVariant valid = QStringLiteral("{\"type\":\"start\"}");
    const std::vector<Case> cases{
        {"request not JSON", [](auto &) {}, QStringLiteral("/etc/hostname"),
         QStringLiteral("invalid_json")},
        {"message refuses the request", [](auto &t) { t.message->refuse = true; }, valid,
         QStringLiteral("request_refused")},
        {"busy message", [](auto &t) { t.message->setTracking(std::make_shared<BusyTracking>()); },
         valid, QStringLiteral("policy")},
        {"connection closed",
         [](auto &t) {
             QSignalSpy closed(t.connection.get(),
                               &Shared::Communication::Connections::Connection::connectionClosed);
             t.connection->close(QVariant());
             ASSERT_TRUE(closed.count() >= 1 || closed.wait(5000));
         },
         valid, QStringLiteral("connection_closed")},
        {"message deleted", [](auto &t) { t.message.reset(); }, valid,
         QStringLiteral("message_deleted")},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        row.arrange(*this);
        const QVariant before = ReadAttribute(path);
        EXPECT_FALSE(writeRequest(row.request));
        const QJsonObject answer = awaitResponse(before);
        EXPECT_EQ(answer.value("status").toString(), QStringLiteral("request_failed"));
        EXPECT_TRUE(answer.value("error").toString().startsWith(row.error))
            << answer.value("error").toString().toStdString();
    }
    EXPECT_EQ(peerRequests, 0) << "no refused request reaches the device";
}

// Every request reaches the message as the document its own text or value holds, whether the
// same text came before, another one or one that was no JSON.
TEST_F(ProtocolMessageAttributeTest, EachRequestReachesTheMessageAsItsOwnDocument)
{
    const QString start = QStringLiteral(R"({"type":"start"})");
    const QString stop = QStringLiteral(R"({"type":"stop"})");
    const struct
    {
        const char *name;
        QVariant request;
        const char *type; // nullptr: refused as no JSON
    } rows[] = {
        {"first", start, "start"},
        {"the same text", start, "start"},
        {"another text", stop, "stop"},
        {"the first again", start, "start"},
        {"no JSON", QStringLiteral(R"({"type":)"), nullptr},
        {"the first after it", start, "start"},
        {"a document", QVariant::fromValue(QJsonDocument(QJsonObject{{"type", "stop"}})), "stop"},
        {"the first after the document", start, "start"},
        {"its bytes", start.toUtf8(), "start"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const int before = message->requests.loadRelaxed();
        message->lastRequest = QJsonDocument();
        EXPECT_FALSE(writeRequest(row.request));
        EXPECT_EQ(message->requests.loadRelaxed(), before + (row.type ? 1 : 0));
        if (row.type) {
            EXPECT_EQ(message->lastRequest.object(), (QJsonObject{{"type", row.type}}));
        }
    }
}

TEST_F(ProtocolMessageAttributeTest, SilentOrLostDeviceLeavesLastResponse)
{
    for (const PeerMode peerMode : {PeerMode::Silent, PeerMode::Closes}) {
        mode = peerMode;
        const int before = peerRequests;
        const QVariant last = ReadAttribute(path);
        EXPECT_FALSE(writeRequest(QStringLiteral("{\"type\":\"start\"}")));
        ASSERT_TRUE(Testing::WaitUntil([&] { return peerRequests > before; }));
        EXPECT_TRUE(awaitResponse(last, 200).isEmpty());
        EXPECT_EQ(ReadAttribute(path), last);
    }
}

TEST(ProtocolMessageBuilder, SkeletonsPairTypesWithKeys)
{
    ProtocolMessageBuilder builder;
    builder.registerMessage<QString>("start_stop_measurement", {"type"});
    builder.registerMessage<bool, int, QString>("three_types_two_keys", {"on", "count"});
    builder.registerMessage<bool, int>("two_types_three_keys", {"on", "count", "ignored"});
    builder.registerMessage<int>("replaced", {"first"});
    const ProtocolMessageBuilder earlier = builder;
    builder.registerMessage<bool>("replaced", {"second"});

    const std::vector<std::pair<QString, QJsonObject>> cases{
        {"start_stop_measurement", {{"type", ""}}},
        {"three_types_two_keys", {{"on", false}, {"count", 0}}},
        {"two_types_three_keys", {{"on", false}, {"count", 0}}},
        {"replaced", {{"second", false}}},
        {"unknown", {}},
    };
    for (const auto &[id, expected] : cases)
        EXPECT_EQ(builder.buildMessage(id), expected) << id.toStdString();
    EXPECT_EQ(earlier.buildMessage("replaced"), (QJsonObject{{"first", 0}}))
        << "a copy does not see later registrations";
    EXPECT_TRUE(builder.buildMessage("start_stop_measurement").value("type").isString());
}

class RegisteringProtocol : public CommonDRELM::Protocols::Protocol
{
public:
    RegisteringProtocol()
        : Protocol(Shared::Communication::Protocols::ProtocolVersion("1.0"), {"message"})
    {
        getProtocolMessageRequestBuilderRef().registerMessage<QString>("message", {"type"});
    }
    bool requestDeviceIdentification() override { return false; }
};

TEST(ProtocolBase, BuildersAndContextOfAnUninstalledProtocol)
{
    const RegisteringProtocol protocol;
    EXPECT_EQ(protocol.getProtocolMessageRequestBuilder().buildMessage("message"),
              (QJsonObject{{"type", ""}}));
    EXPECT_TRUE(protocol.getProtocolMessageResponseBuilder().buildMessage("message").isEmpty());
    EXPECT_EQ(protocol.getProtocolContextVisitor().getContext(), nullptr);
}

TEST(ConnectionStatusText, ParsesNumberColonStatusOnly)
{
    struct Case
    {
        QString text;
        bool parsed;
        CommonDRELM::ConnectionStatus status;
        qint64 value;
    };
    const std::vector<Case> cases{
        {"5:established", true, CommonDRELM::Established, 5},
        {"abc:failed", true, CommonDRELM::Failed, 0},
        {"7:Established", true, CommonDRELM::Disconnected, 7},
        {"12:34:failed", false, CommonDRELM::Connecting, -1},
        {"failed", false, CommonDRELM::Connecting, -1},
    };
    for (const Case &row : cases) {
        CommonDRELM::ConnectionStatus status = CommonDRELM::Connecting;
        qint64 value = -1;
        EXPECT_EQ(CommonDRELM::ParseConnectionStatus(row.text, status, &value), row.parsed)
            << row.text.toStdString();
        EXPECT_EQ(status, row.status) << row.text.toStdString();
        EXPECT_EQ(value, row.value) << row.text.toStdString();
    }
    EXPECT_EQ(CommonDRELM::CreateConnectionStatusString(CommonDRELM::Established, 5),
              QStringLiteral("5:established"));
}

TEST(ExtendedResponseData, UuidResetsAndPointersReadAsJsonText)
{
    using CommonDRELM::Data::ExtendedResponseData;
    auto data = std::make_shared<ExtendedResponseData>();
    EXPECT_NE(data->getResponseStatus(), ProtocolMessageInterface::Success);

    const QVariant held = QVariant::fromValue(CommonDRELM::Data::ExtendedResponseDataPtr(data));
    EXPECT_EQ(held.toString(), QString::fromUtf8(QJsonDocument().toJson(QJsonDocument::Compact)));

    data->setJsonDocument(QJsonDocument(QJsonObject{{"shot", 3}}));
    data->setDataBytes("raw");
    EXPECT_EQ(held.toString(), QStringLiteral("{\"shot\":3}"));
    EXPECT_EQ(held.value<CommonDRELM::Data::ExtendedResponseDataConstPtr>(), data);

    data->setUuid("u2");
    EXPECT_TRUE(data->getJsonDocument().isNull());
    EXPECT_TRUE(data->getDataBytes().isEmpty());
    EXPECT_EQ(data->getResponseStatus(), ProtocolMessageInterface::Success);
    EXPECT_EQ(QVariant::fromValue(CommonDRELM::Data::ExtendedResponseDataPtr()).toString(),
              QString());
}

} // namespace
} // namespace TrastorTests
