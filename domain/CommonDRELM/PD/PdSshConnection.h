#pragma once

#include <Shared/Communication/Connections/Connection.h>
#include <Shared/GuiContexts/ReaderInterface.h>

#include <QString>

#include <atomic>
#include <memory>

class QBuffer;
class QThread;
class QTimer;

namespace CommonDRELM::Connections {
class SSHConnection;
}

namespace CommonDRELM::PD {

// The connection to a PD device over SSH: connected while the program is logged in to the
// device with the installation's key pair and login name ("root" when it names none). Its URL
// is "ssh://<address>:<port>?timeout=<seconds>", as the network connection editors write it;
// the time-out bounds the log-in (the installation's SSH time-out when the URL names none). The
// log-in runs outside the GUI thread. No bytes travel on it: its device only tells whether the
// session is open. A failed log-in writes its reason to "failure_reason" of the connection's
// node (the connection list shows it); while open, a check off the GUI thread at least twice
// per time-out, each waiting at most half of it, notices a session the device ended or a device
// that stopped answering, and the connection is then lost.
class PdSshConnection : public Shared::Communication::Connections::Connection
{
    Q_OBJECT

public:
    static const QString Scheme; // "ssh"
    static const QString DefaultUserName;
    static const QString FailureReasonName; // "failure_reason"

    // Null for data that is no "ssh" URL with an address and a port.
    static Shared::Communication::Connections::ConnectionPtr
    Create(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
           const QVariant &connectData);

    PdSshConnection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const QString &host, const quint16 &port, const int &timeoutSeconds = 0);
    // Waits for a log-in under way.
    ~PdSshConnection() override;

    bool isConnected() const override;
    std::weak_ptr<QIODevice> getRawDevice() const override;

public Q_SLOTS:
    bool onClose() override;

protected:
    bool internalOpenReqest() override;
    bool internalConnect(bool &connected) override;

private:
    void onLoggedIn();
    void checkSession();
    void onSessionChecked();
    // Writes the attribute of the connection's node, for its row in the connection list.
    // The URL's time-out, else the installation's.
    int timeoutSeconds() const;
    void writeConnectionAttribute(const QString &name, const QVariant &value) const;

    Shared::GuiContexts::ReaderInterface::ConstPtr m_context;
    QString m_host;
    quint16 m_port;
    int m_timeoutSeconds;
    std::shared_ptr<QBuffer> m_session;
    std::shared_ptr<Connections::SSHConnection> m_ssh;
    // The log-in under way; once it has ended, its client (none when it failed) and why it
    // failed are read in the GUI thread.
    std::unique_ptr<QThread> m_login;
    std::shared_ptr<QString> m_failure;
    QTimer *m_keepAlive = nullptr;
    std::unique_ptr<QThread> m_check;
    // What the last check found.
    enum SessionState { SessionAlive, SessionEnded, SessionSilent };
    std::shared_ptr<std::atomic_int> m_sessionState;
};

} // namespace CommonDRELM::PD
