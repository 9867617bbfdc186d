/*
 * Starts one named thread when the provider is built, lends it out as a plain pointer and ends it
 * with the provider.
 */
#include "RepositoryHierarchyThreadProvider.h"

#include <QThread>

namespace Bramlet::Core {

RepositoryHierarchyThreadProvider::RepositoryHierarchyThreadProvider() : m_thread(new QThread())
{
    m_thread->setObjectName(QStringLiteral("RepositoryHierarchyThread"));
    m_thread->start(QThread::InheritPriority);
}

RepositoryHierarchyThreadProvider::~RepositoryHierarchyThreadProvider()
{
    // quit only asks the event loop to end, so wait must follow: destroying a QThread that still
    // runs aborts the program.
    if (m_thread->isRunning()) {
        m_thread->quit();
        m_thread->wait();
    }
    delete m_thread;
}

RepositoryHierarchyThreadProvider *RepositoryHierarchyThreadProvider::getInstance()
{
    return Shared::Singleton<RepositoryHierarchyThreadProvider>::getInstance();
}

QThread *RepositoryHierarchyThreadProvider::getThread() const
{
    return m_thread;
}

} // namespace Bramlet::Core
