#pragma once

#include <QMutex>
#include <QQueue>
#include <QString>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <type_traits>

class QThread;

namespace Bramlet::Sql {

// The one thread that opens, uses and closes a database connection. The SQL driver allows a
// connection only in the thread that made it, while the repositories call from many threads:
// each job runs here while its caller waits. A job started from this thread runs at once.
class SqlConnectionThread
{
public:
    explicit SqlConnectionThread(const QString &name);
    ~SqlConnectionThread();

    SqlConnectionThread(const SqlConnectionThread &) = delete;
    SqlConnectionThread &operator=(const SqlConnectionThread &) = delete;

    void run(const std::function<void()> &job);

    template<typename Job> auto call(Job &&job) -> decltype(job())
    {
        using Result = decltype(job());
        if constexpr (std::is_void_v<Result>) {
            run(job);
        } else {
            Result result{};
            run([&result, &job] { result = job(); });
            return result;
        }
    }

private:
    struct Task
    {
        const std::function<void()> *job;
        bool done;
    };

    void serve();

    QMutex m_mutex;
    QWaitCondition m_taskQueued;
    QWaitCondition m_taskDone;
    QQueue<Task *> m_tasks;
    bool m_stopping = false;
    std::unique_ptr<QThread> m_thread;
};

} // namespace Bramlet::Sql
