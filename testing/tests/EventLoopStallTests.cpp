// The stall meter sees the calling thread's event loop stand still, whether the thread sleeps in
// a wait or computes; what it leaves out is only the time the thread waited for a processor.
#include <Testing/EventLoopStall.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <ctime>
#include <functional>

namespace EventLoopStallTests {
namespace {

qint64 ThreadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void ServeEventsFor(int ms)
{
    QElapsedTimer served;
    served.start();
    while (served.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(EventLoopStall, AWaitAndAComputationOnTheThreadBothCount)
{
    const struct
    {
        const char *name;
        std::function<void()> block;
    } cases[] = {
        {"a wait", [] { QThread::msleep(150); }},
        // Of the thread's own processor time: a loaded machine may take the processor away
        // meanwhile, which the meter leaves out.
        {"a computation",
         [] {
             const qint64 until = ThreadCpuNs() + 150 * 1000000LL;
             volatile unsigned spin = 0;
             while (ThreadCpuNs() < until)
                 spin = spin + 1;
         }},
    };
    for (const auto &blocking : cases) {
        Testing::EventLoopStallMeter meter;
        ServeEventsFor(30);
        EXPECT_LT(meter.longestStallMs(), 140) << blocking.name << " before it";
        blocking.block();
        ServeEventsFor(30);
        EXPECT_GE(meter.longestStallMs(), 140) << blocking.name;
    }
}

} // namespace
} // namespace EventLoopStallTests
