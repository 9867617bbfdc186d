// The operator's whole road through the shipped program: connect, identify, fill the catalogue,
// measure, finish, close, start again, analyse the stored test and make its report.
#include "PdRoad.h"
#include "RoadStages.h"

#include "Testing/Helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace SuiteRoadTests {
namespace {

// What of the live procedure overview's axes does not fit its data, empty when all do: the bars'
// U/U0 on the left (tolerance 0.2) and the maximum charges on the right (0.1). An axis fits when it
// holds its series' extent, starts at or above 0 and reaches above it no further than its
// tolerance. An axis that shows labels must fit; with mustFit every axis must, with its labels.
QString ProcedureOverviewMisfits(const ::SuiteRoad::RoadPlot &plot, const bool &mustFit)
{
    struct Side
    {
        const char *axis;
        QStringList titles;
        double tolerance;
    };
    const Side sides[] = {{"left", {"Procedure", "Finished", "Current"}, 0.2},
                          {"right", {"Maximum charge"}, 0.1}};
    QStringList misfits;
    for (const Side &side : sides) {
        double from = std::numeric_limits<double>::max();
        double to = std::numeric_limits<double>::lowest();
        for (const ::SuiteRoad::RoadPlotItem &item : plot.items) {
            if (item.points > 0 && side.titles.contains(item.title)) {
                from = std::min(from, item.yFrom);
                to = std::max(to, item.yTo);
            }
        }
        const QString name = QString::fromLatin1(side.axis);
        const QPair<double, double> axis = plot.axes.value(name);
        const QStringList labels = plot.axisLabels.value(name);
        const double slack = 1e-9 * std::abs(to);
        const bool fits = from <= to && axis.first >= 0.0 && axis.first <= from + slack &&
                          axis.second >= to - slack &&
                          axis.second <= (1.0 + side.tolerance) * to + slack;
        if (fits ? (mustFit && labels.isEmpty()) : (mustFit || !labels.isEmpty()))
            misfits << QStringLiteral("%1 [%2, %3] over data [%4, %5] labelled \"%6\"")
                           .arg(name)
                           .arg(axis.first)
                           .arg(axis.second)
                           .arg(from)
                           .arg(to)
                           .arg(labels.join(QLatin1Char('|')));
    }
    return misfits.join(QStringLiteral("; "));
}

// The whole road: connect, identify, fill the catalogue, measure, finish, close, start again
// with the catalogue kept, analyse the stored test and make its report.
TEST_F(SuiteRoad, OperatorMeasuresAnalysesAndReportsThroughTheShippedProgram)
{
    {
        auto program = startProgram(QStringLiteral("first-run"));
        ASSERT_TRUE(program->screenshot(QStringLiteral("home")));
        ROAD_STEP(connect(*program));
        ROAD_STEP(fillCatalogue(*program));
        ROAD_STEP(enterCustomer(*program));
        ROAD_STEP(runTest(*program, 0, true));
        // The procedure's end on the phase connected: the operator finishes the test, switches
        // high voltage off at the test set and confirms.
        ROAD_STEP(finishProcedure(*program, cShots));
        EXPECT_EQ(m_lastShot, cShots) << "the simple mode counted " << m_lastShot << " shots";
        closeProgram(*program);
    }

    auto program = startProgram(QStringLiteral("second-run"));
    Road road(*program);
    ROAD_STEP(road.open(QStringLiteral("catalogue kept"), QStringLiteral("Catalog"),
                        QStringLiteral("Test information")));
    QString cable;
    ASSERT_TRUE(program->waitForText(
        Named(QStringLiteral("cbCable")), [](const QString &text) { return text == cCable; },
        cScreenMs, &cable))
        << road.stop(QStringLiteral("catalogue kept"), "the cable is \"" + cable + "\"")
               .toStdString();
    program->screenshot(QStringLiteral("catalogue-kept"));

    ROAD_STEP(analyse(*program));
    ROAD_STEP(locateDischarges(*program));
    ROAD_STEP(report(*program));

    closeProgram(*program);
}

// The window closed while the device overview's safety rules wait for the operator: the box
// goes with the window, and the program ends cleanly.
TEST_F(SuiteRoad, WindowClosedWithTheSafetyRulesOpenEndsCleanly)
{
    auto program = startProgram(QStringLiteral("run"));
    ROAD_STEP(openConnection(*program));
    const QString safety = QStringLiteral("Confirm safety rules");
    QString dialog;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            dialog = program->command({QStringLiteral("dialog")}).value(0);
            return dialog.section(QLatin1Char('\t'), 0, 0) == QStringLiteral("dialog ") + safety;
        },
        cConnectMs))
        << "no safety rules to confirm, the program shows \"" << dialog.toStdString() << "\"";
    program->screenshot(QStringLiteral("safety-rules-open"));
    ASSERT_TRUE(program->act({QStringLiteral("close")}));
    QStringList asked;
    // Any question of the close is answered with its button that closes; the safety rules never.
    Testing::WaitUntil(
        [&] {
            const QString shown = program->command({QStringLiteral("dialog")}).value(0);
            const QString title = shown.section(QLatin1Char('\t'), 0, 0).mid(7);
            if (shown.startsWith(QLatin1String("dialog ")) && shown != "dialog none" &&
                title != safety) {
                asked << title;
                for (const QString &button : {QStringLiteral("Yes"), QStringLiteral("Close")}) {
                    if (shown.section(QLatin1Char('\t'), 2).split('|').contains(button)) {
                        program->act({QStringLiteral("answer"), button});
                        break;
                    }
                }
            }
            return !program->child().running();
        },
        cEndMs);
    const int exitCode = program->child().finish(cEndMs);
    EXPECT_EQ(exitCode, 0) << program->describe().toStdString();
    std::printf("road close with the safety rules open: exit code %d, %s\n", exitCode,
                asked.isEmpty() ? "no other question"
                                : qPrintable(QStringLiteral("asked ") + asked.join(", ")));
    std::fflush(stdout);
}

// The window closed while a box of the measurement page waits for the operator (the calibrator
// warning of Begin Test): the box goes with the page, no test begins, and the program ends
// cleanly.
TEST_F(SuiteRoad, WindowClosedWithAMeasurementBoxOpenEndsCleanly)
{
    auto program = startProgram(QStringLiteral("run"));
    ROAD_STEP(connect(*program));
    ROAD_STEP(fillCatalogue(*program));
    ROAD_STEP(openSimpleMode(*program));
    const int from = m_relay.mark();
    ROAD_STEP(Road(*program).click(QStringLiteral("begin test"),
                                   Named(QStringLiteral("btnAutomaticTestStartStop"))));
    const QString warning = QStringLiteral("Please make sure that the calibrator is disconnected "
                                           "before starting the test!");
    QString dialog;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            dialog = program->command({QStringLiteral("dialog")}).value(0);
            return dialog.section(QLatin1Char('\t'), 1, 1) == warning;
        },
        cScreenMs))
        << "no calibrator warning, the program shows \"" << dialog.toStdString() << "\"";
    program->screenshot(QStringLiteral("measurement-box-open"));
    ASSERT_TRUE(program->act({QStringLiteral("close")}));
    QStringList asked;
    // The close's own questions are answered with the button that closes; the warning never.
    Testing::WaitUntil(
        [&] {
            const QString shown = program->command({QStringLiteral("dialog")}).value(0);
            if (shown.startsWith(QLatin1String("dialog ")) && shown != "dialog none" &&
                shown.section(QLatin1Char('\t'), 1, 1) != warning) {
                asked << shown.section(QLatin1Char('\t'), 0, 0).mid(7);
                for (const QString &button : {QStringLiteral("Yes"), QStringLiteral("Close")}) {
                    if (shown.section(QLatin1Char('\t'), 2).split('|').contains(button)) {
                        program->act({QStringLiteral("answer"), button});
                        break;
                    }
                }
            }
            return !program->child().running();
        },
        cEndMs);
    const int exitCode = program->child().finish(cEndMs);
    EXPECT_EQ(exitCode, 0) << program->describe().toStdString();
    int at = from;
    const bool started = m_relay.waitForLine(at, MeasurementStart, 0);
    EXPECT_FALSE(started) << "a shot was started: " << m_relay.lines().value(at - 1).toStdString();
    std::printf("road close with the calibrator warning open: exit code %d, %s, %s\n", exitCode,
                started ? "a shot started" : "no shot started",
                asked.isEmpty() ? "no other question"
                                : qPrintable(QStringLiteral("asked ") + asked.join(", ")));
    std::fflush(stdout);
}

// A device error while a shot charges (injected by the relay, as a test set that shuts down with
// "High voltage slope is to small!"): the program switches high voltage off and stops at once, the
// page says the test is held, and no shot starts until the operator goes on. Finish Test then ends
// the test normally: the stop is confirmed with the operator's switch left on, no warning.
TEST_F(SuiteRoad, DeviceErrorHoldsTheTestUntilGoOnAndTheFinishIsConfirmed)
{
    // The error is raised in a status poll that sees the shot charge: the road sets how long the
    // fake's shots charge.
    if (!m_device->isFake())
        GTEST_SKIP() << "the road sets the charging time at the fake test set only";
    auto program = startProgram(QStringLiteral("device-error"));
    ROAD_STEP(connect(*program));
    ROAD_STEP(fillCatalogue(*program));
    ROAD_STEP(runTest(*program, 1));
    Road road(*program);
    const QString note = Named(QStringLiteral("lblTimeToNextShot"));
    // The next shot charges long enough that a status poll sees it.
    m_device->send(QStringLiteral("charging 3000"));
    int from = m_relay.mark();
    m_relay.raiseErrorWhileCharging(32, 0x02000000);
    ROAD_STEP(road.answerUntil(
        QStringLiteral("error while charging"), cTestDialogs,
        [&] {
            const QStringList lines = m_relay.lines();
            return lines.mid(from).contains(QStringLiteral("error injected"));
        },
        cShotMs, nullptr));
    ASSERT_TRUE(m_relay.waitForLine(
        from, [](const QString &line) { return line == QLatin1String("error injected"); },
        cQuickLookMs));
    const qint64 errorAt = m_relay.lineTime(from - 1);
    const auto switchOff = [](const QString &line) {
        return line.startsWith(QLatin1String("request 0xf0 payload 06"));
    };
    ASSERT_TRUE(m_relay.waitForLine(from, switchOff, cScreenMs))
        << "no switch_hv_off after the error";
    const qint64 offAfter = m_relay.lineTime(from - 1) - errorAt;
    EXPECT_LT(offAfter, 1000) << "ms from the error to switch_hv_off";
    ASSERT_TRUE(m_relay.waitForLine(
        from, [](const QString &line) { return line == QLatin1String("request 0x10 payload 00"); },
        cScreenMs))
        << "no stop after the error";
    QString shown;
    ASSERT_TRUE(program->waitForText(
        note,
        [](const QString &text) { return text.startsWith(QLatin1String("The test is held")); },
        cScreenMs, &shown))
        << "the page says \"" << shown.toStdString() << "\"";
    // In a window 1440 px wide the held test's instruction wraps: it and the page's values stay
    // in view, no scroll bar hides them.
    QString resized;
    ASSERT_TRUE(program->act(
        {QStringLiteral("resize"), QStringLiteral("1440"), QStringLiteral("900")}, &resized))
        << resized.toStdString();
    for (const char *name : {"lblTimeToNextShot", "lblCurrentVoltage", "lblNextVoltage"}) {
        QString clipped;
        EXPECT_TRUE(program->act({QStringLiteral("in-view"), Named(QLatin1String(name))}, &clipped))
            << name << ": " << clipped.toStdString();
    }
    program->screenshot(QStringLiteral("held-1440"));
    int held = m_relay.mark();
    EXPECT_FALSE(m_relay.waitForLine(held, MeasurementStart, 3000)) << "a start while held";
    m_device->send(QStringLiteral("charging %1").arg(cFakeChargingMs));
    held = m_relay.mark();
    ROAD_STEP(road.click(QStringLiteral("go on"), Named(QStringLiteral("btnPauseTest"))));
    EXPECT_TRUE(m_relay.waitForLine(held, MeasurementStart, cShotMs)) << "no start after Go on";
    std::printf("road device error: held, HV off %lld ms after the error, next start only after "
                "Go on\n",
                static_cast<long long>(offAfter));
    std::fflush(stdout);

    // Finish Test: the stop confirmed by the test set's answers and status, the operator's
    // switch left on, no warning.
    const QString confirmation = Named(QStringLiteral("lblStopConfirmation"));
    const qint64 endAt = m_relay.elapsed();
    ROAD_STEP(
        road.click(QStringLiteral("finish"), Named(QStringLiteral("btnAutomaticTestStartStop"))));
    ROAD_STEP(road.answerUntil(
        QStringLiteral("finish"), cFinishDialogs,
        [&] {
            return program->text(confirmation) ==
                   QLatin1String("The test set has stopped and switched the high voltage off.");
        },
        cEndMs, nullptr));
    const qint64 confirmedAfter = m_relay.elapsed() - endAt;
    // Past the confirmation's bound nothing turns into a warning.
    EXPECT_FALSE(Testing::WaitUntil(
        [&] { return program->text(confirmation).contains(QLatin1String("has not confirmed")); },
        6000));
    bool switchOn = false;
    const QStringList lines = m_relay.lines();
    for (int index = lines.size() - 1; index >= 0; --index) {
        if (!lines.at(index).startsWith(QLatin1String("reply 0x30 payload 00 ")))
            continue;
        const QByteArray payload = QByteArray::fromHex(lines.at(index).mid(19).toLatin1());
        switchOn = payload.size() >= 3 && (quint8(payload.at(2)) & 0x20);
        break;
    }
    EXPECT_TRUE(switchOn) << "the operator's switch is off at the test set";
    std::printf("road normal end: stop confirmed %lld ms after the end, operator's switch %s, %s\n",
                static_cast<long long>(confirmedAfter), switchOn ? "on" : "off",
                program->text(confirmation).contains(QLatin1String("has not confirmed"))
                    ? "warning"
                    : "no warning");
    std::fflush(stdout);
}

// A test finished after two of its shots, in the wait before the third or while the third
// charges (the live diagram waiting for it on its wait page): the page says no test runs and the
// progress keeps the two shots; entered again, the live diagram does not wait for a shot of the
// test that ended; a new measurement file shows nothing of it.
class FinishedTest : public SuiteRoad, public ::testing::WithParamInterface<bool>
{};

TEST_P(FinishedTest, IsShownEndedWithItsShotsAlsoWhenThePageIsEnteredAgain)
{
    const bool duringAShot = GetParam();
    // The road sets how long the fake's shots charge.
    if (!m_device->isFake())
        GTEST_SKIP() << "the road sets the charging time at the fake test set only";
    auto program = startProgram(QStringLiteral("run"));
    ROAD_STEP(connect(*program));
    ROAD_STEP(fillCatalogue(*program));
    ROAD_STEP(runTest(*program, 2));
    Road road(*program);
    const QString note = Named(QStringLiteral("lblTimeToNextShot"));
    const QString testButton = Named(QStringLiteral("btnAutomaticTestStartStop"));
    const QString progress = Named(QStringLiteral("pbFinishLevel"));
    const QString waiting = Named(QStringLiteral("lblWaitForData"));
    // Two shots taken: in the wait before the third, or once the third charges.
    if (duringAShot) {
        m_device->send(QStringLiteral("charging %1").arg(cShotMs));
        m_shotsFrom = m_relay.mark();
        ROAD_STEP(waitForShot(*program, true));
        // The live diagram waits for the third shot on its wait page, not over the second.
        QString shown;
        EXPECT_TRUE(program->waitForText(
            waiting,
            [](const QString &text) {
                return text.startsWith(QLatin1String("Please wait, measurement is in progress"));
            },
            cConnectMs, &shown))
            << "the live diagram says \"" << shown.toStdString() << "\" during the third shot";
    } else {
        ROAD_STEP(road.answerUntil(
            QStringLiteral("two shots"), cTestDialogs,
            [&] { return program->text(note).startsWith(QLatin1String("Time to next shot")); },
            cShotMs, nullptr));
    }
    ROAD_STEP(road.click(QStringLiteral("finish"), testButton));
    const QMap<QString, QString> &answers = cFinishDialogs;
    const QString confirmation = Named(QStringLiteral("lblStopConfirmation"));
    // The operator's switch stays on: the stop is confirmed by the test set's answers and state.
    ROAD_STEP(road.answerUntil(
        QStringLiteral("finish"), answers,
        [&] {
            return program->text(confirmation) ==
                   QLatin1String("The test set has stopped and switched the high voltage off.");
        },
        cConnectMs, nullptr));
    // Its shots charge as the fake's do by default again (the TDR's too).
    if (duringAShot)
        m_device->send(QStringLiteral("charging %1").arg(cFakeChargingMs));
    ROAD_STEP(road.answerUntil(
        QStringLiteral("finished"), answers,
        [&] { return program->text(testButton) == QLatin1String("Begin Test"); }, cConnectMs,
        nullptr));
    // The page as it shows once it has settled: the note, the progress and no wait for a shot.
    const auto expectShown = [&](const char *when, const std::string &shots) {
        Testing::WaitUntil([&] { return !program->text(waiting).isNull(); }, cQuickLookMs);
        EXPECT_EQ(program->text(note).toStdString(), "No test running") << when;
        EXPECT_EQ(program->text(progress).toStdString(), shots) << when;
        EXPECT_TRUE(program->text(waiting).isNull())
            << when << ": the live diagram waits for a shot while no test runs";
        program->screenshot(QString::fromLatin1(when).replace(QLatin1Char(' '), '-'));
    };
    const QString storage = Named(QStringLiteral("btnStorage"));
    const auto offers = [&](const QString &stage, const QString &widget, const char *text) {
        return road.answerUntil(
            stage, answers, [&] { return program->text(widget) == QLatin1String(text); },
            cConnectMs, nullptr);
    };
    const auto enters = [&](const QString &stage, const QString &button) {
        return road.enterMode(stage, button, answers, [&] {
            return program->text(testButton) == QLatin1String("Begin Test");
        });
    };
    const QString overview = QStringLiteral("class=QPushButton&text=Overview");
    const QString singleSide = QStringLiteral("class=QPushButton&text=Single Side");
    expectShown("finished", "Measurement 2 of 5");
    // The procedure overview: out of view it is not painted and may keep its first axes, their
    // labels hidden; in view its axes fit the shots' bars and charges.
    const QString procedure =
        QStringLiteral("class=LayoutElements::Measurement::DacLiveTestProcedureOverview");
    QString misfits = ProcedureOverviewMisfits(program->plot(procedure), false);
    EXPECT_TRUE(misfits.isEmpty()) << "out of view: " << misfits.toStdString();
    QString resized;
    ASSERT_TRUE(program->act(
        {QStringLiteral("resize"), QStringLiteral("1440"), QStringLiteral("900")}, &resized))
        << resized.toStdString();
    EXPECT_TRUE(program->act({QStringLiteral("in-view"), procedure}, &resized))
        << resized.toStdString();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            misfits = ProcedureOverviewMisfits(program->plot(procedure), true);
            return misfits.isEmpty();
        },
        cQuickLookMs))
        << "in view: " << misfits.toStdString();

    ROAD_STEP(road.click(QStringLiteral("enter again"), overview));
    ROAD_STEP(offers(QStringLiteral("enter again"), storage, "Stop DAC measurement"));
    ROAD_STEP(enters(QStringLiteral("enter again"), singleSide));
    expectShown("entered again", "Measurement 2 of 5");

    // Entered again after TDR shots: their acquisition is no shot of this page.
    const QString tdr = QStringLiteral("after TDR");
    const QString estimate = Named(QStringLiteral("wEstimatedLength"));
    const QString acquisition = Named(QStringLiteral("btnAcquisition"));
    ROAD_STEP(road.click(tdr, QStringLiteral("class=QPushButton&text=TDR")));
    ROAD_STEP(road.type(tdr, estimate, cTdrEstimate));
    ROAD_STEP(road.key(tdr, estimate, QStringLiteral("Return")));
    ROAD_STEP(road.click(tdr, acquisition));
    ROAD_STEP(road.answerUntil(
        tdr, answers,
        [&] {
            return ShownValue(program->text(Named(QStringLiteral("lblDistance"))),
                              QStringLiteral("m")) > 0.0;
        },
        cShotMs, nullptr));
    ROAD_STEP(road.click(tdr, acquisition));
    ROAD_STEP(enters(tdr, singleSide));
    expectShown("after TDR", "Measurement 2 of 5");

    // A new measurement file: nothing of the test before it.
    ROAD_STEP(road.click(QStringLiteral("new file"), overview));
    ROAD_STEP(road.click(QStringLiteral("new file"), storage));
    ROAD_STEP(offers(QStringLiteral("new file"), storage, "Start DAC measurement"));
    ROAD_STEP(road.click(QStringLiteral("new file"), storage));
    ROAD_STEP(offers(QStringLiteral("new file"), storage, "Stop DAC measurement"));
    ROAD_STEP(enters(QStringLiteral("new file"), singleSide));
    expectShown("new file", "");
    closeProgram(*program);
}

INSTANTIATE_TEST_SUITE_P(SuiteRoad, FinishedTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "DuringAShot" : "InTheWait");
                         });

// The operator looked at a replay on the PD replay page, then connects the test set on the
// connection screen: the view turns to the test set's page and stays there.
TEST_F(SuiteRoad, ConnectingTheTestSetAfterAReplayShowsTheTestSetsPage)
{
    const QString file = m_home.filePath(QStringLiteral("legacy.rud"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(PdRoadRudFile(50));
    }
    auto program = startProgram(QStringLiteral("replay-then-connect"));
    Road road(*program);
    const QString stage = QStringLiteral("replay");
    ROAD_STEP(road.open(stage, QStringLiteral("Partial discharges"), QStringLiteral("Replay")));
    ROAD_STEP(road.click(stage, Named(QStringLiteral("btnOpenFile"))));
    ROAD_STEP(road.type(stage, Named(QStringLiteral("fileNameEdit")), file));
    ROAD_STEP(road.key(stage, Named(QStringLiteral("fileNameEdit")), QStringLiteral("Return")));
    ASSERT_TRUE(program->waitForWidget(PdDeviceGroup(QStringLiteral("REPLAY-legacy")), cScreenMs))
        << program->describe().toStdString();
    program->screenshot(QStringLiteral("replay-open"));

    ROAD_STEP(connect(*program));
    // The test set's overview is the page shown, a while after its identification too.
    const QString overview = Named(QStringLiteral("lblDeviceSoftwareVersion"));
    EXPECT_FALSE(Testing::WaitUntil([&] { return program->text(overview).isNull(); }, cQuickLookMs))
        << program->describe().toStdString();
    EXPECT_TRUE(program->text(Named(QStringLiteral("btnOpenFile"))).isNull())
        << "the replay page shows: " << program->describe().toStdString();
    program->screenshot(QStringLiteral("test-set-page"));
    closeProgram(*program);
}

} // namespace
} // namespace SuiteRoadTests
