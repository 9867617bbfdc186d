#include "VersionInformationBackend.h"

#include <Bramlet/AppConfig/Backends/BackendSelfRegistration.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

#include <Shared/VersionInformation/VersionInformation.h>

namespace Bramlet::AppConfig::Backends {

namespace {

[[maybe_unused]] const int VersionInformationBackendRegistered =
    BackendSelfRegistration<VersionInformationBackend>().registerCreators(
        AppConfig::utils::RepositoryProvider::getInstance());

Attributes::AttributeCreateData VersionInformationBackendAttribute(const QString &name,
                                                                   const QVariant &value)
{
    Attributes::AttributeCreateData::AttributeCreateDataDetails details;
    details.value = value;
    details.accessMode = ReadAccess;
    return Attributes::AttributeCreateData(name, details);
}

} // namespace

VersionInformationBackend::VersionInformationBackend(const BackendCreateData &data) : Backend(data)
{}

VersionInformationBackend::~VersionInformationBackend() = default;

const QStringList &VersionInformationBackend::GetTypeNameList()
{
    static const QStringList names = {QStringLiteral("version"),
                                      QStringLiteral("version_information_file"),
                                      QStringLiteral("version_file")};
    return names;
}

Backend::Ptr VersionInformationBackend::create(const BackendCreateData &data)
{
    return Backend::Create<VersionInformationBackend>(data);
}

int VersionInformationBackend::GetVersionInformationMetaTypeId()
{
    static const int id = qRegisterMetaType<Shared::VersionInformation::VersionInformation>(
        "Shared::VersionInformation::VersionInformation");
    return id;
}

QStringList VersionInformationBackend::getTypeNames() const
{
    return GetTypeNameList();
}

bool VersionInformationBackend::saveAttributes()
{
    return false;
}

bool VersionInformationBackend::loadAttributesCreateDataInternal(
    Attributes::AttributesCreateData &out)
{
    using Shared::VersionInformation::VersionInformation;
    const QVariant data = getCreateData().data;
    const int id = GetVersionInformationMetaTypeId();
    if (data.userType() != id && !data.canConvert(id))
        return false;
    VersionInformation record;
    if (data.userType() == id) {
        record = data.value<VersionInformation>();
    } else {
        QVariant copy = data;
        if (copy.convert(id))
            record = copy.value<VersionInformation>();
    }
    const Shared::VersionInformation::IdentifierMapping mapping;
    for (const auto identifier : mapping.getIdentifiers()) {
        out.append(VersionInformationBackendAttribute(
            mapping.getIdentifierStringByIdentifier(identifier),
            record.getVersionInformationByIdentifier(identifier)));
    }
    out.append(VersionInformationBackendAttribute(VersionInformation::GetModuleStringPath(),
                                                  record.getModuleFilePath()));
    out.append(VersionInformationBackendAttribute(
        VersionInformation::GetRawVersionInformationIdentifier(), QVariant::fromValue(record)));
    return true;
}

} // namespace Bramlet::AppConfig::Backends
