#pragma once

#include <Bramlet/Export.h>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::AppData::Interfaces {
class RepositoryInterface;
}

namespace Bramlet::Core {

// What the loaded core hands out: its two repositories. Owned by the core.
class BRAMLET_INTERFACE CoreInterface
{
public:
    virtual std::shared_ptr<AppConfig::Interfaces::RepositoryInterface> getAppConfigRepository() = 0;
    virtual std::shared_ptr<AppData::Interfaces::RepositoryInterface> getAppDataRepository() = 0;
    virtual ~CoreInterface() = default;
};

} // namespace Bramlet::Core
