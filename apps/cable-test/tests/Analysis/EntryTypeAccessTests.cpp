// Typed access to the entries of a real SQLite measurement storage: lookup by classification and
// name, waiting for entries the storage has not loaded, creation of a missing single entry, and
// typed reading in the calling thread and on the thread pool.
#include "TestDataSupport.h"

#include <Analysis/utils/EntryTypeAccess.h>

#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>

#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryCategoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QFutureWatcher>
#include <QSignalSpy>

namespace PellwickTests {
namespace {

using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::TestShotReferenceV1;
namespace utils = Analysis::utils;

// The name GetOrCreateDataEntry gives an entry it makes. The lookups below pass it together with
// the classification.
const QString cDrelm = QStringLiteral("drelm");

TestShotReferenceV1 Reference(const QString &test, const QString &shot)
{
    return MakeTestDataEntry<TestShotReferenceV1>({{"TestRef", test}, {"ShotDataRef", shot}});
}

// Returns a default result when the future has none, so a failed wait or a cancelled future is
// reported as a test failure and does not block or crash in result().
template<typename Result> Result WaitForResult(QFuture<Result> future)
{
    QFutureWatcher<Result> watcher;
    // The spy is connected before the future is set, so the finished signal cannot slip past it.
    // Its wait runs the event loop while the pool works.
    QSignalSpy finished(&watcher, &QFutureWatcher<Result>::finished);
    watcher.setFuture(future);
    if (!future.isFinished()) {
        EXPECT_TRUE(finished.wait(cWaitMilliseconds));
    }
    EXPECT_FALSE(future.isCanceled());
    return future.resultCount() > 0 ? future.result() : Result();
}

// Adds nothing to the shared fixture; the separate type gives these tests their suite name.
class EntryTypeAccessTest : public TestDataTest
{};

TEST_F(EntryTypeAccessTest, WithoutRepositoryOrStorageNothingIsFoundOrMade)
{
    const QString name = openStorage(QStringLiteral("null.tdac"));
    ASSERT_FALSE(name.isEmpty());
    const auto appData = AppData();
    // One pair lacks the storage and the other lacks the repository, so each null is tried while
    // the other argument is valid.
    for (const auto &[repository, store] :
         {std::pair{appData, utils::StoragePtr()}, {utils::AppDataPtr(), storage(name)}}) {
        // Starts true, so the check below proves that the lookup writes false even when it has
        // nothing to search.
        bool found = true;
        EXPECT_FALSE(utils::GetOrCreateDataEntry<TestShotReferenceV1>(repository, store, 0,
                                                                      Bramlet::AppData::LoadData));
        EXPECT_TRUE(utils::GetEntryTypeInstances<TestShotReferenceV1>(
                        repository, store, 0, &found, nullptr, nullptr,
                        TestShotReferenceV1::Category(), cDrelm, Bramlet::AppData::LoadData)
                        .isEmpty());
        EXPECT_FALSE(found);
        EXPECT_TRUE(utils::GetDataEntryElements(repository, store, 0, nullptr, nullptr,
                                                ShotV1::Category(), cDrelm,
                                                Bramlet::AppData::LoadData)
                        .isEmpty());
        const auto future = utils::GetEntryTypeInstancesInBackground<ShotV1>(
            repository, store, 0, nullptr, nullptr, {}, ShotV1::Category(), cDrelm,
            Bramlet::AppData::LoadData);
        // The future must already be finished when it is returned, or a caller waiting on it would
        // hang. It is cancelled as well, which is why WaitForResult is not used here.
        EXPECT_TRUE(future.isStarted() && future.isFinished() && future.isCanceled());
    }
    // The single entry is made once, with the parser of its type, and found afterwards.
    const auto made = utils::GetOrCreateDataEntry<TestShotReferenceV1>(appData, storage(name), 0,
                                                                       Bramlet::AppData::LoadData);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getClassification(), TestShotReferenceV1::Category());
    EXPECT_EQ(made->getName(), cDrelm);
    EXPECT_EQ(made->getStorageName(), name);
    EXPECT_EQ(made->getPersistence(), Bramlet::AppData::Persistent);
    EXPECT_EQ(made->getCapacity(), 0u);
    EXPECT_EQ(made->getCategory()->getCategoryType(), Bramlet::AppData::Custom);
    // Written out as text, so a change of the type's parser key shows up here.
    EXPECT_EQ(made->getCategory()->getCategoryDetail(), "drelm_dac_test_shot_reference_v1");
    const auto again = utils::GetOrCreateDataEntry<TestShotReferenceV1>(appData, storage(name), 0,
                                                                        Bramlet::AppData::LoadData);
    ASSERT_TRUE(again);
    // The same uuid proves that the second call found the entry and did not add another.
    EXPECT_EQ(again->getUuid(), made->getUuid());
}

// The lookup is expected to return a, b and the shot, since the classification and name match both
// first and second. The element in the entry named "other" must stay out.
TEST_F(EntryTypeAccessTest, ElementsOfEveryMatchingEntryAreReadAsTypedRecords)
{
    const QString name = openStorage(QStringLiteral("typed.tdac"));
    ASSERT_FALSE(name.isEmpty());
    // Two entries of one classification and name, one of another name, and a value of another
    // type among the references.
    const EntryPtr first = AddTestDataEntry<TestShotReferenceV1>(name);
    ASSERT_TRUE(first);
    // Added through the entry interface directly, with the same classification and name as first,
    // so that the lookup has two matches.
    const EntryPtr second = AppData()->getDataEntryInterface()->addDataEntryExtended(
        name, {{"classification", TestShotReferenceV1::Category()},
               {"name", cDrelm},
               {"category_type", QVariant::fromValue(Bramlet::AppData::Custom)},
               {"category_detail", CommonDRELM::DataEntryParserKey<TestShotReferenceV1>()},
               {"persistence", QVariant::fromValue(Bramlet::AppData::Persistent)},
               {"capacity", 0}});
    ASSERT_TRUE(second);
    // Guards the setup: if the storage had handed back first again, the checks on several matching
    // entries would prove nothing.
    ASSERT_NE(first->getUuid(), second->getUuid());
    const EntryPtr other = AddTestDataEntry<TestShotReferenceV1>(
        name, TestShotReferenceV1::Category(), QStringLiteral("other"));
    // The times 100, 200 and 300 are explicit so that the background records can be checked
    // against them.
    const QString a = AppendTestData(first, Reference("test-a", "shot-a"), 100);
    const QString b = AppendTestData(second, Reference("test-b", "shot-b"), 200);
    const QString shot = AppendTestData(second, ShotV1(), 300);
    AppendTestData(other, Reference("test-c", "shot-c"));
    // The uuids serve as hash keys below, so an append that failed has to stop the test here.
    ASSERT_FALSE(a.isEmpty() || b.isEmpty() || shot.isEmpty());

    bool found = false;
    QHash<QString, QString> entries;
    const auto references = utils::GetEntryTypeInstances<TestShotReferenceV1>(
        AppData(), storage(name), 5000, &found, &entries, nullptr, TestShotReferenceV1::Category(),
        cDrelm, Bramlet::AppData::LoadData);
    EXPECT_TRUE(found);
    ASSERT_EQ(references.size(), 3);
    ASSERT_TRUE(references.value(a) && references.value(b));
    EXPECT_EQ(references.value(a)->get("ShotDataRef").toString(), "shot-a");
    EXPECT_EQ(references.value(b)->get("TestRef").toString(), "test-b");
    // value() gives null both for a missing key and for a value of the wrong type. contains()
    // tells them apart: the shot is listed, but with a null pointer.
    EXPECT_TRUE(references.contains(shot));
    EXPECT_FALSE(references.value(shot)) << "a shot is no reference";
    // Maps each element to the entry it came from, so second appears twice. The parentheses around
    // the hash keep its commas from splitting the macro's arguments.
    EXPECT_EQ(entries,
              (QHash<QString, QString>{
                  {a, first->getUuid()}, {b, second->getUuid()}, {shot, second->getUuid()}}));
    // Read elements leave memory again.
    const auto element = first->getQueryInterface()->getDataElementByUuid(a);
    ASSERT_TRUE(element);
    // Polled, so the data may also be released some time after the lookup has returned.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return !element->getQueryInterface()->performQueryCommand(Bramlet::AppData::IsLoaded);
        },
        cWaitMilliseconds));

    // Only the first matching entry gives its elements.
    found = false;
    const auto elements = utils::GetDataEntryElements(AppData(), storage(name), 0, &found, nullptr,
                                                      TestShotReferenceV1::Category(), cDrelm,
                                                      Bramlet::AppData::LoadData);
    EXPECT_TRUE(found);
    QStringList uuids;
    for (const auto &each : elements)
        uuids << each->getUuid();
    uuids.sort();
    // Which of the two entries comes first is left open, but the elements must all belong to one
    // of them: either a alone, or b with the shot, never a mixture.
    EXPECT_TRUE(uuids == QStringList{a} || uuids == Sorted({b, shot}))
        << qPrintable(uuids.join(','));

    // The given entry information replaces the storage's.
    const utils::EntryInformation onlyOther{
        {other->getUuid(), {TestShotReferenceV1::Category(), cDrelm}}};
    EXPECT_EQ(utils::GetEntryTypeInstances<TestShotReferenceV1>(
                  AppData(), storage(name), 0, nullptr, nullptr, &onlyOther,
                  TestShotReferenceV1::Category(), cDrelm, Bramlet::AppData::LoadData)
                  .size(),
              1);

    // In the background: every element as a record, a shot parser applied to each.
    const auto records = WaitForResult(utils::GetEntryTypeInstancesInBackground<ShotV1>(
        AppData(), storage(name), 5000, nullptr, nullptr,
        [](const ElementPtr &each) {
            // The parser never looks at the element's value, so references pass through it too.
            // Storing the uuid as CoreName ties each record to the element it was made from. It
            // captures nothing, as it runs on the thread pool.
            ShotV1 parsed;
            parsed.set("CoreName", each->getUuid());
            return parsed;
        },
        TestShotReferenceV1::Category(), cDrelm, Bramlet::AppData::LoadData));
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records.value(b).timestamp, 200);
    EXPECT_EQ(records.value(b).uuid, b);
    EXPECT_EQ(records.value(b).entryUuid, second->getUuid());
    EXPECT_EQ(records.value(a).instance.get("CoreName").toString(), a);
    // Without a parser the value is converted; a reference is no shot and gives a default one.
    const auto converted = WaitForResult(utils::GetEntryTypeInstancesInBackground<ShotV1>(
        AppData(), storage(name), 0, nullptr, nullptr, {}, TestShotReferenceV1::Category(), cDrelm,
        Bramlet::AppData::LoadData));
    // Elements that cannot be converted still count. Where GetEntryTypeInstances gives a null
    // pointer, a record here holds a default instance, so the size alone does not tell how many
    // values fitted.
    ASSERT_EQ(converted.size(), 3);
    EXPECT_TRUE(converted.value(a).instance.get("TestRef").toString().isEmpty());
}

TEST_F(EntryTypeAccessTest, EntriesTheStorageHasNotLoadedAreAwaited)
{
    const QString file = QStringLiteral("unloaded.tdac");
    const QString writer = openStorage(file);
    ASSERT_FALSE(writer.isEmpty());
    const EntryPtr entry = AddTestDataEntry<ShotV1>(writer);
    ASSERT_TRUE(entry);
    QStringList shots;
    for (int i = 0; i < 5; ++i)
        shots << AppendTestData(
            entry, MakeTestDataEntry<ShotV1>({{"CoreName", QString::number(i)}}), 1000 + i);
    // Closed so that the shots can be read only from the file when it is opened again.
    ASSERT_TRUE(closeStorage(writer));

    // Reopened without loading any entry.
    const QString reader = Testing::UniqueName(QStringLiteral("reader"));
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::ReadWrite;
    // Keeps the entries out of memory when the storage opens, which is the state under test.
    options.loadDataHint = Bramlet::AppData::LoadNoData;
    options.connectionData = filePath(file);
    ASSERT_TRUE(AppData()->getStorageInterface()->createStorage(
        QStringLiteral("sqlite"), reader, options, Bramlet::Notification::PostCreate, QString()));
    storages << reader;
    // Confirms that the entry really is not loaded. Otherwise the lookup could succeed without
    // having to wait.
    ASSERT_FALSE(AppData()->getDataEntryInterface()->getDataEntryByUuid(entry->getUuid()));

    // The future is kept in a variable because its progress is read after the result.
    const auto future = utils::GetEntryTypeInstancesInBackground<ShotV1>(
        AppData(), storage(reader), 5000, nullptr, nullptr, {}, ShotV1::Category(), cDrelm,
        Bramlet::AppData::LoadData);
    const auto records = WaitForResult(future);
    ASSERT_EQ(records.size(), shots.size());
    for (int i = 0; i < shots.size(); ++i)
        EXPECT_EQ(records.value(shots.at(i)).instance.get("CoreName").toString(),
                  QString::number(i));
    // Progress counts elements, not entries: five shots in one entry give a maximum of 5, and the
    // value must reach it.
    EXPECT_EQ(future.progressMaximum(), shots.size());
    EXPECT_EQ(future.progressValue(), shots.size());
}

} // namespace
} // namespace PellwickTests
