#pragma once

#include <QAtomicInt>
#include <QFuture>
#include <QList>
#include <QMutex>

#include <functional>

namespace Analysis::utils {

// The jobs one object runs on Qt's global thread pool, so that the object can ask them to stop
// and wait for them before it goes. Jobs test isStopping() at their safe points. At the end of
// each job, the objects that wait on its thread for deferred deletion go.
class BackgroundJobs
{
public:
    BackgroundJobs() = default;
    BackgroundJobs(const BackgroundJobs &) = delete;
    BackgroundJobs &operator=(const BackgroundJobs &) = delete;
    // Stops and waits.
    ~BackgroundJobs();

    // Starts the job unless stopping was asked; false then.
    bool start(const std::function<void()> &job);
    bool isStopping() const;
    // Asks every job to stop, then waits for all of them, the not yet started ones included.
    void stopAndWait();

private:
    mutable QMutex m_mutex;
    QList<QFuture<void>> m_jobs;
    QAtomicInt m_stopping{0};
};

} // namespace Analysis::utils
