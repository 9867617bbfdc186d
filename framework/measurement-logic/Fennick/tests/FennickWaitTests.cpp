#include "FennickTestSupport.h"

#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>

#include <Utilities/MeasurementLogic/ThreadInterruption.h>

#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <QAbstractEventDispatcher>
#include <QAtomicPointer>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace FennickTesting {
namespace {

QString WaitTestsContainer(const QString &typeName, const QString &duration)
{
    return Container("W", QString(R"({ "W": { "typeName": "%1",
                                              "typeParameters": { "duration": %2 } } })")
                              .arg(typeName, duration));
}

class FennickWait : public FennickRun
{};

TEST_F(FennickWait, DurationIsMillisecondsOrANumberWithATimeUnit)
{
    const struct
    {
        const char *duration;
        QString result;
    } rows[] = {
        {R"("250")", "SUCCESS"}, {R"("0.25 s")", "SUCCESS"}, {R"("250 ms")", "SUCCESS"},
        {"250", "SUCCESS"},      {R"("2.5")", "SUCCESS"},    {R"("10us")", "SUCCESS"},
        {R"("abc")", "ERROR"},   {R"("5x")", "ERROR"},       {R"("5S")", "ERROR"},
        {R"("")", "ERROR"},      {R"("-5")", "ERROR"},       {R"("25d")", "ERROR"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.duration);
        Testing::LogCapture capture;
        EXPECT_EQ(runToEnd(WaitTestsContainer("fennick.wait", row.duration)), row.result);
        EXPECT_EQ(
            capture.contains("Wait::executeStep() can not convert the provided duration value="),
            row.result == "ERROR");
    }
}

// One wait object serves every wait step of a run: each takes its own duration.
TEST_F(FennickWait, EachStepOfOneWaitObjectTakesItsOwnDuration)
{
    const QString steps = R"({
        "A": { "typeName": "fennick.wait", "typeParameters": { "duration": "0" },
               "nextSteps": { "*": "B" } },
        "B": { "typeName": "fennick.wait", "typeParameters": { "duration": "abc" } } })";
    Testing::LogCapture capture;
    EXPECT_EQ(runToEnd(Container("A", steps)), "ERROR");
    EXPECT_TRUE(
        capture.contains("Wait::executeStep() can not convert the provided duration value=abc"));
}

TEST_F(FennickWait, WithoutDurationEndsWithError)
{
    Testing::LogCapture capture;
    EXPECT_EQ(runToEnd(Container("W", R"({ "W": { "typeName": "fennick.wait" } })")), "ERROR");
    EXPECT_TRUE(capture.contains("failure during internal step execution"));
}

TEST_F(FennickWait, ReportsTheElapsedShareUpToOneHundred)
{
    ProgressHost host;
    ASSERT_EQ(runToEnd(WaitTestsContainer("fennick.wait", R"("300 ms")"), &host), "SUCCESS");
    ASSERT_TRUE(Testing::WaitUntil([&] {
        const auto percents = host.recorder().percents();
        return !percents.isEmpty() && percents.last() == 100;
    }));
    const QList<int> percents = host.recorder().percents();
    for (int i = 1; i < percents.size(); ++i)
        EXPECT_LE(percents.at(i - 1), percents.at(i)) << i;
    EXPECT_EQ(host.recorder().reports().last().step, "W");
    EXPECT_EQ(host.recorder().reports().last().sequence, "main");
}

// A wait ended otherwise than by its timer keeps that result: the timer no longer fires.
TEST_F(FennickWait, EndingByNameStopsTheWaitTimer)
{
    const struct
    {
        int acceptType;
        QString result;
    } rows[] = {{1, "ABORTED"}, {2, "UNKOWN"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.acceptType);
        ProgressHost host;
        QAtomicPointer<QObject> stepObject;
        QString returned;
        QString later;
        const auto repository = stepTypes();
        std::unique_ptr<QThread> worker(QThread::create([&] {
            auto step = repository->createStepTypeByName(QStringLiteral("fennick.wait"));
            stepObject.storeRelease(dynamic_cast<QObject *>(step.get()));
            Ambrisk::StepTypes::Interfaces::StepExecutionContainer container;
            container.parentWidget = &host;
            container.typeParameters.insert(QStringLiteral("duration"), QStringLiteral("500 ms"));
            returned = step->executeStep(container);
            // Longer than the wait: a timer left running would overwrite the result.
            QEventLoop loop;
            QTimer::singleShot(800, &loop, &QEventLoop::quit);
            loop.exec();
            later = step->getResult();
        }));
        worker->start();
        // The first progress tick shows that the wait runs.
        ASSERT_TRUE(Testing::WaitUntil([&] { return !host.recorder().reports().isEmpty(); }));
        QObject *step = stepObject.loadAcquire();
        const int acceptType = row.acceptType;
        QMetaObject::invokeMethod(
            step,
            [step, acceptType] {
                QMetaObject::invokeMethod(step, "finishResult", Qt::DirectConnection,
                                          QGenericArgument("AcceptType", &acceptType));
            },
            Qt::QueuedConnection);
        ASSERT_TRUE(Testing::WaitUntil([&] { return worker->isFinished(); }, 10000));
        EXPECT_EQ(returned, row.result);
        EXPECT_EQ(later, row.result);
    }
}

// A wait in a thread that is told of its interruption (as a sub-execution's is) is woken by the
// request alone: its loop does not tick while it waits. One in any other thread still ends once
// its interruption is requested, also one requested before the wait began.
TEST_F(FennickWait, InterruptionEndsAWaitThatIsToldOrLooksForIt)
{
    const struct
    {
        const char *name;
        bool told;
        bool before;
    } rows[] = {{"told", true, false},
                {"told, requested before", true, true},
                {"looked for", false, false},
                {"looked for, requested before", false, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QAtomicPointer<Utilities::MeasurementLogic::ThreadInterruption> told;
        QAtomicInt wakeUps;
        QAtomicInt running;
        QString returned;
        const auto repository = stepTypes();
        std::unique_ptr<QThread> worker(QThread::create([&] {
            std::unique_ptr<Utilities::MeasurementLogic::ThreadInterruption> interruption;
            if (row.told)
                interruption = std::make_unique<Utilities::MeasurementLogic::ThreadInterruption>();
            if (row.before) {
                if (interruption)
                    interruption->interrupt();
                else
                    QThread::currentThread()->requestInterruption();
            }
            told.storeRelease(interruption.get());
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                             [&] { wakeUps.ref(); });
            auto step = repository->createStepTypeByName(QStringLiteral("fennick.wait"));
            Ambrisk::StepTypes::Interfaces::StepExecutionContainer container;
            container.typeParameters.insert(QStringLiteral("duration"), QStringLiteral("1 h"));
            running.storeRelease(1);
            returned = step->executeStep(container);
        }));
        worker->start();
        if (!row.before) {
            ASSERT_TRUE(Testing::WaitUntil([&] { return running.loadAcquire() == 1; }));
            // Long enough for a few ticks of a watch that looks on a timer.
            Testing::WaitUntil([] { return false; }, 300);
            if (row.told) {
                EXPECT_LT(wakeUps.loadAcquire(), 4);
                QMetaObject::invokeMethod(
                    told.loadAcquire(), &Utilities::MeasurementLogic::ThreadInterruption::interrupt,
                    Qt::QueuedConnection);
            } else {
                worker->requestInterruption();
            }
        }
        ASSERT_TRUE(Testing::WaitUntil([&] { return worker->isFinished(); }, 10000));
        EXPECT_EQ(returned, "ABORTED");
    }
}

// A thread that runs its body at every start.
class BodyThread : public QThread
{
public:
    explicit BodyThread(std::function<void()> body) : m_body(std::move(body)) {}

private:
    void run() override { m_body(); }

    std::function<void()> m_body;
};

// One wait object in a thread that runs twice, told by the interruption of each run: each
// interruption ends the wait of its own run.
TEST_F(FennickWait, EachRunsInterruptionEndsItsWait)
{
    QAtomicPointer<Utilities::MeasurementLogic::ThreadInterruption> told;
    QStringList returned;
    const auto repository = stepTypes();
    Ambrisk::StepTypes::Interfaces::StepTypeInterface::Ptr step;
    BodyThread worker([&] {
        if (!step)
            step = repository->createStepTypeByName(QStringLiteral("fennick.wait"));
        Utilities::MeasurementLogic::ThreadInterruption interruption;
        Ambrisk::StepTypes::Interfaces::StepExecutionContainer container;
        container.typeParameters.insert(QStringLiteral("duration"), QStringLiteral("3 s"));
        told.storeRelease(&interruption);
        returned.append(step->executeStep(container));
        told.storeRelease(nullptr);
        if (returned.size() == 2)
            step.reset();
    });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        worker.start();
        ASSERT_TRUE(Testing::WaitUntil([&] { return told.loadAcquire() != nullptr; }));
        // The wait has begun once its thread turned its events.
        Testing::WaitUntil([] { return false; }, 100);
        QMetaObject::invokeMethod(told.loadAcquire(),
                                  &Utilities::MeasurementLogic::ThreadInterruption::interrupt,
                                  Qt::QueuedConnection);
        ASSERT_TRUE(worker.wait(10000));
    }
    EXPECT_EQ(returned, QStringList({"ABORTED", "ABORTED"}));
}

// An aborted execution does not sit out a long wait: the step ends with ABORTED and its dialog
// goes.
TEST_F(FennickWait, AbortOfTheExecutionEndsAWaitInProgress)
{
    for (const char *typeName : {"fennick.wait", "fennick.gui.wait"}) {
        SCOPED_TRACE(typeName);
        ProgressHost host;
        const Run run = start(WaitTestsContainer(typeName, R"("1 h")"), &host);
        ASSERT_FALSE(run.execution.isEmpty());
        // The first progress report shows that the wait runs.
        ASSERT_TRUE(Testing::WaitUntil([&] { return !host.recorder().reports().isEmpty(); }));
        ASSERT_TRUE(write(join({run.path, QStringLiteral("control"), QStringLiteral("0"),
                                QStringLiteral("abort_requested")}),
                          true));
        ASSERT_TRUE(finished(run));
        EXPECT_EQ(result(run), "ABORTED");
        // Deleted later, as the main loop of the program would.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !host.findChild<QDialog *>();
        }));
    }
}

// Short waits of one wait object, shown or not: one not shown sleeps from its second pass on and
// must end as the looping one does, after its time; an abort ends a loop of them.
TEST_F(FennickWait, ShortWaitsInARowEndAsLoopingOnesAndAnAbortEndsTheirLoop)
{
    const QString row = R"({
        "A": { "typeName": "fennick.wait", "typeParameters": { "duration": "20ms" },
               "nextSteps": { "*": "B" } },
        "B": { "typeName": "fennick.wait", "typeParameters": { "duration": "20ms" },
               "nextSteps": { "*": "C" } },
        "C": { "typeName": "fennick.wait", "typeParameters": { "duration": "20ms" } } })";
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "not shown");
        ProgressHost host;
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(runToEnd(Container("A", row), shown ? &host : nullptr), "SUCCESS");
        // A coarse timer may end a wait up to 5 % early, a sleep never does.
        EXPECT_GE(clock.elapsed(), 3 * 19);
        if (shown) {
            ASSERT_TRUE(Testing::WaitUntil([&] {
                const auto reports = host.recorder().reports();
                return !reports.isEmpty() && reports.last().step == "C" &&
                       reports.last().percent == 100;
            }));
        } else {
            QCoreApplication::processEvents();
            EXPECT_TRUE(host.recorder().reports().isEmpty());
        }
    }

    const Run run = start(Container("W", R"({
        "W": { "typeName": "fennick.wait", "typeParameters": { "duration": "10ms" },
               "nextSteps": { "*": "W" } } })"));
    ASSERT_FALSE(run.execution.isEmpty());
    // Some passes of the loop, most of them asleep.
    Testing::WaitUntil([] { return false; }, 200);
    EXPECT_FALSE(finished(run, QStringLiteral("0"), 0));
    ASSERT_TRUE(write(join({run.path, QStringLiteral("control"), QStringLiteral("0"),
                            QStringLiteral("abort_requested")}),
                      true));
    ASSERT_TRUE(finished(run));
    EXPECT_EQ(result(run), "SUCCESS");
}

// A longer wait not shown, passed again and again in the execution's thread: an abort ends it at
// once with ABORTED instead of a pass that runs out.
TEST_F(FennickWait, AbortEndsALongerWaitInARow)
{
    const Run run = start(Container("W", R"({
        "W": { "typeName": "fennick.wait", "typeParameters": { "duration": "200ms" },
               "nextSteps": { "*": "W" } } })"));
    ASSERT_FALSE(run.execution.isEmpty());
    // The abort goes out well inside a pass's sleep: a pass's count has stood for 50 ms of its
    // 200, so it cannot land between two passes, where the loop would end after a SUCCESS.
    int seen = 0;
    QElapsedTimer sinceSeen;
    ASSERT_TRUE(Testing::WaitUntil([&] {
        const int count = data(run, {"0", "steps", "W", "execution_count"}).toInt();
        if (count != seen) {
            seen = count;
            sinceSeen.start();
        }
        return seen >= 3 && sinceSeen.elapsed() >= 50;
    }));
    ASSERT_TRUE(write(join({run.path, QStringLiteral("control"), QStringLiteral("0"),
                            QStringLiteral("abort_requested")}),
                      true));
    ASSERT_TRUE(finished(run));
    EXPECT_EQ(result(run), "ABORTED");
}

class FennickWaitGui : public FennickRun
{
protected:
    // The countdown dialog in the host, once it is shown.
    QDialog *dialogIn(QWidget &host) const
    {
        QDialog *dialog = nullptr;
        Testing::WaitUntil([&] {
            dialog = host.findChild<QDialog *>(QStringLiteral("WaitDialog"));
            return dialog && !dialog->isHidden();
        });
        return dialog;
    }
};

TEST_F(FennickWaitGui, CountdownDialogEndsWithSuccessWhenItRunsOut)
{
    ProgressHost host;
    const Run run = start(WaitTestsContainer("fennick.gui.wait", R"("0.3 s")"), &host);
    ASSERT_FALSE(run.execution.isEmpty());
    QDialog *dialog = dialogIn(host);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Dialog");
    EXPECT_EQ(dialog->findChild<QLabel *>("lblOutput")->text(), "Execution will continue in:");
    EXPECT_EQ(dialog->findChild<QPushButton *>("btnAbort")->text(), "Abort Countdown");

    ASSERT_TRUE(finished(run));
    EXPECT_EQ(result(run), "SUCCESS");
    EXPECT_EQ(dialog->findChild<QLabel *>("lblRemainingTime")->text(), "0.0s");
    EXPECT_TRUE(dialog->isHidden());
    ASSERT_TRUE(Testing::WaitUntil([&] {
        const auto percents = host.recorder().percents();
        return percents.size() >= 2 && percents.mid(percents.size() - 2) == QList<int>{100, 100};
    }));
}

TEST_F(FennickWaitGui, AbortButtonEndsWithAbortedAndStopsTheCountdown)
{
    ProgressHost host;
    const Run run = start(WaitTestsContainer("fennick.gui.wait", R"("60s")"), &host);
    ASSERT_FALSE(run.execution.isEmpty());
    QDialog *dialog = dialogIn(host);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return dialog->findChild<QLabel *>("lblRemainingTime")->text() != "100s"; }));
    // Whole seconds and the tenth, truncated: 59.9s early in a minute.
    EXPECT_TRUE(QRegularExpression("^5\\d\\.\\ds$")
                    .match(dialog->findChild<QLabel *>("lblRemainingTime")->text())
                    .hasMatch())
        << dialog->findChild<QLabel *>("lblRemainingTime")->text().toStdString();
    dialog->findChild<QPushButton *>("btnAbort")->click();
    ASSERT_TRUE(finished(run));
    EXPECT_EQ(result(run), "ABORTED");

    // Reports made before the end are posted already: take them in first.
    QCoreApplication::processEvents();
    const QString shown = dialog->findChild<QLabel *>("lblRemainingTime")->text();
    const int reports = host.recorder().reports().size();
    Testing::WaitUntil([] { return false; }, 200);
    EXPECT_EQ(dialog->findChild<QLabel *>("lblRemainingTime")->text(), shown);
    EXPECT_EQ(host.recorder().reports().size(), reports);
}

TEST_F(FennickWaitGui, DialogGoneWithItsParentEndsWithError)
{
    Testing::LogCapture capture;
    auto *host = new ProgressHost;
    const Run run = start(WaitTestsContainer("fennick.gui.wait", R"("60s")"), host);
    ASSERT_FALSE(run.execution.isEmpty());
    ASSERT_TRUE(dialogIn(*host));
    delete host;
    ASSERT_TRUE(finished(run));
    EXPECT_EQ(result(run), "ERROR");
}

} // namespace
} // namespace FennickTesting
