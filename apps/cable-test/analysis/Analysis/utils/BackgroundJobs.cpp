#include "BackgroundJobs.h"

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
    m_jobs.append(QtConcurrent::run(job));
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
