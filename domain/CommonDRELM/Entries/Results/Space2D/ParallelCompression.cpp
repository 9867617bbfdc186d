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

// The blocks of one input, taken one at a time by whichever thread is free. The state outlives
// the call when a pool thread starts after every block was taken: such a thread only reads
// the next index and leaves.
struct ParallelDeflateJob
{
    const uchar *data = nullptr;
    int size = 0;
    int blocks = 0;
    std::atomic<int> next{0};
    std::vector<QByteArray> outputs;
    std::vector<uLong> checksums;
    std::atomic<bool> failed{false};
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
    for (int index = job.next.fetch_add(1); index < job.blocks; index = job.next.fetch_add(1)) {
        const int begin = index * cParallelCompressionBlock;
        const int length = std::min(cParallelCompressionBlock, job.size - begin);
        if (!DeflateParallelBlock(job.data, begin, length, index == job.blocks - 1,
                                  job.outputs[size_t(index)]))
            job.failed = true;
        job.checksums[size_t(index)] =
            adler32(adler32(0, Z_NULL, 0), job.data + begin, uInt(length));
        std::lock_guard<std::mutex> locker(job.lock);
        if (++job.done == job.blocks)
            job.finished.notify_all();
    }
}

} // namespace

QByteArray ParallelCompress(const uchar *data, const int size)
{
    if (size < 2 * cParallelCompressionBlock)
        return qCompress(data, size, -1);

    auto job = std::make_shared<ParallelDeflateJob>();
    job->data = data;
    job->size = size;
    job->blocks = (size + cParallelCompressionBlock - 1) / cParallelCompressionBlock;
    job->outputs.resize(size_t(job->blocks));
    job->checksums.resize(size_t(job->blocks));
    // Only idle or new pool threads help; a busy pool (or none, late in the process's exit)
    // leaves the blocks to the calling thread, which never waits for a block nobody has taken.
    QThreadPool *const pool = QThreadPool::globalInstance();
    const int helpers = pool ? std::min(job->blocks - 1, QThread::idealThreadCount() - 1) : 0;
    for (int helper = 0; helper < helpers; ++helper)
        if (!pool->tryStart([job] { RunParallelDeflate(*job); }))
            break;
    RunParallelDeflate(*job);
    {
        std::unique_lock<std::mutex> locker(job->lock);
        job->finished.wait(locker, [&job] { return job->done == job->blocks; });
    }
    if (job->failed) {
        MODULE_LOG().warning() << "ParallelCompress() zlib refused a block of" << size
                               << "bytes; compressing them in one stream";
        return qCompress(data, size, -1);
    }

    uLong checksum = job->checksums.front();
    qsizetype total = 4 + qsizetype(sizeof(cZlibHeader)) + 4;
    for (int index = 0; index < job->blocks; ++index) {
        total += job->outputs[size_t(index)].size();
        if (index > 0) {
            const int length =
                std::min(cParallelCompressionBlock, size - index * cParallelCompressionBlock);
            checksum = adler32_combine(checksum, job->checksums[size_t(index)], z_off_t(length));
        }
    }
    QByteArray compressed(int(total), Qt::Uninitialized);
    char *out = compressed.data();
    qToBigEndian(quint32(size), out);
    out += 4;
    std::memcpy(out, cZlibHeader, sizeof(cZlibHeader));
    out += sizeof(cZlibHeader);
    for (const QByteArray &block : job->outputs) {
        std::memcpy(out, block.constData(), size_t(block.size()));
        out += block.size();
    }
    qToBigEndian(quint32(checksum), out);
    return compressed;
}

QByteArray ParallelCompress(const QByteArray &data)
{
    return ParallelCompress(reinterpret_cast<const uchar *>(data.constData()), data.size());
}

} // namespace CommonDRELM::Entries::Results::Space2D
