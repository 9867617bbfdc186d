#pragma once

#include <Shared/Export.h>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::AppData::Interfaces {
class RepositoryInterface;
}

namespace Utilities {

// Base of the module objects that work with the repositories: it takes both repositories
// once, when the object is made (null while the framework core is not loaded), and keeps them
// alive for the object's life.
class QUENBY_EXPORT FrameworkVisitor
{
public:
    using AppConfigPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;
    using AppDataPtr = std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface>;

    FrameworkVisitor();
    FrameworkVisitor(const FrameworkVisitor &other) = default;
    FrameworkVisitor &operator=(const FrameworkVisitor &other) = default;
    virtual ~FrameworkVisitor();

    AppConfigPtr getAppConfig();
    std::shared_ptr<const Bramlet::AppConfig::Interfaces::RepositoryInterface> getAppConfig() const;
    AppDataPtr getAppData();
    std::shared_ptr<const Bramlet::AppData::Interfaces::RepositoryInterface> getAppData() const;

private:
    AppConfigPtr m_appConfig;
    AppDataPtr m_appData;
};

} // namespace Utilities
