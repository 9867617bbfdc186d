// What the program holds once it has analysed a stored test, located its discharges and made its
// report, against the test's shots: sampled from outside, as the operator's machine shows it.
#include "RoadStages.h"

#include "Testing/Helpers.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace SuiteRoadTests {
namespace {

// A real test set's shot: 10^6 samples a channel (3.81 MiB), unless SUITE_ROAD_MEMORY_SAMPLES
// gives another length.
int MemoryShotSamples()
{
    const int samples = qEnvironmentVariableIntValue("SUITE_ROAD_MEMORY_SAMPLES");
    return samples > 0 ? samples : 1000000;
}

// What a shot may leave held beyond what the screens show, with room for the machine's noise
// (the aim is 0.3 MiB), and a few MiB that the resident size moves by from run to run whatever
// the shot count, spread over the shots between the two tests (5 to 10 shots: 1.3 MiB a shot,
// still below the 1.7-4 MiB a shot of samples or freed blocks held).
constexpr double cHeldPerShotMib = 0.5;
constexpr double cResidentNoiseMib = 4.0;

// The process's resident size in KiB (VmRSS of /proc/<pid>/status); -1 when it cannot be read.
qint64 ResidentKib(qint64 pid)
{
    const QByteArray kib = Testing::ProcessStatusField(pid, "VmRSS");
    return kib.isNull() ? -1 : kib.toLongLong();
}

// The shot counts of the two tests (SUITE_ROAD_MEMORY_SHOTS, "<fewer>,<more>": "10,30" as the
// issue measured; 5 and 10 by default, as each shot takes the least interval of 5 s).
QPair<int, int> MemoryShotCounts()
{
    const QStringList counts =
        qEnvironmentVariable("SUITE_ROAD_MEMORY_SHOTS", QStringLiteral("5,10")).split(',');
    return {counts.value(0).toInt(), counts.value(1).toInt()};
}

class HeldMemory : public SuiteRoad
{
protected:
    struct Held
    {
        int shots = 0;
        // The resident size after the report, least, median and most of its samples.
        qint64 leastKib = -1;
        qint64 medianKib = -1;
        qint64 mostKib = -1;
    };

    // A test of that many shots measured in a home of its own, then the second program's road:
    // the stored test opened and analysed, every shot shown on the measurements page, the
    // overview, the discharges located, the report made; its resident size sampled then.
    QString measureAndAnalyse(int shots, Held *held)
    {
        QTemporaryDir home;
        if (!home.isValid())
            return QStringLiteral("no home folder");
        m_lastShot = 0;
        m_live.clear();
        QStringList levels;
        for (int step = 0; step < shots; ++step)
            levels << cProcedureLevels.at(step % cProcedureLevels.size());
        const QString suffix = QString::number(shots);
        QString failure;
        {
            RoadProgram program(home.path(), m_output, QStringLiteral("first-run-") + suffix);
            if (!program.waitForReady(cStartMs))
                return QStringLiteral("the program did not start: ") + program.describe();
            failure = connect(program);
            if (failure.isEmpty())
                failure = fillCatalogue(program, levels);
            if (failure.isEmpty())
                failure = runTest(program, 0, true);
            if (failure.isEmpty())
                failure = finishProcedure(program, shots);
            // High voltage on again at the test set for the next test.
            m_device->send(QStringLiteral("hv on"));
            if (!failure.isEmpty())
                return failure;
            m_lastShot = shots;
            closeProgram(program);
        }

        RoadProgram program(home.path(), m_output, QStringLiteral("second-run-") + suffix);
        if (!program.waitForReady(cStartMs))
            return QStringLiteral("the program did not start: ") + program.describe();
        Road road(program);
        const QString stage = QStringLiteral("held memory");
        int located = 0;
        QStringList rows;
        failure = openStoredTest(program);
        if (failure.isEmpty())
            failure = openShotList(program, stage, &rows);
        if (failure.isEmpty())
            failure = road.showShots(stage, rows);
        if (failure.isEmpty())
            failure = road.click(stage, Named(QStringLiteral("btnOverview")));
        if (failure.isEmpty())
            failure = searchReflections(program, &located);
        if (failure.isEmpty())
            failure = road.generateReport(stage, home.path(), cShotMs);
        if (!failure.isEmpty())
            return failure;
        // The program settles after the report: its resident size over three seconds.
        QVector<qint64> samples;
        for (int sample = 0; sample < 10; ++sample) {
            QThread::msleep(300);
            samples << ResidentKib(program.child().processId());
        }
        std::sort(samples.begin(), samples.end());
        if (samples.first() < 0)
            return road.stop(stage, QStringLiteral("the program's resident size cannot be read"));
        *held = {shots, samples.first(), samples.at(samples.size() / 2), samples.last()};
        std::printf("road held memory: %d shots of %d samples analysed, %d discharges located, "
                    "reported, resident %.1f / %.1f / %.1f MiB\n",
                    shots, MemoryShotSamples(), located, held->leastKib / 1024.0,
                    held->medianKib / 1024.0, held->mostKib / 1024.0);
        std::fflush(stdout);
        closeProgram(program);
        return QString();
    }

    // The reflections of every shot searched on the pattern's page, as the operator asks, until
    // the program has settled (idle, its resident size no longer changing); the located
    // discharges listed then (the fake's long shots may form no cluster of them).
    QString searchReflections(RoadProgram &program, int *located)
    {
        Road road(program);
        const QString stage = QStringLiteral("reflections");
        const QString failure = road.searchReflections(stage);
        if (!failure.isEmpty())
            return failure;
        const qint64 process = program.child().processId();
        if (!::SuiteRoad::RoadProgramSettled(process, cShotMs))
            return road.stop(stage,
                             ResidentKib(process) < 0
                                 ? QStringLiteral("the program's resident size cannot be read")
                                 : QStringLiteral("the search did not end"));
        *located = program.rows(Named(QStringLiteral("listReflectionWindows")))
                       .filter(QStringLiteral("Location:"))
                       .size();
        program.screenshot(QStringLiteral("reflections-") + QString::number(m_lastShot));
        return QString();
    }
};

// Two tests of real-size shots, each measured and then analysed, located and reported by a
// program of its own: the test with more shots leaves the program holding at most about its
// shots' results more, not their samples.
TEST_F(HeldMemory, AnalysedLocatedAndReportedTestHoldsNoSamplesOfItsShots)
{
    if (!m_device->isFake())
        GTEST_SKIP() << "the road sets the shots' length at the fake test set only";
    const QPair<int, int> counts = MemoryShotCounts();
    ASSERT_TRUE(counts.first > 0 && counts.second > counts.first)
        << "SUITE_ROAD_MEMORY_SHOTS takes <fewer>,<more>";
    m_device->send(QStringLiteral("samples %1").arg(MemoryShotSamples()));
    Held fewer;
    Held more;
    ROAD_STEP(measureAndAnalyse(counts.first, &fewer));
    ROAD_STEP(measureAndAnalyse(counts.second, &more));
    const double perShotMib =
        (more.medianKib - fewer.medianKib) / 1024.0 / double(more.shots - fewer.shots);
    std::printf("road held memory: %.3f MiB a shot from %d to %d shots\n", perShotMib, fewer.shots,
                more.shots);
    std::fflush(stdout);
    EXPECT_LE(perShotMib, cHeldPerShotMib + cResidentNoiseMib / double(more.shots - fewer.shots))
        << "resident " << fewer.medianKib / 1024.0 << " MiB after " << fewer.shots << " shots, "
        << more.medianKib / 1024.0 << " MiB after " << more.shots;
}

} // namespace
} // namespace SuiteRoadTests
