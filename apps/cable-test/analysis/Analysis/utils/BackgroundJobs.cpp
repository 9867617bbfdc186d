#include "BackgroundJobs.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace Analysis::utils {

BackgroundJobs::~BackgroundJobs()
{
    stopAndWait();
}

bool BackgroundJobs::start(const std::function<void()> &job)
{
    const QMutexLocker locker(&m_mutex);
    if (isStopping())
        return false;
    // Finished jobs need no waiting.
    m_jobs.erase(std::remove_if(m_jobs.begin(), m_jobs.end(),
                                [](const QFuture<void> &future) { return future.isFinished(); }),
                 m_jobs.end());
    m_jobs.append(QtConcurrent::run([this, job] {
        job();
        // A pool thread runs no event loop, so what a job leaves on it to be deleted later (the
        // bindings of the pattern a job made) would go only when the thread ends, and hear every
        // change of their attributes meanwhile. Gone at the end of a job on that thread instead,
        // when no job is on its stack: a job that runs inside stopAndWait's wait is skipped.
        if (!isStopping())
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }));
    return true;
}

bool BackgroundJobs::isStopping() const
{
    return m_stopping.loadAcquire() != 0;
}

void BackgroundJobs::stopAndWait()
{
    QList<QFuture<void>> jobs;
    {
        const QMutexLocker locker(&m_mutex);
        m_stopping.storeRelease(1);
        jobs.swap(m_jobs);
    }
    for (QFuture<void> &job : jobs)
        job.waitForFinished();
}

} // namespace Analysis::utils
