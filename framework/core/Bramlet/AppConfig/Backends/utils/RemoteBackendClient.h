#pragma once

#include <Bramlet/AppConfig/utils/AppConfigRepositoryEventThreadUser.h>

#include <Shared/Synchronization/Shareable.h>

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWebSocket;

namespace Shared::Hierarchy {
class HierarchyNode;
}

namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}

namespace Bramlet::AppConfig::Backends::utils {

// Mirrors a subtree served by a RemoteBackendServer below its backend's node: keeps a cache of
// the served values, applies the server's changes locally and sends local reads and writes to
// the server. Lives in the configuration repository's event thread; status and control under
// appconfig.backends.remote_clients.<id>.
class RemoteBackendClient : public QObject,
                            public Shared::Synchronization::Shareable<RemoteBackendClient>,
                            public AppConfig::utils::AppConfigRepositoryEventThreadUser
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<RemoteBackendClient>;
    using ValueMap = QMap<QString, QVariant>;
    using InitializationCallback = std::function<void(const ValueMap &)>;

    RemoteBackendClient(const std::shared_ptr<Shared::Hierarchy::HierarchyNode> &backendNode,
                        const QUrl &url);
    ~RemoteBackendClient() override;

    // An owner that destroys the client in its own thread.
    static Ptr Create(const std::shared_ptr<Shared::Hierarchy::HierarchyNode> &backendNode,
                      const QUrl &url);

    // Stores the callback for the snapshot and starts the connection.
    bool initialize(const InitializationCallback &callback);
    // Drops a stored callback; once it returns the callback is neither running nor called. A
    // snapshot that has not come yet is dropped when it comes ("connect" brings the subtree in).
    void withdrawInitialization();
    QVariant readValue(const QString &relativePath);
    bool writeValue(const QString &relativePath, const QVariant &value);
    QUrl getUrl() const;

Q_SIGNALS:
    void initializationRequested();
    void requestedClose();
    void messageRequest(QString message);

public Q_SLOTS:
    void onInitializationRequested();
    void onConnected();
    void onDisconnected();
    void onTextMessageReceived(QString text);
    void onMessageRequestReceived(QString message);

private:
    QString localPath(const QString &relativePath) const;
    QString clientPath(const QString &leaf) const;
    void applySnapshot(const QString &snapshotText);
    void applyValue(const QString &relativePath, const QVariant &value);
    // Writes a value the server sent into the mirror; the mirror's write is not sent back.
    void writeServerValue(const QString &relativePath, const QVariant &value);

    mutable QMutex m_lock{QMutex::Recursive};
    InitializationCallback m_callback;
    bool m_initialising = false;
    bool m_dropSnapshot = false;
    QWebSocket *m_socket = nullptr;
    // Weak: the backend holds this client, and the client's attributes are the backend's.
    std::weak_ptr<Shared::Hierarchy::HierarchyNode> m_backendNode;
    const QUrl m_url;
    QString m_id;
    ValueMap m_cache;
    // Values being written into the mirror on the server's behalf, per relative path, each with
    // the number of its write.
    QMap<QString, QList<QPair<quint64, QVariant>>> m_serverWrites;
    quint64 m_serverWriteCount = 0;
    std::shared_ptr<Notification::Interfaces::NotificationHandleInterface> m_controlHandle;
};

} // namespace Bramlet::AppConfig::Backends::utils

Q_DECLARE_METATYPE(Bramlet::AppConfig::Backends::utils::RemoteBackendClient::Ptr)
