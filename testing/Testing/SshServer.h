#pragma once

#include "Testing/Helpers.h"

// A real OpenSSH server on 127.0.0.1 for the tests of SSH clients: started by the test with a
// temporary configuration, host key and authorized key on a free port, as the user running the
// tests. Installed with Debian's openssh-server (scripts/install-deps).
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace Testing {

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
    // Ends every open session as a dying device would (its session processes are killed); the
    // server goes on listening. The number of sessions ended.
    int endSessions();
    // Stops every open session without ending it, as a device that hangs (SIGSTOP to the session
    // processes), and lets them go on again; the number of session processes signalled.
    int stopSessions();
    int continueSessions();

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
    // Sends the signal to every process below the listening server.
    int signalSessions(const int &signalNumber);

    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    SshKeyPair m_clientKeys;
    int m_hostKeyGeneration = 0;
    QString m_extraConfiguration;
    QString m_error;
};

// A test installation whose SSH group holds the given values.
class SshTestInstallation : public TestInstallation
{
public:
    SshTestInstallation(const QString &folder, const QMap<QString, QVariant> &sshValues);
};

// Writes the file, making its folder; false when it cannot.
bool WriteTestFile(const QString &path, const QByteArray &content);
// The file's bytes; "<unreadable>" when it cannot be read.
QByteArray ReadTestFile(const QString &path);

} // namespace Testing
