#pragma once

#include <CommonDRELM/Connections/FileCopyDescription.h>
#include <CommonDRELM/Connections/SshSettings.h>
#include <CommonDRELM/Devices/CommonDrelmDeviceContextVisitor.h>
#include <CommonDRELM/Export.h>

#include <QObject>
#include <QVector>

#include <memory>

struct ssh_channel_struct;
struct ssh_scp_struct;

namespace CommonDRELM::Connections {

struct SSHConnectionSessionHandle;

// The SSH client of one device: logs in with a key pair, runs shell commands and copies files
// by SCP in both directions, directories included. Every operation blocks the calling thread
// until it is done or the installation's time-out passes. The device's address is the "url" of
// the connection node that the device's "connection" attribute names.
//
// Host keys: an unknown host is recorded in the installation's known-hosts file (as OpenSSH's
// "accept-new" does); a host whose key differs from the recorded one is refused.
class TRASTOR_EXPORT SSHConnection : public QObject, public Devices::CommonDrelmDeviceContextVisitor
{
    Q_OBJECT

public:
    static const QString SendSuccess; // "success"
    static const QString SendFailure; // "failed"

    // The key texts: the one-line OpenSSH public key ("ssh-rsa <Base64>") and the PEM text of
    // an RSA private key without passphrase. No network traffic.
    SSHConnection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const QString &classIdentification, const QString &deviceIdentification,
                  const QString &publicKey, const QString &privateKey, const QString &userName,
                  const quint16 &port, QObject *parent = nullptr);
    // Sends no disconnect; the last share of the session handle frees the session.
    ~SSHConnection() override;

    // Opens the session and logs in; true when logged in. A failed attempt may be retried; after
    // disconnect() a login needs a new object.
    bool connect();
    // The device's address for connect(), in place of the "url" of the device's connection node:
    // for a device that is reached before it is known.
    void setHost(const QString &host);
    // Bounds connect() in place of the installation's time-out (seconds above 0 only).
    void setLoginTimeout(const int &seconds);
    // Bounds every later command and copy in place of the installation's time-out: a device that
    // stops answering fails the operation after that long. 0 returns to the installation's.
    void setOperationTimeout(const int &seconds);
    void disconnect();
    bool isConnected() const;

    // Runs the command and returns its standard output decoded as UTF-8 (zero bytes kept as
    // U+0000). succeeded (when given) tells whether the command ran to its end with exit
    // status 0; failure (when given) why it did not, empty when it did.
    QString executeCommand(const QString &command, bool *succeeded = nullptr,
                           QString *failure = nullptr);
    // The same, with the standard output byte for byte.
    QByteArray executeCommandBytes(const QString &command, bool *succeeded = nullptr,
                                   QString *failure = nullptr);
    QVector<QString> executeCommands(const QVector<QString> &commands);

    // Downloads a file or a directory tree. A destination that ends with a separator keeps the
    // device's names, one that names a file receives every file under that name. Names the
    // device sends must be plain names; anything else ends the transfer with false.
    bool getFile(const FileCopyDescription &description, const bool &overwrite);
    bool getFile(const QString &source, const QString &destination, const bool &overwrite);
    QVector<bool> getFiles(const QVector<FileCopyDescription> &descriptions, const bool &overwrite);

    // Uploads one file: SendSuccess, SendFailure (the transfer failed) or an empty text (not
    // connected, no readable source, no destination).
    QString sendFile(const FileCopyDescription &description);
    QString sendFile(const QString &source, const QString &destination);
    QVector<QString> sendFiles(const QVector<FileCopyDescription> &descriptions);

Q_SIGNALS:
    void executedCommand(const QString &command, const QString &result, const QString &error);
    void sentFile(const QString &file, const QString &result);
    void partialCommandResult(const QString &command, const QString &result);
    void partialCommandError(const QString &command, const QString &error);

private:
    bool setSessionOptions(const QString &host);
    bool checkHostKey(const QString &host);
    bool authenticate();
    // The operation time-out, else the installation's read anew, set on the session.
    int applyTimeout();
    // Reads one stream of the channel to its end; false on a read error or a time-out, with why.
    bool readStream(ssh_channel_struct *channel, const QString &command, const bool &standardError,
                    const int &timeoutSeconds, QByteArray &bytes, QString &failure);
    bool pullFiles(ssh_scp_struct *scp, const QString &destination, const bool &overwrite);

    std::shared_ptr<SSHConnectionSessionHandle> m_session;
    QString m_userName;
    QString m_host;
    quint16 m_port = 0;
    bool m_connected = false;
    SshSettings m_settings;
    int m_operationTimeoutSeconds = 0;
};

} // namespace CommonDRELM::Connections
