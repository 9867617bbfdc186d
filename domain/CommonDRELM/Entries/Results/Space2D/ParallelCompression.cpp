#include "CommonDRELM/Entries/Results/Space2D/ParallelCompression.h"

#include <Shared/Logging/Log.h>

#include <QThread>
#include <QThreadPool>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

constexpr int cDeflateWindow = 32 * 1024;
// The zlib header of a stream at the default level with the full window, as qCompress writes it.
constexpr uchar cZlibHeader[2] = {0x78, 0x9C};

// The blocks of the inputs of one call, taken one at a time by whichever thread is free. The
// state outlives the call when a pool thread starts after every block was taken: such a thread
// only reads the next index and leaves.
struct ParallelDeflateJob
{
    struct Block
    {
        const uchar *data = nullptr;
        int begin = 0;
        int length = 0;
        bool last = false;
    };
    std::vector<Block> blocks;
    std::atomic<int> next{0};
    std::vector<QByteArray> outputs;
    std::vector<uLong> checksums;
    std::vector<bool> failed;
    std::mutex lock;
    std::condition_variable finished;
    int done = 0;
};

// Raw deflate of one block behind the window before it: ended by a sync flush, so that the
// next block starts on a byte boundary, or, the last, by the final block.
bool DeflateParallelBlock(const uchar *data, const int begin, const int length, const bool last,
                          QByteArray &output)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    const int window = std::min(begin, cDeflateWindow);
    bool ok =
        window == 0 || deflateSetDictionary(&stream, data + begin - window, uInt(window)) == Z_OK;
    if (ok) {
        output.resize(int(deflateBound(&stream, uLong(length))) + 16);
        stream.next_in = const_cast<Bytef *>(data + begin);
        stream.avail_in = uInt(length);
        stream.next_out = reinterpret_cast<Bytef *>(output.data());
        stream.avail_out = uInt(output.size());
        ok = false;
        for (;;) {
            const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
            if (result == Z_STREAM_ERROR)
                break;
            if (last ? result == Z_STREAM_END : stream.avail_out != 0) {
                ok = stream.avail_in == 0;
                break;
            }
            if (stream.avail_out != 0)
                break;
            // The bound was short: room for more, then go on where it stopped.
            const int produced = int(stream.total_out);
            output.resize(output.size() + cDeflateWindow);
            stream.next_out = reinterpret_cast<Bytef *>(output.data()) + produced;
            stream.avail_out = uInt(output.size() - produced);
        }
        output.resize(int(stream.total_out));
    }
    deflateEnd(&stream);
    return ok;
}

void RunParallelDeflate(ParallelDeflateJob &job)
{
    const int count = int(job.blocks.size());
    for (int index = job.next.fetch_add(1); index < count; index = job.next.fetch_add(1)) {
        const ParallelDeflateJob::Block &block = job.blocks[size_t(index)];
        const bool ok = DeflateParallelBlock(block.data, block.begin, block.length, block.last,
                                             job.outputs[size_t(index)]);
        job.checksums[size_t(index)] =
            adler32(adler32(0, Z_NULL, 0), block.data + block.begin, uInt(block.length));
        std::lock_guard<std::mutex> locker(job.lock);
        if (!ok)
            job.failed[size_t(index)] = true;
        if (++job.done == count)
            job.finished.notify_all();
    }
}

// The stream of one input from its deflated blocks, in qCompress's framing.
QByteArray ParallelDeflateFrame(const ParallelDeflateJob &job, const int first, const int count,
                                const int size)
{
    uLong checksum = job.checksums[size_t(first)];
    qsizetype total = 4 + qsizetype(sizeof(cZlibHeader)) + 4;
    for (int index = first; index < first + count; ++index) {
        total += job.outputs[size_t(index)].size();
        if (index > first)
            checksum = adler32_combine(checksum, job.checksums[size_t(index)],
                                       z_off_t(job.blocks[size_t(index)].length));
    }
    QByteArray compressed(int(total), Qt::Uninitialized);
    char *out = compressed.data();
    qToBigEndian(quint32(size), out);
    out += 4;
    std::memcpy(out, cZlibHeader, sizeof(cZlibHeader));
    out += sizeof(cZlibHeader);
    for (int index = first; index < first + count; ++index) {
        const QByteArray &block = job.outputs[size_t(index)];
        std::memcpy(out, block.constData(), size_t(block.size()));
        out += block.size();
    }
    qToBigEndian(quint32(checksum), out);
    return compressed;
}

} // namespace

std::vector<QByteArray> ParallelCompressEach(const std::vector<ParallelCompressionInput> &inputs)
{
    std::vector<QByteArray> compressed(inputs.size());
    auto job = std::make_shared<ParallelDeflateJob>();
    // Where the blocks of each input start in the job; -1 for one compressed in one piece.
    std::vector<int> firstBlocks(inputs.size(), -1);
    for (size_t input = 0; input < inputs.size(); ++input) {
        const auto &[data, size] = inputs[input];
        if (size < 2 * cParallelCompressionBlock)
            continue;
        firstBlocks[input] = int(job->blocks.size());
        for (int begin = 0; begin < size; begin += cParallelCompressionBlock)
            job->blocks.push_back({data, begin, std::min(cParallelCompressionBlock, size - begin),
                                   begin + cParallelCompressionBlock >= size});
    }
    const int blocks = int(job->blocks.size());
    job->outputs.resize(size_t(blocks));
    job->checksums.resize(size_t(blocks));
    job->failed.resize(size_t(blocks));
    // Only idle or new pool threads help; a busy pool (or none, late in the process's exit)
    // leaves the blocks to the calling thread, which never waits for a block nobody has taken.
    QThreadPool *const pool = blocks > 0 ? QThreadPool::globalInstance() : nullptr;
    const int helpers = pool ? std::min(blocks - 1, QThread::idealThreadCount() - 1) : 0;
    for (int helper = 0; helper < helpers; ++helper)
        if (!pool->tryStart([job] { RunParallelDeflate(*job); }))
            break;
    // The small inputs meanwhile, then a share of the blocks.
    for (size_t input = 0; input < inputs.size(); ++input)
        if (firstBlocks[input] < 0)
            compressed[input] = qCompress(inputs[input].first, inputs[input].second, -1);
    RunParallelDeflate(*job);
    {
        std::unique_lock<std::mutex> locker(job->lock);
        job->finished.wait(locker, [&job, blocks] { return job->done == blocks; });
    }
    for (size_t input = 0; input < inputs.size(); ++input) {
        const int first = firstBlocks[input];
        if (first < 0)
            continue;
        const auto &[data, size] = inputs[input];
        const int count = (size + cParallelCompressionBlock - 1) / cParallelCompressionBlock;
        if (std::any_of(job->failed.begin() + first, job->failed.begin() + first + count,
                        [](const bool failed) { return failed; })) {
            MODULE_LOG().warning() << "ParallelCompress() zlib refused a block of" << size
                                   << "bytes; compressing them in one stream";
            compressed[input] = qCompress(data, size, -1);
            continue;
        }
        compressed[input] = ParallelDeflateFrame(*job, first, count, size);
    }
    return compressed;
}

QByteArray ParallelCompress(const uchar *data, const int size)
{
    return ParallelCompressEach({{data, size}}).front();
}

QByteArray ParallelCompress(const QByteArray &data)
{
    return ParallelCompress(reinterpret_cast<const uchar *>(data.constData()), data.size());
}

} // namespace CommonDRELM::Entries::Results::Space2D
