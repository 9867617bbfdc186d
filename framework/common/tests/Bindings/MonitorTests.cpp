/*
 * Checks, against the application core, how monitors find the data entry or storage they were
 * asked for, wait while it does not exist, and report what is added to it; the last tests cover
 * converting storage options to text and back. Small helpers create entries, elements and storages
 * in the core, and recorders collect the signals of a monitor. Reports may arrive from other
 * threads, so a test connects its recorders before it triggers a change and then polls for the
 * result. The core outlives a single test, which is why names are made unique and opened storages
 * are removed again.
 */
#include "Bindings/BindingsTestSupport.h"

#include <Utilities/DataEntryMonitor.h>
#include <Utilities/StorageMonitor.h>
#include <Utilities/StorageOptions.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include "Testing/LogCapture.h"
#include "Testing/Repositories.h"

#include <QMutex>
#include <QSet>
#include <QThread>

namespace BindingsTests {
namespace {

using Bramlet::AppData::Storages::StorageConnectionOptions;
using Utilities::DataEntryMonitor;
using Utilities::StorageMonitor;

// A classification no other case uses.
QString MonitorTestsClassification()
{
    // Keeps only the text after the last dot, because the name is used as a single word and not as
    // a path: "x.y.monitor1" would give "monitor1".
    return UniquePath("monitor").section('.', -1);
}

// An empty storage name makes a volatile entry, any other name a persistent one in that storage.
// The entry is always named "values", which is the name the monitors are told to look for.
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
MonitorTestsAddEntry(const QString &storage, const QString &classification)
{
    return Testing::AppData()->getDataEntryInterface()->addDataEntry(
        storage, classification, QStringLiteral("values"), Bramlet::AppData::Float, QString(),
        storage.isEmpty() ? Bramlet::AppData::Volatile : Bramlet::AppData::Persistent);
}

// The value is derived from the timestamp, so timestamp 3 stores 3.0. Returns the uuid of the new
// element; callers take an empty one as a failed append.
QString
MonitorTestsAppend(const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry,
                   const quint64 &timestamp)
{
    return entry->getManipulationInterface()->appendDataElement(timestamp, Bramlet::AppData::parsed,
                                                                QVariant(double(timestamp)),
                                                                Bramlet::Notification::PostCreate);
}

// The mode decides whether the file is made or reopened: tests pass Create for a new storage and
// ReadWrite to get back what an earlier one stored. The result is false when the core refuses the
// storage.
bool MonitorTestsOpenStorage(const QString &name, const QString &file,
                             const Bramlet::AppData::Storages::OpenMode &mode)
{
    StorageConnectionOptions options;
    options.connectionMode = mode;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = file;
    return Testing::AppData()->getStorageInterface()->createStorage(
        QStringLiteral("sqlite"), name, options, Bramlet::Notification::PostCreate,
        QStringLiteral("monitor tests"));
}

// Removes the storage opened on the file. The removal closes its database, and the core drops the
// last reference to it on one of its threads; waiting for its release keeps that from meeting the
// log capture of a later case.
bool MonitorTestsRemoveStorage(const QString &name, const QString &file)
{
    // The capture has to exist before the removal starts, since the release may be logged before
    // removeStorage() returns.
    Testing::LogCapture capture;
    if (!Testing::AppData()->getStorageInterface()->removeStorage(
            name, Bramlet::Notification::PostDelete))
        return false;
    // The outcome of this wait is not passed on: the function returns true once the storage is
    // removed, even if the message does not show up within the limit.
    Testing::WaitUntil([&] { return capture.contains(file + "' released"); }, 2000);
    return true;
}

// Collects the first argument of the recorded calls. A set drops duplicates, so two reports of one
// uuid look like one here; tests that care about repeats also compare the number of calls.
QSet<QString> MonitorTestsUuids(const Recorder &recorder)
{
    QSet<QString> uuids;
    for (const auto &call : recorder.calls())
        uuids << call.at(0).toString();
    return uuids;
}

// Takes one monitor through its whole life: waiting by name, watching, uninitialised, and watching
// again by uuid.
TEST(DataEntryMonitor, WaitsForItsEntryThenReportsEachNewElementOnce)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString classification = MonitorTestsClassification();
    const auto monitor = std::make_shared<DataEntryMonitor>(QStringLiteral("waiting"));
    EXPECT_EQ(monitor->getId(), "waiting");
    // Recorders only hear signals sent after they are connected, so they are set up before the
    // monitor is initialised.
    const Recorder statuses(monitor.get(), &DataEntryMonitor::loadStatusChanged);
    const Recorder added(monitor.get(), &DataEntryMonitor::elementAdded);
    const Recorder updated(monitor.get(), &DataEntryMonitor::elementUpdated);
    EXPECT_EQ(monitor->getLoadStatus(), DataEntryMonitor::Undefined);

    // Waiting counts as success: the call returns true although no such entry exists yet, and
    // getEntry() stays null until it comes.
    EXPECT_TRUE(monitor->initializeEntryMonitor(classification, QStringLiteral("values"), nullptr));
    EXPECT_FALSE(monitor->getEntry());

    const auto entry = MonitorTestsAddEntry(QString(), classification);
    ASSERT_TRUE(entry);
    // The entry's load status may still change once it is found: each change is reported.
    ASSERT_TRUE(Testing::WaitUntil([&] { return statuses.count() >= 1; }));
    // By name the monitor watches what the repository finds by name: the entry that stands for
    // every entry of the classification and name.
    ASSERT_TRUE(monitor->getEntry());
    EXPECT_EQ(monitor->getEntry()->getClassification(), classification);
    EXPECT_EQ(monitor->getEntry()->getName(), "values");
    // The status can change between the signal and the query, so the last reported value and the
    // current one are compared repeatedly until they agree.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return statuses.at(statuses.count() - 1).at(0).value<DataEntryMonitor::LoadStatus>() ==
               monitor->getLoadStatus();
    }));

    QSet<QString> appended;
    for (quint64 timestamp : {1, 2, 3})
        appended << MonitorTestsAppend(entry, timestamp);
    // A failed append would have put an empty string into the set.
    ASSERT_FALSE(appended.contains(QString()));
    ASSERT_TRUE(Testing::WaitUntil([&] { return added.count() == 3; }));
    // Three calls and a set of three different uuids together mean that no element was missed and
    // none was reported twice.
    EXPECT_EQ(MonitorTestsUuids(added), appended);
    // QSet has no defined order, so this is any one of the three elements, not necessarily the one
    // with timestamp 1.
    const QString first = *appended.cbegin();
    ASSERT_TRUE(monitor->getElement(first));

    // Deactivating an element changes it without adding one, so it has to come through
    // elementUpdated.
    ASSERT_TRUE(monitor->getElement(first)->getManipulationInterface()->setActive(
        false, Bramlet::Notification::PostUpdate));
    ASSERT_TRUE(Testing::WaitUntil([&] { return updated.count() == 1; }));
    EXPECT_EQ(updated.at(0).at(0), QVariant(first));

    // Uninitialised it reports nothing; initialised by uuid it watches the entry again.
    monitor->uninitializeEntryMonitor();
    EXPECT_FALSE(monitor->getEntry());
    EXPECT_EQ(monitor->getLoadStatus(), DataEntryMonitor::Undefined);
    // A second monitor shows when element 4 has been reported. Only then is the first monitor
    // initialised again, so that a late report of element 4 is not mistaken for a new one.
    const auto witness = std::make_shared<DataEntryMonitor>();
    const Recorder witnessed(witness.get(), &DataEntryMonitor::elementAdded);
    ASSERT_TRUE(witness->initializeEntryMonitor(entry, nullptr));
    MonitorTestsAppend(entry, 4);
    ASSERT_TRUE(Testing::WaitUntil([&] { return witnessed.count() == 1; }));
    ASSERT_TRUE(monitor->initializeEntryMonitor(entry->getUuid(), nullptr));
    const QString fifth = MonitorTestsAppend(entry, 5);
    ASSERT_TRUE(Testing::WaitUntil([&] { return added.count() >= 4; }));
    // Index 3 is the fourth report, after those of elements 1 to 3. Had element 4 been reported to
    // this monitor as well, it would stand here in place of the fifth.
    EXPECT_EQ(added.at(3).at(0), QVariant(fifth));
}

// The awaited entry is found on the notification pool while its first elements are appended on
// this thread: those appended before the monitor's examiners exist are reported all the same,
// and none twice.
TEST(DataEntryMonitor, ElementsAppendedAsTheAwaitedEntryComesAreReportedOnce)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    // Whether an append falls before or after the monitor finds its entry depends on timing, so
    // the race is run several times. A new classification in each round keeps the entries of
    // earlier rounds from being found.
    for (int round = 0; round < 20; ++round) {
        const QString classification = MonitorTestsClassification();
        const auto monitor = std::make_shared<DataEntryMonitor>();
        const Recorder added(monitor.get(), &DataEntryMonitor::elementAdded);
        ASSERT_TRUE(
            monitor->initializeEntryMonitor(classification, QStringLiteral("values"), nullptr));
        const auto entry = MonitorTestsAddEntry(QString(), classification);
        ASSERT_TRUE(entry);
        QSet<QString> appended;
        for (quint64 timestamp : {1, 2, 3})
            appended << MonitorTestsAppend(entry, timestamp);
        ASSERT_FALSE(appended.contains(QString()));
        // Waits for at least three, not exactly three: a repeated report would push the count past
        // three, and an exact comparison could then miss it and time out instead of reaching the
        // checks below.
        ASSERT_TRUE(Testing::WaitUntil([&] { return added.count() >= 3; }, 5000))
            << "round " << round << ": " << added.count() << " of 3 reported";
        // Appended once the monitor watches the entry: its report comes after any repeated one.
        appended << MonitorTestsAppend(entry, 4);
        ASSERT_TRUE(Testing::WaitUntil([&] { return added.count() >= 4; }, 5000));
        // With one element reported twice the count would be 5, while the set of uuids would still
        // match; both checks are needed.
        EXPECT_EQ(added.count(), 4) << "round " << round;
        EXPECT_EQ(MonitorTestsUuids(added), appended) << "round " << round;
    }
}

// With a callback given, additions and updates both go to it with the uuid alone, and the two
// signals stay silent.
TEST(DataEntryMonitor, CallbackTakesAddedAndUpdatedElementsInsteadOfSignals)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const auto entry = MonitorTestsAddEntry(QString(), MonitorTestsClassification());
    ASSERT_TRUE(entry);
    const auto monitor = std::make_shared<DataEntryMonitor>();
    const Recorder added(monitor.get(), &DataEntryMonitor::elementAdded);
    const Recorder updated(monitor.get(), &DataEntryMonitor::elementUpdated);
    // Guards the list, which the callback may fill from another thread while this one polls its
    // size.
    QMutex mutex;
    QStringList reported;
    ASSERT_TRUE(monitor->initializeEntryMonitor(entry, [&](const QString &uuid) {
        // The lock is recursive: the monitor can be asked from inside its callback.
        const bool found = bool(monitor->getElement(uuid));
        // Taken only after the monitor has been asked, so this mutex is never held while waiting
        // for the monitor's own lock.
        QMutexLocker locker(&mutex);
        // A failed lookup is marked in the text itself, which makes the comparison with the plain
        // uuids fail below.
        reported << uuid + (found ? "" : " missing");
    }));
    const QString uuid = MonitorTestsAppend(entry, 10);
    ASSERT_FALSE(uuid.isEmpty());
    ASSERT_TRUE(entry->getManipulationInterface()->changeDataElementActivationByUuid(uuid, false));
    ASSERT_TRUE(Testing::WaitUntil([&] {
        QMutexLocker locker(&mutex);
        return reported.size() == 2;
    }));
    // The same uuid is expected twice, once for the append and once for the deactivation.
    EXPECT_EQ(reported, QStringList({uuid, uuid}));
    EXPECT_TRUE(added.isEmpty());
    EXPECT_TRUE(updated.isEmpty());
}

// Each refused call returns false and logs its own message, and the monitor is left as if it had
// never been initialised.
TEST(DataEntryMonitor, RefusesMissingNamesAndEntries)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const auto monitor = std::make_shared<DataEntryMonitor>();
    Testing::LogCapture capture;
    EXPECT_FALSE(monitor->initializeEntryMonitor(QString(), QStringLiteral("name"), nullptr));
    EXPECT_FALSE(
        monitor->initializeEntryMonitor(QStringLiteral("classification"), QString(), nullptr));
    EXPECT_TRUE(capture.contains("DataEntryMonitor::initializeEntryMonitor() invalid "
                                 "classification or name provided, monitoring not initialized"));
    // One string selects the overload that takes a uuid; two strings select the one for
    // classification and name.
    EXPECT_FALSE(monitor->initializeEntryMonitor(QString(), nullptr));
    EXPECT_TRUE(capture.contains(
        "DataEntryMonitor::initializeEntryMonitor() invalid uuid provided, monitoring not "
        "initialized"));
    // The null pointer is given its type so that the overload taking an entry is chosen.
    EXPECT_FALSE(monitor->initializeEntryMonitor(DataEntryMonitor::EntryPtr(), nullptr));
    EXPECT_TRUE(capture.contains("DataEntryMonitor::initializeEntryMonitor() provided invalid "
                                 "entry, no notifications registered"));
    EXPECT_EQ(monitor->getLoadStatus(), DataEntryMonitor::Undefined);
}

// A deleted entry makes a monitor that was given the uuid wait for it again, and one that was
// given the entry stop.
TEST(DataEntryMonitor, DeletedEntryIsAwaitedAgainByUuid)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    ASSERT_TRUE(SqliteStoragesLoaded());
    QTemporaryDir folder;
    // The storage name is unique, while the file keeps a fixed name inside a folder of its own.
    // Reopening under the same name and file is what brings the stored entry back.
    const QString storage = UniquePath("measurement").section('.', -1);
    const QString file = folder.filePath("measurement.tdac");
    ASSERT_TRUE(MonitorTestsOpenStorage(storage, file, Bramlet::AppData::Storages::Create));
    const auto stored = MonitorTestsAddEntry(storage, MonitorTestsClassification());
    ASSERT_TRUE(stored);
    const QString uuid = stored->getUuid();

    const auto byUuid = std::make_shared<DataEntryMonitor>();
    const auto byEntry = std::make_shared<DataEntryMonitor>();
    const Recorder statuses(byUuid.get(), &DataEntryMonitor::loadStatusChanged);
    ASSERT_TRUE(byUuid->initializeEntryMonitor(uuid, nullptr));
    // Both monitors watch the same entry and differ only in how they were told about it; the test
    // shows that this decides what happens after the deletion.
    ASSERT_TRUE(byEntry->initializeEntryMonitor(stored, nullptr));
    const Recorder added(byUuid.get(), &DataEntryMonitor::elementAdded);
    const QString element = MonitorTestsAppend(stored, 1);
    ASSERT_TRUE(Testing::WaitUntil([&] { return added.count() == 1; }));
    EXPECT_EQ(added.at(0).at(0), QVariant(element));

    // Removing the storage takes its entries out of the core but leaves the file on disk, which
    // the second half of the test relies on.
    ASSERT_TRUE(MonitorTestsRemoveStorage(storage, file));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !byEntry->getEntry(); }));

    // Opened again, the file brings the entry back under its uuid.
    const int before = statuses.count();
    ASSERT_TRUE(MonitorTestsOpenStorage(storage, file, Bramlet::AppData::Storages::ReadWrite));
    // Both conditions are needed: the status alone could still be the Loaded of the time before
    // the removal, while a count above the earlier one shows that something was reported since.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return statuses.count() > before && byUuid->getLoadStatus() == DataEntryMonitor::Loaded;
    }));
    ASSERT_TRUE(byUuid->getEntry());
    EXPECT_EQ(byUuid->getEntry()->getUuid(), uuid);
    EXPECT_TRUE(byUuid->getElement(element));
    // The monitor that was given the entry does not pick it up again, even though an entry with
    // the same uuid is back.
    EXPECT_FALSE(byEntry->getEntry());
    // Closes the database before the temporary folder deletes itself at the end of the test.
    EXPECT_TRUE(MonitorTestsRemoveStorage(storage, file));
}

// The deletion of the entry is reported on the notification pool, where the monitor awaits its
// entry again, while the monitor goes away on this thread: the report must not outlive it.
TEST(DataEntryMonitor, GoesAwayWhileItsEntryDeletionIsReported)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString classification = MonitorTestsClassification();
    const auto entries = Testing::AppData()->getDataEntryInterface();
    // The classification is shared by the rounds, since each round removes its own entry before
    // the next one begins. The many rounds vary how far the report has come when the monitor is
    // destroyed.
    for (int round = 0; round < 200; ++round) {
        const auto entry = MonitorTestsAddEntry(QString(), classification);
        ASSERT_TRUE(entry);
        auto monitor = std::make_shared<DataEntryMonitor>();
        ASSERT_TRUE(
            monitor->initializeEntryMonitor(classification, QStringLiteral("values"), nullptr));
        ASSERT_TRUE(entries->removeDataEntry(entry->getUuid()));
        // Odd rounds give up the processor once, which lets the pool get further with the report;
        // even rounds destroy the monitor at once.
        if (round % 2)
            QThread::yieldCurrentThread();
        // Drops the reference this test holds. Nothing is compared afterwards: the test passes
        // when the rounds finish without a crash or a hang.
        monitor.reset();
    }
}

// The storage the monitor waits for comes, and the monitor initialises itself again on the
// notification pool while it goes away on this thread: the report must not outlive it.
TEST(StorageMonitor, GoesAwayWhileItsAwaitedStorageIsReported)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    ASSERT_TRUE(SqliteStoragesLoaded());
    const QString name = UniquePath("awaited").section('.', -1);
    // SQLite's name for a database held in memory, so no file is left behind and each round starts
    // with an empty one.
    const QString file = QStringLiteral(":memory:");
    for (int round = 0; round < 100; ++round) {
        auto monitor = std::make_shared<StorageMonitor>();
        ASSERT_TRUE(monitor->initializeStorageMonitor(name));
        // Creating the storage is what triggers the report; the monitor was initialised before, so
        // it is already waiting for the name.
        ASSERT_TRUE(MonitorTestsOpenStorage(name, file, Bramlet::AppData::Storages::Create));
        if (round % 2)
            QThread::yieldCurrentThread();
        monitor.reset();
        // The name is used again in the next round, whose monitor must find no storage and wait.
        ASSERT_TRUE(MonitorTestsRemoveStorage(name, file));
    }
}

TEST(StorageMonitor, WaitsForItsStorageThenReportsEachNewEntryOnce)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    ASSERT_TRUE(SqliteStoragesLoaded());
    QTemporaryDir folder;
    const QString name = UniquePath("archive").section('.', -1);
    const auto monitor = std::make_shared<StorageMonitor>(QStringLiteral("archive monitor"));
    EXPECT_EQ(monitor->getId(), "archive monitor");
    const Recorder statuses(monitor.get(), &StorageMonitor::loadStatusChanged);
    const Recorder entries(monitor.get(), &StorageMonitor::entryAdded);
    // As with entries, waiting for a storage that does not exist yet is a success, and the status
    // stays Undefined meanwhile.
    EXPECT_TRUE(monitor->initializeStorageMonitor(name));
    EXPECT_FALSE(monitor->getStorage());
    EXPECT_EQ(monitor->getLoadStatus(), StorageMonitor::Undefined);

    const QString file = folder.filePath("archive.tdac");
    ASSERT_TRUE(MonitorTestsOpenStorage(name, file, Bramlet::AppData::Storages::Create));
    // The first status report only shows that the storage was found; loading may go on, so Loaded
    // is awaited separately below.
    ASSERT_TRUE(Testing::WaitUntil([&] { return !statuses.isEmpty(); }));
    ASSERT_TRUE(monitor->getStorage());
    EXPECT_EQ(monitor->getStorage()->getName(), name);
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return monitor->getLoadStatus() == StorageMonitor::Loaded; }));

    const auto entry = MonitorTestsAddEntry(name, MonitorTestsClassification());
    ASSERT_TRUE(entry);
    ASSERT_TRUE(Testing::WaitUntil([&] { return entries.count() == 1; }));
    EXPECT_EQ(entries.at(0).at(0), QVariant(entry->getUuid()));

    // Elements of its entries are no entries.
    const auto entryMonitor = std::make_shared<DataEntryMonitor>();
    // The entry monitor serves as the witness: once it has reported the new element, the count of
    // the storage monitor is compared and must still be 1.
    const Recorder elements(entryMonitor.get(), &DataEntryMonitor::elementAdded);
    ASSERT_TRUE(entryMonitor->initializeEntryMonitor(entry, nullptr));
    MonitorTestsAppend(entry, 1);
    ASSERT_TRUE(Testing::WaitUntil([&] { return elements.count() == 1; }));
    EXPECT_EQ(entries.count(), 1);

    monitor->uninitializeStorageMonitor();
    EXPECT_FALSE(monitor->getStorage());
    EXPECT_TRUE(MonitorTestsRemoveStorage(name, file));
}

TEST(StorageMonitor, RefusesAnEmptyNameAndAMissingStorage)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const auto monitor = std::make_shared<StorageMonitor>();
    Testing::LogCapture capture;
    EXPECT_FALSE(monitor->initializeStorageMonitor(QString()));
    EXPECT_TRUE(capture.contains("StorageMonitor::initializeStorageMonitor() empty name provided, "
                                 "monitoring not initialized"));
    // As for entries, the typed null pointer picks the overload that takes the storage itself.
    EXPECT_FALSE(monitor->initializeStorageMonitor(StorageMonitor::StoragePtr()));
    EXPECT_TRUE(capture.contains("StorageMonitor::initializeStorageMonitor() provided invalid "
                                 "storage, no notifications registered"));
}

TEST(StorageOptions, ConvertToOneLineOfJsonAndBack)
{
    StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::ReadWrite;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = QStringLiteral("abc");
    const QString text = Utilities::ConvertStorageDataToJsonString(options);
    // The text is compared as a whole, so the order of the keys, the missing spaces and the
    // keywords are all part of what is checked.
    EXPECT_EQ(
        text,
        R"({"connectionData":"abc","connectionMode":"read_write","loadDataHint":"load_data_hint"})");
    const StorageConnectionOptions back = Utilities::ConvertJsonStringToStorageData(text);
    EXPECT_EQ(back.connectionMode, Bramlet::AppData::Storages::ReadWrite);
    EXPECT_EQ(back.loadDataHint, Bramlet::AppData::LoadData);
    // The connection data is a QVariant; it has to come back holding a string, not merely
    // something that prints alike.
    EXPECT_EQ(back.connectionData, QVariant(QStringLiteral("abc")));

    Testing::LogCapture capture;
    // An invalid variant cannot be written as a string, so the whole conversion gives an empty
    // text, with no partial JSON for the other two options.
    options.connectionData = QVariant();
    EXPECT_EQ(Utilities::ConvertStorageDataToJsonString(options), QString());
    EXPECT_TRUE(capture.contains("ConvertStorageDataToJsonString() can not convert provided "
                                 "storage connection data into a string"));
}

TEST(StorageOptions, UnreadableTextsGiveTheDefaults)
{
    // The texts fail in different ways: one is no JSON, one has a number where a string is
    // expected, and one lacks the connection data.
    const struct
    {
        const char *text;
        const char *warning;
    } cases[] = {
        {"not json", "ConvertJsonStringToStorageData() provided invalid json string=not json"},
        {R"({"connectionMode":"create","loadDataHint":0,"connectionData":"x"})",
         "ConvertJsonStringToStorageData() could not find json keys 'connectionMode', "
         "'loadDataHint' or 'connectionData' inside or can not convert into strings the json "
         "object="},
        {R"({"connectionMode":"create","loadDataHint":"unknown_hint"})",
         "could not find json keys"},
    };
    for (const auto &c : cases) {
        // A new capture for each case, so a warning logged for an earlier text cannot satisfy a
        // later one.
        Testing::LogCapture capture;
        const StorageConnectionOptions options = Utilities::ConvertJsonStringToStorageData(c.text);
        // Two of the texts hold the valid keyword "create", yet the mode is ReadOnly: one unusable
        // key discards the whole text, and nothing readable is kept from it.
        EXPECT_EQ(options.connectionMode, Bramlet::AppData::Storages::ReadOnly) << c.text;
        EXPECT_EQ(options.loadDataHint, Bramlet::AppData::StorageDefaultHint) << c.text;
        EXPECT_FALSE(options.connectionData.isValid()) << c.text;
        EXPECT_TRUE(capture.contains(c.warning)) << c.text;
    }
}

TEST(StorageOptions, KeywordsAreExactAndCaseSensitive)
{
    using Bramlet::AppData::Storages::OpenMode;
    const QList<QPair<QString, OpenMode>> modes{
        {"read_only", Bramlet::AppData::Storages::ReadOnly},
        {"read_write", Bramlet::AppData::Storages::ReadWrite},
        {"create", Bramlet::AppData::Storages::Create}};
    // Both directions are checked from one table, so a keyword written by one function is known to
    // be read back by the other.
    for (const auto &[keyword, mode] : modes) {
        EXPECT_EQ(Utilities::ConvertOpenModeToString(mode), keyword);
        EXPECT_EQ(Utilities::ConvertStringToOpenMode(keyword), mode);
    }
    const QList<QPair<QString, Bramlet::AppData::LoadDataHint>> hints{
        {"load_data_hint", Bramlet::AppData::LoadData},
        {"load_no_data_hint", Bramlet::AppData::LoadNoData},
        {"unknown_hint", Bramlet::AppData::StorageDefaultHint}};
    {
        // The inner block ends this capture before the next one begins. It must stay empty because
        // "unknown_hint" is a proper keyword for the default hint, which converts without a
        // warning, unlike a text that is not recognised.
        Testing::LogCapture capture;
        for (const auto &[keyword, hint] : hints) {
            EXPECT_EQ(Utilities::ConvertLoadDataHintToString(hint), keyword);
            EXPECT_EQ(Utilities::ConvertStringToLoadDataHint(keyword), hint);
        }
        EXPECT_TRUE(capture.messages().isEmpty());
    }

    Testing::LogCapture capture;
    // An unrecognised mode falls back to ReadOnly, the one that does not allow writing; here only
    // the upper case differs from a valid keyword.
    EXPECT_EQ(Utilities::ConvertStringToOpenMode("CREATE"), Bramlet::AppData::Storages::ReadOnly);
    EXPECT_TRUE(
        capture.contains("ConvertStringToOpenMode() could not convert provided mode='CREATE'"));
    EXPECT_EQ(Utilities::ConvertStringToLoadDataHint("LOAD_DATA_HINT"),
              Bramlet::AppData::StorageDefaultHint);
    EXPECT_TRUE(capture.contains(
        "ConvertStringToLoadDataHint() could not convert provided data hint='LOAD_DATA_HINT'"));
    // The cast makes a value outside the three modes tested above. The two functions answer such
    // values differently: the mode becomes the word "unknown", the hint below an empty string.
    EXPECT_EQ(Utilities::ConvertOpenModeToString(OpenMode(7)), "unknown");
    EXPECT_TRUE(
        capture.contains("ConvertOpenModeToString() could not convert provide mode='7' to string"));
    EXPECT_EQ(Utilities::ConvertLoadDataHintToString(Bramlet::AppData::LoadDataHint(7)), QString());
    EXPECT_TRUE(capture.contains(
        "ConvertLoadDataHintToString() could not convert provided data hint ='7' to string"));
}

} // namespace
} // namespace BindingsTests
