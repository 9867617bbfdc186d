#pragma once

#include <Bramlet/AppData/Storages/utils/RemoteStorageNode.h>
#include <Bramlet/AppData/utils/AppDataRepositoryEventThreadUser.h>
#include <Bramlet/Export.h>

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class QWebSocket;
class QWebSocketServer;

namespace Bramlet::AppConfig::Backends::utils {
class RemoteInbox;
class RemoteOutbox;
} // namespace Bramlet::AppConfig::Backends::utils

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace Bramlet::AppData::Storages::utils {

// Publishes a storage of the data repository over WebSockets: answers each client's "init"
// with the content of the storage it names, sends every change of its own storage to the
// clients that initialised it, and applies the requests of those clients to that storage.
// Listens on the loopback address unless the URL names a host; when the URL carries a "token",
// a client must present the same one. Lives in the repository thread; frames and their payloads
// are decoded on workers.
class RemoteStorageServer : public RemoteStorageNode,
                            public AppData::utils::AppDataRepositoryEventThreadUser
{
    Q_OBJECT

public:
    // id: the back end's id; storageName: the storage whose changes the server sends.
    RemoteStorageServer(const QString &id, const QUrl &url, const QString &storageName);
    ~RemoteStorageServer() override;

    bool initialize() override;
    bool isConnected() const override;
    bool onEntrySerialized(const QString &storageName, const QString &entryUuid,
                           const RemoteEntryData &entry) override;
    bool onElementSerialized(const QString &entryUuid, const QString &elementUuid,
                             const Data::Elements::ElementUpdateData &element) override;
    bool onElementUpdated(const QString &entryUuid, const QString &elementUuid,
                          const Data::Elements::ElementUpdateData &changes) override;
    bool onEntryRemoved(const QString &entryUuid) override;

    // The port the server listens on, 0 until it listens.
    int listeningPort() const;

Q_SIGNALS:
    void requestInitialization();
    void notificationMessageReady(QString connectionUuid, QString message);
    void notificationBinaryMessageReady(QString connectionUuid, QByteArray message);
    void socketCloseRequested(QString connectionUuid);

public Q_SLOTS:
    void onInitializationRequested();
    void onNewConnection();
    void onNotificationMessageReady(QString connectionUuid, QString message);
    void onNotificationBinaryMessageReady(QString connectionUuid, QByteArray message);
    void onTextMessageReceived(QString connectionUuid, QString message);
    void onBinaryMessageReceived(QString connectionUuid, QByteArray message);
    void onSocketDisconnected(QString connectionUuid);
    void onBytesWritten(QString connectionUuid, qint64 bytes);
    void onServerClosed();

private:
    struct Connection
    {
        QPointer<QWebSocket> socket;
        // The storage named by the connection's "init"; empty before.
        QString storageName;
        QElapsedTimer writeTimer;
        qint64 pendingBytes = 0;
        QString clientId;
        bool binary = false;
    };

    // A message and its payload, decoded on a worker in the connection's form.
    struct Request
    {
        RemoteStorageMessage message;
        RemoteEntryData entry;
        Data::Elements::ElementUpdateData element;
        RemoteIdMap idMap;
        bool payloadDecoded = false;
    };

    void receive(const QString &connectionUuid, const QString *text, const QByteArray *bytes);
    Request decode(const QString &connectionUuid, const QString *text,
                   const QByteArray *bytes) const;
    void handleMessage(const QString &connectionUuid, const Request &request);
    void handleInit(const QString &connectionUuid, const RemoteStorageMessage &message);
    // A request is answered: creations with the id map, updates and removals with "applied",
    // and one that cannot be applied with "refused".
    void handleCreateEntry(const QString &connectionUuid, const QString &messagePath,
                           const QStringList &path, const RemoteEntryData &entryData);
    void handleCreateElement(const QString &connectionUuid, const QString &messagePath,
                             const QStringList &path,
                             const Data::Elements::ElementUpdateData &update);
    void handleUpdateElement(const QString &connectionUuid, const QString &messagePath,
                             const QStringList &path, Data::Elements::ElementUpdateData update);
    void handleDeleteEntry(const QString &connectionUuid, const QString &messagePath,
                           const QStringList &path);
    // The served entry that the peer's uuid maps to; null, answered with "refused", when none.
    std::shared_ptr<Interfaces::DataEntryInterface> requestedEntry(const QString &connectionUuid,
                                                                   const QString &messagePath,
                                                                   const QString &peerUuid);
    void answerRefused(const QString &connectionUuid, const QString &messagePath,
                       const QString &reason);
    // Logs a message whose payload does not decode and answers it with "refused".
    void refuse(const QString &connectionUuid, const RemoteStorageMessage &message);
    // The connection's init storage and binary flag; false for an unknown connection.
    bool connectionState(const QString &connectionUuid, QString &storageName, bool &binary) const;
    void send(const QString &connectionUuid, int command, const QString &path,
              const QVariant &binaryData, const QVariant &textData,
              const QVariantHash &options = {});
    void sendIdMap(const QString &connectionUuid, const RemoteIdMap &map);
    // To every connection that initialised the served storage, except the skipped one (the
    // peer whose request made the change).
    void broadcast(int command, const QString &path, const QVariant &binaryData,
                   const QVariant &textData, const QString &skipped = QString());
    void closeConnection(const QString &connectionUuid, QWebSocket *socket);
    void writeMessage(const QString &connectionUuid, const QString *text, const QByteArray *bytes);
    static QString statusPath(const QString &clientId);

    mutable QMutex m_mutex{QMutex::Recursive};
    const QString m_storageName;
    const int m_port;
    QString m_token;
    QAtomicInt m_listeningPort{0};
    QWebSocketServer *m_server = nullptr;
    QHash<QString, Connection> m_connections;
    std::unique_ptr<AppConfig::Backends::utils::RemoteOutbox> m_outbox;
    // Last, so that it is gone (its decodes finished) before the rest of the server.
    std::unique_ptr<AppConfig::Backends::utils::RemoteInbox> m_inbox;
};

} // namespace Bramlet::AppData::Storages::utils
