#pragma once

#include <Bramlet/Core/CoreInterface.h>

namespace Shared::Localization {
class LocalizationInterface;
}
namespace Bramlet::AppConfig {
class ManagedRepository;
}
namespace Bramlet::AppData {
class ManagedRepository;
}

namespace Bramlet {

// The core object: owns the configuration and the data repository while the library runs.
// The accessors copy their references without a lock: nobody may ask for a repository while
// a start or a stop is running.
class BramletImplementation : public Core::CoreInterface
{
public:
    using Ptr = std::shared_ptr<BramletImplementation>;

    explicit BramletImplementation(
        const std::shared_ptr<Shared::Localization::LocalizationInterface> &localization);
    ~BramletImplementation() override;

    std::shared_ptr<AppConfig::Interfaces::RepositoryInterface> getAppConfigRepository() override;
    std::shared_ptr<AppData::Interfaces::RepositoryInterface> getAppDataRepository() override;

    // Creates whichever repository is missing, each under its repository lock; an existing one
    // stays. False without a localization.
    bool createRepositories();
    bool releaseRepositories();

private:
    std::shared_ptr<Shared::Localization::LocalizationInterface> m_localization;
    std::shared_ptr<AppConfig::ManagedRepository> m_appConfigRepository;
    std::shared_ptr<AppData::ManagedRepository> m_appDataRepository;
};

} // namespace Bramlet
