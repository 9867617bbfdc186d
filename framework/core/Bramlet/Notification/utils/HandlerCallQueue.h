#pragma once

#include <QAtomicInt>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace Bramlet::Notification {
class ThreadPool;
}
namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}

namespace Bramlet::Notification::utils {

// The handler calls of one inner handle queued on the notification pool, in their order, and the
// flags that decide whether a call is still made. The handle owns it and its examiner connection
// shares it: a dispatch queues calls without touching the handle, and the pool, which holds the
// queue while calls of it wait or run, reaches the handle only to run a batch. Only the pool
// touches the calls, under its handler mutex.
class HandlerCallQueue : public std::enable_shared_from_this<HandlerCallQueue>
{
public:
    // Calls the handler of the handle with the arguments of a reported point.
    using Call = void (*)(Interfaces::NotificationHandleInterface &handle, const void *arguments);

    // The arguments of one reported point, shared by the calls of one dispatch. The dispatch
    // holds one reference and counts in one for each call it queues at once; each call lets go
    // of its own when it ends or is dropped.
    class SharedArguments
    {
    public:
        SharedArguments(const SharedArguments &) = delete;
        SharedArguments &operator=(const SharedArguments &) = delete;

        void addReferences(const int count)
        {
            m_references.fetch_add(count, std::memory_order_relaxed);
        }
        void release()
        {
            if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
                delete this;
        }
        const void *value() const { return m_value; }

    protected:
        explicit SharedArguments(const void *value) : m_value(value) {}
        virtual ~SharedArguments() = default;

    private:
        std::atomic<int> m_references{1};
        const void *const m_value;
    };
    template<typename Arguments> class ArgumentsOf final : public SharedArguments
    {
    public:
        template<typename... Values>
        explicit ArgumentsOf(Values &&...values)
            : SharedArguments(&m_arguments), m_arguments(std::forward<Values>(values)...)
        {}

    private:
        const Arguments m_arguments;
    };

    // One queued call; it owns one of the counted references of its arguments.
    class QueuedCall
    {
    public:
        QueuedCall(SharedArguments *arguments, Call call) : m_arguments(arguments), m_call(call) {}
        QueuedCall(QueuedCall &&other) noexcept
            : m_arguments(std::exchange(other.m_arguments, nullptr)), m_call(other.m_call)
        {}
        QueuedCall &operator=(QueuedCall &&other) noexcept
        {
            std::swap(m_arguments, other.m_arguments);
            m_call = other.m_call;
            return *this;
        }
        QueuedCall(const QueuedCall &) = delete;
        QueuedCall &operator=(const QueuedCall &) = delete;
        ~QueuedCall()
        {
            if (m_arguments)
                m_arguments->release();
        }

        void operator()(Interfaces::NotificationHandleInterface &handle) const
        {
            m_call(handle, m_arguments->value());
        }

    private:
        SharedArguments *m_arguments;
        Call m_call;
    };

    // The handle whose handler the calls reach; set once, before the handle is registered.
    explicit HandlerCallQueue(const std::weak_ptr<Interfaces::NotificationHandleInterface> &handle)
        : m_handle(handle)
    {}

    bool isValid() const { return m_invalid.loadAcquire() == 0; }
    bool isActive() const { return isValid() && m_active.loadAcquire() != 0; }
    void invalidate() { m_invalid.testAndSetOrdered(0, 1); }
    void setActive(const bool active) { m_active.storeRelease(active ? 1 : 0); }
    bool hearsFailures() const { return m_failuresHeard.loadAcquire() != 0; }
    void setFailuresHeard(const bool heard) { m_failuresHeard.storeRelease(heard ? 1 : 0); }
    bool isCalledOnWriter() const { return m_onWriter.loadAcquire() != 0; }
    void setCalledOnWriter(const bool onWriter) { m_onWriter.storeRelease(onWriter ? 1 : 0); }

private:
    friend class Notification::ThreadPool;

    const std::weak_ptr<Interfaces::NotificationHandleInterface> m_handle;
    QAtomicInt m_invalid{0};
    QAtomicInt m_active{1};
    QAtomicInt m_failuresHeard{1};
    QAtomicInt m_onWriter{0};
    std::vector<QueuedCall> m_calls;
    // Waiting for a runnable of the pool, or held by one that runs a batch of its calls, or by a
    // writer that calls it in place.
    bool m_listed = false;
};

} // namespace Bramlet::Notification::utils
