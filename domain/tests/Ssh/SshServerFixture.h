#pragma once

// A real OpenSSH server on 127.0.0.1 for the tests of the SSH client: started by the test with a
// temporary configuration, host key and authorized key on a free port, as the user running the
// tests. Installed with Debian's openssh-server (scripts/install-deps).
#include "Devices/DeviceTestSupport.h"

#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <memory>

namespace TrastorTests {

struct SshKeyPair
{
    QString publicKey;  // "ssh-rsa <Base64> <comment>"
    QString privateKey; // PEM text without passphrase
};

class SshServer
{
public:
    static const QString ServerProgram; // /usr/sbin/sshd

    // Empty when the server program is installed; otherwise why the SSH tests skip.
    static QString SkipReason();
    // A new RSA key pair made by ssh-keygen in the folder; empty texts on failure.
    static SshKeyPair MakeKeyPair(const QString &folder, const QString &name);

    SshServer();
    // Stops the server.
    ~SshServer();

    // Makes the host key and the authorized client key pair and starts the server; false with
    // the reason in error(). The extra lines go into the server's configuration.
    bool start(const QString &extraConfiguration = QString());
    // Starts the server again on its port with a new host key.
    bool restartWithNewHostKey();
    void stop();

    quint16 port() const { return m_port; }
    // The login name: the user running the tests.
    static QString userName();
    const SshKeyPair &clientKeys() const { return m_clientKeys; }
    // A folder for the test's own files, removed with the server.
    QString folder() const { return m_folder.path(); }
    QString error() const { return m_error; }

private:
    bool makeHostKey();
    bool launch();

    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    SshKeyPair m_clientKeys;
    int m_hostKeyGeneration = 0;
    QString m_extraConfiguration;
    QString m_error;
};

// The installation's settings (system scope) in a folder of their own while it lives; the SSH
// group holds the given values.
class SshTestInstallation
{
public:
    SshTestInstallation(const QString &folder, const QMap<QString, QVariant> &sshValues);
    ~SshTestInstallation();
};

// Writes the file, making its folder; false when it cannot.
bool WriteTestFile(const QString &path, const QByteArray &content);
// The file's bytes; "<unreadable>" when it cannot be read.
QByteArray ReadTestFile(const QString &path);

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
