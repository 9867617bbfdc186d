#include "ExecutionTestSupport.h"

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextRepositoryInterface.h>
#include <Ambrisk/MeasurementLogic/MeasurementLogicExports.h>

#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <Utilities/CoreLibrary.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <thread>

using Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterfacePtr;

namespace {

// The threads of the process running a step loop (a thread takes its class name, cut to 15
// characters, as its name).
int ExecutionTestsStepLoopThreads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Ambrisk::Execut"))
            ++count;
    }
    return count;
}

// An execution of a fresh logic, run to a step waiting for its mode.
struct ExecutionTestsWaitingRun
{
    // 0, or the number of the step that failed.
    int failure = 0;
    std::shared_ptr<Ambrisk::AmbriskImplementation> logic;
    ExecutionContextInterfacePtr context;
    QString execution;
};

ExecutionTestsWaitingRun ExecutionTestsRunToAWaitingStep()
{
    ExecutionTestsWaitingRun run;
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    if (!repository) {
        run.failure = 2;
        return run;
    }
    AmbriskTesting::RegisterExecutionTestStepTypes();
    run.logic = std::make_shared<Ambrisk::AmbriskImplementation>(
        QStringLiteral("tests"), AmbriskTesting::UniqueName(QStringLiteral("logic")));
    const auto contexts = run.logic->getExecutionContextRepository();
    const QString container =
        run.logic->getSequenceRepository()->getManipulationInterface()->loadSequenceContainer(
            AmbriskTesting::ContainerJson("A", AmbriskTesting::StraightLineSteps));
    run.context = contexts->getQueryInterface()->getExecutionContextByUuid(
        contexts->getManipulationInterface()->createExecutionContext(container));
    if (!run.context) {
        run.failure = 3;
        return run;
    }
    const auto path = [&](const QStringList &elements) {
        return repository->getPathFromPathElements(elements);
    };
    if (!Testing::WriteAttribute(repository,
                                 path({run.context->getContextPath(), "settings", "mode"}),
                                 QStringLiteral("STEP"))) {
        run.failure = 4;
        return run;
    }
    run.execution = run.context->execute(QStringLiteral("main"), nullptr);
    if (!Testing::WaitForTrue(repository,
                              path({run.context->getExecutionPath(run.execution), "control", "0",
                                    "waiting_for_mode"}),
                              20000))
        run.failure = 5;
    return run;
}

// A process that runs an execution to a step waiting for its mode and ends, its logic going
// with it, without stopping the framework core (as a test executable without an environment
// that stops it does).
int ExecutionTestsEndWithoutStoppingTheCore(const QStringList &)
{
    return ExecutionTestsRunToAWaitingStep().failure;
}

// A process that stops the library while an execution waits for its mode and its context is
// still held (as a device holds its executions): the stop returns with the execution ended, its
// loop's thread goes, and nothing starts after it. With "beside": another thread ends the
// executions first while this one serves its events, as the program's shut-down does.
int ExecutionTestsStopTheLibraryWithAWaitingExecution(const QStringList &arguments)
{
    if (initializeLibrary() < 0)
        return 6;
    const ExecutionTestsWaitingRun run = ExecutionTestsRunToAWaitingStep();
    if (run.failure != 0)
        return run.failure;
    if (arguments.contains(QStringLiteral("beside"))) {
        QAtomicInt ended;
        std::thread ending([&ended] {
            endExecutions();
            ended.storeRelease(1);
        });
        const bool endedInTime = Testing::WaitUntil([&ended] {
            QCoreApplication::processEvents();
            return ended.loadAcquire() == 1;
        });
        ending.join();
        if (!endedInTime)
            return 10;
        if (!run.context->execute(QStringLiteral("main"), nullptr).isEmpty())
            return 11;
    }
    uninitializeLibrary();
    // Ended when the stop returns; the system thread behind the loop is gone a moment later.
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    QVariant finished;
    repository->getAttributesQueryInterface()->readAttributeValue(
        repository->getPathFromPathElements(
            {run.context->getExecutionPath(run.execution), "control", "0", "finished"}),
        finished, 0);
    if (!finished.toBool())
        return 7;
    if (!Testing::WaitUntil([] { return ExecutionTestsStepLoopThreads() == 0; }, 10000))
        return 8;
    if (!run.context->execute(QStringLiteral("main"), nullptr).isEmpty())
        return 9;
    // The rest of a program's end: the core goes while the context is still held.
    Utilities::MeasurementLogic::UnloadMeasurementLogicLibrary();
    Utilities::UnloadCoreLibrary();
    return 0;
}

const Testing::ChildMainRegistration
    ExecutionTestsEndWithoutStoppingTheCoreChild("ExecutionsEndWithoutStoppingTheCore",
                                                 ExecutionTestsEndWithoutStoppingTheCore);
const Testing::ChildMainRegistration ExecutionTestsStopTheLibraryWithAWaitingExecutionChild(
    "StopTheLibraryWithAWaitingExecution", ExecutionTestsStopTheLibraryWithAWaitingExecution);

// Runs four children of the name side by side; each must end by itself with exit code 0.
void ExecutionTestsRunChildren(const QString &name, const QStringList &arguments = {})
{
    std::vector<std::unique_ptr<QProcess>> children;
    for (int child = 0; child < 4; ++child) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->setProcessChannelMode(QProcess::MergedChannels);
        Testing::StartChild(*children.back(), name, arguments);
    }
    for (const auto &child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        const std::string output = child->readAll().toStdString();
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(child->exitCode(), 0) << output;
    }
}

} // namespace

TEST(ExecutionsAtExit, ProcessEndsCleanlyWithoutStoppingTheCore)
{
    ExecutionTestsRunChildren(QStringLiteral("ExecutionsEndWithoutStoppingTheCore"));
}

// The library's stop ends every execution before it returns, its threads joined, and starts none
// afterwards, so nothing of the logic runs on into the core's stop or the process's end; the
// child's end (the logic released at exit, then the core's stop) is bounded too.
TEST(ExecutionsAtExit, LibraryStopEndsEveryExecutionAndStartsNoneAfterwards)
{
    ExecutionTestsRunChildren(QStringLiteral("StopTheLibraryWithAWaitingExecution"));
}

// The executions ended by another thread first, while the executions' own thread serves their end
// reports: none starts afterwards, and the library's stop finds every one ended and marked so.
TEST(ExecutionsAtExit, ExecutionsEndedBesideTheirThreadBeforeTheLibraryStops)
{
    ExecutionTestsRunChildren(QStringLiteral("StopTheLibraryWithAWaitingExecution"),
                              {QStringLiteral("beside")});
}

// Runs through execution contexts, watched and steered through the configuration as a client
// does.
class Executions : public AmbriskTesting::ExecutionTest
{
protected:
    QString execute(const ExecutionContextInterfacePtr &context, const QString &sequence = "main")
    {
        const QString execution = context->execute(sequence, nullptr);
        m_executionPath = context->getExecutionPath(execution);
        return execution;
    }

    // A control value of the sub-execution (the main one by default) of the last execution.
    QString controlPath(const QString &name, const QString &subExecution = "0") const
    {
        return join({m_executionPath, "control", subExecution, name});
    }
    QVariant control(const QString &name, const QString &subExecution = "0") const
    {
        return valueAt(controlPath(name, subExecution));
    }
    QVariant data(const QStringList &elements) const
    {
        return valueAt(join(QStringList{m_executionPath, "data"} + elements));
    }
    qint64 executionCount(const QString &step, const QString &subExecution = "0") const
    {
        return data({subExecution, "steps", step, "execution_count"}).toLongLong();
    }
    bool finished(const QString &subExecution = "0") const
    {
        return waitForTrue(controlPath("finished", subExecution));
    }
    // Runs one step that holds the worker's end under the watch's name; the context is returned
    // once the run has finished, null when it did not.
    ExecutionContextInterfacePtr runWatchedWorker(const QString &watch)
    {
        auto context = createContext(AmbriskTesting::ContainerJson(
            "W", QString(R"({ "W": { "typeName": "tests.exec.watchworker",
                                 "typeParameters": { "watch": "%1" } } })")
                     .arg(watch)));
        if (!context || execute(context).isEmpty() || !finished())
            return nullptr;
        return context;
    }

    QString m_executionPath;
};

TEST_F(Executions, StepModeRunsOneStepPerModeWrite)
{
    const auto context = createContext(
        AmbriskTesting::ContainerJson("A", AmbriskTesting::StraightLineSteps), {{"mode", "STEP"}});
    ASSERT_TRUE(context);
    ASSERT_FALSE(execute(context).isEmpty());

    const QStringList steps = {"A", "B", "C"};
    for (int current = 0; current < steps.size(); ++current) {
        const QString step = steps.at(current);
        ASSERT_TRUE(Testing::WaitUntil([&] {
            return control("waiting_for_mode").toBool() && control("step").toString() == step &&
                   control("running").toBool();
        })) << step.toStdString();
        EXPECT_EQ(control("message").toString(),
                  QString("Waiting for mode change before step '%1'.").arg(step));
        for (int other = 0; other < steps.size(); ++other)
            EXPECT_EQ(executionCount(steps.at(other)), other < current ? 1 : 0);
        ASSERT_TRUE(write(controlPath("mode"), "STEP"));
    }
    ASSERT_TRUE(finished());
    EXPECT_EQ(control("message").toString(), "Execution finished successfully.");
    EXPECT_FALSE(control("running").toBool());
    EXPECT_EQ(control("input").toString(), "RC");
}

TEST_F(Executions, AbortEndsTheRunInEveryMode)
{
    const struct
    {
        QString mode;
        bool stepRuns;
    } rows[] = {{"AUTO", true}, {"STEP", false}, {"SKIP", false}, {"BACK", false}, {"RUN", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode.toStdString());
        const QString gate = AmbriskTesting::UniqueName("gate");
        const auto context = createContext(
            AmbriskTesting::ContainerJson(
                "A", QString(R"({ "A": { "typeName": "tests.exec.gate", "skipReturnValue": "S",
                                         "typeParameters": { "gate": "%1" },
                                         "nextSteps": { "*": "B" } },
                                  "B": { "typeName": "tests.exec.result" } })")
                         .arg(gate)),
            {{"mode", row.mode}});
        ASSERT_TRUE(context);
        ASSERT_FALSE(execute(context).isEmpty());
        if (row.stepRuns)
            ASSERT_TRUE(Testing::WaitUntil([&] { return AmbriskTesting::GateEntered(gate); }));
        else
            ASSERT_TRUE(Testing::WaitUntil([&] { return control("waiting_for_mode").toBool(); }));

        ASSERT_TRUE(write(controlPath("abort_requested"), true));
        if (row.stepRuns)
            AmbriskTesting::OpenGate(gate);
        ASSERT_TRUE(finished());
        EXPECT_EQ(control("message").toString(), "Execution aborted.");
        EXPECT_EQ(executionCount("A"), row.stepRuns ? 1 : 0);
        EXPECT_EQ(executionCount("B"), 0);
    }
}

TEST_F(Executions, LaunchedSubExecutionsRunBesideEachOtherAndReportTheirResults)
{
    const auto context = createContext(AmbriskTesting::ContainerJson(
        "L",
        R"({ "L": { "typeName": "tests.exec.launch", "typeParameters": { "sequences": "a;b" } } })",
        R"("a": { "startingStep": "A1", "steps": { "A1": { "typeName": "tests.exec.result",
                                                        "typeParameters": { "result": "RA" } } } },
           "b": { "startingStep": "B1", "steps": { "B1": { "typeName": "tests.exec.result",
                                                        "typeParameters": { "result": "RB" } } } })"));
    ASSERT_TRUE(context);
    const QString execution = execute(context);
    ASSERT_FALSE(execution.isEmpty());

    // The thread that started the execution delivers the end reports: another one waits.
    QString result;
    QAtomicInt done;
    std::thread waiter([&] {
        result = context->waitForResult(execution, QString());
        done.storeRelease(1);
    });
    const bool ended = Testing::WaitUntil([&] { return done.loadAcquire() == 1; }, 10000);
    if (!ended)
        write(controlPath("abort_requested"), true);
    waiter.join();
    ASSERT_TRUE(ended);

    EXPECT_EQ(result, "RA+RB");
    EXPECT_EQ(valueAt(join({m_executionPath, "subexecutions"})).toString(), "0;1;2");
    for (const auto &sub : {std::make_pair("1", "RA"), std::make_pair("2", "RB")}) {
        EXPECT_TRUE(finished(sub.first));
        EXPECT_EQ(control("message", sub.first).toString(), "Execution finished successfully.");
        EXPECT_EQ(control("input", sub.first).toString(), sub.second);
    }
    EXPECT_EQ(data({"1", "sequence", "sequence_id"}).toString(), "a");
    EXPECT_EQ(data({"2", "sequence", "subexecution_id"}).toString(), "2");
    // Ended sub-executions still answer with their result.
    EXPECT_EQ(context->waitForResult(execution, QString()), "RA+RB");
    EXPECT_EQ(context->waitForResult(execution, "2"), "RB");
    EXPECT_EQ(context->waitForResult(execution, "7"), QString());
    EXPECT_EQ(context->getExecutionControlPath(execution, "7"), QString());
    EXPECT_EQ(context->getExecutionControlPath(execution, QString()),
              join({m_executionPath, "control", "0"}));
}

TEST_F(Executions, EndOfTheMainSequenceAbortsTheOthers)
{
    const QString mainGate = AmbriskTesting::UniqueName("gate");
    const QString slowGate = AmbriskTesting::UniqueName("gate");
    const QString steps = QString(R"({
        "L": { "typeName": "tests.exec.launch",
               "typeParameters": { "sequences": "slow", "wait": false }, "nextSteps": { "*": "M" } },
        "M": { "typeName": "tests.exec.gate", "typeParameters": { "gate": "%1" } } })")
                              .arg(mainGate);
    const QString slow = QString(R"("slow": { "startingStep": "G", "steps": {
        "G": { "typeName": "tests.exec.gate", "typeParameters": { "gate": "%1" },
               "nextSteps": { "*": "H" } },
        "H": { "typeName": "tests.exec.result" } } })")
                             .arg(slowGate);
    const auto context = createContext(AmbriskTesting::ContainerJson("L", steps, slow));
    ASSERT_TRUE(context);
    ASSERT_FALSE(execute(context).isEmpty());
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return AmbriskTesting::GateEntered(mainGate) && AmbriskTesting::GateEntered(slowGate);
    }));

    AmbriskTesting::OpenGate(mainGate);
    ASSERT_TRUE(finished("0"));
    EXPECT_EQ(control("message").toString(), "Execution finished successfully.");
    ASSERT_TRUE(waitForTrue(controlPath("abort_requested", "1")));
    AmbriskTesting::OpenGate(slowGate);
    ASSERT_TRUE(finished("1"));
    EXPECT_EQ(control("message", "1").toString(), "Execution aborted.");
    EXPECT_EQ(executionCount("G", "1"), 1);
    EXPECT_EQ(executionCount("H", "1"), 0);
}

TEST_F(Executions, AbortOfTheMainReachesWhatItsStepsLaunch)
{
    const struct
    {
        const char *launch;
        bool gateBeforeLaunch;
        qint64 heldStepsRun;
        QString mainMessage;
    } rows[] = {
        // The launching step waits for the held sequence, which waits at its gate.
        {"launched before the abort", false, 1, "Execution aborted."},
        // The held sequence is stopped before its first step, so the launching step gets an
        // empty result.
        {"launched after the abort", true, 0, "Execution failed with error."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.launch);
        const QString launchGate = AmbriskTesting::UniqueName("gate");
        const QString heldGate = AmbriskTesting::UniqueName("gate");
        const QString steps = QString(R"({
            "L": { "typeName": "tests.exec.launch",
                   "typeParameters": { "sequences": "held", "gate": "%1" },
                   "nextSteps": { "*": "M" } },
            "M": { "typeName": "tests.exec.result" } })")
                                  .arg(row.gateBeforeLaunch ? launchGate : QString());
        const QString held = QString(R"("held": { "startingStep": "G", "steps": {
            "G": { "typeName": "tests.exec.gate", "typeParameters": { "gate": "%1" },
                   "nextSteps": { "*": "H" } },
            "H": { "typeName": "tests.exec.result" } } })")
                                 .arg(heldGate);
        const auto context = createContext(AmbriskTesting::ContainerJson("L", steps, held));
        ASSERT_TRUE(context);
        ASSERT_FALSE(execute(context).isEmpty());
        const QString entered = row.gateBeforeLaunch ? launchGate : heldGate;
        ASSERT_TRUE(Testing::WaitUntil([&] { return AmbriskTesting::GateEntered(entered); }));

        ASSERT_TRUE(write(controlPath("abort_requested"), true));
        if (!row.gateBeforeLaunch) {
            ASSERT_TRUE(waitForTrue(controlPath("abort_requested", "1")));
        }
        AmbriskTesting::OpenGate(launchGate);
        AmbriskTesting::OpenGate(heldGate);
        ASSERT_TRUE(finished("1"));
        EXPECT_EQ(control("message", "1").toString(), "Execution aborted.");
        EXPECT_EQ(executionCount("G", "1"), row.heldStepsRun);
        EXPECT_EQ(executionCount("H", "1"), 0);
        ASSERT_TRUE(finished("0"));
        EXPECT_EQ(control("message").toString(), row.mainMessage);
        EXPECT_EQ(executionCount("M"), 0);
    }
}

TEST_F(Executions, DataHoldsIdentifiersVariablesCountsAndHistory)
{
    const auto context = createContext(AmbriskTesting::ContainerJson(
        "A",
        R"({ "A": { "typeName": "tests.exec.result", "typeParameters": { "result": "RA" },
                    "nextSteps": { "*": "B" } },
             "B": { "typeName": "tests.exec.result", "nextSteps": { "*": "C" } },
             "C": { "typeName": "tests.exec.empty" } })",
        QString(), R"({ "a": 1, "b": { "c": "x" } })"));
    ASSERT_TRUE(context);
    const QString execution = execute(context);
    ASSERT_FALSE(execution.isEmpty());
    ASSERT_TRUE(finished());
    EXPECT_EQ(control("message").toString(), "Execution failed with error.");

    EXPECT_EQ(context->getExecutionGlobalDataPath(execution),
              join({m_executionPath, "data", "global"}));
    EXPECT_EQ(data({"global", "execution_id"}).toString(), execution);
    EXPECT_EQ(data({"global", "execution_context_path"}).toString(), context->getContextPath());
    EXPECT_EQ(data({"0", "sequence", "sequence_id"}).toString(), "main");
    EXPECT_GT(data({"0", "sequence", "init_time"}).toLongLong(), 0);
    EXPECT_EQ(data({"0", "sequence", "a"}).toInt(), 1);
    EXPECT_EQ(data({"0", "sequence", "b", "c"}).toString(), "x");
    EXPECT_TRUE(write(join({m_executionPath, "data", "0", "sequence", "a"}), 2));
    {
        Testing::LogCapture quiet;
        EXPECT_FALSE(
            write(join({m_executionPath, "data", "0", "sequence", "subexecution_id"}), "9"));
    }

    // An empty result is counted too.
    const struct
    {
        QString scope;
        QString name;
        qint64 count;
    } counts[] = {{"steps", "A", 1},
                  {"steps", "B", 1},
                  {"steps", "C", 1},
                  {"step_types", "tests.exec.result", 2},
                  {"step_types", "tests.exec.empty", 1}};
    for (const auto &row : counts) {
        EXPECT_EQ(data({"0", row.scope, row.name, "execution_count"}).toLongLong(), row.count)
            << row.name.toStdString();
        EXPECT_EQ(data({"0", row.scope, row.name, "id"}).toString(), row.name);
    }
    EXPECT_EQ(data({"0", "local", "3", "id"}).toString(), "3");

    const struct
    {
        QString slot;
        QString previous;
        QString step;
    } history[] = {{"1", "", "A"}, {"2", "1", "B"}, {"3", "2", "C"}};
    for (const auto &row : history) {
        const QString slot = join({m_executionPath, "control", "0", "history", row.slot});
        EXPECT_EQ(valueAt(join({slot, "previous_step_history_id"})).toString(), row.previous);
        EXPECT_EQ(valueAt(join({slot, "step"})).toString(), row.step);
        EXPECT_EQ(valueAt(join({slot, "mode"})).toString(), "1");
    }
}

TEST_F(Executions, ContextRefusesWhatItCannotRunAndListsItsExecutions)
{
    const auto context = createContext(AmbriskTesting::ContainerJson(
        "A", R"({ "A": { "typeName": "tests.exec.result" } })",
        R"("broken": { "startingStep": "X", "steps": { "X": { "typeName": "tests.exec.never" } } })"));
    ASSERT_TRUE(context);
    const QString executions = join({context->getContextPath(), "executions"});
    const QString unknown = QStringLiteral("{unknown}");
    const struct
    {
        const char *call;
        std::function<QString()> result;
        QStringList lines;
    } refused[] = {
        {"execute of a sequence that is not loaded",
         [&] { return context->execute("nope", nullptr); },
         {"ExecutionContext::execute() no sequence of name='nope'' loaded!"}},
        {"execute of a sequence with an unknown step type",
         [&] { return context->execute("broken", nullptr); },
         {"ExecutionContext::isSequenceExecutable() steptype ='tests.exec.never'' of "
          "step='broken.X'' not found in registry, cannot execute.",
          "ExecutionContext::execute() sequence of name='broken'' is not executable!",
          "ExecutionContext::execute() error launching main subexecution!"}},
        {"launch into an unknown execution",
         [&] { return context->execute(unknown, "main", nullptr); },
         {"ExecutionContext::execute() no execution with name={unknown}"}},
        {"path of an unknown execution",
         [&] { return context->getExecutionPath(unknown); },
         {"ExecutionContext::getExecutionPath() no execution with name={unknown}"}},
        {"result of an unknown execution",
         [&] { return context->waitForResult(unknown, QString()); },
         {"ExecutionContext::waitForResult() no execution with name={unknown}"}},
    };
    for (const auto &row : refused) {
        Testing::LogCapture capture;
        EXPECT_EQ(row.result(), QString()) << row.call;
        for (const QString &line : row.lines)
            EXPECT_TRUE(capture.contains(line)) << row.call << ": " << line.toStdString();
    }
    EXPECT_FALSE(valueAt(executions).isValid());

    const QString first = execute(context);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(control("mode").toString(), "AUTO");
    EXPECT_EQ(control("max_history_count").toInt(), 100);
    const QString second = execute(context);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(valueAt(executions).toString(), first + ";" + second);

    Testing::LogCapture capture;
    EXPECT_FALSE(context->loadSequencesFromContainer(
        loadContainer(AmbriskTesting::ContainerJson("A", R"({ "A": { "typeName": "t" } })"))));
    EXPECT_TRUE(capture.contains("ExecutionContext::loadSequencesFromContainer() can not load "
                                 "sequences after first execution."));
}

TEST_F(Executions, RepositoryCreatesFindsAndRemovesContexts)
{
    const auto repository = logic()->getExecutionContextRepository();
    const auto manipulation = repository->getManipulationInterface();
    const auto query = repository->getQueryInterface();
    const QString containerId = loadContainer(AmbriskTesting::ContainerJson(
        "A", R"({ "A": { "typeName": "tests.exec.result" } })",
        R"("second": { "startingStep": "S", "steps": { "S": { "typeName": "t" } } })"));
    ASSERT_FALSE(containerId.isEmpty());

    const QString never = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    {
        Testing::LogCapture capture;
        EXPECT_EQ(manipulation->createExecutionContext(never), QString());
        EXPECT_TRUE(capture.contains(
            "ExecutionContext::loadSequencesFromContainer() could not find container with id=" +
            never));
    }
    {
        Testing::LogCapture capture;
        EXPECT_FALSE(query->getExecutionContextByUuid(QString()));
        EXPECT_TRUE(capture.contains("ExecutionContextRepositoryQueryProvider::"
                                     "getExecutionContextByUuid() empty UUID is not"));
        EXPECT_FALSE(query->getExecutionContextByUuid(never));
        EXPECT_TRUE(capture.contains(
            "ExecutionContextRepositoryQueryProvider::getExecutionContextByUuid() found empty "
            "execution_context instance under path=" +
            join({logic()->getContextPath(), "execution_contexts", "contexts", never})));
    }

    const QString first = manipulation->createExecutionContext(containerId);
    const QString second = manipulation->createExecutionContext(containerId);
    ASSERT_EQ(first.size(), 38);
    ASSERT_EQ(second.size(), 38);
    EXPECT_NE(first, second);
    EXPECT_TRUE(query->getExecutionContextUuids().contains(first));
    EXPECT_TRUE(query->getExecutionContextNames().isEmpty());
    const auto context = query->getExecutionContextByUuid(second);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->getName(), second);
    QStringList sequences = context->getSequences();
    sequences.sort();
    EXPECT_EQ(sequences, (QStringList{"main", "second"}));

    EXPECT_TRUE(manipulation->removeExecutionContext(first));
    Testing::LogCapture quiet;
    EXPECT_TRUE(Testing::WaitUntil([&] { return !query->getExecutionContextByUuid(first); }));
    EXPECT_TRUE(query->getExecutionContextByUuid(second));
}

// A context that goes (removed, or with its measurement logic, as before the core stops) ends
// its running executions first, even while a client still holds it, so that no step loop runs
// on into the core's shut-down. A step waiting for the result of a loop it launched gets that
// loop's end report meanwhile and ends too.
TEST_F(Executions, GoingContextEndsItsRunningExecutionsFirst)
{
    const struct
    {
        const char *name;
        bool launchAndWait;
        bool logicGoes;
    } rows[] = {
        {"loop waiting for its mode, context removed", false, false},
        {"step waiting for a launched loop, context removed", true, false},
        {"step waiting for a launched loop, logic released", true, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Loops of earlier cases in this process end a moment after their contexts: counted
        // while they go, they would hide or fake the loops of this one.
        ASSERT_TRUE(Testing::WaitUntil([] { return ExecutionTestsStepLoopThreads() == 0; }));
        const QString gate = AmbriskTesting::UniqueName("gate");
        const QString steps = row.launchAndWait
                                  ? QString(R"({ "L": { "typeName": "tests.exec.launch",
                                      "typeParameters": { "sequences": "held", "gate": "%1" } } })")
                                        .arg(gate)
                                  : QString(AmbriskTesting::StraightLineSteps);
        const auto context = createContext(
            AmbriskTesting::ContainerJson(
                row.launchAndWait ? "L" : "A", steps,
                R"("held": { "startingStep": "H", "steps": { "H": { "typeName": "tests.exec.result" } } })"),
            {{"mode", row.launchAndWait ? "AUTO" : "STEP"}});
        ASSERT_TRUE(context);
        ASSERT_FALSE(execute(context).isEmpty());
        if (row.launchAndWait) {
            ASSERT_TRUE(Testing::WaitUntil([&] { return AmbriskTesting::GateEntered(gate); }));
            ASSERT_TRUE(write(join({context->getContextPath(), "settings", "mode"}), "STEP"));
            AmbriskTesting::OpenGate(gate);
        }
        const int loops = row.launchAndWait ? 2 : 1;
        ASSERT_TRUE(Testing::WaitUntil([&] { return ExecutionTestsStepLoopThreads() == loops; }));

        Testing::LogCapture capture;
        if (row.logicGoes) {
            releaseLogic();
        } else {
            EXPECT_TRUE(logic()
                            ->getExecutionContextRepository()
                            ->getManipulationInterface()
                            ->removeExecutionContext(context->getName()));
        }
        EXPECT_FALSE(capture.contains("did not stop"));
        // The loops' threads have ended when that returns; the system lets them go a moment later.
        EXPECT_TRUE(Testing::WaitUntil([] { return ExecutionTestsStepLoopThreads() == 0; }));
    }
}

// The worker thread of an execution quits by itself once the last loop ended, and while it ends
// it deletes the loop objects left to it. An execution that goes meanwhile (its logic released
// right after the run) must wait for that end, or the worker and the execution both delete the
// loop objects.
TEST_F(Executions, GoingExecutionWaitsForItsEndingWorker)
{
    const QString watch = AmbriskTesting::UniqueName("watch");
    auto context = runWatchedWorker(watch);
    ASSERT_TRUE(context);
    EXPECT_EQ(control("input").toString(), "WATCHED");

    context.reset();
    releaseLogic();
    // The execution is released later, as a program's event loop does.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return AmbriskTesting::WatchedExecutionGone(watch);
    }));
    EXPECT_TRUE(AmbriskTesting::WatchedWorkerEnded(watch));
    EXPECT_FALSE(AmbriskTesting::WatchedExecutionWentWhileItsWorkerRan(watch));
}

// An execution that ends or goes waits for its worker, which may take a while (here up to 2 s:
// the worker's end waits for the execution to go). It runs in destructors of the logic's
// objects then: serving the thread's timers or other objects' events meanwhile would reach
// objects that are going.
TEST_F(Executions, EndingExecutionServesNoTimersWhileItWaitsForItsWorker)
{
    const QString watch = AmbriskTesting::UniqueName("watch");
    auto context = runWatchedWorker(watch);
    ASSERT_TRUE(context);

    bool ending = false;
    int firedWhileEnding = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (ending)
            ++firedWhileEnding;
    });
    timer.start();
    ending = true;
    context.reset();
    releaseLogic();
    ending = false;
    ASSERT_TRUE(Testing::WaitUntil([&] {
        ending = true;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ending = false;
        return AmbriskTesting::WatchedExecutionGone(watch);
    }));
    EXPECT_TRUE(AmbriskTesting::WatchedWorkerEnded(watch));
    EXPECT_EQ(firedWhileEnding, 0);
}
