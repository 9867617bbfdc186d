#pragma once

#include <Bramlet/AppConfig/utils/AppConfigRepositoryEventThreadUser.h>
#include <Bramlet/Export.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <Shared/Synchronization/SharedLockable.h>

#include <QAtomicInt>
#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QPointer>
#include <QWebSocket>

#include <memory>

class QWebSocketServer;

namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}

namespace Bramlet::AppConfig::Interfaces {
class AttributeInterface;
}

namespace Bramlet::AppConfig::Backends::utils {

class RemoteBackendMessage;
class RemoteInbox;
class RemoteOutbox;

// Serves subtrees of the configuration repository over WebSockets: each connection names its
// root in "init", receives a snapshot and every later change below the root, and may read and
// write values below it. Lives in the configuration repository's event thread; frames are
// decoded on workers. Its lock guards the connection table only and is never held while
// calling the repository or releasing notification handles.
class RemoteBackendServer : public Shared::Synchronization::SharedLockable<RemoteBackendServer>,
                            public AppConfig::utils::AppConfigRepositoryEventThreadUser
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<RemoteBackendServer>;

    // Listens on the loopback address unless a host is given; with a token, a connection must
    // carry it as the query item "token" of its URL.
    RemoteBackendServer(const QString &id, const int &port,
                        const QHostAddress &host = QHostAddress(QHostAddress::LocalHost),
                        const QString &token = QString());
    ~RemoteBackendServer() override;

    // An owner that destroys the server in its own thread.
    static Ptr Create(const QString &id, const int &port,
                      const QHostAddress &host = QHostAddress(QHostAddress::LocalHost),
                      const QString &token = QString());

    QString getId() const override;
    // The port the server listens on, 0 until it listens.
    int listeningPort() const;

Q_SIGNALS:
    void initializationRequested();
    // key: an update of one attribute, which replaces the peer's waiting update of it.
    void notificationMessageReady(QPointer<QWebSocket> socket, QString message,
                                  QString key = QString());

public Q_SLOTS:
    void onInitializationRequested();
    void onNewConnection();
    void onTextMessageReceived(QString text);
    void onNotificationMessageReady(QPointer<QWebSocket> socket, QString message,
                                    QString key = QString());
    void onSocketDisconnected();
    void onServerClosed();

private:
    using HandleList =
        QList<std::shared_ptr<Notification::Interfaces::NotificationHandleInterface>>;

    struct Connection
    {
        // The root named by the connection's "init", empty before; its path.
        std::shared_ptr<Interfaces::AttributeInterface> root;
        QString rootPath;
        QString clientId;
        HandleList handles;
    };

    // The handlers carry the root they were registered for: a change reported after the
    // connection moved to another root is not sent.
    void onAttributeCreated(const QPointer<QWebSocket> &socket, const QString &rootPath,
                            const QString &path);
    void onAttributeUpdated(const QPointer<QWebSocket> &socket, const QString &rootPath,
                            const QString &path, const QVariant &value);
    void onAttributeDeleted(const QPointer<QWebSocket> &socket, const QString &rootPath,
                            const QString &path);
    void handleMessage(const QPointer<QWebSocket> &socket, const RemoteBackendMessage &message);
    void handleInit(QWebSocket *socket, const RemoteBackendMessage &message);
    void handleReadWrite(QWebSocket *socket, int command, const QString &path,
                         const QVariant &data);
    HandleList registerExaminers(QWebSocket *socket, const QString &rootPath);
    bool servesRoot(const QPointer<QWebSocket> &socket, const QString &rootPath) const;
    QString rootPath(QWebSocket *socket) const;
    void sendText(QWebSocket *socket, const QString &message, const QString &key = QString());
    // The answer to the peer's own request (see RemoteOutbox).
    void sendAnswer(QWebSocket *socket, const QString &message);
    void cutUnlessQueued(QWebSocket *socket, bool queued);
    // The message of a change below a root, built once for all the peers of that root; empty for
    // an update of a large value that the attribute no longer holds.
    QString changeMessage(int command, const QString &rootPath, const QString &path,
                          const QVariant &value);
    static QString inboxKey(const QWebSocket *socket);
    static QString statusPath(const QString &clientId);

    const QString m_id;
    const int m_port;
    const QHostAddress m_host;
    const QString m_token;
    QAtomicInt m_listeningPort{0};
    QWebSocketServer *m_server = nullptr;
    QHash<QWebSocket *, Connection> m_connections;
    // The last change message built, for the other peers of its root (under its own mutex, so
    // that the peers' handlers wait for one build instead of making their own), kept until as
    // many handlers took it as the root had peers when it was built.
    struct ChangeMessage
    {
        int command = 0;
        QString rootPath;
        QString path;
        QVariant value;
        QString text;
        int peers = 0;
    };
    QMutex m_changeMutex;
    ChangeMessage m_change;
    std::unique_ptr<RemoteOutbox> m_outbox;
    // Last, so that it is gone (its decodes finished) before the rest of the server.
    std::unique_ptr<RemoteInbox> m_inbox;
};

} // namespace Bramlet::AppConfig::Backends::utils
