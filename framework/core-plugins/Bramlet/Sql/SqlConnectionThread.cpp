/*
 * Runs jobs one at a time, in the order they were queued, on a single thread. The queue, the done
 * flags and the stop flag are shared under m_mutex.
 */
#include "SqlConnectionThread.h"

#include <QThread>

namespace Bramlet::Sql {

SqlConnectionThread::SqlConnectionThread(const QString &name)
    : m_thread(QThread::create([this] { serve(); }))
{
    m_thread->setObjectName(name);
    m_thread->start(QThread::InheritPriority);
}

SqlConnectionThread::~SqlConnectionThread()
{
    {
        QMutexLocker locker(&m_mutex);
        m_stopping = true;
        m_taskQueued.wakeAll();
    }
    m_thread->wait();
}

void SqlConnectionThread::run(const std::function<void()> &job)
{
    if (QThread::currentThread() == m_thread.get()) {
        job();
        return;
    }
    // The task lives on the caller's stack and the queue holds only its address, so this must not
    // return before done is set.
    Task task{&job, false};
    QMutexLocker locker(&m_mutex);
    m_tasks.enqueue(&task);
    m_taskQueued.wakeOne();
    while (!task.done)
        m_taskDone.wait(&m_mutex);
}

void SqlConnectionThread::serve()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        while (m_tasks.isEmpty() && !m_stopping)
            m_taskQueued.wait(&m_mutex);
        // Queued jobs still run when the thread is told to stop: their callers wait for them.
        if (m_tasks.isEmpty())
            return;
        Task *const task = m_tasks.dequeue();
        // Released during the job so that other callers can queue theirs meanwhile.
        locker.unlock();
        (*task->job)();
        locker.relock();
        task->done = true;
        m_taskDone.wakeAll();
    }
}

} // namespace Bramlet::Sql
