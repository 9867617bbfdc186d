#pragma once

class QSaveFile;

namespace Bramlet::AppConfig::Backends::utils {

// Writes out everything still buffered and only then replaces the target file. QSaveFile's own
// commit renames the new file even when flushing its last buffered bytes failed, which would
// put a cut-off file in place of the old one; here a failed write leaves the old file as it
// was.
bool CommitSaveFile(QSaveFile &file);

} // namespace Bramlet::AppConfig::Backends::utils
