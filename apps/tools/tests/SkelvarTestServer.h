#pragma once

// The SSH console's device for the tests and the benchmarks: a real OpenSSH server on 127.0.0.1
// that accepts the installation's key pair, made by the key script in the installation's key
// folder, which the connection manager reads too.
#include "Testing/Helpers.h"
#include "Testing/SshServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>

namespace ToolsTests {

// Bounds each blocking step of the console, a log-in to a silent server too.
constexpr int SkelvarTimeoutSeconds = 3;

// The server and the installation, made before the framework core loads the modules.
struct SkelvarServer
{
    Testing::SshServer server;
    std::unique_ptr<Testing::TestInstallation> installation;
    QString skipReason;

    QString overrideFolder() const { return server.folder() + QStringLiteral("/override"); }
    QString knownHosts() const { return server.folder() + QStringLiteral("/known_hosts"); }
};

// Starts the server and makes the installation; empty, or why the console cannot be tested.
inline QString StartSkelvarServer(SkelvarServer &shared)
{
    const QString reason = Testing::SshServer::SkipReason();
    if (!reason.isEmpty())
        return reason;
    if (!shared.server.start())
        return QStringLiteral("the SSH server did not start: ") + shared.server.error();
    const QString keys = shared.server.folder() + QStringLiteral("/keys");
    QProcess script;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("RCC"), QStringLiteral(TOOLS_TEST_RCC));
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral(TOOLS_TEST_KEY_SCRIPT), {keys});
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        return QStringLiteral("the key script failed: ") +
               QString::fromLocal8Bit(script.readAllStandardError());
    // The device accepts the installation's new public key.
    QFile authorized(shared.server.folder() + QStringLiteral("/authorized_keys"));
    if (!authorized.open(QIODevice::Append) ||
        authorized.write(script.readAllStandardOutput()) <= 0)
        return QStringLiteral("cannot authorize the installation's key");
    authorized.close();
    if (!QDir().mkpath(shared.overrideFolder()) ||
        !QFile::setPermissions(shared.overrideFolder(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QStringLiteral("cannot make the override folder");
    shared.installation = std::make_unique<Testing::TestInstallation>(
        shared.server.folder() + QStringLiteral("/installation"),
        QMap<QString, QVariant>{{"SSH/KeyDirectory", keys},
                                {"SSH/KnownHostsFile", shared.knownHosts()},
                                {"SSH/User", Testing::SshServer::userName()},
                                {"SSH/TimeoutSeconds", SkelvarTimeoutSeconds},
                                {"SSH/OverrideDirectory", shared.overrideFolder()}});
    return QString();
}

} // namespace ToolsTests
