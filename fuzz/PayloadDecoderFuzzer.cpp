// The payload decoder of device connections: the announced sizes of a header and the bytes after
// it, in chunks as a connection hands them over, all taken from the input.
#include "FuzzSupport.h"

#include <Shared/Communication/DeviceApi/PayloadDecoder.h>

#include <cstdint>
#include <cstring>

namespace {

using Shared::Communication::DeviceApi::PayloadDecoder;
using Shared::Communication::Protocols::ProtocolDecoderState;

class PayloadDecoderFuzzHeader : public Shared::Communication::Protocols::ProtocolHeaderInterface
{
public:
    PayloadDecoderFuzzHeader(quint32 size, quint32 padded) : m_size(size), m_padded(padded) {}
    quint8 getFunctionCode() const override { return 1; }
    QByteArray toByteArray() const override { return {}; }
    bool fromByteArray(QByteArray &, const QDataStream::ByteOrder &) override { return false; }
    quint32 getPayloadSize() const override { return m_size; }
    bool setPayloadSize(const quint32 &) override { return false; }
    quint32 getPayloadPaddedSize() const override { return m_padded; }
    bool setPayloadPaddedSize(const quint32 &) override { return false; }

private:
    const quint32 m_size;
    const quint32 m_padded;
};

quint32 PayloadDecoderFuzzWord(const uint8_t *data)
{
    return quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16 |
           quint32(data[3]) << 24;
}

} // namespace

// Input: payload size (4 bytes, little-endian), padded size (4), chunk size (1; 0 for one
// chunk), then the bytes that follow the header.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 9)
        return 0;
    const quint32 payloadSize = PayloadDecoderFuzzWord(data);
    const quint32 paddedSize = PayloadDecoderFuzzWord(data + 4);
    const size_t chunk = data[8] == 0 ? size : data[8];
    PayloadDecoder decoder(std::make_shared<PayloadDecoderFuzzHeader>(payloadSize, paddedSize));
    quint64 fed = 0;
    for (size_t offset = 9; offset < size; offset += chunk) {
        QByteArray bytes(reinterpret_cast<const char *>(data + offset),
                         int(std::min(chunk, size - offset)));
        fed += quint64(bytes.size());
        const ProtocolDecoderState before = decoder.getState();
        decoder.appendPayload(bytes);
        // Bytes are taken while collecting; a complete decoder keeps a copy of what follows.
        Fuzz::Check(bytes.isEmpty() || decoder.getState() == ProtocolDecoderState::Error ||
                    before == ProtocolDecoderState::Complete);
    }
    const quint64 decoded = quint64(decoder.getDecodedPayload().size());
    const quint64 undecoded = quint64(decoder.getUndecodedPayload().size());
    switch (decoder.getState()) {
    case ProtocolDecoderState::Error:
        Fuzz::Check(paddedSize < payloadSize || paddedSize > PayloadDecoder::MaximumPayloadSize());
        Fuzz::Check(decoded == 0 && undecoded == 0);
        break;
    case ProtocolDecoderState::Complete:
        // The payload, then the padding dropped, then the rest kept for the next message.
        Fuzz::Check(decoded == payloadSize && fed == quint64(paddedSize) + undecoded);
        Fuzz::Check(std::memcmp(decoder.getDecodedPayload().constData(), data + 9, decoded) == 0);
        break;
    case ProtocolDecoderState::Collecting:
        Fuzz::Check(undecoded == 0 && fed < paddedSize &&
                    decoded == std::min<quint64>(fed, payloadSize));
        break;
    case ProtocolDecoderState::Empty:
        Fuzz::Check(fed == 0 && decoded == 0 && undecoded == 0);
        break;
    }
    return 0;
}
