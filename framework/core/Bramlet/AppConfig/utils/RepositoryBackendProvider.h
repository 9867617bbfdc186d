#pragma once

#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/InternalSettingsProvider.h>
#include <Bramlet/Notification/Observer.h>

#include <Shared/Hierarchy/HierarchyNode.h>

namespace Bramlet::Notification {
class ThreadPool;
}

namespace Bramlet::Core {
class HierarchyListPattern;
}

namespace Bramlet::AppConfig::Backends {
class Backend;
}

namespace Bramlet::AppConfig::utils {

// Creates backends through tasks on the repository's pool and finds them by the names under
// which the create task listed them.
class RepositoryBackendProvider : public InternalSettingsProvider,
                                  public Interfaces::RepositoryBackendInterface
{
public:
    RepositoryBackendProvider(const Shared::Hierarchy::HierarchyNode::Ptr &root,
                              const std::shared_ptr<Core::HierarchyListPattern> &backendNames,
                              Notification::ThreadPool *pool);
    ~RepositoryBackendProvider() override;

    bool createBackend(const QString &type, const QString &name,
                       const Backends::BackendCreateDataDetails &details,
                       const Notification::CreatePoint &waitPoint) override;
    QString getBackendDescription(const QString &name) override;
    bool saveBackend(const QString &name) override;
    QStringList getBackendNames() override;
    bool hasBackend(const QString &name) override;
    Interfaces::BackendInterface::Ptr getBackend(const QString &name) override;

    // Start the creation below the root, or below the node, without waiting; each returns
    // the task's observer, empty when no task started.
    Notification::CreateObserver::Ptr
    startCreateBackend(const QString &type, const QString &name,
                       const Backends::BackendCreateDataDetails &details,
                       const Notification::CreatePoint &waitPoint);
    Notification::CreateObserver::Ptr
    startCreateBackendBelow(const QString &type, const QString &name,
                            const Backends::BackendCreateDataDetails &details,
                            const Shared::Hierarchy::HierarchyNode::Ptr &node,
                            const Notification::CreatePoint &waitPoint);

    // The backend listed under the name, empty when there is none.
    std::shared_ptr<Backends::Backend> findBackend(const QString &name) const;

private:
    const Shared::Hierarchy::HierarchyNode::Ptr m_root;
    const std::shared_ptr<Core::HierarchyListPattern> m_backendNames;
    Notification::ThreadPool *const m_pool;
};

} // namespace Bramlet::AppConfig::utils
