// Change tasks and their observers: what a writer waits for and when its wait ends.
#include "NotificationTestSupport.h"

#include <Testing/LogCapture.h>

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace BramletObserverTests {

using namespace Bramlet::Notification;
using namespace NotificationTesting;

namespace {

using CreatePair = CreateObserver::ResultType;
using UpdatePair = UpdateObserver::ResultType;

// The synchronization rule of update tasks.
bool ReachedUpdatePoint(const UpdatePoint &waitPoint, const UpdatePair &pair)
{
    // The wait ends for a writer that takes any point, at or after the awaited point, or at any
    // result but success. This leans on the points being ordered: for PostUpdate, a successful
    // PreUpdate goes on waiting, while a PreUpdate with UpdateNotProcessed ends it.
    return waitPoint == AnyUpdatePoint || pair.first >= waitPoint || pair.second != UpdateSucceeded;
}

// Runs wait(-1) on another thread; when it does not return in time, the observer is released
// so that the thread can end, and false is returned.
template<typename T>
bool UnboundedWaitReturns(const std::shared_ptr<Observer<T>> &observer, bool *result)
{
    // The thread holds its own reference to the observer. The result is written there and may be
    // read by the caller once this function has returned, since the thread has ended by then in
    // either case.
    QThread *waiter = QThread::create([observer, result] { *result = observer->wait(-1); });
    waiter->start();
    const bool returned = waiter->wait(WaitMs);
    if (!returned) {
        // Without this the thread would stay in its unlimited wait, and the wait for the thread
        // below would never return.
        observer->finish();
        waiter->wait();
    }
    delete waiter;
    return returned;
}

} // namespace

// A writer continues only once the report that ends its wait is dispatched: else a handler
// registered right after the write could still hear of it.
TEST(ChangeObserver, WriterContinuesOnlyAfterTheReportIsDispatched)
{
    // The callback refers to this variable, so it is declared first and filled before the first
    // report.
    std::shared_ptr<UpdateObserver> observer;
    QVector<bool> doneWhileDispatched;
    // The predicate accepts any report, so nothing but the callback still running can keep the
    // writer waiting.
    observer = std::make_shared<UpdateObserver>(
        [](const UpdatePair &) { return true; },
        [&](const UpdatePair &) { doneWhileDispatched << observer->wait(0); });
    observer->notify({PreCheck, UpdateSucceeded});
    // Asked from within the callback, wait(0) answers false, and true once notify has returned. It
    // also has to answer there without blocking on the notify in progress.
    EXPECT_EQ(doneWhileDispatched, QVector<bool>({false}));
    EXPECT_TRUE(observer->wait(0));
}

TEST(ChangeObserver, UpdatePredicateDecidesWhenTheWriterContinues)
{
    struct Row
    {
        const char *name;
        UpdatePoint waitPoint;
        QVector<UpdatePair> reports;
        // Counted from 1: 3 means that the third report ends the wait and the first two do not.
        int reportsUntilDone; // 0: never done
    };
    const QVector<Row> rows = {
        {"post-update wait ends at a rejection", PostUpdate, {{PreCheck, UpdateRejected}}, 1},
        {"post-update wait passes earlier points",
         PostUpdate,
         {{PreCheck, UpdateSucceeded}, {PreUpdate, UpdateSucceeded}, {PostUpdate, UpdateSucceeded}},
         3},
        {"pre-check wait ends at the first report", PreCheck, {{PreCheck, UpdateSucceeded}}, 1},
        {"any point ends at the first report", AnyUpdatePoint, {{PreCheck, UpdateSucceeded}}, 1},
        {"failure ends every wait", PostUpdate, {{PreUpdate, UpdateNotProcessed}}, 1},
        {"earlier points alone never end it",
         PostUpdate,
         {{PreCheck, UpdateSucceeded}, {PreUpdate, UpdateSucceeded}},
         0},
    };
    for (const Row &row : rows) {
        int callbacks = 0;
        UpdateObserver observer(
            [&row](const UpdatePair &pair) { return ReachedUpdatePoint(row.waitPoint, pair); },
            [&callbacks](const UpdatePair &) { ++callbacks; });
        // Before any report the observer holds point 0 with success, so a reader of the last value
        // cannot take it for a failure.
        EXPECT_EQ(observer.getLastValue(), UpdatePair(UpdatePoint(0), UpdateSucceeded));
        int done = 0;
        for (int i = 0; i < row.reports.size(); ++i) {
            observer.notify(row.reports[i]);
            // Remembers the first report after which the wait is over. In the row with three
            // points, wait(0) is false after PreCheck and PreUpdate and true after PostUpdate, so
            // done becomes 3.
            if (!done && observer.wait(0))
                done = i + 1;
        }
        EXPECT_EQ(done, row.reportsUntilDone) << row.name;
        EXPECT_EQ(callbacks, row.reports.size()) << row.name;
        // The last value is the latest report, whether or not it ended the wait.
        EXPECT_EQ(observer.getLastValue(), row.reports.last()) << row.name;
    }
}

TEST(ChangeObserver, ZeroWaitAnswersAtOnce)
{
    // Stricter than the rule of the create tasks, where a failure also ends the wait: here
    // PostCreate alone does.
    const CreateObserver::Predicate atPostCreate = [](const CreatePair &pair) {
        return pair.first == PostCreate;
    };
    CreateObserver observer(atPostCreate, CreateObserver::Callback());
    EXPECT_FALSE(observer.wait(0));
    observer.notify({PreCreate, true});
    EXPECT_FALSE(observer.wait(0));
    observer.notify({PostCreate, true});
    EXPECT_TRUE(observer.wait(0));
    // This pair does not satisfy the predicate, yet the wait stays over: once done, an observer
    // does not go back to waiting. Its last value still moves on to the new report.
    observer.notify({PreCreate, false});
    EXPECT_TRUE(observer.wait(0));
    EXPECT_EQ(observer.getLastValue(), CreatePair(PreCreate, false));
}

TEST(ChangeObserver, WaitStartedBeforeTheReportReturnsWithIt)
{
    TestTaskPool tasks;
    Gate gate;
    // The gate holds back both reports, so the wait(0) below is sure to find the observer
    // unsatisfied.
    tasks.body = [&gate](TestCreateTask &task) {
        gate.pass();
        task.report({PreCreate, true});
        task.report({PostCreate, true});
    };
    const auto node = MakeNode("root");
    const auto observer = tasks.pool.startCreateTask(node, "child", QVariant(), PostCreate);
    ASSERT_TRUE(observer);
    EXPECT_FALSE(observer->wait(0));
    // Opened from another thread so that the unlimited wait can begin before the reports come.
    // Opening the gate here first would let them overtake it.
    QThread *opener = QThread::create([&gate] { gate.open(); });
    opener->start();
    bool result = false;
    ASSERT_TRUE(UnboundedWaitReturns(observer, &result));
    EXPECT_TRUE(result);
    EXPECT_TRUE(opener->wait(WaitMs));
    delete opener;
    ASSERT_TRUE(tasks.pool.waitForDone(WaitMs));
    EXPECT_EQ(observer->getLastValue(), CreatePair(PostCreate, true));
}

// A wait that starts after the task has ended returns at once, also when no report satisfied
// the observer: nothing is left to wake it later.
TEST(ChangeObserver, WaitStartedAfterTheTaskEndedReturnsAtOnce)
{
    TestTaskPool tasks;
    // A successful PreCreate lies before the awaited PostCreate, so by the tasks' rule it does not
    // end the wait. What ends it is the end of the task.
    tasks.body = Reports({{PreCreate, true}});
    const auto observer = tasks.pool.startCreateTask(MakeNode("root"), "c", QVariant(), PostCreate);
    ASSERT_TRUE(observer);
    ASSERT_TRUE(tasks.pool.waitForDone(WaitMs));
    EXPECT_TRUE(observer->wait(0));
    bool result = false;
    ASSERT_TRUE(UnboundedWaitReturns(observer, &result));
    EXPECT_TRUE(result);
    // The end of the task adds no report of its own, so a writer learns from the last value that
    // PostCreate was never reached.
    EXPECT_EQ(observer->getLastValue(), CreatePair(PreCreate, true));
}

// Reports and waits race: no wake-up is ever lost.
TEST(ChangeObserver, ConcurrentReportAndWaitNeverLoseTheWakeUp)
{
    for (int iteration = 0; iteration < 200; ++iteration) {
        auto observer = std::make_shared<CreateObserver>(
            [](const CreatePair &pair) { return pair.first == PostCreate; },
            CreateObserver::Callback());
        std::atomic<bool> go{false};
        QThread *reporter = QThread::create([&] {
            // The reporter spins until go is set, so that thread start-up time does not decide the
            // race. Yielding in odd rounds then shifts which side comes first.
            while (!go)
                QThread::yieldCurrentThread();
            observer->notify({PreCreate, true});
            observer->notify({PostCreate, true});
        });
        reporter->start();
        go = true;
        if (iteration % 2)
            QThread::yieldCurrentThread();
        // A lost wake-up would show as false after the time limit instead of hanging the test.
        EXPECT_TRUE(observer->wait(WaitMs)) << "iteration " << iteration;
        // The reporter uses the observer and go of this round by reference, so it has to end
        // before the round does.
        ASSERT_TRUE(reporter->wait(WaitMs));
        delete reporter;
    }
}

TEST(ChangeObserver, ConcurrentTaskEndAndWaitNeverLoseTheWakeUp)
{
    TestTaskPool tasks;
    tasks.body = Reports({{PreCreate, true}});
    const auto node = MakeNode("root");
    for (int iteration = 0; iteration < 200; ++iteration) {
        const auto observer = tasks.pool.startCreateTask(node, "c", QVariant(), PostCreate);
        ASSERT_TRUE(observer);
        // The single PreCreate report does not satisfy the observer, so each of these waits
        // depends on the wake-up from the task's end. The pool is not drained first, which leaves
        // the two free to race.
        EXPECT_TRUE(observer->wait(WaitMs)) << "iteration " << iteration;
    }
}

TEST(ChangeObserver, ExceptionInTaskIsLoggedOnceAndWakesTheWriter)
{
    Testing::LogCapture capture;
    TestTaskPool tasks;
    tasks.body = [](TestCreateTask &task) {
        // Reported before the throw but too early a point to end the wait, so the true result
        // below must come from the way the task ends after an exception.
        task.report({PreCreate, true});
        throw std::runtime_error("broken");
    };
    const auto observer = tasks.pool.startCreateTask(MakeNode("root"), "c", QVariant(), PostCreate);
    ASSERT_TRUE(observer);
    EXPECT_TRUE(observer->wait(WaitMs));
    EXPECT_EQ(observer->getLastValue(), CreatePair(PreCreate, true));
    // With the pool idle, the failed task can log nothing more and the count below is final.
    ASSERT_TRUE(tasks.pool.waitForDone(WaitMs));

    int logged = 0;
    for (const auto &message : capture.messages()) {
        if (message.text.contains("CreateTask::run() catched exception")) {
            ++logged;
            EXPECT_EQ(message.level, Shared::Logging::CRITICAL);
            EXPECT_EQ(message.context.module, "Bramlet");
        }
    }
    EXPECT_EQ(logged, 1);

    // The pool's factory reads the body when it makes a task, so this one applies to the next
    // task. That task succeeds on the same pool, which the exception has not put out of use.
    tasks.body = Reports({{PostCreate, true}});
    const auto next = tasks.pool.startCreateTask(MakeNode("root"), "c", QVariant(), PostCreate);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->wait(WaitMs));
    EXPECT_EQ(next->getLastValue(), CreatePair(PostCreate, true));
}

TEST(ChangeTask, InformationNamesPathAndNode)
{
    // The base classes leave the run and the observer to their subclasses. These stubs allow the
    // tasks to be built, and since no task is started here, the empty results are not used.
    class InfoUpdateTask : public UpdateTask
    {
    public:
        using UpdateTask::UpdateTask;
        UpdatePair runUpdate() override { return {}; }
        UpdateObserver::Ptr getObserver() override { return {}; }
    };
    class InfoDeleteTask : public DeleteTask
    {
    public:
        using DeleteTask::DeleteTask;
        DeleteObserver::ResultType runDelete() override { return {}; }
        DeleteObserver::Ptr getObserver() override { return {}; }
    };

    auto root = MakeNode("root");
    auto child = MakeNode("leaf");
    // The update task is given just the node, so the "root.leaf" in its text comes from the leaf's
    // place in the tree. The delete task gets the path as an argument.
    ASSERT_TRUE(root->addChild(child, nullptr));
    const TestCreateTask create(root, "new.node", PostCreate, {}, {});
    EXPECT_EQ(create.getTaskInformation(), "Create task for path=new.node root=root");
    const InfoUpdateTask update(child, 5);
    EXPECT_EQ(update.getTaskInformation(), "Update task for path=root.leaf value=5");
    const InfoDeleteTask remove(child, "root.leaf", QVariant());
    EXPECT_EQ(remove.getTaskInformation(), "Delete task for path=root.leaf");

    // The tasks do not keep their nodes alive. With both references gone, the node shows as
    // "<nullptr>", while the value 5 and the path "new.node", which the tasks were given directly,
    // remain.
    child.reset();
    root.reset();
    EXPECT_EQ(update.getTaskInformation(), "Update task for path=<nullptr> value=5");
    EXPECT_EQ(create.getTaskInformation(), "Create task for path=new.node root=<nullptr>");
}

} // namespace BramletObserverTests
