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

protected:
    RepositoryHierarchyThreadProvider();
    ~RepositoryHierarchyThreadProvider() override;

private:
    QThread *m_thread;
};

} // namespace Bramlet::Core
