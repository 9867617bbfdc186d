// Task and notification pools: refusing work, growing and shrinking, dropping and draining.
#include "NotificationTestSupport.h"

#include <Bramlet/AppConfig/utils/ObjectThreadCall.h>
#include <Bramlet/Notification/ExaminerDispatch.h>
#include <Bramlet/Notification/utils/NotificationHandleProvider.h>

#include <Shared/Logging/LogHandler.h>
#include <Testing/ChildProcess.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace BramletThreadPoolTests {

using namespace Bramlet::Notification;
using namespace NotificationTesting;

namespace {

// Rides inside a change's arguments, of which the pool keeps one copy while a call of the
// change is queued or running (small movable types are copied, not shared, by QVariant): with
// one handle per change, the number of live copies tells how many calls are left.
class ThreadPoolTestsCallToken
{
public:
    ThreadPoolTestsCallToken() = default;
    explicit ThreadPoolTestsCallToken(std::atomic<int> *live) : m_live(live) { ++*m_live; }
    ThreadPoolTestsCallToken(const ThreadPoolTestsCallToken &other) : m_live(other.m_live)
    {
        if (m_live)
            ++*m_live;
    }
    ThreadPoolTestsCallToken &operator=(const ThreadPoolTestsCallToken &) = delete;
    ~ThreadPoolTestsCallToken()
    {
        if (m_live)
            --*m_live;
    }

private:
    std::atomic<int> *m_live = nullptr;
};

// Set while the static object below lives: a plain flag, still readable after it is gone.
std::atomic<bool> ThreadPoolTestsExitObjectAlive{false};

class ThreadPoolTestsExitObject
{
public:
    ThreadPoolTestsExitObject() { ThreadPoolTestsExitObjectAlive = true; }
    ~ThreadPoolTestsExitObject() { ThreadPoolTestsExitObjectAlive = false; }
    ThreadPoolTestsExitObject(const ThreadPoolTestsExitObject &) = delete;
    ThreadPoolTestsExitObject &operator=(const ThreadPoolTestsExitObject &) = delete;
};

// Returns while a handler call runs; the call goes on a while and then uses a static object made
// after the pool, and so destroyed before it at process exit: the process ends with 3 when that
// object is gone by then.
const Testing::ChildMainRegistration
    ThreadPoolTestsExitChild("NotificationPoolAtExit", [](const QStringList &) {
        using namespace Bramlet::Notification;
        ThreadPool::setNotificationProcessingEnabled(true);
        ThreadPool::getNotificationThreadPool();
        static utils::NotificationProvider provider;
        static std::atomic<bool> started{false};
        static const auto handle = provider.registerUpdateExaminer(
            QStringLiteral("exit"),
            [](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
               const QVariant &) {
                started = true;
                QThread::msleep(200);
                if (!ThreadPoolTestsExitObjectAlive)
                    std::_Exit(3);
            },
            PostUpdate);
        static const ThreadPoolTestsExitObject object;
        DispatchUpdateNotification(provider.getUpdateRegistration(), QStringLiteral("exit"),
                                   PostUpdate, UpdateSucceeded, QVariant(), QVariant());
        return Testing::WaitUntil([] { return started.load(); }) ? 0 : 1;
    });

} // namespace
} // namespace BramletThreadPoolTests

Q_DECLARE_TYPEINFO(BramletThreadPoolTests::ThreadPoolTestsCallToken, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(BramletThreadPoolTests::ThreadPoolTestsCallToken)

namespace BramletThreadPoolTests {

using namespace Bramlet::Notification;
using namespace NotificationTesting;

TEST(NotificationThreadPool, DisabledPoolStartsNoTaskAndMakesNone)
{
    TestTaskPool tasks(QStringLiteral("Disabled"), 1);
    EXPECT_FALSE(tasks.pool.isTaskProcessingEnabled());
    EXPECT_FALSE(tasks.pool.startCreateTask(MakeNode("n"), "c", QVariant(), AnyCreatePoint));
    EXPECT_EQ(tasks.made.loadAcquire(), 0);

    EXPECT_EQ(tasks.pool.enableTaskProcessing(), 1);
    EXPECT_EQ(tasks.pool.enableTaskProcessing(), 0);
    tasks.body = Reports({{PostCreate, true}});
    const auto observer = tasks.pool.startCreateTask(MakeNode("n"), "c", QVariant(), PostCreate);
    ASSERT_TRUE(observer);
    EXPECT_TRUE(observer->wait(WaitMs));

    tasks.pool.disableTaskProcessing();
    EXPECT_FALSE(tasks.pool.startCreateTask(MakeNode("n"), "c", QVariant(), AnyCreatePoint));
    EXPECT_EQ(tasks.made.loadAcquire(), 1);
}

TEST(NotificationThreadPool, MissingFactoryOrTaskGivesNoObserver)
{
    ThreadPool empty(QStringLiteral("Empty"), {}, {}, {}, 2, 0);
    EXPECT_FALSE(empty.startCreateTask(MakeNode("n"), "c", QVariant(), AnyCreatePoint));
    EXPECT_FALSE(empty.startUpdateTask(MakeNode("n"), QVariant(), AnyUpdatePoint));
    EXPECT_FALSE(empty.startDeleteTask(MakeNode("n"), "c", AnyDeletePoint));

    ThreadPool refusing(
        QStringLiteral("Refusing"),
        [](const ThreadPool::NodeWeakPtr &, const QString &, const QVariant &,
           const CreatePoint &) { return std::unique_ptr<CreateTask>(); },
        {}, {}, 2, 0);
    EXPECT_FALSE(refusing.startCreateTask(MakeNode("n"), "c", QVariant(), AnyCreatePoint));
}

TEST(NotificationThreadPool, StartsWithAtLeastTheBaseCount)
{
    const int base = ThreadPool::getMinimumThreadCount();
    EXPECT_EQ(base, std::max(QThread::idealThreadCount(), 2));
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG);
    {
        Testing::LogCapture capture;
        const ThreadPool small(QStringLiteral("Small"), {}, {}, {}, 1, 0);
        EXPECT_EQ(small.maxThreadCount(), base);
        EXPECT_TRUE(capture.contains(
            QStringLiteral("ThreadPool::ThreadPool(Small) changing requested minimum thread "
                           "size from 1 to %1")
                .arg(base)));
        capture.clear();
        const ThreadPool exact(QStringLiteral("Exact"), {}, {}, {}, base, 0);
        EXPECT_EQ(exact.maxThreadCount(), base);
        EXPECT_FALSE(capture.contains("changing requested minimum"));

        const ThreadPool copy(exact, QStringLiteral("Copy"));
        EXPECT_EQ(copy.maxThreadCount(), base);
        EXPECT_TRUE(copy.isTaskProcessingEnabled());
    }
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG);
}

TEST(NotificationThreadPool, TaskPoolGrowsUnderABurstAndShrinksAfterwards)
{
    const int base = ThreadPool::getMinimumThreadCount();
    const int ceiling = std::max(base, 8);
    TestTaskPool tasks;
    Gate gate;
    tasks.body = [&gate](TestCreateTask &task) {
        gate.pass();
        task.report({PostCreate, true});
    };
    const auto node = MakeNode("burst");
    QVector<CreateObserver::Ptr> observers;
    for (int i = 0; i < 4 * ceiling; ++i)
        observers.append(tasks.pool.startCreateTask(node, "c", QVariant(), PostCreate));
    EXPECT_EQ(tasks.pool.maxThreadCount(), ceiling);
    ASSERT_TRUE(gate.waitForWaiting(ceiling));
    gate.open();
    for (const auto &observer : qAsConst(observers))
        ASSERT_TRUE(observer && observer->wait(WaitMs));
    ASSERT_TRUE(tasks.pool.waitForDone(WaitMs));

    // Starts with a short queue lower the maximum step by step, once per second.
    tasks.body = Reports({{PostCreate, true}});
    int lowest = tasks.pool.maxThreadCount();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            const auto observer = tasks.pool.startCreateTask(node, "c", QVariant(), PostCreate);
            observer->wait(WaitMs);
            lowest = std::min(lowest, tasks.pool.maxThreadCount());
            return tasks.pool.maxThreadCount() == base;
        },
        20000));
    EXPECT_EQ(lowest, base);
}

TEST(NotificationThreadPool, HandlerPoolGrowthIsCappedAndReturnsToBase)
{
    ThreadPool *pool = ThreadPool::getNotificationThreadPool();
    const int base = ThreadPool::getMinimumThreadCount();
    ASSERT_TRUE(WaitForHandlers());
    pool->setMaxThreadCount(base);

    utils::NotificationProvider provider;
    Gate gate;
    QVector<Interfaces::NotificationHandleInterface::Ptr> handles;
    for (int i = 0; i < 12 * base; ++i) {
        handles.append(provider.registerDeleteExaminer(
            "burst", [&gate](const QString &, const DeletePoint &, const bool &) { gate.pass(); },
            PostDelete));
    }
    DispatchDeleteNotification(provider.getDeleteRegistration(), "burst", PostDelete, true);
    EXPECT_EQ(pool->maxThreadCount(), 4 * base);
    ASSERT_TRUE(gate.waitForWaiting(4 * base));
    gate.open();
    ASSERT_TRUE(WaitForHandlers());

    // Handler calls started while nothing is queued set the maximum back, once the queue has
    // stayed empty for a second.
    CallLog log;
    const auto quiet = provider.registerDeleteExaminer("quiet", log.deleteHandler("q"), PostDelete);
    int dispatched = 0;
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            DispatchDeleteNotification(provider.getDeleteRegistration(), "quiet", PostDelete, true);
            ++dispatched;
            WaitForHandlers();
            return pool->maxThreadCount() == base;
        },
        20000));
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(log.size(), dispatched);
}

TEST(NotificationThreadPool, ClearDropsQueuedTasksAndWakesTheirWriters)
{
    TestTaskPool tasks;
    Gate gate;
    std::atomic<int> ran{0};
    tasks.body = [&](TestCreateTask &task) {
        ++ran;
        gate.pass();
        task.report({PostCreate, true});
    };
    const auto node = MakeNode("queue");
    QVector<CreateObserver::Ptr> observers;
    const int started = 6 * std::max(ThreadPool::getMinimumThreadCount(), 8);
    for (int i = 0; i < started; ++i)
        observers.append(tasks.pool.startCreateTask(node, "c", QVariant(), PostCreate));
    const int running = tasks.pool.maxThreadCount();
    ASSERT_TRUE(gate.waitForWaiting(running));

    tasks.pool.clear();
    int woken = 0;
    for (const auto &observer : qAsConst(observers)) {
        if (observer->wait(0)) {
            ++woken;
            EXPECT_EQ(observer->getLastValue(), CreateObserver::ResultType());
        }
    }
    EXPECT_EQ(woken, started - running);
    gate.open();
    ASSERT_TRUE(tasks.pool.waitForDone(WaitMs));
    EXPECT_EQ(ran, running);
    for (const auto &observer : qAsConst(observers))
        EXPECT_TRUE(observer->wait(0));
}

// The registry keeps what it was given until it is unregistered, then deletes it at the next
// release; a release of all, and the end of the pool, delete every registered runnable.
TEST(NotificationThreadPool, RegistryDeletesUnregisteredRunnablesAndAllWhenAsked)
{
    class Counted : public QRunnable
    {
    public:
        explicit Counted(std::atomic<int> *deleted) : m_deleted(deleted) { setAutoDelete(false); }
        ~Counted() override { ++*m_deleted; }
        void run() override {}

    private:
        std::atomic<int> *const m_deleted;
    };
    std::atomic<int> deleted{0};
    {
        TestTaskPool tasks;
        auto *first = new Counted(&deleted);
        auto *second = new Counted(&deleted);
        tasks.pool.registerRunnable(first);
        tasks.pool.registerRunnable(first);
        tasks.pool.registerRunnable(second);
        tasks.pool.releaseFinishedRunnables(false);
        EXPECT_EQ(deleted, 0);
        tasks.pool.unregisterRunnable(first);
        EXPECT_EQ(deleted, 0);
        tasks.pool.releaseFinishedRunnables(false);
        EXPECT_EQ(deleted, 1);
        tasks.pool.releaseFinishedRunnables(true);
        EXPECT_EQ(deleted, 2);

        tasks.pool.registerRunnable(new Counted(&deleted));
    }
    EXPECT_EQ(deleted, 3);
}

// A task's wrapper outlives its run until the pool's next start, holding the task's observer;
// the pool's end deletes the wrappers of tasks dropped from its queue.
TEST(NotificationThreadPool, RanTasksAreReleasedAtTheNextStartAndDroppedOnesWithThePool)
{
    CreateObserver::Ptr ran;
    QVector<CreateObserver::Ptr> dropped;
    {
        // Outlives the pool, whose threads may still leave it when the pool ends.
        Gate gate;
        TestTaskPool tasks;
        tasks.body = Reports({{PostCreate, true}});
        const auto node = MakeNode("registry");
        ran = tasks.pool.startCreateTask(node, "c", QVariant(), PostCreate);
        ASSERT_TRUE(ran && ran->wait(WaitMs));
        ASSERT_TRUE(tasks.pool.waitForDone(WaitMs));
        EXPECT_GT(ran.use_count(), 1);
        ASSERT_TRUE(tasks.pool.startCreateTask(node, "c", QVariant(), PostCreate));
        EXPECT_EQ(ran.use_count(), 1);

        tasks.body = [&gate](TestCreateTask &task) {
            gate.pass();
            task.report({PostCreate, true});
        };
        const int running = tasks.pool.maxThreadCount();
        for (int i = 0; i < 2 * running; ++i)
            dropped.append(tasks.pool.startCreateTask(node, "c", QVariant(), PostCreate));
        ASSERT_TRUE(gate.waitForWaiting(running));
        tasks.pool.clear();
        gate.open();
    }
    for (const auto &observer : qAsConst(dropped)) {
        EXPECT_TRUE(observer->wait(0));
        EXPECT_EQ(observer.use_count(), 1);
    }
}

// A task that starts a task of its own pool and waits for it finds a thread, also when more
// such tasks run at once than the pool's ceiling allows.
TEST(NotificationThreadPool, NestedWaitsOnTheSamePoolNeverStarve)
{
    TestTaskPool tasks;
    const auto node = MakeNode("nest");
    std::atomic<int> childrenDone{0};
    tasks.body = [&](TestCreateTask &task) {
        if (task.getPath() == "parent") {
            const auto child = tasks.pool.startCreateTask(node, "child", QVariant(), PostCreate);
            task.report({PostCreate, child && child->wait(WaitMs)});
        } else {
            ++childrenDone;
            task.report({PostCreate, true});
        }
    };
    const int parents = 3 * std::max(ThreadPool::getMinimumThreadCount(), 8);
    QVector<CreateObserver::Ptr> observers;
    for (int i = 0; i < parents; ++i)
        observers.append(tasks.pool.startCreateTask(node, "parent", QVariant(), PostCreate));
    for (const auto &observer : qAsConst(observers)) {
        ASSERT_TRUE(observer->wait(2 * WaitMs));
        EXPECT_EQ(observer->getLastValue(), CreateObserver::ResultType(PostCreate, true));
    }
    ASSERT_TRUE(tasks.pool.waitForDone(WaitMs));
    EXPECT_EQ(childrenDone, parents);
}

// A task that reads a property of an object of the waiting thread (a mapped attribute) is served
// by that thread while it waits for the pool, as when the core stops with such a read queued.
TEST(NotificationThreadPool, WaitingThreadServesCallsOnItsObjects)
{
    TestTaskPool tasks;
    const auto node = MakeNode("served");
    QObject guiObject;
    std::atomic<bool> ranInGuiThread{false};
    QThread *const guiThread = QThread::currentThread();
    tasks.body = [&](TestCreateTask &task) {
        const bool called = Bramlet::AppConfig::utils::ObjectThreadCall::Run(&guiObject, [&] {
            ranInGuiThread = QThread::currentThread() == guiThread;
            return true;
        });
        task.report({PostCreate, called});
    };
    const auto observer = tasks.pool.startCreateTask(node, "read", QVariant(), PostCreate);
    ASSERT_TRUE(observer);
    ASSERT_TRUE(tasks.pool.waitForDone(WaitMs));
    EXPECT_TRUE(ranInGuiThread);
    EXPECT_EQ(observer->getLastValue(), CreateObserver::ResultType(PostCreate, true));
}

// A thread waiting for a task runs each call the task posts for its objects as it comes, not at
// the end of a poll interval: a task that reads 100 properties of a widget one after the other
// (a widget's property backend) must not keep its creator waiting 100 intervals.
TEST(NotificationThreadPool, WaitingThreadRunsEachPostedCallAtOnce)
{
    using Bramlet::AppConfig::utils::ObjectThreadCall;
    TestTaskPool tasks;
    const auto node = MakeNode("served");
    QObject guiObject;
    constexpr int calls = 100;
    std::atomic<int> ran{0};
    tasks.body = [&](TestCreateTask &task) {
        bool called = true;
        for (int i = 0; i < calls; ++i)
            called = ObjectThreadCall::Run(&guiObject, [&] { return ++ran > 0; }) && called;
        task.report({PostCreate, called});
    };
    QElapsedTimer clock;
    clock.start();
    const auto observer = tasks.pool.startCreateTask(node, "read", QVariant(), PostCreate);
    ASSERT_TRUE(observer);
    ObjectThreadCall::WaitFor(observer);
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(ran, calls);
    EXPECT_EQ(observer->getLastValue(), CreateObserver::ResultType(PostCreate, true));
    // Served at each interval's end, the calls take at least 99 intervals.
    EXPECT_LT(elapsed, calls * ObjectThreadCall::PendingPollIntervalMs / 2);
    ASSERT_TRUE(tasks.pool.waitForDone(WaitMs));
}

// Switching handler calls off drops the queued calls, waits for the running ones, and lets
// nothing through until they are switched on again.
TEST(NotificationThreadPool, DisablingNotificationsDrainsThePool)
{
    ThreadPool *pool = ThreadPool::getNotificationThreadPool();
    ASSERT_TRUE(WaitForHandlers());
    pool->setMaxThreadCount(ThreadPool::getMinimumThreadCount());

    utils::NotificationProvider provider;
    Gate gate;
    std::atomic<int> ran{0};
    std::atomic<int> finished{0};
    QVector<Interfaces::NotificationHandleInterface::Ptr> handles;
    // More calls than the pool grows to for a burst of handler calls, so that some stay queued.
    const int calls = 4 * ThreadPool::getMinimumThreadCount() + 10;
    for (int i = 0; i < calls; ++i) {
        handles.append(provider.registerUpdateExaminer(
            QStringLiteral("drain.%1").arg(i),
            [&](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
                const QVariant &) {
                ++ran;
                gate.pass();
                ++finished;
            },
            PostUpdate));
    }
    const auto dispatchToAll = [&](const QVariant &value) {
        for (int i = 0; i < calls; ++i) {
            DispatchUpdateNotification(provider.getUpdateRegistration(),
                                       QStringLiteral("drain.%1").arg(i), PostUpdate,
                                       UpdateSucceeded, QVariant(), value);
        }
    };
    std::atomic<int> liveTokens{0};
    const QVariant token = QVariant::fromValue(ThreadPoolTestsCallToken(&liveTokens));
    ASSERT_EQ(liveTokens, 1);
    dispatchToAll(token);
    ASSERT_EQ(liveTokens, 1 + calls);
    const int running = std::min(pool->maxThreadCount(), calls);
    ASSERT_TRUE(gate.waitForWaiting(running));

    std::atomic<int> finishedWhenDrained{-1};
    QThread *drainer = QThread::create([&] {
        ThreadPool::setNotificationProcessingEnabled(false);
        finishedWhenDrained = finished.load();
    });
    drainer->start();
    // Once the queued calls are dropped, only the running ones still hold the token.
    ASSERT_TRUE(Testing::WaitUntil([&] { return liveTokens == 1 + running; }));
    EXPECT_FALSE(pool->isTaskProcessingEnabled());
    gate.open();
    ASSERT_TRUE(drainer->wait(WaitMs));
    delete drainer;
    EXPECT_EQ(finishedWhenDrained, running);
    EXPECT_EQ(ran, running);

    dispatchToAll(QVariant());
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(ran, running);

    ThreadPool::setNotificationProcessingEnabled(true);
    dispatchToAll(QVariant());
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(ran, running + calls);
}

// A handler call still running when the process ends is waited for before the static objects
// go, not while they are being destroyed.
TEST(NotificationThreadPool, HandlerCallRunningAtExitEndsBeforeStaticObjectsGo)
{
    QProcess child;
    Testing::StartChild(child, QStringLiteral("NotificationPoolAtExit"));
    ASSERT_TRUE(Testing::WaitForChildEnd(child));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

// Many writers dispatch to many handles at once, some of whose calls take a while: every handle
// receives every change of each writer exactly once and in the writer's order, and its calls
// never overlap.
TEST(NotificationThreadPool, CallsOfOneHandleStayInOrderUnderLoad)
{
    constexpr int paths = 6;
    constexpr int handlesPerPath = 4;
    constexpr int patternHandles = 2;
    constexpr int writers = 8;
    constexpr int changesEach = 600;

    // What one handle received: per writer, the sequence numbers in the order they came.
    struct Received
    {
        QMutex mutex;
        QVector<QVector<int>> byWriter = QVector<QVector<int>>(writers);
        std::atomic<int> running{0};
        std::atomic<int> overlaps{0};
    };
    std::vector<std::unique_ptr<Received>> received;
    std::atomic<int> total{0};
    utils::NotificationProvider provider;
    QVector<Interfaces::NotificationHandleInterface::Ptr> handles;
    const auto handler = [&total](Received *into) {
        return [into, &total](const QString &, const UpdatePoint &, const UpdateResult &,
                              const QVariant &, const QVariant &value) {
            if (into->running.fetch_add(1) != 0)
                ++into->overlaps;
            const int writer = value.toInt() / changesEach;
            const int sequence = value.toInt() % changesEach;
            // A slow call now and then keeps batches held while more calls queue behind them.
            if (sequence % 11 == 0)
                QThread::usleep(100);
            {
                QMutexLocker locker(&into->mutex);
                into->byWriter[writer].append(sequence);
            }
            into->running.fetch_sub(1);
            ++total;
        };
    };
    for (int path = 0; path < paths; ++path) {
        for (int i = 0; i < handlesPerPath; ++i) {
            received.push_back(std::make_unique<Received>());
            handles.append(provider.registerUpdateExaminer(QStringLiteral("load.%1").arg(path),
                                                           handler(received.back().get()),
                                                           AnyUpdatePoint));
        }
    }
    for (int i = 0; i < patternHandles; ++i) {
        received.push_back(std::make_unique<Received>());
        handles.append(provider.registerUpdateExaminer(QStringLiteral("load.*"),
                                                       handler(received.back().get()), PostUpdate));
    }

    std::vector<std::thread> threads;
    for (int writer = 0; writer < writers; ++writer) {
        threads.emplace_back([writer, &provider] {
            for (int i = 0; i < changesEach; ++i) {
                DispatchUpdateNotification(provider.getUpdateRegistration(),
                                           QStringLiteral("load.%1").arg((writer + i) % paths),
                                           PostUpdate, UpdateSucceeded, QVariant(),
                                           QVariant(writer * changesEach + i));
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    const int expected = writers * changesEach * (handlesPerPath + patternHandles);
    ASSERT_TRUE(Testing::WaitUntil([&] { return total.load() >= expected; }, 60000));
    ASSERT_TRUE(WaitForHandlers());
    EXPECT_EQ(total.load(), expected);

    for (size_t handle = 0; handle < received.size(); ++handle) {
        SCOPED_TRACE(handle);
        const bool pattern = handle >= size_t(paths * handlesPerPath);
        const int path = int(handle) / handlesPerPath;
        EXPECT_EQ(received[handle]->overlaps.load(), 0);
        for (int writer = 0; writer < writers; ++writer) {
            QVector<int> sent;
            for (int i = 0; i < changesEach; ++i) {
                if (pattern || (writer + i) % paths == path)
                    sent.append(i);
            }
            EXPECT_EQ(received[handle]->byWriter[writer], sent) << "writer " << writer;
        }
    }
}

// A handle let go while calls of it wait: the calls waiting then never run, the handle and its
// handler go once the running call has ended, and every call lets go of the change's arguments.
// Handlers run on the pool's threads, never on the dispatching one.
TEST(NotificationThreadPool, ReleasedHandleSkipsItsWaitingCallsAndTheirArgumentsGo)
{
    utils::NotificationProvider provider;
    Gate gate;
    std::atomic<int> calls{0};
    std::atomic<int> onDispatcher{0};
    QThread *const dispatcher = QThread::currentThread();
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> handlerAlive = captured;
    auto handle = provider.registerUpdateExaminer(
        "released",
        [&, captured](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
                      const QVariant &) {
            if (QThread::currentThread() == dispatcher)
                ++onDispatcher;
            if (++calls == 1)
                gate.pass();
        },
        PostUpdate);
    captured.reset();
    const auto other = provider.registerUpdateExaminer(
        "released",
        [&](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
            const QVariant &) {
            if (QThread::currentThread() == dispatcher)
                ++onDispatcher;
        },
        PostUpdate);

    std::atomic<int> liveTokens{0};
    const auto dispatch = [&] {
        DispatchUpdateNotification(provider.getUpdateRegistration(), "released", PostUpdate,
                                   UpdateSucceeded, QVariant(),
                                   QVariant::fromValue(ThreadPoolTestsCallToken(&liveTokens)));
    };
    dispatch();
    ASSERT_TRUE(gate.waitForWaiting(1));
    for (int i = 0; i < 3; ++i)
        dispatch();
    // Let go from another thread: the release waits for the running call.
    const std::weak_ptr<Interfaces::NotificationHandleInterface> inner =
        std::dynamic_pointer_cast<utils::NotificationHandleProvider>(handle)
            ->getNotificationHandle();
    ASSERT_FALSE(inner.expired());
    QThread *releaser = QThread::create([&handle] { handle.reset(); });
    releaser->start();
    ASSERT_TRUE(Testing::WaitUntil([&] {
        const auto held = inner.lock();
        return !held || !held->isValid();
    }));
    gate.open();
    ASSERT_TRUE(releaser->wait(WaitMs));
    delete releaser;
    ASSERT_TRUE(WaitForHandlers());

    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(handlerAlive.expired());
    EXPECT_EQ(liveTokens, 0);
    EXPECT_EQ(onDispatcher, 0);
}

// End to end: a writer starts a change on a repository pool and waits for its point; the
// handlers registered for the created path and for a pattern receive the reported points.
TEST(NotificationThreadPool, ChangeTaskDispatchesToRegisteredHandlers)
{
    utils::NotificationProvider provider;
    CallLog log;
    const auto exact =
        provider.registerCreateExaminer("root.child", log.createHandler("exact"), PostCreate);
    const auto pattern =
        provider.registerCreateExaminer("root.*", log.createHandler("pattern"), AnyCreatePoint);
    TestTaskPool tasks;
    tasks.registration = provider.getCreateRegistration();
    tasks.body = Reports({{PreCreate, true}, {PostCreate, true}});
    const auto root = MakeNode("root");

    const auto observer = tasks.pool.startCreateTask(root, "child", QVariant(), PostCreate);
    ASSERT_TRUE(observer && observer->wait(WaitMs));
    ASSERT_TRUE(tasks.pool.waitForDone(WaitMs));
    ASSERT_TRUE(WaitForHandlers());

    QVector<Call> calls = log.calls();
    std::sort(calls.begin(), calls.end(), [](const Call &a, const Call &b) {
        return std::tie(a.label, a.point) < std::tie(b.label, b.point);
    });
    const QVector<Call> expected = {{"exact", "root.child", PostCreate, true},
                                    {"pattern", "root.child", PreCreate, true},
                                    {"pattern", "root.child", PostCreate, true}};
    EXPECT_EQ(calls, expected);
}

} // namespace BramletThreadPoolTests
