/*
 * Tests a guard that runs calls until it is closed: run gives true after running the callable, or
 * false without touching it once closed. Closing waits for calls running in other threads, but not
 * for those of the closing thread itself.
 */
#include <Shared/Synchronization/CallGuard.h>
#include <Testing/Helpers.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Shared::Synchronization::CallGuard;

TEST(CallGuard, CloseWaitsForRunningCallsAndRefusesLaterOnes)
{
    const auto guard = CallGuard::create();
    std::atomic<bool> entered{false}, release{false}, finished{false}, closed{false};
    std::thread caller([&] {
        guard->run([&] {
            entered = true;
            while (!release)
                std::this_thread::yield();
            finished = true;
        });
    });
    ASSERT_TRUE(Testing::WaitUntil([&] { return entered.load(); }));
    std::thread closer([&] {
        guard->close();
        closed = true;
    });
    // The closer may only return once the running call has ended.
    ASSERT_TRUE(Testing::WaitUntil([&] { return !guard->isOpen(); }));
    // The running call still spins until release is set, so close cannot have returned yet,
    // however the threads are scheduled.
    EXPECT_FALSE(closed.load());
    release = true;
    closer.join();
    caller.join();
    EXPECT_TRUE(finished.load());

    bool ran = false;
    EXPECT_FALSE(guard->run([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST(CallGuard, CloseFromInsideACallAndFromANestedOneDoesNotWaitForItself)
{
    const auto guard = CallGuard::create();
    bool closedInside = false;
    std::thread caller([&] {
        EXPECT_TRUE(guard->run([&] {
            EXPECT_TRUE(guard->run([&] {
                // Closes from two calls deep in the same thread. If close also waited for these,
                // it would wait for itself and the join below would never return.
                guard->close();
                closedInside = true;
            }));
        }));
    });
    caller.join();
    EXPECT_TRUE(closedInside);
    EXPECT_FALSE(guard->isOpen());
}
