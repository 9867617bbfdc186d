#include "RepositoryHierarchyThreadProvider.h"

#include <QAbstractEventDispatcher>
#include <QAtomicPointer>
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace Bramlet::Core {

namespace {

// The provider whose thread waits for the application object; null once it is gone.
QAtomicPointer<RepositoryHierarchyThreadProvider> repositoryHierarchyThreadProviderWaiting;

// Starts the thread and returns once its event loop runs, so that an application object that
// is gone again at once cannot leave the loop to start without it.
void RepositoryHierarchyThreadProviderStart(QThread *thread)
{
    thread->start(QThread::InheritPriority);
    QObject probe;
    QThread *const caller = QThread::currentThread();
    probe.moveToThread(thread);
    QMetaObject::invokeMethod(
        &probe, [&probe, caller] { probe.moveToThread(caller); }, Qt::BlockingQueuedConnection);
}

// Run by the constructor of every application object.
void RepositoryHierarchyThreadProviderStartWaiting()
{
    if (RepositoryHierarchyThreadProvider *provider =
            repositoryHierarchyThreadProviderWaiting.loadAcquire())
        RepositoryHierarchyThreadProviderStart(provider->getThread());
}

// Run in the thread: serves what was posted to it, deferred deletions included and what those
// post in turn (each round serves at least one such generation), then ends its event loop. Qt
// deletes what is left only after the thread has announced its end (finished emitted,
// isRunning() false), so those deletions could run while the one who saw the end takes apart
// what they reach (at exit, the repository providers). The rounds are bounded, so that a thread
// that keeps getting events still ends. Qt's own posted events only: asking the dispatcher
// whether anything is pending would run a nested iteration of its GLib context inside the one
// that delivers this call, which keeps a reference to its event source that is never dropped.
void RepositoryHierarchyThreadProviderQuitWhenServed(QThread *thread)
{
    for (int round = 0; round < 64; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    thread->quit();
}

// Asks the running thread to end once it has served its events (from any thread).
void RepositoryHierarchyThreadProviderRequestEnd(QThread *thread)
{
    QAbstractEventDispatcher *const dispatcher = QAbstractEventDispatcher::instance(thread);
    if (!dispatcher) {
        thread->quit();
        return;
    }
    QMetaObject::invokeMethod(
        dispatcher, [thread] { RepositoryHierarchyThreadProviderQuitWhenServed(thread); },
        Qt::QueuedConnection);
}

// The provider whose thread ends with the application object; null once the provider is gone.
QAtomicPointer<RepositoryHierarchyThreadProvider> repositoryHierarchyThreadProviderCurrent;

// Run as the application object goes: the thread must not deliver events while the application
// object is taken apart. The wait is bounded, as the thread may wait for the main thread.
void RepositoryHierarchyThreadProviderEndWithApplication()
{
    if (RepositoryHierarchyThreadProvider *provider =
            repositoryHierarchyThreadProviderCurrent.loadAcquire()) {
        QThread *const thread = provider->getThread();
        if (thread->isRunning())
            RepositoryHierarchyThreadProviderRequestEnd(thread);
        thread->wait(10000);
    }
}

} // namespace

RepositoryHierarchyThreadProvider::RepositoryHierarchyThreadProvider() : m_thread(new QThread())
{
    m_thread->setObjectName(QStringLiteral("RepositoryHierarchyThread"));
    repositoryHierarchyThreadProviderCurrent.storeRelease(this);
    qAddPostRoutine(&RepositoryHierarchyThreadProviderEndWithApplication);
    if (QCoreApplication::instance()) {
        RepositoryHierarchyThreadProviderStart(m_thread);
        return;
    }
    // The library is being loaded: an event loop needs the application object, so the thread
    // starts when that is made. Objects moved in before keep their events queued until then.
    repositoryHierarchyThreadProviderWaiting.storeRelease(this);
    qAddPreRoutine(&RepositoryHierarchyThreadProviderStartWaiting);
}

RepositoryHierarchyThreadProvider::~RepositoryHierarchyThreadProvider()
{
    qRemovePostRoutine(&RepositoryHierarchyThreadProviderEndWithApplication);
    repositoryHierarchyThreadProviderCurrent.testAndSetOrdered(this, nullptr);
    stop();
    delete m_thread;
}

void RepositoryHierarchyThreadProvider::stop()
{
    repositoryHierarchyThreadProviderWaiting.testAndSetOrdered(this, nullptr);
    if (m_thread->isRunning())
        RepositoryHierarchyThreadProviderRequestEnd(m_thread);
    // Also when it has begun to end by itself: it deletes what it still holds as it finishes.
    if (m_thread != QThread::currentThread())
        m_thread->wait();
}

RepositoryHierarchyThreadProvider *RepositoryHierarchyThreadProvider::getInstance()
{
    return Shared::Singleton<RepositoryHierarchyThreadProvider>::getInstance();
}

QThread *RepositoryHierarchyThreadProvider::getThread() const
{
    return m_thread;
}

void RepositoryHierarchyThreadProvider::deleteDeferredObjects() const
{
    const auto deleteDeferred = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    if (m_thread == QThread::currentThread()) {
        deleteDeferred();
        return;
    }
    QAbstractEventDispatcher *const dispatcher = QAbstractEventDispatcher::instance(m_thread);
    if (!m_thread->isRunning() || !dispatcher)
        return;
    QMetaObject::invokeMethod(dispatcher, deleteDeferred, Qt::BlockingQueuedConnection);
}

} // namespace Bramlet::Core
