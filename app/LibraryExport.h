#pragma once

#include <Shared/Logging/Log.h>

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

// Loads the library file; one that does not load is logged with its path and the loader's
// reason, the message beginning with the caller's qualified name and what the file was taken for.
inline bool LoadLibraryFile(QLibrary &library, const char *caller)
{
    if (library.load())
        return true;
    MODULE_LOG().warning() << caller << library.fileName()
                           << " could not be loaded, reason=" << library.errorString();
    return false;
}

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
