// The records of one stored test: its identification, its shots and data entries, and the master
// data its configuration refers to, resolved in a real SQLite measurement storage.
#include "TestDataSupport.h"

#include <Analysis/DacTestContent.h>
#include <Analysis/DacTestDataInformation.h>
#include <Analysis/DacTestInformation.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QThread>

#include <algorithm>
#include <tuple>

namespace PellwickTests {
namespace {

using Analysis::DacTestContent;
using Analysis::DacTestDataInformation;
using Analysis::DacTestInformation;
using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Entries::Customer::CustomerV1;
using CommonDRELM::Entries::Location::LocationV1;
using CommonDRELM::Entries::Person::PersonV1;
using CommonDRELM::Entries::Procedure::ProcedureV1;
using CommonDRELM::Entries::Test::ConfigurationV1;
using CommonDRELM::Entries::Test::MetaInformationV1;
using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::TestV1;

// Builds a test record in memory, without storing it: the measure mode as the text a file would
// hold, and a configuration whose properties are the given references. It is returned as the
// general entry pointer that DacTestInformation takes, so a caller that wants to set more
// properties has to cast it back to TestV1.
CommonDRELM::DataEntryPtr TestRecord(const QString &measureMode,
                                     const QMap<QString, QVariant> &references = {})
{
    auto test = std::make_shared<TestV1>();
    test->set("MeasureMode", measureMode);
    test->set("Configuration", QVariant::fromValue(MakeTestDataEntry<ConfigurationV1>(references)));
    return test;
}

// Builds a shot record whose CoreName repeats its uuid, so a test can tell from the parsed
// instance alone which record it was given.
DacTestDataInformation::ShotRecord Shot(const QString &uuid, const qint64 &timestamp,
                                        const QString &entryUuid = QStringLiteral("shots"))
{
    DacTestDataInformation::ShotRecord record;
    record.uuid = uuid;
    record.timestamp = timestamp;
    record.entryUuid = entryUuid;
    record.instance.set("CoreName", uuid);
    return record;
}

TEST(DacTestInformation, MeasureModeAndDacPropertyFollowTheCompleteRecord)
{
    // One record shared by several rows, so that the incomplete ones differ from the complete ones
    // in a single missing part. The last check compares this same pointer.
    const auto dac = TestRecord("dac_mode");
    const struct
    {
        const char *name;
        DacTestInformation information;
        bool incomplete;
        // Compared as a number. 0 stands both for an incomplete test and for a mode text that is
        // not known; isIncomplete tells the two apart, as the row with "no_mode" is complete.
        int mode;
        // True for the modes 1, 2 and 5 and false for the rest. An incomplete test gives false
        // even though its record says "dac_mode".
        QVariant dacProperty;
    } rows[] = {
        {"default", DacTestInformation(), true, 0, false},
        {"single-sided", DacTestInformation("s", "e", "t", dac), false, 1, true},
        {"external capacitor", DacTestInformation("s", "e", "t", TestRecord("dac_extC_mode")),
         false, 2, true},
        {"double-sided", DacTestInformation("s", "e", "t", TestRecord("two_side_mode")), false, 5,
         true},
        {"VLF", DacTestInformation("s", "e", "t", TestRecord("vlf_mode")), false, 3, false},
        {"leakage current", DacTestInformation("s", "e", "t", TestRecord("leakage_current_mode")),
         false, 4, false},
        {"unknown mode", DacTestInformation("s", "e", "t", TestRecord("no_mode")), false, 0, false},
        {"no entry uuid", DacTestInformation("s", "", "t", dac), true, 0, false},
        {"no storage", DacTestInformation("", "e", "t", dac), true, 0, false},
        {"no test uuid", DacTestInformation("s", "e", "", dac), true, 0, false},
        {"no record", DacTestInformation("s", "e", "t", nullptr), true, 0, false},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(row.information.isIncomplete(), row.incomplete) << row.name;
        EXPECT_EQ(int(row.information.getMeasureMode()), row.mode) << row.name;
        EXPECT_EQ(row.information.getProperty(0), row.dacProperty) << row.name;
        // Properties 0 and 1 give the same answer; indexes outside them, here 2 and -1, give an
        // invalid QVariant rather than false.
        EXPECT_EQ(row.information.getProperty(1), row.dacProperty) << row.name;
        EXPECT_FALSE(row.information.getProperty(2).isValid()) << row.name;
        EXPECT_FALSE(row.information.getProperty(-1).isValid()) << row.name;
    }

    // Carried by QVariant under its registered name.
    EXPECT_NE(QMetaType::type("Analysis::DacTestInformation"), 0);
    // QMetaType::type returns 0 for a name that was never registered.
    EXPECT_NE(QMetaType::type("Analysis::DacTestDataInformation"), 0);
    const QVariant carried = QVariant::fromValue(DacTestInformation("s", "e", "t", dac));
    // Equal pointers: passing through QVariant copies the information but shares the test record.
    EXPECT_EQ(carried.value<DacTestInformation>().getTestEntry(), dac);
}

TEST(DacTestDataInformation, ShotsStaySortedByTimeAndCopiesAreIndependent)
{
    DacTestDataInformation data;
    EXPECT_TRUE(data.isEmpty());
    // A shot needs both its own uuid and that of its entry. The first record lacks the one and the
    // second the other, and both are dropped without an error.
    data.addShot(Shot("", 5));
    data.addShot(Shot("no-entry", 5, ""));
    EXPECT_TRUE(data.isEmpty()) << "records without uuids are ignored";

    // Added with the times 300, 0 and 100 and read back as 0, 100, 300. Time 0 is a valid time and
    // sorts first.
    data.addShot(Shot("late", 300));
    data.addShot(Shot("zero", 0));
    data.addShot(Shot("early", 100, "other"));
    EXPECT_EQ(data.getShotCount(), 3);
    EXPECT_EQ(data.getShotUuids(), (QStringList{"zero", "early", "late"}));
    // Two of the three shots share the entry "shots", which is listed once. The list is sorted
    // here so that its order does not matter.
    QStringList entries = data.getShotEntryUuids();
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"other", "shots"}));
    EXPECT_EQ(data.getShot("late").get("CoreName").toString(), "late");
    EXPECT_TRUE(data.getShot("missing").get("CoreName").toString().isEmpty());
    // A missing shot and one at time 0 read the same time stamp; containsShot tells them apart.
    EXPECT_EQ(data.getShotTimestamp("zero"), 0);
    EXPECT_EQ(data.getShotTimestamp("missing"), 0);
    EXPECT_TRUE(data.containsShot("zero"));
    EXPECT_FALSE(data.containsShot("missing"));
    EXPECT_FALSE(data.getShotElement("missing"));
    EXPECT_TRUE(data.getElements("no such category").isEmpty());

    DacTestDataInformation categoriesOnly;
    // The same entry added twice is kept twice; category entries are not merged. Category entries
    // alone are enough to make the data not empty.
    categoriesOnly.addCategoryEntry("vlf", "entry-1");
    categoriesOnly.addCategoryEntry("vlf", "entry-1");
    EXPECT_FALSE(categoriesOnly.isEmpty());
    EXPECT_EQ(categoriesOnly.getCategoryEntries().value("vlf"),
              (QStringList{"entry-1", "entry-1"}));

    // Both copies are taken before the originals change. Afterwards the copy must still count 3
    // shots, not 4, and the assigned one 2 category entries, not 3.
    DacTestDataInformation copy(data);
    DacTestDataInformation assigned;
    assigned = categoriesOnly;
    // Assigning an object to itself must keep its content; the two category entries counted below
    // would be lost if it cleared itself first.
    assigned = assigned;
    data.addShot(Shot("later", 400));
    categoriesOnly.addCategoryEntry("vlf", "entry-2");
    EXPECT_EQ(copy.getShotCount(), 3);
    EXPECT_EQ(assigned.getCategoryEntries().value("vlf").size(), 2);
    EXPECT_TRUE(assigned.getShotUuids().isEmpty());
}

// Shots added one by one or all at once, in any order: sorted by time, records of the same time
// in the order they came, and a uuid found at its first record, as one stable sort of them gives.
TEST(DacTestDataInformation, ShotsAddedInAnyOrderReadAsOneStableSortOfThem)
{
    // uuid, time, and the core name that tells records of one uuid apart.
    using Arrival = std::tuple<const char *, qint64, const char *>;
    const struct
    {
        const char *name;
        QList<Arrival> arrivals;
    } rows[] = {
        {"in time", {{"a", 1, "a"}, {"b", 2, "b"}, {"c", 3, "c"}}},
        {"reversed", {{"c", 3, "c"}, {"b", 2, "b"}, {"a", 1, "a"}}},
        {"same times", {{"x", 5, "x1"}, {"y", 5, "y"}, {"w", 1, "w"}, {"z", 5, "z"}}},
        {"a uuid twice, the later first",
         {{"d", 9, "d-late"}, {"e", 4, "e"}, {"d", 2, "d-early"}, {"f", 7, "f"}}},
        {"a uuid twice at one time", {{"g", 3, "g-first"}, {"h", 1, "h"}, {"g", 3, "g-second"}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QList<DacTestDataInformation::ShotRecord> records;
        for (const auto &[uuid, time, core] : row.arrivals) {
            DacTestDataInformation::ShotRecord record = Shot(QString::fromLatin1(uuid), time);
            // Replaces the CoreName that Shot() filled with the uuid, as records with the same
            // uuid could not be told apart by it.
            record.instance.set("CoreName", QString::fromLatin1(core));
            records << record;
        }
        QList<DacTestDataInformation::ShotRecord> sorted = records;
        // The expected result comes from the standard library, using the order that ShotRecord
        // itself defines. Equal times keep their arrival order: x, y, w, z at 5, 5, 1, 5 become w,
        // x, y, z.
        std::stable_sort(sorted.begin(), sorted.end());
        QStringList uuids;
        QHash<QString, QString> firstCores;
        for (const auto &record : qAsConst(sorted)) {
            uuids << record.uuid;
            // Keeps the first record of a uuid in sorted order, not in order of arrival. For d at
            // 9, e at 4, d at 2 and f at 7 the uuids read d, e, f, d, and getShot("d") must give
            // "d-early".
            if (!firstCores.contains(record.uuid))
                firstCores.insert(record.uuid, record.instance.get("CoreName").toString());
        }
        DacTestDataInformation oneByOne;
        for (const auto &record : qAsConst(records))
            oneByOne.addShot(record);
        DacTestDataInformation atOnce;
        atOnce.addShots(records);
        // Both ways of adding are held to the same expectation, so addShots cannot drift away from
        // repeated addShot calls.
        for (const DacTestDataInformation *data : {&oneByOne, &atOnce}) {
            EXPECT_EQ(data->getShotUuids(), uuids);
            for (auto it = firstCores.cbegin(); it != firstCores.cend(); ++it)
                EXPECT_EQ(data->getShot(it.key()).get("CoreName").toString(), it.value())
                    << qPrintable(it.key());
        }
    }
}

TEST(DacTestDataInformation, ReadersSeeConsistentRecordsWhileShotsAreAdded)
{
    DacTestDataInformation data;
    constexpr int cShots = 400;
    QThread *writer = QThread::create([&data] {
        // Counts down, so each new shot belongs before all those already there. The records have
        // to be rearranged every time, which gives a reader the best chance to catch a half-done
        // insertion.
        for (int i = cShots; i > 0; --i)
            data.addShot(Shot(QString::number(i), i));
    });
    writer->start();
    bool sorted = true;
    while (sorted && !writer->isFinished()) {
        // Copied while the writer may be adding. The uuids are then read from the copy, so the
        // loop checks one fixed state however far the writer gets meanwhile.
        const DacTestDataInformation copy = data;
        const QStringList uuids = copy.getShotUuids();
        // The uuids are the times written as numbers, so strictly rising values mean sorted
        // records and no shot listed twice.
        for (int i = 1; i < uuids.size(); ++i)
            sorted = sorted && uuids.at(i).toInt() > uuids.at(i - 1).toInt();
    }
    // The thread has to end before it is deleted, since destroying a running QThread aborts the
    // program, and before data goes out of scope, since the thread holds a reference to it.
    EXPECT_TRUE(writer->wait(cWaitMilliseconds));
    delete writer;
    EXPECT_TRUE(sorted);
    EXPECT_EQ(data.getShotCount(), cShots);
    EXPECT_EQ(data.getShotUuids().first(), "1");
}

// Gives each test an open storage and fills it on demand: add() stores a record and returns the
// uuid by which a configuration refers to it, and testInformation() stores a test with such
// references. DacTestContent then has to find the records through the storage's name.
class DacTestContentTest : public TestDataTest
{
protected:
    void SetUp() override
    {
        TestDataTest::SetUp();
        storageName = openStorage(QStringLiteral("content.tdac"));
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // count on an open storage.
        ASSERT_FALSE(storageName.isEmpty());
    }
    template<typename T> QString add(const T &value)
    {
        // A reference into the hash: the entry made below is kept for the next record of the same
        // category, so each category gets one entry. If it cannot be made, an empty uuid is
        // returned.
        EntryPtr &entry = entries[T::Category()];
        if (!entry)
            entry = AddTestDataEntry<T>(storageName);
        return entry ? AppendTestData(entry, value) : QString();
    }
    // The test's information, its record stored in the storage.
    DacTestInformation testInformation(const QMap<QString, QVariant> &references)
    {
        // The cast is sound because TestRecord makes a TestV1 behind the general pointer.
        auto test = std::static_pointer_cast<TestV1>(TestRecord("dac_mode", references));
        MetaInformationV1 meta;
        meta.set("Comment", QStringLiteral("meta comment"));
        test->set("MetaData", QVariant::fromValue(meta));
        // Stored only after the metadata are set, so that the stored record and the one handed
        // over agree. This call also makes sure that the TestV1 entry exists, whose uuid is read
        // next.
        const QString uuid = add(*test);
        return DacTestInformation(storageName, entries.value(TestV1::Category())->getUuid(), uuid,
                                  test);
    }

    QString storageName;
    QHash<QString, EntryPtr> entries;
};

void ExpectDefaultContent(const DacTestContent &content, const char *name)
{
    // getContentTypes gives the ids of what is missing, not of what is there; with nothing to
    // resolve it names all eight. The getters must still be callable and give default records.
    EXPECT_EQ(content.getContentTypes(), (QSet<int>{0, 1, 2, 3, 4, 5, 6, 7})) << name;
    EXPECT_FALSE(content.getCableElement()) << name;
    EXPECT_TRUE(content.getCable().get("Name").toString().isEmpty()) << name;
    EXPECT_TRUE(content.getCustomer().get("Company").toString().isEmpty()) << name;
    EXPECT_TRUE(content.getLocation().get("City").toString().isEmpty()) << name;
    EXPECT_TRUE(content.getTester().get("Name").toString().isEmpty()) << name;
    EXPECT_TRUE(content.getTdrCalibrationReferences().isEmpty()) << name;
    EXPECT_TRUE(content.getMetaInformation().get("Comment").toString().isEmpty()) << name;
}

TEST_F(DacTestContentTest, WithoutTestOrStorageEverythingIsMissing)
{
    ExpectDefaultContent(DacTestContent(), "default");
    const auto test = TestRecord("dac_mode");
    // The empty entry uuid alone makes the information incomplete, although the storage is open.
    // In the next case the information is complete but names a storage that is not open.
    ExpectDefaultContent(DacTestContent(DacTestInformation(storageName, "", "t", test)),
                         "incomplete");
    ExpectDefaultContent(DacTestContent(DacTestInformation("no storage", "e", "t", test)),
                         "storage not open");
}

TEST_F(DacTestContentTest, ReferencesResolveInTheTestsStorage)
{
    const QString cable = add(MakeTestDataEntry<CableV1>(
        {{"Name", QStringLiteral("N2XS")}, {"TdrCalibrationRef", QStringList{"tdr-1", "tdr-2"}}}));
    const QString bareCable = add(MakeTestDataEntry<CableV1>({{"Name", QStringLiteral("bare")}}));
    const QString customer =
        add(MakeTestDataEntry<CustomerV1>({{"Company", QStringLiteral("Grid")}}));
    const QString location = add(MakeTestDataEntry<LocationV1>({{"City", QStringLiteral("Linz")}}));
    const QString procedure = add(MakeTestDataEntry<ProcedureV1>({{"Name", QStringLiteral("P")}}));
    const QString tester = add(MakeTestDataEntry<PersonV1>({{"Name", QStringLiteral("Ada")}}));
    const QString emptyCustomer = add(CustomerV1());
    ASSERT_FALSE(cable.isEmpty() || tester.isEmpty() || emptyCustomer.isEmpty());
    const QMap<QString, QVariant> all{{"CableRef", cable},
                                      {"CustomerRef", customer},
                                      {"LocationRef", location},
                                      {"ProcedureRef", procedure},
                                      {"TesterRef", tester}};
    // Copies the full set and replaces one reference, so each row shows what that single reference
    // changes.
    const auto with = [&all](const QString &key, const QVariant &value) {
        QMap<QString, QVariant> references = all;
        references.insert(key, value);
        return references;
    };
    const struct
    {
        const char *name;
        QMap<QString, QVariant> references;
        // The ids as the rows show them: 0 cable, 1 its TDR calibrations, 2 customer, 3 location,
        // 5 procedure, 6 tester. The calibrations are named by the cable, so a cable that is not
        // found takes them along: {0, 1}. A cable that is found but names none gives {1}.
        QSet<int> missing;
    } rows[] = {
        {"complete", all, {}},
        {"cable without TDR calibrations", with("CableRef", bareCable), {1}},
        {"cable not in the storage", with("CableRef", "no-such-cable"), {0, 1}},
        {"customer element of a default value", with("CustomerRef", emptyCustomer), {2}},
        {"customer element of another class", with("CustomerRef", tester), {2}},
        {"location not referenced", with("LocationRef", ""), {3}},
        {"procedure not in the storage", with("ProcedureRef", "x"), {5}},
        {"tester not in the storage", with("TesterRef", "x"), {6}},
    };
    for (const auto &row : rows) {
        const DacTestContent content(testInformation(row.references));
        EXPECT_EQ(content.getContentTypes(), row.missing) << row.name;
        // Asks for each of the eight ids, so isMissing is also checked for those that are present.
        for (const int id : {0, 1, 2, 3, 4, 5, 6, 7})
            EXPECT_EQ(content.isMissing(id), row.missing.contains(id)) << row.name << " " << id;
        // The metadata are part of the test record itself and need no lookup, so the comment is
        // there whatever reference fails.
        EXPECT_EQ(content.getMetaInformation().get("Comment").toString(), "meta comment")
            << row.name;
    }

    const DacTestContent content(testInformation(all));
    EXPECT_EQ(content.getCable().get("Name").toString(), "N2XS");
    EXPECT_EQ(content.getTdrCalibrationReferences(), (QStringList{"tdr-1", "tdr-2"}));
    EXPECT_EQ(content.getCustomer().get("Company").toString(), "Grid");
    EXPECT_EQ(content.getLocation().get("City").toString(), "Linz");
    EXPECT_EQ(content.getTester().get("Name").toString(), "Ada");
    ASSERT_TRUE(content.getCableElement());
    EXPECT_EQ(content.getCableElement()->getUuid(), cable);
    // The element is read again at every call: a cable written back is seen at once.
    const auto changed = MakeTestDataEntry<CableV1>({{"Name", QStringLiteral("renamed")}});
    // The whole record is replaced, not merged. The new one has no TdrCalibrationRef, so the two
    // calibrations have to disappear along with the old name.
    ASSERT_TRUE(content.getCableElement()->getManipulationInterface()->setData(
        Bramlet::AppData::parsed, QVariant::fromValue(std::make_shared<CableV1>(changed)),
        Bramlet::Notification::PostUpdate));
    EXPECT_EQ(content.getCable().get("Name").toString(), "renamed");
    EXPECT_TRUE(content.getTdrCalibrationReferences().isEmpty());
    // Copies share the elements.
    const DacTestContent copy = content;
    EXPECT_EQ(copy.getCableElement(), content.getCableElement());
}

TEST_F(DacTestContentTest, DataInformationFindsShotElementsAndActiveCategoryElements)
{
    const EntryPtr shots = AddTestDataEntry<ShotV1>(storageName);
    const EntryPtr vlf = AddTestDataEntry<ShotV1>(storageName, "vlf_time", "test");
    ASSERT_TRUE(shots && vlf);
    DacTestDataInformation data;
    const QString shot = AppendTestData(shots, MakeTestDataEntry<ShotV1>({{"CoreName", "L2"}}));
    data.addShot(Shot(shot, 10, shots->getUuid()));
    // This shot is listed like any other, but its entry does not exist, so looking for its element
    // must give null.
    data.addShot(Shot("gone", 20, "no-such-entry"));
    const QString active = AppendTestData(vlf, ShotV1());
    const QString inactive = AppendTestData(vlf, ShotV1());
    ASSERT_TRUE(
        vlf->getManipulationInterface()->changeDataElementActivationByUuid(inactive, false));
    const auto inactiveElement = vlf->getQueryInterface()->getDataElementByUuid(inactive);
    ASSERT_TRUE(inactiveElement);
    // The deactivation may take effect a moment after the call, so the test waits for it;
    // otherwise getElements could still find two active elements.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return !inactiveElement->getQueryInterface()->isActive(); }, cWaitMilliseconds));
    data.addCategoryEntry("vlf", vlf->getUuid());
    // An entry uuid that leads nowhere must be skipped without costing the elements of the entry
    // beside it.
    data.addCategoryEntry("vlf", "no-such-entry");

    const auto element = data.getShotElement(shot);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->getUuid(), shot);
    EXPECT_FALSE(data.getShotElement("gone"));
    const auto elements = data.getElements("vlf");
    // One element is left of two in the real entry, as the inactive one is passed over. This is an
    // ASSERT because first() must not be called on an empty list.
    ASSERT_EQ(elements.size(), 1);
    EXPECT_EQ(elements.first()->getUuid(), active);
}

} // namespace
} // namespace PellwickTests
