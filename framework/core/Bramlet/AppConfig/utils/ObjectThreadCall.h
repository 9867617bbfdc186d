#pragma once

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

    // Waits without limit until the task's observer completes.
    template<typename Observer> static void WaitFor(const std::shared_ptr<Observer> &observer)
    {
        while (!observer->wait(PendingPollIntervalMs))
            RunPending();
    }

    static constexpr int PendingPollIntervalMs = 5;
};

} // namespace Bramlet::AppConfig::utils
