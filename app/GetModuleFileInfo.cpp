/*
 * Finds the file this code was loaded from by asking the dynamic linker which module contains the
 * function's own address.
 */
#include "GetModuleFileInfo.h"

#include <Shared/Logging/Log.h>

#include <QFile>

#include <cerrno>
#include <dlfcn.h>
#include <link.h>

QFileInfo GetModuleFileInfo()
{
    Dl_info info{};
    link_map *module = nullptr;
    // RTLD_DL_LINKMAP makes dladdr1 store the link map in module; a return of 0 means that no
    // loaded module contains the address.
    if (dladdr1(reinterpret_cast<const void *>(&GetModuleFileInfo), &info,
                reinterpret_cast<void **>(&module), RTLD_DL_LINKMAP) == 0 ||
        !module)
        return QFileInfo(QString());

    // The program itself has no name in its link map; the kernel links to its file.
    const QString path = (module->l_name && *module->l_name)
                             ? QFile::decodeName(module->l_name)
                             : QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (path.isEmpty()) {
        MODULE_LOG().warning() << "GetModuleFileName failed with error: " << errno;
        return QFileInfo(QString());
    }
    // A relative name is resolved against the current directory at the time of this call.
    return QFileInfo(QFileInfo(path).absoluteFilePath());
}
