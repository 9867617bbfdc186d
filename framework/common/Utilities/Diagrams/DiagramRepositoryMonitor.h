#pragma once

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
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

namespace Utilities::Diagrams {

// Finds the repository that the diagram module publishes in the configuration, at once or when
// it is published: the attribute <GUI context type 0> + "diagrams" + "diagram_repository".
// Owned by a std::shared_ptr. Connect createStatusChanged before the watch: a repository that is
// there already is reported before the watch returns, one published later from the
// configuration's notification thread (queued to receivers in other threads). Once reported,
// the repository is kept; later changes of the attribute are not followed.
class QUENBY_EXPORT DiagramRepositoryMonitor
    : public Shared::Synchronization::SharedLockable<DiagramRepositoryMonitor>
{
    Q_OBJECT

public:
    using RepositoryPtr = Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr;

    enum CreateStatus { Created = 1, NotCreated = 2 };

    explicit DiagramRepositoryMonitor(const QString &id = QString());
    ~DiagramRepositoryMonitor() override;

    // True when the repository was taken or its publication is awaited; false for an empty
    // context, without configuration, or when the attribute holds no usable pointer.
    bool initializeDiagramRepositoryMonitor(
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context);
    // Takes the repository and ends the watch; reports the status even when it did not change.
    bool initializeDiagramRepositoryMonitor(const RepositoryPtr &repository);
    // Ends the watch and drops the repository, without a report.
    void uninitializeDiagamRepositoryMonitor();

    RepositoryPtr getRepository() const;
    CreateStatus getCreateStatus() const;
    QString getId() const override;

Q_SIGNALS:
    void createStatusChanged(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status) const;

private:
    using Implementation = RepositoryMonitor::PublishedRepository<DiagramRepositoryMonitor>;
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

} // namespace Utilities::Diagrams

Q_DECLARE_METATYPE(Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus)
