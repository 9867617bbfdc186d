#pragma once

#include <CommonDRELM/Export.h>

#include <QByteArray>
#include <QtGlobal>

namespace CommonDRELM::Entries::Results::Space2D {

// Blocks of this size are deflated side by side, each primed with the 32 KiB before it.
constexpr int cParallelCompressionBlock = 128 * 1024;

// The bytes compressed in qCompress's framing (the 4-byte big-endian length, then one zlib
// stream at zlib's default level), so that qUncompress reads them back. Inputs of two blocks
// and more are deflated block by block on the global thread pool, the calling thread among
// the workers; smaller ones, and any input zlib refuses, go through qCompress itself.
TRASTOR_EXPORT QByteArray ParallelCompress(const uchar *data, int size);
TRASTOR_EXPORT QByteArray ParallelCompress(const QByteArray &data);

} // namespace CommonDRELM::Entries::Results::Space2D
