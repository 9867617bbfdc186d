#pragma once

#include <Shared/Synchronization/ScopedLock.h>

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// What the data-entry and the storage monitor share: the mapping of the core's load status, the
// release of their examiner registrations and the wait for an object that does not exist yet.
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

} // namespace Utilities::RepositoryMonitor
