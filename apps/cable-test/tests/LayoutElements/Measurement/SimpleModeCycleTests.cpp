// The simple mode's test actions, shot cycle and status display against a device side that the
// test scripts in the real repositories.
#include "SimpleModeTestSupport.h"

#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>
#include <Testing/Screenshot.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>

namespace PellwickSimpleModeTests {
namespace {

QString SwitchOffCommand()
{
    return Compact({{QStringLiteral("type"), QStringLiteral("switch_hv_off")},
                    {QStringLiteral("value"), QStringLiteral("1")}});
}

class SimpleModeCycle : public SimpleModeCase
{
protected:
    QAbstractButton *pauseButton() const
    {
        return child<QAbstractButton>(QStringLiteral("btnPauseTest"));
    }
    QString timeToNextShot() const
    {
        return child<QLabel>(QStringLiteral("lblTimeToNextShot"))->text();
    }
    // A running test whose first shot is requested.
    void runTest()
    {
        ASSERT_TRUE(showElement());
        ASSERT_TRUE(beginTest());
        ASSERT_TRUE(setSequenceStatus(QStringLiteral("running")));
    }
    // Begin Test with no shot requested yet: the test runs, its first shot awaits the procedure.
    void beginTestWithoutShot()
    {
        ASSERT_TRUE(showElement());
        ASSERT_TRUE(Write(request(QStringLiteral("start_acquisition")), false));
        BoxScript boxes({BoxScript::Click(QStringLiteral("OK"))});
        child<QAbstractButton>(QStringLiteral("btnAutomaticTestStartStop"))->click();
        ASSERT_TRUE(boxes.waitDone());
        ASSERT_TRUE(setSequenceStatus(QStringLiteral("running")));
    }
    // Pause, the progress of the next step, go on: the next shot is requested.
    bool requestNextShot(const QString &progress)
    {
        if (!Testing::WaitUntil([&] { return pauseButton()->isEnabled(); }))
            return false;
        pauseButton()->click();
        EXPECT_TRUE(Write(response({"procedure_navigation"}), progress));
        const QString next = QJsonDocument::fromJson(progress.toUtf8())
                                 .object()
                                 .value(QStringLiteral("next_voltage"))
                                 .toString();
        auto *nextVoltage = child<QLabel>(QStringLiteral("lblNextVoltage"));
        EXPECT_TRUE(Write(request(QStringLiteral("start_acquisition")), false));
        if (!Testing::WaitUntil([&] { return nextVoltage->text() == next; }))
            return false;
        clearRequests();
        pauseButton()->click();
        return Testing::WaitUntil(
            [&] { return Read(request(QStringLiteral("start_acquisition"))).toBool(); });
    }
    void screenshot(const QString &name)
    {
        EXPECT_TRUE(
            Testing::SaveScreenshot(*element, QStringLiteral("PellwickSimpleModeTests"), name));
    }
};

TEST_F(SimpleModeCycle, BeginTestResetsTheProcedureBeginsTheTestAndRequestsTheFirstShot)
{
    ASSERT_TRUE(showElement());
    auto *startStop = child<QAbstractButton>(QStringLiteral("btnAutomaticTestStartStop"));
    EXPECT_EQ(startStop->text(), QStringLiteral("Begin Test"));
    clearRequests();
    ASSERT_TRUE(beginTest());
    EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")),
                      Navigation(QStringLiteral("to_start"))));
    EXPECT_TRUE(Holds(request(QStringLiteral("attenuator_index")), 15));
    EXPECT_TRUE(Holds(device({"cable_core_name"}), QStringLiteral("L1")));
    EXPECT_TRUE(Holds(device({"start_stop_test"}), true));
    ASSERT_TRUE(setSequenceStatus(QStringLiteral("running")));
    EXPECT_EQ(startStop->text(), QStringLiteral("Finish Test"));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return timeToNextShot().startsWith(QStringLiteral("Measurement in progress, please wait"));
    }));
    auto *progress = child<QProgressBar>(QStringLiteral("pbFinishLevel"));
    EXPECT_EQ(progress->format(), QStringLiteral("Measurement %v of %m"));
    EXPECT_EQ(progress->maximum(), 3);
    EXPECT_EQ(progress->value(), 1);
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblCurrentVoltage"))->text(), QStringLiteral("10 kV"));
    screenshot(QStringLiteral("running"));

    // Finish Test: acquisition off before the test, then high voltage off.
    startStop->click();
    EXPECT_TRUE(Holds(request(QStringLiteral("start_acquisition")), false));
    EXPECT_TRUE(Holds(device({"start_stop_test"}), false));
    EXPECT_TRUE(Holds(connection(QStringLiteral("custom_dac_command")), SwitchOffCommand()));
}

// Until the procedure stands at its first step the test set holds the voltage of what ran before
// (an earlier test, a calibration): the first shot is requested only after the procedure's answer.
TEST_F(SimpleModeCycle, TheFirstShotWaitsUntilTheProcedureStandsAtItsFirstStep)
{
    // A short shot interval and a running sequence: an answer during the wait must not start the
    // interval's shot either.
    ASSERT_TRUE(Write(module(QStringLiteral("automatic_sequence_time")), 0.2));
    const QString acquisition = request(QStringLiteral("start_acquisition"));
    ASSERT_NO_FATAL_FAILURE(beginTestWithoutShot());
    EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")),
                      Navigation(QStringLiteral("to_start"))));
    EXPECT_FALSE(Testing::WaitUntil([&] { return Read(acquisition).toBool(); }, 1000));
    // The answer of another step starts nothing.
    ASSERT_TRUE(Write(response({"procedure_navigation"}), Progress(3, 3)));
    EXPECT_FALSE(Testing::WaitUntil([&] { return Read(acquisition).toBool(); }, 1000));
    ASSERT_TRUE(Write(response({"procedure_navigation"}), Progress(1, 3)));
    EXPECT_TRUE(Testing::WaitUntil([&] { return Read(acquisition).toBool(); }));
}

// A reconnect identifies the test set again, which reports the mode it runs in once more: the test
// that begins meanwhile still takes its first shot on the procedure's answer, not after the wait's
// bound.
TEST_F(SimpleModeCycle, TheModeReportedAgainKeepsTheFirstShotWaitingForTheProcedure)
{
    const QString acquisition = request(QStringLiteral("start_acquisition"));
    ASSERT_NO_FATAL_FAILURE(beginTestWithoutShot());
    ASSERT_TRUE(Write(module(QStringLiteral("current_measurment_simple_mode")), true));
    ASSERT_TRUE(Write(response({"device_status", "device_mode"}), QStringLiteral("dac_mode")));
    ASSERT_TRUE(Write(response({"procedure_navigation"}), Progress(1, 3)));
    EXPECT_TRUE(Testing::WaitUntil([&] { return Read(acquisition).toBool(); }, 4000));
}

TEST_F(SimpleModeCycle, CancelOnTheCalibratorWarningWritesOnlyTheReset)
{
    ASSERT_TRUE(showElement());
    clearRequests();
    BoxScript boxes({BoxScript::Click(QStringLiteral("Cancel"))});
    auto *startStop = child<QAbstractButton>(QStringLiteral("btnAutomaticTestStartStop"));
    startStop->click();
    ASSERT_TRUE(boxes.waitDone());
    EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")),
                      Navigation(QStringLiteral("reset"))));
    EXPECT_TRUE(Holds(request(QStringLiteral("attenuator_index")), -1));
    EXPECT_TRUE(Holds(device({"start_stop_test"}), false));
    EXPECT_TRUE(Holds(request(QStringLiteral("start_acquisition")), false));
    EXPECT_FALSE(startStop->isChecked());
}

TEST_F(SimpleModeCycle, HighVoltageOffShowsTheHintPageUntilItIsSwitchedOn)
{
    setHighVoltage(false);
    ASSERT_TRUE(showElement());
    auto *pages = child<QStackedWidget>(QStringLiteral("swSimpleMode"));
    auto *startStop = child<QWidget>(QStringLiteral("btnAutomaticTestStartStop"));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return pages->currentWidget()->objectName() == QLatin1String("pageHvOnLabel") &&
               !startStop->isEnabled();
    }));
    setHighVoltage(true);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return pages->currentWidget()->objectName() == QLatin1String("pageSimpleModeNavigation") &&
               startStop->isEnabled();
    }));
    EXPECT_EQ(timeToNextShot(), QStringLiteral("No test running"));
}

// Saturation of a shot, the attenuator the device reports for it and the operator's answer
// give the attenuator written for the next shot and the procedure command.
TEST_F(SimpleModeCycle, EachShotsSaturationCorrectsTheAttenuatorAndMovesTheProcedure)
{
    struct Row
    {
        const char *name;
        double saturation;
        int attenuator;
        QString nextVoltage;
        QString answer;
        int written;
        QString command;
    };
    const QString repeat = QStringLiteral("\u2460 Repeat measurement");
    const QString goOn = QStringLiteral("\u2461 Continue with test");
    const QString abort = QStringLiteral("\u2462 Abort");
    const QList<Row> rows{
        {"in range", 30, 9, QStringLiteral("12 kV"), QString(), -1, QStringLiteral("next")},
        {"far too low", 5, 10, QStringLiteral("12 kV"), QString(), 13, QStringLiteral("next")},
        {"far too low near the end", 5, 14, QStringLiteral("12 kV"), QString(), 15,
         QStringLiteral("next")},
        {"too low at the end", 20, 15, QStringLiteral("12 kV"), QString(), -1,
         QStringLiteral("next")},
        {"high before a rise", 80, 9, QStringLiteral("12 kV"), QString(), 8,
         QStringLiteral("next")},
        {"high before the same voltage", 80, 9, QStringLiteral("10 kV"), QString(), -1,
         QStringLiteral("next")},
        {"far too high, continue", 95, 12, QStringLiteral("12 kV"), goOn, 11,
         QStringLiteral("next")},
        {"far too high, repeat", 95, 12, QStringLiteral("12 kV"), repeat, 11,
         QStringLiteral("repeat")},
        {"far too high at 0, repeat", 95, 0, QStringLiteral("12 kV"), repeat, -1,
         QStringLiteral("repeat")},
        {"far too high, abort", 95, 12, QStringLiteral("12 kV"), abort, -1, QString()}};
    runTest();
    bool first = true;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The first shot was requested by Begin Test.
        if (first)
            clearRequests();
        else
            ASSERT_TRUE(requestNextShot(Progress(1, 3, QStringLiteral("10 kV"), row.nextVoltage)));
        first = false;
        QString title;
        QString text;
        QList<BoxScript::Step> steps;
        if (!row.answer.isEmpty())
            steps << BoxScript::Answer(row.answer, &title, &text);
        BoxScript boxes(steps);
        deliverShot(row.saturation, row.attenuator);
        ASSERT_TRUE(boxes.waitDone());
        if (row.command.isEmpty()) {
            EXPECT_TRUE(
                Testing::WaitUntil([&] { return !Read(device({"start_stop_test"})).toBool(); }));
        } else {
            EXPECT_TRUE(Testing::WaitUntil([&] {
                return Read(request(QStringLiteral("procedure_navigation"))).toString() ==
                       Navigation(row.command);
            }));
        }
        EXPECT_TRUE(Holds(request(QStringLiteral("attenuator_index")), row.written));
        if (!row.answer.isEmpty()) {
            EXPECT_EQ(title, QStringLiteral("Saturation too high"));
            EXPECT_EQ(text, QStringLiteral("The saturation is too high (94.9951 %).\nThe "
                                           "attenuation will be increased."));
        }
    }
    EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")), QString()));
}

// The attenuation levels set before the element became active are the ones its shots follow:
// 30 % is in range by default, too low below a soft level of 40 %.
TEST_F(SimpleModeCycle, TheAttenuationLevelsSetBeforeActivationApply)
{
    ASSERT_TRUE(Write(module(QStringLiteral("softlevel_attenuation_change")), 40.0));
    ASSERT_TRUE(Write(module(QStringLiteral("hardlevel_attenuation_change")), 5.0));
    runTest();
    clearRequests();
    deliverShot(30, 9);
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return Read(request(QStringLiteral("procedure_navigation"))).toString() ==
               Navigation(QStringLiteral("next"));
    }));
    EXPECT_TRUE(Holds(request(QStringLiteral("attenuator_index")), 10));
}

// No pause while a shot is taken; once its result is handled the operator pauses, and the next
// shot waits for "Go on with test".
TEST_F(SimpleModeCycle, PauseAfterAShotHoldsBackTheNextShot)
{
    runTest();
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return timeToNextShot().startsWith(QStringLiteral("Measurement in progress")); }));
    EXPECT_FALSE(pauseButton()->isEnabled()) << "a pause during a shot";

    ASSERT_TRUE(Write(response({"start_acquisition"}), true));
    deliverShot(30, 9);
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return Read(request(QStringLiteral("procedure_navigation"))).toString() ==
               Navigation(QStringLiteral("next"));
    }));
    ASSERT_TRUE(Testing::WaitUntil([&] { return pauseButton()->isEnabled(); }));
    pauseButton()->click();
    EXPECT_TRUE(pauseButton()->isChecked());
    EXPECT_EQ(pauseButton()->text(), QStringLiteral("Go on with test"));
    ASSERT_TRUE(Write(response({"procedure_navigation"}),
                      Progress(2, 3, QStringLiteral("12 kV"), QStringLiteral("14 kV"))));
    auto *nextVoltage = child<QLabel>(QStringLiteral("lblNextVoltage"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return nextVoltage->text() == "14 kV"; }));
    ASSERT_TRUE(Write(request(QStringLiteral("start_acquisition")), false));
    ASSERT_TRUE(Write(response({"start_acquisition"}), false));
    EXPECT_FALSE(Testing::WaitUntil(
        [&] { return Read(request(QStringLiteral("start_acquisition"))).toBool(); }, 500));
    EXPECT_EQ(timeToNextShot(), QStringLiteral("Press 'Go on with test' to continue"));
    screenshot(QStringLiteral("paused-after-shot"));

    pauseButton()->click();
    EXPECT_TRUE(Holds(request(QStringLiteral("start_acquisition")), true));
}

// The sequence ends an acquisition by writing its request false: a next shot requested before
// the previous acquisition has ended would go with that write, and no shot would come.
TEST_F(SimpleModeCycle, TheNextShotIsRequestedOnceThePreviousAcquisitionHasEnded)
{
    runTest();
    ASSERT_TRUE(Write(response({"start_acquisition"}), true));
    deliverShot(30, 9);
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return Read(request(QStringLiteral("procedure_navigation"))).toString() ==
               Navigation(QStringLiteral("next"));
    }));
    ASSERT_TRUE(Testing::WaitUntil([&] { return pauseButton()->isEnabled(); }));
    pauseButton()->click();
    ASSERT_TRUE(Write(response({"procedure_navigation"}),
                      Progress(2, 3, QStringLiteral("12 kV"), QStringLiteral("14 kV"))));
    auto *nextVoltage = child<QLabel>(QStringLiteral("lblNextVoltage"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return nextVoltage->text() == "14 kV"; }));
    ASSERT_TRUE(Write(request(QStringLiteral("start_acquisition")), false));
    // Go on: the next shot is due while the acquisition still runs.
    pauseButton()->click();
    // Written on this thread after the click: what the element wrote in it is in before.
    ASSERT_TRUE(Write(response({"attenuator_index"}), 9));
    EXPECT_FALSE(Read(request(QStringLiteral("start_acquisition"))).toBool());
    ASSERT_TRUE(Write(response({"start_acquisition"}), false));
    EXPECT_TRUE(Holds(request(QStringLiteral("start_acquisition")), true));
}

// A test that ends while its shot is in progress, or before a shot that fell due: nothing stays
// "in progress" and no further shot is requested.
TEST_F(SimpleModeCycle, ATestThatEndedLeavesNoShotInProgressBehind)
{
    const auto busy = [this] {
        return timeToNextShot().startsWith(QStringLiteral("Measurement in progress"));
    };
    // Ended by the device during the shot (an abort).
    runTest();
    ASSERT_TRUE(Testing::WaitUntil(busy));
    ASSERT_TRUE(setSequenceStatus(QStringLiteral("idle")));
    EXPECT_FALSE(Testing::WaitUntil(busy, 800)) << timeToNextShot().toStdString();
    EXPECT_EQ(timeToNextShot(), QStringLiteral("No test running"));

    // Finished by the operator while the device still reports the test and its next step.
    element.reset();
    ASSERT_TRUE(Write(module(QStringLiteral("automatic_sequence_time")), 0.2));
    ASSERT_TRUE(Write(device({"measurement_sequence_status"}), QStringLiteral("idle")));
    runTest();
    deliverShot(30, 9);
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return Read(request(QStringLiteral("procedure_navigation"))).toString() ==
               Navigation(QStringLiteral("next"));
    }));
    child<QAbstractButton>(QStringLiteral("btnAutomaticTestStartStop"))->click();
    ASSERT_TRUE(Holds(request(QStringLiteral("start_acquisition")), false));
    ASSERT_TRUE(Write(response({"procedure_navigation"}), Progress(2, 3)));
    const auto shotRequested = [this] {
        return Read(request(QStringLiteral("start_acquisition"))).toBool();
    };
    EXPECT_FALSE(Testing::WaitUntil(shotRequested, 1000));
    EXPECT_FALSE(busy()) << timeToNextShot().toStdString();
}

// A result nobody waits for, or an element that holds no DAC result, changes nothing; the next
// real result of a requested shot is handled once.
TEST_F(SimpleModeCycle, ResultsThatNoShotAwaitsChangeNothing)
{
    Testing::LogCapture log;
    runTest();
    deliverShot(30, 9);
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return Read(request(QStringLiteral("procedure_navigation"))).toString() ==
               Navigation(QStringLiteral("next"));
    }));
    // The same shot's result again, and a far-too-low one, without a requested shot.
    clearRequests();
    deliverShot(5, 10);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return !log.lines().filter(QStringLiteral("no shot awaits a result")).isEmpty(); }));
    ASSERT_TRUE(requestNextShot(Progress(2, 3)));
    // An element of another kind while the shot is awaited.
    auto shot = std::make_shared<CommonDRELM::Entries::Test::ShotV1>();
    ASSERT_FALSE(
        AppendElement(results, QVariant::fromValue(CommonDRELM::DataEntryPtr(shot))).isEmpty());
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return !log.lines().filter(QStringLiteral("no DAC result")).isEmpty(); }));
    deliverShot(30, 10);
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return Read(request(QStringLiteral("procedure_navigation"))).toString() ==
               Navigation(QStringLiteral("next"));
    }));
    EXPECT_TRUE(Holds(request(QStringLiteral("attenuator_index")), -1));
    const QStringList lines = log.lines();
    EXPECT_TRUE(lines.filter(QStringLiteral("no shot awaits a result")).size() == 1)
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("no DAC result")).size() == 1);
}

// A shot whose result does not come: the device's last error is shown, the operator repeats
// the shot or ends the test.
TEST_F(SimpleModeCycle, AResultTimeOutAsksTheOperator)
{
    struct Row
    {
        const char *name;
        QString error;
        QString text;
        QString answer;
    };
    // An error the test set reports holds the test before any time-out (the error road's table).
    const QList<Row> rows{{"no error", QString(), QStringLiteral("No result received"),
                           QStringLiteral("Go on with measurement")},
                          {"no error reported", Compact({{"error_id", 0}}),
                           QStringLiteral("No result received"), QStringLiteral("Abort")}};
    ASSERT_TRUE(showElement(QStringLiteral("dac_mode"),
                            [](Element &made) { made.resultReceiveTimeoutMs = 100; }));
    ASSERT_TRUE(beginTest());
    ASSERT_TRUE(setSequenceStatus(QStringLiteral("running")));
    bool first = true;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (!first) {
            ASSERT_TRUE(requestNextShot(Progress(1, 3)));
        }
        first = false;
        clearRequests();
        ASSERT_TRUE(Write(connection(QStringLiteral("get_error")), row.error));
        QString title;
        QString text;
        BoxScript boxes({BoxScript::Answer(row.answer, &title, &text)});
        // The acquisition runs and ends; no result follows.
        ASSERT_TRUE(Write(response({"start_acquisition"}), true));
        ASSERT_TRUE(Write(response({"start_acquisition"}), false));
        ASSERT_TRUE(boxes.waitDone());
        EXPECT_EQ(title, QStringLiteral("Error during measurement"));
        EXPECT_TRUE(text.contains(row.text)) << text.toStdString();
        if (row.answer == QLatin1String("Abort")) {
            EXPECT_TRUE(
                Testing::WaitUntil([&] { return !Read(device({"start_stop_test"})).toBool(); }));
            EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")), QString()));
        } else {
            EXPECT_TRUE(Testing::WaitUntil([&] {
                return Read(request(QStringLiteral("procedure_navigation"))).toString() ==
                       Navigation(QStringLiteral("repeat"));
            }));
        }
    }
}

// No wait, or a negative one, between automatic shots is the default wait of 30 s, at
// activation and on a change.
TEST_F(SimpleModeCycle, ASequenceTimeOfZeroOrLessWaitsThirtySeconds)
{
    struct Row
    {
        const char *name;
        double atActivation;
        QVariant changedTo;
    };
    const QList<Row> rows{{"zero at activation", 0.0, QVariant()},
                          {"negative at activation", -2.0, QVariant()},
                          {"changed to zero", 1000.0, 0.0},
                          {"changed to a negative wait", 1000.0, -1.0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        element.reset();
        ASSERT_TRUE(Write(module(QStringLiteral("automatic_sequence_time")), row.atActivation));
        ASSERT_TRUE(Write(device({"measurement_sequence_status"}), QStringLiteral("running")));
        ASSERT_TRUE(Write(request(QStringLiteral("start_acquisition")), false));
        ASSERT_TRUE(showElement());
        auto *label = child<QLabel>(QStringLiteral("lblTimeToNextShot"));
        ASSERT_TRUE(Testing::WaitUntil([&] { return SecondsToNextShot(*label) > 0.0; }));
        if (row.changedTo.isValid()) {
            ASSERT_TRUE(Write(module(QStringLiteral("automatic_sequence_time")), row.changedTo));
            ASSERT_TRUE(Testing::WaitUntil([&] { return SecondsToNextShot(*label) < 100.0; }));
        }
        // Neither the old wait of 1000 s nor none at all.
        const double seconds = SecondsToNextShot(*label);
        EXPECT_GT(seconds, 10.0);
        EXPECT_LE(seconds, 30.0);
        EXPECT_TRUE(Holds(request(QStringLiteral("start_acquisition")), false));
    }
}

} // namespace
} // namespace PellwickSimpleModeTests
