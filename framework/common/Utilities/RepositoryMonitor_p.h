#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// What the repository monitors share: the mapping of the core's load status, the release of
// their examiner registrations and the wait for an object that does not exist yet.
namespace Utilities::RepositoryMonitor {

using HandlePtr = std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;

// The monitors' LoadStatus: 0 undefined (also while unloading), 1 loading, 2 loaded, 3 not
// loaded.
template<typename Status> Status ConvertLoadStatus(const Bramlet::AppData::LoadStatus &status)
{
    switch (status) {
    case Bramlet::AppData::CurrentlyLoading:
        return Status(1);
    case Bramlet::AppData::Loaded:
        return Status(2);
    case Bramlet::AppData::NotLoaded:
        return Status(3);
    default:
        return Status(0);
    }
}

// Takes the registrations out under the monitor's lock. They end when the result goes, which
// must be after the lock is given up: a release waits for a running report, which may want it.
inline std::vector<HandlePtr> TakeRegistrations(const Shared::Synchronization::Lockable *monitor,
                                                std::initializer_list<HandlePtr *> handles)
{
    std::vector<HandlePtr> taken;
    const Shared::Synchronization::ScopedLock lock(monitor);
    for (HandlePtr *handle : handles)
        taken.push_back(std::move(*handle));
    return taken;
}

// Looks the object up; when it is missing, waits for it with a create examiner on the wait path
// (point 2) that calls onCreated, and looks again, since it may have come in between. When
// that finds it, the registration moves to dropped, to be released after the monitor's lock.
template<typename Ptr>
Ptr FindOrAwait(
    const std::shared_ptr<Bramlet::Notification::Interfaces::NotificationInterface> &notifications,
    const QString &waitPath, const std::function<Ptr()> &lookup,
    const std::function<void()> &onCreated, HandlePtr &waitRegistration, HandlePtr &dropped)
{
    Ptr found = lookup();
    if (found || !notifications)
        return found;
    waitRegistration = notifications->registerCreateExaminer(
        waitPath,
        [onCreated](const QString &, const Bramlet::Notification::CreatePoint &, const bool &) {
            onCreated();
        },
        Bramlet::Notification::PostCreate);
    found = lookup();
    if (found)
        dropped.swap(waitRegistration);
    return found;
}

// Registers a monitor's status enum under its name, once per process.
template<typename Status> void RegisterStatusType(const char *name)
{
    if (!QMetaType::isRegistered(QMetaType::type(name)))
        qRegisterMetaType<Status>(name);
}

// The monitors of the repositories that a module publishes in the configuration, as a shared
// pointer in the value of the attribute <GUI context type 0> + "diagrams" + key. The three
// monitor classes are faces of this one implementation; a face has the members m_appConfig,
// m_repository, m_id, m_registration and m_watch, the enum CreateStatus (Created, NotCreated),
// the signal createStatusChanged and the private releaseNotificationRegistrations.
//
// The monitor's lock is recursive and held around every operation and every emission. A create
// examiner's report holds the monitor weakly: it does nothing once the monitor is gone, nor when
// the watch it belongs to has ended (m_watch counts the watches). A registration is released
// only after the lock is given up, since the release waits for a running report, which may be
// waiting for the lock.
template<typename Monitor> class PublishedRepository
{
public:
    using RepositoryPtr = typename Monitor::RepositoryPtr;
    using AttributePtr = Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr;

    // Looks the attribute up and takes its value, or waits for its creation. caller begins the
    // warning about a missing context.
    static bool watch(Monitor &monitor,
                      const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                      const QString &key, const QString &caller)
    {
        HandlePtr replaced;
        HandlePtr foundLate;
        HandlePtr ended;
        const std::shared_ptr<Monitor> self = monitor.getSharedFromThis();
        const Shared::Synchronization::ScopedLock lock(self);
        replaced = takeRegistration(monitor);
        if (!context) {
            MODULE_LOG().warning()
                << caller << "invalid context provided, monitoring not initialized";
            return false;
        }
        const auto appConfig = monitor.m_appConfig;
        const auto query = appConfig ? appConfig->getAttributesQueryInterface() : nullptr;
        if (!query)
            return false;
        const QString path = appConfig->getPathFromPathElements(
            context->getGuiContextByType(Shared::GuiContexts::Type(0))
            << QStringLiteral("diagrams") << key);
        const std::function<AttributePtr()> lookup = [query, path] {
            return query->getAttribute(path);
        };
        const std::weak_ptr<Monitor> weak = self;
        const quint64 watch = monitor.m_watch;
        const AttributePtr attribute = FindOrAwait<AttributePtr>(
            appConfig->getNotificationInterface(), path, lookup,
            [weak, watch, lookup] { onCreated(weak, watch, lookup); }, monitor.m_registration,
            foundLate);
        if (attribute)
            return takeLocked(monitor, read(attribute), ended);
        return bool(monitor.m_registration);
    }

    // Takes the repository and ends the watch.
    static bool take(Monitor &monitor, const RepositoryPtr &repository)
    {
        HandlePtr ended;
        const Shared::Synchronization::ScopedLock lock(monitor.getSharedFromThis());
        return takeLocked(monitor, repository, ended);
    }

    // Ends the watch; its registration is released after the lock.
    static void endWatch(Monitor &monitor)
    {
        HandlePtr ended;
        const Shared::Synchronization::ScopedLock lock(monitor.getSharedFromThis());
        ended = takeRegistration(monitor);
    }

    // The watch ends through the face's releaseNotificationRegistrations, then the repository
    // goes.
    static void release(Monitor &monitor)
    {
        monitor.releaseNotificationRegistrations();
        const Shared::Synchronization::ScopedLock lock(monitor.getSharedFromThis());
        monitor.m_repository.reset();
    }

    static RepositoryPtr repository(const Monitor &monitor)
    {
        const Shared::Synchronization::ScopedLock lock(owner(monitor));
        return monitor.m_repository;
    }

    static typename Monitor::CreateStatus status(const Monitor &monitor)
    {
        const Shared::Synchronization::ScopedLock lock(owner(monitor));
        return monitor.m_repository ? Monitor::Created : Monitor::NotCreated;
    }

    static QString id(const Monitor &monitor)
    {
        const Shared::Synchronization::ScopedLock lock(owner(monitor));
        return monitor.m_id;
    }

    // No report reaches the monitor any more: it is no longer owned.
    static void destroy(Monitor &monitor)
    {
        HandlePtr ended;
        {
            const Shared::Synchronization::ScopedLock lock(&monitor);
            ended = takeRegistration(monitor);
        }
        ended.reset();
        monitor.m_repository.reset();
        monitor.m_id.clear();
        monitor.m_appConfig.reset();
    }

private:
    static std::shared_ptr<const Shared::Synchronization::Lockable> owner(const Monitor &monitor)
    {
        return const_cast<Monitor &>(monitor).getSharedFromThis();
    }

    // Under the lock: ends the watch; the caller releases the result after the lock.
    static HandlePtr takeRegistration(Monitor &monitor)
    {
        ++monitor.m_watch;
        return std::move(monitor.m_registration);
    }

    static bool takeLocked(Monitor &monitor, const RepositoryPtr &repository, HandlePtr &ended)
    {
        ended = takeRegistration(monitor);
        monitor.m_repository = repository;
        Q_EMIT monitor.createStatusChanged(repository ? Monitor::Created : Monitor::NotCreated);
        return bool(repository);
    }

    // The value as the repository pointer; empty when it is not one.
    static RepositoryPtr read(const AttributePtr &attribute)
    {
        return attribute->getValue<RepositoryPtr>(RepositoryPtr());
    }

    // A report of the creation, on a notification pool thread.
    static void onCreated(const std::weak_ptr<Monitor> &weak, const quint64 &watch,
                          const std::function<AttributePtr()> &lookup)
    {
        const std::shared_ptr<Monitor> monitor = weak.lock();
        if (!monitor)
            return;
        HandlePtr ended;
        const Shared::Synchronization::ScopedLock lock(monitor);
        if (monitor->m_watch != watch)
            return;
        const AttributePtr attribute = lookup();
        takeLocked(*monitor, attribute ? read(attribute) : RepositoryPtr(), ended);
    }
};

} // namespace Utilities::RepositoryMonitor
