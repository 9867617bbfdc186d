#pragma once

#include <Bramlet/Export.h>

#include <memory>
#include <vector>

namespace Bramlet::Notification {
class ThreadPool;
}

namespace Bramlet::Notification::utils {

// The handler calls of one inner handle queued on the notification pool, in their order. Only
// the pool touches it, under its handler mutex.
class BRAMLET_EXPORT HandlerCallQueue
{
public:
    // Calls the handler behind the queue with the arguments of a reported point.
    using Call = void (*)(HandlerCallQueue &handle, const void *arguments);
    // One queued call; the arguments are shared by the calls of one dispatch.
    struct QueuedCall
    {
        std::shared_ptr<const void> arguments;
        Call call;
    };

private:
    friend class Notification::ThreadPool;

    std::vector<QueuedCall> m_calls;
    // Waiting for a runnable of the pool, or held by one that runs a batch of its calls.
    bool m_listed = false;
};

} // namespace Bramlet::Notification::utils
