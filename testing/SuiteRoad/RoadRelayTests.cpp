// The road's cases through its relay, against any test set: the link cut during a test and
// restored, the window closed during a shot, a blackout while a shot charges.
#include "RoadStages.h"

#include "Testing/Helpers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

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

    QStringList heard;
    int at = closedAt;
    m_relay.waitForLine(
        at,
        [&](const QString &line) {
            if (line == QLatin1String("request 0x10 payload 00") ||
                line.startsWith(QLatin1String("request 0xf0 payload 06")) ||
                line == QLatin1String("client disconnected"))
                heard << line;
            return line == QLatin1String("client disconnected");
        },
        cEndMs);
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

// A blackout of 20 s while a shot charges: the test set hears the program's requests, the
// program hears nothing. The test is held: nothing the program sends in the dark starts a shot
// or reads one.
TEST_F(SuiteRoad, BlackoutWhileChargingHoldsTheTestAndSendsNothingThatResumesIt)
{
    constexpr int blackoutMs = 20000;
    m_device->send(QStringLiteral("charging %1").arg(cShotMs));
    auto program = startProgram(QStringLiteral("run"));
    ROAD_STEP(connect(*program));
    ROAD_STEP(fillCatalogue(*program));
    ROAD_STEP(runTest(*program, 0));
    ROAD_STEP(waitForShot(*program, true));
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
    m_relay.dropReplies();
    std::printf("road blackout: %d s while charging, %d requests in the dark, %s\n",
                blackoutMs / 1000, int(heard.size()),
                resumed ? "one resumed the test" : "none resumed the test");
    std::fflush(stdout);
    EXPECT_FALSE(resumed) << "in the blackout the program sent: "
                          << heard.join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace SuiteRoadTests
