#pragma once

#include <QThread>

#include <atomic>

namespace CoreBenchmarks {

// Handler calls that may be outstanding before a producer waits for the handlers: the
// producer is throttled by the handlers' pace without the pool running dry after each batch.
constexpr qint64 HandlerCallWindow = 1 << 14;

// Waits until at most `outstanding` of the `issued` calls have not run yet.
inline void WaitForHandlerCalls(const std::atomic<qint64> &done, const qint64 issued,
                                const qint64 outstanding = HandlerCallWindow)
{
    while (issued - done.load(std::memory_order_relaxed) > outstanding)
        QThread::usleep(20);
}

} // namespace CoreBenchmarks
