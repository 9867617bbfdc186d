/*
 * Runs real sequences in the measurement logic and checks that an ExecutionVisitor reports their
 * end, passes on abort requests and mode changes, and warns when deleted too early. Logic()
 * registers two step types under the names used in the JSON containers, and the steps leave what
 * they saw in Record() for the test thread. The tests that run a sequence check that the core is
 * loaded before they first touch Logic(), start "main", and then wait for the finished signal or
 * the "finished" attribute.
 */
#include "Framework/FrameworkCore.h"

#include <Utilities/MeasurementLogic/EventLoopStepTypeProvider.h>
#include <Utilities/MeasurementLogic/ExecutionContextVisitor.h>
#include <Utilities/MeasurementLogic/ExecutionVisitor.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>
#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>
#include <Utilities/MeasurementLogic/StepContextVisitor.h>
#include <Utilities/MeasurementLogic/StepTypeRegistrationInstance.h>

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextInterface.h>
#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>

#include "Testing/Attributes.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

namespace StepTypeTests {
namespace {

using Ambrisk::StepTypes::Interfaces::StepContextInterface;
using Ambrisk::StepTypes::Interfaces::StepExecutionContainer;
using Utilities::MeasurementLogic::ExecutionContextVisitor;
using Utilities::MeasurementLogic::ExecutionVisitor;
using Utilities::MeasurementLogic::StepContextVisitor;

// What the visitor steps saw of their execution, for the test thread.
struct VisitorStepRecord
{
    // Guards the plain fields below. The counter at the end is atomic instead, because the tests
    // poll it without the lock.
    QMutex mutex;
    QString contextPath;
    // This and the next field start at the opposite of what the test expects, so a probe that
    // never ran cannot pass for a good one.
    bool abortRequested = true;
    bool valuesSet = false;
    std::atomic<int> abortWatchesStarted{0};
};

// The one record lasts for the whole process, so its values carry over from test to test.
VisitorStepRecord &Record()
{
    static VisitorStepRecord record;
    return record;
}

// Looks at its execution through a step-context visitor and sets the sequence variable "probe".
class VisitorProbeStep : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    QRegExp getParameterRegExp(const QString &) const override { return QRegExp(); }

private:
    // ProbeSteps runs this step twice, so the record holds what the second run saw.
    bool executeStepInternal(const StepExecutionContainer &container) override
    {
        StepContextVisitor visitor(container.stepContext);
        const auto context = visitor.getExecutionContext();
        // Held to the end of the method, so that a reader never finds fields from two different
        // runs mixed.
        QMutexLocker locker(&Record().mutex);
        Record().contextPath = context ? context->getContextPath() : QString();
        Record().abortRequested = visitor.isExecutionAbortRequested();
        // Tries both overloads, the one for a single name and the one for path elements. The
        // second runs only if the first succeeded, so true means that both did.
        Record().valuesSet = visitor.setValue(StepContextInterface::SequenceScope,
                                              QStringLiteral("probe"), container.input) &&
                             visitor.setValue(StepContextInterface::SequenceScope,
                                              QStringList{"probe"}, QStringLiteral("again"));
        setResult(QStringLiteral("SUCCESS"));
        return true;
    }
};

// Waits in its event loop until the execution's abort is requested (ten seconds at most).
class AbortWatchStep : public Utilities::MeasurementLogic::EventLoopStepTypeProvider
{
public:
    QRegExp getParameterRegExp(const QString &) const override { return QRegExp(); }

private:
    // Returns at once without a result. The step ends only when the timer callback sets one with
    // true as the second argument, which marks it as finished.
    bool executeStepInternal(const StepExecutionContainer &container) override
    {
        // A QTimer belongs to the thread that creates it, so it is made here, where the step is
        // executed, and not together with the step.
        m_poll = std::make_unique<QTimer>();
        m_started.start();
        const StepContextVisitor visitor(container.stepContext);
        // The visitor is captured by copy because the local one is gone when the first timeout
        // comes.
        connect(m_poll.get(), &QTimer::timeout, this, [this, visitor]() {
            if (visitor.isExecutionAbortRequested()) {
                // Stopped before the result is set, so that no later timeout sets another one.
                m_poll->stop();
                setResult(QStringLiteral("ABORTED"), true);
            } else if (m_started.hasExpired(10000)) {
                m_poll->stop();
                setResult(QStringLiteral("TIMED OUT"), true);
            }
        });
        m_poll->start(10);
        // Counted only once the timer runs, so a test that sees the count rise knows that the step
        // is watching.
        ++Record().abortWatchesStarted;
        return true;
    }

    std::unique_ptr<QTimer> m_poll;
    QElapsedTimer m_started;
};

// Groups both step types, so that Logic() can put them into a repository with one call.
const char VisitorTestsModule[] = "VisitorTests";

// The measurement-logic context of these tests, kept for the whole process: releasing the last
// holder of a context removes its containers and execution contexts.
std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface> Logic()
{
    // Runs once, at the first call. A null outcome is kept as well, so after one failure every
    // later call returns null and the tests stop at their ASSERT on it.
    static const auto logic = []() {
        auto *instance = Shared::Singleton<
            Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance();
        instance->registerModuleProduct(VisitorTestsModule, "visitortests.probe",
                                        [] { return std::make_shared<VisitorProbeStep>(); });
        instance->registerModuleProduct(VisitorTestsModule, "visitortests.abortwatch",
                                        [] { return std::make_shared<AbortWatchStep>(); });
        auto context = Utilities::MeasurementLogic::GetMeasurementLogicInterface("steptypetests");
        // The 2 is the number of products registered above and must change with them; any other
        // count makes Logic() return null.
        const bool registered =
            context && instance->registerProductsIntoStepTypeRepository(
                           context->getStepTypeRepository().get(), VisitorTestsModule) == 2;
        return registered ? context : nullptr;
    }();
    return logic;
}

// The steps must include one named "first", where the sequence starts. The variable "probe" is
// declared here for the probe step to set.
QString Container(const QString &steps)
{
    return QStringLiteral(R"({ "name": "visitor tests", "sequences": {
        "main": { "startingStep": "first", "variables": { "probe": "" }, "steps": %1 } } })")
        .arg(steps);
}

// "*" leads on to "second" whatever the result of the first step; "second" names no next step, so
// the sequence ends there.
const char ProbeSteps[] = R"({
    "first": { "typeName": "visitortests.probe", "nextSteps": { "*": "second" } },
    "second": { "typeName": "visitortests.probe" } })";

// Takes either separate path elements or a single element that is already a whole path, as
// controlPath() returns it.
QVariant ReadValue(const QStringList &elements)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    return Testing::ReadAttribute(repository, repository->getPathFromPathElements(elements));
}

// A real execution context whose main start returns only once the started execution has ended,
// as a sequence shorter than the start itself does.
class EndedOnReturnContext
    : public Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterface
{
public:
    // Loads the container, creates a context from the name that gives, and looks the context up by
    // the id returned. Logic() must not be null here. The other methods use m_context unchecked,
    // so isValid() has to be asked first.
    explicit EndedOnReturnContext(const QString &container)
    {
        const QString name =
            Logic()->getSequenceRepository()->getManipulationInterface()->loadSequenceContainer(
                container);
        const auto contexts = Logic()->getExecutionContextRepository();
        m_context = contexts->getQueryInterface()->getExecutionContextByUuid(
            contexts->getManipulationInterface()->createExecutionContext(name));
    }

    bool isValid() const { return m_context != nullptr; }

    // Only this overload waits; the one with an execution name just forwards. After ten seconds it
    // returns even if the execution still runs, which the test using it detects by reading
    // "finished" itself.
    QString execute(const QString &sequenceName, QWidget *widget) override
    {
        const QString id = m_context->execute(sequenceName, widget);
        const QStringList finished{m_context->getExecutionControlPath(id, QString()), "finished"};
        Testing::WaitUntil([&finished]() { return ReadValue(finished).toBool(); }, 10000);
        return id;
    }
    QString getName() const override { return m_context->getName(); }
    QString getContextPath() const override { return m_context->getContextPath(); }
    bool loadSequencesFromContainer(const QString &id) override
    {
        return m_context->loadSequencesFromContainer(id);
    }
    QStringList getSequences() const override { return m_context->getSequences(); }
    QString execute(const QString &executionName, const QString &sequenceName,
                    QWidget *widget) override
    {
        return m_context->execute(executionName, sequenceName, widget);
    }
    QString waitForResult(const QString &executionName, const QString &subExecutionId) override
    {
        return m_context->waitForResult(executionName, subExecutionId);
    }
    QString getExecutionPath(const QString &executionName) const override
    {
        return m_context->getExecutionPath(executionName);
    }
    QString getExecutionGlobalDataPath(const QString &executionName) const override
    {
        return m_context->getExecutionGlobalDataPath(executionName);
    }
    QString getExecutionControlPath(const QString &executionName,
                                    const QString &subExecutionId) const override
    {
        return m_context->getExecutionControlPath(executionName, subExecutionId);
    }

private:
    Ptr m_context;
};

TEST(ExecutionVisitors, RunSequenceToItsEndAndServeItsSteps)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ASSERT_TRUE(Logic()) << "the measurement logic (Ambrisk) is not loaded beside Quenby";
    Testing::LogCapture capture;
    // The 7 is an arbitrary setting that is read back below the context path. With "AUTO" the
    // sequence runs through without the prompts of the "STEP" mode.
    ExecutionContextVisitor contexts(Logic(), Container(ProbeSteps),
                                     {{"max_history_count", 7}, {"mode", "AUTO"}});
    QObject owner;
    const QPointer<ExecutionVisitor> execution = contexts.execute(&owner, "main", nullptr);
    ASSERT_TRUE(execution);
    EXPECT_FALSE(execution->getId().isEmpty());
    QSignalSpy finished(execution, &ExecutionVisitor::finished);
    // wait() notices only a signal emitted while it waits, so one that the spy has already
    // recorded must be checked first.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));

    QMutexLocker locker(&Record().mutex);
    // Must hold before the next reads, because the settings path is built from it.
    ASSERT_FALSE(Record().contextPath.isEmpty());
    EXPECT_FALSE(Record().abortRequested);
    EXPECT_TRUE(Record().valuesSet);
    EXPECT_EQ(ReadValue({Record().contextPath, "settings", "max_history_count"}).toInt(), 7);
    EXPECT_EQ(ReadValue({execution->controlPath("finished")}).toBool(), true);
    // Path elements and dotted text must give the same path, while control and global data must be
    // kept apart.
    EXPECT_EQ(execution->controlPath(QStringList{"a", "b"}), execution->controlPath("a.b"));
    EXPECT_NE(execution->globalDataPath("x"), execution->controlPath("x"));

    // After the end, deletion must not log the warning expected by
    // VisitorDestroyedWhileRunningWarns. A deleted QObject leaves its parent, so the owner does
    // not delete it again.
    delete execution;
    EXPECT_FALSE(capture.contains("ExecutionVisitor::~ExecutionVisitor()"));
}

TEST(ExecutionVisitors, ExecutionThatEndedBeforeItWasWatchedIsStillReported)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ASSERT_TRUE(Logic());
    const auto context = std::make_shared<EndedOnReturnContext>(Container(ProbeSteps));
    ASSERT_TRUE(context->isValid());
    QObject owner;
    const QPointer<ExecutionVisitor> execution(
        new ExecutionVisitor(&owner, context, QStringLiteral("main"), nullptr));
    // Makes sure of the premise: the execution has ended before the spy below is connected.
    ASSERT_EQ(ReadValue({execution->controlPath("finished")}).toBool(), true);
    QSignalSpy finished(execution, &ExecutionVisitor::finished);
    // There is no look at count() first, as the signal has to come from the event loop after the
    // constructor has returned. If it were emitted during construction, nobody could receive it.
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.count(), 1);

    Testing::LogCapture capture;
    delete execution;
    EXPECT_FALSE(capture.contains("ExecutionVisitor::~ExecutionVisitor()"));
}

TEST(ExecutionVisitors, AbortRequestReachesTheRunningStep)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ASSERT_TRUE(Logic());
    ExecutionContextVisitor contexts(
        Logic(), Container(R"({ "first": { "typeName": "visitortests.abortwatch" } })"), {});
    QObject owner;
    // The counter is never reset, so a new start shows only as a rise above this value.
    const int started = Record().abortWatchesStarted;
    const QPointer<ExecutionVisitor> execution = contexts.execute(&owner, "main", nullptr);
    ASSERT_TRUE(execution);
    QSignalSpy finished(execution, &ExecutionVisitor::finished);
    ASSERT_TRUE(Testing::WaitUntil([started]() { return Record().abortWatchesStarted > started; }));

    execution->requestAbort();
    // The wait is longer than the step's own ten seconds. A step that misses the abort therefore
    // still finishes, and the check of "input" shows its "TIMED OUT".
    ASSERT_TRUE(finished.count() == 1 || finished.wait(15000));
    EXPECT_EQ(ReadValue({execution->controlPath("abort_requested")}).toBool(), true);
    EXPECT_EQ(ReadValue({execution->controlPath("input")}).toString(), "ABORTED");
}

TEST(ExecutionVisitors, WaitsForTheModePromptOfAStepwiseExecution)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ASSERT_TRUE(Logic());
    ExecutionContextVisitor contexts(Logic(), Container(ProbeSteps), {{"mode", "STEP"}});
    QObject owner;
    const QPointer<ExecutionVisitor> execution = contexts.execute(&owner, "main", nullptr);
    ASSERT_TRUE(execution);
    QSignalSpy finished(execution, &ExecutionVisitor::finished);

    // The first call may have to wait for the prompt. The second has no time to wait, so it must
    // see that the execution is already waiting.
    EXPECT_TRUE(execution->ensureWaitingForMode(10000));
    EXPECT_TRUE(execution->ensureWaitingForMode(0));
    // Answers the prompt and also lets the second step run without one.
    execution->setMode("AUTO");
    ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
    // An ended execution prompts no more, so this gives up after 50 ms.
    EXPECT_FALSE(execution->ensureWaitingForMode(50));
}

TEST(ExecutionVisitors, VisitorDestroyedWhileRunningWarns)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ASSERT_TRUE(Logic());
    Testing::LogCapture capture;
    ExecutionContextVisitor contexts(Logic(), Container(ProbeSteps), {{"mode", "STEP"}});
    // Without an owner the visitor is deleted by the test itself.
    auto *execution = contexts.execute(nullptr, "main", nullptr).data();
    ASSERT_TRUE(execution);
    // The id and both paths are copied now because they are needed after the visitor is gone.
    const QString id = execution->getId();
    const QString mode = execution->controlPath("mode");
    const QString finished = execution->controlPath("finished");
    // At the prompt the execution cannot run on, so it is certain to be unfinished when the
    // visitor is deleted.
    ASSERT_TRUE(execution->ensureWaitingForMode(10000));
    delete execution;
    EXPECT_TRUE(capture.contains(
        "ExecutionVisitor::~ExecutionVisitor() called while still running sequence name: main, "
        "in execution uuid: " +
        id));

    // The execution itself goes on.
    Utilities::GetAppConfigRepositoryInterface()
        ->getAttributesManipulationInterface()
        ->writeAttributeValue(mode, QStringLiteral("AUTO"), Bramlet::Notification::PostUpdate);
    // Read straight from the repository, as there is no visitor left to send a signal.
    EXPECT_TRUE(
        Testing::WaitUntil([&finished]() { return ReadValue({finished}).toBool(); }, 10000));
}

TEST(ExecutionVisitors, ContainerThatDoesNotLoadGivesNoExecutions)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ASSERT_TRUE(Logic());
    Testing::LogCapture capture;
    // Construction goes through even with text that is not JSON; the failure shows as a null
    // visitor from execute(). A missing measurement logic has the same effect with a good
    // container.
    ExecutionContextVisitor broken(Logic(), QStringLiteral("{ not json"), {{"mode", "STEP"}});
    EXPECT_FALSE(broken.execute(nullptr, "main", nullptr));
    ExecutionContextVisitor withoutLogic(nullptr, Container(ProbeSteps), {});
    EXPECT_FALSE(withoutLogic.execute(nullptr, "main", nullptr));
}

TEST(StepContextVisitors, StepWithoutContextFindsNothingAndCountsAsAborted)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    StepContextVisitor visitor(nullptr);
    // Steps capture the visitor by value, so a copy must behave like its source.
    const StepContextVisitor copy = visitor;
    EXPECT_FALSE(copy.getExecutionContext());
    // Counting as aborted lets a step that polls, like AbortWatchStep, stop instead of waiting out
    // its time.
    EXPECT_TRUE(copy.isExecutionAbortRequested());
    EXPECT_FALSE(visitor.setValue(StepContextInterface::GlobalScope, QStringLiteral("x"), 1));
    EXPECT_FALSE(visitor.setValue(StepContextInterface::GlobalScope, QStringList{"x", "y"}, 1));
}

} // namespace
} // namespace StepTypeTests
