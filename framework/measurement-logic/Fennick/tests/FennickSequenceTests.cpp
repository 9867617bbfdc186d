/*
 * Runs small step sequences, written as JSON text, through the measurement logic and checks the
 * result they end with, the data they leave and the messages they log. The first test is driven by
 * a table: each row becomes a container that is started, awaited and only then read. The second
 * collects the progress reports that reach a widget in the test's own thread. The third holds one
 * sub-execution back with a variable, to see which entries a parallel step waits for. The order
 * start, wait, read matters throughout, since a running sequence still changes the values that are
 * checked.
 */
#include "FennickTestSupport.h"

#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

namespace FennickTesting {
namespace {

// A sequence "sub" that ends with SUBRESULT, and one "other" that ends with OTHER.
const char SequenceTestsSubSequences[] = R"(
    "sub": { "startingStep": "S", "steps": {
        "S": { "typeName": "fennick.dummy", "nextSteps": { "*": "T" } },
        "T": { "typeName": "fennick.map", "typeParameters": { "SUCCESS": "SUBRESULT" } } } },
    "other": { "startingStep": "O", "steps": {
        "O": { "typeName": "fennick.map", "typeParameters": { "*": "OTHER" } } } })";

// Rows fill this by position, so the order of the members is the order of the values in the table;
// a member put in between would shift every row.
struct SequenceTestsRow
{
    // Only labels failures; it has no part in the run.
    const char *name;
    // Has to be a key of the object in steps, as "A" is in the first row.
    const char *startingStep;
    // JSON text of the whole steps object, its outer braces included.
    const char *steps;
    // The values that the variables of "main" start with, "{}" for none. A step may change them:
    // count starts at 3 in the "set and compare" row and is 5 at the end.
    const char *variables;
    // What the last step of "main" leaves. "ERROR" is a result like the others here: the sequence
    // has started and comes to its end with it.
    QString result;
    // Expected values of the main sub-execution's data, by path below it.
    QMap<QString, QVariant> data;
    // A fragment of the CRITICAL or WARNING message the run leaves, if any.
    QString message;
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class FennickSequences : public FennickRun
{};

// SetUp runs once for the whole test, so the rows share one measurement-logic context, while each
// has its own container and execution.
TEST_F(FennickSequences, EveryStepTypeRunsInSequencesAndEndsWithItsResult)
{
    // Empty data or an empty message means that the row does not check them, not that there are
    // none. Two rows worth tracing: with a count of 3, R answers LOOP on three passes and leaves
    // for END on the fourth, hence 4 passes of R and 3 of B. In the parallel row with a, b and c,
    // key order makes them sub-executions 1, 2 and 3 ("main" is 0), and only a is asynchronous, so
    // the recorded ids are just "1".
    const SequenceTestsRow rows[] = {
        {"dummy", "A", R"({ "A": { "typeName": "fennick.dummy" } })", "{}", "SUCCESS", {}, {}},
        {"switch passes its input on",
         "A",
         R"({ "A": { "typeName": "fennick.dummy", "nextSteps": { "*": "B" } },
              "B": { "typeName": "fennick.switch", "nextSteps": { "SUCCESS": "C" } },
              "C": { "typeName": "fennick.map", "typeParameters": { "SUCCESS": "SWITCHED" } } })",
         "{}",
         "SWITCHED",
         {},
         {}},
        {"map takes the entry of its input before *",
         "A",
         R"({ "A": { "typeName": "fennick.dummy", "nextSteps": { "*": "B" } },
              "B": { "typeName": "fennick.map",
                     "typeParameters": { "SUCCESS": "NEXT", "*": "OTHER" } } })",
         "{}",
         "NEXT",
         {},
         {}},
        {"map falls back to *",
         "A",
         R"({ "A": { "typeName": "fennick.map", "typeParameters": { "*": "FALSE" },
                     "nextSteps": { "*": "B" } },
              "B": { "typeName": "fennick.map",
                     "typeParameters": { "TRUE": "NEXT", "*": "OTHER" } } })",
         "{}",
         "OTHER",
         {},
         {}},
        {"map without an entry passes its input on",
         "A",
         R"({ "A": { "typeName": "fennick.dummy", "nextSteps": { "*": "B" } },
              "B": { "typeName": "fennick.map", "typeParameters": { "X": "Y" } } })",
         "{}",
         "SUCCESS",
         {},
         {}},
        {"map gives a number as text",
         "A",
         R"({ "A": { "typeName": "fennick.dummy", "nextSteps": { "*": "B" } },
              "B": { "typeName": "fennick.map", "typeParameters": { "SUCCESS": 5, "*": "X" } } })",
         "{}",
         "5",
         {},
         {}},
        {"map refuses an object without trying *",
         "A",
         R"({ "A": { "typeName": "fennick.dummy", "nextSteps": { "*": "B" } },
              "B": { "typeName": "fennick.map",
                     "typeParameters": { "SUCCESS": { "a": 1 }, "*": "X" } } })",
         "{}",
         "ERROR",
         {},
         "step parameter with key=SUCCESS is invalid or can not be converted"},
        {"set and compare a sequence variable",
         "A",
         R"({ "A": { "typeName": "fennick.set", "typeParameters": { "name": "count", "value": 5 },
                     "nextSteps": { "*": "B" } },
              "B": { "typeName": "fennick.compare",
                     "typeParameters": { "name": "count", "compare": "equal", "value": 5 } } })",
         R"({ "count": 3 })",
         "TRUE",
         {{"sequence/count", 5}},
         {}},
        {"compare less",
         "A",
         R"({ "A": { "typeName": "fennick.comparevar",
                     "typeParameters": { "name": "count", "compare": "less", "value": 5 } } })",
         R"({ "count": 3 })",
         "TRUE",
         {},
         {}},
        {"compare greater",
         "A",
         R"({ "A": { "typeName": "fennick.comparevar",
                     "typeParameters": { "name": "count", "compare": "greater", "value": 5 } } })",
         R"({ "count": 5 })",
         "FALSE",
         {},
         {}},
        {"compare greaterorequal",
         "A",
         R"({ "A": { "typeName": "fennick.comparevar",
                     "typeParameters": { "name": "count", "compare": "greaterorequal",
                                         "value": 5 } } })",
         R"({ "count": 5 })",
         "TRUE",
         {},
         {}},
        {"compare is case-sensitive on texts",
         "A",
         R"({ "A": { "typeName": "fennick.comparevar",
                     "typeParameters": { "name": "word", "compare": "equal", "value": "ABC" } } })",
         R"({ "word": "abc" })",
         "FALSE",
         {},
         {}},
        {"compare refuses different types",
         "A",
         R"({ "A": { "typeName": "fennick.comparevar",
                     "typeParameters": { "name": "word", "compare": "equal", "value": 5 } } })",
         R"({ "word": "abc" })",
         "ERROR",
         {},
         "Data type of the parameters for testing are different. Value to test has type: QString "
         "Expected value has type: double"},
        {"compare refuses an unknown word",
         "A",
         R"({ "A": { "typeName": "fennick.comparevar",
                     "typeParameters": { "name": "count", "compare": "", "value": 5 } } })",
         R"({ "count": 5 })",
         "ERROR",
         {},
         "CompareVar::executeStepInternal() compare string is not supported, compare="},
        {"compare of a missing variable",
         "A",
         R"({ "A": { "typeName": "fennick.comparevar",
                     "typeParameters": { "name": "nothing", "compare": "equal", "value": 5 } } })",
         "{}",
         "ERROR",
         {},
         "Could not retrieve variable=nothing"},
        {"compare in the step and step-type scopes",
         "A",
         R"({ "A": { "typeName": "fennick.comparevar",
                     "typeParameters": { "name": "id", "compare": "equal", "value": "A",
                                         "scope": "step" },
                     "nextSteps": { "TRUE": "B" } },
              "B": { "typeName": "fennick.compare",
                     "typeParameters": { "name": "id", "compare": "equal",
                                         "value": "fennick.compare", "scope": "steptype" } } })",
         "{}",
         "TRUE",
         {},
         {}},
        {"scope words are case-sensitive",
         "A",
         R"({ "A": { "typeName": "fennick.comparevar",
                     "typeParameters": { "name": "id", "compare": "equal", "value": "A",
                                         "scope": "Step" } } })",
         "{}",
         "ERROR",
         {},
         "Could not retrieve variable=id"},
        {"set of a variable the step context refuses",
         "A",
         R"({ "A": { "typeName": "fennick.setvar",
                     "typeParameters": { "name": "execution_id", "value": "x",
                                         "scope": "global" } } })",
         "{}",
         "ERROR",
         {},
         "Could not set variable=execution_id to value=QVariant(QString, \"x\")"},
        {"set without a name",
         "A",
         R"({ "A": { "typeName": "fennick.setvar", "typeParameters": { "value": 1 } } })",
         "{}",
         "ERROR",
         {},
         "Required parameter 'name' not provided."},
        {"repeat loops count times, then passes its input on",
         "A",
         R"({ "A": { "typeName": "fennick.dummy", "nextSteps": { "*": "R" } },
              "R": { "typeName": "fennick.repeat", "typeParameters": { "count": 3 },
                     "nextSteps": { "LOOP": "B", "*": "END" } },
              "B": { "typeName": "fennick.dummy", "nextSteps": { "*": "R" } },
              "END": { "typeName": "fennick.switch" } })",
         "{}",
         "SUCCESS",
         {{"steps/R/execution_count", 4}, {"steps/B/execution_count", 3}},
         {}},
        {"repeat with a count of 0 passes its input on",
         "A",
         R"({ "A": { "typeName": "fennick.dummy", "nextSteps": { "*": "R" } },
              "R": { "typeName": "fennick.repeat", "typeParameters": { "count": 0 },
                     "nextSteps": { "LOOP": "A" } } })",
         "{}",
         "SUCCESS",
         {},
         {}},
        {"repeat without a count",
         "R",
         R"({ "R": { "typeName": "fennick.repeat" } })",
         "{}",
         "ERROR",
         {},
         "Required parameter 'count' not provided."},
        {"call waits for the sequence and takes its result",
         "C",
         R"({ "C": { "typeName": "fennick.call", "typeParameters": { "sequenceName": "sub" } } })",
         "{}",
         "SUBRESULT",
         {},
         {}},
        {"call with an unknown mode runs synchronously",
         "C",
         R"({ "C": { "typeName": "fennick.callsubsequence",
                     "typeParameters": { "sequenceName": "sub", "mode": "SYNC" } } })",
         "{}",
         "SUBRESULT",
         {},
         "Optional parameter 'mode' value is not recognised."},
        {"asynchronous call records the sub-execution",
         "C",
         R"({ "C": { "typeName": "fennick.call",
                     "typeParameters": { "sequenceName": "sub", "mode": "async" } } })",
         "{}",
         "SUCCESS",
         {{"sequence/C_subexecution_ids", "1"}},
         {}},
        {"call without a sequence name",
         "C",
         R"({ "C": { "typeName": "fennick.call" } })",
         "{}",
         "ERROR",
         {},
         "Required parameter 'sequenceName' not provided."},
        {"call of a sequence that does not start waits for nothing",
         "C",
         R"({ "C": { "typeName": "fennick.call",
                     "typeParameters": { "sequenceName": "missing" } } })",
         "{}",
         "ERROR",
         {},
         "Could not start subexecution of sequence=missing"},
        {"parallel starts in key order and takes the result of resultFrom",
         "P",
         R"({ "P": { "typeName": "fennick.parallel", "typeParameters": {
                "sequences": { "b": { "sequenceName": "sub" },
                               "a": { "sequenceName": "other", "mode": "async" },
                               "c": { "sequenceName": "other", "mode": "sync" } },
                "resultFrom": "b" } } })",
         "{}",
         "SUBRESULT",
         {{"sequence/P_subexecution_ids", "1"}},
         {}},
        {"parallel without resultFrom succeeds",
         "P",
         R"({ "P": { "typeName": "fennick.parallelsubsequences", "typeParameters": {
                "sequences": { "a": { "sequenceName": "sub" }, "b": { "sequenceName": "other" } }
              } } })",
         "{}",
         "SUCCESS",
         {},
         {}},
        {"parallel refuses resultFrom of an asynchronous entry",
         "P",
         R"({ "P": { "typeName": "fennick.fork", "typeParameters": {
                "sequences": { "a": { "sequenceName": "sub", "mode": "async" } },
                "resultFrom": "a" } } })",
         "{}",
         "ERROR",
         {},
         "Subsequence not in sync mode for key 'resultFrom' value=a"},
        {"parallel refuses resultFrom of no entry",
         "P",
         R"({ "P": { "typeName": "fennick.fork", "typeParameters": {
                "sequences": { "a": { "sequenceName": "sub" } }, "resultFrom": "z" } } })",
         "{}",
         "ERROR",
         {},
         "Could not find subsequence key for 'resultFrom' value=z"},
        {"parallel refuses sequences that are no map",
         "P",
         R"({ "P": { "typeName": "fennick.fork", "typeParameters": { "sequences": "sub" } } })",
         "{}",
         "ERROR",
         {},
         "Required parameter 'sequences' is not provided or empty."},
        {"parallel whose resultFrom does not start waits for the others only",
         "P",
         R"({ "P": { "typeName": "fennick.fork", "typeParameters": {
                "sequences": { "a": { "sequenceName": "missing" }, "b": { "sequenceName": "sub" } },
                "resultFrom": "a" } } })",
         "{}",
         "ERROR",
         {},
         "Could not start subexecution of sequence=missing"},
        {"wait",
         "W",
         R"({ "W": { "typeName": "fennick.wait", "typeParameters": { "duration": "0" } } })",
         "{}",
         "SUCCESS",
         {},
         {}},
        {"countdown wait without a parent widget",
         "W",
         R"({ "W": { "typeName": "fennick.gui.wait", "typeParameters": { "duration": "0" } } })",
         "{}",
         "ERROR",
         {},
         "failure during internal step execution"},
    };
    // A failed EXPECT lets the remaining rows run, a failed ASSERT ends the whole test at that
    // row.
    for (const auto &row : rows) {
        // Puts the row's name into every failure reported from this pass, as the line numbers are
        // the same for all rows.
        SCOPED_TRACE(row.name);
        // Made anew for each row and before the start, so that a message of an earlier row cannot
        // satisfy this one and an early message of this run is not missed.
        Testing::LogCapture capture;
        // Every row gets "sub" and "other" as well, whether it calls them or not. No container has
        // a sequence "missing", which the rows for a failed start rely on.
        const Run run =
            start(Container(row.startingStep, row.steps, row.variables, SequenceTestsSubSequences));
        // Without an execution there is no path below which the following reads could find
        // anything.
        ASSERT_FALSE(run.execution.isEmpty());
        // The end has to come first: while the sequence runs, the result read is that of some step
        // on the way. In the switch row it would be SUCCESS from A until C has turned it into
        // SWITCHED.
        ASSERT_TRUE(finished(run));
        // Only an EXPECT, so that a wrong result still lets the data and the log be checked, which
        // often tell the cause.
        EXPECT_EQ(result(run), row.result);
        // Rows with an empty map skip this loop.
        for (auto it = row.data.cbegin(); it != row.data.cend(); ++it) {
            // The key "steps/R/execution_count" becomes the elements 0, steps, R, execution_count,
            // where 0 is the main sub-execution. Both sides are compared as text, so an expected
            // int 5 also matches a number that came from JSON as a double, both being "5".
            EXPECT_EQ(data(run, QStringList{"0"} + it.key().split('/')).toString(),
                      it.value().toString())
                << it.key().toStdString();
        }
        // Looks for a fragment, so a row need not repeat the whole message. A failure prints all
        // captured lines, to show what was logged instead.
        if (!row.message.isEmpty()) {
            EXPECT_TRUE(capture.contains(row.message)) << capture.lines().join('\n').toStdString();
        }
    }
}

// Progress goes to the widget that the parent widget names, with the step's own names.
TEST_F(FennickSequences, StepsReportProgressToTheHostsProgressWidget)
{
    // Lives to the end of the test, so it is still there for reports that arrive after the
    // sequence has finished.
    ProgressHost host;
    // With a count of 2 the steps run in the order A, R, B, R, B, R, S: R answers LOOP twice and
    // takes "*" to S on its third pass.
    const QString container = Container("A", R"({
        "A": { "typeName": "fennick.map", "typeParameters": { "*": "GO" },
               "nextSteps": { "*": "R" } },
        "R": { "typeName": "fennick.repeat", "typeParameters": { "count": 2 },
               "nextSteps": { "LOOP": "B", "*": "S" } },
        "B": { "typeName": "fennick.dummy", "nextSteps": { "*": "R" } },
        "S": { "typeName": "fennick.set", "typeParameters": { "name": "v", "value": 1 } } })");
    // The result is that of S, the last step. An ASSERT, as the reports of a run that went another
    // way would say nothing.
    ASSERT_EQ(runToEnd(container, &host), "SUCCESS");
    // The end of the sequence does not mean that its reports have been delivered; waiting turns
    // the event loop until they are in. The count is exact, so a run that stays at six fails here.
    ASSERT_TRUE(Testing::WaitUntil([&] { return host.recorder().reports().size() == 7; }));
    // Read as 0 and 100 from A, then 0, 50 and 100 from the three passes of R (0, 1 and 2 of 2
    // loops done), then 0 and 100 from S. These make up all seven, which leaves none for the dummy
    // step B.
    EXPECT_EQ(host.recorder().percents(), QList<int>({0, 100, 0, 50, 100, 0, 100}));
    // One copy serves all the checks below. It holds seven entries after the wait above, so first,
    // last and index 3 exist.
    const auto reports = host.recorder().reports();
    EXPECT_EQ(reports.first().step, "A");
    // Index 3 is the 50, the report in the middle of the repeat.
    EXPECT_EQ(reports.at(3).step, "R");
    EXPECT_EQ(reports.last().step, "S");
    // "main" is the name under which the fixture starts every container's sequence.
    EXPECT_EQ(reports.last().sequence, "main");
}

// Synchronous entries are all waited for; asynchronous ones run on after the step. The slow
// sequence waits until the test sets its variable "release".
TEST_F(FennickSequences, ParallelWaitsForSynchronousEntriesOnly)
{
    // L and W form the gate: while release is false, L gives FALSE, "*" leads to W for 20 ms and
    // back to L. Once release is true, L leads to M and the sequence ends with SLOW. As "*" takes
    // every result but TRUE, a compare that failed would keep looping too.
    const QString slow = R"(
        "slow": { "startingStep": "L", "variables": { "release": false }, "steps": {
            "L": { "typeName": "fennick.compare",
                   "typeParameters": { "name": "release", "compare": "equal", "value": true },
                   "nextSteps": { "TRUE": "M", "*": "W" } },
            "W": { "typeName": "fennick.wait", "typeParameters": { "duration": "20 ms" },
                   "nextSteps": { "*": "L" } },
            "M": { "typeName": "fennick.map", "typeParameters": { "*": "SLOW" } } } },
        "fast": { "startingStep": "F", "steps": {
            "F": { "typeName": "fennick.map", "typeParameters": { "*": "FAST" } } } })";
    // The same container runs twice and differs only in the mode of the slow entry.
    for (const bool synchronous : {true, false}) {
        SCOPED_TRACE(synchronous ? "sync" : "async");
        // The mode replaces %1, the only placeholder in the text. The entry f names no mode and
        // counts as synchronous, which resultFrom requires of the entry it names.
        const QString steps =
            QString(R"({ "P": { "typeName": "fennick.parallel", "typeParameters": {
                "sequences": { "s": { "sequenceName": "slow", "mode": "%1" },
                               "f": { "sequenceName": "fast" } }, "resultFrom": "f" } } })")
                .arg(synchronous ? "sync" : "async");
        const Run run = start(Container("P", steps, "{}", slow));
        ASSERT_FALSE(run.execution.isEmpty());
        // Started in key order: f is sub-execution 1, s is 2.
        ASSERT_TRUE(Testing::WaitUntil([&] {
            // Shows that the second entry has started, so its variable can be reached below.
            return data(run, {"2", "sequence", "sequence_id"}).toString() == "slow";
        }));
        // Needs no wait of its own: f started before s, whose id is already there.
        EXPECT_EQ(data(run, {"1", "sequence", "sequence_id"}).toString(), "fast");
        // Sequence variables lie below the sub-execution that owns them, so this path opens the
        // gate of sub-execution 2 and of no other.
        const QString release = join({run.path, "data", "2", "sequence", "release"});
        // Only here does the step wait for the slow sequence, so only here must the gate be
        // opened; left shut, "main" would not finish within the time limit.
        if (synchronous) {
            // With the fast entry done, the closed gate is all that can still hold the step.
            ASSERT_TRUE(finished(run, "1"));
            EXPECT_FALSE(valueAt(join({run.path, "control", "0", "finished"})).toBool());
            // The value has to be a bool like the one in the sequence: compare gives ERROR for
            // different types, and the loop would go on.
            ASSERT_TRUE(write(release, true));
        }
        // In the asynchronous pass this succeeds with the gate still shut, which is the point of
        // that pass.
        ASSERT_TRUE(finished(run));
        // The same in both passes: resultFrom names f, so SLOW is not taken even when the step has
        // waited for it.
        EXPECT_EQ(result(run), "FAST");
        // Only asynchronous entries are recorded, so the synchronous pass has no ids and the other
        // has "2", the slow one.
        EXPECT_EQ(data(run, {"0", "sequence", "P_subexecution_ids"}).toString(),
                  synchronous ? QString() : QString("2"));
        // The synchronous slow sequence ended before the step; the asynchronous one was still
        // gated when the main sequence ended, which then stopped it.
        ASSERT_TRUE(finished(run, "2"));
        // M is reached only through the open gate. A step that never ran has no count, which
        // toInt() turns into 0.
        EXPECT_EQ(data(run, {"2", "steps", "M", "execution_count"}).toInt(), synchronous ? 1 : 0);
    }
}

} // namespace
} // namespace FennickTesting
