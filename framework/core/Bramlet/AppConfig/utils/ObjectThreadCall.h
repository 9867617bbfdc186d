#pragma once

#include <Bramlet/Notification/Observer.h>

#include <functional>
#include <memory>

class QObject;

namespace Bramlet::AppConfig::utils {

// Runs a function in the thread of a Qt object and waits for its result, like a blocking
// queued call. The call is posted to the object's thread, and a thread that waits in Run or
// in WaitFor runs the calls meant for it meanwhile: a thread that waits for a change of one of
// its own objects' properties serves the change instead of blocking it.
class ObjectThreadCall
{
public:
    // Runs the call in the object's thread; false when the object is null or is deleted
    // before the call ran. A thread without an event loop that never waits here or in
    // WaitFor never serves the call.
    static bool Run(QObject *object, const std::function<bool()> &call);
    // Runs the calls waiting for the current thread.
    static void RunPending();

    // Waits without limit until the task's observer completes. A call posted for this thread
    // meanwhile wakes the wait, which runs it at once.
    template<typename Observer> static void WaitFor(const std::shared_ptr<Observer> &observer)
    {
        Waiting waiting([observer] { observer->wakeWaiters(); });
        while (!observer->wait(PendingPollIntervalMs, &waiting.m_interruption))
            RunPending();
    }

    static constexpr int PendingPollIntervalMs = 5;

    // While it lives, a call posted for the current thread requests its interruption and
    // wakes the thread with the function.
    class Waiting
    {
    public:
        explicit Waiting(std::function<void()> wake);
        ~Waiting();
        Waiting(const Waiting &) = delete;
        Waiting &operator=(const Waiting &) = delete;

    private:
        Notification::WaitInterruption m_interruption;
        std::function<void()> m_wake;
        Waiting *m_previous;
        friend class ObjectThreadCall;
    };
};

} // namespace Bramlet::AppConfig::utils
