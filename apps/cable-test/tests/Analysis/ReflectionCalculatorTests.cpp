// The reflection calculator on an opened test of a real SQLite measurement file: the search of
// synthetic shots with known answers and the requests it serves with their progress.
#include "AnalysisTestSupport.h"

#include <Analysis/Calculators/DacReflectionCalculator.h>
#include <Analysis/DacAnalysisContext.h>
#include <Analysis/utils/ShotSignalUtilities.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/DacResultProgressV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <Testing/LogCapture.h>

#include <QMutex>
#include <QThreadPool>

#include <cmath>

namespace AnalysisTests {
namespace {

using Analysis::DacAnalysisContext;
using Analysis::Calculators::DacReflectionCalculator;
using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Entries::Results::DacResultProgressV1;
using CommonDRELM::Entries::Results::DacResultProgressV1Ptr;
using CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1;
using CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1;
using CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1ConstPtr;
using CommonDRELM::Entries::Test::DacResultV1;
using CommonDRELM::Entries::Test::ShotV1;

using AnalysisTests::PulseShot;

// A negative incident pulse and a reflection of the given level 1250 samples (1000 m at
// 168 m/us and 105 MHz) later.
ShotV1 EchoShot(const qint32 reflection)
{
    // Both pulses lie within the period of 0 to 3000 samples that open() gives each shot, so a
    // search over the full phase range covers them.
    return PulseShot({{500, -1000}, {1750, reflection}});
}

// The shot as recorded by a device of that FPGA version (before 4.6 the samples are malformed,
// as they are without a version).
ShotV1 WithFpgaVersion(ShotV1 shot, const QString &version)
{
    // The variant gives a copy of the device, so the changed copy has to be set back into the
    // shot. The shot is taken by value and the caller's own stays as it was.
    auto device =
        shot.get(QStringLiteral("Device")).value<CommonDRELM::Entries::Device::DacDeviceV1>();
    device.set(QStringLiteral("Device_FPGAVersion"), version);
    shot.set(QStringLiteral("Device"), QVariant::fromValue(device));
    return shot;
}

// Condenses a progress state into one comparable text: percentage, state, number of shots reported
// and number of responses. After one of three shots it reads "33.33 running 1/1".
QString ProgressText(const DacResultProgressV1 &progress)
{
    return QStringLiteral("%1 %2 %3/%4")
        .arg(progress.get(QStringLiteral("Progress")).toDouble(), 0, 'f', 2)
        .arg(progress.get(QStringLiteral("Finished")).toBool() ? QStringLiteral("finished")
                                                               : QStringLiteral("running"))
        .arg(progress.get(QStringLiteral("Details")).toStringList().size())
        .arg(progress.get(QStringLiteral("ResponseUuids")).toStringList().size());
}

// Texts of progress states in the order they were reported, each once in a row.
class ProgressLog
{
public:
    // May be called from whichever thread delivers a notification, hence the lock. Two reports can
    // read the same state, since a report reads the element as it is by then; the repeat is
    // dropped.
    void add(const QString &state)
    {
        QMutexLocker locker(&mutex);
        if (states.isEmpty() || states.last() != state)
            states << state;
    }
    QStringList values() const
    {
        // The list is returned by value under the lock, so a caller can loop over it while reports
        // still come in.
        QMutexLocker locker(&mutex);
        return states;
    }

private:
    mutable QMutex mutex;
    QStringList states;
};

// Tests the calculator in two ways: search() calls the search directly and returns its candidates,
// while request() appends a request element and leaves the calculator to pick it up and report
// through the progress entry. Both need open() first, which loads the shots, gives each a result
// and creates the calculator last.
class ReflectionCalculatorTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        storage = CreateMeasurementStorage(home.filePath(QStringLiteral("measurement.cdac")));
        ASSERT_TRUE(storage);
        // The length and the velocity define the travel time from which the search window is
        // derived: 2 * 1000 m / 168 m/us at 105 MHz are 1250 samples.
        CableV1 cable;
        cable.set(QStringLiteral("Name"), QStringLiteral("feeder 9"));
        cable.set(QStringLiteral("Length"), 1000.0);
        cable.set(QStringLiteral("Velocity"), 168.0);
        CommonDRELM::Entries::Test::ConfigurationV1 configuration;
        // The configuration refers to the cable by the uuid of its element, so the cable has to be
        // stored before the test that uses it.
        configuration.set(QStringLiteral("CableRef"),
                          Analysis::utils::appendEntryElement(storage, cable));
        CommonDRELM::Entries::Test::TestV1 test;
        test.set(QStringLiteral("Configuration"), QVariant::fromValue(configuration));
        information = StoreTest(storage, test);
        ASSERT_FALSE(information.isIncomplete());
        testUuid = information.getTestUuid();
    }
    void TearDown() override
    {
        // The calculator goes before the context it works on, and the context before the storage.
        // The wait in between lets jobs that are still in the pool end while both exist.
        calculator.reset();
        QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
        analysis.reset();
        AppData()->getStorageInterface()->removeStorage(storage->getName(),
                                                        Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }

    // Opens the test with the shots, each with a DAC result whose first period spans samples
    // 0 to 3000 and the raw noise level, and makes the calculator of the analysis.
    void open(const QList<QPair<QString, ShotV1>> &shots, const int rawNoiseLevel = 0)
    {
        // The shots are handed to the context in memory under uuids chosen by the test, not
        // appended to the storage. This keeps names such as "shot-1" readable in the expected
        // values.
        Analysis::DacTestDataInformation data;
        qint64 timeStamp = 1000;
        for (const auto &[uuid, shot] : shots)
            data.addShot({timeStamp++, uuid, QStringLiteral("shot-entry"), shot});
        analysis = std::make_shared<DacAnalysisContext>(context, nullptr);
        ASSERT_TRUE(analysis->loadTest(information, data));
        name = Testing::UniqueName(QStringLiteral("analysis"));
        // The calculator finds its context through this attribute, so it must exist before the
        // calculator is made. It holds a weak pointer, and the analysis member keeps the context
        // alive.
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(), modulesPath({"dac", "analysis", "instances", name, "ctx"}),
            QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(analysis))));
        const EntryPtr results = analysis->getMonitoredEntry(QStringLiteral("results"));
        for (const auto &shot : shots) {
            DacResultV1 result;
            result.set(QStringLiteral("ShotDataRef"), shot.first);
            // Three crossings make one full period from 0 to 3000 with its middle at 1500. The
            // last one comes back as the period end of the responses.
            result.set(QStringLiteral("ZeroCrossings"),
                       QVariant::fromValue(QVector<int>{0, 1500, 3000}));
            result.set(QStringLiteral("RawNoiseLevel"), rawNoiseLevel);
            results->getManipulationInterface()->appendDataElement(
                quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
                QVariant::fromValue(result), Bramlet::Notification::PostCreate);
        }
        // The calculator is made after the context knows a result for each shot, so a request
        // cannot run ahead of the zero crossings and the noise level it depends on.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                for (const auto &shot : shots)
                    if (!analysis->hasResultForShot(shot.first))
                        return false;
                return true;
            },
            PellwickTests::cWaitMilliseconds));
        calculator = std::make_unique<DacReflectionCalculator>(context, name, nullptr);
    }

    // Searches the whole period of one shot without a request or progress. The 10 equals
    // MaxCandidatesForRatio(20), and 20 is also the default ratio of request(), so both ways
    // search alike.
    DacReflectionCalculator::ReflectionCandidates search(const QString &shot)
    {
        DacReflectionCalculator::ReflectionCandidates candidates;
        calculator->findReflections(shot, 10, 20, 0,
                                    Analysis::utils::ConvertPhaseRangesToSampleIntervals(
                                        analysis, shot, {{0.0, 360.0, 0}}, 0),
                                    candidates);
        return candidates;
    }

    // Appends a request for the shots; its element's uuid.
    QString request(const QStringList &shots, const int ratio = 20)
    {
        // Built as a plain value and then stored as a shared pointer to a const request, which is
        // the type the element has to hold. The append is all that is needed to start the work;
        // the calculator is not called.
        DacAnalysisRequestV1 request;
        request.set(QStringLiteral("ShotDataRefs"), shots);
        request.set(QStringLiteral("PhaseRanges"),
                    QVariant::fromValue(QVector<Shared::DoubleInterval>{{0.0, 360.0, 0}}));
        request.set(QStringLiteral("Ratio"), ratio);
        request.set(QStringLiteral("ReflectionDeadTime"), quint64(0));
        return analysis->getMonitoredEntry(QStringLiteral("analysis_request"))
            ->getManipulationInterface()
            ->appendDataElement(
                quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
                QVariant::fromValue(std::make_shared<const DacAnalysisRequestV1>(request)),
                Bramlet::Notification::PostCreate);
    }

    EntryPtr entryOf(const QString &classification) const
    {
        // Entries are found by classification and test uuid, so a test that switches to another
        // stored test must also replace testUuid.
        return AppData()->getDataEntryInterface()->getDataEntryByName(classification, testUuid);
    }
    QList<DacResultProgressV1> progresses() const
    {
        // Elements that hold no progress are skipped. The values are copies, so later writes of
        // the calculator do not change a list already taken.
        QList<DacResultProgressV1> values;
        for (const ElementPtr &element : Elements(entryOf(DacResultProgressV1::Category())))
            if (const auto progress = ValueOf<DacResultProgressV1Ptr>(element))
                values << *progress;
        return values;
    }
    // Waits until count progress elements exist and the last one is finished.
    bool waitForFinished(const int count) const
    {
        // The count has to match exactly, so a surplus element makes the wait time out. It must be
        // at least 1: the size check is what keeps last() away from an empty list.
        return Testing::WaitUntil(
            [&] {
                const auto values = progresses();
                return values.size() == count &&
                       values.last().get(QStringLiteral("Finished")).toBool();
            },
            PellwickTests::cWaitMilliseconds);
    }

    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> storage;
    QString testUuid;
    Analysis::DacTestInformation information;
    std::shared_ptr<DacAnalysisContext> analysis;
    QString name;
    std::unique_ptr<DacReflectionCalculator> calculator;
};

TEST_F(ReflectionCalculatorTest, HalfSizeEchoOfACableLengthIsOneCandidateAtTheCableEnd)
{
    // The first two shots differ only in the FPGA version; the third has an echo of twice its
    // pulse.
    open({{QStringLiteral("echo"), EchoShot(-500)},
          {QStringLiteral("clean echo"), WithFpgaVersion(EchoShot(-500), QStringLiteral("4.6"))},
          {QStringLiteral("growing"), EchoShot(-2000)}});

    const auto candidates = search(QStringLiteral("echo"));
    ASSERT_EQ(candidates.size(), 1);
    const auto &candidate = candidates.first();
    EXPECT_EQ(candidate.signalPeak.peak(), 500u);
    EXPECT_EQ(candidate.reflectionPeak.peak(), 1750u);
    // Counted from the pulse at 500: 500 - 125 = 375 and 500 + 1375 = 1875. The echo at 1750 falls
    // inside.
    EXPECT_EQ(candidate.window, (Shared::Interval<quint64>{375, 1875, 0}))
        << "125 samples before and 1375 after: a tenth and 1.1 times the cable's travel time";
    // The level halves from 1000 to 500 over 1250 samples, so the damping per sample is ln(1000 /
    // 500) / 1250.
    EXPECT_NEAR(candidate.dampingCurve.dampingFactorAlpha(), std::log(2.0) / 1250.0, 1e-15);
    EXPECT_FALSE(candidate.hasCalibration);
    EXPECT_TRUE(candidate.hasMalformedSamples) << "no FPGA version";
    // 1250 samples at 105 MHz last 11.905 us, in which the pulse covers 2000 m at 168 m/us. That
    // is the way there and back, so the reflection lies at 1000 m.
    EXPECT_NEAR(Analysis::utils::CalculateReflectionDistance(candidate, 105e6, 168.0, 1000.0, false,
                                                             false, true),
                1000.0, 1e-6);

    // Version 4.6 is the lower limit for well-formed samples and is itself included. The echo is
    // found at the same sample either way.
    const auto clean = search(QStringLiteral("clean echo"));
    ASSERT_EQ(clean.size(), 1);
    EXPECT_FALSE(clean.first().hasMalformedSamples);
    EXPECT_EQ(clean.first().reflectionPeak.peak(), 1750u);

    // From 1000 to 2000 the formula would give ln(1000 / 2000) / 1250, a negative damping, so the
    // pair is dropped.
    EXPECT_TRUE(search(QStringLiteral("growing")).isEmpty())
        << "an echo larger than its pulse has no damping sign of a reflection";
}

TEST_F(ReflectionCalculatorTest, NoiseLevelOfTheResultTimesTheSnrIsThePeakThreshold)
{
    // The thresholds are 400 * 2 = 800, above the pulse of 700, and 400 * 1.5 = 600, below it. The
    // echo of 350 lies under 600 as well and is still found in the last row, so the threshold
    // applies to the incident pulse and not to its reflection.
    const struct
    {
        const char *name;
        int rawNoiseLevel;
        // An invalid value means that the attribute is not created and the default applies. Once
        // created it stays for the following rows, so the row that sets it comes last.
        QVariant snr;
        int candidates;
    } cases[] = {
        {"no noise: every pulse", 0, QVariant(), 1},
        {"noise 400 at the default SNR of 2 hides a pulse of 700", 400, QVariant(), 0},
        {"noise 400 at SNR 1.5 does not", 400, 1.5, 1},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // open() replaces the context before the calculator, so the old calculator is taken down
        // first, while the context it uses still exists.
        calculator.reset();
        analysis.reset();
        const QString snrPath = modulesPath({"dac", "analysis", "current_analysis_snr_value"});
        if (row.snr.isValid()) {
            ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), snrPath, row.snr));
        }
        open({{QStringLiteral("quiet"), PulseShot({{500, -700}, {1750, -350}})}},
             row.rawNoiseLevel);
        EXPECT_EQ(search(QStringLiteral("quiet")).size(), row.candidates);
    }
}

TEST(ReflectionCalculator, CandidateLimitIsHalfTheRatioWithinFiveAndFifty)
{
    // Half the ratio in whole numbers, then held between 5 and 50: 20 gives 10, 5 gives 2 and is
    // raised to 5, 150 gives 75 and is cut to 50. The odd 11 rounds down to 5, and 12 is the first
    // ratio to rise above the lower limit.
    const struct
    {
        int ratio;
        int limit;
    } cases[] = {{20, 10}, {5, 5}, {150, 50}, {0, 5}, {100, 50}, {11, 5}, {12, 6}};
    for (const auto &row : cases)
        EXPECT_EQ(DacReflectionCalculator::MaxCandidatesForRatio(row.ratio), row.limit)
            << "ratio " << row.ratio;
}

TEST_F(ReflectionCalculatorTest, RequestOfThreeShotsReportsEachShotAndEndsFinished)
{
    // The third shot has an echo larger than its pulse and so yields no candidate. It shows that
    // such a shot still counts in the progress and gets a response.
    open({{QStringLiteral("shot-1"), EchoShot(-500)},
          {QStringLiteral("shot-2"), EchoShot(-400)},
          {QStringLiteral("shot-3"), EchoShot(-2000)}});
    // Every write of the progress, read when the core reports it. Each write is a value of its
    // own, so a report shows the write it belongs to or a later one. The reports may still run
    // after the test: they hold what they touch.
    const EntryPtr progressEntry = entryOf(DacResultProgressV1::Category());
    // The entry has to exist before the first request, because the examiners below are registered
    // on its uuid.
    ASSERT_TRUE(progressEntry);
    const auto seen = std::make_shared<ProgressLog>();
    // The last part of a notified path is the uuid of the element. The progress is read from the
    // element itself, not from the notification, so a report can show a newer state than the one
    // that caused it.
    const auto record = [seen, progressEntry](const QString &path) {
        const QStringList parts = AppConfig()->getPathElementsFromPath(path);
        const auto element =
            parts.isEmpty()
                ? nullptr
                : progressEntry->getQueryInterface()->getDataElementByUuid(parts.last());
        if (const auto progress = ValueOf<DacResultProgressV1Ptr>(element))
            seen->add(ProgressText(*progress));
    };
    const auto notifications = AppData()->getNotificationInterface();
    // The wildcard covers the elements of this entry, whose uuids are not known before the request
    // is made.
    const QString elements =
        AppConfig()->getPathFromPathElements({progressEntry->getUuid(), QStringLiteral("*")});
    // Both examiners are needed: the first state arrives with the creation of the element, and the
    // later ones are updates of the same element. They are registered before the request so that
    // the first state is not lost.
    const auto created = notifications->registerCreateExaminer(
        elements,
        [record](const QString &path, const Bramlet::Notification::CreatePoint &, const bool &) {
            record(path);
        },
        Bramlet::Notification::PostCreate);
    const auto updated = notifications->registerUpdateExaminer(
        elements,
        [record](const QString &path, const Bramlet::Notification::UpdatePoint &,
                 const Bramlet::Notification::UpdateResult &, const QVariant &,
                 const QVariant &) { record(path); },
        Bramlet::Notification::PostUpdate);

    const QString requestUuid =
        request({QStringLiteral("shot-1"), QStringLiteral("shot-2"), QStringLiteral("shot-3")});
    // One element serves the whole request and is rewritten after each shot, so the count stays at
    // 1.
    ASSERT_TRUE(waitForFinished(1));
    const DacResultProgressV1 last = progresses().last();
    EXPECT_EQ(last.get(QStringLiteral("TaskId")).toString(), QStringLiteral("ReflectionRequest"));
    EXPECT_EQ(last.get(QStringLiteral("Reference")).toString(), requestUuid);
    EXPECT_EQ(last.get(QStringLiteral("Details")).toStringList(),
              (QStringList{QStringLiteral("shot-1"), QStringLiteral("shot-2"),
                           QStringLiteral("shot-3")}));
    const QStringList responseUuids = last.get(QStringLiteral("ResponseUuids")).toStringList();
    ASSERT_EQ(responseUuids.size(), 3);

    // The writes in order: 0 % at the append, before the second and third shot, finished.
    const QStringList expected{
        QStringLiteral("0.00 running 0/0"), QStringLiteral("33.33 running 1/1"),
        QStringLiteral("66.67 running 2/2"), QStringLiteral("100.00 finished 3/3")};
    // The entry can already be finished while its notifications are still on their way, so the log
    // gets a wait of its own.
    ASSERT_TRUE(Testing::WaitUntil([&] { return seen->values().endsWith(expected.last()); },
                                   PellwickTests::cWaitMilliseconds));
    // The log must be an ordered selection of the expected states. Seeing 0.00, 66.67 and 100.00
    // passes with positions 0, 2 and 3, as a state may be skipped; 33.33 after 66.67 finds no
    // match further on, runs the position to 4 and fails, as an unknown text would.
    int position = 0;
    for (const QString &write : seen->values()) {
        while (position < expected.size() && expected.at(position) != write)
            ++position;
        EXPECT_LT(position, expected.size()) << write.toStdString() << " out of order";
    }

    // One response per shot with the request's ranges and the shot's candidates.
    const int candidates[] = {1, 1, 0};
    for (int index = 0; index < 3; ++index) {
        // The context may learn of a response later than the progress names it. The wait also
        // guards the pointer that is dereferenced below.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return analysis->getAnalysisResponse(responseUuids.at(index)) != nullptr; },
            PellwickTests::cWaitMilliseconds));
        const DacAnalysisResponseV1ConstPtr response =
            analysis->getAnalysisResponse(responseUuids.at(index));
        // Details and ResponseUuids run in parallel: the same index means the same shot in both.
        EXPECT_EQ(response->get(QStringLiteral("ShotDataRef")).toString(),
                  last.get(QStringLiteral("Details")).toStringList().at(index));
        EXPECT_EQ(response->get(QStringLiteral("Reference")).toString(), requestUuid);
        EXPECT_EQ(response->get(QStringLiteral("PeriodEndSampleIndex")).toLongLong(), 3000);
        // The third shot has a response with an empty candidate list, not a missing response.
        EXPECT_EQ(response->get(QStringLiteral("ReflectionCandidates"))
                      .value<DacReflectionCalculator::ReflectionCandidates>()
                      .size(),
                  candidates[index]);
    }
}

TEST_F(ReflectionCalculatorTest, SecondRequestWaitsForTheFirstAndRewritesItsResponses)
{
    QList<QPair<QString, ShotV1>> shots;
    QStringList uuids;
    for (int index = 0; index < 6; ++index) {
        uuids << QStringLiteral("shot-%1").arg(index);
        shots << qMakePair(uuids.last(), EchoShot(-500));
    }
    open(shots);
    const EntryPtr progressEntry = entryOf(DacResultProgressV1::Category());
    ASSERT_TRUE(progressEntry);
    // When the second progress element appears, the first one must be finished.
    const auto firstAtSecondStart = std::make_shared<ProgressLog>();
    const auto created = AppData()->getNotificationInterface()->registerCreateExaminer(
        AppConfig()->getPathFromPathElements({progressEntry->getUuid(), QStringLiteral("*")}),
        [firstAtSecondStart,
         progressEntry](const QString &, const Bramlet::Notification::CreatePoint &, const bool &) {
            // The creation that brings the entry to two elements marks the start of the second
            // request. Reports that read another number of elements record nothing.
            const auto elements = Elements(progressEntry);
            if (elements.size() == 2)
                if (const auto first = ValueOf<DacResultProgressV1Ptr>(elements.first()))
                    firstAtSecondStart->add(ProgressText(*first));
        },
        Bramlet::Notification::PostCreate);

    // The append starts the first run. The direct call then hands in the same uuid again while
    // that run may still be busy, so there are two runs over the same shots.
    const QString requestUuid = request(uuids);
    calculator->onNewRequestReceived(requestUuid);
    // Each run has a progress element of its own, hence two.
    ASSERT_TRUE(waitForFinished(2));
    const auto values = progresses();
    ASSERT_TRUE(values.first().get(QStringLiteral("Finished")).toBool());
    EXPECT_EQ(values.first().get(QStringLiteral("ResponseUuids")),
              values.last().get(QStringLiteral("ResponseUuids")))
        << "the second request reports the response elements of the first";
    // Six and not twelve: the second run writes into the responses of the first.
    EXPECT_EQ(Elements(entryOf(DacAnalysisResponseV1::Category())).size(), 6);
    // The report of the second creation may come later than the finished progress. Without this
    // wait the loop below could pass over an empty log.
    ASSERT_TRUE(Testing::WaitUntil([&] { return !firstAtSecondStart->values().isEmpty(); },
                                   PellwickTests::cWaitMilliseconds));
    for (const QString &state : firstAtSecondStart->values())
        EXPECT_EQ(state, QStringLiteral("100.00 finished 6/6"));
}

TEST_F(ReflectionCalculatorTest, RequestsThatCannotBeServedStillFinishWithAWarning)
{
    open({{QStringLiteral("shot-1"), EchoShot(-500)}});
    // Each row issues its request and returns the uuid that the progress must name as its
    // reference.
    const struct
    {
        const char *name;
        std::function<QString()> makeRequest;
    } cases[] = {
        {"an empty request", [&] { return request({}); }},
        {"a request the context does not know",
         [&] {
             // There is no element with this uuid, so no append can announce it and the calculator
             // is called directly.
             calculator->onNewRequestReceived(QStringLiteral("no-such-request"));
             return QStringLiteral("no-such-request");
         }},
        {"a request element that holds no request",
         [&] {
             // The element exists and is announced like a normal request, but it holds a string,
             // so its uuid is known and its content cannot be read as a request.
             return analysis->getMonitoredEntry(QStringLiteral("analysis_request"))
                 ->getManipulationInterface()
                 ->appendDataElement(quint64(QDateTime::currentMSecsSinceEpoch()),
                                     Bramlet::AppData::parsed, QStringLiteral("not a request"),
                                     Bramlet::Notification::PostCreate);
         }},
    };
    // The rows share one analysis and their progress elements add up in the same entry, so the
    // expected number grows by one per row.
    int count = 0;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // A new capture for each row keeps a warning of the previous row from counting for this
        // one.
        Testing::LogCapture log;
        const QString requestUuid = row.makeRequest();
        ASSERT_TRUE(waitForFinished(++count));
        const DacResultProgressV1 last = progresses().last();
        EXPECT_EQ(last.get(QStringLiteral("Reference")).toString(), requestUuid);
        // With no shots to divide by, the progress still ends at 100 and finished, so whoever
        // waits for the request is released.
        EXPECT_EQ(ProgressText(last), QStringLiteral("100.00 finished 0/0"));
        // The empty request in the first row is known and readable and must not log the warning;
        // the two rows after it must.
        EXPECT_EQ(log.contains(QStringLiteral("processRequest() unknown or unreadable analysis "
                                              "request ") +
                               requestUuid),
                  count > 1);
    }
}

TEST_F(ReflectionCalculatorTest, TestWithoutCableFinishesItsRequestsAtOnce)
{
    // Replaces the test of SetUp(), which has a cable, by one without a configuration. This has to
    // come before open(), which loads the information, and testUuid must follow because entryOf()
    // looks entries up by it.
    information = StoreTest(storage, CommonDRELM::Entries::Test::TestV1());
    testUuid = information.getTestUuid();
    open({{QStringLiteral("shot-1"), EchoShot(-500)}});
    request({QStringLiteral("shot-1")});
    ASSERT_TRUE(waitForFinished(1));
    // The request names a shot, yet none is reported: the 0/0 shows that it ended without
    // searching, and the entry of the responses stays empty.
    EXPECT_EQ(ProgressText(progresses().last()), QStringLiteral("100.00 finished 0/0"));
    EXPECT_TRUE(Elements(entryOf(DacAnalysisResponseV1::Category())).isEmpty());
}

TEST_F(ReflectionCalculatorTest, DestructionStopsTheRunningRequestBetweenShots)
{
    QList<QPair<QString, ShotV1>> shots;
    QStringList uuids;
    const ShotV1 shot = PulseShot({{500, -1000}, {1750, -500}}, 200000);
    // 200 shots give the request enough work to be still running when the first shot is reported.
    for (int index = 0; index < 200; ++index) {
        uuids << QStringLiteral("shot-%1").arg(index);
        shots << qMakePair(uuids.last(), shot);
    }
    open(shots);
    request(uuids);
    // Waits for the first reported shot, so that the destruction meets a request in progress and
    // not one that has yet to begin.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const auto values = progresses();
            return !values.isEmpty() &&
                   !values.last().get(QStringLiteral("Details")).toStringList().isEmpty();
        },
        PellwickTests::cWaitMilliseconds));
    // Destruction has to return after the job has written its last progress. That is why the
    // values are read next without a wait.
    calculator.reset();
    // Nothing of the job is left to run: the last write is its finished progress.
    const auto values = progresses();
    ASSERT_EQ(values.size(), 1);
    EXPECT_TRUE(values.last().get(QStringLiteral("Finished")).toBool());
    // Fewer than 200 shots together with the finished flag show that the request was cut short and
    // still closed its progress. If all the shots had been searched before the reset, this check
    // would fail.
    EXPECT_LT(values.last().get(QStringLiteral("Details")).toStringList().size(), 200);
}

} // namespace
} // namespace AnalysisTests
