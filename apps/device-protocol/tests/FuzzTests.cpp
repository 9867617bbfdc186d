// Random replies for every message parser: nothing crashes, every document stays in proportion
// to its payload, and a data transfer never collects beyond its limit.
#include "TolvekTestSupport.h"

#include <DeviceApi/GetData.h>
#include <DeviceApi/GetDataVersion2.h>
#include <DeviceApi/GetStatusVersion2.h>
#include <DeviceApi/HeaderDecoder.h>
#include <DeviceApi/MessageCatalogue.h>

#include <random>

namespace TolvekTests {
namespace {

// Used both as the number of replies for one message and as the number of streams for the header
// decoder. The completion check asks for more than a tenth of it, here 1000.
constexpr int cRepliesPerMessage = 10000;
// This is 262144 bytes, more than one random reply can hold (at most 70000), so a transfer can
// reach it only by collecting several packets.
constexpr qint64 cTransferLimit = 256 * 1024;
// Documents that report what earlier replies told (every hardware parameter with up to 256
// gain factors) carry that much besides the reply's own share.
constexpr int cDocumentBase = 16 * 1024;

// All draws come from the caller's generator, so adding or removing one shifts the replies that
// follow for the same seed.
QByteArray RandomPayload(std::mt19937 &random)
{
    // Mostly replies of the sizes the messages read, now and then a long one.
    std::uniform_int_distribution<int> shortLength(0, 24);
    std::uniform_int_distribution<int> longLength(0, 70000);
    const int length = random() % 20 == 0 ? longLength(random) : shortLength(random);
    QByteArray payload(length, Qt::Uninitialized);
    for (char &byte : payload)
        byte = char(random());
    // Small identifiers and statuses reach the interesting branches more often.
    if (length > 0 && random() % 2)
        payload[0] = char(random() % 2 ? 0x00 : 0xFF);
    if (length > 1 && random() % 2)
        payload[1] = char(random() % 10);
    // In a get_data packet these two bytes count the remaining packets. Left random, they would
    // both be zero about once in 65536 replies and hardly any transfer would end; zeroed, they
    // mark the last packet.
    if (length > 3 && random() % 4 == 0)
        payload[2] = payload[3] = 0;
    return payload;
}

std::vector<std::shared_ptr<Protocols::ProtocolMessage>> EveryMessageClass()
{
    using Direction = Shared::Communication::Protocols::ProtocolDirection;
    namespace Catalogue = DeviceApi::MessageCatalogue;
    std::vector<std::shared_ptr<Protocols::ProtocolMessage>> messages;
    const auto factory = Shared::Communication::Protocols::ProtocolMessageFactory::getInstance();
    // A code whose message is not a Protocols::ProtocolMessage yields a null cast and is left out.
    for (const quint8 code : factory->Shared::Communication::Protocols::
                                 ProtocolMessageCreatorFactory::getRegisteredProductIdentifier())
        if (const auto message = std::dynamic_pointer_cast<Protocols::ProtocolMessage>(
                factory->createProtocolMessage(code, nullptr)))
            messages.push_back(message);
    // The two version 2 classes are built directly, in addition to what the factory registers. The
    // last header argument is the payload length, such as 1 byte in a get_data request for the
    // decimation factor.
    messages.push_back(std::make_shared<DeviceApi::GetStatusVersion2>(
        "get_status", Catalogue::HeaderCreator(Direction::Request, 0x30, 0)(),
        Catalogue::HeaderCreator(Direction::Response, 0x30, 8)(), nullptr));
    messages.push_back(std::make_shared<DeviceApi::GetDataVersion2>(
        "get_data", Catalogue::HeaderCreator(Direction::Request, 0x20, 1)(),
        Catalogue::HeaderCreator(Direction::Response, 0x20, 4)(), nullptr));
    return messages;
}

TEST(Fuzz, RandomRepliesToEveryMessageStayWithinBounds)
{
    Testing::LogCapture log;
    // One fixed seed runs through all messages in turn, so a failing reply comes again on the next
    // run as long as the messages and their order stay the same.
    std::mt19937 random(20261217);
    const auto messages = EveryMessageClass();
    ASSERT_GE(messages.size(), 20u);
    for (const auto &message : messages) {
        SCOPED_TRACE(message->metaObject()->className());
        MessageUnderTest under(message);
        if (const auto data = std::dynamic_pointer_cast<DeviceApi::GetData>(message))
            data->setMaximumTransferSize(cTransferLimit);
        if (const auto data = std::dynamic_pointer_cast<DeviceApi::GetDataVersion2>(message))
            data->setMaximumTransferSize(cTransferLimit);
        int complete = 0;
        for (int reply = 0; reply < cRepliesPerMessage; ++reply) {
            // Up to 50 replies follow one request, so parsers also meet replies after their
            // request has already been answered.
            if (reply % 50 == 0)
                under.request(QJsonObject{{"decimation_factor", 2}});
            const QByteArray payload = RandomPayload(random);
            // The announced length runs from 0 to two bytes more than the payload holds: 10 bytes
            // give 0 to 12. Parsers thus see lengths below, equal to and above what arrived.
            const int announced = int(random() % (payload.size() + 3));
            const QVariant response = under.reply(payload, announced);
            ASSERT_NE(under.status, Protocols::ProtocolMessage::ResponseNone);
            QByteArray document;
            if (const auto container =
                    response.value<CommonDRELM::Data::ExtendedResponseDataPtr>()) {
                ASSERT_LE(container->getDataBytes().size(), cTransferLimit);
                document = container->getJsonDocument().toJson(QJsonDocument::Compact);
            } else {
                ASSERT_TRUE(response.canConvert<QJsonDocument>());
                document = response.toJsonDocument().toJson(QJsonDocument::Compact);
            }
            // A 24-byte reply may produce at most 16384 + 192 = 16576 bytes of JSON.
            ASSERT_LE(document.size(), cDocumentBase + 8 * payload.size())
                << Spaced(payload.left(16));
            complete += under.status == Protocols::ProtocolMessage::ResponseComplete;
            log.clear();
        }
        if (message->getId() != QLatin1String("get_hardware_configuration") &&
            message->getId() != QLatin1String("get_windowing_parameter") &&
            message->getId() != QLatin1String("get_inductance_parameter")) {
            EXPECT_GT(complete, cRepliesPerMessage / 10) << "random replies reach the decoding";
        }
    }
}

TEST(Fuzz, RandomStreamsCutAnywhereNeverBreakTheHeaderDecoder)
{
    using Shared::Communication::Protocols::ProtocolDecoderState;
    Testing::LogCapture log;
    std::mt19937 random(1217);
    for (int round = 0; round < cRepliesPerMessage; ++round) {
        DeviceApi::HeaderDecoder decoder(
            Shared::Communication::Protocols::ProtocolDirection::Response);
        // Lengths of 0 to 23 bytes fall on both sides of the 8-byte header, and pieces of 1 to 5
        // bytes mean that no single piece holds a whole header.
        QByteArray stream(int(random() % 24), Qt::Uninitialized);
        for (char &byte : stream)
            byte = char(random());
        int fed = 0;
        ProtocolDecoderState state = ProtocolDecoderState::Empty;
        while (fed < stream.size()) {
            const int piece = 1 + int(random() % 5);
            QByteArray part = stream.mid(fed, piece);
            fed += part.size();
            state = decoder.appendHeader(part);
        }
        // Eight bytes settle the header, as complete or rejected, so the decoder must not ask for
        // more. Bytes behind it are kept: an 11-byte stream with a complete header leaves its last
        // 3. An empty stream never enters the loop and is not checked.
        if (stream.size() >= 8) {
            ASSERT_NE(state, ProtocolDecoderState::Collecting);
            if (state == ProtocolDecoderState::Complete) {
                EXPECT_LE(decoder.getHeader()->getPayloadSize(),
                          DeviceApi::ProtocolHeader::MaximumPayloadSize);
                EXPECT_EQ(decoder.getRemainingData(), stream.mid(8));
            }
        } else if (!stream.isEmpty()) {
            ASSERT_EQ(state, ProtocolDecoderState::Collecting);
        }
    }
}

} // namespace
} // namespace TolvekTests
