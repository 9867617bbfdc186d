#include "LibraryState.h"

#include <Shared/Logging/Log.h>

#include <QFile>

#include <cerrno>
#include <dlfcn.h>

namespace Bramlet::Core {

namespace {

QAtomicInt libraryStateValue(LibraryStopped);
QReadWriteLock AppConfigRepositoryLock(QReadWriteLock::Recursive);
QReadWriteLock AppDataRepositoryLock(QReadWriteLock::Recursive);
QReadWriteLock libraryStateSearchPathLock(QReadWriteLock::Recursive);

bool LibraryStateFindModule(Dl_info &info)
{
    return dladdr(reinterpret_cast<const void *>(&GetCurrentModule), &info) != 0;
}

} // namespace

QAtomicInt &GetLibraryState()
{
    return libraryStateValue;
}

QReadWriteLock *GetAppConfigRepositoryLock()
{
    return &AppConfigRepositoryLock;
}

QReadWriteLock *GetAppDataRepositoryLock()
{
    return &AppDataRepositoryLock;
}

QReadWriteLock *GetPluginSearchPathLock()
{
    return &libraryStateSearchPathLock;
}

QFileInfo GetModuleFileInfo()
{
    Dl_info info{};
    if (!LibraryStateFindModule(info) || !info.dli_fname || !*info.dli_fname) {
        MODULE_LOG().warning() << "GetModuleFileName failed with error: " << errno;
        return QFileInfo(QString());
    }
    return QFileInfo(QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath());
}

void *GetCurrentModule()
{
    Dl_info info{};
    return LibraryStateFindModule(info) ? info.dli_fbase : nullptr;
}

} // namespace Bramlet::Core
