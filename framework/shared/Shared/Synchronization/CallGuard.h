#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <memory>
#include <utility>

namespace Shared::Synchronization {

// Lets callbacks that run on other threads reach their owner only while it lives. The callbacks
// share the guard; the owner closes it first thing in its destructor. close() refuses new calls
// and waits for the running ones, except those of its own thread (a call that ends up deleting
// its owner). Calls that start after close() do nothing, so a running call never waits for a
// call that has not yet entered.
class CallGuard
{
public:
    using Ptr = std::shared_ptr<CallGuard>;

    static Ptr create() { return std::make_shared<CallGuard>(); }

    // Runs the call unless the guard is closed; true when it ran.
    template<typename F> bool run(F &&call)
    {
        if (!enter())
            return false;
        struct Leave
        {
            CallGuard *guard;
            ~Leave() { guard->leave(); }
        } leave{this};
        std::forward<F>(call)();
        return true;
    }

    void close()
    {
        QMutexLocker locker(&m_mutex);
        m_open = false;
        const Qt::HANDLE self = QThread::currentThreadId();
        while (m_calls.size() > (m_calls.contains(self) ? 1 : 0))
            m_condition.wait(&m_mutex);
    }

    bool isOpen() const
    {
        QMutexLocker locker(&m_mutex);
        return m_open;
    }

private:
    bool enter()
    {
        QMutexLocker locker(&m_mutex);
        if (!m_open)
            return false;
        ++m_calls[QThread::currentThreadId()];
        return true;
    }

    void leave()
    {
        QMutexLocker locker(&m_mutex);
        const auto call = m_calls.find(QThread::currentThreadId());
        if (call != m_calls.end() && --call.value() == 0)
            m_calls.erase(call);
        m_condition.wakeAll();
    }

    mutable QMutex m_mutex;
    QWaitCondition m_condition;
    QHash<Qt::HANDLE, int> m_calls;
    bool m_open = true;
};

} // namespace Shared::Synchronization
