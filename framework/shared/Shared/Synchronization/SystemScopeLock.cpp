#include "SystemScopeLock.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Shared::Synchronization {

namespace {

// Tries to find the file of a segment again after its last user removed it under an opener.
const int SystemScopeLockAttachAttempts = 100;

// A folder that only this user can write: a folder (no link) owned by the effective user, which
// neither group nor others may write. With tighten, the user's own folder loses any rights of
// group and others.
bool SystemScopeLockIsPrivateFolder(const QString &path, bool tighten)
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

// Where the segments of this user live: the runtime folder, else a folder of the user's own in
// the temporary folder, else one in the home folder (when another user took the name of the
// one in the temporary folder first). Empty when none is private.
QString SystemScopeLockFolder()
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(runtime) && SystemScopeLockIsPrivateFolder(runtime, false))
        return runtime;
    const QString own = QStringLiteral("suite-runtime-%1").arg(::geteuid());
    for (const QString &folder : {QDir::temp().filePath(own), QDir::home().filePath("." + own)}) {
        ::mkdir(QFile::encodeName(folder).constData(), 0700);
        if (SystemScopeLockIsPrivateFolder(folder, true))
            return folder;
    }
    return QString();
}

// The segment of a key: a file named from the key's hash. A new file is empty, which reads as
// the empty text.
QString SystemScopeLockSegmentPath(const QString &folder, const QString &key)
{
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(folder).filePath(QStringLiteral("suite-scope-lock-") + QString::fromLatin1(hash));
}

// The mark of a user on the first byte of the file, held by every open object of the key:
// shared while it is in use, exclusive (taken only when no other holds one) to remove it.
int SystemScopeLockMark(int file, short type, bool wait)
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

bool SystemScopeLockSameFile(int file, const QByteArray &path)
{
    struct stat opened = {}, named = {};
    return ::fstat(file, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

SystemScopeLock::SystemScopeLock(const QString &key, const int &size)
    : m_program(QCoreApplication::applicationFilePath()), m_key(key), m_size(size)
{
    if (key.isEmpty() || size <= 0) {
        m_error = QStringLiteral("SystemScopeLock: key error (key=\"%1\", size=%2)")
                      .arg(key, QString::number(size));
        return;
    }
    const QString folder = SystemScopeLockFolder();
    if (folder.isEmpty()) {
        m_error = QStringLiteral("SystemScopeLock: no folder that only this user can write");
        return;
    }
    m_valid = attach(SystemScopeLockSegmentPath(folder, key));
}

bool SystemScopeLock::attach(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < SystemScopeLockAttachAttempts; ++attempt) {
        int file;
        do {
            file = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        } while (file < 0 && errno == EINTR);
        if (file < 0) {
            m_error = QStringLiteral("SystemScopeLock: cannot open %1: %2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        if (SystemScopeLockMark(file, F_RDLCK, true) != 0) {
            m_error = QStringLiteral("SystemScopeLock: cannot mark %1 as used: %2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            ::close(file);
            return false;
        }
        // The last user may have removed the file between the open and the mark; then the
        // name leads to a new one, or to none yet.
        if (SystemScopeLockSameFile(file, name)) {
            m_file = file;
            m_path = path;
            return true;
        }
        ::close(file);
    }
    m_error = QStringLiteral("SystemScopeLock: %1 keeps being removed").arg(path);
    return false;
}

void SystemScopeLock::detach()
{
    if (m_file < 0)
        return;
    // Exclusive only when no other object of the key, in any process, still holds the file.
    if (SystemScopeLockMark(m_file, F_WRLCK, false) == 0) {
        const QByteArray name = QFile::encodeName(m_path);
        if (SystemScopeLockSameFile(m_file, name))
            ::unlink(name.constData());
    }
    ::close(m_file);
    m_file = -1;
}

SystemScopeLock::~SystemScopeLock()
{
    clear();
    detach();
}

bool SystemScopeLock::isValid() const
{
    return m_valid;
}

bool SystemScopeLock::hasError() const
{
    return !m_error.isEmpty();
}

QString SystemScopeLock::getErrorString() const
{
    return m_error;
}

QString SystemScopeLock::filePath() const
{
    return m_path;
}

bool SystemScopeLock::tryToUse()
{
    if (!m_valid)
        return false;
    QString text;
    bool taken = false;
    bool checked = false;
    bool running = false;
    // Nothing is logged while the segment is locked: logging takes locks of its own.
    if (lock()) {
        text = read();
        checked = true;
        running = IsRunningUser(text);
        if (!running) {
            write(ownEntry());
            taken = true;
        }
        unlock();
    }
    if (checked)
        logRunningUser(text, running);
    if (!taken) {
        MODULE_LOG().log() << "SystemScopeLock::tryToUse() could not use shared memory with key="
                           << m_key << " the memory is used through=" << text;
    }
    return taken;
}

bool SystemScopeLock::isInUse()
{
    if (!m_valid)
        return false;
    return isRunningUser(getData());
}

QString SystemScopeLock::getData()
{
    if (!m_valid || !lock())
        return QString();
    const QString text = read();
    unlock();
    return text;
}

bool SystemScopeLock::appendData(const QString &text)
{
    if (!m_valid)
        return false;
    QString data = QStringLiteral("|%1").arg(text);
    if (lock()) {
        data = QStringLiteral("%1|%2").arg(read(), text);
        write(data);
        unlock();
    }
    MODULE_LOG().debug() << "SystemScopeLock::appendData() new data=" << data
                         << ", appended=" << text;
    return true;
}

bool SystemScopeLock::clear()
{
    if (!m_valid)
        return false;
    const QString expected = ownEntry();
    QString current;
    if (lock()) {
        current = read();
        if (current == expected)
            write(QString());
        unlock();
    }
    MODULE_LOG().debug() << "SystemScopeLock::clear() current data=" << current
                         << ", expected data=" << expected;
    return current == expected;
}

bool SystemScopeLock::lock()
{
    // Per open file: another SystemScopeLock of the key, in this process or another, waits.
    int result;
    do {
        result = ::flock(m_file, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    const int error = errno;
    MODULE_LOG().warning() << "SystemScopeLock::lock() could not lock the shared memory with key="
                           << m_key << " error=" << QString::fromLocal8Bit(std::strerror(error));
    return false;
}

void SystemScopeLock::unlock()
{
    ::flock(m_file, LOCK_UN);
}

QString SystemScopeLock::ownEntry() const
{
    return QStringLiteral("%1|%2").arg(QString::number(QCoreApplication::applicationPid()),
                                       m_program);
}

QString SystemScopeLock::read() const
{
    QByteArray bytes(m_size, '\0');
    ssize_t count;
    do {
        count = ::pread(m_file, bytes.data(), size_t(bytes.size()), 0);
    } while (count < 0 && errno == EINTR);
    if (count <= 0)
        return QString();
    bytes.truncate(int(count));
    return QString::fromLocal8Bit(bytes.constData(), int(qstrnlen(bytes.constData(), uint(count))));
}

void SystemScopeLock::write(const QString &text)
{
    QByteArray bytes = text.toLocal8Bit();
    bytes.truncate(m_size - 1);
    bytes.append('\0');
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::pwrite(m_file, bytes.constData() + written,
                                       size_t(bytes.size() - written), off_t(written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        written += count;
    }
}

bool SystemScopeLock::IsRunningUser(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (fields.isEmpty())
        return false;
    const int processId = int(fields.at(0).toUInt());
    // A text that names its program holds only while that program runs under the id: an id
    // taken over by another program after the holder died leaves a stale text.
    const QStringList entry = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (entry.size() >= 2 && !entry.at(1).isEmpty())
        return Shared::CheckIfProcessRunsProgram(processId, entry.at(1));
    return Shared::CheckIfProcessIdIsRunning(processId);
}

void SystemScopeLock::logRunningUser(const QString &text, bool running) const
{
    const QStringList fields = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (fields.isEmpty())
        return;
    MODULE_LOG().log() << "SystemScopeLock::isInUse() process=" << fields.value(1)
                       << " with id=" << fields.at(0).toUInt() << " is currently "
                       << (running ? "running" : "NOT running");
}

bool SystemScopeLock::isRunningUser(const QString &text) const
{
    const bool running = IsRunningUser(text);
    logRunningUser(text, running);
    return running;
}

} // namespace Shared::Synchronization
