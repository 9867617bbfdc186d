#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>

namespace Bramlet::AppConfig::Backends {

namespace utils {
class RemoteBackendClient;
class RemoteBackendServer;
} // namespace utils

// The backend of both roles of the remote configuration: the server kind serves subtrees of
// this repository (no attributes of its own), the client kind mirrors a remote subtree as its
// attributes. The backend data is the URL.
class RemoteBackend : public Backend
{
    Q_OBJECT

public:
    explicit RemoteBackend(const BackendCreateData &data);

    static const QStringList &GetTypeNameList();
    static Backend::Ptr create(const BackendCreateData &data);
    // How long a client waits for the snapshot when its URL has no "timeout".
    static const int DefaultTimeoutMs = 30000;

    QStringList getTypeNames() const override;
    // False: nothing is stored.
    bool saveAttributes() override;
    // The server of the server kind, null otherwise.
    std::shared_ptr<utils::RemoteBackendServer> getServer() const;
    // The client of the client kind, null otherwise.
    std::shared_ptr<utils::RemoteBackendClient> getClient() const;

protected:
    ~RemoteBackend() override;
    bool loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out) override;
    bool loadAttributesServerInternal(Attributes::AttributesCreateData &out);
    bool loadAttributesClientInternal(Attributes::AttributesCreateData &out);

private:
    std::shared_ptr<utils::RemoteBackendClient> m_client;
    std::shared_ptr<utils::RemoteBackendServer> m_server;
};

} // namespace Bramlet::AppConfig::Backends
