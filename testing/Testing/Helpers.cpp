#include "Helpers.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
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
