/*
 * Measures how fast PayloadDecoder assembles a 1 MiB payload that comes in TCP-sized pieces, next
 * to a plain memcpy of the same pieces as the floor. Both benchmarks build their chunks before the
 * timed loop and report bytes per second, so their figures compare directly. The stub header
 * supplies the size the decoder is to expect.
 */
#include <Shared/Communication/DeviceApi/PayloadDecoder.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using Shared::Communication::DeviceApi::PayloadDecoder;

// The sizes of one device reply as TCP delivers it: 1 MiB in segments of 1,460 bytes.
constexpr int PayloadDecoderBenchSize = 1024 * 1024;
// 1,048,576 bytes make 718 full chunks and a last one of 296 bytes, 719 in all.
constexpr int PayloadDecoderBenchChunk = 1460;

class PayloadDecoderBenchHeader : public Shared::Communication::Protocols::ProtocolHeaderInterface
{
public:
    quint8 getFunctionCode() const override { return 1; }
    QByteArray toByteArray() const override { return {}; }
    bool fromByteArray(QByteArray &, const QDataStream::ByteOrder &) override { return false; }
    // Equal to the padded size below, so the header announces no padding.
    quint32 getPayloadSize() const override { return PayloadDecoderBenchSize; }
    bool setPayloadSize(const quint32 &) override { return false; }
    quint32 getPayloadPaddedSize() const override { return PayloadDecoderBenchSize; }
    bool setPayloadPaddedSize(const quint32 &) override { return false; }
};

// What the connection hands over: one QByteArray per segment.
std::vector<QByteArray> PayloadDecoderBenchChunks()
{
    const QByteArray payload(PayloadDecoderBenchSize, 'x');
    std::vector<QByteArray> chunks;
    // mid() stops at the end of the payload, which makes the last chunk short without a special
    // case.
    for (int offset = 0; offset < payload.size(); offset += PayloadDecoderBenchChunk)
        chunks.push_back(payload.mid(offset, PayloadDecoderBenchChunk));
    return chunks;
}

void PayloadDecoderDecode1MiB(benchmark::State &state)
{
    const std::vector<QByteArray> chunks = PayloadDecoderBenchChunks();
    const auto header = std::make_shared<PayloadDecoderBenchHeader>();
    for (auto _ : state) {
        // A decoder gathers one payload, so each iteration needs a new one; its construction is
        // part of the measured time.
        PayloadDecoder decoder(header);
        for (const QByteArray &chunk : chunks) {
            // A shared copy, as a listener of dataReceived gets it; no bytes are copied here.
            QByteArray bytes = chunk;
            decoder.appendPayload(bytes);
        }
        // A decoder that refused the header would be fast for the wrong reason.
        const QByteArray decoded = decoder.getDecodedPayload();
        if (decoder.getState() !=
                Shared::Communication::Protocols::ProtocolDecoderState::Complete ||
            decoded.size() != PayloadDecoderBenchSize) {
            state.SkipWithError("payload not decoded");
            break;
        }
        benchmark::DoNotOptimize(decoded.constData());
    }
    state.SetBytesProcessed(state.iterations() * PayloadDecoderBenchSize);
}
BENCHMARK(PayloadDecoderDecode1MiB);

void PayloadDecoderMemcpy1MiB(benchmark::State &state)
{
    const std::vector<QByteArray> chunks = PayloadDecoderBenchChunks();
    std::vector<char> target(PayloadDecoderBenchSize);
    for (auto _ : state) {
        char *out = target.data();
        for (const QByteArray &chunk : chunks) {
            std::memcpy(out, chunk.constData(), size_t(chunk.size()));
            out += chunk.size();
        }
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler treat the copied bytes as read, so it can't drop the memcpy calls.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * PayloadDecoderBenchSize);
}
BENCHMARK(PayloadDecoderMemcpy1MiB);

} // namespace
