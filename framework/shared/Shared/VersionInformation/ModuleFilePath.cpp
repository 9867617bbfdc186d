/*
 * Finds the absolute path of the binary that contains this code and that of the running program,
 * with an empty text on failure.
 */
#include "ModuleFilePath.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <dlfcn.h>
#include <unistd.h>

namespace Shared::VersionInformation {

QString GetOwnModuleFilePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&GetOwnModuleFilePath), &info) == 0 ||
        !info.dli_fname || !*info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

QString GetProgramFilePath(int *errorCode)
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
    // readlink cuts a long path without telling, so a full buffer counts as too long; it also adds
    // no zero, hence the explicit length below.
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof(buffer))) {
        if (errorCode)
            *errorCode = length < 0 ? errno : ENAMETOOLONG;
        return QString();
    }
    return QFile::decodeName(QByteArray(buffer, static_cast<int>(length)));
}

} // namespace Shared::VersionInformation
