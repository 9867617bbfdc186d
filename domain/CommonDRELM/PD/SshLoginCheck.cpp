#include "CommonDRELM/PD/SshLoginCheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>

#include <libssh/libssh.h>

#include <algorithm>

namespace CommonDRELM::PD {

namespace {

// The look at the server after a failed log-in waits no longer than this.
const int LoginCheckLongestWaitSeconds = 3;

QString LoginCheckText(const char *text)
{
    return QCoreApplication::translate("CommonDRELM::PD::SshLoginCheck", text);
}

QString LoginCheckFileProblem(const QString &path)
{
    if (!QFileInfo::exists(path))
        return LoginCheckText("The SSH key file %1 is missing.").arg(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoginCheckText("The SSH key file %1 cannot be read: %2.")
            .arg(path, file.errorString());
    if (file.size() == 0)
        return LoginCheckText("The SSH key file %1 is empty.").arg(path);
    return QString();
}

// The host key of the server against the known-hosts file; true when it differs from the
// recorded one. False when the greeting fails (greeted is then false): closed tells a server that
// ended the connection before the time-out from one that let it run out.
bool LoginCheckHostKeyChanged(const QString &host, const quint16 &port, const long &timeout,
                              const QString &knownHostsFile, bool &greeted, bool &closed)
{
    greeted = false;
    closed = false;
    ssh_session session = ssh_new();
    if (!session)
        return false;
    const QByteArray hostText = host.toLatin1();
    const QByteArray knownHosts = QFile::encodeName(knownHostsFile);
    const int portNumber = port;
    const int processConfiguration = 0;
    const int verbosity = SSH_LOG_NOLOG;
    ssh_options_set(session, SSH_OPTIONS_HOST, hostText.constData());
    ssh_options_set(session, SSH_OPTIONS_PORT, &portNumber);
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeout);
    ssh_options_set(session, SSH_OPTIONS_LOG_VERBOSITY, &verbosity);
    ssh_options_set(session, SSH_OPTIONS_PROCESS_CONFIG, &processConfiguration);
    ssh_options_set(session, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData());
    ssh_options_set(session, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, knownHosts.constData());
    bool changed = false;
    QElapsedTimer waited;
    waited.start();
    if (ssh_connect(session) != SSH_OK) {
        // A time-out takes the whole wait; a closed connection fails at once.
        closed = waited.elapsed() < timeout * 1000 / 2;
    } else {
        greeted = true;
        const auto known = ssh_session_is_known_server(session);
        changed = known == SSH_KNOWN_HOSTS_CHANGED || known == SSH_KNOWN_HOSTS_OTHER;
        ssh_disconnect(session);
    }
    ssh_free(session);
    return changed;
}

} // namespace

QString SshKeyPairProblem(const QString &directory)
{
    const QString publicPath = directory + QStringLiteral("/public_key");
    const QString privatePath = directory + QStringLiteral("/private_key");
    QString problem = LoginCheckFileProblem(publicPath);
    if (!problem.isEmpty())
        return problem;
    // As OpenSSH does: a private key that others may read or change is no secret of the owner's.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (QFileInfo::exists(privatePath) && (QFile::permissions(privatePath) & others))
        return LoginCheckText("The private key %1 may be read by others: make it readable by its "
                              "owner only (chmod 600 %1).")
            .arg(privatePath);
    return LoginCheckFileProblem(privatePath);
}

QString SshLoginFailureReason(const QString &host, const quint16 &port, const int &timeoutSeconds,
                              const QString &knownHostsFile, const QString &userName)
{
    const QString address = QStringLiteral("%1:%2").arg(host).arg(port);
    const int wait = std::clamp(timeoutSeconds, 1, LoginCheckLongestWaitSeconds);
    QTcpSocket socket;
    socket.connectToHost(host, port);
    if (!socket.waitForConnected(wait * 1000)) {
        const QAbstractSocket::SocketError error = socket.error();
        if (error == QAbstractSocket::ConnectionRefusedError)
            return LoginCheckText("Nothing answers at %1: the port is closed.").arg(address);
        // A connection the server takes and resets at once may fail here already, with one of
        // these; the look at the greeting below tells it from a server that does not answer.
        const bool ended = error == QAbstractSocket::RemoteHostClosedError ||
                           error == QAbstractSocket::UnfinishedSocketOperationError;
        if (!ended)
            return LoginCheckText("No answer from %1 within %2 s: %3.")
                .arg(address)
                .arg(wait)
                .arg(socket.errorString());
    }
    socket.abort();

    bool greeted = false;
    bool closed = false;
    if (LoginCheckHostKeyChanged(host, port, wait, knownHostsFile, greeted, closed))
        return LoginCheckText("The host key of %1 differs from the one recorded in %2. If the "
                              "device's key was changed on purpose, remove the line of %3 from "
                              "that file and connect again.")
            .arg(address, knownHostsFile, host);
    if (!greeted && closed)
        return LoginCheckText("The server at %1 closed the connection during the SSH greeting.")
            .arg(address);
    if (!greeted)
        return LoginCheckText("The server at %1 took the connection but did not answer within "
                              "%2 s.")
            .arg(address)
            .arg(timeoutSeconds);
    return LoginCheckText("The device at %1 refused the key of the user %2.")
        .arg(address, userName);
}

} // namespace CommonDRELM::PD
