/*
 * Tests the plain and the event-loop step base classes on their own, by calling executeStep()
 * directly on steps whose work is a lambda. A plain step is over when its work returns. An
 * event-loop step keeps its caller waiting until a result is set as finished, from its own loop or
 * from another thread. It can also sleep in sleepForResult() instead of looping, and the last
 * tests check that events of its thread are still handled then.
 */
#include <Utilities/MeasurementLogic/EventLoopStepTypeProvider.h>
#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

#include <Shared/Logging/LogStreamProvider.h>

#include "Testing/LogCapture.h"

#include <QAtomicInt>
#include <QAtomicPointer>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include "Testing/Helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <unistd.h>

namespace StepTypeTests {
namespace {

using Ambrisk::StepTypes::Interfaces::StepExecutionContainer;
using Utilities::MeasurementLogic::EventLoopStepTypeProvider;
using Utilities::MeasurementLogic::PlainStepTypeProvider;

// The fixed names let a test check that the step kept the container it was given.
StepExecutionContainer ContainerWithInput(const QString &input)
{
    StepExecutionContainer container;
    container.input = input;
    container.stepName = QStringLiteral("step");
    container.sequenceName = QStringLiteral("sequence");
    return container;
}

// A plain step whose work is given by the test.
class ScriptedPlainStep : public PlainStepTypeProvider
{
public:
    // Must be set before executeStep(), since calling an empty std::function throws. The using
    // lines below make these base class members callable from the tests' lambdas.
    std::function<bool(ScriptedPlainStep &, const StepExecutionContainer &)> work;
    using PlainStepTypeProvider::fail;
    using PlainStepTypeProvider::getStepExecutionContainer;
    using PlainStepTypeProvider::setResult;
    QRegExp getParameterRegExp(const QString &) const override { return QRegExp(); }

private:
    bool executeStepInternal(const StepExecutionContainer &container) override
    {
        return work(*this, container);
    }
};

// An event-loop step whose work is given by the test.
class ScriptedEventLoopStep : public EventLoopStepTypeProvider
{
public:
    // Must be set before executeStep() but is not needed for sleepForResult(), which gets its own
    // time-up function.
    std::function<bool(ScriptedEventLoopStep &, const StepExecutionContainer &)> work;
    using EventLoopStepTypeProvider::getStepExecutionContainer;
    using EventLoopStepTypeProvider::isExecuting;
    using EventLoopStepTypeProvider::setResult;
    using EventLoopStepTypeProvider::sleepForResult;
    QRegExp getParameterRegExp(const QString &) const override { return QRegExp(); }

private:
    bool executeStepInternal(const StepExecutionContainer &container) override
    {
        return work(*this, container);
    }
};

// Runs the step with a guard that ends a step which never finishes.
QString ExecuteBounded(ScriptedEventLoopStep &step, const QString &input)
{
    // The guard fires from the event loop that executeStep() runs, so the call must be made in the
    // step's own thread. When the step ends in time, the guard goes out of scope and never fires.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &step,
                     [&step]() { step.setResult(QStringLiteral("TIMED OUT"), true); });
    guard.start(10000);
    return step.executeStep(ContainerWithInput(input));
}

TEST(StepTypeProviders, NewStepTypeDescribesNoParametersAndAnyResult)
{
    ScriptedPlainStep step;
    EXPECT_TRUE(step.getMandatoryParameters().isEmpty());
    EXPECT_TRUE(step.getOptionalParameters().isEmpty());
    // The single entry "*" stands for any result.
    EXPECT_EQ(step.getObtainableResults(), QStringList{"*"});
    EXPECT_TRUE(step.createJsonObject().isEmpty());
}

TEST(StepTypeProviders, JsonDescriptionLetsOptionalParametersReplaceMandatoryOnes)
{
    ScriptedEventLoopStep step;
    // "a" is in both sets: the description must show the optional "x", while the mandatory set
    // keeps its 1.
    step.setMandatoryTypeParameters({{"a", 1}, {"m", QString()}});
    step.setOptionalTypeParameters({{"a", QStringLiteral("x")}, {"b", true}});
    step.setObtainableResults({"TRUE", "FALSE"});

    const QJsonObject description = step.createJsonObject();
    EXPECT_EQ(description.keys(), QStringList({"a", "b", "m"}));
    EXPECT_EQ(description.value("a").toString(), "x");
    // The defaults passed here and in the next line differ from the expected values, so a missing
    // key or a wrong type fails. The null string must come out as an empty string, not as null.
    EXPECT_EQ(description.value("b").toBool(false), true);
    EXPECT_EQ(description.value("m").toString("missing"), "");
    EXPECT_EQ(step.getMandatoryParameters().value("a"), 1);
    EXPECT_EQ(step.getObtainableResults(), QStringList({"TRUE", "FALSE"}));
}

TEST(StepTypeProviders, PlainStepReturnsItsResultWhateverItsWorkReturns)
{
    ScriptedPlainStep step;
    // Returns false in both runs. For a plain step this does not count as an error; only the
    // result that was set matters.
    step.work = [](ScriptedPlainStep &self, const StepExecutionContainer &container) {
        if (container.input == "set")
            self.setResult(QStringLiteral("SUCCESS"));
        return false;
    };
    // Before its first run a step has a null result.
    EXPECT_TRUE(step.getResult().isNull());
    EXPECT_EQ(step.executeStep(ContainerWithInput("set")), "SUCCESS");
    EXPECT_EQ(step.getStepExecutionContainer().input, "set");
    EXPECT_EQ(step.getStepExecutionContainer().sequenceName, "sequence");

    // A run that sets nothing keeps the earlier result.
    EXPECT_EQ(step.executeStep(ContainerWithInput("keep")), "SUCCESS");
    EXPECT_EQ(step.getStepExecutionContainer().input, "keep");
}

TEST(StepTypeProviders, FailedPlainStepEndsWithErrorAndLogsInTheStepTypesModule)
{
    Testing::LogCapture capture;
    ScriptedPlainStep step;
    // Starts true, so the check below shows that fail() returned false, which lets a step write
    // "return fail(...)".
    bool returned = true;
    step.work = [&returned](ScriptedPlainStep &self, const StepExecutionContainer &container) {
        // Set first to show that fail() replaces an earlier result with "ERROR".
        self.setResult(QStringLiteral("SUCCESS"));
        // A log context with its own module name shows that the message is logged through the
        // stream passed in.
        const Shared::Logging::LogStreamProvider stepModuleLog(Shared::Logging::LogMessageContext(
            QString(), -1, QString(), QStringLiteral("StepModule"), {}, {}));
        returned = self.fail(stepModuleLog, "bool Step::run()", "no input=" + container.input);
        return returned;
    };

    EXPECT_EQ(step.executeStep(ContainerWithInput("A")), "ERROR");
    EXPECT_FALSE(returned);
    const auto messages = capture.messages();
    // Exactly one message: the false returned by the work adds none of its own.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0).text, "bool Step::run()no input=A");
    EXPECT_EQ(messages.at(0).context.module, "StepModule");
    EXPECT_EQ(messages.at(0).level, Shared::Logging::CRITICAL);
}

TEST(StepTypeProviders, EventLoopStepThatCannotRunEndsWithErrorAndLogsIt)
{
    Testing::LogCapture capture;
    ScriptedEventLoopStep step;
    // Unlike in a plain step, false here means that the work could not be started, and it ends the
    // execution with "ERROR" at once.
    step.work = [](ScriptedEventLoopStep &, const StepExecutionContainer &) { return false; };

    EXPECT_EQ(ExecuteBounded(step, "in"), "ERROR");
    EXPECT_TRUE(capture.contains("void Utilities::MeasurementLogic::EventLoopStepTypeProvider::"
                                 "executionHandler() failure during internal step execution"));
}

TEST(StepTypeProviders, EventLoopStepEndsWithTheResultSetFinished)
{
    ScriptedEventLoopStep step;
    step.work = [](ScriptedEventLoopStep &self, const StepExecutionContainer &container) {
        // The finished result is set before the work has returned, and the step must still end
        // with it.
        self.setResult(container.input + "-done", true);
        return true;
    };
    EXPECT_EQ(ExecuteBounded(step, "A"), "A-done");
    EXPECT_EQ(step.getStepExecutionContainer().input, "A");
}

TEST(StepTypeProviders, EventLoopStepWaitsForAFinishedResultFromAnotherThread)
{
    ScriptedEventLoopStep step;
    // Declared outside the work because the work returns while the thread may still run. It has to
    // be joined before it is destroyed, or the program terminates.
    std::thread worker;
    step.work = [&worker](ScriptedEventLoopStep &self, const StepExecutionContainer &) {
        worker = std::thread([&self]() {
            // An intermediate result must not end the step; if it did, "A" could be returned
            // instead of "B".
            self.setResult(QStringLiteral("A"), false);
            self.setResult(QStringLiteral("B"), true);
        });
        return true;
    };
    EXPECT_EQ(ExecuteBounded(step, "in"), "B");
    worker.join();
}

TEST(StepTypeProviders, EventLoopStepRefusesASecondExecutionWhileTheFirstWaits)
{
    ScriptedEventLoopStep step;
    // Not null at the start, so the null check below tells a refused call from one that never
    // happened.
    QString nestedResult = QStringLiteral("not called");
    step.work = [&nestedResult](ScriptedEventLoopStep &self, const StepExecutionContainer &) {
        // Runs in the event loop of the first execution, while that one is waiting. The refused
        // call must return null at once and leave the stored container alone, so its input is
        // still "first".
        QTimer::singleShot(0, &self, [&self, &nestedResult]() {
            nestedResult = self.executeStep(ContainerWithInput("second"));
            self.setResult(QStringLiteral("first"), true);
        });
        return true;
    };
    EXPECT_EQ(ExecuteBounded(step, "first"), "first");
    EXPECT_TRUE(nestedResult.isNull());
    EXPECT_EQ(step.getStepExecutionContainer().input, "first");
}

// An execution that sleeps instead of running its loop ends as a looping one would: by a
// finished result from another thread (an intermediate one does not end it), or at its time
// with what its time-up sets; a second execution meanwhile is refused; what was posted to the
// thread before and its due timers are handled before it sleeps, and nothing it leaves queued
// ends the thread's next looping execution.
TEST(StepTypeProviders, SleepingExecutionEndsByAResultFromAnotherThreadOrItsTime)
{
    const struct
    {
        const char *name;
        int milliseconds;
        // With an hour to sleep, only the result from the other thread can end the first row in
        // time. With 0 ms the second row is up at once and takes its result from the time-up
        // function.
        QString expected;
    } rows[] = {{"result from another thread", 3600 * 1000, "B"}, {"time up", 0, "time up"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Points to a step on the worker's stack, so it may be used only while the worker is still
        // asleep in it.
        QAtomicPointer<ScriptedEventLoopStep> sleeper;
        QAtomicInt delivered;
        QAtomicInt timedOut;
        QString returned;
        QString next;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            ScriptedEventLoopStep step;
            QObject receiver;
            // The queued call and the zero timer are both pending before the sleep begins, and
            // nothing but the step's own event handling can deliver them.
            QMetaObject::invokeMethod(
                &receiver, [&] { delivered.storeRelease(1); }, Qt::QueuedConnection);
            QTimer due;
            due.setSingleShot(true);
            QObject::connect(&due, &QTimer::timeout, [&] { timedOut.storeRelease(1); });
            due.start(0);
            sleeper.storeRelease(&step);
            returned = step.sleepForResult(ContainerWithInput("in"), row.milliseconds, [&step] {
                step.setResult(QStringLiteral("time up"), true);
            });
            EXPECT_EQ(step.getStepExecutionContainer().input, "in");
            step.work = [](ScriptedEventLoopStep &self, const StepExecutionContainer &) {
                // The 50 ms give anything left over from the sleep time to end this loop early;
                // the result would then not be "next".
                QTimer::singleShot(50, &self,
                                   [&self] { self.setResult(QStringLiteral("next"), true); });
                return true;
            };
            next = ExecuteBounded(step, "next");
        }));
        worker->start();
        // The row with no time ends by itself, and its step may already be gone, so it is not
        // touched from here.
        if (row.milliseconds > 0) {
            // Both flags are set from inside sleepForResult(), so once they are seen the step is
            // executing and a second execution must be refused.
            ASSERT_TRUE(Testing::WaitUntil(
                [&] { return delivered.loadAcquire() == 1 && timedOut.loadAcquire() == 1; }));
            ScriptedEventLoopStep *step = sleeper.loadAcquire();
            EXPECT_TRUE(step->executeStep(ContainerWithInput("second")).isNull());
            step->setResult(QStringLiteral("A"), false);
            // The condition is never true, so this simply lets 100 ms pass, in which the
            // intermediate "A" could wrongly end the sleep.
            Testing::WaitUntil([] { return false; }, 100);
            EXPECT_TRUE(returned.isNull());
            step->setResult(QStringLiteral("B"), true);
        }
        // The strings written by the worker are compared only after it has finished.
        ASSERT_TRUE(Testing::WaitUntil([&] { return worker->isFinished(); }, 20000));
        EXPECT_EQ(returned, row.expected);
        EXPECT_EQ(delivered.loadAcquire(), 1);
        EXPECT_EQ(timedOut.loadAcquire(), 1);
        EXPECT_EQ(next, "next");
    }
}

// The body in a thread of its own, with Qt's own event dispatcher.
void RunInThread(const std::function<void()> &body)
{
    // The caller is blocked until the body is done, so the body may use the caller's locals by
    // reference. The thread runs no event loop of its own; events are handled only inside the step
    // calls.
    std::unique_ptr<QThread> thread(QThread::create(body));
    thread->start();
    ASSERT_TRUE(thread->wait(20000));
}

// A pass of a sleeping execution that is up at once.
void SleepingPass(ScriptedEventLoopStep &step)
{
    // With 0 ms the step takes its one turn of event handling and then ends through the time-up
    // function.
    step.sleepForResult(ContainerWithInput("in"), 0,
                        [&step] { step.setResult(QStringLiteral("time up"), true); });
}

// What a sleeping execution's turn before its sleep handles: it comes up no later than the pass
// after it came, each in a row of its own.
TEST(StepTypeProviders, SleepingPassHandlesWhatCame)
{
    const struct
    {
        const char *name;
        // Does the row's work in the thread; true once what it waits for has been handled.
        std::function<bool(ScriptedEventLoopStep &)> run;
    } rows[] = {
        {"a call posted in the thread",
         [](ScriptedEventLoopStep &step) {
             QObject receiver;
             bool handled = false;
             // A queued call is only an event posted to the receiver's thread, so it stays undone
             // until the pass handles it.
             QMetaObject::invokeMethod(
                 &receiver, [&] { handled = true; }, Qt::QueuedConnection);
             SleepingPass(step);
             return handled;
         }},
        {"a call posted by another thread while the pass before slept",
         [](ScriptedEventLoopStep &step) {
             QObject receiver;
             bool handled = false;
             // Ends one execution first, so that the sleep below is not the first one of the
             // thread.
             SleepingPass(step);
             std::thread poster([&] {
                 // Posts only once the step is executing, and ends the sleep after posting, so the
                 // call is in the queue before the next pass starts.
                 Testing::WaitUntil([&] { return step.isExecuting(); });
                 QMetaObject::invokeMethod(
                     &receiver, [&] { handled = true; }, Qt::QueuedConnection);
                 step.setResult(QStringLiteral("B"), true);
             });
             // The time-up function is empty because only the poster is meant to end this hour.
             step.sleepForResult(ContainerWithInput("in"), 3600 * 1000, [] {});
             poster.join();
             // The call may have come after the turn of the sleep above; this pass must handle it
             // at the latest.
             SleepingPass(step);
             return handled;
         }},
        {"a call posted by a call of the turn",
         [](ScriptedEventLoopStep &step) {
             QObject receiver;
             bool handled = false;
             // The outer call posts the inner one while the turn is under way. Two passes follow,
             // as the inner call may be left for the second.
             QMetaObject::invokeMethod(
                 &receiver,
                 [&] {
                     QMetaObject::invokeMethod(
                         &receiver, [&] { handled = true; }, Qt::QueuedConnection);
                 },
                 Qt::QueuedConnection);
             SleepingPass(step);
             SleepingPass(step);
             return handled;
         }},
        {"a deferred deletion",
         [](ScriptedEventLoopStep &step) {
             bool deleted = false;
             auto *doomed = new QObject;
             QObject::connect(doomed, &QObject::destroyed, [&] { deleted = true; });
             SleepingPass(step);
             // deleteLater() too only posts an event, and the object must be gone when the pass
             // returns, because the flag is read right after it.
             doomed->deleteLater();
             SleepingPass(step);
             return deleted;
         }},
        {"a due timer started after another one stopped",
         [](ScriptedEventLoopStep &step) {
             SleepingPass(step);
             QTimer stopped;
             // Starting and stopping a long timer changes the thread's timers before the due one
             // is added, which the pass must still find.
             stopped.start(3600 * 1000);
             stopped.stop();
             bool fired = false;
             QTimer due;
             QObject::connect(&due, &QTimer::timeout, [&] { fired = true; });
             due.setSingleShot(true);
             due.start(0);
             SleepingPass(step);
             return fired;
         }},
        {"a socket notifier with data to read",
         [](ScriptedEventLoopStep &step) {
             int ends[2];
             // The byte is written beforehand, so the read end is ready before the notifier
             // exists. If the pipe cannot be set up, the row fails.
             if (::pipe(ends) != 0 || ::write(ends[1], "x", 1) != 1)
                 return false;
             SleepingPass(step);
             bool activated = false;
             {
                 // The inner block destroys the notifier before the descriptors it watches are
                 // closed.
                 QSocketNotifier notifier(ends[0], QSocketNotifier::Read);
                 QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
                     // The byte is never read, so the notifier would go on firing if it stayed
                     // enabled.
                     notifier.setEnabled(false);
                     activated = true;
                 });
                 SleepingPass(step);
             }
             ::close(ends[0]);
             ::close(ends[1]);
             return activated;
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Stays false if the body does not get to its end, so such a row fails too.
        bool handled = false;
        RunInThread([&] {
            // A new thread and a new step for each row keep events and timers of one row out of
            // the next.
            ScriptedEventLoopStep step;
            handled = row.run(step);
        });
        EXPECT_TRUE(handled);
    }
}

} // namespace
} // namespace StepTypeTests
