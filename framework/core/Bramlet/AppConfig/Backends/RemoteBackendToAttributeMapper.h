#pragma once

#include <Bramlet/AppConfig/Attributes/AttributeCreateData.h>
#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

#include <memory>

namespace Bramlet::AppConfig::Backends {

namespace utils {
class RemoteBackendClient;
}

// Reads and writes of a mirrored attribute, which holds its client as stored data.
class RemoteBackendToAttributeMapper
{
public:
    static bool ReadProperty(const QString &relativePath, const QVariant &valueAtCreation,
                             const QVariant &stored, QVariant &result);
    static bool WriteProperty(const QString &relativePath, const QVariant &stored,
                              const QVariant &requested);
    // The metatype id of the client pointer held by mirrored attributes.
    static int ClientMetaTypeId();
};

// The details of one mirrored attribute: reads and writes go through the client.
Attributes::AttributeCreateData::AttributeCreateDataDetails
CreateRemoteAttributeDetails(const QVariant &valueAtCreation, const QString &relativePath,
                             const std::shared_ptr<utils::RemoteBackendClient> &client);

// Custom data of an attribute created after a reconnection, calling a set of details.
class ClientAttributeMapper : public Interfaces::CustomAttributeDataInterface
{
public:
    explicit ClientAttributeMapper(
        const Attributes::AttributeCreateData::AttributeCreateDataDetails &details);
    bool read(const QVariant &stored, QVariant &value) const override;
    bool write(QVariant &stored, const QVariant &value) const override;

private:
    const Attributes::AttributeCreateData::AttributeCreateDataDetails m_details;
};

} // namespace Bramlet::AppConfig::Backends
