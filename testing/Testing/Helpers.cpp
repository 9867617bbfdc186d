#include "Helpers.h"

#include <QAtomicInt>
#include <QDir>
#include <QTcpServer>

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

quint16 UnusedLoopbackPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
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

} // namespace Testing
