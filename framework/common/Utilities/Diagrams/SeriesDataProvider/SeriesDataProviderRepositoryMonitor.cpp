/*
 * Follows the same scheme as the diagram monitor for the repository of data providers: each method
 * passes the monitor to the PublishedRepository template, which keeps the state in the monitor's
 * members. Starting by context waits for the published attribute if need be, while starting by
 * repository takes the given pointer directly.
 */
#include "SeriesDataProviderRepositoryMonitor.h"

#include "Utilities/CoreLibrary.h"
#include "Utilities/RepositoryMonitor_p.h"

namespace Utilities::Diagrams::SeriesDataProvider {

SeriesDataProviderRepositoryMonitor::SeriesDataProviderRepositoryMonitor(const QString &id)
    : SharedLockable<SeriesDataProviderRepositoryMonitor>(QMutex::Recursive)
    , m_appConfig(GetAppConfigRepositoryInterface())
    , m_id(id)
{
    // The two literals join into one name without a gap. It has to equal the fully qualified type
    // in createStatusChanged, or queued connections cannot find the type.
    RepositoryMonitor::RegisterStatusType<CreateStatus>(
        "Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor::"
        "CreateStatus");
}

SeriesDataProviderRepositoryMonitor::~SeriesDataProviderRepositoryMonitor()
{
    Implementation::destroy(*this);
}

bool SeriesDataProviderRepositoryMonitor::initializeSeriesDataProviderRepositoryMonitor(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context)
{
    // This attribute name is what sets the watch apart from the one for diagrams.
    return Implementation::watch(
        *this, context, QStringLiteral("data_provider_repository"),
        QStringLiteral("SeriesDataProviderRepositoryMonitor::"
                       "initializeSeriesDataProviderRepositoryMonitor() "));
}

bool SeriesDataProviderRepositoryMonitor::initializeSeriesDataProviderRepositoryMonitor(
    const RepositoryPtr &repository)
{
    return Implementation::take(*this, repository);
}

void SeriesDataProviderRepositoryMonitor::uninitializeSeriesDataProviderRepositoryMonitor()
{
    Implementation::release(*this);
}

// Not const, unlike the diagram monitor's getter, so it cannot be called through a const monitor.
SeriesDataProviderRepositoryMonitor::RepositoryPtr
SeriesDataProviderRepositoryMonitor::getRepository()
{
    return Implementation::repository(*this);
}

SeriesDataProviderRepositoryMonitor::CreateStatus
SeriesDataProviderRepositoryMonitor::getCreateStatus() const
{
    return Implementation::status(*this);
}

QString SeriesDataProviderRepositoryMonitor::getId() const
{
    return Implementation::id(*this);
}

void SeriesDataProviderRepositoryMonitor::releaseNotificationRegistrations()
{
    Implementation::endWatch(*this);
}

} // namespace Utilities::Diagrams::SeriesDataProvider
