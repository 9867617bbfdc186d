#include <Shared/Synchronization/SystemScopeLock.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QCoreApplication>

#include <cstring>

namespace Shared::Synchronization {

SystemScopeLock::SystemScopeLock(const QString &key, const int &size)
    : m_program(QCoreApplication::applicationFilePath()), m_memory(key)
{
    // A new segment is zero-filled by the system. Zeroing it here again could wipe the entry of
    // a process that attached and took the lock in between.
    m_memory.create(size, QSharedMemory::ReadWrite);
    m_valid = m_memory.error() == QSharedMemory::NoError ||
              m_memory.error() == QSharedMemory::AlreadyExists;
}

SystemScopeLock::~SystemScopeLock()
{
    clear();
    m_memory.detach();
}

bool SystemScopeLock::isValid() const
{
    return m_valid;
}

bool SystemScopeLock::hasError() const
{
    return m_memory.error() != QSharedMemory::NoError &&
           m_memory.error() != QSharedMemory::AlreadyExists;
}

QString SystemScopeLock::getErrorString() const
{
    return hasError() ? m_memory.errorString() : QString();
}

bool SystemScopeLock::tryToUse()
{
    if (!m_valid)
        return false;
    QString text;
    bool taken = false;
    bool checked = false;
    bool running = false;
    // Nothing is logged while the memory is locked: logging takes locks of its own.
    if (attach() && m_memory.lock()) {
        text = read();
        checked = true;
        running = IsRunningUser(text);
        if (!running) {
            write(ownEntry());
            taken = true;
        }
        m_memory.unlock();
    }
    if (checked)
        logRunningUser(text, running);
    if (!taken) {
        MODULE_LOG().log() << "SystemScopeLock::tryToUse() could not use shared memory with key="
                           << m_memory.key() << " the memory is used through=" << text;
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
    if (!m_valid || !attach() || !m_memory.lock())
        return QString();
    const QString text = read();
    m_memory.unlock();
    return text;
}

bool SystemScopeLock::appendData(const QString &text)
{
    if (!m_valid)
        return false;
    QString data = QStringLiteral("|%1").arg(text);
    if (attach() && m_memory.lock()) {
        data = QStringLiteral("%1|%2").arg(read(), text);
        write(data);
        m_memory.unlock();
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
    if (attach() && m_memory.lock()) {
        current = read();
        if (current == expected)
            std::memset(m_memory.data(), 0, size_t(m_memory.size()));
        m_memory.unlock();
    }
    MODULE_LOG().debug() << "SystemScopeLock::clear() current data=" << current
                         << ", expected data=" << expected;
    return current == expected;
}

bool SystemScopeLock::attach()
{
    if (m_memory.isAttached() || m_memory.attach(QSharedMemory::ReadWrite))
        return true;
    MODULE_LOG().warning()
        << "SystemScopeLock::getData() could not attach to the shared memory with key="
        << m_memory.key() << " error=" << m_memory.errorString();
    return false;
}

QString SystemScopeLock::ownEntry() const
{
    return QStringLiteral("%1|%2").arg(QString::number(QCoreApplication::applicationPid()),
                                       m_program);
}

QString SystemScopeLock::read() const
{
    const char *data = static_cast<const char *>(m_memory.constData());
    return QString::fromLocal8Bit(data, int(qstrnlen(data, uint(m_memory.size()))));
}

void SystemScopeLock::write(const QString &text)
{
    QByteArray bytes = text.toLocal8Bit();
    bytes.truncate(m_memory.size() - 1);
    char *data = static_cast<char *>(m_memory.data());
    std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    data[bytes.size()] = '\0';
}

bool SystemScopeLock::IsRunningUser(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    return !fields.isEmpty() && Shared::CheckIfProcessIdIsRunning(int(fields.at(0).toUInt()));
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
