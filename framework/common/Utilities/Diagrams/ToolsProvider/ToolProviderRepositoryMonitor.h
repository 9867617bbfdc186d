#pragma once

#include <Shared/Diagrams/Interfaces/ToolProviderRepositoryInterface.h>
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

namespace Utilities::Diagrams::ToolsProvider {

// As Utilities::Diagrams::DiagramRepositoryMonitor, for the tool-provider repository: the
// attribute <GUI context type 0> + "diagrams" + "tool_provider_repository".
class QUENBY_EXPORT ToolProviderRepositoryMonitor
    : public Shared::Synchronization::SharedLockable<ToolProviderRepositoryMonitor>
{
    Q_OBJECT

public:
    using RepositoryPtr = Shared::Diagrams::Interfaces::ToolProviderRepositoryInterfacePtr;

    enum CreateStatus { Created = 1, NotCreated = 2 };

    explicit ToolProviderRepositoryMonitor(const QString &id = QString());
    ~ToolProviderRepositoryMonitor() override;

    // True when the repository was taken or its publication is awaited; false for an empty
    // context, without configuration, or when the attribute holds no usable pointer.
    bool initializeToolProviderRepositoryMonitor(
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context);
    // Takes the repository and ends the watch; reports the status even when it did not change.
    bool initializeToolProviderRepositoryMonitor(const RepositoryPtr &repository);
    // Ends the watch and drops the repository, without a report.
    void uninitializeToolProviderRepositoryMonitor();

    RepositoryPtr getRepository();
    CreateStatus getCreateStatus() const;
    QString getId() const override;

Q_SIGNALS:
    void createStatusChanged(
        const Utilities::Diagrams::ToolsProvider::ToolProviderRepositoryMonitor::CreateStatus
            &status) const;

private:
    using Implementation = RepositoryMonitor::PublishedRepository<ToolProviderRepositoryMonitor>;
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

} // namespace Utilities::Diagrams::ToolsProvider

Q_DECLARE_METATYPE(Utilities::Diagrams::ToolsProvider::ToolProviderRepositoryMonitor::CreateStatus)
