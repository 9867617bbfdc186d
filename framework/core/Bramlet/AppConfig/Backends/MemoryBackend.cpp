#include "MemoryBackend.h"

#include <Bramlet/AppConfig/Backends/BackendSelfRegistration.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

namespace Bramlet::AppConfig::Backends {

namespace {
[[maybe_unused]] const int MemoryBackendRegistered =
    BackendSelfRegistration<MemoryBackend>().registerCreators(
        AppConfig::utils::RepositoryProvider::getInstance());
}

MemoryBackend::MemoryBackend(const BackendCreateData &data) : Backend(data)
{}

MemoryBackend::~MemoryBackend() = default;

const QStringList &MemoryBackend::GetTypeNameList()
{
    static const QStringList names = {QStringLiteral("memory"), QStringLiteral("volatile")};
    return names;
}

Backend::Ptr MemoryBackend::create(const BackendCreateData &data)
{
    return Backend::Create<MemoryBackend>(data);
}

QStringList MemoryBackend::getTypeNames() const
{
    return GetTypeNameList();
}

bool MemoryBackend::saveAttributes()
{
    return false;
}

bool MemoryBackend::loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out)
{
    out.clear();
    return true;
}

} // namespace Bramlet::AppConfig::Backends
