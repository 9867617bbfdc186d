// The result data handler of a device on a real SQLite measurement file: beginning, commenting
// and finishing tests, what keeps a test from beginning, a test entry that fails to take the test,
// a change of the file while a test runs, the test update itself, and the device's live
// calculators, which follow the test it begins and the cable of the file it runs in.
#include "../Analysis/AnalysisTestSupport.h"
#include "StorageTestSupport.h"

#include <Analysis/Calculators/DacAnalysisCableStructureCalculator.h>
#include <Analysis/Calculators/DacLiveCableStructureCalculator.h>
#include <Analysis/Calculators/DacMeasurementStatisticsCalculator.h>
#include <Analysis/utils/EntryTypeAccess.h>
#include <DoubleVectorParser.h>
#include <Measurement/DeviceExecutions.h>

#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>

#include <Testing/LogCapture.h>

#include <QDateTime>

namespace PellwickStorageTests {
namespace {

using CommonDRELM::Entries::Test::ConfigurationV1;
using CommonDRELM::Entries::Test::MetaInformationV1;
using CommonDRELM::Entries::Test::TestV1;
using CommonDRELM::Entries::Test::TestV1Ptr;

// Debug messages reach the log while it lives.
struct DebugMessages
{
    // The level is set and not saved: the end of the scope puts LOG in force whatever applied
    // before. The tests declare this object ahead of their LogCapture, so the capture ends first
    // and the debug level holds for its whole life.
    DebugMessages() { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG); }
    ~DebugMessages() { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG); }
};

// Each test prepares the device's attributes, starts the handler, and from then on only writes
// attributes and reads back attributes or stored elements. The handler is not called directly, so
// results are mostly waited for rather than read straight after a write.
class ResultHandler : public MeasurementStorageCase
{
protected:
    void SetUp() override
    {
        MeasurementStorageCase::SetUp();
        // An ASSERT that fails in the base SetUp() only returns from that function. Without this
        // check the storage would be opened on a fixture that is half set up.
        if (HasFatalFailure())
            return;
        measurement = openStorage(QStringLiteral("m.tdac"));
        ASSERT_FALSE(measurement.isEmpty());
    }

    // What a test of the device needs: its request/response provider, its catalogue element, the
    // copied catalogue selections, its mode and a test entry in the measurement file.
    void prepareDevice(const bool &withTestEntry = true)
    {
        provider = std::make_shared<CommonDRELM::Devices::DeviceRequestResponseProvider>(
            context, device, QMap<QString, QString>());
        ASSERT_TRUE(
            write(devicePath({"request_response_provider"}), QVariant::fromValue(provider)));
        // The device catalogue is fetched or created, so it can already hold devices of earlier
        // tests. The unique serial lets a test recognise its own device in UsedDevices.
        serial = Testing::UniqueName(QStringLiteral("SN"));
        const auto devices =
            DacUtils::GetOrCreateDataEntry<CommonDRELM::Entries::Device::DacDeviceV1>(
                QStringLiteral("drelm"), QString(), Bramlet::AppData::Volatile, false);
        ASSERT_TRUE(devices);
        const QString deviceElement = PellwickTests::AppendTestData(
            devices, PellwickTests::MakeTestDataEntry<CommonDRELM::Entries::Device::DacDeviceV1>(
                         {{"SerialNumber", serial}}));
        // The device is tied to its catalogue element by this uuid alone. The serial stored with a
        // test comes from that element, which is why an unknown uuid here keeps a test from
        // beginning.
        ASSERT_TRUE(write(devicePath({"device_uuid"}), deviceElement));
        ASSERT_TRUE(write(devicePath({"response", "device_status", "device_mode"}),
                          QStringLiteral("dac_mode")));
        // Tests that run the controller stop here: they make their selections with selectAll() or
        // select(), and opening a file through the controller supplies the test entry.
        if (!withTestEntry)
            return;
        // The selections are plain texts, "{cable-element}" for the cable for example. They are
        // enough because the stored configuration is compared with the same texts.
        for (const char *name : {"cable", "location", "customer", "tester", "procedure"})
            ASSERT_TRUE(write(devicePath({"catalog", name, "current"}),
                              QStringLiteral("{%1-element}").arg(QLatin1String(name))));
        testEntry = newTestEntry();
        ASSERT_TRUE(testEntry);
        ASSERT_TRUE(write(devicePath({"catalog", "test", "entry"}), testEntry->getUuid()));
    }
    EntryPtr newTestEntry()
    {
        // The entry gets a unique name because a test may need two of the same category in one
        // measurement file, as when the running test's entry is replaced.
        return PellwickTests::AddTestDataEntry<TestV1>(measurement, TestV1::Category(),
                                                       Testing::UniqueName("tests"));
    }
    void startHandler()
    {
        handler = std::make_shared<Measurement::ResultDataHandler>(context, device);
    }

    using MeasurementStorageCase::waitForStatus;
    QString status() const { return text(devicePath({"measurement_sequence_status"})); }
    // This overload would hide the base class's waitForStatus() for storage requests, hence the
    // using declaration above. A QString argument waits for the test sequence of the device, a
    // Request status for the storage file.
    bool waitForStatus(const QString &expected) const
    {
        return Testing::WaitUntil([&] { return status() == expected; },
                                  PellwickTests::cWaitMilliseconds);
    }
    // The result only says that the attribute was written. Whether the handler has begun or
    // finished a test shows later, in the status attribute.
    bool startStop(const bool &start) { return write(devicePath({"start_stop_test"}), start); }
    // Starts a test and waits until it runs; its element's uuid.
    QString beginTest()
    {
        // The status is cleared first because it may still read "running" from an earlier test.
        // The wait below would then end at once and the uuid of the old test could be returned as
        // that of the new one.
        EXPECT_TRUE(write(devicePath({"measurement_sequence_status"}), QString()));
        EXPECT_TRUE(startStop(true));
        // An empty uuid stands for a test that did not run in time, so callers assert that it is
        // not empty. The checks above are EXPECTs because an ASSERT cannot be used in a function
        // that returns a value.
        if (!waitForStatus(QStringLiteral("running")))
            return QString();
        return text(devicePath({"catalog", "test", "current"}));
    }
    static TestV1 StoredTest(const EntryPtr &entry, const QString &uuid)
    {
        // The element is looked up again on each call, so this can be polled while the handler
        // writes. A null entry, an unknown uuid or data that does not parse gives a default TestV1
        // instead of a failure; callers that must tell the difference check isValid().
        const auto element =
            entry ? entry->getQueryInterface()->getDataElementByUuid(uuid) : nullptr;
        const auto data = element ? element->getQueryInterface()->getParsedData() : nullptr;
        return data ? Analysis::utils::ConvertVariantToEntry<TestV1>(*data) : TestV1();
    }
    static MetaInformationV1 Meta(const TestV1 &test)
    {
        // The meta information is nested in the test as a variant, and the result is a copy of
        // that moment. To see a later change, read the test again with StoredTest() and convert
        // that.
        return Analysis::utils::ConvertVariantToEntry<MetaInformationV1>(test.get("MetaData"));
    }

    QString measurement;
    QString serial;
    EntryPtr testEntry;
    std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> provider;
};

TEST_F(ResultHandler, BeginCommentAndFinishRecordTheTest)
{
    prepareDevice();
    startHandler();
    // The second taken off leaves room for a start time stored with less precision. If
    // 10:00:05.700 were stored as 10:00:05, it would lie before an unshifted bound but not before
    // 10:00:04.700.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);

    const QString running = beginTest();
    ASSERT_FALSE(running.isEmpty());
    EXPECT_EQ(ElementUuids(testEntry), QStringList{running});
    const TestV1 begun = StoredTest(testEntry, running);
    ASSERT_TRUE(begun.isValid());
    const auto configuration =
        Analysis::utils::ConvertVariantToEntry<ConfigurationV1>(begun.get("Configuration"));
    // Only the first pair names its type; the element type of the list is deduced from it and the
    // other pairs are converted to it. The first pair must therefore stay spelled out when rows
    // are moved.
    for (const auto &[property, name] : {std::pair{"CableRef", "cable"},
                                         {"LocationRef", "location"},
                                         {"CustomerRef", "customer"},
                                         {"TesterRef", "tester"},
                                         {"ProcedureRef", "procedure"}})
        EXPECT_EQ(configuration.get(property).toString(),
                  QStringLiteral("{%1-element}").arg(QLatin1String(name)));
    EXPECT_EQ(begun.get("UsedDevices").toStringList(), QStringList{serial});
    EXPECT_EQ(begun.get("MeasureMode").toString(), QStringLiteral("dac_mode"));
    const MetaInformationV1 begunMeta = Meta(begun);
    EXPECT_GE(begunMeta.get("Start").toDateTime(), before);
    // An End that is not valid marks a test that is still running. The other tests of this fixture
    // rely on the same rule to tell finished tests from running ones.
    EXPECT_FALSE(begunMeta.get("End").toDateTime().isValid());
    EXPECT_EQ(begunMeta.get("Flags").toInt(), 2);
    EXPECT_EQ(begunMeta.get("Status").toInt(), 0);

    ASSERT_TRUE(write(devicePath({"test_comment"}), QStringLiteral("wet termination")));
    // The comment is polled in the stored element while the test still runs, which shows that it
    // is saved at once and not only when the test finishes.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return Meta(StoredTest(testEntry, running)).get("Comment").toString() ==
                   QStringLiteral("wet termination");
        },
        PellwickTests::cWaitMilliseconds));

    ASSERT_TRUE(startStop(false));
    ASSERT_TRUE(waitForStatus(QStringLiteral("idle")));
    // Finishing clears the device's current test and its comment, so neither carries over into the
    // next test. The stored test keeps its comment, as the fresh read below checks.
    EXPECT_EQ(text(devicePath({"catalog", "test", "current"})), QString());
    EXPECT_EQ(text(devicePath({"test_comment"})), QString());
    const MetaInformationV1 finished = Meta(StoredTest(testEntry, running));
    EXPECT_GE(finished.get("End").toDateTime(), begunMeta.get("Start").toDateTime());
    EXPECT_EQ(finished.get("Comment").toString(), QStringLiteral("wet termination"));
}

// A test begun while a mode switch is pending runs in the mode switched to and is stored with
// it; once the test has ended, a switch leaves it as it ran.
TEST_F(ResultHandler, TheStoredModeIsTheModeTheTestRanIn)
{
    prepareDevice();
    startHandler();
    const QString running = beginTest();
    ASSERT_FALSE(running.isEmpty());
    // The mode is read from storage on each call, because the stored test is expected to change
    // after it has begun.
    const auto storedMode = [&] {
        return StoredTest(testEntry, running).get("MeasureMode").toString();
    };
    EXPECT_EQ(storedMode(), QStringLiteral("dac_mode"));
    ASSERT_TRUE(write(devicePath({"response", "device_status", "device_mode"}),
                      QStringLiteral("vlf_mode")));
    EXPECT_TRUE(Testing::WaitUntil([&] { return storedMode() == QLatin1String("vlf_mode"); },
                                   PellwickTests::cWaitMilliseconds))
        << storedMode().toStdString();

    ASSERT_TRUE(startStop(false));
    ASSERT_TRUE(waitForStatus(QStringLiteral("idle")));
    // The mode goes back to the one the test began with, so a handler that still followed the
    // switch would visibly overwrite "vlf_mode".
    ASSERT_TRUE(write(devicePath({"response", "device_status", "device_mode"}),
                      QStringLiteral("dac_mode")));
    // This wait is meant to time out: on success it takes the full 300 milliseconds. It shows that
    // nothing changed within that time, so a shorter limit would weaken the check.
    EXPECT_FALSE(
        Testing::WaitUntil([&] { return storedMode() != QLatin1String("vlf_mode"); }, 300));
}

TEST_F(ResultHandler, StartingAgainFinishesTheRunningTestFirst)
{
    prepareDevice();
    startHandler();
    const QString first = beginTest();
    ASSERT_FALSE(first.isEmpty());
    // There is no stop between the two starts. beginTest() clears the status before it starts, so
    // the "running" seen here belongs to the second start.
    const QString second = beginTest();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(second, first);
    // The elements are compared in the order they were appended, and the first test stays in the
    // entry beside the second.
    EXPECT_EQ(ElementUuids(testEntry), (QStringList{first, second}));
    EXPECT_TRUE(Meta(StoredTest(testEntry, first)).get("End").toDateTime().isValid());
    EXPECT_FALSE(Meta(StoredTest(testEntry, second)).get("End").toDateTime().isValid());
}

TEST_F(ResultHandler, TestDoesNotBeginWithoutWhatItNeeds)
{
    struct Row
    {
        const char *name;
        QStringList attribute;
        QVariant value;
        QString logged;
    };
    const QString invalid = QStringLiteral("could not start a test, because not all required "
                                           "information are available, for the test: valid=0");
    // Each row spoils one attribute of an otherwise complete device. The missing test entry has
    // its own message; the other rows share the one for an invalid test.
    const QList<Row> rows{
        {"no cable copied", {"catalog", "cable", "current"}, QString(), invalid},
        {"no location copied", {"catalog", "location", "current"}, QString(), invalid},
        {"no tester copied", {"catalog", "tester", "current"}, QString(), invalid},
        {"no device mode", {"response", "device_status", "device_mode"}, QString(), invalid},
        {"device not in the catalogue", {"device_uuid"}, QStringLiteral("{unknown}"), invalid},
        {"no request/response provider", {"request_response_provider"}, QVariant(), invalid},
        {"no test entry",
         {"catalog", "test", "entry"},
         QString(),
         QStringLiteral("could not retrieve the test data entry, could not start the test")}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The new device comes before the preparation in every row. On the device of the row
        // before, the status "incomplete" would already be there and end the wait below before
        // this start was handled.
        newDevice();
        prepareDevice();
        // The attribute is spoiled after the preparation, which would overwrite it, and before the
        // handler starts, so that the handler never meets a complete device.
        ASSERT_TRUE(write(devicePath(row.attribute), row.value));
        startHandler();
        Testing::LogCapture log;
        ASSERT_TRUE(startStop(true));
        ASSERT_TRUE(waitForStatus(QStringLiteral("incomplete")));
        EXPECT_TRUE(log.contains(QStringLiteral("ResultDataHandler::beginTest() ") + row.logged));
        // This also holds in the row without a test entry: the entry exists in the file, only its
        // uuid is no longer published to the device.
        EXPECT_TRUE(ElementUuids(testEntry).isEmpty());
        EXPECT_EQ(text(devicePath({"catalog", "test", "current"})), QString());
    }
}

TEST_F(ResultHandler, TestEntryThatCannotTakeTheTestLeavesItIncomplete)
{
    prepareDevice();
    startHandler();
    // The file goes while the handler still holds its test entry: nothing can be appended.
    const QString held = testEntry->getUuid();
    // The fixture gives up its own reference before the file is closed. The uuid is saved first
    // because the expected log message ends with it.
    testEntry.reset();
    ASSERT_TRUE(closeStorage(measurement));
    const DebugMessages debug;
    Testing::LogCapture log;
    ASSERT_TRUE(startStop(true));
    ASSERT_TRUE(waitForStatus(QStringLiteral("incomplete")));
    EXPECT_TRUE(log.contains(
        QStringLiteral(
            "ResultDataHandler::beginTest() could not append the test to the test data entry=") +
        held));
    EXPECT_EQ(text(devicePath({"catalog", "test", "current"})), QString());
    // No test runs, so stopping finishes nothing.
    ASSERT_TRUE(startStop(false));
    // The status is already "incomplete" and stays so, which gives nothing to wait for. The
    // message is the sign that the stop has been handled.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return log.contains(QStringLiteral("ResultDataHandler::finishTest() no test is currently "
                                           "running, can not end any test"));
    }));
    EXPECT_EQ(status(), QStringLiteral("incomplete"));
}

TEST_F(ResultHandler, StoppingWithoutRunningTestLeavesTheStatus)
{
    prepareDevice();
    startHandler();
    // The marker is a text that no test here expects from the handler, so any status written on a
    // stop would replace it and be noticed.
    ASSERT_TRUE(write(devicePath({"measurement_sequence_status"}), QStringLiteral("unchanged")));
    const DebugMessages debug;
    Testing::LogCapture log;
    ASSERT_TRUE(startStop(false));
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return log.contains(QStringLiteral("ResultDataHandler::finishTest() no test is currently "
                                           "running, can not end any test"));
    }));
    // The log shows that the stop was handled, but a status change could still be queued. The
    // pending events are processed before the status is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(status(), QStringLiteral("unchanged"));

    // A comment without running test only complains.
    ASSERT_TRUE(write(devicePath({"test_comment"}), QStringLiteral("early")));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return log.contains(QStringLiteral("ResultDataHandler::onTestCommentChanged() no test is "
                                           "running, can not update the comment"));
    }));
    EXPECT_TRUE(ElementUuids(testEntry).isEmpty());
}

TEST_F(ResultHandler, AnotherTestEntryFinishesTheRunningTest)
{
    prepareDevice();
    startHandler();
    const QString running = beginTest();
    ASSERT_FALSE(running.isEmpty());

    const EntryPtr next = newTestEntry();
    ASSERT_TRUE(next);
    // Publishing another entry is the only trigger here; no stop is written. The handler has to
    // end the test in the old entry and also take back the start flag, which the wait below
    // checks.
    ASSERT_TRUE(write(devicePath({"catalog", "test", "entry"}), next->getUuid()));
    ASSERT_TRUE(waitForStatus(QStringLiteral("idle")));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return !PellwickTests::Read(devicePath({"start_stop_test"})).toBool(); }));
    EXPECT_TRUE(Meta(StoredTest(testEntry, running)).get("End").toDateTime().isValid());

    // The next test goes into the new entry.
    const QString following = beginTest();
    ASSERT_FALSE(following.isEmpty());
    EXPECT_EQ(ElementUuids(next), QStringList{following});
    EXPECT_EQ(ElementUuids(testEntry), QStringList{running});
}

// A test does not outlive its device: the measurement attachment of a device that goes (released,
// or replaced by another test set on its connection) finishes the running test, stored ended,
// before anything else of it goes.
TEST_F(ResultHandler, ADeviceThatGoesFinishesItsRunningTest)
{
    prepareDevice();
    // The attachment takes the place of startHandler(): it brings the handling of the start with
    // it, so beginTest() works without a handler made by the fixture.
    auto attachment = Measurement::CreateDeviceAttachment(context, device);
    ASSERT_TRUE(attachment);
    const QString running = beginTest();
    ASSERT_FALSE(running.isEmpty());

    attachment.reset();
    // Nothing is waited for after the reset. The test must be finished and stored by the time the
    // attachment's destruction returns, since nothing of the device remains to do it later.
    EXPECT_EQ(status(), QStringLiteral("idle"));
    EXPECT_EQ(text(devicePath({"catalog", "test", "current"})), QString());
    EXPECT_TRUE(Meta(StoredTest(testEntry, running)).get("End").toDateTime().isValid());
}

TEST_F(ResultHandler, UpdateTestChangesOnlyWhatItCanRead)
{
    prepareDevice();
    TestV1 stored;
    ASSERT_TRUE(stored.set("MeasureMode", QStringLiteral("dac_mode")));
    const QString test = PellwickTests::AppendTestData(testEntry, stored);
    // This entry holds configurations, so its element can be found by uuid but does not read as a
    // test. That separates the third row from the unknown element of the second.
    const EntryPtr others = PellwickTests::AddTestDataEntry<ConfigurationV1>(measurement);
    const QString notATest = PellwickTests::AppendTestData(others, ConfigurationV1());
    // The inner function captures the mode by value because it is stored in a row and outlives the
    // argument that the outer one takes by reference.
    const auto setMode = [](const QString &mode) {
        return [mode](const TestV1Ptr &value) { return value->set("MeasureMode", mode); };
    };

    struct Row
    {
        const char *name;
        EntryPtr entry;
        QString element;
        Measurement::TestChange change;
        QString logged;
    };
    // The rows fail at successive stages of UpdateTest(): the entry, the lookup of the element,
    // reading it as a test, and the change itself.
    const QList<Row> rows{
        {"no entry", nullptr, test, setMode("vlf_mode"),
         QStringLiteral("UpdateTest() called without test entry pointer")},
        {"unknown element", testEntry, QStringLiteral("{unknown}"), setMode("vlf_mode"),
         QStringLiteral("UpdateTest() could not find element with uuid={unknown} inside data "
                        "entry=") +
             testEntry->getUuid()},
        {"element without test", others, notATest, setMode("vlf_mode"),
         QStringLiteral("UpdateTest() could get test data element with uuid=") + notATest},
        {"change that fails half-way", testEntry, test,
         [](const TestV1Ptr &value) {
             // The first set succeeds on the value handed to the change and the second fails, so
             // the change returns false. The stored mode must still be "dac_mode" afterwards,
             // which means a half-made change is not written back.
             return value->set("MeasureMode", QStringLiteral("vlf_mode")) &&
                    value->set("NoSuchProperty", 1);
         },
         QStringLiteral("UpdateTest() failed updating the test data for element with uuid=") +
             test}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::LogCapture log;
        EXPECT_FALSE(Measurement::UpdateTest(row.entry, row.element, row.change));
        EXPECT_TRUE(log.contains(row.logged));
        // The same stored test is checked after every row, including those aimed at another entry
        // or element.
        EXPECT_EQ(StoredTest(testEntry, test).get("MeasureMode").toString(),
                  QStringLiteral("dac_mode"));
    }
    // The change that the first rows could not apply succeeds with the right entry and element, so
    // the failures above come from the rows and not from the change.
    EXPECT_TRUE(Measurement::UpdateTest(testEntry, test, setMode("vlf_mode")));
    EXPECT_EQ(StoredTest(testEntry, test).get("MeasureMode").toString(),
              QStringLiteral("vlf_mode"));
}

TEST_F(ResultHandler, TestLandsInTheFileThatTheControllerOpened)
{
    // The selections are made before the controller opens a file, and their uuids are kept to
    // compare with the references in the reopened file.
    const auto selected = selectAll();
    prepareDevice(false);
    startController();
    startHandler();
    const QString name = openPrepared(QStringLiteral("road.tdac"));
    ASSERT_FALSE(name.isEmpty());
    const QString running = beginTest();
    ASSERT_FALSE(running.isEmpty());
    ASSERT_TRUE(startStop(false));
    ASSERT_TRUE(waitForStatus(QStringLiteral("idle")));
    requestClose();
    // The argument is a storage request status, so this is the base class's wait for the close
    // request. The file is opened again only after that.
    ASSERT_TRUE(waitForStatus(Request::eDeleted));

    // The file, opened afresh, holds the finished test with the copied selection.
    const QString reopened = openStorage(QStringLiteral("road.tdac"));
    ASSERT_FALSE(reopened.isEmpty());
    const QStringList tests = storedEntries(reopened, TestV1::Category());
    ASSERT_EQ(tests.size(), 1);
    EntryPtr entry;
    // The predicate also assigns the entry, which the lines below go on using. It waits for the
    // element as well as the entry, because an entry may be there before its elements are.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return (entry = Entry(tests.first())) && ElementUuids(entry).size() == 1; },
        PellwickTests::cWaitMilliseconds));
    const TestV1 test = StoredTest(entry, running);
    ASSERT_TRUE(test.isValid());
    const auto configuration =
        Analysis::utils::ConvertVariantToEntry<ConfigurationV1>(test.get("Configuration"));
    EXPECT_EQ(configuration.get("CableRef").toString(), selected.value("cable"));
    EXPECT_EQ(configuration.get("TesterRef").toString(), selected.value("tester"));
    EXPECT_EQ(configuration.get("CustomerRef").toString(), selected.value("customer"));
    EXPECT_TRUE(Meta(test).get("End").toDateTime().isValid());
}

using Statistics = QMap<QString, CommonDRELM::Entries::Test::DacStatisticsContainerV1>;

// The sorted positions of the device's cable structure.
QVector<double> StructurePositions(const EntryPtr &structure)
{
    // The element is a flat list of pairs with the position first. The values 0, a, 600, b, 100, c
    // give 0, 600, 100 and after sorting 0, 100, 600. A last value without a partner is skipped,
    // and a missing element gives an empty list, so this can be polled.
    const auto element = structure->getQueryInterface()->getDataElementByIndex(0);
    const auto value = element ? element->getQueryInterface()->getParsedData() : nullptr;
    const QVector<double> pairs = value ? value->value<QVector<double>>() : QVector<double>();
    QVector<double> positions;
    for (int index = 0; index + 1 < pairs.size(); index += 2)
        positions << pairs.at(index);
    std::sort(positions.begin(), positions.end());
    return positions;
}

std::string Joined(const QVector<double> &values)
{
    // Numbers are written with six significant digits, so 1250.4001 would appear as 1250.4. The
    // text serves failure messages only; the comparison itself uses the exact values.
    QStringList texts;
    for (const double value : values)
        texts << QString::number(value);
    return texts.join(QLatin1Char(' ')).toStdString();
}

CommonDRELM::Entries::Test::DacTestSummaryV1 LastSummary(const QString &device)
{
    // The summary entry is found by its category and the device's name, and its last element is
    // taken as the newest. Without an entry or elements the count is 0 and a null element is
    // parsed, which avoids asking for index -1.
    const auto entry = AppData()->getDataEntryInterface()->getDataEntryByName(
        CommonDRELM::Entries::Test::DacTestSummaryV1::Category(), device);
    const auto count =
        entry ? entry->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements)
              : 0;
    return Analysis::utils::ParseElementAs<CommonDRELM::Entries::Test::DacTestSummaryV1>(
        count ? entry->getQueryInterface()->getDataElementByIndex(count - 1) : nullptr);
}

TEST_F(ResultHandler, LiveCalculatorsReadTheTestAndCableThatTheDeviceWrites)
{
    using namespace Analysis::Calculators;
    // The parser is registered before the structure entry is opened, because StructurePositions()
    // takes the parsed data of its element as a QVector<double>.
    RegisterDoubleVectorParser(AppData());
    // The cable is named here and then selected separately, since the expectations below depend on
    // its exact length, topology, voltage and joints.
    selectAll({QStringLiteral("cable")});
    ASSERT_FALSE(
        select<CommonDRELM::Entries::Cable::CableV1>(
            "cable", {{"Name", "Feeder 7"},
                      {"Length", 1250.47},
                      {"Topology", quint64(3)},
                      {"U0", 12.0},
                      // Three cores, joints on two of them.
                      {"Cores", AnalysisTests::CableWithJoints(0.0, {{100.04, 600.0}, {600.0}, {}})
                                    .get(QStringLiteral("Cores"))}})
            .isEmpty());
    prepareDevice(false);
    startController();
    startHandler();
    ASSERT_FALSE(openPrepared(QStringLiteral("live.tdac")).isEmpty());

    // The cable structure of the PD calibration: start, joints and end of the file's cable.
    const EntryPtr structure = DacAnalysisCableStructureCalculator::OpenCableStructureEntry(device);
    ASSERT_TRUE(structure);
    // The calculator is kept only for its effect: while it lives, it fills the structure entry
    // opened above from the device's cable.
    const DacLiveCableStructureCalculator live(context, device, nullptr);
    // Positions are cut to a tenth, not rounded: the joint at 100.04 becomes 100.0 and the end at
    // 1250.47 becomes 1250.4, where rounding would give 1250.5. The joint at 600 lies on two cores
    // but counts once. The comparison is exact, so the calculator has to reach the same doubles as
    // these literals.
    const QVector<double> expected{0.0, 100.0, 600.0, 1250.4};
    EXPECT_TRUE(Testing::WaitUntil([&] { return StructurePositions(structure) == expected; },
                                   PellwickTests::cWaitMilliseconds))
        << "cable structure positions: " << Joined(StructurePositions(structure));

    // The live statistics: a summary of the running test with the file's cable, kept per core
    // of its three.
    const auto statistics =
        std::make_shared<DacMeasurementStatisticsCalculator>(context, device, nullptr);
    const QString running = beginTest();
    ASSERT_FALSE(running.isEmpty());
    // The summary must name the running test before a shot is passed in; otherwise the statistics
    // below could land in a summary that does not belong to it.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return LastSummary(device).get(QStringLiteral("TestRef")).toString() == running; },
        PellwickTests::cWaitMilliseconds))
        << "summary of test \""
        << qPrintable(LastSummary(device).get(QStringLiteral("TestRef")).toString())
        << "\" instead of the running " << qPrintable(running);
    CommonDRELM::Entries::Test::ShotV1 shot;
    shot.set(QStringLiteral("CoreName"), QStringLiteral("L2"));
    shot.set(QStringLiteral("TargetVoltage"), 5.0);
    const auto result = std::make_shared<CommonDRELM::Entries::Test::DacResultV1>();
    result->set(QStringLiteral("Capacitance"), 2e-7);
    ASSERT_TRUE(statistics->calculateStatistics(shot, result, 100, nullptr));
    // Statistics are keyed by the name of the quantity followed by the core. The capacitance of
    // the shot on L2 is therefore expected under "CapacitanceL2".
    const auto names = [&] {
        return LastSummary(device).get(QStringLiteral("Statistics")).value<Statistics>().keys();
    };
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return names().contains(QStringLiteral("CapacitanceL2")); },
                           PellwickTests::cWaitMilliseconds))
        << "statistics of the summary: " << qPrintable(names().join(QLatin1Char(' ')));
    const auto summary = LastSummary(device);
    EXPECT_EQ(summary.get(QStringLiteral("TestRef")).toString().toStdString(),
              running.toStdString());
    // Topology 3 and U0 12.0 are the values given to the cable above. They appear in the summary
    // only if the calculator found that cable through the file opened by the controller.
    EXPECT_EQ(summary.get(QStringLiteral("Topology")).toULongLong(), 3u);
    EXPECT_EQ(summary.get(QStringLiteral("U0")).toDouble(), 12.0);
    EXPECT_FALSE(summary.get(QStringLiteral("TestResult"))
                     .toStringList()
                     .contains(QStringLiteral("E:invalid_cable")));
}

} // namespace
} // namespace PellwickStorageTests
