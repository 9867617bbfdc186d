#include "ToolProviderRepositoryMonitor.h"

#include "Utilities/CoreLibrary.h"
#include "Utilities/RepositoryMonitor_p.h"

namespace Utilities::Diagrams::ToolsProvider {

ToolProviderRepositoryMonitor::ToolProviderRepositoryMonitor(const QString &id)
    : SharedLockable<ToolProviderRepositoryMonitor>(QMutex::Recursive)
    , m_appConfig(GetAppConfigRepositoryInterface())
    , m_id(id)
{
    RepositoryMonitor::RegisterStatusType<CreateStatus>(
        "Utilities::Diagrams::ToolsProvider::ToolProviderRepositoryMonitor::CreateStatus");
}

ToolProviderRepositoryMonitor::~ToolProviderRepositoryMonitor()
{
    Implementation::destroy(*this);
}

bool ToolProviderRepositoryMonitor::initializeToolProviderRepositoryMonitor(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context)
{
    return Implementation::watch(
        *this, context, QStringLiteral("tool_provider_repository"),
        QStringLiteral(
            "ToolProviderRepositoryMonitor::initializeToolProviderRepositoryMonitor() "));
}

bool ToolProviderRepositoryMonitor::initializeToolProviderRepositoryMonitor(
    const RepositoryPtr &repository)
{
    return Implementation::take(*this, repository);
}

void ToolProviderRepositoryMonitor::uninitializeToolProviderRepositoryMonitor()
{
    Implementation::release(*this);
}

ToolProviderRepositoryMonitor::RepositoryPtr ToolProviderRepositoryMonitor::getRepository()
{
    return Implementation::repository(*this);
}

ToolProviderRepositoryMonitor::CreateStatus ToolProviderRepositoryMonitor::getCreateStatus() const
{
    return Implementation::status(*this);
}

QString ToolProviderRepositoryMonitor::getId() const
{
    return Implementation::id(*this);
}

void ToolProviderRepositoryMonitor::releaseNotificationRegistrations()
{
    Implementation::endWatch(*this);
}

} // namespace Utilities::Diagrams::ToolsProvider
