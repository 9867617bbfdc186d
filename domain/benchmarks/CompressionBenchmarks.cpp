// One channel's sample image compressed as it is stored: qCompress at its default level against
// the block-wise deflate on the thread pool in the same framing. The argument is the number of
// 16-bit samples of a synthetic damped shot, each stored as a 32-bit little-endian value; the
// counter "bytes" is the compressed size. Both channels of a shot at once, in one queue against two
// threads.
#include <CommonDRELM/Entries/Results/Space2D/ParallelCompression.h>

#include <QByteArray>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <thread>

namespace CompressionBenchmarks {
namespace {

// The test voltage of a damped shot with the ADC's noise of a few counts: a 100 Hz sine of
// 20000 counts, decaying at 3 per second, at 1 MHz.
const QByteArray &DampedChannelImage(const int samples)
{
    static std::map<int, QByteArray> images;
    QByteArray &image = images[samples];
    if (!image.isEmpty())
        return image;
    image.resize(samples * 4);
    quint32 state = 0x2545F491u;
    for (int index = 0; index < samples; ++index) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double t = index / 1e6;
        const double value = 20000.0 * std::exp(-3.0 * t) * std::sin(2.0 * M_PI * 100.0 * t) +
                             double(state % 9) - 4.0;
        qToLittleEndian(qint32(qint16(std::lround(value))), image.data() + 4 * index);
    }
    return image;
}

template<typename Compress> void CompressChannel(benchmark::State &state, Compress compress)
{
    const QByteArray &image = DampedChannelImage(int(state.range(0)));
    int size = 0;
    for (auto _ : state) {
        const QByteArray compressed = compress(image);
        size = compressed.size();
        benchmark::DoNotOptimize(compressed.constData());
    }
    state.counters["bytes"] = size;
    state.SetBytesProcessed(state.iterations() * image.size());
}

void CompressChannelQCompress(benchmark::State &state)
{
    CompressChannel(state, [](const QByteArray &image) { return qCompress(image, -1); });
}
BENCHMARK(CompressChannelQCompress)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void CompressChannelParallel(benchmark::State &state)
{
    CompressChannel(state, [](const QByteArray &image) {
        return CommonDRELM::Entries::Results::Space2D::ParallelCompress(image);
    });
}
BENCHMARK(CompressChannelParallel)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Both channels of a shot (two images of the size), as the shot storage makes them: one queue of
// their blocks on the pool, against each channel's block-wise deflate on a thread of its own at
// the same time (the way the storage made them before, where the second found the pool taken).
template<typename Compress> void CompressTwoChannels(benchmark::State &state, Compress compress)
{
    const QByteArray &image = DampedChannelImage(int(state.range(0)));
    const QByteArray other = image;
    for (auto _ : state)
        compress(image, other);
    state.SetBytesProcessed(state.iterations() * image.size() * 2);
}

void CompressTwoChannelsOneQueue(benchmark::State &state)
{
    CompressTwoChannels(state, [](const QByteArray &first, const QByteArray &second) {
        const auto bytes = [](const QByteArray &image) {
            return CommonDRELM::Entries::Results::Space2D::ParallelCompressionInput(
                reinterpret_cast<const uchar *>(image.constData()), image.size());
        };
        benchmark::DoNotOptimize(CommonDRELM::Entries::Results::Space2D::ParallelCompressEach(
            {bytes(first), bytes(second)}));
    });
}
BENCHMARK(CompressTwoChannelsOneQueue)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void CompressTwoChannelsTwoThreads(benchmark::State &state)
{
    CompressTwoChannels(state, [](const QByteArray &first, const QByteArray &second) {
        QByteArray secondCompressed;
        std::thread other([&] {
            secondCompressed = CommonDRELM::Entries::Results::Space2D::ParallelCompress(second);
        });
        benchmark::DoNotOptimize(CommonDRELM::Entries::Results::Space2D::ParallelCompress(first));
        other.join();
        benchmark::DoNotOptimize(secondCompressed.constData());
    });
}
BENCHMARK(CompressTwoChannelsTwoThreads)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace CompressionBenchmarks
