/*
 * Looks up applications in the configuration repository, as a list or singly, and controls where a
 * published application's reference is dropped. Both lookups build their paths with the same
 * helper, so they read the same attributes. ReleasedInGuiThread wraps a reference in a second
 * shared pointer whose deleter, outside the GUI thread, passes the original on to a queued event.
 * If that event is destroyed without having run, the reference moves to a static list instead.
 */
#include "GetApplications.h"

#include "ApplicationPaths.h"

#include <Shared/Logging/Log.h>

#include <Utilities/GuiContextVisitor.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <algorithm>

namespace {

using GetApplicationsRepositoryPtr =
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

// The applications context of the visitor followed by the elements, joined by the repository.
QString GetApplicationsPath(const Utilities::GuiContextVisitor &visitor,
                            const GetApplicationsRepositoryPtr &repository,
                            const QStringList &elements)
{
    const auto context = visitor.getContext();
    // Without a context the path begins with the given elements.
    const QStringList contextElements =
        context ? context->getGuiContextByType(Shared::GuiContexts::Applications) : QStringList();
    return repository->getPathFromPathElements(contextElements + elements);
}

} // namespace

namespace {

using GetApplicationsPtr = Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr;

// The applications whose release event was dropped unrun (the program ended first). Qt drops
// such an event while it holds its event-queue lock, where an application's destructor, which
// posts events itself, would deadlock: they go with the process's static objects instead, when
// the measurement logic has ended every execution and nothing waits any more.
struct GetApplicationsLateReleases
{
    QMutex mutex;
    QList<GetApplicationsPtr> applications;

    ~GetApplicationsLateReleases()
    {
        // The list is swapped out under the lock and destroyed after the inner block has released
        // it, so application destructors run without this mutex held.
        QList<GetApplicationsPtr> released;
        {
            const QMutexLocker locker(&mutex);
            released.swap(applications);
        }
    }
};

GetApplicationsLateReleases &GetApplicationsLate()
{
    // Created by the first dropped event that still holds a reference; C++ makes this
    // initialisation thread-safe.
    static GetApplicationsLateReleases releases;
    return releases;
}

// The reference that a release event carries: released when the event runs in the GUI thread,
// kept for the process's end when the event is dropped unrun.
struct GetApplicationsReleaseEvent
{
    // The reference is moved out before its heap holder is deleted, so the count never falls and
    // the application lives on.
    explicit GetApplicationsReleaseEvent(GetApplicationsPtr *owner) : reference(std::move(*owner))
    {
        delete owner;
    }
    ~GetApplicationsReleaseEvent()
    {
        // Empty once the queued call has reset it, so only an event that never ran goes on to the
        // late list.
        if (!reference)
            return;
        GetApplicationsLateReleases &late = GetApplicationsLate();
        const QMutexLocker locker(&late.mutex);
        late.applications.append(std::move(reference));
    }
    GetApplicationsPtr reference;
};

} // namespace

Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr
ReleasedInGuiThread(const Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr &application)
{
    using Utilities::ApplicationPlugins::ApplicationPluginInterface;
    using Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr;
    if (!application)
        return nullptr;
    // The returned pointer has a reference count of its own over the same address. Its deleter
    // ignores the address and gives up this holder instead, so the application stays alive while
    // any other original reference remains.
    auto *owner = new ApplicationPluginInterfacePtr(application);
    return ApplicationPluginInterfacePtr(application.get(), [owner](ApplicationPluginInterface *) {
        QCoreApplication *gui = QCoreApplication::instance();
        // Without an application object there is nothing to post to, and in the GUI thread no
        // detour is needed: the reference goes at once.
        if (!gui || QThread::currentThread() == gui->thread()) {
            delete owner;
            return;
        }
        // The event is held by a shared pointer so that copies of the lambda share one reference,
        // and its destructor runs once, with the last copy.
        QMetaObject::invokeMethod(
            gui,
            [release = std::make_shared<GetApplicationsReleaseEvent>(owner)] {
                release->reference.reset();
            },
            Qt::QueuedConnection);
    });
}

QList<Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr>
GetApplications(Utilities::GuiContextVisitor &visitor,
                const GetApplicationsRepositoryPtr &repository, const bool &sorted)
{
    using Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr;
    QList<ApplicationPluginInterfacePtr> applications;
    if (!repository)
        return applications;

    const QString pattern = GetApplicationsPath(
        visitor, repository,
        {ApplicationInstancesElement(), QStringLiteral("*"), ApplicationObjectEntry(), QString()});
    for (const auto &attribute :
         repository->getAttributesQueryInterface()->queryAttributes(pattern)) {
        const auto application = attribute->getValue<ApplicationPluginInterfacePtr>(nullptr);
        if (!application) {
            MODULE_LOG().warning()
                << "GetApplications() found invalid application node instance under path="
                << attribute->getPath();
            continue;
        }
        applications.append(application);
    }
    if (sorted) {
        // The comparison dereferences both sides, which relies on the loop above having left out
        // null applications. Applications of equal order have no fixed sequence among themselves.
        std::sort(applications.begin(), applications.end(),
                  [](const ApplicationPluginInterfacePtr &left,
                     const ApplicationPluginInterfacePtr &right) {
                      return left->getApplicationOrder() < right->getApplicationOrder();
                  });
    }
    return applications;
}

Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr
GetApplicationByIdentification(const QString &identification, Utilities::GuiContextVisitor &visitor,
                               const GetApplicationsRepositoryPtr &repository)
{
    using Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr;
    if (!repository || identification.isEmpty())
        return nullptr;
    const QString path = GetApplicationsPath(
        visitor, repository,
        {ApplicationInstancesElement(), identification, ApplicationObjectEntry()});
    const auto attribute = repository->getAttributesQueryInterface()->getAttribute(path);
    // A missing attribute and one without an application both give null, here without the warning
    // that the list writes.
    return attribute ? attribute->getValue<ApplicationPluginInterfacePtr>(nullptr) : nullptr;
}
