/*
 * Tests an object that can be locked and counts its nesting depth, together with the guard and the
 * self-reference built around it. The depth drives the signals: locked goes out on the first lock,
 * unlocked on the last unlock. The threaded tests step by flags and joins rather than by sleeping,
 * so their checks do not depend on timing. The remaining tests cover lifetime, copying and the
 * thread an object belongs to.
 */
#include <Shared/Synchronization/ScopedLock.h>
#include <Shared/Synchronization/SharedLockable.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace Shared::Synchronization;

namespace {

// Inherits the constructors so that a test can choose the mutex's recursion mode, and adds the id
// the base asks for.
class TestObject : public SharedLockable<TestObject>
{
public:
    using SharedLockable::SharedLockable;
    QString getId() const override { return QStringLiteral("TestObject"); }
};

} // namespace

TEST(Lockable, NestedLockingCountsDepthAndSignalsOnlyAtTheEdges)
{
    TestObject object;
    QSignalSpy locked(&object, &Lockable::locked);
    QSignalSpy unlocked(&object, &Lockable::unlocked);
    // The return value is the depth after the call, so it climbs 1, 2, 3 and falls 2, 1, 0. Only
    // the steps from 0 to 1 and from 1 to 0 send a signal.
    EXPECT_EQ(object.lock(), 1);
    EXPECT_EQ(object.lock(), 2);
    EXPECT_EQ(object.lock(), 3);
    EXPECT_EQ(locked.count(), 1);
    EXPECT_EQ(object.unlock(), 2);
    EXPECT_EQ(object.unlock(), 1);
    EXPECT_EQ(unlocked.count(), 0);
    EXPECT_EQ(object.unlock(), 0);
    EXPECT_EQ(unlocked.count(), 1);
    EXPECT_FALSE(object.isLocked());
}

// The signals go out only while something listens: every way of connecting is heard, and a
// listener left after others went (one by one or all at once) still hears.
TEST(Lockable, EveryListenerHearsHoweverOthersCameAndWent)
{
    TestObject object;
    int heard = 0;
    // One full cycle, which leaves the object free and sends each signal at most once.
    const auto lockOnce = [&object] {
        object.lock();
        object.unlock();
    };
    const auto listen = [&](QObject *receiver) {
        return QObject::connect(&object, &Lockable::locked, receiver, [&heard] { ++heard; });
    };
    QObject receiver;
    // Used once with no listener at all, so that the first connection comes to an object already
    // in use.
    lockOnce();

    const auto first = listen(&receiver);
    lockOnce();
    EXPECT_EQ(heard, 1) << "connected after the object was used";

    // Connects through the text form of the signal and to unlocked, unlike the listeners on
    // locked. It counts one cycle, the one after the handle is disconnected.
    auto *spy = new QSignalSpy(&object, SIGNAL(unlocked()));
    QObject::disconnect(first);
    lockOnce();
    EXPECT_EQ(heard, 1) << "disconnected by its handle";
    EXPECT_EQ(spy->count(), 1) << "the other listener, when one went";

    listen(&receiver);
    delete spy;
    lockOnce();
    EXPECT_EQ(heard, 2) << "the other listener, when a spy went";

    // Without arguments this drops every connection to the object's signals in one go, including
    // the listener added above.
    object.disconnect();
    lockOnce();
    EXPECT_EQ(heard, 2) << "all disconnected at once";
    {
        // Qt removes the connection when the receiver is destroyed. The count of 4 at the end, not
        // 5, shows that only the new listener heard the last cycle.
        QObject brief;
        listen(&brief);
        lockOnce();
        EXPECT_EQ(heard, 3) << "connected after all were disconnected";
    }
    listen(&receiver);
    lockOnce();
    EXPECT_EQ(heard, 4) << "connected after a receiver was destroyed";
}

TEST(Lockable, HeldLockIsSeenAndWaitedForByOtherThreads)
{
    TestObject object;
    object.lock();
    std::atomic<bool> looked{false}, seenLocked{false}, acquired{false};
    std::thread other([&] {
        // Both queries must answer while another thread holds the lock; if they waited for it,
        // looked would not be set and the wait below would fail.
        seenLocked = object.isLocked() && object.lockLevel() == 1;
        looked = true;
        ScopedLock guard(&object);
        acquired = true;
    });
    // The lock is held until the other thread has looked, however late it starts.
    EXPECT_TRUE(Testing::WaitUntil([&] { return looked.load(); }));
    EXPECT_FALSE(acquired.load());
    object.unlock();
    // Joined before the last checks, so the guard in the other thread has already released the
    // lock.
    other.join();
    EXPECT_TRUE(seenLocked.load());
    EXPECT_TRUE(acquired.load());
    EXPECT_FALSE(object.isLocked());
}

// Threads that take the lock nested (recursive) or once (not recursive) exclude each other: a
// count changed only under the lock is exact, and the lock is free at the end.
TEST(Lockable, ThreadsTakingTheLockAtOnceExcludeEachOther)
{
    // The non-recursive row nests just once, since a second lock by the same thread would block
    // forever.
    const struct
    {
        const char *name;
        QMutex::RecursionMode mode;
        int nesting;
    } rows[] = {{"recursive, nested", QMutex::Recursive, 3},
                {"not recursive", QMutex::NonRecursive, 1}};
    for (const auto &row : rows) {
        TestObject object(row.mode);
        // Plain ints on purpose: the lock alone keeps the threads apart, so a gap in it shows up
        // as a total below 80000.
        int count = 0;
        int worstDepth = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < 20000; ++i) {
                    for (int n = 0; n < row.nesting; ++n)
                        object.lock();
                    // Read and written apart, so that an overlap of two holders loses counts.
                    const int seen = count;
                    // Read while holding the lock, so it must equal this thread's own nesting; a
                    // second holder would push it higher.
                    worstDepth = std::max(worstDepth, object.lockLevel());
                    count = seen + 1;
                    for (int n = 0; n < row.nesting; ++n)
                        object.unlock();
                }
            });
        }
        for (auto &thread : threads)
            thread.join();
        EXPECT_EQ(count, 4 * 20000) << row.name;
        EXPECT_EQ(worstDepth, row.nesting) << row.name;
        EXPECT_FALSE(object.isLocked()) << row.name;
    }
}

TEST(ScopedLock, SharedGuardKeepsTheObjectAlive)
{
    auto object = std::make_shared<TestObject>();
    std::weak_ptr<TestObject> weak = object;
    {
        // After the reset the guard is the only owner, so the object lives until the guard unlocks
        // it and lets go at the end of the block.
        ScopedLock guard{std::shared_ptr<const Lockable>(object)};
        object.reset();
        EXPECT_FALSE(weak.expired());
        EXPECT_TRUE(weak.lock()->isLocked());
    }
    EXPECT_TRUE(weak.expired());
    // A guard given null locks nothing and must also be destroyed without trouble.
    ScopedLock nothing(static_cast<const Lockable *>(nullptr));
}

TEST(Shareable, UnownedObjectGivesNullAndWarnsWithStackTrace)
{
    Testing::LogCapture capture;
    TestObject onStack;
    // No shared pointer owns an object on the stack, so there is nothing to share: the call gives
    // null and logs one warning. For the object from make_shared below it gives the owning
    // pointer.
    EXPECT_EQ(onStack.getSharedFromThis(), nullptr);
    const auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].level, Shared::Logging::WARNING);
    EXPECT_TRUE(messages[0].text.startsWith(
        "Shareable::getSharedFromThis() smart pointer already deleted: "));
    EXPECT_TRUE(
        messages[0].context.flags.testFlag(Shared::Logging::LogMessageContext::AppendStackTrace));

    auto owned = std::make_shared<TestObject>();
    EXPECT_EQ(owned->getSharedFromThis(), owned);
}

TEST(Shareable, CopyStartsWithoutSelfReference)
{
    struct Plain : Shareable<Plain>
    {};
    Testing::LogCapture capture;
    auto owned = std::make_shared<Plain>();
    // Had the copy taken over the self-reference, it would hand out a pointer to the original. It
    // starts empty instead, and the next make_shared gives its own object a fresh one.
    Plain copy(*owned);
    EXPECT_EQ(copy.getSharedFromThis(), nullptr);
    auto second = std::make_shared<Plain>(copy);
    EXPECT_EQ(second->getSharedFromThis(), second);
    EXPECT_EQ(owned->getSharedFromThis(), owned);
}

TEST(SharedLockable, ObjectsMadeInWorkerThreadsLiveInTheGuiThread)
{
    QThread *made = nullptr;
    std::thread worker([&] {
        TestObject object;
        // A QObject normally belongs to the thread that creates it, so the GUI thread seen here
        // means that the constructor moved the object.
        made = object.thread();
    });
    worker.join();
    EXPECT_EQ(made, qApp->thread());
}
