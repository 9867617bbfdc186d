/*
 * Feeds known byte streams to PayloadDecoder in chunks and checks the reported state, the payload
 * taken out and the bytes left over behind it. A header double supplies the payload size and the
 * padded size, and a repeating alphabet supplies the bytes, so a wrong cut shows up as wrong
 * letters. Two tests vary how the stream is divided, and the third varies the announced sizes
 * against the size limit. That limit belongs to the class and not to one decoder, so the third
 * test reads it first and sets it again at its end.
 */
#include <Shared/Communication/DeviceApi/PayloadDecoder.h>
#include <Testing/LogCapture.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Shared::Communication::DeviceApi::PayloadDecoder;
using Shared::Communication::Protocols::ProtocolDecoderState;
using Shared::Communication::Protocols::ProtocolHeaderInterface;

// Hands the decoder two freely chosen sizes without a real wire format. Nothing relates the two
// values, so a test can also announce a padded size smaller than the payload size.
class PayloadDecoderTestsHeader : public ProtocolHeaderInterface
{
public:
    PayloadDecoderTestsHeader(quint32 size, quint32 padded) : m_size(size), m_padded(padded) {}
    quint8 getFunctionCode() const override { return 1; }
    QByteArray toByteArray() const override { return {}; }
    bool fromByteArray(QByteArray &, const QDataStream::ByteOrder &) override { return false; }
    quint32 getPayloadSize() const override { return m_size; }
    bool setPayloadSize(const quint32 &size) override { return (m_size = size), true; }
    quint32 getPayloadPaddedSize() const override { return m_padded; }
    bool setPayloadPaddedSize(const quint32 &size) override { return (m_padded = size), true; }

private:
    quint32 m_size;
    quint32 m_padded;
};

std::shared_ptr<ProtocolHeaderInterface> PayloadDecoderTestsMakeHeader(quint32 size, quint32 padded)
{
    return std::make_shared<PayloadDecoderTestsHeader>(size, padded);
}

// The byte at index i is the letter i % 26, so index 8 is 'i', index 10 is 'k' and index 26 is 'a'
// again. Within the first 26 bytes a letter therefore names its position.
QByteArray PayloadDecoderTestsBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

struct PayloadDecoderSplit
{
    const char *name;
    std::vector<int> chunks; // sizes; the last chunk takes whatever is left
};

} // namespace

// One message of 100 payload bytes, 4 padding bytes and 6 bytes of the next message, fed in
// every way the connection may deliver it.
TEST(PayloadDecoder, AnySplitOfTheBytesGivesTheSameResult)
{
    const int payloadSize = 100, paddedSize = 104, total = 110;
    const QByteArray stream = PayloadDecoderTestsBytes(total);
    std::vector<int> byteByByte(total, 1);
    // 110 / 7 + 1 gives 16 chunks. Fifteen of them cover 105 bytes and the last is cut to the
    // remaining 5 by the qMin below.
    std::vector<int> sevens(total / 7 + 1, 7);
    const PayloadDecoderSplit splits[] = {
        {"burst", {total}},
        {"byte by byte", byteByByte},
        {"chunks of 7", sevens},
        {"payload, padding, rest", {100, 4, 6}},
        {"one short, then the rest", {99, 11}},
        {"into the padding", {101, 9}},
        {"padding split", {3, 99, 1, 1, 6}},
        {"empty chunks", {0, 50, 0, 54, 0, 6}},
    };
    for (const PayloadDecoderSplit &split : splits) {
        SCOPED_TRACE(split.name);
        PayloadDecoder decoder(PayloadDecoderTestsMakeHeader(payloadSize, paddedSize));
        EXPECT_EQ(decoder.getState(), ProtocolDecoderState::Empty);
        int offset = 0;
        for (const int size : split.chunks) {
            const int length = qMin(size, total - offset);
            QByteArray chunk = stream.mid(offset, length);
            const QByteArray original = chunk;
            // Read before the append, because the chunk that completes the message is still
            // consumed whole. With {99, 11} the second chunk arrives while collecting and ends up
            // empty, although 6 of its bytes lie behind the padding.
            const bool completeBefore = decoder.getState() == ProtocolDecoderState::Complete;
            offset += length;
            const ProtocolDecoderState state = decoder.appendPayload(chunk);
            // Completion depends on the padded size, not on the payload size. In {100, 4, 6} the
            // payload is there after the first chunk, yet the state stays Collecting until offset
            // 104.
            EXPECT_EQ(state, offset >= paddedSize ? ProtocolDecoderState::Complete
                                                  : ProtocolDecoderState::Collecting)
                << "after " << offset << " bytes";
            EXPECT_EQ(state, decoder.getState());
            EXPECT_EQ(chunk, completeBefore ? original : QByteArray())
                << "consumed while collecting, untouched once complete";
        }
        EXPECT_EQ(offset, total);
        EXPECT_EQ(decoder.getDecodedPayload(), stream.left(payloadSize));
        // Bytes that arrive after completion are left in the caller's chunk and must still appear
        // here, so {100, 4, 6} yields the same 6 bytes as the single burst.
        EXPECT_EQ(decoder.getUndecodedPayload(), stream.mid(paddedSize));
    }
}

TEST(PayloadDecoder, SmallCasesFromTheDeviceProtocol)
{
    struct Case
    {
        const char *name;
        std::shared_ptr<ProtocolHeaderInterface> header;
        std::vector<int> chunks;
        std::vector<ProtocolDecoderState> states;
        int decoded;
        // Looked up by its letter in the alphabet stream. For "i" the index is 8, so 11 fed bytes
        // leave "ijk".
        QByteArray undecodedFrom; // the fed bytes from this index on
    };
    using S = ProtocolDecoderState;
    // With S=6 and P=8, "abcdef" is decoded, "gh" is dropped as padding and the rest is undecoded.
    // A payload of length zero completes on an empty append, while 2 of 5 bytes can already be
    // read as decoded before completion. Without a header the decoder is complete at once and
    // passes the 7 bytes on as undecoded.
    const Case cases[] = {
        {"S=10: 4 then 9",
         PayloadDecoderTestsMakeHeader(10, 10),
         {4, 9},
         {S::Collecting, S::Complete},
         10,
         "k"},
        {"S=6 P=8 in one", PayloadDecoderTestsMakeHeader(6, 8), {11}, {S::Complete}, 6, "i"},
        {"S=6 P=8 as 6,1,4",
         PayloadDecoderTestsMakeHeader(6, 8),
         {6, 1, 4},
         {S::Collecting, S::Collecting, S::Complete},
         6,
         "i"},
        {"zero length, empty append",
         PayloadDecoderTestsMakeHeader(0, 0),
         {0},
         {S::Complete},
         0,
         ""},
        {"empty append while collecting",
         PayloadDecoderTestsMakeHeader(5, 5),
         {2, 0},
         {S::Collecting, S::Collecting},
         2,
         ""},
        {"no header", nullptr, {5, 2}, {S::Complete, S::Complete}, 0, "a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray stream = PayloadDecoderTestsBytes(26);
        PayloadDecoder decoder(c.header);
        int offset = 0;
        for (size_t i = 0; i < c.chunks.size(); ++i) {
            QByteArray chunk = stream.mid(offset, c.chunks[i]);
            offset += c.chunks[i];
            EXPECT_EQ(decoder.appendPayload(chunk), c.states[i]) << "chunk " << i;
        }
        EXPECT_EQ(decoder.getDecodedPayload(), stream.left(c.decoded));
        // A case without a marker expects no leftover: from equals offset, and mid() is then asked
        // for zero bytes.
        const int from = c.undecodedFrom.isEmpty() ? offset : stream.indexOf(c.undecodedFrom);
        EXPECT_EQ(decoder.getUndecodedPayload(), stream.mid(from, offset - from));
    }
}

TEST(PayloadDecoder, HeaderBeyondTheLimitOrInconsistentIsAnError)
{
    struct Case
    {
        const char *name;
        quint32 size;
        quint32 padded;
        quint64 maximum;
        ProtocolDecoderState expected;
    };
    const quint64 standard = PayloadDecoder::MaximumPayloadSize();
    EXPECT_EQ(standard, quint64(64) * 1024 * 1024);
    // The limit applies to the padded size too, as 16 payload bytes padded to 17 fail under a
    // limit of 16. 64u << 20 is 67108864, and | 1u adds the one byte too many. 0xC0000000 is 3
    // GiB, below the raised limit of 8 GiB: it is refused as a payload size but accepted as a
    // padded size around 10 payload bytes.
    const Case cases[] = {
        {"announced 4 GiB", 0xFFFFFFFFu, 0xFFFFFFFFu, standard, ProtocolDecoderState::Error},
        {"one byte over the default", 64u << 20 | 1u, 64u << 20 | 1u, standard,
         ProtocolDecoderState::Error},
        {"exactly the default", 64u << 20, 64u << 20, standard, ProtocolDecoderState::Collecting},
        {"padding over a lowered limit", 16, 17, 16, ProtocolDecoderState::Error},
        {"at a lowered limit", 16, 16, 16, ProtocolDecoderState::Collecting},
        {"padded size below payload size", 10, 8, standard, ProtocolDecoderState::Error},
        // A raised limit must not let a payload grow past what one byte array holds.
        {"payload beyond one array under a raised limit", 0xC0000000u, 0xC0000000u,
         quint64(8) << 30, ProtocolDecoderState::Error},
        {"padding beyond one array under a raised limit", 10, 0xC0000000u, quint64(8) << 30,
         ProtocolDecoderState::Collecting},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the first message checked below stems from this case.
        Testing::LogCapture capture;
        PayloadDecoder::SetMaximumPayloadSize(c.maximum);
        PayloadDecoder decoder(PayloadDecoderTestsMakeHeader(c.size, c.padded));
        QByteArray chunk("0123456789");
        EXPECT_EQ(decoder.appendPayload(chunk), c.expected);
        if (c.expected == ProtocolDecoderState::Error) {
            EXPECT_EQ(chunk, QByteArray("0123456789")) << "refused bytes stay with the caller";
            EXPECT_TRUE(decoder.getDecodedPayload().isEmpty());
            // The error state is lasting: a second append is refused as well.
            EXPECT_EQ(decoder.appendPayload(chunk), ProtocolDecoderState::Error) << "final";
            // Stops here on an empty list, since constFirst() needs at least one element.
            ASSERT_FALSE(capture.messages().isEmpty());
            EXPECT_EQ(capture.messages().constFirst().level, Shared::Logging::CRITICAL);
        }
    }
    // The setter changes the limit for later decoders too. Without this line they would run with
    // the 8 GiB of the last case.
    PayloadDecoder::SetMaximumPayloadSize(standard);
}
