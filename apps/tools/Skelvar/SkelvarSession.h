#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QMutex>
#include <QObject>
#include <QStringList>

#include <memory>

class QTimer;

namespace CommonDRELM::Connections {
class SSHConnection;
}

// The device a session is for and the connection object held for it, logged in or not. A
// session that ends is left with an empty record.
struct SshConnectionState
{
    QString deviceIdentification;
    QString deviceClass;
    QString connectionIdentification;
    std::shared_ptr<CommonDRELM::Connections::SSHConnection> connection;
};

// The console's SSH session to one device, made to live in a thread of its own: its slots log
// in, run a command, copy a file or run an update, one at a time and each to its end, and tell
// every step and every failure as a line. "open" holds the connection object whatever the
// outcome of the log-in, until "close". It logs in with the keys of the connection manager (the
// installation's key folder), and notices, by a check at least twice per time-out and after any
// failed step, each waiting at most half of it, a logged-in session that the device ended or a
// device that stopped answering. Its responses wait in an outbox that the page empties: a
// command's output comes in a chunk per block the connection reads, tens of thousands for a long
// one, and one queued call each would hold the GUI thread while they are delivered.
class SkelvarSession : public QObject
{
    Q_OBJECT

public:
    explicit SkelvarSession(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~SkelvarSession() override;

public Q_SLOTS:
    // The client logs in at the "url" of the connection node that the device's "connection"
    // names; the host is that address, for the reason of a failed log-in.
    void open(const QString &deviceClass, const QString &deviceIdentification,
              const QString &connectionIdentification, const QString &host, const quint16 &port);
    void close();
    void execute(const QString &command);
    void sendFile(const QString &source, const QString &destination);
    void getFile(const QString &source, const QString &destination);
    void update(const QString &manifestPath);

public:
    // A line, or a chunk of a running command's output (partial).
    struct Response
    {
        QString line;
        QString command;
        QString result;
        bool partial = false;
    };
    // The responses told since the last call, in their order; from any thread.
    QList<Response> takeResponses();

Q_SIGNALS:
    // Each line, in the session's thread; it goes to the outbox.
    void response(const QString &line);
    // The outbox got its first response since it was last emptied.
    void responsesWaiting();
    // Whether a connection object is held, logged in or not.
    void connectionHeldChanged(bool held);
    // Each slot ends with it.
    void done();

private:
    // Whether a session is open; says so when none is.
    bool hasSession();
    // After a failed step, or on the keep-alive's tick: drops a session that no longer answers.
    void checkSession();
    void drop();
    void post(const Response &response);

    Shared::GuiContexts::ReaderInterface::ConstPtr m_context;
    SshConnectionState m_state;
    QString m_userName;
    QString m_publicKey;
    QString m_privateKey;
    quint16 m_port = 0;
    bool m_loggedIn = false;
    QTimer *m_keepAlive = nullptr;
    QMutex m_outboxMutex;
    QList<Response> m_outbox;
};
