#include "RemoteBackendToAttributeMapper.h"

#include <Bramlet/AppConfig/Backends/utils/RemoteBackendClient.h>

#include <Shared/Logging/Log.h>

namespace Bramlet::AppConfig::Backends {

int RemoteBackendToAttributeMapper::ClientMetaTypeId()
{
    static const int id = qRegisterMetaType<utils::RemoteBackendClient::Ptr>(
        "Bramlet::AppConfig::Backends::utils::RemoteBackendClientPtr");
    return id;
}

bool RemoteBackendToAttributeMapper::ReadProperty(const QString &relativePath,
                                                  const QVariant &valueAtCreation,
                                                  const QVariant &stored, QVariant &result)
{
    if (stored.userType() != ClientMetaTypeId()) {
        MODULE_LOG().warning()
            << "RemoteBackendToAttributeMapper::ReadProperty() called with incompatible attribute "
               "value "
            << "metaType=" << ClientMetaTypeId() << " attribute=" << stored.userType();
        return false;
    }
    const auto client = stored.value<utils::RemoteBackendClient::Ptr>();
    if (!client)
        return false;
    result = client->readValue(relativePath);
    if (!result.isValid())
        result = valueAtCreation;
    return true;
}

bool RemoteBackendToAttributeMapper::WriteProperty(const QString &relativePath,
                                                   const QVariant &stored,
                                                   const QVariant &requested)
{
    if (stored.userType() != ClientMetaTypeId()) {
        MODULE_LOG().warning()
            << "RemoteBackendToAttributeMapper::WriteProperty() called with incompatible attribute "
               "value "
            << "metaType=" << ClientMetaTypeId() << " attribute=" << stored.userType();
        return false;
    }
    const auto client = stored.value<utils::RemoteBackendClient::Ptr>();
    return client ? client->writeValue(relativePath, requested) : false;
}

Attributes::AttributeCreateData::AttributeCreateDataDetails
CreateRemoteAttributeDetails(const QVariant &valueAtCreation, const QString &relativePath,
                             const std::shared_ptr<utils::RemoteBackendClient> &client)
{
    Attributes::AttributeCreateData::AttributeCreateDataDetails details;
    details.readFunction = [relativePath, valueAtCreation](const QVariant &stored,
                                                           QVariant &value) {
        return RemoteBackendToAttributeMapper::ReadProperty(relativePath, valueAtCreation, stored,
                                                            value);
    };
    details.writeFunction = [relativePath](QVariant &stored, const QVariant &value) {
        return RemoteBackendToAttributeMapper::WriteProperty(relativePath, stored, value);
    };
    RemoteBackendToAttributeMapper::ClientMetaTypeId();
    details.value = QVariant::fromValue(client);
    details.accessMode = ReadWriteAccess;
    details.isCustom = true;
    return details;
}

ClientAttributeMapper::ClientAttributeMapper(
    const Attributes::AttributeCreateData::AttributeCreateDataDetails &details)
    : m_details(details)
{}

bool ClientAttributeMapper::read(const QVariant &stored, QVariant &value) const
{
    return m_details.readFunction ? m_details.readFunction(stored, value) : false;
}

bool ClientAttributeMapper::write(QVariant &stored, const QVariant &value) const
{
    return m_details.writeFunction ? m_details.writeFunction(stored, value) : false;
}

} // namespace Bramlet::AppConfig::Backends
