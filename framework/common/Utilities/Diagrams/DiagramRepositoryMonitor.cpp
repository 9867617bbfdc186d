/*
 * Forwards each step of the monitor's life to the shared PublishedRepository template, which works
 * on the monitor's own members as a friend. What is particular to diagrams here is the attribute's
 * name and the registered status type.
 */
#include "DiagramRepositoryMonitor.h"

#include "Utilities/CoreLibrary.h"
#include "Utilities/RepositoryMonitor_p.h"

namespace Utilities::Diagrams {

// The mutex is recursive, so a thread that already holds it can lock it again.
DiagramRepositoryMonitor::DiagramRepositoryMonitor(const QString &id)
    : SharedLockable<DiagramRepositoryMonitor>(QMutex::Recursive)
    , m_appConfig(GetAppConfigRepositoryInterface())
    , m_id(id)
{
    // The name must match the spelling in createStatusChanged: Qt looks up the argument type by
    // that name when it queues the signal to another thread.
    RepositoryMonitor::RegisterStatusType<CreateStatus>(
        "Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus");
}

DiagramRepositoryMonitor::~DiagramRepositoryMonitor()
{
    Implementation::destroy(*this);
}

bool DiagramRepositoryMonitor::initializeDiagramRepositoryMonitor(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context)
{
    // Only the last part of the attribute's path is given here.
    return Implementation::watch(
        *this, context, QStringLiteral("diagram_repository"),
        QStringLiteral("DiagramRepositoryMonitor::initializeDiagramRepositoryMonitor() "));
}

bool DiagramRepositoryMonitor::initializeDiagramRepositoryMonitor(const RepositoryPtr &repository)
{
    return Implementation::take(*this, repository);
}

void DiagramRepositoryMonitor::uninitializeDiagamRepositoryMonitor()
{
    Implementation::release(*this);
}

DiagramRepositoryMonitor::RepositoryPtr DiagramRepositoryMonitor::getRepository() const
{
    return Implementation::repository(*this);
}

DiagramRepositoryMonitor::CreateStatus DiagramRepositoryMonitor::getCreateStatus() const
{
    return Implementation::status(*this);
}

QString DiagramRepositoryMonitor::getId() const
{
    return Implementation::id(*this);
}

void DiagramRepositoryMonitor::releaseNotificationRegistrations()
{
    Implementation::endWatch(*this);
}

} // namespace Utilities::Diagrams
