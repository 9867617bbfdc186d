// The pattern calculator on an opened test of a real SQLite measurement file: which results it
// takes, where their events go, the scale of the rendered pattern and its jobs.
#include "AnalysisTestSupport.h"

#include <Analysis/Calculators/DacPatternCalculator.h>
#include <Analysis/DacAnalysisContext.h>
#include <Analysis/utils/BackgroundJobs.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <DoubleVectorParser.h>

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>

#include <Utilities/DataEntryMonitor.h>

#include <QAtomicInt>
#include <QSignalSpy>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace AnalysisTests {
namespace {

using Analysis::DacAnalysisContext;
using Analysis::Calculators::DacPatternCalculator;
using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodV1;
using CommonDRELM::Entries::Results::Space3D::PatternV1;
using CommonDRELM::Entries::Test::DacResultV1;
using CommonDRELM::Entries::Test::ShotV1;
using Points = QList<QPair<double, double>>;

// A period of samples 0 to 1000 with one event of the level a quarter into it, whose largest
// magnitude is that level.
PeriodV1 OneEventPeriod(const uint flags, const qint32 level)
{
    // EndTime 1000 and the event at sample 250 fix the position at a quarter of the period, on
    // which the expected x values of the tests rest.
    PeriodV1 period;
    period.set(QStringLiteral("EndTime"), qint64(1000));
    period.set(QStringLiteral("SampleRate"), 1000000u);
    // Factors of 1.0 keep the levels as they are, so a test can expect the y of a point to equal
    // the level it stored.
    period.set(QStringLiteral("PdHardwareCorrection"), 1.0);
    period.set(QStringLiteral("PdCalibration"), 1.0);
    period.set(QStringLiteral("Flags"), flags);
    // A quarter of the phase range of the period's kind gives the x of the point: 0.25 * 360 = 90
    // for flags 0, 90 + 0.25 * 180 = 135 for flags 1, and 270 + 0.25 * 180 = 315 for flags 2 and
    // 7.
    period.setPeakData({PeakData{level, 0, 250, 0}});
    // The sign is kept, so level -20 is stored as -20.0. With levels 10, -20, 30 and 40 the
    // largest is 40, from which the automatic scale of 42 follows.
    period.set(QStringLiteral("AbsoluteMaximumValue"), double(level));
    return period;
}

// The (x, y) pairs of a values vector, sorted.
Points PairsOf(const QVector<double> &values)
{
    // The vector is flat: x0, y0, x1, y1 and so on. The loop bound drops a last value that has no
    // partner, and an empty vector gives no pairs.
    Points pairs;
    for (int index = 0; index + 1 < values.size(); index += 2)
        pairs << qMakePair(values.at(index), values.at(index + 1));
    // Sorting by x and then y makes comparisons independent of the order in which a job wrote its
    // events. Expected lists must therefore be written in ascending order.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// One shot for open(), which stores it under its core. A period with flags and level reaches the
// context through addResult(), so a test repeats those values there.
struct PatternShot
{
    QString core;
    uint flags;
    qint32 level;
};

// Runs the calculator against a test kept in a real storage. A test calls open(), adds results
// with addResult(), creates the calculator with start() and then checks each step with
// settlesAt(), which compares the running number of jobs as well as the points. The numbers given
// to settlesAt() count from the start of the test, not from the previous step.
class PatternCalculatorTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        RegisterDoubleVectorParser(AppData());
        storage = CreateMeasurementStorage(home.filePath(QStringLiteral("measurement.cdac")));
        ASSERT_TRUE(storage);
        information = StoreTest(storage, CommonDRELM::Entries::Test::TestV1());
        ASSERT_FALSE(information.isIncomplete());
        testUuid = information.getTestUuid();
        // The order matters: pointsOf() takes the index into this list, so 0 is the DAC entry, 1
        // the falling edge and 2 the rising edge.
        for (const char *classification :
             {"drelm_dac_pattern_values", "drelm_vlf_falling_pattern_values",
              "drelm_vlf_rising_pattern_values"})
            values << CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
                QString::fromLatin1(classification), Bramlet::AppData::CategoryType(5),
                QStringLiteral("vector"), testUuid, QString(), Bramlet::AppData::PersistenceType(2),
                1);
        // Every job writes each values entry once.
        const auto count = jobs;
        // Watching one of the three entries counts jobs rather than writes. The callback holds its
        // own share of the counter, so a late report still has something valid to count on after
        // the fixture is gone.
        monitor->initializeEntryMonitor(values.first(), [count](const QString &) { count->ref(); });
    }
    void TearDown() override
    {
        // The calculator goes first so that it starts no more jobs. The pool is drained next,
        // while the context and the storage that jobs work on still exist.
        calculator.reset();
        QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
        // The jobs' patterns end in this thread.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        monitor->uninitializeEntryMonitor();
        // The test's reference to the context is dropped before the storage behind it leaves the
        // repository.
        analysis.reset();
        AppData()->getStorageInterface()->removeStorage(storage->getName(),
                                                        Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }

    // Opens the test with stored shots of the cores; the shots' uuids.
    QStringList open(const QList<PatternShot> &shots)
    {
        Analysis::DacTestDataInformation data;
        QStringList uuids;
        for (const PatternShot &shot : shots) {
            ShotV1 entry;
            entry.set(QStringLiteral("CoreName"), shot.core);
            uuids << Analysis::utils::appendEntryElement(storage, entry);
            // The uuid is already in the list here, so the timestamps start at 1001 and rise by
            // one per shot.
            data.addShot({1000 + uuids.size(), uuids.last(),
                          Analysis::utils::getOrCreateStorageEntry<ShotV1>(
                              AppData(), storage, 0, Bramlet::AppData::LoadNoData)
                              ->getUuid(),
                          entry});
        }
        analysis = std::make_shared<DacAnalysisContext>(context, nullptr);
        EXPECT_TRUE(analysis->loadTest(information, data));
        name = Testing::UniqueName(QStringLiteral("analysis"));
        // The calculator is given just the instance name, so the context has to be published under
        // that name before start(). The attribute holds a weak pointer: the analysis member is
        // what keeps the context alive.
        EXPECT_TRUE(Testing::CreateAttribute(
            AppConfig(), modulesPath({"dac", "analysis", "instances", name, "ctx"}),
            QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(analysis))));
        // The slash decides the type of the start value: the scale begins as 0.0, which stands for
        // automatic scaling, and the core name as an empty string, which selects no particular
        // core.
        for (const char *attribute : {"cable_core_name", "evaluation/pattern_scale_y"})
            EXPECT_TRUE(Testing::CreateAttribute(AppConfig(), instancePath(attribute),
                                                 QString::fromLatin1(attribute).contains('/')
                                                     ? QVariant(0.0)
                                                     : QVariant(QString())));
        return uuids;
    }
    QString instancePath(const char *attribute) const
    {
        // Each part between slashes becomes a path element of its own, so
        // "evaluation/pattern_scale_y" adds two elements below the instance.
        return modulesPath(QStringList{"dac", "analysis", "instances", name} +
                           QString::fromLatin1(attribute).split('/'));
    }
    // Stores a result with the shot's period and waits until the context knows it.
    void addResult(const QString &shot, const uint flags, const qint32 level) const
    {
        // This does no more than append; waitForResults() is what holds a test until the context
        // has the results. Tests that want results to arrive while the calculator runs leave that
        // wait out.
        DacResultV1 result;
        result.set(QStringLiteral("ShotDataRef"), shot);
        result.set(QStringLiteral("PeriodData"), QVariant::fromValue(OneEventPeriod(flags, level)));
        analysis->getMonitoredEntry(QStringLiteral("results"))
            ->getManipulationInterface()
            ->appendDataElement(quint64(QDateTime::currentMSecsSinceEpoch()),
                                Bramlet::AppData::parsed, QVariant::fromValue(result),
                                Bramlet::Notification::PostCreate);
    }
    void waitForResults(const QStringList &shots) const
    {
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return std::all_of(shots.cbegin(), shots.cend(), [&](const QString &shot) {
                    return analysis->hasResultForShot(shot);
                });
            },
            PellwickTests::cWaitMilliseconds));
        // Events already queued for this thread run now, so a calculator made next does not start
        // with them still pending.
        QCoreApplication::processEvents();
    }
    void start() { calculator = std::make_unique<DacPatternCalculator>(context, name, nullptr); }
    Points pointsOf(const int kind) const
    {
        // value(0) yields a default element for an empty list, where first() would need at least
        // one element.
        return PairsOf(ValueOf<QVector<double>>(Elements(values.at(kind)).value(0)));
    }
    double scaleOfPattern() const
    {
        return ValueOf<PatternV1>(
                   Elements(analysis->getMonitoredEntry(QStringLiteral("pattern"))).value(0))
            .get(QStringLiteral("MaxScaleY"))
            .toDouble();
    }
    // Waits for the count-th job and the DAC points it wrote, then for everything under way, so
    // that a job too many shows.
    bool settlesAt(const int count, const Points &dacPoints)
    {
        // Both conditions are needed. Some steps expect the same points as the step before, so the
        // points alone would not show a new job, and the count alone would not show what the job
        // worked on.
        const bool reached = Testing::WaitUntil(
            [&] { return jobs->loadAcquire() >= count && pointsOf(0) == dacPoints; },
            PellwickTests::cWaitMilliseconds);
        // Handling the events can start another job, hence the second wait after them. Without it
        // a surplus job could still be running when the count is compared.
        QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
        QCoreApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
        // The comparison is exact, so a surplus job fails here even when the wait above succeeded.
        // EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_EQ(jobs->loadAcquire(), count);
        return reached;
    }
    void write(const char *attribute, const QVariant &value) const
    {
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), instancePath(attribute), value));
    }

    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> storage;
    QString testUuid;
    Analysis::DacTestInformation information;
    std::shared_ptr<DacAnalysisContext> analysis;
    QString name;
    QList<EntryPtr> values;
    const std::shared_ptr<QAtomicInt> jobs = std::make_shared<QAtomicInt>(0);
    const std::shared_ptr<Utilities::DataEntryMonitor> monitor =
        std::make_shared<Utilities::DataEntryMonitor>(QString());
    // Declared last and so destroyed first, before the context and the storage, even if TearDown()
    // did not reset it.
    std::unique_ptr<DacPatternCalculator> calculator;
};

TEST_F(PatternCalculatorTest, PeriodsGoToTheEntryOfTheirKindAndScaleTheyPattern)
{
    const QStringList shots = open({{"L1", 0, 10}, {"L1", 1, -20}, {"L1", 2, 30}, {"L1", 7, 40}});
    const int levels[] = {10, -20, 30, 40};
    const uint flags[] = {0, 1, 2, 7};
    for (int index = 0; index < shots.size(); ++index)
        addResult(shots.at(index), flags[index], levels[index]);
    waitForResults(shots);
    start();
    // The four results were known before start(), so a single job covers them all.
    ASSERT_TRUE(settlesAt(1, {{90.0, 10.0}}));
    EXPECT_EQ(pointsOf(1), (Points{{135.0, -20.0}})) << "falling edge: 90 to 270 degrees";
    EXPECT_EQ(pointsOf(2), (Points{{315.0, 30.0}, {315.0, 40.0}}))
        << "rising edge: 270 to 450 degrees, flags 2 and 7";
    // settlesAt() looks at the DAC values and the job count, not at the pattern, so the scale gets
    // its own wait. The largest level is 40, and 1.05 * 40 = 42.
    ASSERT_TRUE(Testing::WaitUntil([&] { return scaleOfPattern() == 1.05 * 40.0; },
                                   PellwickTests::cWaitMilliseconds));
    // The automatic scale is also written back to the attribute through which the operator sets
    // one.
    EXPECT_DOUBLE_EQ(PellwickTests::Read(instancePath("evaluation/pattern_scale_y")).toDouble(),
                     42.0);
}

TEST_F(PatternCalculatorTest, CountedShotsFollowTheCoreAndTheirActivity)
{
    const QStringList shots = open({{"L1", 0, 10}, {"L1", 0, 20}, {"L2", 0, 30}});
    // The L2 shot stays without a result for now; the two L1 shots get the levels 10 and 20.
    for (int index = 0; index < 2; ++index)
        addResult(shots.at(index), 0, 10 * (index + 1));
    waitForResults(shots.mid(0, 2));
    write("cable_core_name", QStringLiteral("L3"));
    start();
    // No shot of core L3: no job; a scale of the operator runs one over nothing.
    write("evaluation/pattern_scale_y", 5.0);
    // A count of 1 after the scale was written shows that start() itself ran no job.
    ASSERT_TRUE(settlesAt(1, {}));
    ASSERT_TRUE(Testing::WaitUntil([&] { return scaleOfPattern() == 5.0; },
                                   PellwickTests::cWaitMilliseconds));

    write("cable_core_name", QString());
    ASSERT_TRUE(settlesAt(2, {{90.0, 10.0}, {90.0, 20.0}})) << "no core: every active shot";
    // Without a job nothing clears the values, so the points of the previous core remain and the
    // count stays at 2.
    write("cable_core_name", QStringLiteral("L2"));
    ASSERT_TRUE(settlesAt(2, {{90.0, 10.0}, {90.0, 20.0}})) << "no result of L2 yet: no job";
    write("cable_core_name", QStringLiteral("L1"));
    // L1 selects the same two shots as before, so here the count is what proves the new job.
    ASSERT_TRUE(settlesAt(3, {{90.0, 10.0}, {90.0, 20.0}}));

    // A result of another core joins nothing but starts a job over the others.
    addResult(shots.at(2), 0, 30);
    ASSERT_TRUE(settlesAt(4, {{90.0, 10.0}, {90.0, 20.0}}));

    // Changes the shot's element in its entry; the context learns of it by notification and then
    // emits shotUpdated.
    const auto deactivate = [&](const QString &shot) {
        analysis->getTestDataInformation()
            .getShotElement(shot)
            ->getManipulationInterface()
            ->setActive(false, Bramlet::Notification::AnyUpdatePoint);
    };
    deactivate(shots.at(0));
    ASSERT_TRUE(settlesAt(5, {{90.0, 20.0}}));
    // The scale's job must not overtake the deactivation.
    QSignalSpy updated(analysis.get(), &DacAnalysisContext::shotUpdated);
    // The spy is already listening at this point, so the signal cannot be missed however early it
    // comes.
    deactivate(shots.at(1));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            // The first argument of the signal is the shot's uuid. Updates of other shots, such as
            // a late one for the first, do not end the wait.
            return std::any_of(updated.cbegin(), updated.cend(), [&](const QVariantList &call) {
                return call.value(0).toString() == shots.at(1);
            });
        },
        PellwickTests::cWaitMilliseconds));
    write("evaluation/pattern_scale_y", 7.0);
    ASSERT_TRUE(settlesAt(6, {})) << "the last counted shot went: only the scale's job";
}

TEST_F(PatternCalculatorTest, ScaleOfTheOperatorHoldsUntilTheNextAutomaticOne)
{
    const QStringList shots = open({{"L1", 0, 40}});
    addResult(shots.first(), 0, 40);
    waitForResults(shots);
    start();
    ASSERT_TRUE(settlesAt(1, {{90.0, 40.0}}));
    ASSERT_TRUE(Testing::WaitUntil([&] { return scaleOfPattern() == 1.05 * 40.0; },
                                   PellwickTests::cWaitMilliseconds));

    // 42.0 equals the automatic scale already in use and adds no job; 10.0 adds one, which makes
    // two in all.
    write("evaluation/pattern_scale_y", 42.0);
    write("evaluation/pattern_scale_y", 10.0);
    ASSERT_TRUE(settlesAt(2, {{90.0, 40.0}})) << "the scale in use starts no job";
    // No wait is needed, because settlesAt() has drained the pool and delivered the events.
    EXPECT_EQ(scaleOfPattern(), 10.0);
    // Zero hands the scale back to the calculator, which returns to 1.05 * 40 = 42.
    write("evaluation/pattern_scale_y", 0.0);
    ASSERT_TRUE(settlesAt(3, {{90.0, 40.0}}));
    EXPECT_EQ(scaleOfPattern(), 1.05 * 40.0);
}

TEST_F(PatternCalculatorTest, NewestOfRacingJobsWritesLast)
{
    QList<PatternShot> cores;
    for (int index = 0; index < 20; ++index)
        cores << PatternShot{QStringLiteral("L1"), 0, 0};
    const QStringList shots = open(cores);
    // Started before there are results, unlike in the other tests, so that results arrive one by
    // one and their jobs can overlap.
    start();
    Points expected;
    for (int index = 0; index < shots.size(); ++index) {
        addResult(shots.at(index), 0, 100 + index);
        // The levels rise from 100 to 119 at the same x, so the list is already in the order that
        // PairsOf() produces.
        expected << qMakePair(90.0, 100.0 + index);
    }
    // How many jobs run depends on timing, so the test waits for the final points and leaves the
    // count alone.
    ASSERT_TRUE(Testing::WaitUntil([&] { return pointsOf(0) == expected; },
                                   PellwickTests::cWaitMilliseconds));
    // The right points may appear and then be replaced by an older job that ends late. Draining
    // the pool before comparing again would reveal that.
    QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
    QCoreApplication::processEvents();
    QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
    EXPECT_EQ(pointsOf(0), expected) << "an older job overwrote the newest";

    // Going while jobs run waits for them.
    for (int index = 0; index < shots.size(); ++index)
        addResult(shots.at(index), 0, 200 + index);
    // These results were not waited for, so jobs may still be running here. No check follows: the
    // step passes if destruction returns and leaves the teardown undisturbed.
    calculator.reset();
}

// Reports its own destruction through a flag that outlives it. The flag is atomic because it is
// set on the pool's thread and read on the test's.
class PatternJobDeletionMark : public QObject
{
public:
    explicit PatternJobDeletionMark(std::atomic<bool> *gone) : m_gone(gone) {}
    ~PatternJobDeletionMark() override { m_gone->store(true); }

private:
    std::atomic<bool> *const m_gone;
};

// The threads of Qt's pool run no event loop: what a job leaves on its thread to be deleted later
// (the bindings of the pattern it made) goes when the job ends, not when the idle thread ends.
TEST(BackgroundJobs, WhatAJobLeavesForDeferredDeletionGoesWhenTheJobEnds)
{
    // Precondition of the test: if an idle thread could expire within the wait, its end would
    // delete the object too, and the test would pass without the job having done so.
    ASSERT_GT(QThreadPool::globalInstance()->expiryTimeout(), PellwickTests::cWaitMilliseconds);
    // Declared before the jobs, so the flag still exists while they are being destroyed.
    std::atomic<bool> gone{false};
    Analysis::utils::BackgroundJobs jobs;
    ASSERT_TRUE(jobs.start([&gone] { (new PatternJobDeletionMark(&gone))->deleteLater(); }));
    EXPECT_TRUE(
        Testing::WaitUntil([&gone] { return gone.load(); }, PellwickTests::cWaitMilliseconds));
}

} // namespace
} // namespace AnalysisTests
