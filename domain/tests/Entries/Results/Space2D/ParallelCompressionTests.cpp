// The block-wise deflate of sample images: what it writes is one zlib stream in qCompress's
// framing that qUncompress reads back, about as small as qCompress's, also when the thread pool
// has no thread to spare.
#include <CommonDRELM/Entries/Results/Space2D/ParallelCompression.h>

#include <QSemaphore>
#include <QThreadPool>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <random>
#include <thread>
#include <vector>

namespace TrastorTests {
namespace {

using CommonDRELM::Entries::Results::Space2D::cParallelCompressionBlock;
using CommonDRELM::Entries::Results::Space2D::ParallelCompress;

constexpr int cCompressionBlock = cParallelCompressionBlock;

QByteArray CompressionRandomBytes(const int size, const unsigned seed)
{
    std::mt19937 generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(generator());
    return bytes;
}

// A channel as the fake test set sends it, as its 32-bit little-endian image: the damped 100 Hz
// sine of 20000 counts at 100 kHz, or the detector's noise of up to 50 counts either way.
QByteArray CompressionChannelImage(const int samples, const bool noise)
{
    QByteArray image(samples * 4, Qt::Uninitialized);
    quint32 state = 0x9E3779B9u;
    for (int index = 0; index < samples; ++index) {
        qint32 value = 0;
        if (noise) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            value = qint32(state % 101) - 50;
        } else {
            const double t = index / 100000.0;
            value = qint32(20000.0 * std::exp(-30.0 * t) * std::sin(2.0 * M_PI * 100.0 * t));
        }
        qToLittleEndian(value, image.data() + 4 * index);
    }
    return image;
}

// A random pattern repeated: each block after the first finds it only in the window before it.
QByteArray CompressionRepeatedPattern(const int size)
{
    const QByteArray pattern = CompressionRandomBytes(16 * 1024, 11);
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += pattern;
    return bytes.left(size);
}

struct CompressionRow
{
    const char *name;
    QByteArray input;
};

QVector<CompressionRow> CompressionRows()
{
    return {
        {"empty", QByteArray()},
        {"one byte", QByteArray(1, 'x')},
        {"below a block", CompressionRandomBytes(1000, 1)},
        {"exactly one block", CompressionRandomBytes(cCompressionBlock, 2)},
        {"above one block, below two", CompressionChannelImage(50000, false)},
        {"one byte short of two blocks", CompressionRepeatedPattern(2 * cCompressionBlock - 1)},
        {"exactly two blocks", CompressionRandomBytes(2 * cCompressionBlock, 3)},
        {"two blocks and a byte", CompressionRepeatedPattern(2 * cCompressionBlock + 1)},
        {"random, 1 MiB and a part block", CompressionRandomBytes(1024 * 1024 + 4321, 4)},
        {"constant, 3 MiB", QByteArray(3 * 1024 * 1024, '\x5a')},
        {"repeated pattern, 1 MiB", CompressionRepeatedPattern(1024 * 1024)},
        {"the fake's damped test-voltage channel", CompressionChannelImage(1000000, false)},
        {"the fake's PD noise channel", CompressionChannelImage(300000, true)},
    };
}

TEST(ParallelCompression, QUncompressGivesBackEveryInputFromOneStreamInQCompressFraming)
{
    for (const CompressionRow &row : CompressionRows()) {
        SCOPED_TRACE(row.name);
        const QByteArray compressed = ParallelCompress(row.input);
        const QByteArray reference = qCompress(row.input, -1);
        EXPECT_EQ(qUncompress(compressed), row.input);
        ASSERT_GE(compressed.size(), 4);
        EXPECT_EQ(qFromBigEndian<quint32>(compressed.constData()), quint32(row.input.size()));
        if (row.input.size() < 2 * cCompressionBlock) {
            EXPECT_EQ(compressed, reference) << "small inputs are qCompress's own bytes";
            continue;
        }
        // The header of a stream at the default level, as qCompress writes it.
        EXPECT_EQ(compressed.mid(4, 2).toHex(), reference.mid(4, 2).toHex());
        // The window carried into every block keeps the size within a sliver of one stream's,
        // less the flush marker and fresh start of each block.
        const int blocks = (row.input.size() + cCompressionBlock - 1) / cCompressionBlock;
        EXPECT_LE(compressed.size(), reference.size() + reference.size() / 100 + 32 * blocks)
            << "qCompress " << reference.size();
    }
}

TEST(ParallelCompression, BusyPoolAndConcurrentCallersStillGetTheirBytesBack)
{
    // Every thread of the pool held: the calling threads deflate their blocks alone.
    QThreadPool *const pool = QThreadPool::globalInstance();
    QSemaphore release;
    QSemaphore started;
    const int held = pool->maxThreadCount();
    for (int index = 0; index < held; ++index)
        pool->start([&release, &started] {
            started.release();
            release.acquire();
        });
    ASSERT_TRUE(started.tryAcquire(held, 30000));

    const QByteArray inputs[] = {CompressionChannelImage(400000, false),
                                 CompressionRandomBytes(900000, 5)};
    std::promise<QByteArray> results[2];
    std::vector<std::thread> callers;
    for (int index = 0; index < 2; ++index)
        callers.emplace_back([&inputs, &results, index] {
            results[index].set_value(ParallelCompress(inputs[index]));
        });
    std::future<QByteArray> compressed[] = {results[0].get_future(), results[1].get_future()};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool finished = true;
    for (std::future<QByteArray> &result : compressed)
        finished = finished && result.wait_until(deadline) == std::future_status::ready;
    release.release(held);
    for (std::thread &caller : callers)
        caller.join();
    ASSERT_TRUE(finished) << "a caller waited for the held pool";
    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(qUncompress(compressed[index].get()), inputs[index]) << index;
    EXPECT_TRUE(pool->waitForDone(30000));
}

} // namespace
} // namespace TrastorTests
