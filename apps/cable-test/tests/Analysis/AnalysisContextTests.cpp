// The analysis context of a test of a real SQLite measurement file: its entries and signals, its
// visitor, the shot and cable-structure calculators that write into it, and the release of its
// entries.
#include "AnalysisTestSupport.h"

#include <Analysis/Calculators/DacAnalysisCableStructureCalculator.h>
#include <Analysis/Calculators/DacShotCalculator.h>
#include <Analysis/DacAnalysisContext.h>
#include <Analysis/DacAnalysisContextVisitor.h>
#include <Analysis/utils/ShotSignalUtilities.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <Catalog/DacCatalogStorage.h>

#include <DoubleVectorParser.h>

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CableJointV1.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Testing/SyntheticShots.h>

#include <QSignalSpy>
#include <QThreadPool>

#include <algorithm>
#include <optional>

namespace AnalysisTests {
namespace {

using Analysis::DacAnalysisContext;
using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Entries::Test::DacResultV1;
using CommonDRELM::Entries::Test::ShotV1;
using StoragePtr = std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface>;

// Gives each test a fresh measurement file with two cables and one test that refers to the first
// of them. The helpers build loaded contexts and append elements the way other parts of the
// program would.
class AnalysisContextTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        // Comes before the first append, since the entries below are written and read back as
        // parsed objects.
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        storage = CreateMeasurementStorage(home.filePath(QStringLiteral("measurement.cdac")));
        ASSERT_TRUE(storage);
        // Kept as a string so that TearDown can remove the storage by name.
        storageName = storage->getName();

        CableV1 cable;
        cable.set(QStringLiteral("Name"), QStringLiteral("feeder 7"));
        cableUuid = Analysis::utils::appendEntryElement(storage, cable);
        // The same content under a second uuid. No configuration refers to it, which lets a test
        // check that changes of a foreign cable are ignored.
        otherCableUuid = Analysis::utils::appendEntryElement(storage, cable);
        CommonDRELM::Entries::Test::ConfigurationV1 configuration;
        configuration.set(QStringLiteral("CableRef"), cableUuid);
        // Set before the test is appended, so the stored element already carries the cable
        // reference.
        test.set(QStringLiteral("Configuration"), QVariant::fromValue(configuration));
        testUuid = Analysis::utils::appendEntryElement(storage, test);
        ASSERT_FALSE(testUuid.isEmpty());
        testEntry = Analysis::utils::getOrCreateStorageEntry<CommonDRELM::Entries::Test::TestV1>(
            AppData(), storage, 0, Bramlet::AppData::LoadNoData);
        ASSERT_TRUE(testEntry);
        // Holds its own copy of the test, so later changes of the fixture's member do not reach a
        // loaded context.
        information = Analysis::DacTestInformation(
            storageName, testEntry->getUuid(), testUuid,
            std::make_shared<CommonDRELM::Entries::Test::TestV1>(test));
    }
    void TearDown() override
    {
        // Jobs in the global pool may still use the storage, so they get time to end before it is
        // removed.
        QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
        AppData()->getStorageInterface()->removeStorage(storageName,
                                                        Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }

    std::unique_ptr<DacAnalysisContext> loaded(const Analysis::DacTestDataInformation &data = {})
    {
        // The local variable hides the fixture's member of the same name, even inside its own
        // initializer, which is why the member is fetched through context_().
        auto context = std::make_unique<DacAnalysisContext>(context_(), nullptr);
        // A failed load is recorded as a test failure, yet the context is still returned, so the
        // calling test goes on.
        EXPECT_TRUE(context->loadTest(information, data));
        return context;
    }
    Shared::GuiContexts::ReaderInterface::ConstPtr context_() const { return context; }
    // Counts the entries whose name is the test's uuid under any first path element; the name is
    // what ties them to the test.
    int entriesNamedByTest() const
    {
        return AppData()
            ->getDataEntryInterface()
            ->queryDataEntries(
                AppConfig()->getPathFromPathElements({QStringLiteral("*"), testUuid}))
            .size();
    }
    // Returns the uuid of the new element, which the tests compare with the arguments of the
    // signals.
    static QString append(const EntryPtr &entry, const QVariant &value)
    {
        return entry->getManipulationInterface()->appendDataElement(
            quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed, value,
            Bramlet::Notification::PostCreate);
    }
    // Sets a shot reference and a frequency only. The zero crossings stay at their default, which
    // the period check in the signal test depends on.
    static QVariant resultFor(const QString &shotUuid, double frequency)
    {
        DacResultV1 result;
        result.set(QStringLiteral("ShotDataRef"), shotUuid);
        result.set(QStringLiteral("Frequency"), frequency);
        return QVariant::fromValue(result);
    }

    QString storageName;
    StoragePtr storage;
    QString cableUuid;
    QString otherCableUuid;
    CommonDRELM::Entries::Test::TestV1 test;
    QString testUuid;
    EntryPtr testEntry;
    Analysis::DacTestInformation information;
};

// Covers two states without a usable test: a context that was never loaded and one whose load
// fails. Both must answer queries with null or empty results.
TEST_F(AnalysisContextTest, MissingStorageLeavesTheTestNotFound)
{
    DacAnalysisContext never(context, nullptr);
    EXPECT_TRUE(never.isTestDataEmpty());
    EXPECT_FALSE(never.getMonitoredEntry(QStringLiteral("results")));

    DacAnalysisContext missing(context, nullptr);
    // Only the storage name is wrong; the entry, the uuid and the test itself are valid, so the
    // failure can come from nothing but the missing storage.
    EXPECT_FALSE(missing.loadTest(Analysis::DacTestInformation(QStringLiteral("no such file"),
                                                               testEntry->getUuid(), testUuid,
                                                               information.getTestEntry()),
                                  {}));
    EXPECT_FALSE(missing.isTestValid());
    EXPECT_FALSE(missing.getMonitoredEntry(QStringLiteral("cable")));
    EXPECT_TRUE(missing.isTestDataEmpty());
    EXPECT_EQ(DacAnalysisContext::TestStatusDescription(DacAnalysisContext::TestNotFound),
              QStringLiteral("The specified test could not be found!"));
}

TEST_F(AnalysisContextTest, LoadedTestHasItsVolatileEntriesAndCable)
{
    const auto context = loaded();
    EXPECT_TRUE(context->isTestValid());
    EXPECT_TRUE(context->isTestDataEmpty()) << "no shots, no entry paths";
    // One row per entry that loading has to create. A capacity of 0 does not mean that nothing
    // fits: the results entry, which has it, holds two elements at once in the signal test below.
    const struct
    {
        const char *monitor;
        QString classification;
        quint64 capacity;
    } rows[] = {
        {"results", QStringLiteral("drelm_dac_shot_dac_result"), 0},
        {"pattern", QStringLiteral("drelm_dac_pattern"), 1},
        {"test_summary", CommonDRELM::Entries::Test::DacTestSummaryV1::Category(), 1},
        {"shot_pulses", QStringLiteral("drelm_dac_shot_pulses"), 1},
        {"analysis_request", QStringLiteral("drelm_dac_analysis_request"), 1},
        {"analysis_response",
         CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::Category(), 0},
    };
    for (const auto &row : rows) {
        const EntryPtr entry = context->getMonitoredEntry(QString::fromLatin1(row.monitor));
        ASSERT_TRUE(entry) << row.monitor;
        // The release test depends on this naming, as it finds the entries by the uuid of the
        // test.
        EXPECT_EQ(entry->getName(), testUuid) << row.monitor;
        EXPECT_EQ(entry->getClassification(), row.classification) << row.monitor;
        EXPECT_EQ(entry->getCapacity(), row.capacity) << row.monitor;
        EXPECT_EQ(entry->getPersistence(), Bramlet::AppData::PersistenceType(2)) << row.monitor;
    }
    const EntryPtr cableEntry = context->getMonitoredEntry(QStringLiteral("cable"));
    ASSERT_TRUE(cableEntry);
    // The cable entry is looked up by content and not by name: it has to hold the element the
    // configuration refers to.
    EXPECT_TRUE(cableEntry->getQueryInterface()->getDataElementByUuid(cableUuid));
    EXPECT_EQ(context->getTestContent().getCable().get(QStringLiteral("Name")).toString(),
              QStringLiteral("feeder 7"));
    EXPECT_FALSE(context->getMonitoredEntry(QStringLiteral("no such monitor")));
}

// Follows the path from an element appended or updated in a watched entry to the signal of the
// context, including which uuids the signal carries and which changes must stay silent.
TEST_F(AnalysisContextTest, ChangesOfTheWatchedEntriesBecomeSignals)
{
    const auto context = loaded();
    QSignalSpy results(context.get(), &DacAnalysisContext::resultAdded);
    const EntryPtr resultsEntry = context->getMonitoredEntry(QStringLiteral("results"));
    const QString first = append(resultsEntry, resultFor(QStringLiteral("shot-1"), 50.0));
    // The signal may already have arrived before wait() starts. In that case wait() runs into its
    // timeout and the size check still accepts the one signal.
    ASSERT_TRUE(results.wait(PellwickTests::cWaitMilliseconds) || results.size() == 1);
    const QString second = append(resultsEntry, resultFor(QStringLiteral("shot-1"), 51.0));
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return results.size() == 2; }, PellwickTests::cWaitMilliseconds));
    // The first argument is the shot the result belongs to, the second the uuid of the result
    // element. Both results name the same shot and differ in the second argument.
    EXPECT_EQ(results.at(0), (QVariantList{QStringLiteral("shot-1"), first}));
    EXPECT_EQ(results.at(1), (QVariantList{QStringLiteral("shot-1"), second}));
    ASSERT_TRUE(context->getResultForShot(QStringLiteral("shot-1")));
    // With two results for one shot the later one counts: 51, not 50.
    EXPECT_EQ(context->getResultForShot(QStringLiteral("shot-1"))->frequency(), 51.0);
    EXPECT_FALSE(context->getResultForShot(QStringLiteral("shot-2")));

    // An update of an existing result reports the same uuids again.
    resultsEntry->getQueryInterface()
        ->getDataElementByUuid(first)
        ->getManipulationInterface()
        ->updateElement(Bramlet::AppData::parsed, resultFor(QStringLiteral("shot-1"), 52.0),
                        quint64(QDateTime::currentMSecsSinceEpoch()), true,
                        Bramlet::Notification::AnyUpdatePoint);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return results.size() == 3; }, PellwickTests::cWaitMilliseconds));
    EXPECT_EQ(results.at(2), (QVariantList{QStringLiteral("shot-1"), first}));
    // The context is owned by the unique_ptr, so the shared pointer made for this call gets a
    // deleter that does nothing; otherwise the context would be deleted twice.
    EXPECT_EQ(Analysis::utils::ExtractPeriodIntervalFromShot(
                  std::shared_ptr<const DacAnalysisContext>(context.get(), [](auto *) {}),
                  QStringLiteral("shot-1"), 0),
              Analysis::utils::SampleInterval{})
        << "a result without three zero crossings has no period";

    // The other entries signal their own changes.
    QSignalSpy requests(context.get(), &DacAnalysisContext::analysisRequestAdded);
    const QString request =
        append(context->getMonitoredEntry(QStringLiteral("analysis_request")),
               QVariant::fromValue(CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1()));
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return !requests.isEmpty(); }, PellwickTests::cWaitMilliseconds));
    EXPECT_EQ(requests.first().first().toString(), request);

    // Only an update of the test's own cable element is reported.
    QSignalSpy cables(context.get(), &DacAnalysisContext::cableUpdated);
    const EntryPtr cableEntry = context->getMonitoredEntry(QStringLiteral("cable"));
    // The foreign cable is changed first. If its change were reported, it would be ahead of the
    // right one, and the checks on the count and the first uuid would fail.
    for (const QString &uuid : {otherCableUuid, cableUuid})
        cableEntry->getQueryInterface()
            ->getDataElementByUuid(uuid)
            ->getManipulationInterface()
            ->setActive(false, Bramlet::Notification::AnyUpdatePoint);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return !cables.isEmpty(); }, PellwickTests::cWaitMilliseconds));
    // Delivers events that are still queued, so a surplus signal has its chance to arrive before
    // the count is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(cables.size(), 1);
    EXPECT_EQ(cables.first().first().toString(), cableUuid);
}

// Checks that shots appended after loading are reported and that calibrations are found by uuid
// although the test data does not mention them.
TEST_F(AnalysisContextTest, ShotEntriesAndCalibrationsOfTheStorageAreReached)
{
    using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
    const QString calibration = Analysis::utils::appendEntryElement(storage, DacTdrCalibrationV1());
    const QString firstShot = Analysis::utils::appendEntryElement(storage, ShotV1());
    const EntryPtr shotEntry = Analysis::utils::getOrCreateStorageEntry<ShotV1>(
        AppData(), storage, 0, Bramlet::AppData::LoadNoData);
    ASSERT_TRUE(shotEntry);
    Analysis::DacTestDataInformation data;
    // Uses the uuid of the real shot entry, because the context has to report an element that is
    // appended to that entry later.
    data.addShot({1, firstShot, shotEntry->getUuid(), ShotV1()});

    const auto context = loaded(data);
    EXPECT_FALSE(context->isTestDataEmpty());
    QSignalSpy shots(context.get(), &DacAnalysisContext::shotAdded);
    const QString secondShot = append(shotEntry, QVariant::fromValue(ShotV1()));
    // The first shot's own addition can still be reported late, before the second.
    const auto reported = [&](const QString &uuid) {
        // Searches all reported uuids instead of comparing a count or the last signal, so a late
        // report of the first shot does no harm.
        return std::any_of(shots.cbegin(), shots.cend(), [&](const QList<QVariant> &arguments) {
            return arguments.first().toString() == uuid;
        });
    };
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return reported(secondShot); }, PellwickTests::cWaitMilliseconds));

    EXPECT_TRUE(context->getTdrCalibrationElement(calibration));
    EXPECT_TRUE(context->getTdrCalibration(calibration));
    // A uuid that exists in the same storage but belongs to a shot must not pass for a
    // calibration.
    EXPECT_FALSE(context->getTdrCalibrationElement(firstShot));
}

// A screen awaits the file's calibrations: once the unloaded entry is there again the elements
// come in the order asked for, null for a uuid no entry holds.
TEST_F(AnalysisContextTest, TdrCalibrationsAreAwaitedInTheOrderAskedFor)
{
    using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
    const QString older = Analysis::utils::appendEntryElement(storage, DacTdrCalibrationV1());
    const QString newer = Analysis::utils::appendEntryElement(storage, DacTdrCalibrationV1());
    const EntryPtr entry = Analysis::utils::getOrCreateStorageEntry<DacTdrCalibrationV1>(
        AppData(), storage, 0, Bramlet::AppData::LoadNoData);
    ASSERT_TRUE(entry);
    const QString entryUuid = entry->getUuid();
    const auto context = loaded();
    // With the entry unloaded the calibrations cannot be handed over at once. The next line makes
    // sure that the test really starts from this state.
    ASSERT_TRUE(storage->getManipulationInterface()->unloadDataEntry(entryUuid));
    ASSERT_FALSE(AppData()->getDataEntryInterface()->getDataEntryByUuid(entryUuid));

    // Has to live until the callback has run, which the wait below ensures.
    QObject receiver;
    // The optional tells a callback that has not run yet from one that delivered an empty list.
    std::optional<QList<DacAnalysisContext::ElementPtr>> handed;
    // The order asked for is the reverse of the order of appending, with an unknown uuid between
    // the two, so elements returned in storage order or with the gap left out would be noticed.
    context->awaitTdrCalibrationElements(
        &receiver, {newer, QStringLiteral("{no-such-calibration}"), older},
        [&handed](const QList<DacAnalysisContext::ElementPtr> &elements) { handed = elements; });
    ASSERT_TRUE(Testing::WaitUntil([&handed] { return handed.has_value(); },
                                   PellwickTests::cWaitMilliseconds));
    ASSERT_EQ(handed->size(), 3);
    ASSERT_TRUE(handed->at(0) && handed->at(2));
    EXPECT_EQ(handed->at(0)->getUuid(), newer);
    EXPECT_FALSE(handed->at(1));
    EXPECT_EQ(handed->at(2)->getUuid(), older);
    EXPECT_TRUE(DacAnalysisContext::TdrCalibrationOf(handed->at(2)));
    EXPECT_FALSE(DacAnalysisContext::TdrCalibrationOf(nullptr));
}

// Two contexts of one test share its entries, and only the release of the last one may remove
// them.
TEST_F(AnalysisContextTest, EntriesOfTheTestGoWithItsLastContext)
{
    auto first = loaded();
    auto preview = loaded();
    // An entry another object made under the test's name goes with them.
    ASSERT_TRUE(CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        QStringLiteral("drelm_dac_cable_structure"), Bramlet::AppData::CategoryType(1),
        QStringLiteral("structure"), testUuid, QString(), Bramlet::AppData::PersistenceType(2), 1));
    // Seven are the six entries listed in the load test plus the structure entry made here. The
    // second context adds none of its own.
    EXPECT_EQ(entriesNamedByTest(), 7);
    preview.reset();
    EXPECT_EQ(entriesNamedByTest(), 7) << "the open analysis keeps its entries";
    EXPECT_TRUE(first->getMonitoredEntry(QStringLiteral("results")));
    first.reset();
    // The structure entry, which no context created, has to be gone as well.
    EXPECT_EQ(entriesNamedByTest(), 0);
}

// Runs the whole chain: a context published under an instance name, visitors that find it by this
// name, and the calculator that writes results and the summary into its entries. The instance name
// is unique, so other instances cannot interfere.
TEST_F(AnalysisContextTest, ShotCalculatorWritesOneResultPerShotAndTheSummary)
{
    Testing::SyntheticShotSpec spec;
    spec.sampleRate = 20e6;
    spec.pulses = {30, 40};
    const ShotV1 shot = Testing::MakeSyntheticShot(spec);
    Analysis::DacTestDataInformation data;
    data.addShot({1000, QStringLiteral("shot-1"), QStringLiteral("shot-entry"), shot});

    // Shared and not unique ownership, because the attribute below holds a weak pointer. The test
    // has to keep this pointer for as long as the visitors and the calculator need the context.
    const std::shared_ptr<DacAnalysisContext> analysis = loaded(data);
    const QString name = Testing::UniqueName(QStringLiteral("analysis"));
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), modulesPath({"dac", "analysis", "instances", name, "ctx"}),
        QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(analysis))));

    Analysis::DacAnalysisContextVisitor visitor(context, name);
    EXPECT_EQ(visitor.getAnalysisContext(), analysis);
    // A visitor for an unused instance name finds no context and, as checked below, hears nothing
    // of selections made in the first instance.
    Analysis::DacAnalysisContextVisitor other(context, name + QStringLiteral("-other"));
    EXPECT_FALSE(other.hasAnalysisContext());
    QSignalSpy shots(visitor.getNotifier(),
                     &Analysis::DacAnalysisContextNotifier::currentShotChanged);
    QSignalSpy otherShots(other.getNotifier(),
                          &Analysis::DacAnalysisContextNotifier::currentShotChanged);
    const QString selected = visitor.getAnalysisGuiContextVisitor().getAttributePath(
        Shared::GuiContexts::Modules, "selected_dac_shot_uuid");
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), selected, QStringLiteral("shot-1")));
    // Creating and writing use the same value. The checks ask for at least one signal and look at
    // the last, so it does not matter whether one step or both are reported.
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), selected, QStringLiteral("shot-1")));
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return !shots.isEmpty(); }, PellwickTests::cWaitMilliseconds));
    EXPECT_EQ(shots.last().first().toString(), QStringLiteral("shot-1"));
    EXPECT_EQ(visitor.getSelectedShotUuid(), QStringLiteral("shot-1"));
    EXPECT_TRUE(otherShots.isEmpty());
    // The calibration selection has no signal; it is read when needed.
    QSignalSpy cores(visitor.getNotifier(),
                     &Analysis::DacAnalysisContextNotifier::currentCableCoreNameChanged);
    // Inside the lambda the parameter hides the instance name; here it is the name of an attribute
    // below the instance.
    const auto instancePath = [&](const char *name) {
        return visitor.getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                                       name);
    };
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), instancePath("selected_tdr_calibration_uuid"),
                                         QStringLiteral("calibration-1")));
    EXPECT_EQ(visitor.getSelectedTdrCalibrationUuid(), QStringLiteral("calibration-1"));
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), instancePath("cable_core_name"),
                                         QStringLiteral("L2")));
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), instancePath("cable_core_name"),
                                        QStringLiteral("L2")));
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return !cores.isEmpty(); }, PellwickTests::cWaitMilliseconds));
    EXPECT_EQ(cores.last().first().toString(), QStringLiteral("L2"));
    EXPECT_EQ(visitor.getCurrentCableCoreName(), QStringLiteral("L2"));

    QSignalSpy results(analysis.get(), &DacAnalysisContext::resultAdded);
    Analysis::Calculators::DacShotCalculator calculator(context, name);
    // The wait for the first result ensures that the second run finds it in place, so that
    // rewriting is tested and not two runs at the same time.
    calculator.enqueueShot(QStringLiteral("shot-1"), shot);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return results.size() == 1; }, PellwickTests::cWaitMilliseconds));
    calculator.enqueueShot(QStringLiteral("shot-1"), shot);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return results.size() == 2; }, PellwickTests::cWaitMilliseconds));
    // Two signals but one element: the repeated analysis updates the existing result instead of
    // appending another.
    EXPECT_EQ(Elements(analysis->getMonitoredEntry(QStringLiteral("results"))).size(), 1)
        << "the second analysis rewrites the first result";
    const auto result = analysis->getResultForShot(QStringLiteral("shot-1"));
    ASSERT_TRUE(result);
    // The tolerance of 2.5 is half a percent of the expected 500.
    EXPECT_NEAR(result->frequency(), 500.0, 2.5) << "offset removed: crossings move a little";
    const auto period = Analysis::utils::ExtractPeriodIntervalFromShot(analysis, "shot-1", 0);
    // One period runs from a zero crossing to the next but one, since the crossing between them
    // has the opposite direction; hence the indices 0 and 2.
    EXPECT_EQ(period.lower, quint64(result->zeroCrossings().at(0)));
    EXPECT_EQ(period.upper, quint64(result->zeroCrossings().at(2)));
    // The second range covers 0 to 360 degrees and must equal the whole period. The first has its
    // bounds in falling order, and its lower sample belongs to the smaller one: 90 / 360 is a
    // quarter of the period.
    const auto ranges = Analysis::utils::ConvertPhaseRangesToSampleIntervals(
        analysis, "shot-1", {{270.0, 90.0, 0}, {0.0, 360.0, 0}}, 0);
    ASSERT_EQ(ranges.size(), 2);
    EXPECT_EQ(ranges.at(1), period);
    // At 20 MHz a 500 Hz period is about 40000 samples long, so the range begins about 10000
    // samples after the start of the period.
    EXPECT_EQ(ranges.at(0).lower, quint64(period.lower + 0.25 * (period.upper - period.lower)));

    const EntryPtr summaryEntry = analysis->getMonitoredEntry(QStringLiteral("test_summary"));
    // The summary is not covered by the result signal, so it needs a wait of its own until it
    // names this test.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return ValueOf<CommonDRELM::Entries::Test::DacTestSummaryV1>(
                       Elements(summaryEntry).value(0))
                       .get(QStringLiteral("TestRef"))
                       .toString() == testUuid;
        },
        PellwickTests::cWaitMilliseconds));

    // A test queued again starts a new summary before its first shot is analysed.
    ASSERT_GE(calculator.getStatisticsCalculator()->getNumberOfSamples(), 1);
    calculator.clearShotQueue();
    calculator.enqueueShot(QStringLiteral("shot-1"), shot);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return results.size() == 3; }, PellwickTests::cWaitMilliseconds));
    // A count that had gone on from the earlier runs would be higher than 1, although the shot is
    // the same.
    EXPECT_EQ(calculator.getStatisticsCalculator()->getNumberOfSamples(), 1);
    // Ends the background work while the context and the spies it reports to still exist.
    calculator.stopAndWait();
}

// Shots whose raw data are elements of the file: the analysis leaves loaded only what was loaded
// before it (the shots the measurement keeps), every other shot's raw data it unloads again.
TEST_F(AnalysisContextTest, ShotAnalysisKeepsNoRawDataBeyondTheLoadedShots)
{
    using CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1;
    using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
    // Opened with its data, so that raw data elements appended here start out loaded; the check
    // further down confirms it for the newest.
    const auto rawEntry = Analysis::utils::getOrCreateStorageEntry<DacRawDataV1>(
        AppData(), storage, 0, Bramlet::AppData::LoadData);
    ASSERT_TRUE(rawEntry);
    Analysis::DacTestDataInformation data;
    QList<ElementPtr> rawElements;
    for (int index = 0; index < 3; ++index) {
        Testing::SyntheticShotSpec spec;
        spec.sampleRate = 20e6;
        // The shots get 400, 500 and 600 Hz, far enough apart for each result to show which raw
        // data it came from.
        spec.frequency = 400.0 + 100.0 * index;
        ShotV1 shot = Testing::MakeSyntheticShot(spec);
        // The samples move into an element of the raw data entry, and the shot then gets a
        // reference in place of the samples. The analysis therefore has to load them through the
        // storage.
        const QString rawUuid = append(rawEntry, shot.get(QStringLiteral("RawData")));
        ASSERT_FALSE(rawUuid.isEmpty());
        rawElements << rawEntry->getQueryInterface()->getDataElementByUuid(rawUuid);
        DacRawDataReferenceV1 reference;
        reference.setRawDataRef(rawUuid);
        reference.setRawDataEntryRef(rawEntry->getUuid());
        shot.set(QStringLiteral("RawData"), QVariant::fromValue(reference));
        data.addShot(
            {1000 + index, QStringLiteral("shot-%1").arg(index), QStringLiteral("entry"), shot});
    }
    // Asks for the state only and does not read the data, as that could load the element and spoil
    // the check.
    const auto loadedNow = [](const ElementPtr &element) {
        return element->getQueryInterface()->performQueryCommand(Bramlet::AppData::IsLoaded);
    };
    // The newest shot stays loaded as a kept shot; the two before are unloaded, as in an
    // opened file.
    for (int index = 0; index < 2; ++index)
        ASSERT_TRUE(rawElements.at(index)->getManipulationInterface()->performCommand(
            Bramlet::AppData::Unload));
    // Confirms the starting state, without which the last expectation of the test would mean
    // little.
    ASSERT_TRUE(loadedNow(rawElements.at(2)));

    const std::shared_ptr<DacAnalysisContext> analysis = loaded(data);
    const QString name = Testing::UniqueName(QStringLiteral("analysis"));
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), modulesPath({"dac", "analysis", "instances", name, "ctx"}),
        QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(analysis))));
    QSignalSpy results(analysis.get(), &DacAnalysisContext::resultAdded);
    Analysis::Calculators::DacShotCalculator calculator(context, name);
    for (const QString &shotUuid : data.getShotUuids())
        calculator.enqueueShot(shotUuid, data.getShot(shotUuid));
    // Waits for one result per shot, so unloading is judged only after the whole queue has been
    // analysed.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return results.size() == 3; }, PellwickTests::cWaitMilliseconds));
    // The last unload may follow the last result signal, so the calculator has to come to rest
    // before the loaded states are read.
    calculator.stopAndWait();

    for (int index = 0; index < 3; ++index) {
        const auto result = analysis->getResultForShot(QStringLiteral("shot-%1").arg(index));
        ASSERT_TRUE(result);
        // A correct frequency for the first two shots shows that their raw data were loaded for
        // the analysis, even though they are unloaded again below.
        EXPECT_NEAR(result->frequency(), 400.0 + 100.0 * index, 2.5)
            << "shot " << index << " analysed from its raw data";
    }
    EXPECT_FALSE(loadedNow(rawElements.at(0)));
    EXPECT_FALSE(loadedNow(rawElements.at(1)));
    EXPECT_TRUE(loadedNow(rawElements.at(2))) << "a kept shot stays loaded";
}

// The cable-structure points of a cable as a sorted list of x values; every y is 0.
QVector<double> StructureXs(const QVector<double> &pairs)
{
    QVector<double> xs;
    // The values come as x, y, x, y. The condition index + 1 < size keeps a lone last value from
    // being read as half a pair.
    for (int index = 0; index + 1 < pairs.size(); index += 2) {
        EXPECT_EQ(pairs.at(index + 1), 0.0);
        xs << pairs.at(index);
    }
    // Sorting makes the comparison independent of the order in which the calculator lists its
    // points.
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Works on the static computation alone, without storage or context, so each row tests just the
// rule for rounding and duplicates.
TEST(CableStructure, PointsAreDistinctTruncatedTenthsOfStartJointsAndEnd)
{
    using Analysis::Calculators::DacAnalysisCableStructureCalculator;
    const struct
    {
        const char *name;
        CableV1 cable;
        // In the second row 100.04 and 100.06 both truncate to 100.0, the 600.0 shared by two
        // cores appears once, and 1250.47 becomes 1250.4. In the third, -0.05 is cut toward zero
        // and coincides with the start; rounding down would give -0.1.
        QVector<double> expected;
    } cases[] = {
        {"no cores, length 0", CableWithJoints(0.0, {}), {0.0}},
        {"joints shared by cores and within a tenth",
         CableWithJoints(1250.47, {{100.04, 100.06, 600.0}, {600.0}}),
         {0.0, 100.0, 600.0, 1250.4}},
        {"a joint just before the start", CableWithJoints(10.0, {{-0.05}}), {0.0, 10.0}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StructureXs(DacAnalysisCableStructureCalculator::CableStructurePoints(row.cable)),
                  row.expected);
    }
}

// Checks that the structure is computed once for the cable as loaded and again after each update
// of its element, in the entry and in the length attribute alike.
TEST_F(AnalysisContextTest, CableStructureFollowsTheTestsCable)
{
    // Vector elements are known once the module has registered their parser.
    RegisterDoubleVectorParser(AppData());
    const std::shared_ptr<DacAnalysisContext> analysis = loaded();
    const QString name = Testing::UniqueName(QStringLiteral("analysis"));
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), modulesPath({"dac", "analysis", "instances", name, "ctx"}),
        QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(analysis))));
    const QString lengthPath =
        modulesPath({"dac", "analysis", "instances", name, "analysis", "cable_length"});
    // Starts at -1, a value the calculator does not produce for this cable, so the 0 expected
    // below must have been written by it.
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), lengthPath, -1.0));
    const auto cableLength = [&] { return Testing::ReadAttribute(AppConfig(), lengthPath); };

    // Needs the published context and the length attribute, which is why both are set up before
    // it.
    Analysis::Calculators::DacAnalysisCableStructureCalculator calculator(context, name, nullptr);
    const EntryPtr structure =
        Analysis::Calculators::DacAnalysisCableStructureCalculator::OpenCableStructureEntry(
            testUuid);
    ASSERT_TRUE(structure);
    // The entry keeps one element: each computation replaces the one before.
    const auto points = [&] {
        // With no element or more than one the lambda returns an empty vector, which matches none
        // of the expected lists, so the waits also check that a single element remains.
        const auto elements = Elements(structure);
        return elements.size() == 1 ? StructureXs(ValueOf<QVector<double>>(elements.first()))
                                    : QVector<double>();
    };
    // The fixture's cable has a name only, so the list comes down to the start point.
    EXPECT_TRUE(Testing::WaitUntil([&] { return points() == QVector<double>({0.0}); },
                                   PellwickTests::cWaitMilliseconds));
    EXPECT_TRUE(Testing::WaitUntil([&] { return cableLength() == QVariant(0.0); },
                                   PellwickTests::cWaitMilliseconds));

    // Replaces the content under the same uuid. The test's reference stays valid, and the change
    // has to reach the calculator through the context.
    analysis->getMonitoredEntry(QStringLiteral("cable"))
        ->getQueryInterface()
        ->getDataElementByUuid(cableUuid)
        ->getManipulationInterface()
        ->updateElement(Bramlet::AppData::parsed,
                        QVariant::fromValue(CableWithJoints(1250.47, {{100.04}, {600.0}})),
                        quint64(QDateTime::currentMSecsSinceEpoch()), true,
                        Bramlet::Notification::AnyUpdatePoint);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return points() == QVector<double>({0.0, 100.0, 600.0, 1250.4});
        },
        PellwickTests::cWaitMilliseconds));
    // The attribute holds the truncated length, equal to the last point of the list, and not the
    // 1250.47 of the cable.
    EXPECT_TRUE(Testing::WaitUntil([&] { return cableLength() == QVariant(1250.4); },
                                   PellwickTests::cWaitMilliseconds));
}

} // namespace
} // namespace AnalysisTests
