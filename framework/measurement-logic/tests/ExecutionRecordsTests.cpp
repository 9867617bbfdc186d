/*
 * Checks that execution data and sub-execution control work on the attribute tree as it is at each
 * call, not on what they met earlier. A test calls freshRun for new data and control nodes, then
 * makes the object under test on them. It then changes the tree behind that object's back or calls
 * it repeatedly, and compares its answers with the attributes. The order matters: the objects are
 * given the containers that freshRun has just set.
 */
#include "ExecutionTestSupport.h"

#include <Ambrisk/ExecutionContexts/ExecutionData.h>
#include <Ambrisk/ExecutionContexts/SubExecutionControl.h>

#include <functional>

using Ambrisk::ExecutionContexts::ExecutionData;
using Ambrisk::ExecutionContexts::SubExecutionControl;
using Ambrisk::StepTypes::Interfaces::StepContextInterface;

// The records that the step loop writes at every pass (scopes, counts, local data, control
// values, history) go where the tree is then, however often the same paths came before.
class ExecutionRecords : public AmbriskTesting::ExecutionTest
{
protected:
    // The data and control nodes of a run of its own.
    void freshRun()
    {
        // Each call takes a new unique context, so counts and values of an earlier run cannot
        // reach the next one.
        const Ambrisk::utils::MeasurementLogicContextContainer run(uniqueContext(), QString());
        m_data = run.createSubContainer(QStringLiteral("data"));
        m_control = run.createSubContainer(QStringLiteral("control"));
    }

    QString dataPath(const QStringList &elements) const { return m_data.getAbsolutePath(elements); }

    // Member initialisers run before SetUp has fetched the repository, so these two containers
    // have none and serve only as placeholders until freshRun replaces them.
    Ambrisk::utils::MeasurementLogicContextContainer m_data{uniqueContext(), QString()};
    Ambrisk::utils::MeasurementLogicContextContainer m_control{uniqueContext(), QString()};
};

TEST_F(ExecutionRecords, StepContextsNameTheScopesOfTheirOwnSubExecutionStepTypeAndSlot)
{
    freshRun();
    ExecutionData data(m_data);
    // The first two rows differ in the slot alone, so they share every scope but the local one.
    const struct
    {
        QString sub;
        QString step;
        QString type;
        QString slot;
    } rows[] = {
        {"0", "A", "T", "1"},
        {"0", "A", "T", "2"},
        // A step and a type of one name, and the names of the first row in another
        // sub-execution.
        {"0", "X", "X", "1"},
        {"1", "A", "T", "1"},
        {"1", "T", "A", "0"},
    };
    // The second round finds what the first one made.
    for (int round = 0; round < 2; ++round) {
        for (const auto &row : rows) {
            SCOPED_TRACE(
                (row.sub + "/" + row.step + "/" + row.type + "/" + row.slot).toStdString());
            const auto context = data.createStepContext(row.sub, row.step, row.type, row.slot);
            ASSERT_TRUE(context);
            // Each scope uses only some of the four names. For the row 0, A, T, 2 the elements
            // join to "global", "0.sequence", "0.step_types.T", "0.steps.A" and "0.local.2".
            const struct
            {
                StepContextInterface::Scope scope;
                QStringList elements;
                QString relativePath;
            } scopes[] = {
                {StepContextInterface::GlobalScope, {"global"}, data.globalDataPath()},
                {StepContextInterface::SequenceScope,
                 {row.sub, "sequence"},
                 data.sequenceDataPath(row.sub)},
                {StepContextInterface::StepTypeScope,
                 {row.sub, "step_types", row.type},
                 data.stepTypeDataPath(row.sub, row.type)},
                {StepContextInterface::StepScope,
                 {row.sub, "steps", row.step},
                 data.stepDataPath(row.sub, row.step)},
                {StepContextInterface::LocalScope,
                 {row.sub, "local", row.slot},
                 data.localDataPath(row.sub, row.slot)},
            };
            for (const auto &scope : scopes) {
                // The context answers with absolute paths below the data node, whereas the path
                // methods of the data object, checked next, leave that node out.
                EXPECT_EQ(context->getPath(scope.scope, "v"),
                          dataPath(QStringList(scope.elements) << "v"));
                EXPECT_EQ(scope.relativePath, join(scope.elements));
            }

            data.setLocalData(row.sub, row.slot);
            EXPECT_EQ(valueAt(dataPath({row.sub, "local", row.slot, "id"})).toString(), row.slot);
            // The time differs from run to run, so the test asks only that one was stored.
            EXPECT_GT(valueAt(dataPath({row.sub, "local", row.slot, "init_time"})).toLongLong(), 0);
        }
    }
    // Without a step name or a type name there is no context, even when the other names are given.
    EXPECT_FALSE(data.createStepContext("0", "", "T", "1"));
    EXPECT_FALSE(data.createStepContext("0", "A", "", "1"));
}

TEST_F(ExecutionRecords, CountsGoOnFromWhatTheTreeHoldsThen)
{
    // Each row counts twice, makes its change and counts once more. With no change that gives 2 +
    // 1 = 3 for both step and type.
    const struct
    {
        const char *change;
        // The functions look up m_data when they are called, so they act on the run made for their
        // row, not on the containers that were there when the table was built.
        std::function<bool()> between;
        qint64 step;
        qint64 type;
    } rows[] = {
        {"nothing", [] { return true; }, 3, 3},
        {"the step's count deleted",
         [&] {
             // The step starts again at 1, while the type, whose count was left alone, goes on to
             // 3.
             return deleteAttribute(dataPath({"0", "steps", "A", "execution_count"}));
         },
         1, 3},
        {"the type's count made again with 10",
         [&] {
             // The type's count stood at 2 and is now 10, so the next pass must give 11.
             return createAttribute(dataPath({"0", "step_types", "T", "execution_count"}), 10, 1);
         },
         3, 11},
        {"the step's node deleted, its count made again with 5",
         [&] {
             // Here the parent node goes as well, and the count comes back below a new node: 5 + 1
             // = 6.
             return deleteAttribute(dataPath({"0", "steps", "A"})) &&
                    createAttribute(dataPath({"0", "steps", "A", "execution_count"}), 5, 1);
         },
         6, 3},
        {"the sub-execution's subtree deleted", [&] { return deleteAttribute(dataPath({"0"})); }, 1,
         1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.change);
        freshRun();
        ExecutionData data(m_data);
        data.incrementExecutionCounts("0", "A", "T");
        data.incrementExecutionCounts("0", "A", "T");
        // Another sub-execution counts in its own subtree.
        data.incrementExecutionCounts("1", "A", "T");
        // If the change itself failed, the counts after it would prove nothing, so the row stops
        // here.
        ASSERT_TRUE(row.between());
        data.incrementExecutionCounts("0", "A", "T");
        EXPECT_EQ(valueAt(dataPath({"0", "steps", "A", "execution_count"})).toLongLong(), row.step);
        EXPECT_EQ(valueAt(dataPath({"0", "step_types", "T", "execution_count"})).toLongLong(),
                  row.type);
        // Sub-execution 1 counted once before the change and is not touched by it, so it stays at
        // 1 even when the subtree of 0 is deleted.
        EXPECT_EQ(valueAt(dataPath({"1", "steps", "A", "execution_count"})).toLongLong(), 1);
    }
}

// A mode is its name in any case, with blanks around it; anything else is no mode.
TEST_F(ExecutionRecords, ControlReadsTheModeFromItsNameInAnyCase)
{
    freshRun();
    SubExecutionControl control(m_control, "AUTO", 3);
    // The whole text must match: blanks around a name are dropped, but "AUTOS" and "AU TO" are no
    // modes, and neither is empty text.
    const struct
    {
        const char *text;
        int mode;
    } rows[] = {
        {"AUTO", SubExecutionControl::AutoMode},     {"STEP", SubExecutionControl::StepMode},
        {"SKIP", SubExecutionControl::SkipMode},     {"BACK", SubExecutionControl::BackMode},
        {" back ", SubExecutionControl::BackMode},   {"Step", SubExecutionControl::StepMode},
        {"AUTOS", SubExecutionControl::InvalidMode}, {"AU TO", SubExecutionControl::InvalidMode},
        {"", SubExecutionControl::InvalidMode}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        // One control object serves all rows, so a mode remembered from the row before would show
        // up as a wrong answer.
        ASSERT_TRUE(createAttribute(m_control.getAbsolutePath("mode"), row.text));
        EXPECT_EQ(control.getMode(), row.mode);
    }
}

TEST_F(ExecutionRecords, ControlReadsAndHistoryFollowTheTreeAsItIsThen)
{
    freshRun();
    SubExecutionControl control(m_control, "AUTO", 3);
    // Step and input are set together. The input is not touched again, so it must still read "in"
    // after step and mode have been replaced.
    ASSERT_TRUE(control.setStepAndInput("A", "in"));
    EXPECT_EQ(control.getStep(), "A");
    EXPECT_EQ(control.getMode(), SubExecutionControl::AutoMode);

    // Made again with other values: what was read before does not answer for them.
    ASSERT_TRUE(deleteAttribute(m_control.getAbsolutePath("step")));
    // This is a new attribute at the old path; a reader that held on to the deleted one would not
    // see "B".
    ASSERT_TRUE(createAttribute(m_control.getAbsolutePath("step"), "B"));
    ASSERT_TRUE(deleteAttribute(m_control.getAbsolutePath("mode")));
    // Between deletion and new creation there is no mode at all, and the earlier AUTO must not be
    // reported.
    EXPECT_EQ(control.getMode(), SubExecutionControl::InvalidMode);
    ASSERT_TRUE(createAttribute(m_control.getAbsolutePath("mode"), "skip"));
    EXPECT_EQ(control.getStep(), "B");
    EXPECT_EQ(control.getInput(), "in");
    EXPECT_EQ(control.getMode(), SubExecutionControl::SkipMode);

    // The slots alternate, so a write that went to the slot used last would be noticed. Slot 2
    // gets its step twice, and the later "B2" must replace "B". An empty value is accepted like
    // any other.
    const struct
    {
        QString slot;
        QString key;
        QString value;
    } records[] = {
        {"1", "step", "A"},  {"1", "input", "x"}, {"2", "step", "B"},
        {"1", "mode", "2"},  {"2", "other", "o"}, {"1", "previous_step_history_id", ""},
        {"2", "step", "B2"},
    };
    for (const auto &record : records) {
        SCOPED_TRACE((record.slot + "/" + record.key).toStdString());
        EXPECT_TRUE(control.setHistoryValue(record.slot, record.key, record.value));
    }
    // The last row was never written: the control then answers with empty text, and the invalid
    // value read from the tree turns into empty text too.
    const struct
    {
        QString slot;
        QString key;
        QString value;
    } stored[] = {{"1", "step", "A"},  {"1", "input", "x"}, {"1", "mode", "2"},
                  {"2", "step", "B2"}, {"2", "other", "o"}, {"2", "input", ""}};
    for (const auto &record : stored) {
        SCOPED_TRACE((record.slot + "/" + record.key).toStdString());
        EXPECT_EQ(control.getHistoryValue(record.slot, record.key), record.value);
        EXPECT_EQ(
            valueAt(m_control.getAbsolutePath({"history", record.slot, record.key})).toString(),
            record.value);
    }
}
