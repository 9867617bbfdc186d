/*
 * Creates backends by handing a packed description to the task pool, and finds them again in two
 * steps: the name list gives a path, and the path is walked from the root. The blocking creation
 * is the asynchronous one followed by a wait on its observer. Since the list and the tree are
 * asked separately, a name can be listed although no backend is found at its path.
 */
#include "RepositoryBackendProvider.h"

#include <Bramlet/AppConfig/Backends/Backend.h>
#include <Bramlet/Core/HierarchyListPattern.h>
#include <Bramlet/AppConfig/utils/ObjectThreadCall.h>
#include <Bramlet/Notification/ThreadPool.h>

namespace Bramlet::AppConfig::utils {

RepositoryBackendProvider::RepositoryBackendProvider(
    const Shared::Hierarchy::HierarchyNode::Ptr &root,
    const std::shared_ptr<Core::HierarchyListPattern> &backendNames, Notification::ThreadPool *pool)
    : InternalSettingsProvider(nullptr), m_root(root), m_backendNames(backendNames), m_pool(pool)
{}

RepositoryBackendProvider::~RepositoryBackendProvider() = default;

Notification::CreateObserver::Ptr
RepositoryBackendProvider::startCreateBackend(const QString &type, const QString &name,
                                              const Backends::BackendCreateDataDetails &details,
                                              const Notification::CreatePoint &waitPoint)
{
    return startCreateBackendBelow(type, name, details, m_root, waitPoint);
}

Notification::CreateObserver::Ptr RepositoryBackendProvider::startCreateBackendBelow(
    const QString &type, const QString &name, const Backends::BackendCreateDataDetails &details,
    const Shared::Hierarchy::HierarchyNode::Ptr &node, const Notification::CreatePoint &waitPoint)
{
    // Without a pool or a node no task starts, and the empty observer makes createBackend() return
    // false.
    if (!m_pool || !node)
        return {};
    Backends::BackendCreateData::GetMetaTypeId();
    return m_pool->startCreateTask(
        node, name, QVariant::fromValue(Backends::BackendCreateData(type, name, details)),
        waitPoint);
}

bool RepositoryBackendProvider::createBackend(const QString &type, const QString &name,
                                              const Backends::BackendCreateDataDetails &details,
                                              const Notification::CreatePoint &waitPoint)
{
    const auto observer = startCreateBackend(type, name, details, waitPoint);
    if (!observer)
        return false;
    // The wait has no time limit, but it serves calls posted for this thread. A task that needs
    // something done in the thread of one of the caller's objects can therefore finish.
    ObjectThreadCall::WaitFor(observer);
    return observer->getLastValue().second;
}

std::shared_ptr<Backends::Backend> RepositoryBackendProvider::findBackend(const QString &name) const
{
    if (!m_backendNames)
        return {};
    const QString path = m_backendNames->getListElementValue(name).toString();
    // A name without a path ends here, before the empty path would be walked from the root.
    if (path.isEmpty())
        return {};
    // Looked up in the const form: a backend listed below a read-only link (the internal
    // settings) is still found by its name.
    const Shared::Hierarchy::HierarchyNode::ConstPtr root = m_root;
    // A node of another type at the path gives an empty pointer. The constness needed for the walk
    // is removed again, as callers such as saveBackend() change the backend.
    return std::const_pointer_cast<Backends::Backend>(
        std::dynamic_pointer_cast<const Backends::Backend>(root->findChildByRelativePath(path)));
}

QString RepositoryBackendProvider::getBackendDescription(const QString &name)
{
    const auto backend = findBackend(name);
    return backend ? backend->getDescription() : QString();
}

bool RepositoryBackendProvider::saveBackend(const QString &name)
{
    const auto backend = findBackend(name);
    // False means either that no backend was found or that saving failed.
    return backend && backend->saveAttributes();
}

QStringList RepositoryBackendProvider::getBackendNames()
{
    return m_backendNames ? m_backendNames->getListElements() : QStringList();
}

bool RepositoryBackendProvider::hasBackend(const QString &name)
{
    // Looks at the list only and compares case: with "Main" listed, "main" is not found. A true
    // result does not promise that getBackend() returns one.
    return getBackendNames().contains(name, Qt::CaseSensitive);
}

Interfaces::BackendInterface::Ptr RepositoryBackendProvider::getBackend(const QString &name)
{
    return findBackend(name);
}

} // namespace Bramlet::AppConfig::utils
