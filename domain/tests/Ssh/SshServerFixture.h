#pragma once

// The SSH client's cases against the real OpenSSH server of Testing/SshServer.h.
#include "Devices/DeviceTestSupport.h"

#include <Testing/SshServer.h>

#include <QUrl>

#include <memory>

namespace TrastorTests {

using Testing::ReadTestFile;
using Testing::SshKeyPair;
using Testing::SshServer;
using Testing::SshTestInstallation;
using Testing::WriteTestFile;

// A case with a server of its own and the installation's settings in the server's folder: the
// known hosts in known_hosts there, and the case's further SSH settings. Skips with the reason
// when the server program is missing.
class SshServerTest : public ::testing::Test
{
protected:
    void SetUp() override;

    virtual QString extraServerConfiguration() const { return QString(); }
    virtual QMap<QString, QVariant> installationSettings() const { return {}; }
    QString knownHosts() const { return server.folder() + QStringLiteral("/known_hosts"); }

    SshServer server;
    std::unique_ptr<SshTestInstallation> installation;
};

// The device's address as the SSH client finds it: the device's "connection" attribute names a
// connection node whose "url" is ssh://127.0.0.1.
inline bool ConfigureSshDevice(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const QString &deviceClass, const QString &device)
{
    const QString connection =
        ModulesPath(context, {QStringLiteral("drelm"), QStringLiteral("connections"), device});
    return CreateAttribute(ModulesPath(context, {deviceClass, QStringLiteral("devices"), device,
                                                 QStringLiteral("connection")}),
                           connection) &&
           CreateAttribute(JoinPath({connection, QStringLiteral("url")}),
                           QUrl(QStringLiteral("ssh://127.0.0.1")));
}

} // namespace TrastorTests
