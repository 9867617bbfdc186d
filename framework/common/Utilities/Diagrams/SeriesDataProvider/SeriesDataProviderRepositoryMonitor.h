#pragma once

#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>
#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Synchronization/SharedLockable.h>

#include <QMetaType>
#include <QString>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}
namespace Utilities::RepositoryMonitor {
template<typename Monitor> class PublishedRepository;
}

namespace Utilities::Diagrams::SeriesDataProvider {

// As Utilities::Diagrams::DiagramRepositoryMonitor, for the data-provider repository: the
// attribute <GUI context type 0> + "diagrams" + "data_provider_repository".
class QUENBY_EXPORT SeriesDataProviderRepositoryMonitor
    : public Shared::Synchronization::SharedLockable<SeriesDataProviderRepositoryMonitor>
{
    Q_OBJECT

public:
    using RepositoryPtr = Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr;

    enum CreateStatus { Created = 1, NotCreated = 2 };

    explicit SeriesDataProviderRepositoryMonitor(const QString &id = QString());
    ~SeriesDataProviderRepositoryMonitor() override;

    // True when the repository was taken or its publication is awaited; false for an empty
    // context, without configuration, or when the attribute holds no usable pointer.
    bool initializeSeriesDataProviderRepositoryMonitor(
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context);
    // Takes the repository and ends the watch; reports the status even when it did not change.
    bool initializeSeriesDataProviderRepositoryMonitor(const RepositoryPtr &repository);
    // Ends the watch and drops the repository, without a report.
    void uninitializeSeriesDataProviderRepositoryMonitor();

    RepositoryPtr getRepository();
    CreateStatus getCreateStatus() const;
    QString getId() const override;

Q_SIGNALS:
    void createStatusChanged(const Utilities::Diagrams::SeriesDataProvider::
                                 SeriesDataProviderRepositoryMonitor::CreateStatus &status) const;

private:
    using Implementation =
        RepositoryMonitor::PublishedRepository<SeriesDataProviderRepositoryMonitor>;
    friend Implementation;

    // Ends the watch: drops the registration of the creation examiner.
    void releaseNotificationRegistrations();

    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_appConfig;
    RepositoryPtr m_repository;
    QString m_id;
    std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface> m_registration;
    // Counts the watches: the report of a watch that has ended does nothing.
    quint64 m_watch = 0;
};

} // namespace Utilities::Diagrams::SeriesDataProvider

Q_DECLARE_METATYPE(
    Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor::CreateStatus)
