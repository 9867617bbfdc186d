#pragma once

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

// The function a library file exports itself, or null. A lookup in a loaded library also finds
// the exports of the libraries it links (a module linking the domain library would seem to
// export the domain library's functions); those are not the file's own.
template<typename Function> Function ResolveLibraryExport(QLibrary &library, const char *name)
{
    const QFunctionPointer function = library.resolve(name);
    if (!function)
        return nullptr;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(function), &info) == 0 || !info.dli_fname)
        return nullptr;
    if (QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath() !=
        QFileInfo(library.fileName()).canonicalFilePath())
        return nullptr;
    return reinterpret_cast<Function>(function);
}
