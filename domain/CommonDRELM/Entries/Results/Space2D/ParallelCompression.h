#pragma once

#include <CommonDRELM/Export.h>

#include <QByteArray>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace CommonDRELM::Entries::Results::Space2D {

// Blocks of this size are deflated side by side, each primed with the 32 KiB before it.
constexpr int cParallelCompressionBlock = 128 * 1024;

// The bytes compressed in qCompress's framing (the 4-byte big-endian length, then one zlib
// stream at zlib's default level), so that qUncompress reads them back. Inputs of two blocks
// and more are deflated block by block on the global thread pool, the calling thread among
// the workers; smaller ones, and any input zlib refuses, go through qCompress itself.
TRASTOR_EXPORT QByteArray ParallelCompress(const uchar *data, int size);
// Several inputs at once, their blocks in one queue, so that they share the pool's threads
// instead of the first taking them all; each compressed as ParallelCompress does.
using ParallelCompressionInput = std::pair<const uchar *, int>;
TRASTOR_EXPORT std::vector<QByteArray>
ParallelCompressEach(const std::vector<ParallelCompressionInput> &inputs);
TRASTOR_EXPORT QByteArray ParallelCompress(const QByteArray &data);

} // namespace CommonDRELM::Entries::Results::Space2D
