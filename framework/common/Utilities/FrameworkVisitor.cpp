#include "FrameworkVisitor.h"

#include "Utilities/CoreLibrary.h"

namespace Utilities {

FrameworkVisitor::FrameworkVisitor()
    : m_appConfig(GetAppConfigRepositoryInterface()), m_appData(GetAppDataRepositoryInterface())
{}

FrameworkVisitor::~FrameworkVisitor() = default;

FrameworkVisitor::AppConfigPtr FrameworkVisitor::getAppConfig()
{
    return m_appConfig;
}

std::shared_ptr<const Bramlet::AppConfig::Interfaces::RepositoryInterface>
FrameworkVisitor::getAppConfig() const
{
    return m_appConfig;
}

FrameworkVisitor::AppDataPtr FrameworkVisitor::getAppData()
{
    return m_appData;
}

std::shared_ptr<const Bramlet::AppData::Interfaces::RepositoryInterface>
FrameworkVisitor::getAppData() const
{
    return m_appData;
}

} // namespace Utilities
