#include "UserLockFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Shared::Synchronization {

namespace {

// Tries to find the file again after its last user removed it under an opener.
const int UserLockFileOpenAttempts = 100;

// A folder (no link) owned by the effective user, which neither group nor others may write.
// With tighten, the user's own folder loses any rights of group and others.
bool UserLockFileIsPrivateFolder(const QString &path, bool tighten)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (path.isEmpty() || ::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    if (tighten && (info.st_mode & 077) != 0)
        return ::chmod(name.constData(), 0700) == 0;
    return (info.st_mode & 022) == 0;
}

// The in-use mark on the first byte of the file, held by every open object: shared while it is
// in use, exclusive (taken only when no other holds one) to remove it.
int UserLockFileMark(int file, short type, bool wait)
{
    struct flock mark = {};
    mark.l_type = type;
    mark.l_whence = SEEK_SET;
    mark.l_start = 0;
    mark.l_len = 1;
    int result;
    do {
        result = ::fcntl(file, wait ? F_OFD_SETLKW : F_OFD_SETLK, &mark);
    } while (result != 0 && errno == EINTR);
    return result;
}

bool UserLockFileIsNamed(int file, const QByteArray &path)
{
    struct stat opened = {}, named = {};
    return ::fstat(file, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

QString UserLockFile::Folder()
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(runtime) && UserLockFileIsPrivateFolder(runtime, false))
        return runtime;
    const QString own = QStringLiteral("suite-runtime-%1").arg(::geteuid());
    for (const QString &folder : {QDir::temp().filePath(own), QDir::home().filePath("." + own)}) {
        ::mkdir(QFile::encodeName(folder).constData(), 0700);
        if (UserLockFileIsPrivateFolder(folder, true))
            return folder;
    }
    return QString();
}

UserLockFile::~UserLockFile()
{
    close();
}

QString UserLockFile::open(const QString &path)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < UserLockFileOpenAttempts; ++attempt) {
        int file;
        do {
            file = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        } while (file < 0 && errno == EINTR);
        if (file < 0)
            return QStringLiteral("cannot open %1: %2")
                .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (UserLockFileMark(file, F_RDLCK, true) != 0) {
            const QString error = QStringLiteral("cannot mark %1 as used: %2")
                                      .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            ::close(file);
            return error;
        }
        // The last user may have removed the file between the open and the mark; then the
        // name leads to a new one, or to none yet.
        if (UserLockFileIsNamed(file, name)) {
            m_file = file;
            m_path = path;
            return QString();
        }
        ::close(file);
    }
    return QStringLiteral("%1 keeps being removed").arg(path);
}

void UserLockFile::close()
{
    if (m_file < 0)
        return;
    // Exclusive only when no other object, in any process, still holds the file.
    if (UserLockFileMark(m_file, F_WRLCK, false) == 0) {
        const QByteArray name = QFile::encodeName(m_path);
        if (UserLockFileIsNamed(m_file, name))
            ::unlink(name.constData());
    }
    ::close(m_file);
    m_file = -1;
}

int UserLockFile::handle() const
{
    return m_file;
}

QString UserLockFile::path() const
{
    return m_path;
}

} // namespace Shared::Synchronization
