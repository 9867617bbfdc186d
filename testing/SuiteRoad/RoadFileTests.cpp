// The measurement file the operator hands over: whatever way the program let go of it, the file
// alone, copied elsewhere, holds every shot the program reported stored, and another run of the
// program numbers its tests alike.
#include "RoadFileStages.h"

#include "Testing/Helpers.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <signal.h>

namespace SuiteRoadTests {
namespace {

// The window closed with the measurement file open, during a test.
TEST_F(RoadFile, ClosedDuringATestTheTdacAloneHoldsEveryShotTaken)
{
    {
        auto program = startProgram(QStringLiteral("run"));
        ROAD_STEP(connect(*program));
        ROAD_STEP(fillCatalogue(*program));
        ROAD_STEP(enterCustomer(*program));
        ROAD_STEP(runTest(*program, 2));
        closeProgram(*program);
    }
    // The shots the progress counted, less the one running.
    ROAD_STEP(checkCopyAlone(m_lastShot - 1));
}

// The program ended by SIGTERM during a shot (log-out, shut-down): it ends as the window's Close
// does, with no question waiting for an answer. The test set hears the stop and the switch to high
// voltage off before the link goes, the program ends with 0, and the measurement file is closed
// whole with every shot taken.
TEST_F(RoadFile, TerminatedDuringAShotSwitchesHighVoltageOffAndClosesTheFileWhole)
{
    int taken = 0;
    {
        auto program = startProgram(QStringLiteral("run"));
        ROAD_STEP(connect(*program));
        ROAD_STEP(fillCatalogue(*program));
        ROAD_STEP(enterCustomer(*program));
        ROAD_STEP(runTest(*program, 2));
        taken = m_lastShot - 1;
        // Every reply of the next shot late: the signal lands in the shot.
        m_shotsFrom = m_relay.mark();
        m_relay.delayRepliesFrom(MeasurementStart, cLateReplyMs);
        ROAD_STEP(waitForShot(*program, false));
        const int signalledAt = m_relay.mark();
        m_relay.note(QStringLiteral("road sends SIGTERM"));
        ASSERT_EQ(::kill(pid_t(program->child().processId()), SIGTERM), 0);
        const QStringList heard = heardUntilTheLinkGoes(signalledAt);
        EXPECT_EQ(program->child().finish(cEndMs), 0) << program->describe().toStdString();
        ASSERT_FALSE(heard.isEmpty()) << program->logTail().toStdString();
        EXPECT_EQ(heard.last(), QStringLiteral("client disconnected"));
        EXPECT_TRUE(heard.contains(QStringLiteral("request 0x10 payload 00")))
            << "no stop before the link went: " << heard.join(", ").toStdString();
        EXPECT_FALSE(heard.filter(QStringLiteral("request 0xf0 payload 06")).isEmpty())
            << "no switch_hv_off before the link went: " << heard.join(", ").toStdString();
        EXPECT_TRUE(LogText(program->logPath()).contains(QLatin1String("signal 15 received")))
            << program->logTail().toStdString();
    }
    const QString file = measurementFile();
    ASSERT_FALSE(file.isEmpty());
    const QFileInfo wal(file + QStringLiteral("-wal"));
    EXPECT_TRUE(!wal.exists() || wal.size() == 0) << "a write-ahead log is left: " << wal.size();
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("terminated"));
        database.setDatabaseName(file);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(database.open());
        QSqlQuery check(database);
        ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")));
        ASSERT_TRUE(check.next());
        EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("terminated"));
    ROAD_STEP(checkCopyAlone(taken));
}

// The window closed with the measurement file open after a finished test, no test running.
TEST_F(RoadFile, ClosedAfterATestTheTdacAloneHoldsItsShots)
{
    constexpr int shots = 2;
    {
        auto program = startProgram(QStringLiteral("run"));
        ROAD_STEP(connect(*program));
        ROAD_STEP(fillCatalogue(*program));
        ROAD_STEP(enterCustomer(*program));
        ROAD_STEP(runTest(*program, shots));
        ROAD_STEP(finishTest(*program));
        closeProgram(*program);
    }
    QStringList tests;
    ROAD_STEP(checkCopyAlone(shots, &tests));
    EXPECT_EQ(tests.size(), 1) << tests.join(QStringLiteral("; ")).toStdString();
}

// The program killed during a test: started again, its analysis shows every shot reported
// stored and leaves the file, its log and its shared memory byte for byte as the kill left them;
// the file with its log, copied elsewhere, holds them.
TEST_F(RoadFile, KilledDuringATestEveryShotIsShownAfterTheRestartAndHeldByTheFile)
{
    int reported = 0;
    {
        auto program = startProgram(QStringLiteral("run"));
        ROAD_STEP(connect(*program));
        ROAD_STEP(fillCatalogue(*program));
        ROAD_STEP(enterCustomer(*program));
        ROAD_STEP(runTest(*program, 2));
        reported = m_lastShot - 1;
        program->child().kill();
    }
    const QList<QByteArray> left = crashLeftBytes();
    {
        auto program = startProgram(QStringLiteral("restart"));
        QStringList tests;
        ROAD_STEP(listTests(*program, &tests));
        std::printf("road file after the kill: %d of %d shots shown, %d side files\n",
                    listedShots(tests), reported, int(sideFiles().size()));
        std::fflush(stdout);
        EXPECT_GE(listedShots(tests), reported) << tests.join(QStringLiteral("; ")).toStdString();
        m_lastShot = listedShots(tests.mid(0, 1));
        ROAD_STEP(analyse(*program));
        closeProgram(*program);
    }
    const bool unchanged = crashLeftBytes() == left;
    std::printf("road crash-left file: unchanged by the analysis: %s\n", unchanged ? "yes" : "no");
    std::fflush(stdout);
    EXPECT_TRUE(unchanged) << "the analysis changed the file, its log or its shared memory";
    EXPECT_FALSE(left.at(1).isEmpty()) << "the kill left no log beside the file";
    ROAD_STEP(checkCopyAlone(reported, nullptr, WithLog));
}

// The program started on a home with a measurement file, its test browser opened on the file and
// the program closed: it ends with code 0.
TEST_F(RoadFile, TestBrowserOpenedOnTheFileAndClosedEndsCleanly)
{
    {
        auto program = startProgram(QStringLiteral("run"));
        ROAD_STEP(connect(*program));
        ROAD_STEP(fillCatalogue(*program));
        ROAD_STEP(enterCustomer(*program));
        ROAD_STEP(runTest(*program, 1));
        ROAD_STEP(finishTest(*program));
        closeProgram(*program);
    }
    auto program = startProgram(QStringLiteral("browse"));
    QStringList tests;
    ROAD_STEP(listTests(*program, &tests));
    closeProgram(*program);
}

} // namespace
} // namespace SuiteRoadTests
