/*
 * Keeps a small text in one file per key and uses it to let one process at a time claim that key.
 * The text is read and written between lock() and unlock(), so other holders of the key see each
 * change as a single step; the claim is the text itself and outlasts that short lock. It counts
 * only while the process it names still runs, so a crashed holder blocks nobody. Validity is
 * settled on construction: an object that could not open its file answers false or an empty text.
 */
#include "SystemScopeLock.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/file.h>
#include <unistd.h>

namespace Shared::Synchronization {

namespace {

// The segment of a key: a file named from the key's hash. A new file is empty, which reads as
// the empty text.
QString SystemScopeLockSegmentPath(const QString &folder, const QString &key)
{
    // The hash gives 40 hex digits for any key, so a slash or an overlong key cannot spoil the
    // file name.
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(folder).filePath(QStringLiteral("suite-scope-lock-") + QString::fromLatin1(hash));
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
    const QString folder = UserLockFile::Folder();
    if (folder.isEmpty()) {
        m_error = QStringLiteral("SystemScopeLock: no folder that only this user can write");
        return;
    }
    const QString error = m_file.open(SystemScopeLockSegmentPath(folder, key));
    if (!error.isEmpty())
        m_error = QStringLiteral("SystemScopeLock: ") + error;
    // Every failure above also sets the error text, so exactly one of isValid() and hasError() is
    // true for the object's whole life.
    m_valid = error.isEmpty();
}

SystemScopeLock::~SystemScopeLock()
{
    // Needs the descriptor, so it comes before close(). Other objects may keep the file alive, and
    // this entry must not stay in it.
    clear();
    m_file.close();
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
    return m_file.path();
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

// The answer may be outdated on return, as the segment's lock is released before the process is
// checked. To claim the key, call tryToUse() without asking here first.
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
        // Both arguments go in at one pass, so a %2 inside the stored text is not taken for a
        // placeholder.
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
        // Only an exact match is emptied: once "closingdown" is appended the text is
        // 1234|/usr/bin/app|closingdown, which stays and turns stale when the process ends.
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
    // A signal can break off the wait; that is no failure, so the call is repeated.
    do {
        result = ::flock(m_file.handle(), LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    // Saved first, because logging may overwrite errno.
    const int error = errno;
    MODULE_LOG().warning() << "SystemScopeLock::lock() could not lock the shared memory with key="
                           << m_key << " error=" << QString::fromLocal8Bit(std::strerror(error));
    return false;
}

void SystemScopeLock::unlock()
{
    ::flock(m_file.handle(), LOCK_UN);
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
        count = ::pread(m_file.handle(), bytes.data(), size_t(bytes.size()), 0);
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
    // The file is never shortened, so this zero ends the text: emptying 1234|/usr/bin/app
    // overwrites just the 1, and read() stops there.
    bytes.append('\0');
    qint64 written = 0;
    // pwrite may store fewer bytes than asked, so the loop goes on from where it stopped.
    while (written < bytes.size()) {
        const ssize_t count = ::pwrite(m_file.handle(), bytes.constData() + written,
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
    // Empty parts are kept so that the program stays at place 1: 1234||closingdown has none there
    // and is judged by its id alone, where skipping would make closingdown the program.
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
