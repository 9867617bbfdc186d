/*
 * Runs sshd as a child process for the tests. start() makes a client key pair, the authorized_keys
 * file and a host key in the temporary folder; launch() then writes the configuration and reads
 * sshd's log until it reports that it listens. restartWithNewHostKey() builds on an earlier
 * successful start(), whose port, client keys and extra lines it reuses. The session methods find
 * their targets by walking the process tree below the running server.
 */
#include "Testing/SshServer.h"

#include "Testing/Helpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QSettings>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace Testing {

namespace {

// Generous: key generation and the server's start take seconds on a loaded machine.
const int SshFixtureWaitMs = 60000;
const int SshFixtureLaunchAttempts = 5;

bool SshFixtureWriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

QByteArray SshFixtureReadFile(const QString &path)
{
    // An unreadable file and an empty one look the same here; start() takes an empty private key
    // as failure.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SshFixtureKeygen(const QStringList &arguments)
{
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), arguments);
    // waitForFinished() is also false when ssh-keygen could not be started, so a missing program
    // ends up as a plain false.
    return keygen.waitForFinished(SshFixtureWaitMs) &&
           keygen.exitStatus() == QProcess::NormalExit && keygen.exitCode() == 0;
}

} // namespace

const QString SshServer::ServerProgram = QStringLiteral("/usr/sbin/sshd");

QString SshServer::SkipReason()
{
    if (!QFileInfo(ServerProgram).isExecutable())
        return ServerProgram + QStringLiteral(" is not installed (Debian package openssh-server)");
    return QString();
}

SshKeyPair SshServer::MakeKeyPair(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).absoluteFilePath(name);
    // ssh-keygen asks before it overwrites a key file, and nobody would answer, so leftovers go
    // first.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".pub"));
    if (!SshFixtureKeygen(
            {"-q", "-t", "rsa", "-b", "2048", "-m", "PEM", "-N", "", "-C", name, "-f", path}))
        return {};
    return {QString::fromLatin1(SshFixtureReadFile(path + QStringLiteral(".pub"))),
            QString::fromLatin1(SshFixtureReadFile(path))};
}

QString SshServer::userName()
{
    // getpwuid() gives null for a user id without an account entry, as can happen in a container;
    // the name is then empty.
    const passwd *entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

SshServer::SshServer() = default;

SshServer::~SshServer()
{
    stop();
}

bool SshServer::makeHostKey()
{
    // The number goes into the key's comment, which tells the keys apart: "host1" after the first
    // start, "host2" after a restart.
    ++m_hostKeyGeneration;
    const QString path = m_folder.filePath(QStringLiteral("host_key"));
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".pub"));
    if (!SshFixtureKeygen({"-q", "-t", "ed25519", "-N", "", "-C",
                           QStringLiteral("host%1").arg(m_hostKeyGeneration), "-f", path})) {
        m_error = QStringLiteral("ssh-keygen could not make a host key");
        return false;
    }
    return true;
}

bool SshServer::start(const QString &extraConfiguration)
{
    m_extraConfiguration = extraConfiguration;
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // sshd started by root insists on its privilege separation folder, which the service makes
    // at boot.
    if (getuid() == 0 && !QDir().mkpath(QStringLiteral("/run/sshd"))) {
        m_error = QStringLiteral("/run/sshd is missing and cannot be made");
        return false;
    }
    m_clientKeys = MakeKeyPair(m_folder.path(), QStringLiteral("client_key"));
    if (m_clientKeys.privateKey.isEmpty()) {
        m_error = QStringLiteral("ssh-keygen could not make the client key");
        return false;
    }
    if (!SshFixtureWriteFile(m_folder.filePath(QStringLiteral("authorized_keys")),
                             m_clientKeys.publicKey.toLatin1()) ||
        !makeHostKey())
        return false;
    // The port is chosen before sshd binds it, so another process can take it in between; each
    // attempt therefore picks a new one. After the last, error() holds that launch's reason.
    for (int attempt = 0; attempt < SshFixtureLaunchAttempts; ++attempt) {
        m_port = UnusedLoopbackPort();
        if (launch())
            return true;
    }
    return false;
}

bool SshServer::restartWithNewHostKey()
{
    // sshd loads its host key as it starts, so the old process has to go first. The port stays the
    // same: a client sees a known address with a changed identity.
    stop();
    return makeHostKey() && launch();
}

bool SshServer::launch()
{
    const QString config = m_folder.filePath(QStringLiteral("sshd_config"));
    // The extra lines are appended after the arg() calls, so a percent sign in them stays as
    // written. For most keywords sshd keeps the first value it reads, so such a line cannot
    // override one set above it.
    const QString lines = QStringLiteral("ListenAddress 127.0.0.1\n"
                                         "Port %1\n"
                                         "HostKey %2/host_key\n"
                                         "PidFile %2/sshd.pid\n"
                                         "AuthorizedKeysFile %2/authorized_keys\n"
                                         "StrictModes no\n"
                                         "UsePAM no\n"
                                         "PubkeyAuthentication yes\n"
                                         "PasswordAuthentication no\n"
                                         "KbdInteractiveAuthentication no\n"
                                         "PermitRootLogin prohibit-password\n"
                                         // The sessions' shell reads its start files from
                                         // the fixture's folder, none: what the machine's
                                         // user runs at each start (a lock it waits for)
                                         // stays out of the tests.
                                         "SetEnv HOME=%2\n"
                                         "LogLevel INFO\n")
                              .arg(m_port)
                              .arg(m_folder.path()) +
                          m_extraConfiguration;
    if (!SshFixtureWriteFile(config, lines.toLatin1())) {
        m_error = QStringLiteral("cannot write ") + config;
        return false;
    }
    // With -e sshd logs to standard error; merging the channels lets readAll() below see that log.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // -D keeps sshd in the foreground, so m_process is the listener itself and its process id is
    // the root from which signalSessions() starts.
    m_process.start(ServerProgram, {"-D", "-e", "-f", config});
    QByteArray output;
    const QByteArray ready = QByteArrayLiteral("Server listening on 127.0.0.1 port ");
    QDeadlineTimer deadline(SshFixtureWaitMs);
    // The log can arrive in pieces, so the text is searched in everything read so far. An sshd
    // that exits early, for example because the port is taken, ends the loop before the deadline.
    while (!output.contains(ready) && !deadline.hasExpired() &&
           m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        output += m_process.readAll();
    }
    if (output.contains(ready))
        return true;
    m_error = QStringLiteral("sshd did not start: ") + QString::fromLocal8Bit(output);
    // Leaves m_process idle, as QProcess refuses to start while it is still running, and start()
    // may launch again.
    stop();
    return false;
}

void SshServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(SshFixtureWaitMs)) {
        m_process.kill();
        m_process.waitForFinished(SshFixtureWaitMs);
    }
}

int SshServer::endSessions()
{
    // The result counts processes, not connections: one session can consist of several, such as
    // sshd's own and the shell.
    return signalSessions(SIGKILL);
}

int SshServer::stopSessions()
{
    // A process cannot catch or ignore SIGSTOP. Its connections stay open, but nothing answers on
    // them until continueSessions().
    return signalSessions(SIGSTOP);
}

int SshServer::continueSessions()
{
    return signalSessions(SIGCONT);
}

int SshServer::signalSessions(const int &signalNumber)
{
    // Parent of every process: a session's processes are the listener's children and theirs.
    QMultiHash<qint64, qint64> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile statFile(QStringLiteral("/proc/%1/stat").arg(entry));
        // A process may have ended since the folder was listed; it is then left out.
        if (!statFile.open(QIODevice::ReadOnly))
            continue;
        const QString stat = QString::fromLatin1(statFile.readAll());
        // "<pid> (<name>) <state> <ppid> ...": the name may hold blanks, not a ')'.
        const QStringList fields =
            stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        // For "42 (sshd) S 40 ..." the fields start at "S", so field 1 is the parent: 42 is filed
        // under 40.
        if (fields.size() > 1)
            children.insert(fields.at(1).toLongLong(), pid);
    }
    // Starts with the listener's children, so the listener itself gets no signal and goes on
    // accepting.
    QList<qint64> pending = children.values(m_process.processId());
    int signalled = 0;
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeFirst();
        // The descendants come from the table read beforehand, so they are still found when the
        // kill of their parent moves them to another one.
        pending.append(children.values(pid));
        // A process that is already gone, or may not be signalled, is not counted.
        if (::kill(pid_t(pid), signalNumber) == 0)
            ++signalled;
    }
    return signalled;
}

bool WriteTestFile(const QString &path, const QByteArray &content)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && SshFixtureWriteFile(path, content);
}

QByteArray ReadTestFile(const QString &path)
{
    // The marker keeps an unreadable file apart from an empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<unreadable>");
}

namespace {

QMap<QString, QVariant> SshInstallationValues(const QMap<QString, QVariant> &sshValues)
{
    QMap<QString, QVariant> values;
    // The prefix is the QSettings way to name a group: a key "Port" becomes "SSH/Port".
    for (auto value = sshValues.cbegin(); value != sshValues.cend(); ++value)
        values.insert(QStringLiteral("SSH/") + value.key(), value.value());
    return values;
}

} // namespace

SshTestInstallation::SshTestInstallation(const QString &folder,
                                         const QMap<QString, QVariant> &sshValues)
    : TestInstallation(folder, SshInstallationValues(sshValues))
{}

} // namespace Testing
