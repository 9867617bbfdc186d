#include "Helpers.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTcpServer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

bool WaitUntil(const std::function<bool()> &predicate, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!predicate()) {
        if (deadline.hasExpired())
            return predicate();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

QByteArray ProcessStatusField(const qint64 process, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).simplified().split(' ').value(0);
    }
    return QByteArray();
}

quint16 UnusedLoopbackPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

quint16 RefusingLoopbackPort()
{
    // Bound without SO_REUSEADDR, so that nobody else binds the port, even with that option.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        return 0;
    }
    // The descriptor stays open until the process ends.
    return ntohs(address.sin_port);
}

QString BuildPath(const QString &relative)
{
    // Test executables live in <build>/bin.
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
        .absoluteFilePath(relative);
}

QString UniqueName(const QString &base)
{
    static QAtomicInt counter;
    return base + QStringLiteral("_") + QString::number(counter.fetchAndAddOrdered(1));
}

namespace {

QSettings TestInstallationSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::SystemScope,
                     QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

} // namespace

TestInstallation::TestInstallation(const QString &folder, const QMap<QString, QVariant> &values)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folder);
    QSettings installation = TestInstallationSettings();
    installation.clear();
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        installation.setValue(value.key(), value.value());
    installation.sync();
}

TestInstallation::~TestInstallation()
{
    QSettings installation = TestInstallationSettings();
    installation.clear();
    installation.sync();
}

} // namespace Testing
