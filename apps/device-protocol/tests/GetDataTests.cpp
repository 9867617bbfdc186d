// "get_data": transfers of several packets, failed and cut-off transfers, transfers beyond the
// size limit, and the containers each packet publishes.
#include "TolvekTestSupport.h"

#include <DeviceApi/GetData.h>
#include <DeviceApi/GetDataVersion2.h>
#include <DeviceApi/MessageCatalogue.h>
#include <DeviceApi/MessageNames.h>

#include <QUuid>

namespace TolvekTests {
namespace {

using CommonDRELM::Data::ExtendedResponseDataPtr;
using Protocols::ProtocolMessage;

// One packet: status, data type 7, remaining packets and the piece.
QByteArray Packet(quint8 status, quint16 remaining, const QByteArray &piece)
{
    QByteArray packet(4, '\0');
    packet[0] = char(status);
    packet[1] = 7;
    // The count goes high byte first: 60000 is 0xEA60 and is sent as EA 60.
    packet[2] = char(remaining >> 8);
    packet[3] = char(remaining & 0xFF);
    return packet + piece;
}

// What one packet published, ready to compare. The container is null after a failed transfer, so
// tests that expect a failure read only the document.
struct Published
{
    ExtendedResponseDataPtr container;
    QJsonObject document;
};

// Feeds one packet to the message and checks what holds for any reply: a bare JSON document must
// carry an error, anything else must be a container whose status equals the message's own.
Published Publish(MessageUnderTest &under, const QByteArray &packet, int announced = -1)
{
    const QVariant response = under.reply(packet, announced);
    if (response.userType() == QMetaType::QJsonDocument) {
        // A failed transfer: its document alone, no data.
        Published failed{nullptr, response.toJsonDocument().object()};
        // The timestamp differs from run to run; without it the tests can compare whole documents.
        failed.document.remove("timestamp");
        EXPECT_TRUE(failed.document.contains("error")) << "only a failure has no container";
        return failed;
    }
    EXPECT_STREQ(response.typeName(), "CommonDRELM::Data::ExtendedResponseDataPtr");
    Published published{response.value<ExtendedResponseDataPtr>(), {}};
    // A null container leaves the document empty, which is what the test of the short packet looks
    // for.
    if (published.container) {
        published.document = published.container->getJsonDocument().object();
        published.document.remove("timestamp");
        EXPECT_EQ(published.container->getResponseStatus(), under.status);
    }
    return published;
}

// Each test gets its own fixture object and so its own message, with no transfer left over from
// another test.
class GetDataTransfer : public ::testing::Test
{
protected:
    // A request stays pending until its transfer has ended, so a test must finish or clear one
    // transfer before it calls this again.
    void startTransfer()
    {
        ASSERT_FALSE(under.request(QJsonObject()).isEmpty());
        EXPECT_FALSE(under.message->canProcessRequest());
    }

    MessageUnderTest under{DeviceApi::MessageCodes::GetData};
};

TEST_F(GetDataTransfer, OnePacketDeliversItsData)
{
    startTransfer();
    const QByteArray data(1000, 'd');
    // No packets remain after this one, so the first packet is also the last and completes the
    // transfer.
    const Published last = Publish(under, Packet(0x00, 0, data));
    EXPECT_EQ(last.document, (QJsonObject{{"status", "success"}, {"data_type", 7}}));
    EXPECT_EQ(last.container->getDataBytes(), data);
    EXPECT_EQ(under.status, ProtocolMessage::ResponseComplete);
    EXPECT_TRUE(under.message->canProcessRequest());
    EXPECT_FALSE(QUuid(last.container->getUuid()).isNull());
}

TEST_F(GetDataTransfer, PacketsAreCollectedInOrderAndEachPublishedStateStaysAsItWas)
{
    startTransfer();
    // While packets remain, the document tells only the busy state and the count; the data type
    // appears with the last packet.
    const Published first = Publish(under, Packet(0x00, 2, "one"));
    EXPECT_EQ(first.document, (QJsonObject{{"status", "busy"}, {"pending", 2}}));
    EXPECT_EQ(under.status, ProtocolMessage::ResponseIncomplete);
    const Published second = Publish(under, Packet(0x00, 1, "two"));
    EXPECT_EQ(second.document, (QJsonObject{{"status", "busy"}, {"pending", 1}}));
    EXPECT_FALSE(under.message->canProcessRequest()) << "the transfer still runs";
    const Published last = Publish(under, Packet(0x00, 0, "three"));
    EXPECT_EQ(last.document, (QJsonObject{{"status", "success"}, {"data_type", 7}}));
    EXPECT_EQ(last.container->getDataBytes(), QByteArray("onetwothree"));
    EXPECT_EQ(under.status, ProtocolMessage::ResponseComplete);
    EXPECT_TRUE(under.message->canProcessRequest());

    // The packets of one transfer share a uuid although each has its own container, so a reader
    // can tell which states belong together.
    EXPECT_EQ(first.container->getUuid(), last.container->getUuid());
    EXPECT_NE(first.container, second.container) << "every packet publishes a new container";
    EXPECT_EQ(first.container->getJsonDocument().object().value("pending").toInt(), 2)
        << "a published container is never changed afterwards";
    EXPECT_EQ(first.container->getResponseStatus(), ProtocolMessage::ResponseIncomplete);
    // No transfer was completed before this one, so a busy container has no data to show. The
    // pieces collected so far are not handed out early.
    EXPECT_TRUE(first.container->getDataBytes().isEmpty());

    startTransfer();
    const Published next = Publish(under, Packet(0x00, 1, "x"));
    EXPECT_NE(next.container->getUuid(), last.container->getUuid()) << "every request a new uuid";
}

TEST_F(GetDataTransfer, LaterTransfersNeverChangeTheDataOfAPublishedResponse)
{
    startTransfer();
    Publish(under, Packet(0x00, 1, "aaaa"));
    const Published kept = Publish(under, Packet(0x00, 0, "bbbb"));
    // The later transfers hold 4, 12 and 2 bytes against the 8 kept ones. A buffer reused while
    // the published response still refers to it would show up as changed or cut data.
    for (const QByteArray &piece : {QByteArray("cc"), QByteArray("dddddd"), QByteArray("e")}) {
        startTransfer();
        Publish(under, Packet(0x00, 1, piece));
        EXPECT_EQ(Publish(under, Packet(0x00, 0, piece)).container->getDataBytes(), piece + piece);
    }
    EXPECT_EQ(kept.container->getDataBytes(), QByteArray("aaaabbbb"));
}

TEST_F(GetDataTransfer, TakenDataLeaveEveryResponseThatSharesThemAndLaterTransfersAreWhole)
{
    startTransfer();
    Publish(under, Packet(0x00, 1, "aaaa"));
    const Published complete = Publish(under, Packet(0x00, 0, "bbbb"));
    startTransfer();
    const Published busy = Publish(under, Packet(0x00, 1, "cc"));
    // A busy container carries the data of the last complete transfer, not the "cc" just
    // collected.
    EXPECT_EQ(busy.container->getDataBytes(), QByteArray("aaaabbbb"));

    // Taking moves the data out of storage that both containers share, so the busy one is emptied
    // too. The running transfer collects elsewhere and still ends as "ccdd".
    EXPECT_EQ(complete.container->takeDataBytes(), QByteArray("aaaabbbb"));
    EXPECT_TRUE(complete.container->takeDataBytes().isEmpty()) << "taken once";
    EXPECT_TRUE(complete.container->getDataBytes().isEmpty());
    EXPECT_TRUE(busy.container->getDataBytes().isEmpty());
    const Published next = Publish(under, Packet(0x00, 0, "dd"));
    EXPECT_EQ(next.container->getDataBytes(), QByteArray("ccdd"));
    for (const QByteArray &piece : {QByteArray("eeeeee"), QByteArray("f")}) {
        startTransfer();
        Publish(under, Packet(0x00, 1, piece));
        const Published later = Publish(under, Packet(0x00, 0, piece));
        EXPECT_EQ(later.container->takeDataBytes(), piece + piece);
    }
    // Its data were only read, so the takes from the later transfers must leave them alone.
    EXPECT_EQ(next.container->getDataBytes(), QByteArray("ccdd"));
}

// A transfer that fails is published as failed, without data: never as a complete one with the
// data of the transfer before it, or none.
TEST_F(GetDataTransfer, FailedTransferIsPublishedAsAFailureWithoutData)
{
    // Each row ends in its failing packet. The count must fall with every packet: 1 after 1 fails,
    // and so does 3 after 1. A failing status such as 0x10 counts even in a last packet that
    // carries data.
    const struct
    {
        const char *name;
        QList<QByteArray> packets;
        const char *error;
    } rows[] = {
        {"failed packet", {Packet(0x00, 2, "lost"), Packet(0xFF, 1, "lost")}, "transfer_failed"},
        {"status byte alone", {Hex("FF")}, "transfer_failed"},
        {"failing status in the last packet", {Packet(0x10, 0, "kept")}, "transfer_failed"},
        {"count that does not go down",
         {Packet(0x00, 1, "one"), Packet(0x00, 1, "one")},
         "transfer_out_of_sequence"},
        {"count that goes up",
         {Packet(0x00, 2, "one"), Packet(0x00, 1, "two"), Packet(0x00, 3, "three")},
         "transfer_out_of_sequence"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::LogCapture log;
        startTransfer();
        // A complete transfer comes first, so that its data would be noticed if the failed one
        // published them again.
        const Published earlier = Publish(under, Packet(0x00, 0, "earlier"));
        startTransfer();
        Published last;
        for (const QByteArray &packet : row.packets)
            last = Publish(under, packet);

        EXPECT_FALSE(last.container);
        EXPECT_EQ(last.document, (QJsonObject{{"status", "request_failed"}, {"error", row.error}}));
        EXPECT_EQ(under.status, ProtocolMessage::ResponseComplete) << "the request is answered";
        EXPECT_TRUE(under.message->canProcessRequest());
        EXPECT_TRUE(log.contains(QStringLiteral("transfer failed, error=") + row.error));
        const auto lastContainer =
            std::dynamic_pointer_cast<DeviceApi::GetData>(under.message)->getLastResponse();
        // Which of the two it is depends on the row: a failure in the first packet leaves the
        // earlier container in place, while packets accepted before the failure have already
        // published incomplete ones.
        EXPECT_TRUE(lastContainer == earlier.container ||
                    lastContainer->getResponseStatus() == ProtocolMessage::ResponseIncomplete)
            << "no container of the failed transfer is complete";

        // The next transfer starts afresh.
        startTransfer();
        const Published fresh = Publish(under, Packet(0x00, 0, "fresh"));
        EXPECT_EQ(fresh.container->getDataBytes(), QByteArray("fresh"));
    }
}

TEST_F(GetDataTransfer, ShortPacketChangesNothingAndTheTransferGoesOn)
{
    Testing::LogCapture log;
    startTransfer();
    Publish(under, Packet(0x00, 1, "first"));
    // Three bytes do not even fill the four that precede the data. The log names the announced 10
    // as required, not those four.
    const Published shortPacket = Publish(under, Hex("00 07 00"), 10);
    EXPECT_TRUE(shortPacket.document.isEmpty());
    EXPECT_EQ(under.status, ProtocolMessage::ResponseIncomplete);
    EXPECT_TRUE(log.contains("GetData::saveResponseToJson() name=get_data received less payload "
                             "bytes than required: received=3 required=10"));
    // The count 0 follows the 1 of the first packet, so the short one has used up no place in the
    // sequence and added no bytes.
    const Published last = Publish(under, Packet(0x00, 0, "last"));
    EXPECT_EQ(last.container->getDataBytes(), QByteArray("firstlast"));

    // Outside a transfer the same packet is an empty document.
    Publish(under, Hex("00"), 4);
    EXPECT_EQ(under.status, ProtocolMessage::ResponseEmpty);
}

TEST_F(GetDataTransfer, TransferThatStopsHalfWayHoldsBackRequestsUntilTheConnectionCloses)
{
    startTransfer();
    Publish(under, Packet(0x00, 0, "earlier"));
    startTransfer();
    const Published half = Publish(under, Packet(0x00, 2, "half"));
    EXPECT_EQ(under.status, ProtocolMessage::ResponseIncomplete);
    EXPECT_FALSE(under.message->canProcessRequest());
    // The half transfer shows the data of the one before it; its own piece is dropped when the
    // pending set is cleared.
    EXPECT_EQ(half.container->getDataBytes(), QByteArray("earlier"));

    // Closing the connection empties the pending set; the next transfer starts afresh.
    under.policy->clearPending();
    EXPECT_TRUE(under.message->canProcessRequest());
    startTransfer();
    const Published next = Publish(under, Packet(0x00, 0, "next"));
    EXPECT_EQ(next.container->getDataBytes(), QByteArray("next"));
    EXPECT_NE(next.container->getUuid(), half.container->getUuid());
}

TEST_F(GetDataTransfer, TransferBeyondTheLimitEndsWithAFailureResponse)
{
    Testing::LogCapture log;
    std::dynamic_pointer_cast<DeviceApi::GetData>(under.message)->setMaximumTransferSize(1000);
    startTransfer();
    Publish(under, Packet(0x00, 0, "earlier"));
    startTransfer();
    // The first 600 bytes stay below the limit of 1000, and the second 600 would make 1200. The
    // transfer fails at that packet, although 59999 more are announced, and the next request need
    // not wait for them.
    Publish(under, Packet(0x00, 60000, QByteArray(600, 'a')));
    const Published failed = Publish(under, Packet(0x00, 59999, QByteArray(600, 'b')));
    EXPECT_EQ(failed.document,
              (QJsonObject{{"status", "request_failed"}, {"error", "transfer_too_large"}}));
    EXPECT_FALSE(failed.container);
    EXPECT_EQ(under.status, ProtocolMessage::ResponseComplete);
    EXPECT_TRUE(under.message->canProcessRequest());
    EXPECT_TRUE(log.contains("transfer exceeds the limit of bytes=1000"));

    // The next transfer starts afresh.
    startTransfer();
    const Published fresh = Publish(under, Packet(0x00, 0, "fresh"));
    EXPECT_EQ(fresh.container->getDataBytes(), QByteArray("fresh"));
}

TEST(GetDataVersion2, DecimationFactorIsTheLowByteAndNeverZero)
{
    // Every row gets a new message, so no pending request or earlier factor carries over.
    const auto make = [] {
        using Direction = Shared::Communication::Protocols::ProtocolDirection;
        return std::make_shared<DeviceApi::GetDataVersion2>(
            "get_data", DeviceApi::MessageCatalogue::HeaderCreator(Direction::Request, 0x20, 1)(),
            DeviceApi::MessageCatalogue::HeaderCreator(Direction::Response, 0x20, 4)(), nullptr);
    };
    // The factor is cut to its low byte first and a zero then becomes 1: 300 is 0x12C and gives
    // 2C, while 256 is 0x100, gives 00 and is sent as 01. A null payload marks a request that must
    // not be sent.
    const struct
    {
        const char *request;
        const char *payload;
    } rows[] = {{"{}", "01"},
                {R"({"decimation_factor":0})", "01"},
                {R"({"decimation_factor":4})", "04"},
                {R"({"decimation_factor":300})", "2C"},
                {R"({"decimation_factor":256})", "01"},
                {"[4]", nullptr}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.request);
        MessageUnderTest under(make());
        Testing::LogCapture log;
        // The document is passed whole because the last row is a JSON array, which a QJsonObject
        // could not hold.
        const QByteArray frame =
            under.request(QVariant::fromValue(QJsonDocument::fromJson(row.request)));
        if (!row.payload) {
            EXPECT_TRUE(frame.isEmpty());
            EXPECT_TRUE(
                log.contains("GetDataVersion2::getPayloadFromJson() no valid json document"));
            // The refused document gives an empty payload, which does not match the 1 byte its
            // request header promises, so no frame is built and there is no reply to check.
            EXPECT_TRUE(log.contains("received=0 expected=1"));
            continue;
        }
        // The frame is the function code 20, three zero bytes, the payload length 1 with its low
        // byte first, and then the factor.
        EXPECT_EQ(Spaced(frame), Spaced(Hex("20 00 00 00 01 00 00 00") + Hex(row.payload)));
        const Published last = Publish(under, Packet(0x00, 0, "v2"));
        EXPECT_EQ(last.container->getDataBytes(), QByteArray("v2"));
    }
}

} // namespace
} // namespace TolvekTests
