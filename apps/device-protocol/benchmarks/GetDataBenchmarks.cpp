// Decoding a get_data transfer of 100 packets of 64 KiB against copying the same bytes.
#include <DeviceApi/GetData.h>
#include <DeviceApi/MessageCatalogue.h>
#include <DeviceApi/ProtocolHeader.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Measures how long a whole get_data transfer takes to decode and sets it beside a plain memcpy of
// the same payload. Both benchmarks prepare their packets before the timed loop and report the
// same number of processed bytes, so their throughputs can be compared directly.
constexpr int cPackets = 100;
constexpr int cPieceSize = 64 * 1024;

using Direction = Shared::Communication::Protocols::ProtocolDirection;

std::vector<QByteArray> TransferPackets()
{
    std::vector<QByteArray> packets;
    for (int index = 0; index < cPackets; ++index) {
        // Four lead bytes and then one piece, filled with the packet's index. Bytes 2 and 3 count
        // the packets still to come, high byte first: the first packet carries 99 (00 63), the
        // last one 0.
        QByteArray packet(4 + cPieceSize, char(index));
        const int remaining = cPackets - 1 - index;
        packet[0] = 0;
        packet[1] = 7;
        packet[2] = char(remaining >> 8);
        packet[3] = char(remaining & 0xFF);
        packets.push_back(packet);
    }
    return packets;
}

void GetDataTransferDecode(benchmark::State &state)
{
    const std::vector<QByteArray> packets = TransferPackets();
    const auto message = std::make_shared<DeviceApi::GetData>(
        "get_data", DeviceApi::MessageCatalogue::HeaderCreator(Direction::Request, 0x20, 0)(),
        DeviceApi::MessageCatalogue::HeaderCreator(Direction::Response, 0x20, 4)(), nullptr);
    std::vector<Shared::Communication::Protocols::ProtocolHeaderInterfacePtr> headers;
    for (const QByteArray &packet : packets)
        headers.push_back(std::make_shared<DeviceApi::ProtocolHeader>(Direction::Response, 0x20,
                                                                      quint32(packet.size())));
    for (auto _ : state) {
        QByteArray frame;
        message->parseRequest(QVariant(), frame);
        QVariant response;
        for (int index = 0; index < cPackets; ++index) {
            // The header has to be in place before its packet is parsed, so both are taken by the
            // same index.
            message->setResponseHeader(headers[size_t(index)]);
            message->parseResponse(packets[size_t(index)], response);
        }
        benchmark::DoNotOptimize(response);
        // The decoded size leaves out the four lead bytes of each packet: 100 * 65536 = 6553600
        // bytes.
        if (message->getLastResponse()->getDataBytes().size() != cPackets * cPieceSize)
            state.SkipWithError("transfer incomplete");
    }
    state.SetBytesProcessed(state.iterations() * cPackets * cPieceSize);
}
BENCHMARK(GetDataTransferDecode)->Unit(benchmark::kMicrosecond);

// The substrate: the pieces copied into one buffer of the whole size.
void GetDataTransferMemcpy(benchmark::State &state)
{
    const std::vector<QByteArray> packets = TransferPackets();
    for (auto _ : state) {
        // Not filled first, as the decoder's buffer is not.
        const std::unique_ptr<char[]> data(new char[size_t(cPackets) * cPieceSize]);
        for (int index = 0; index < cPackets; ++index)
            std::memcpy(data.get() + size_t(index) * cPieceSize,
                        packets[size_t(index)].constData() + 4, cPieceSize);
        // Without these two calls the compiler could drop the copies, since nothing reads the
        // buffer afterwards.
        benchmark::DoNotOptimize(data.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * cPackets * cPieceSize);
}
BENCHMARK(GetDataTransferMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace
