#include "RemoteBackend.h"

#include <Bramlet/AppConfig/Backends/BackendSelfRegistration.h>
#include <Bramlet/AppConfig/Backends/RemoteBackendToAttributeMapper.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendClient.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendServer.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

#include <Shared/Logging/Log.h>

#include <QMutex>
#include <QUrlQuery>
#include <QWaitCondition>

namespace Bramlet::AppConfig::Backends {

namespace {

[[maybe_unused]] const int RemoteBackendRegistered =
    BackendSelfRegistration<RemoteBackend>().registerCreators(
        AppConfig::utils::RepositoryProvider::getInstance());

bool RemoteBackendToUrl(const QVariant &data, QUrl &url)
{
    if (data.userType() == QMetaType::QUrl) {
        url = data.toUrl();
        return true;
    }
    if (!data.canConvert<QUrl>())
        return false;
    url = data.toUrl();
    return true;
}

} // namespace

// Waits in the loading thread for the snapshot that the client receives in its own thread.
class RemoteBackendClientInitializationSynchronizer
{
public:
    explicit RemoteBackendClientInitializationSynchronizer(
        const utils::RemoteBackendClient::Ptr &client)
        : m_client(client)
    {}
    virtual ~RemoteBackendClientInitializationSynchronizer() = default;

    void waitForAttributes(Attributes::AttributesCreateData &out)
    {
        unsigned long timeout = RemoteBackend::DefaultTimeoutMs;
        const QUrlQuery query(m_client->getUrl());
        if (query.hasQueryItem(QStringLiteral("timeout"))) {
            bool ok = false;
            timeout = query.queryItemValue(QStringLiteral("timeout")).toULong(&ok);
            if (!ok)
                timeout = 0;
        }
        // The client calls back under its own lock and the callback takes this mutex, so the
        // client is started before the mutex is taken.
        m_client->initialize([this](const utils::RemoteBackendClient::ValueMap &values) {
            QMutexLocker callbackLocker(&m_mutex);
            m_result = values;
            m_done = true;
            m_condition.wakeAll();
        });
        // A time-out of 0 ends the wait at once, also when the snapshot has come already.
        bool arrived = false;
        utils::RemoteBackendClient::ValueMap result;
        if (timeout > 0) {
            QMutexLocker locker(&m_mutex);
            while (!m_done && m_condition.wait(&m_mutex, timeout)) {
            }
            arrived = m_done;
            result = m_result;
        }
        // A snapshot after this point is dropped; writing "connect" brings the subtree in.
        m_client->withdrawInitialization();
        if (!arrived)
            return;
        for (auto it = result.begin(); it != result.end(); ++it)
            out << Attributes::AttributeCreateData(
                it.key(), CreateRemoteAttributeDetails(it.value(), it.key(), m_client));
    }

private:
    const utils::RemoteBackendClient::Ptr m_client;
    QMutex m_mutex;
    QWaitCondition m_condition;
    utils::RemoteBackendClient::ValueMap m_result;
    bool m_done = false;
};

RemoteBackend::RemoteBackend(const BackendCreateData &data) : Backend(data)
{}

RemoteBackend::~RemoteBackend() = default;

const QStringList &RemoteBackend::GetTypeNameList()
{
    static const QStringList names = {QStringLiteral("remote-backend-server"),
                                      QStringLiteral("remote-backend-client")};
    return names;
}

Backend::Ptr RemoteBackend::create(const BackendCreateData &data)
{
    return Backend::Create<RemoteBackend>(data);
}

QStringList RemoteBackend::getTypeNames() const
{
    return GetTypeNameList();
}

bool RemoteBackend::saveAttributes()
{
    return false;
}

std::shared_ptr<utils::RemoteBackendServer> RemoteBackend::getServer() const
{
    return m_server;
}

std::shared_ptr<utils::RemoteBackendClient> RemoteBackend::getClient() const
{
    return m_client;
}

bool RemoteBackend::loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out)
{
    const BackendCreateData data = getCreateData();
    if (data.type.isEmpty() || data.name.isEmpty())
        return false;
    const QString type = data.type.toLower();
    if (type.endsWith(QLatin1String("server")))
        return loadAttributesServerInternal(out);
    if (type.endsWith(QLatin1String("client")))
        return loadAttributesClientInternal(out);
    return false;
}

bool RemoteBackend::loadAttributesServerInternal(Attributes::AttributesCreateData &)
{
    m_server.reset();
    QUrl url;
    if (!RemoteBackendToUrl(getCreateData().data, url)) {
        MODULE_LOG().warning() << "RemoteBackend::loadAttributesServerInternal() no url instance "
                                  "found in backend data, loading aborted";
        return false;
    }
    if (!url.isValid()) {
        MODULE_LOG().warning() << "RemoteBackend::loadAttributesCreateDataInternal() found invalid "
                                  "remote server url in backend data, loading aborted";
        return false;
    }
    // A "token" item of the URL must be shown by every client.
    m_server = utils::RemoteBackendServer::Create(
        getCreateData().name, url.port(-1), utils::RemoteListenAddress(url),
        QUrlQuery(url).queryItemValue(QStringLiteral("token")));
    Q_EMIT m_server->initializationRequested();
    return true;
}

bool RemoteBackend::loadAttributesClientInternal(Attributes::AttributesCreateData &out)
{
    m_client.reset();
    QUrl url;
    if (!RemoteBackendToUrl(getCreateData().data, url)) {
        MODULE_LOG().warning() << "RemoteBackend::loadAttributesCreateDataInternal() no url "
                                  "instance found in backend data, loading aborted";
        return false;
    }
    if (!url.isValid()) {
        MODULE_LOG().warning() << "RemoteBackend::loadAttributesCreateDataInternal() found invalid "
                                  "remote server url in backend data, loading aborted";
        return false;
    }
    m_client = utils::RemoteBackendClient::Create(getSharedFromThis(), url);
    RemoteBackendClientInitializationSynchronizer synchronizer(m_client);
    synchronizer.waitForAttributes(out);
    return true;
}

} // namespace Bramlet::AppConfig::Backends
