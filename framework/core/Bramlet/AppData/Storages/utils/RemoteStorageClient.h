#pragma once

#include <Bramlet/AppData/Storages/utils/RemoteStorageNode.h>
#include <Bramlet/AppData/utils/AppDataRepositoryEventThreadUser.h>
#include <Bramlet/Export.h>

#include <QWaitCondition>

class QWebSocket;

namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}

namespace Bramlet::AppData::Storages::utils {

// Mirrors the storage of a RemoteStorageServer that the URL's "path" names into the local
// storage of the same name, and answers every creation with its id map. Writes made to the
// client-mode storage itself (entry creations, element appends and updates, entry removals) go
// to the server as requests, and each waits for the server's answer: a write that the server
// refuses, does not answer in time, or cannot be sent fails. A client-mode storage named like
// the served storage is the mirror itself, so that writes to the mirror reach the server.
// Status and control under appdata.storages.remote_clients.<id>. Lives in the repository thread.
class RemoteStorageClient : public RemoteStorageNode,
                            public AppData::utils::AppDataRepositoryEventThreadUser
{
    Q_OBJECT

public:
    explicit RemoteStorageClient(const QUrl &url);
    ~RemoteStorageClient() override;

    bool initialize() override;
    bool isConnected() const override;
    bool onEntrySerialized(const QString &storageName, const QString &entryUuid,
                           const RemoteEntryData &entry) override;
    bool onElementSerialized(const QString &entryUuid, const QString &elementUuid,
                             const Data::Elements::ElementUpdateData &element) override;
    bool onElementUpdated(const QString &entryUuid, const QString &elementUuid,
                          const Data::Elements::ElementUpdateData &changes) override;
    bool onEntryRemoved(const QString &entryUuid) override;

Q_SIGNALS:
    void requestInitialization();
    void requestedClose();
    void messageRequest(QString message);
    void messageRequestBinary(QByteArray message);

public Q_SLOTS:
    void onInitializationRequested();
    void onConnected();
    void onDisconnected();
    void onTextMessageReceived(QString message);
    void onBinaryMessageReceived(QByteArray message);
    void onMessageRequestReceived(QString message);
    void onBinaryMessageRequestReceived(QByteArray message);

private:
    void handleMessage(const RemoteStorageMessage &message);
    void handleInit(const QStringList &path, const RemoteStorageMessage &message);
    void handleCreateEntry(const QStringList &path, const RemoteStorageMessage &message);
    void handleCreateElement(const QStringList &path, const RemoteStorageMessage &message);
    void handleUpdateElement(const QStringList &path, const RemoteStorageMessage &message);
    void handleDeleteEntry(const QStringList &path);
    // Sends a request for a write of the storage and waits for its answer; true when the server
    // applied it. localUuid: the uuid the id-map answer of a creation names.
    bool request(int command, const QString &path, const QVariant &binaryData,
                 const QVariant &textData, const QString &localUuid = QString());
    // Settles the waiting requests that an answer names; accepted false for a refusal.
    void answerRequests(int command, const QString &path, const RemoteIdMap &idMap);
    // Fails every waiting request: the connection is gone or starts again.
    void dropRequests(bool connected);
    void sendIdMap(const RemoteIdMap &map);
    // Logs a message whose payload does not decode and answers it with "refused".
    void refuse(const RemoteStorageMessage &message);
    // In the connection's form; nothing for a number without a name.
    void send(int command, const QString &path, const QVariant &binaryData,
              const QVariant &textData);
    bool isBinary() const;
    // The storage this client mirrors into: the one its URL asks for.
    QString mirroredStorage() const;
    QString clientPath(const QString &leaf) const;

    struct Request
    {
        int command = 0;
        QString path;
        QString localUuid;
        bool answered = false;
        bool accepted = false;
        bool dropped = false;
    };

    mutable QMutex m_mutex{QMutex::Recursive};
    QWebSocket *m_socket = nullptr;
    // Requests waiting for their answers, and the connection's state as writes see it; guarded
    // by m_requestMutex, which is taken last and never held while calling out.
    QMutex m_requestMutex;
    QWaitCondition m_requestAnswered;
    QList<std::shared_ptr<Request>> m_requests;
    bool m_socketConnected = false;
    bool m_initialised = false;
    std::shared_ptr<Notification::Interfaces::NotificationHandleInterface> m_controlHandle;
    bool m_binary = true;
};

} // namespace Bramlet::AppData::Storages::utils
