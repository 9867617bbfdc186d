/*
 * Runs single sub-executions in their own thread and checks the messages they emit, the control
 * values they leave and their execution counts. start() loads a container, creates control and
 * data for the run, records the messages and starts the loop; finished() waits for its end. In the
 * stepping tests the loop waits before a step until the control's mode is written, and the tests
 * use the number of messages so far to know which wait they are releasing. Changes to the stored
 * sequence are made during such a wait, when the loop is not reading it.
 */
#include "ExecutionTestSupport.h"

#include <Ambrisk/ExecutionContexts/ExecutionData.h>
#include <Ambrisk/ExecutionContexts/SubExecution.h>
#include <Ambrisk/ExecutionContexts/SubExecutionControl.h>
#include <Ambrisk/Sequences/Sequence.h>

#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <QMutex>

#include <functional>

using Ambrisk::ExecutionContexts::ExecutionData;
using Ambrisk::ExecutionContexts::SubExecution;
using Ambrisk::ExecutionContexts::SubExecutionControl;

// One sub-execution run on its own, its messages recorded in the order the loop emits them.
class StepLoop : public AmbriskTesting::ExecutionTest
{
protected:
    // A failed assertion can leave the loop waiting for a mode that nobody will write. It is
    // aborted and waited for here, since a running QThread must not be destroyed and its messages
    // go to the mutex and list of this fixture, which are destroyed before the loop object.
    void TearDown() override
    {
        if (m_subExecution && m_subExecution->isRunning()) {
            m_control->requestAbort();
            m_subExecution->wait(10000);
        }
    }

    // Returns void because the ASSERT macros need it; callers wrap it in ASSERT_NO_FATAL_FAILURE
    // so that a failure in here also ends the test. It may be called again in one test once the
    // previous loop has finished, and then replaces the members of that run.
    void start(const QString &json, const QString &mode)
    {
        const QString containerId = loadContainer(json);
        ASSERT_FALSE(containerId.isEmpty());
        const auto sequence = this->sequence(containerId, QStringLiteral("main"));
        ASSERT_TRUE(sequence);
        m_sequence = sequence;
        const Ambrisk::utils::MeasurementLogicContextContainer run(uniqueContext(), QString());
        m_controlContainer = run.createSubContainer(QStringLiteral("control"));
        m_dataContainer = run.createSubContainer(QStringLiteral("data"));
        m_control = std::make_shared<SubExecutionControl>(m_controlContainer, mode, 100);
        const auto data = std::make_shared<ExecutionData>(m_dataContainer);
        // The id "0" has to match the one given to the sub-execution below; the counts are later
        // read from the paths under it.
        data->initializeSubExecutionData(QStringLiteral("0"), sequence);
        m_subExecution =
            std::make_unique<SubExecution>(sequence, nullptr, QStringLiteral("0"), m_control, data);
        // Connected before start() so that the first message is not lost. Without a receiver
        // object the lambda runs in the thread that emits, which is the loop's, hence the lock.
        QObject::connect(m_subExecution.get(), &SubExecution::message,
                         [this](const QString &message) {
                             QMutexLocker locker(&m_mutex);
                             m_messages << message;
                         });
        m_subExecution->start();
    }

    // False if the loop is still running after ten seconds.
    bool finished() { return m_subExecution->wait(10000); }

    // Returns a copy taken under the lock, so a test can go through it while the loop adds further
    // messages.
    QStringList messages() const
    {
        QMutexLocker locker(&m_mutex);
        return m_messages;
    }

    QVariant control(const QString &name) const
    {
        return valueAt(m_controlContainer.getAbsolutePath(name));
    }

    qint64 executionCount(const QString &step) const
    {
        return valueAt(m_dataContainer.getAbsolutePath({"0", "steps", step, "execution_count"}))
            .toLongLong();
    }

    // True once the loop has told the given number of messages, the last one its wait for a
    // mode change: a mode written from then on releases that wait.
    bool waitingAfter(int messageCount) const
    {
        // The count must match exactly, which pins the one wait that is meant: a loop that has
        // told more messages fails the wait. The count must be at least 1, because last() needs a
        // message.
        return Testing::WaitUntil([this, messageCount] {
            const QStringList told = messages();
            return told.size() == messageCount &&
                   told.last().startsWith(QLatin1String("Waiting for mode change"));
        });
    }

    // Writes only once the loop is known to wait. A mode written earlier could come before the
    // wait it is meant to release.
    bool writeModeAfter(int messageCount, const QString &mode)
    {
        return waitingAfter(messageCount) &&
               write(m_controlContainer.getAbsolutePath(QStringLiteral("mode")), mode);
    }

    // The path of an element of a step of the running sequence.
    QString stepPath(const QStringList &elements) const
    {
        // The path is taken from the concrete Sequence class, so the stored interface pointer is
        // cast first. Any other implementation gives an empty path.
        const auto sequence = std::dynamic_pointer_cast<Ambrisk::Sequences::Sequence>(m_sequence);
        return sequence ? sequence->getAbsolutePath(QStringList{QStringLiteral("steps")} + elements)
                        : QString();
    }

    Ambrisk::Sequences::Interfaces::SequenceInterface::Ptr m_sequence;
    // Only initial values; start() replaces both containers with those of the run.
    Ambrisk::utils::MeasurementLogicContextContainer m_controlContainer{uniqueContext(), QString()};
    Ambrisk::utils::MeasurementLogicContextContainer m_dataContainer{uniqueContext(), QString()};
    SubExecutionControl::Ptr m_control;
    std::unique_ptr<SubExecution> m_subExecution;
    mutable QMutex m_mutex;
    QStringList m_messages;
};

TEST_F(StepLoop, AutoRunsFollowTheResultsToTheirEnd)
{
    // In the rows without a "result" parameter, as step C after "NO", the expected result equals
    // the input. An unknown next step and an empty result both end in an error, but only the first
    // has a "Finished step" message before it.
    const struct
    {
        const char *run;
        QString steps;
        QStringList messages;
        QString lastInput;
        int stepTypesMade;
    } rows[] = {
        {"straight line",
         AmbriskTesting::StraightLineSteps,
         {"Executing step 'A' with input ''.", "Finished step 'A' with result: 'RA'",
          "Executing step 'B' with input 'RA'.", "Finished step 'B' with result: 'RB'",
          "Executing step 'C' with input 'RB'.", "Finished step 'C' with result: 'RC'",
          "Execution finished successfully."},
         "RC",
         0},
        {"branch on result",
         R"({ "A": { "typeName": "tests.exec.result", "typeParameters": { "result": "NO" },
                     "nextSteps": { "YES": "B", "NO": "C" } },
              "B": { "typeName": "tests.exec.result" },
              "C": { "typeName": "tests.exec.result" } })",
         {"Executing step 'A' with input ''.", "Finished step 'A' with result: 'NO'",
          "Executing step 'C' with input 'NO'.", "Finished step 'C' with result: 'NO'",
          "Execution finished successfully."},
         "NO",
         0},
        {"\"*\" for any other result",
         R"({ "A": { "typeName": "tests.exec.result", "typeParameters": { "result": "OTHER" },
                     "nextSteps": { "YES": "B", "*": "C" } },
              "B": { "typeName": "tests.exec.result" },
              "C": { "typeName": "tests.exec.result", "typeParameters": { "result": "END" },
                     "nextSteps": { "YES": "B" } } })",
         {"Executing step 'A' with input ''.", "Finished step 'A' with result: 'OTHER'",
          "Executing step 'C' with input 'OTHER'.", "Finished step 'C' with result: 'END'",
          "Execution finished successfully."},
         "END",
         0},
        {"unknown step",
         R"({ "A": { "typeName": "tests.exec.result", "typeParameters": { "result": "missing" },
                     "nextSteps": { "*": "=" } } })",
         {"Executing step 'A' with input ''.", "Finished step 'A' with result: 'missing'",
          "Unknown Step 'missing' in sequence 'main'.", "Execution failed with error."},
         "missing",
         0},
        {"empty result",
         R"({ "A": { "typeName": "tests.exec.empty", "nextSteps": { "*": "A" } } })",
         {"Executing step 'A' with input ''.",
          "Critical error in step 'A', check the log for reason.", "Execution failed with error."},
         "",
         0},
        {"one step-type object for two steps",
         R"({ "A": { "typeName": "tests.exec.counted", "typeParameters": { "result": "RA" },
                     "nextSteps": { "*": "B" } },
              "B": { "typeName": "tests.exec.counted" } })",
         {"Executing step 'A' with input ''.", "Finished step 'A' with result: 'RA'",
          "Executing step 'B' with input 'RA'.", "Finished step 'B' with result: 'RA'",
          "Execution finished successfully."},
         "RA",
         1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.run);
        // Cleared without the lock: the loop of the previous row has finished by now, so no other
        // thread adds messages.
        m_messages.clear();
        const int madeBefore = AmbriskTesting::CountedStepTypes();
        ASSERT_NO_FATAL_FAILURE(start(AmbriskTesting::ContainerJson("A", row.steps), "AUTO"));
        ASSERT_TRUE(finished());
        EXPECT_EQ(messages(), row.messages);
        // The control keeps the last result as input even when no step takes it: "missing" stays
        // there after the unknown step. An empty result leaves it empty.
        EXPECT_EQ(control("input").toString(), row.lastInput);
        // The counter runs on across the rows, so only the difference counts. It is 1 for two
        // steps of the same type, which shows that they share one object.
        EXPECT_EQ(AmbriskTesting::CountedStepTypes() - madeBefore, row.stepTypesMade);
    }
}

// Each pass takes a step's parameters and transitions as the sequence holds them then: what an
// earlier pass found does not outlive a change of the sequence.
TEST_F(StepLoop, EachPassFollowsTheSequenceAsItIsThen)
{
    const QString steps = R"({
        "A": { "typeName": "tests.exec.result", "typeParameters": { "result": "AGAIN" },
               "nextSteps": { "*": "A" } },
        "B": { "typeName": "tests.exec.result", "typeParameters": { "result": "DONE" } } })";
    ASSERT_NO_FATAL_FAILURE(start(AmbriskTesting::ContainerJson("A", steps), "STEP"));
    // Message 1 is the wait before A. Each release in STEP mode runs one step and adds three
    // messages (executing, finished, waiting), so the next wait is message 4.
    ASSERT_TRUE(writeModeAfter(1, "STEP"));
    ASSERT_TRUE(waitingAfter(4));

    // A result of its own, and a transition for it that the sequence did not have.
    ASSERT_TRUE(write(stepPath({"A", "typeParameters", "result"}), QStringLiteral("GO")));
    // The exact entry for GO takes precedence over "*", which would lead back to A. If the loop
    // used the transitions of its first pass, it would never reach B.
    ASSERT_TRUE(createAttribute(stepPath({"A", "nextSteps", "GO"}), QStringLiteral("B")));
    ASSERT_TRUE(writeModeAfter(4, "AUTO"));
    ASSERT_TRUE(finished());

    // Leaves out the first message, the wait before the first pass.
    EXPECT_EQ(
        messages().mid(1),
        (QStringList{"Executing step 'A' with input ''.", "Finished step 'A' with result: 'AGAIN'",
                     "Waiting for mode change before step 'A'.",
                     "Executing step 'A' with input 'AGAIN'.",
                     "Finished step 'A' with result: 'GO'", "Executing step 'B' with input 'GO'.",
                     "Finished step 'B' with result: 'DONE'", "Execution finished successfully."}));
}

// A step found in an earlier pass answers for the step as the sequence holds it now: its type
// as it is then, and no step once it is gone.
TEST_F(StepLoop, EachPassTakesTheStepItselfAsItIsThen)
{
    // "between" changes the stored step while the loop waits after its first pass, and "messages"
    // is what follows. "typeCount" is how often the type put in its place ran: 1 even though its
    // empty result fails the run, 0 when the step is gone.
    const struct
    {
        const char *change;
        std::function<bool()> between;
        QStringList messages;
        qint64 typeCount;
    } rows[] = {
        {"another type",
         [this] {
             return write(stepPath({"A", "typeName"}), QStringLiteral("tests.exec.empty"));
         },
         {"Executing step 'A' with input 'AGAIN'.",
          "Critical error in step 'A', check the log for reason.", "Execution failed with error."},
         1},
        {"its type made again",
         [this] {
             // The path stays the same but the attribute behind it is a new one, so a loop that
             // held on to the deleted attribute would miss the new type.
             const QString path = stepPath({"A", "typeName"});
             return deleteAttribute(path) &&
                    createAttribute(path, QStringLiteral("tests.exec.empty"));
         },
         {"Executing step 'A' with input 'AGAIN'.",
          "Critical error in step 'A', check the log for reason.", "Execution failed with error."},
         1},
        {"the step deleted",
         [this] { return deleteAttribute(stepPath({"A"})); },
         {"Unknown Step 'A' in sequence 'main'.", "Execution failed with error."},
         0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.change);
        m_messages.clear();
        ASSERT_NO_FATAL_FAILURE(
            start(AmbriskTesting::ContainerJson("A", R"({ "A": { "typeName": "tests.exec.result",
                "typeParameters": { "result": "AGAIN" }, "nextSteps": { "*": "A" } } })"),
                  "STEP"));
        ASSERT_TRUE(writeModeAfter(1, "STEP"));
        ASSERT_TRUE(waitingAfter(4));
        ASSERT_TRUE(row.between());
        ASSERT_TRUE(writeModeAfter(4, "AUTO"));
        ASSERT_TRUE(finished());
        // The first four messages are the same for every row: wait, executing, finished, wait.
        EXPECT_EQ(messages().mid(4), row.messages);
        // Only the first pass ran the original type. A count of 2 would mean that the second pass
        // still used the type found before the change.
        EXPECT_EQ(valueAt(m_dataContainer.getAbsolutePath(
                              {"0", "step_types", "tests.exec.result", "execution_count"}))
                      .toLongLong(),
                  1);
        EXPECT_EQ(valueAt(m_dataContainer.getAbsolutePath(
                              {"0", "step_types", "tests.exec.empty", "execution_count"}))
                      .toLongLong(),
                  row.typeCount);
    }
}

TEST_F(StepLoop, StepTypeThatCannotBeCreatedFailsTheRun)
{
    Testing::LogCapture capture;
    ASSERT_NO_FATAL_FAILURE(
        start(AmbriskTesting::ContainerJson("A", R"({ "A": { "typeName": "tests.exec.never" } })"),
              "AUTO"));
    ASSERT_TRUE(finished());
    // There is no "Executing step" message, since the step type is needed before the step can be
    // announced.
    EXPECT_EQ(messages(), QStringList{"Execution failed with error."});
    // The expected text contains the signature of executeSequenceInternal(), so renaming it or
    // changing its return type means changing this text too.
    EXPECT_TRUE(capture.contains(
        "Ambrisk::ExecutionContexts::SubExecution::ExecutionResult "
        "Ambrisk::ExecutionContexts::SubExecution::executeSequenceInternal() could not create step "
        "type with name=tests.exec.never"));
}

TEST_F(StepLoop, SkipTakesTheSkipReturnValueAndWaitsWithoutOne)
{
    const int madeBefore = AmbriskTesting::CountedStepTypes();
    const QString steps = R"({
        "A": { "typeName": "tests.exec.counted", "skipReturnValue": "S1", "nextSteps": { "S1": "B" } },
        "B": { "typeName": "tests.exec.result", "typeParameters": { "result": "DONE" } } })";
    // Starting in SKIP mode skips nothing yet: the loop first waits before A, and the mode written
    // during that wait decides.
    ASSERT_NO_FATAL_FAILURE(start(AmbriskTesting::ContainerJson("A", steps), "SKIP"));
    ASSERT_TRUE(writeModeAfter(1, "SKIP"));
    // Skipping A adds two messages, the skip and the wait before B, so the count goes from 1 to 3.
    // The refused skip of B also adds two, giving 5, and the loop stays at B.
    ASSERT_TRUE(writeModeAfter(3, "SKIP"));
    ASSERT_TRUE(writeModeAfter(5, "AUTO"));
    ASSERT_TRUE(finished());

    EXPECT_EQ(messages(), (QStringList{"Waiting for mode change before step 'A'.",
                                       "Skipping step 'A', skipReturnValue 'S1'.",
                                       "Waiting for mode change before step 'B'.",
                                       "Cannot skip step 'B' without skipReturnValue.",
                                       "Waiting for mode change before step 'B'.",
                                       "Executing step 'B' with input 'S1'.",
                                       "Finished step 'B' with result: 'DONE'",
                                       "Execution finished successfully."}));
    // Skipping A neither creates its step type nor counts as an execution. Its skip value still
    // acts as a result: it selects B and becomes B's input.
    EXPECT_EQ(AmbriskTesting::CountedStepTypes(), madeBefore);
    EXPECT_EQ(executionCount("A"), 0);
    EXPECT_EQ(executionCount("B"), 1);
}

TEST_F(StepLoop, BackReturnsThroughTheHistoryToTheFirstStep)
{
    ASSERT_NO_FATAL_FAILURE(
        start(AmbriskTesting::ContainerJson("A", AmbriskTesting::StraightLineSteps), "STEP"));
    // The counts follow from the steps: each executed step adds three messages (1, 4, 7), each
    // BACK adds two (9, 11, 13), whether it goes back or is refused.
    ASSERT_TRUE(writeModeAfter(1, "STEP"));
    ASSERT_TRUE(writeModeAfter(4, "STEP"));
    ASSERT_TRUE(writeModeAfter(7, "BACK"));
    ASSERT_TRUE(waitingAfter(9));
    // Going back restores the input along with the step: B gets "RA" again, as in its first run,
    // and A below gets the empty input of the start.
    EXPECT_EQ(control("step").toString(), "B");
    EXPECT_EQ(control("input").toString(), "RA");
    ASSERT_TRUE(writeModeAfter(9, "BACK"));
    ASSERT_TRUE(waitingAfter(11));
    EXPECT_EQ(control("step").toString(), "A");
    EXPECT_EQ(control("input").toString(), "");
    // The history has no step before A. The request is refused with a message and the loop waits
    // at A again instead of ending.
    ASSERT_TRUE(writeModeAfter(11, "BACK"));
    ASSERT_TRUE(writeModeAfter(13, "AUTO"));
    ASSERT_TRUE(finished());

    const QStringList told = messages();
    EXPECT_EQ(told.mid(6, 7),
              (QStringList{"Waiting for mode change before step 'C'.", "Stepping back to 'B'.",
                           "Waiting for mode change before step 'B'.", "Stepping back to 'A'.",
                           "Waiting for mode change before step 'A'.",
                           "Cannot step back from first step.",
                           "Waiting for mode change before step 'A'."}));
    EXPECT_EQ(
        told.mid(13),
        (QStringList{"Executing step 'A' with input ''.", "Finished step 'A' with result: 'RA'",
                     "Executing step 'B' with input 'RA'.", "Finished step 'B' with result: 'RB'",
                     "Executing step 'C' with input 'RB'.", "Finished step 'C' with result: 'RC'",
                     "Execution finished successfully."}));
    // A ran once before and once after going back. Stepping back does not lower the count, and C
    // was only waited for the first time, so it has 1.
    EXPECT_EQ(executionCount("A"), 2);
    EXPECT_EQ(executionCount("C"), 1);
}

// An execution deletes a finished loop in its worker thread, while the loop's control may be
// deleted in another thread the moment the loop lets go of it: no connection between the two
// may be left when the loop's end as an object begins (its base would use the control then).
TEST_F(StepLoop, GoingLoopLeavesNoConnectionWithItsControl)
{
    ASSERT_NO_FATAL_FAILURE(
        start(AmbriskTesting::ContainerJson("A", AmbriskTesting::StraightLineSteps), "STEP"));
    // The loop is known to wait here, so both objects are connected before it emits anything
    // further.
    ASSERT_TRUE(waitingAfter(1));
    // Wired as an execution wires them.
    SubExecution *loop = m_subExecution.get();
    SubExecutionControl *loopControl = m_control.get();
    // A direct connection runs setMessage() in the loop's thread, so the last message is already
    // stored when finished() returns. A queued one would need an event loop, which this test does
    // not run.
    QObject::connect(loop, &SubExecution::message, loopControl, &SubExecutionControl::setMessage,
                     Qt::DirectConnection);
    QObject::connect(loopControl, &SubExecutionControl::abortRequested, loop,
                     &QThread::requestInterruption);
    ASSERT_TRUE(writeModeAfter(1, "AUTO"));
    ASSERT_TRUE(finished());
    // Shows that the connection did work; otherwise finding none later would prove nothing.
    EXPECT_EQ(control("message").toString(), "Execution finished successfully.");

    bool gone = false;
    bool loopToControl = true;
    bool controlToLoop = true;
    // QObject emits destroyed() from its own destructor, after those of the derived classes have
    // run and before it drops remaining connections. disconnect() returns true only if it found
    // something to disconnect, so false means that the loop had already cut the connection itself.
    QObject::connect(loop, &QObject::destroyed, [&](QObject *object) {
        gone = true;
        loopToControl = QObject::disconnect(object, nullptr, loopControl, nullptr);
        controlToLoop =
            QObject::disconnect(loopControl, &SubExecutionControl::abortRequested, object, nullptr);
    });
    // The control is still held by the fixture, so the lambda can use it while the loop is being
    // destroyed. TearDown() then finds no loop and does nothing.
    m_subExecution.reset();
    ASSERT_TRUE(gone);
    EXPECT_FALSE(loopToControl);
    EXPECT_FALSE(controlToLoop);
}
