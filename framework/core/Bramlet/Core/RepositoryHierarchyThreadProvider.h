#pragma once

#include <Shared/Singleton.h>

class QThread;

namespace Bramlet::Core {

// The repository thread: it serves the queued events of every node of both repository trees.
// Started on first use, or, when that comes before the application object (at library load),
// as the application object is made; stopped and waited for when the library is unloaded.
class RepositoryHierarchyThreadProvider
    : public Shared::Singleton<RepositoryHierarchyThreadProvider>
{
public:
    // Defined in the library, so that every caller reaches the library's one instance.
    static RepositoryHierarchyThreadProvider *getInstance();

    QThread *getThread() const;
    // Deletes the objects whose deletion was deferred to the thread so far, and returns once
    // they are gone; does nothing while the thread does not run.
    void deleteDeferredObjects() const;
    // Ends the thread once it has served the events queued for it, deferred deletions included
    // and the deletions that those defer in turn, and waits for it.
    // The repository providers call it as they are destroyed, before anything those events
    // reach is gone: static objects go in the reverse order of their making, and the providers
    // are made after this one.
    void stop();

protected:
    RepositoryHierarchyThreadProvider();
    ~RepositoryHierarchyThreadProvider() override;

private:
    QThread *m_thread;
};

} // namespace Bramlet::Core
