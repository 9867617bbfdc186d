/*
 * Flushes a QSaveFile until its buffer is empty, then commits it, or cancels on an error.
 */
#include "SaveFileCommit.h"

#include <QSaveFile>

namespace Bramlet::AppConfig::Backends::utils {

bool CommitSaveFile(QSaveFile &file)
{
    while (file.bytesToWrite() > 0) {
        if (!file.flush()) {
            file.cancelWriting();
            return false;
        }
    }
    // Also catches an earlier failed write that left nothing to flush.
    if (file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace Bramlet::AppConfig::Backends::utils
