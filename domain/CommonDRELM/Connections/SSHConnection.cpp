#include "SSHConnection.h"

#include <CommonDRELM/ConfigurationAttributes.h>

#include <Shared/Logging/Log.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextDecoder>
#include <QUrl>

#include <libssh/libssh.h>

// libssh marks its SCP functions deprecated in favour of SFTP; the devices are reached by SCP.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace CommonDRELM::Connections {

// The libssh session of one connection with its keys. A session is made anew for each login
// attempt, so a failed attempt never leaves a used session behind.
struct SSHConnectionSessionHandle
{
    ssh_session session = nullptr;
    enum ssh_keytypes_e publicKeyType = SSH_KEYTYPE_UNKNOWN;
    QByteArray publicKey;
    QByteArray privateKey;
    ssh_key publicKeyObject = nullptr;
    ssh_key privateKeyObject = nullptr;
    bool used = false;

    SSHConnectionSessionHandle() { makeSession(); }
    ~SSHConnectionSessionHandle()
    {
        releaseSession();
        privateKey.fill('\0');
    }
    SSHConnectionSessionHandle(const SSHConnectionSessionHandle &) = delete;
    SSHConnectionSessionHandle &operator=(const SSHConnectionSessionHandle &) = delete;

    void makeSession()
    {
        session = ssh_new();
        publicKeyObject = ssh_key_new();
        privateKeyObject = ssh_key_new();
    }
    void releaseSession()
    {
        ssh_key_free(privateKeyObject);
        ssh_key_free(publicKeyObject);
        if (session)
            ssh_free(session);
        privateKeyObject = nullptr;
        publicKeyObject = nullptr;
        session = nullptr;
    }
};

namespace {

const QString SshRsaPrefix = QStringLiteral("ssh-rsa");
const int SshCommandBlockSize = 256;
// What one stream of a command may bring: far more than a device's commands print, far less
// than would strain the program.
const int SshCommandMaximumOutput = 8 * 1024 * 1024;
const int SshFileBlockSize = 4096;
const int SshRemoteFileMode = 0755;

// The whole output as UTF-8, its zero bytes included (the QByteArray overload stops at the first).
QString SshText(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QString SshError(ssh_session session)
{
    return QString::fromLatin1(ssh_get_error(session));
}

// "SHA256:<Base64>" of the key; empty when it cannot be computed.
QString SshFingerprint(const ssh_key key)
{
    unsigned char *hash = nullptr;
    size_t length = 0;
    if (!key || ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != 0)
        return QString();
    char *text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
    const QString fingerprint = QString::fromLatin1(text);
    ssh_string_free_char(text);
    ssh_clean_pubkey_hash(&hash);
    return fingerprint;
}

// The fingerprints of the keys the known-hosts file records for the session's host, joined by
// ", ". The file is the suite's own, written by libssh: plain host names, no hashing.
QString SshRecordedFingerprints(ssh_session session, const QString &knownHostsFile)
{
    char *exported = nullptr;
    if (ssh_session_export_known_hosts_entry(session, &exported) != SSH_OK)
        return QString();
    const QString host = QString::fromLatin1(exported).section(QLatin1Char(' '), 0, 0);
    ssh_string_free_char(exported);

    QStringList fingerprints;
    QFile file(knownHostsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    while (!file.atEnd()) {
        const QStringList fields =
            QString::fromLatin1(file.readLine()).simplified().split(QLatin1Char(' '));
        if (fields.size() < 3 || !fields.at(0).split(QLatin1Char(',')).contains(host))
            continue;
        ssh_key key = nullptr;
        if (ssh_pki_import_pubkey_base64(
                fields.at(2).toLatin1().constData(),
                ssh_key_type_from_name(fields.at(1).toLatin1().constData()), &key) == SSH_OK)
            fingerprints << SshFingerprint(key);
        ssh_key_free(key);
    }
    return fingerprints.join(QStringLiteral(", "));
}

// A name that the device sends for an SCP download names one entry in the current folder.
bool SshPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

// Closes and frees the channel.
void SshReleaseChannel(ssh_channel channel)
{
    ssh_channel_close(channel);
    ssh_channel_free(channel);
}

void SshReleaseScp(ssh_scp scp)
{
    ssh_scp_close(scp);
    ssh_scp_free(scp);
}

// Whether the name the device announces for a file or folder is a plain name; the device is told
// when it is not.
bool SshAcceptedName(ssh_scp_struct *scp, const char *kind, const QString &name)
{
    if (SshPlainName(name))
        return true;
    MODULE_LOG().warning() << "SSHConnection::getFile() refusing " << kind << " name=" << name
                           << " that is not a plain name";
    ssh_scp_deny_request(scp, "not a plain name");
    return false;
}

// Makes and enters the local folder of a folder the device announces; false (the device told
// when the name is refused) when it is not a plain name or cannot be made.
bool SshPullDirectory(ssh_scp_struct *scp, QDir &cursor)
{
    const QString name = QString::fromLatin1(ssh_scp_request_get_filename(scp));
    if (!SshAcceptedName(scp, "directory", name))
        return false;
    const bool made = cursor.mkdir(name) && cursor.cd(name);
    ssh_scp_accept_request(scp);
    if (!made) {
        MODULE_LOG().warning() << "SSHConnection::getFile() failed to create local directory="
                               << name << " within path=" << cursor.absolutePath();
        return false;
    }
    MODULE_LOG().debug() << "SSHConnection::getFile() created directory=" << name;
    return true;
}

// Reads the announced bytes of the accepted file into the local file.
bool SshReceiveFileData(ssh_scp_struct *scp, ssh_session session, QFile &file, const qint64 &size)
{
    char buffer[SshFileBlockSize];
    // An empty file is read too: the read acknowledges it to the device.
    if (size == 0 && ssh_scp_read(scp, buffer, 0) == SSH_ERROR) {
        MODULE_LOG().warning() << "SSHConnection::getFile() ssh_scp_read error="
                               << SshError(session);
        return false;
    }
    qint64 received = 0;
    while (received < size) {
        const int read = ssh_scp_read(scp, buffer, sizeof(buffer));
        if (read == SSH_ERROR) {
            MODULE_LOG().warning()
                << "SSHConnection::getFile() ssh_scp_read error=" << SshError(session);
            return false;
        }
        if (read <= 0) {
            // A stream that brings no data before the announced size ends the transfer.
            MODULE_LOG().warning()
                << "SSHConnection::getFile() ssh_scp_read brought no data after=" << received
                << " of size=" << size << " bytes for file=" << file.fileName();
            return false;
        }
        if (file.write(buffer, read) != read) {
            MODULE_LOG().warning() << "SSHConnection::getFile() failed to write read=" << read
                                   << " bytes in file=" << file.fileName();
            return false;
        }
        received += read;
    }
    MODULE_LOG().debug() << "SSHConnection::getFile() finished reading size=" << size
                         << " bytes in file=" << file.fileName();
    return true;
}

// Receives a file the device announces into the cursor's folder (under the destination's name
// when it names one); an existing file is kept, and the device told so, unless overwritten.
bool SshPullFile(ssh_scp_struct *scp, ssh_session session, const QDir &cursor,
                 const QString &destinationName, const bool &overwrite)
{
    const qint64 size = qint64(ssh_scp_request_get_size64(scp));
    const QString name = QString::fromLatin1(ssh_scp_request_get_filename(scp));
    if (!SshAcceptedName(scp, "file", name))
        return false;
    const QString outFileName =
        cursor.absoluteFilePath(destinationName.isEmpty() ? name : destinationName);
    MODULE_LOG().debug() << "SSHConnection::getFile() ssh_scp_read writing fileName=" << name
                         << " to outFileName=" << outFileName;
    if (QFileInfo::exists(outFileName) && !overwrite) {
        MODULE_LOG().debug() << "SSHConnection::getFile() ssh_scp_read skip overwriting "
                                "existing file outFileName="
                             << outFileName;
        ssh_scp_deny_request(scp, "file exists");
        return true;
    }
    QFile file(outFileName);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        MODULE_LOG().warning()
            << "SSHConnection::getFile() ssh_scp_read failed to open outFileName=" << outFileName;
        return false;
    }
    ssh_scp_accept_request(scp);
    return SshReceiveFileData(scp, session, file, size);
}

} // namespace

const QString SSHConnection::SendSuccess = QStringLiteral("success");
const QString SSHConnection::SendFailure = QStringLiteral("failed");

SSHConnection::SSHConnection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const QString &classIdentification,
                             const QString &deviceIdentification, const QString &publicKey,
                             const QString &privateKey, const QString &userName,
                             const quint16 &port, QObject *parent)
    : QObject(parent)
    , Devices::CommonDrelmDeviceContextVisitor(context, classIdentification, deviceIdentification)
    , m_session(std::make_shared<SSHConnectionSessionHandle>())
    , m_userName(userName)
    , m_port(port)
    , m_settings(SshSettings::FromInstallation())
{
    const QString trimmed = publicKey.trimmed();
    if (trimmed.startsWith(SshRsaPrefix)) {
        m_session->publicKeyType = SSH_KEYTYPE_RSA;
        // The Base64 key without the comment that OpenSSH's key files carry after it.
        m_session->publicKey = trimmed.mid(SshRsaPrefix.size())
                                   .simplified()
                                   .section(QLatin1Char(' '), 0, 0)
                                   .toLatin1();
    }
    m_session->privateKey = privateKey.toLatin1();
}

SSHConnection::~SSHConnection() = default;

bool SSHConnection::connect()
{
    if (m_connected) {
        MODULE_LOG().debug() << "SSHConnection::connect() client is already connected";
        return false;
    }
    if (!m_session) {
        MODULE_LOG().debug() << "SSHConnection::connect() the session has ended; a new login "
                                "needs a new connection";
        return false;
    }
    if (m_session->used) {
        m_session->releaseSession();
        m_session->makeSession();
    }
    m_session->used = true;

    QString host = m_host;
    if (host.isEmpty()) {
        const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
        const QString connectionPath = ConfigurationAttributes::ReadText(
            appConfig,
            getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("connection")));
        const QUrl url = ConfigurationAttributes::ReadValue(
                             appConfig, ConfigurationAttributes::JoinPath(
                                            appConfig, {connectionPath, QStringLiteral("url")}))
                             .toUrl();
        host = url.host(QUrl::FullyDecoded);
        MODULE_LOG().debug() << "SSHConnection::connect() trying to connec to connectionUrl="
                             << url.toString();
    }

    if (!setSessionOptions(host))
        return false;

    const int connected = ssh_connect(m_session->session);
    if (connected != SSH_OK) {
        MODULE_LOG().debug() << "SSHConnection::connect() connect=" << connected
                             << " error=" << SshError(m_session->session);
        return false;
    }
    if (!checkHostKey(host) || !authenticate()) {
        ssh_disconnect(m_session->session);
        return false;
    }
    m_connected = true;
    return true;
}

void SSHConnection::setHost(const QString &host)
{
    m_host = host;
}

void SSHConnection::setLoginTimeout(const int &seconds)
{
    if (seconds > 0)
        m_settings.timeoutSeconds = seconds;
}

void SSHConnection::setOperationTimeout(const int &seconds)
{
    if (seconds >= 0)
        m_operationTimeoutSeconds = seconds;
}

bool SSHConnection::setSessionOptions(const QString &host)
{
    ssh_session session = m_session->session;
    const QByteArray hostText = host.toLatin1();
    const QByteArray user = m_userName.toLatin1();
    const int port = m_port;
    const int verbosity = SSH_LOG_WARNING;
    const int o1 = ssh_options_set(session, SSH_OPTIONS_HOST, hostText.constData());
    const int o2 = ssh_options_set(session, SSH_OPTIONS_USER, user.constData());
    const int o3 = ssh_options_set(session, SSH_OPTIONS_PORT, &port);
    const int o4 = ssh_options_set(session, SSH_OPTIONS_LOG_VERBOSITY, &verbosity);
    if (o1 != 0 || o2 != 0 || o3 != 0 || o4 != 0) {
        MODULE_LOG().debug() << "SSHConnection::connect() o1=" << o1 << " o2=" << o2 << " o3=" << o3
                             << " o4=" << o4 << " error=" << SshError(session);
        return false;
    }

    // Only the suite's own settings apply: no OpenSSH configuration files, no other known hosts,
    // and a time-out for every blocking call.
    const long timeout = m_settings.timeoutSeconds;
    const int processConfiguration = 0;
    const QByteArray knownHosts = QFile::encodeName(m_settings.knownHostsFile);
    const int o5 = ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeout);
    const int o6 = ssh_options_set(session, SSH_OPTIONS_PROCESS_CONFIG, &processConfiguration);
    const int o7 = ssh_options_set(session, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData());
    const int o8 = ssh_options_set(session, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, knownHosts.constData());
    if (o5 != 0 || o6 != 0 || o7 != 0 || o8 != 0) {
        MODULE_LOG().debug() << "SSHConnection::connect() timeout=" << o5 << " config=" << o6
                             << " knownHosts=" << o7 << " globalKnownHosts=" << o8
                             << " error=" << SshError(session);
        return false;
    }
    return true;
}

bool SSHConnection::checkHostKey(const QString &host)
{
    ssh_session session = m_session->session;
    const QString hostText = QStringLiteral("%1:%2").arg(host).arg(m_port);
    ssh_key serverKey = nullptr;
    if (ssh_get_server_publickey(session, &serverKey) != SSH_OK) {
        MODULE_LOG().warning() << "SSHConnection::connect() host=" << hostText
                               << " offers no host key error=" << SshError(session);
        return false;
    }
    const QString offered = SshFingerprint(serverKey);
    ssh_key_free(serverKey);

    switch (ssh_session_is_known_server(session)) {
    case SSH_KNOWN_HOSTS_OK:
        return true;
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
        MODULE_LOG().warning() << "SSHConnection::connect() refusing host=" << hostText
                               << ": its host key fingerprint=" << offered
                               << " differs from the recorded fingerprint="
                               << SshRecordedFingerprints(session, m_settings.knownHostsFile)
                               << " in " << m_settings.knownHostsFile
                               << "; remove the host's line there when the device's key was "
                                  "changed on purpose";
        return false;
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND:
        QDir().mkpath(QFileInfo(m_settings.knownHostsFile).absolutePath());
        if (ssh_session_update_known_hosts(session) != SSH_OK) {
            MODULE_LOG().warning()
                << "SSHConnection::connect() cannot record host=" << hostText << " in "
                << m_settings.knownHostsFile << " error=" << SshError(session);
            return false;
        }
        MODULE_LOG().log() << "SSHConnection::connect() recorded new host=" << hostText
                           << " with host key fingerprint=" << offered;
        return true;
    case SSH_KNOWN_HOSTS_ERROR:
        break;
    }
    MODULE_LOG().warning() << "SSHConnection::connect() cannot check the host key of host="
                           << hostText << " error=" << SshError(session);
    return false;
}

bool SSHConnection::authenticate()
{
    ssh_session session = m_session->session;
    ssh_key_free(m_session->publicKeyObject);
    m_session->publicKeyObject = nullptr;
    const int pubKeyImport = ssh_pki_import_pubkey_base64(
        m_session->publicKey.constData(), m_session->publicKeyType, &m_session->publicKeyObject);
    if (pubKeyImport != SSH_OK) {
        MODULE_LOG().debug()
            << "SSHConnection::connect() ssh_pki_import_pubkey_base64 pubKeyImport=" << pubKeyImport
            << " error=" << SshError(session);
        return false;
    }
    const int pubKeyTry = ssh_userauth_try_publickey(session, nullptr, m_session->publicKeyObject);
    if (pubKeyTry != SSH_AUTH_SUCCESS) {
        MODULE_LOG().debug() << "SSHConnection::connect() ssh_userauth_try_publickey pubKeyTry="
                             << pubKeyTry << " error=" << SshError(session);
        return false;
    }
    ssh_key_free(m_session->privateKeyObject);
    m_session->privateKeyObject = nullptr;
    const int privKeyImport = ssh_pki_import_privkey_base64(
        m_session->privateKey.constData(), nullptr, nullptr, nullptr, &m_session->privateKeyObject);
    if (privKeyImport != SSH_OK) {
        MODULE_LOG().debug()
            << "SSHConnection::connect() ssh_pki_import_privkey_base64 privKeyImport="
            << privKeyImport << " error=" << SshError(session);
        return false;
    }
    const int userAuth = ssh_userauth_publickey(session, nullptr, m_session->privateKeyObject);
    if (userAuth != SSH_AUTH_SUCCESS) {
        MODULE_LOG().debug() << "SSHConnection::connect() userAuth=" << userAuth
                             << " error=" << SshError(session);
        return false;
    }
    return true;
}

void SSHConnection::disconnect()
{
    if (!m_connected) {
        MODULE_LOG().debug() << "SSHConnection::disconnect() Client is not connected";
        return;
    }
    ssh_disconnect(m_session->session);
    m_session.reset();
    m_connected = false;
}

bool SSHConnection::isConnected() const
{
    return m_connected;
}

int SSHConnection::applyTimeout()
{
    const long timeout = m_operationTimeoutSeconds > 0
                             ? m_operationTimeoutSeconds
                             : SshSettings::FromInstallation().timeoutSeconds;
    ssh_options_set(m_session->session, SSH_OPTIONS_TIMEOUT, &timeout);
    return int(timeout);
}

bool SSHConnection::readStream(ssh_channel_struct *channel, const QString &command,
                               const bool &standardError, const int &timeoutSeconds,
                               QByteArray &bytes, QString &failure)
{
    ssh_session session = m_session->session;
    char buffer[SshCommandBlockSize];
    // Decodes across blocks: a character split between two blocks reaches the signal whole.
    QTextDecoder decoder(QTextCodec::codecForName("UTF-8"));
    for (;;) {
        if (bytes.size() > SshCommandMaximumOutput - SshCommandBlockSize) {
            MODULE_LOG().warning() << "SSHConnection::executeCommand() "
                                   << (standardError ? "standard error" : "standard output")
                                   << " of command=" << command << " exceeds "
                                   << SshCommandMaximumOutput << " bytes, command stopped";
            failure = tr("its output exceeds %1 bytes").arg(SshCommandMaximumOutput);
            return false;
        }
        const int nbytes = ssh_channel_read_timeout(channel, buffer, sizeof(buffer), standardError,
                                                    timeoutSeconds * 1000);
        if (nbytes < 0) {
            MODULE_LOG().debug() << "SSHConnection::executeCommand() ssh_channel_read "
                                 << (standardError ? "stderr" : "stdout") << " nbytes=" << nbytes
                                 << " error=" << SshError(session);
            failure = tr("its output could not be read: %1").arg(SshError(session));
            return false;
        }
        if (nbytes == 0) {
            // No data: the end of the stream, or the time-out passed without a byte.
            if (ssh_channel_poll(channel, standardError) == SSH_EOF)
                return true;
            MODULE_LOG().warning() << "SSHConnection::executeCommand() no "
                                   << (standardError ? "standard error" : "standard output")
                                   << " within " << timeoutSeconds << " s from command=" << command;
            failure = tr("the device did not answer within %1 s").arg(timeoutSeconds);
            return false;
        }
        bytes.append(buffer, nbytes);
        // Zero bytes are kept: the text has as many characters U+0000.
        const QString block = decoder.toUnicode(buffer, nbytes);
        if (block.isEmpty())
            continue;
        if (standardError)
            Q_EMIT partialCommandError(command, block);
        else
            Q_EMIT partialCommandResult(command, block);
    }
}

QString SSHConnection::executeCommand(const QString &command, bool *succeeded, QString *failure)
{
    return SshText(executeCommandBytes(command, succeeded, failure));
}

QByteArray SSHConnection::executeCommandBytes(const QString &command, bool *succeeded,
                                              QString *failure)
{
    QString reason;
    const auto fail = [&](const QString &why, const QByteArray &output) {
        if (failure)
            *failure = why;
        return output;
    };
    if (succeeded)
        *succeeded = false;
    if (failure)
        failure->clear();
    if (!m_connected) {
        MODULE_LOG().debug() << "SSHConnection::executeCommand() Client is not connected";
        return fail(tr("not connected to the device"), QByteArray());
    }
    const int timeoutSeconds = applyTimeout();
    ssh_session session = m_session->session;
    ssh_channel channel = ssh_channel_new(session);
    if (!channel)
        return fail(tr("no channel could be made: %1").arg(SshError(session)), QByteArray());
    // A channel that is not open within the time-out is a device that no longer answers.
    const int openSession = ssh_channel_open_session(channel);
    if (openSession != SSH_OK) {
        MODULE_LOG().debug()
            << "SSHConnection::executeCommand() ssh_channel_open_session openSession="
            << openSession << " error=" << SshError(session);
        const QString why =
            ssh_is_connected(session) && openSession == SSH_AGAIN
                ? tr("the device did not answer within %1 s").arg(timeoutSeconds)
                : tr("the device did not open a channel: %1").arg(SshError(session));
        ssh_channel_free(channel);
        return fail(why, QByteArray());
    }
    const int requestExec = ssh_channel_request_exec(channel, command.toLatin1().constData());
    if (requestExec != SSH_OK) {
        MODULE_LOG().debug()
            << "SSHConnection::executeCommand() ssh_channel_request_exec requestExec="
            << requestExec << " error=" << SshError(session);
        const QString why = tr("the device refused the command: %1").arg(SshError(session));
        SshReleaseChannel(channel);
        return fail(why, QByteArray());
    }

    QByteArray output;
    QByteArray error;
    if (!readStream(channel, command, false, timeoutSeconds, output, reason) ||
        !readStream(channel, command, true, timeoutSeconds, error, reason)) {
        SshReleaseChannel(channel);
        return fail(reason, output);
    }
    ssh_channel_send_eof(channel);
    const int exitStatus = ssh_channel_get_exit_status(channel);
    SshReleaseChannel(channel);

    const QString outputText = SshText(output);
    const QString errorText = SshText(error);
    MODULE_LOG().debug() << "SSHConnection::executeCommand() result=" << outputText
                         << " error=" << errorText;
    if (exitStatus != 0) {
        MODULE_LOG().warning() << "SSHConnection::executeCommand() command=" << command
                               << " failed with exit status=" << exitStatus;
        const QString standardError = errorText.simplified();
        fail(standardError.isEmpty()
                 ? tr("exit status %1").arg(exitStatus)
                 : tr("exit status %1: %2").arg(QString::number(exitStatus), standardError),
             QByteArray());
    } else if (succeeded) {
        *succeeded = true;
    }
    Q_EMIT executedCommand(command, outputText, errorText);
    return output;
}

QVector<QString> SSHConnection::executeCommands(const QVector<QString> &commands)
{
    if (!m_connected) {
        MODULE_LOG().debug() << "SSHConnection::executeCommands() Client is not connected";
        return {};
    }
    QVector<QString> results;
    results.reserve(commands.size());
    for (const QString &command : commands)
        results.append(executeCommand(command));
    return results;
}

bool SSHConnection::getFile(const FileCopyDescription &description, const bool &overwrite)
{
    if (!m_connected) {
        MODULE_LOG().debug() << "SSHConnection::getFile() Client is not connected";
        return false;
    }
    if (description.source.isEmpty()) {
        MODULE_LOG().debug() << "SSHConnection::getFile() source filename must not be empty";
        return false;
    }
    if (description.destination.isEmpty()) {
        MODULE_LOG().debug() << "SSHConnection::getFile() destination filename must not be empty";
        return false;
    }
    applyTimeout();
    ssh_session session = m_session->session;
    ssh_scp scp = ssh_scp_new(session, SSH_SCP_READ | SSH_SCP_RECURSIVE,
                              description.source.toLatin1().constData());
    if (!scp) {
        MODULE_LOG().warning()
            << "SSHConnection::getFile() ssh_scp_new failed to create scp session srcFile="
            << description.source << " error=" << SshError(session);
        return false;
    }
    if (ssh_scp_init(scp) != SSH_OK) {
        MODULE_LOG().warning() << "SSHConnection::getFile() ssh_scp_init error="
                               << SshError(session);
        ssh_scp_free(scp);
        return false;
    }
    const bool result = pullFiles(scp, description.destination, overwrite);
    SshReleaseScp(scp);
    return result;
}

bool SSHConnection::pullFiles(ssh_scp_struct *scp, const QString &destination,
                              const bool &overwrite)
{
    ssh_session session = m_session->session;
    const QString parentPath = QFileInfo(destination).path();
    QDir cursor = QDir::current();
    if (!cursor.mkpath(parentPath)) {
        MODULE_LOG().warning()
            << "SSHConnection::getFile() failed to created destination directory=" << parentPath;
        return false;
    }
    if (!cursor.cd(parentPath)) {
        MODULE_LOG().warning()
            << "SSHConnection::getFile() failed to cd into destination directory=" << parentPath
            << " dirName=" << parentPath;
        return false;
    }
    const QString destinationName =
        destination.endsWith(QLatin1Char('/')) ? QString() : QFileInfo(destination).fileName();
    // Folders entered below the destination's folder: the device cannot lead the cursor above it.
    int depth = 0;
    // Once the source's one top-level file or folder is through, libssh may report the device's
    // end of the stream as a read error rather than as its end: on a connection still up, that
    // ends the transfer as the end would.
    bool sourceDone = false;

    for (;;) {
        const int request = ssh_scp_pull_request(scp);
        switch (request) {
        case SSH_SCP_REQUEST_NEWDIR:
            if (!SshPullDirectory(scp, cursor))
                return false;
            ++depth;
            break;
        case SSH_SCP_REQUEST_NEWFILE:
            if (!SshPullFile(scp, session, cursor, destinationName, overwrite))
                return false;
            sourceDone = depth == 0;
            break;
        case SSH_SCP_REQUEST_ENDDIR:
            MODULE_LOG().debug() << "SSHConnection::getFile() end of directory";
            if (depth == 0 || !cursor.cdUp()) {
                MODULE_LOG().warning()
                    << "SSHConnection::getFile() failed to leave current directory="
                    << cursor.absolutePath();
                return false;
            }
            --depth;
            sourceDone = depth == 0;
            break;
        case SSH_SCP_REQUEST_WARNING:
            MODULE_LOG().warning() << "SSHConnection::getFile() warning="
                                   << QString::fromLatin1(ssh_scp_request_get_warning(scp));
            break;
        case SSH_SCP_REQUEST_EOF:
            MODULE_LOG().debug() << "SSHConnection::getFile() end of transfer";
            return true;
        case SSH_ERROR:
            if (sourceDone && ssh_is_connected(session)) {
                MODULE_LOG().debug() << "SSHConnection::getFile() end of transfer";
                return true;
            }
            MODULE_LOG().warning()
                << "SSHConnection::getFile() received error error=" << SshError(session);
            return false;
        default:
            break;
        }
    }
}

bool SSHConnection::getFile(const QString &source, const QString &destination,
                            const bool &overwrite)
{
    return getFile(FileCopyDescription{source, destination}, overwrite);
}

QVector<bool> SSHConnection::getFiles(const QVector<FileCopyDescription> &descriptions,
                                      const bool &overwrite)
{
    if (!m_connected) {
        MODULE_LOG().debug() << "SSHConnection::getFiles() Client is not connected";
        return {};
    }
    QVector<bool> results;
    results.reserve(descriptions.size());
    for (const auto &description : descriptions)
        results.append(getFile(description, overwrite));
    return results;
}

QString SSHConnection::sendFile(const FileCopyDescription &description)
{
    if (!m_connected) {
        MODULE_LOG().debug() << "SSHConnection::sendFile() client is not connected";
        return QString();
    }
    if (description.source.isEmpty() || !QFileInfo::exists(description.source)) {
        MODULE_LOG().debug()
            << "SSHConnection::sendFile() source filename must not be empty and exist";
        return QString();
    }
    QFile source(description.source);
    if (!source.open(QIODevice::ReadOnly)) {
        MODULE_LOG().debug() << "SSHConnection::sendFile() could not open update file at "
                             << description.source;
        return QString();
    }
    QByteArray content;
    char block[SshFileBlockSize];
    for (;;) {
        const qint64 read = source.read(block, sizeof(block));
        if (read < 1)
            break;
        content.append(block, int(read));
    }
    if (description.destination.isEmpty()) {
        MODULE_LOG().debug() << "SSHConnection::sendFile() destination filename must not be empty";
        return QString();
    }

    const QFileInfo destination(description.destination);
    const QString parentPath = QDir::toNativeSeparators(destination.path());
    const QStringList directories = parentPath.split(QDir::separator(), Qt::SkipEmptyParts);
    const bool absolute = parentPath.startsWith(QDir::separator());
    const QByteArray remoteName = destination.fileName().toLatin1();

    applyTimeout();
    ssh_session session = m_session->session;
    ssh_scp scp = ssh_scp_new(session, SSH_SCP_WRITE | SSH_SCP_RECURSIVE, absolute ? "/" : ".");
    if (!scp) {
        MODULE_LOG().warning()
            << "SSHConnection::sendFile() ssh_scp_new failed to create scp session location="
            << parentPath << " error=" << SshError(session);
        return SendFailure;
    }
    if (ssh_scp_init(scp) != SSH_OK) {
        MODULE_LOG().warning() << "SSHConnection::sendFile() ssh_scp_init error="
                               << SshError(session);
        ssh_scp_free(scp);
        return SendFailure;
    }
    for (const QString &directory : directories) {
        MODULE_LOG().debug() << "SSHConnection::sendFile() ssh_scp_push_directory dir=" << directory
                             << " absoluteDestDir=" << int(absolute);
        const int scpPushDirectory =
            ssh_scp_push_directory(scp, directory.toLatin1().constData(), SshRemoteFileMode);
        if (scpPushDirectory != SSH_OK) {
            MODULE_LOG().warning() << "SSHConnection::sendFile() ssh_scp_push_directory error "
                                      "creating directory dir="
                                   << directory << " error=" << SshError(session)
                                   << " scpPushDirectory" << scpPushDirectory;
            SshReleaseScp(scp);
            return SendFailure;
        }
    }
    if (ssh_scp_push_file64(scp, remoteName.constData(), quint64(content.size()),
                            SshRemoteFileMode) != SSH_OK) {
        MODULE_LOG().warning()
            << "SSHConnection::sendFile() ssh_scp_push_file can't open remote file file="
            << QString::fromLatin1(remoteName) << " error=" << SshError(session);
        SshReleaseScp(scp);
        return SendFailure;
    }
    if (ssh_scp_write(scp, content.constData(), size_t(content.size())) != SSH_OK) {
        MODULE_LOG().warning()
            << "SSHConnection::sendFile() ssh_scp_push_file can't write to remote file file="
            << QString::fromLatin1(remoteName) << " error=" << SshError(session);
        SshReleaseScp(scp);
        return SendFailure;
    }
    SshReleaseScp(scp);
    Q_EMIT sentFile(description.source, SendSuccess);
    return SendSuccess;
}

QString SSHConnection::sendFile(const QString &source, const QString &destination)
{
    return sendFile(FileCopyDescription{source, destination});
}

QVector<QString> SSHConnection::sendFiles(const QVector<FileCopyDescription> &descriptions)
{
    if (!m_connected) {
        MODULE_LOG().debug() << "SSHConnection::sendFiles() Client is not connected";
        return {};
    }
    QVector<QString> results;
    results.reserve(descriptions.size());
    for (const auto &description : descriptions)
        results.append(sendFile(description));
    return results;
}

} // namespace CommonDRELM::Connections

#pragma GCC diagnostic pop
