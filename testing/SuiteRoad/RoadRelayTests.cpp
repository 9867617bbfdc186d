// The road's cases through its relay, against any test set: the link cut during a test and
// restored, the window closed during a shot, a blackout while a shot charges.
#include "RoadStages.h"

#include "Testing/Helpers.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace SuiteRoadTests {
namespace {

// The link to the test set is cut during the test and comes back: the operator reconnects on the
// connection screen (a link never reconnects by itself), the program identifies the test set
// again and the operator goes on measuring.
TEST_F(SuiteRoad, ConnectionDroppedMidTestComesBackAndTheTestGoesOn)
{
    auto program = startProgram(QStringLiteral("run"));
    ROAD_STEP(connect(*program));
    ROAD_STEP(fillCatalogue(*program));
    ROAD_STEP(runTest(*program, 1));

    m_relay.cut();
    int from = 0;
    ROAD_STEP(reconnect(*program, &from));
    Road road(*program);
    const auto request = [](const char *code) {
        return [code](const QString &line) {
            return line.startsWith(QStringLiteral("request 0x") + QLatin1String(code));
        };
    };

    // Going on: the test that the drop interrupted goes on, or the operator begins it again.
    ROAD_STEP(goOn(*program));
    int at = from;
    ASSERT_TRUE(m_relay.waitForLine(at, MeasurementStart, cShotMs))
        << road.stop(QStringLiteral("go on"), QStringLiteral("no shot started after the reconnect"))
               .toStdString();
    ASSERT_TRUE(m_relay.waitForLine(at, request("20"), cShotMs))
        << road.stop(QStringLiteral("go on"),
                     QStringLiteral("no shot's data read after the reconnect"))
               .toStdString();
    // The first shot took the procedure's answer to the move to its start, not the wait's bound.
    const QString log = LogText(program->logPath());
    EXPECT_FALSE(log.contains(QLatin1String("the procedure did not answer the move to its start")))
        << "the first shot after the reconnect waited for the bound of its wait:\n"
        << program->logTail().toStdString();
    program->screenshot(QStringLiteral("went-on"));
}

// The window closed during a shot: the program asks, and when the operator closes it ends the
// test and switches high voltage off before it ends; the test set hears both before the link
// goes.
TEST_F(SuiteRoad, WindowClosedDuringAShotStopsAndSwitchesHighVoltageOffFirst)
{
    auto program = startProgram(QStringLiteral("run"));
    ROAD_STEP(connect(*program));
    ROAD_STEP(fillCatalogue(*program));
    ROAD_STEP(runTest(*program, 0));
    // From the test's first shot on every reply late, far later than the road takes to close:
    // the close lands in the shot, and every reply is still within the program's bound for it.
    m_relay.delayRepliesFrom(MeasurementStart, cLateReplyMs);
    ROAD_STEP(waitForShot(*program, false));
    program->screenshot(QStringLiteral("shot-charging"));

    const int closedAt = m_relay.mark();
    m_relay.note(QStringLiteral("road closes the window"));
    QStringList titles;
    closeProgram(*program, &titles);
    EXPECT_FALSE(titles.isEmpty()) << "closing during a high-voltage test asked nothing";

    const QStringList heard = heardUntilTheLinkGoes(closedAt);
    const QStringList beforeClose = m_relay.lines().mid(m_shotsFrom, closedAt - m_shotsFrom);
    EXPECT_TRUE(beforeClose
                    .filter(QRegularExpression(QStringLiteral("^request 0x(20|10 payload "
                                                              "00$)")))
                    .isEmpty())
        << "the shot had ended before the window was closed";
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.last(), QStringLiteral("client disconnected"));
    EXPECT_TRUE(heard.contains(QStringLiteral("request 0x10 payload 00")))
        << "no stop of the running shot before the link went: " << heard.join(", ").toStdString();
    EXPECT_TRUE(heard.filter(QStringLiteral("request 0xf0 payload 06")).size() > 0)
        << "no switch_hv_off before the link went: " << heard.join(", ").toStdString();
    std::printf("road check close during a shot: %s\n",
                qPrintable(heard.join(QStringLiteral(", "))));
    std::fflush(stdout);
}

// A slow test set: every reply 150 ms late. A shot charges (at the fake far longer than the road
// takes); the operator stops it with Finish Test or by closing the window. The program sends the
// stop and the switch to high voltage off within a second of the click, and the link stays until
// the test set has answered both.
class SlowTestSet : public SuiteRoad
{
protected:
    static constexpr int SlowReplyMs = 150;
    static constexpr int StopWithinMs = 1000;

    // Runs a test until its shot charges, then the operator stops it: with Finish Test, or by
    // closing the window.
    void stopWhileCharging(bool close)
    {
        if (!m_device->isFake())
            GTEST_SKIP() << "the road sets the charging time at the fake test set only";
        m_device->send(QStringLiteral("charging %1").arg(cShotMs));
        m_relay.delayReplies(SlowReplyMs);
        auto program = startProgram(QStringLiteral("run"));
        ROAD_STEP(connect(*program));
        ROAD_STEP(fillCatalogue(*program));
        ROAD_STEP(runTest(*program, 0));
        Road road(*program);
        ROAD_STEP(waitForShot(*program, true));
        program->screenshot(QStringLiteral("shot-charging"));

        const int clickedAt = m_relay.mark();
        m_relay.note(close ? QStringLiteral("road closes the window")
                           : QStringLiteral("road clicks Finish Test"));
        const qint64 click = m_relay.lineTime(clickedAt);
        if (close) {
            QStringList titles;
            closeProgram(*program, &titles);
        } else {
            ROAD_STEP(road.click(QStringLiteral("finish"),
                                 Named(QStringLiteral("btnAutomaticTestStartStop"))));
            const QMap<QString, QString> &answers = cFinishDialogs;
            // Both the stop and the answered switch-off, in whichever order the link sends them.
            int offHeardAt = clickedAt;
            int stopHeardAt = clickedAt;
            bool off = false;
            bool stopped = false;
            ROAD_STEP(road.answerUntil(
                QStringLiteral("finish"), answers,
                [&] {
                    off = off ||
                          m_relay.waitForLine(
                              offHeardAt,
                              [](const QString &line) {
                                  return line.startsWith(QLatin1String("reply 0xf0 payload 00 06"));
                              },
                              0);
                    stopped =
                        stopped || m_relay.waitForLine(
                                       stopHeardAt,
                                       [](const QString &line) {
                                           return line == QLatin1String("request 0x10 payload 00");
                                       },
                                       0);
                    return off && stopped;
                },
                cEndMs, nullptr));
        }
        // From the click on: the stop, the switch off, their answers and the link's end.
        const QStringList lines = m_relay.lines();
        const auto first = [&](const std::function<bool(const QString &)> &match) {
            for (int index = clickedAt; index < lines.size(); ++index) {
                if (match(lines.at(index)))
                    return index;
            }
            return -1;
        };
        const int stop = first(
            [](const QString &line) { return line == QLatin1String("request 0x10 payload 00"); });
        const int off = first([](const QString &line) {
            return line.startsWith(QLatin1String("request 0xf0 payload 06"));
        });
        const int offAnswered = first([](const QString &line) {
            return line.startsWith(QLatin1String("reply 0xf0 payload 00 06"));
        });
        const int gone =
            first([](const QString &line) { return line == QLatin1String("client disconnected"); });
        const QStringList before = lines.mid(m_shotsFrom, clickedAt - m_shotsFrom);
        EXPECT_TRUE(
            before.filter(QRegularExpression(QStringLiteral("^request 0x(20|10 payload 00$)")))
                .isEmpty())
            << "the shot had ended before the operator stopped it";
        ASSERT_GE(stop, 0) << "no stop after the click";
        ASSERT_GE(off, 0) << "no switch to high voltage off after the click";
        const qint64 after = qMax(m_relay.lineTime(stop), m_relay.lineTime(off)) - click;
        std::printf("road slow test set: stop and HV off %lld ms after the click at %d ms per "
                    "reply (%s)\n",
                    after, SlowReplyMs, close ? "window closed" : "Finish Test");
        std::fflush(stdout);
        EXPECT_LE(after, StopWithinMs);
        EXPECT_GE(offAnswered, 0) << "the switch to high voltage off was never answered";
        if (gone >= 0) {
            EXPECT_GT(gone, offAnswered) << "the link went before the test set answered";
        }
    }
};

TEST_F(SlowTestSet, FinishTestWhileChargingStopsAndSwitchesOffWithinASecond)
{
    stopWhileCharging(false);
}

TEST_F(SlowTestSet, WindowClosedWhileChargingStopsAndSwitchesOffWithinASecond)
{
    stopWhileCharging(true);
}

// With a test set that answers slowly the operator leaves the single-side page for the overview
// and goes back at once: a click while the switch to the overview's mode runs lands on the
// overview; once that switch has ended the page comes back with its test button.
TEST_F(SlowTestSet, PageEnteredAgainWhileTheSwitchAwayRunsComesBack)
{
    auto program = startProgram(QStringLiteral("run"));
    ROAD_STEP(connect(*program));
    ROAD_STEP(fillCatalogue(*program));
    Road road(*program);
    const QString testButton = Named(QStringLiteral("btnAutomaticTestStartStop"));
    const QString storage = Named(QStringLiteral("btnStorage"));
    const QString singleSide = QStringLiteral("class=QPushButton&text=Single Side");
    const QMap<QString, QString> warnings{{QStringLiteral("Warning"), QStringLiteral("OK")}};
    const auto offered = [&](const QString &stage, const QString &widget, const char *text) {
        return road.answerUntil(
            stage, warnings, [&] { return program->text(widget) == QLatin1String(text); },
            cConnectMs, nullptr);
    };
    const QString stage = QStringLiteral("single side");
    ROAD_STEP(road.open(stage, QStringLiteral("Measurement"), m_serial));
    ROAD_STEP(offered(stage, storage, "Start DAC measurement"));
    ROAD_STEP(road.click(stage, storage));
    ROAD_STEP(offered(stage, storage, "Stop DAC measurement"));
    ROAD_STEP(road.click(stage, singleSide));
    ROAD_STEP(offered(stage, testButton, "Begin Test"));

    m_relay.delayReplies(SlowReplyMs);
    const QString again = QStringLiteral("enter again");
    ROAD_STEP(road.click(again, QStringLiteral("class=QPushButton&text=Overview")));
    ROAD_STEP(road.enterMode(again, singleSide, warnings, [&] {
        return program->text(testButton) == QLatin1String("Begin Test");
    }));
    program->screenshot(QStringLiteral("entered-again"));
}

// From a record of a reopened link: what the test set's first status after its serial number
// (after its version, for protocol 2, which has none) said, and the next two requests after that
// status: "status charging: 0xf0:06 0x10:00".
QString RequestsAfterIdentification(const QStringList &lines)
{
    int index = 0;
    while (index < lines.size() && !lines.at(index).startsWith(QLatin1String("reply 0x2e")))
        ++index;
    if (index >= lines.size()) {
        index = 0;
        while (index < lines.size() && !lines.at(index).startsWith(QLatin1String("reply 0x01")))
            ++index;
    }
    while (index < lines.size() && !lines.at(index).startsWith(QLatin1String("reply 0x30 ")))
        ++index;
    if (index >= lines.size())
        return QStringLiteral("status unknown");
    const QByteArray status = QByteArray::fromHex(lines.at(index).mid(19).toLatin1());
    const quint16 word =
        status.size() >= 3 ? quint16(quint8(status.at(1)) << 8 | quint8(status.at(2))) : 0;
    QStringList requests;
    for (++index; index < lines.size() && requests.size() < 2; ++index) {
        const QString &line = lines.at(index);
        if (!line.startsWith(QLatin1String("request 0x")))
            continue;
        const QString code = line.mid(8, 4);
        requests << (code == QLatin1String("0xf0") || code == QLatin1String("0x10")
                         ? code + QLatin1Char(':') + line.section(QLatin1Char(' '), 3, 3)
                         : code);
    }
    return ((word & 0x6) ? QStringLiteral("status charging: ") : QStringLiteral("status idle: ")) +
           requests.join(QLatin1Char(' '));
}

// The link cut during a shot: the page says the test waits for the test set; restored, the
// operator reconnects and goes on with the test, which goes on at the voltage of the step it was
// at, and every shot it took is stored once.
TEST_F(SuiteRoad, LinkCutDuringAShotAndRestoredTheTestGoesOnAtItsStepsVoltage)
{
    auto program = startProgram(QStringLiteral("run"));
    ROAD_STEP(connect(*program));
    ROAD_STEP(fillCatalogue(*program));
    ROAD_STEP(enterCustomer(*program));
    ROAD_STEP(runTest(*program, 1));
    int cut = 0;
    // The shot cut charges on at the fake while the link is away.
    m_device->send(QStringLiteral("charging %1").arg(cShotMs));
    ROAD_STEP(cutDuringAShot(*program, &cut));
    const double stepKv = cProcedureLevels.value(cut - 1).toDouble() / 100.0 *
                          ShownValue(cCableU0, "V") * std::sqrt(2.0) / 1e3;
    Road road(*program);
    const QString note = Named(QStringLiteral("lblTimeToNextShot"));
    const QString pause = Named(QStringLiteral("btnPauseTest"));
    QString shown;
    int from = 0;
    ROAD_STEP(reconnect(*program, &from));
    m_device->send(QStringLiteral("charging %1").arg(cFakeChargingMs));
    // Identified again and found charging, the test set is told to switch high voltage off and to
    // stop next, ahead of every request that waits.
    const QString firstAfter = RequestsAfterIdentification(m_relay.lines().mid(from));
    if (firstAfter.startsWith(QLatin1String("status charging"))) {
        EXPECT_TRUE(firstAfter.endsWith(QLatin1String(": 0xf0:06 0x10:00")))
            << firstAfter.toStdString();
    }
    std::printf("road reopened link: %s\n", qPrintable(firstAfter));
    std::fflush(stdout);
    // Connected again, the test is held at its step until the operator goes on with it.
    ROAD_STEP(road.open(QStringLiteral("go on"), QStringLiteral("Measurement"), m_serial));
    ASSERT_TRUE(program->waitForText(
        note,
        [](const QString &text) {
            return text.startsWith(QLatin1String("The test set is connected again."));
        },
        cConnectMs, &shown))
        << road.stop(QStringLiteral("go on"), QStringLiteral("the page says \"%1\"").arg(shown))
               .toStdString();
    EXPECT_EQ(program->text(Named(QStringLiteral("btnAutomaticTestStartStop"))),
              QStringLiteral("Finish Test"));
    ASSERT_EQ(program->text(pause), QStringLiteral("Go on with test"));
    program->screenshot(QStringLiteral("connected-again"));
    ROAD_STEP(road.click(QStringLiteral("go on"), pause));
    int at = from;
    ASSERT_TRUE(m_relay.waitForLine(at, MeasurementStart, cShotMs))
        << road.stop(QStringLiteral("go on"), QStringLiteral("no shot started after the reconnect"))
               .toStdString();
    ROAD_STEP(road.answerUntil(
        QStringLiteral("go on"), cTestDialogs, [&] { return shotsTaken(*program) >= cut; }, cShotMs,
        nullptr));
    const QString voltage = m_live.value(cut).value(QStringLiteral("TargetVoltage"));
    const double kv = ShownValue(voltage, QStringLiteral("V")) / 1e3;
    EXPECT_TRUE(SameShown(Shown{kv, 0.005}, Shown{stepKv, 0.005}))
        << "the shot cut went on at " << voltage.toStdString() << ", its step is at " << stepKv
        << " kV";

    // Finished in the wait before the next shot; the analysis lists every shot taken once.
    m_lastShot = shotsTaken(*program);
    ROAD_STEP(
        road.click(QStringLiteral("finish"), Named(QStringLiteral("btnAutomaticTestStartStop"))));
    const QMap<QString, QString> &answers = cFinishDialogs;
    ROAD_STEP(road.answerUntil(
        QStringLiteral("finish"), answers,
        [&] {
            return program->text(Named(QStringLiteral("btnAutomaticTestStartStop"))) !=
                   QLatin1String("Finish Test");
        },
        cEndMs, nullptr));
    closeProgram(*program);
    auto again = startProgram(QStringLiteral("second-run"));
    ROAD_STEP(analyse(*again));
    QStringList voltages;
    for (const auto &shot : qAsConst(m_analysed))
        voltages << QString::number(shot.value(QStringLiteral("voltage")).value / 1e3, 'f', 2);
    const int stored = m_analysed.size();
    EXPECT_EQ(QSet<QString>(voltages.begin(), voltages.end()).size(), voltages.size())
        << "a shot is stored twice: " << voltages.join(QStringLiteral(", ")).toStdString();
    std::printf("road relay: link cut during shot %d, test went on at %.2f kV, %d shots stored "
                "once\n",
                cut, kv, stored);
    std::fflush(stdout);
    closeProgram(*again);
}

// The link cut during a shot, and another test set behind the address when it comes back: the
// operator reconnects, the program identifies the other test set and ends the held test of the
// first, and nothing of that test reaches the other one (no stop, no switch-off, no start); no
// page shows the test running on the other test set, and the other test set's page says why the
// held test ended.
TEST_F(SuiteRoad, LinkBackToAnotherTestSetEndsTheHeldTestAndNothingOfItReachesThatSet)
{
    if (!m_device->isFake())
        GTEST_SKIP() << "the road has a second test set only when it starts the fakes";
    const QString otherSerial = QStringLiteral("DAC-FAKE-0077");
    RoadDevice other(m_output, cFakeFrequencyHz, cFakeCableLength, cCableVelocity.toDouble(),
                     cFakePdLocation, otherSerial);
    QString failure;
    ASSERT_TRUE(other.started(&failure)) << failure.toStdString();
    auto program = startProgram(QStringLiteral("run"));
    ROAD_STEP(connect(*program));
    ROAD_STEP(fillCatalogue(*program));
    ROAD_STEP(runTest(*program, 1));
    int cut = 0;
    ROAD_STEP(cutDuringAShot(*program, &cut));
    const QString first = m_serial;
    m_relay.retarget(other.host(), other.port());
    m_serial = otherSerial;
    int from = 0;
    ROAD_STEP(reconnect(*program, &from));
    // The held test's target voltage, as its last set_measurement_parameter gave it to the first
    // test set.
    int heldTarget = -1;
    for (const QString &line : m_relay.lines().mid(0, from)) {
        if (ParameterTarget(line) > 0)
            heldTarget = ParameterTarget(line);
    }
    EXPECT_GT(heldTarget, 0) << "the held test gave the first test set no target voltage";
    const auto reachedTheOther = [heldTarget](const QString &line) {
        return line == QLatin1String("request 0x10 payload 00") ||
               line.startsWith(QLatin1String("request 0xf0 payload 06")) ||
               MeasurementStart(line) || ParameterTarget(line) == heldTarget;
    };
    // Before the operator opens a page of the other test set, nothing asks it for a mode or for
    // measurement parameters: what would is the held test's.
    const auto askedOfTheOther = [&reachedTheOther](const QString &line) {
        return reachedTheOther(line) || line.startsWith(QLatin1String("request 0x13 ")) ||
               line.startsWith(QLatin1String("request 0x11 "));
    };
    int at = from;
    EXPECT_FALSE(m_relay.waitForLine(at, askedOfTheOther, cQuickLookMs))
        << "the other test set heard \"" << m_relay.lines().value(at - 1).toStdString() << "\"";
    Road road(*program);
    const QString stage = QStringLiteral("other test set");
    const QString testButton = Named(QStringLiteral("btnAutomaticTestStartStop"));
    ROAD_STEP(road.open(stage, QStringLiteral("Measurement"), m_serial));
    QString offered;
    Testing::WaitUntil(
        [&] {
            offered = program->text(testButton);
            return !offered.isNull() ||
                   !program->text(Named(QStringLiteral("btnStorage"))).isNull();
        },
        cScreenMs);
    EXPECT_NE(offered, QStringLiteral("Finish Test")) << "the test runs on the other test set";
    const bool firstPageGone = program
                                   ->text(Named(QStringLiteral("LayoutClientControl")) +
                                          QStringLiteral(">class=QAbstractButton&text=") + first)
                                   .isNull();
    // The page of the test set there says that the held test ended, and why.
    QString said;
    EXPECT_TRUE(program->waitForText(
        Named(QStringLiteral("labelHeldTestEnded")),
        [&first](const QString &text) {
            return text.startsWith(QStringLiteral("The held test on the test set %1 was ended: "
                                                  "its connection carries this test set now.")
                                       .arg(first));
        },
        cScreenMs, &said))
        << "the page says \"" << said.toStdString() << "\"";
    program->screenshot(QStringLiteral("other-test-set"));
    at = from;
    const bool heard = m_relay.waitForLine(at, reachedTheOther, 0);
    EXPECT_FALSE(heard) << m_relay.lines().value(at - 1).toStdString();
    std::printf("road other test set: the held test of %s ended, %s heard %s, its page offers "
                "\"%s\", the first test set's page %s\n",
                qPrintable(first), qPrintable(otherSerial),
                heard ? "a stop, a switch-off, a start or the held test's parameters"
                      : "no stop, no switch-off, no start, no parameter of the held test",
                qPrintable(offered.isNull() ? QStringLiteral("no test button") : offered),
                firstPageGone ? "is gone" : "stays");
    std::fflush(stdout);
    // The other test set's overview asks once to confirm the safety rules: answered before the
    // window is closed.
    QStringList titles;
    road.answerUntil(
        stage, {{QStringLiteral("Confirm safety rules"), QStringLiteral("OK")}},
        [&] { return titles.contains(QStringLiteral("Confirm safety rules")); }, cQuickLookMs,
        &titles);
    program->screenshot(QStringLiteral("other-test-set-overview"));
    closeProgram(*program);
}

// The link cut during a shot and not restored: the page says the test waits for the test set;
// the operator ends the test and the page says that it ended and why. Nothing starts: the
// program does not connect again by itself, and the ended test takes no shot.
TEST_F(SuiteRoad, LinkCutDuringAShotAndNotRestoredThePageSaysTheTestEndedAndWhy)
{
    auto program = startProgram(QStringLiteral("run"));
    ROAD_STEP(connect(*program));
    ROAD_STEP(fillCatalogue(*program));
    ROAD_STEP(runTest(*program, 1));
    int cut = 0;
    ROAD_STEP(cutDuringAShot(*program, &cut));
    Road road(*program);
    const QString note = Named(QStringLiteral("lblTimeToNextShot"));
    const QString testButton = Named(QStringLiteral("btnAutomaticTestStartStop"));
    QString shown;

    ROAD_STEP(road.click(QStringLiteral("end"), testButton));
    const QMap<QString, QString> &answers = cFinishDialogs;
    ROAD_STEP(road.answerUntil(
        QStringLiteral("end"), answers,
        [&] {
            shown = program->text(note);
            return shown.startsWith(QLatin1String("The test was ended while the connection to "
                                                  "the test set was lost."));
        },
        cEndMs, nullptr));
    EXPECT_EQ(program->text(testButton), QStringLiteral("Begin Test"));
    const QString confirmation = program->text(Named(QStringLiteral("lblStopConfirmation")));
    EXPECT_TRUE(confirmation.startsWith(QLatin1String("The connection to the test set is lost")))
        << "the page says of the stop: \"" << confirmation.toStdString() << "\"";
    EXPECT_TRUE(program->text(Named(QStringLiteral("lblWaitForData"))).isNull())
        << "the live diagram waits for the shot of the test that ended";
    program->screenshot(QStringLiteral("ended"));

    // Without the test set no test can be begun, nor the ended one gone on with.
    for (const QString &button : {testButton, Named(QStringLiteral("btnPauseTest"))}) {
        QString refused;
        EXPECT_FALSE(program->act({QStringLiteral("click"), button}, &refused))
            << button.toStdString() << " could be pressed without the test set";
        EXPECT_TRUE(refused.endsWith(QLatin1String("disabled"))) << refused.toStdString();
    }
    EXPECT_EQ(program->text(note), shown);
    std::printf("road relay: link cut during shot %d and not restored, the test ended: \"%s\"\n",
                cut, qPrintable(shown));
    std::fflush(stdout);
}

// A blackout while the operator looks at the device's overview: the connection stays up, the link
// is opened again, and the overview's lamps say unknown instead of what they last showed, until
// the test set answers again.
TEST_F(SuiteRoad, BlackoutOnTheOverviewShowsItsLampsUnknownUntilTheLinkIsBack)
{
    auto program = startProgram(QStringLiteral("run"));
    ROAD_STEP(connect(*program));
    const QString hvOn =
        Named(QStringLiteral("statusBit_hv_on")) + QStringLiteral(">name=lblStatusText");
    const auto says = [](const char *caption) {
        return [caption](const QString &text) { return text == QLatin1String(caption); };
    };
    QString shown;
    ASSERT_TRUE(program->waitForText(hvOn, says("HV On"), cScreenMs, &shown))
        << "the lamp says \"" << shown.toStdString() << "\"";
    m_relay.holdReplies();
    EXPECT_TRUE(program->waitForText(hvOn, says("HV On: unknown"), cConnectMs, &shown))
        << "in the blackout the lamp says \"" << shown.toStdString() << "\"";
    program->screenshot(QStringLiteral("blackout-overview"));
    m_relay.dropReplies();
    EXPECT_TRUE(program->waitForText(hvOn, says("HV On"), cConnectMs, &shown))
        << "after the blackout the lamp says \"" << shown.toStdString() << "\"";
}

// A blackout of 20 s while a shot charges: the test set hears the program's requests, the
// program hears nothing. The test is held: nothing the program sends in the dark starts a shot
// or reads one.
TEST_F(SuiteRoad, BlackoutWhileChargingHoldsTheTestAndSendsNothingThatResumesIt)
{
    // The road sets how long the fake's shots charge, so that the blackout falls into a charge.
    if (!m_device->isFake())
        GTEST_SKIP() << "the road sets the charging time at the fake test set only";
    constexpr int blackoutMs = 20000;
    m_device->send(QStringLiteral("charging %1").arg(cShotMs));
    auto program = startProgram(QStringLiteral("run"));
    ROAD_STEP(connect(*program));
    ROAD_STEP(fillCatalogue(*program));
    ROAD_STEP(runTest(*program, 0));
    ROAD_STEP(waitForShot(*program, true));
    const QString testButton = Named(QStringLiteral("btnAutomaticTestStartStop"));
    // The button and its page stay shown through the blackout and the reconnect.
    ASSERT_TRUE(program->act({QStringLiteral("watch"), testButton}));
    m_relay.holdReplies();
    const int dark = m_relay.mark();
    const auto resumes = [](const QString &line) {
        return MeasurementStart(line) || line.startsWith(QLatin1String("request 0x20"));
    };
    int from = dark;
    // The blackout's whole length, or until the program sends what resumes the test.
    const bool resumed = m_relay.waitForLine(from, resumes, blackoutMs);
    program->screenshot(QStringLiteral("blackout"));
    const QStringList heard = m_relay.lines().mid(dark).filter(QStringLiteral("request "));
    // The operator stays on the measurement page: it says the link is lost and the test held,
    // its lamps are unknown, and Finish Test is offered.
    const QString note = Named(QStringLiteral("lblTimeToNextShot"));
    const QString hvOn =
        Named(QStringLiteral("statusBit_hv_on")) + QStringLiteral(">name=lblStatusText");
    QString shown;
    EXPECT_TRUE(program->waitForText(
        note,
        [](const QString &text) {
            return text.startsWith(QLatin1String("The connection to the test set is lost."));
        },
        cScreenMs, &shown))
        << "the page says \"" << shown.toStdString() << "\"";
    EXPECT_EQ(program->text(hvOn), QStringLiteral("HV On: unknown"));
    EXPECT_EQ(program->text(Named(QStringLiteral("statusBit_hv_ready")) +
                            QStringLiteral(">name=lblStatusText")),
              QStringLiteral("Online: unknown"));
    EXPECT_EQ(program->text(testButton), QStringLiteral("Finish Test"));
    m_relay.dropReplies();
    std::printf("road blackout: %d s while charging, %d requests in the dark, %s\n",
                blackoutMs / 1000, int(heard.size()),
                resumed ? "one resumed the test" : "none resumed the test");
    std::fflush(stdout);
    EXPECT_FALSE(resumed) << "in the blackout the program sent: "
                          << heard.join(QStringLiteral(", ")).toStdString();

    // The link back (opened again and identified): Finish Test was on the page throughout, the
    // lamps are known again, and Finish Test ends the test.
    QStringList offered;
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            // A poll the busy program did not answer within the driver's bound says nothing of
            // the page; any answer does, a missing button too.
            const QStringList answer = program->command({QStringLiteral("text"), testButton});
            if (!answer.isEmpty()) {
                const QString last = answer.last();
                const QString button = !last.startsWith(QLatin1String("text")) ? last
                                       : last == QLatin1String("text")         ? QString()
                                                                               : last.mid(5);
                if (!offered.contains(button))
                    offered << button;
            }
            return program->text(hvOn) == QLatin1String("HV On");
        },
        cConnectMs))
        << "the lamp says \"" << program->text(hvOn).toStdString() << "\"";
    EXPECT_EQ(offered, QStringList{QStringLiteral("Finish Test")})
        << "the page offered " << offered.join(QStringLiteral(", ")).toStdString();
    const QStringList hides = program->command({QStringLiteral("hides")});
    EXPECT_EQ(hides.value(hides.size() - 1).section(QLatin1Char('\t'), 0, 0),
              QStringLiteral("ok hides 0"))
        << "the button or a parent hid: " << hides.join(QLatin1Char('\n')).toStdString();
    program->screenshot(QStringLiteral("blackout-ended"));
    Road road(*program);
    int finishAt = m_relay.mark();
    ROAD_STEP(road.click(QStringLiteral("finish"), testButton));
    EXPECT_TRUE(m_relay.waitForLine(
        finishAt,
        [](const QString &line) { return line == QLatin1String("request 0x10 payload 00"); },
        cScreenMs))
        << "no stop after Finish Test";
    ROAD_STEP(road.answerUntil(
        QStringLiteral("finish"), cFinishDialogs,
        [&] { return program->text(testButton) == QLatin1String("Begin Test"); }, cEndMs, nullptr));
}

} // namespace
} // namespace SuiteRoadTests
