// Catalogue entries of a real SQLite storage, referenced master data, encoded texts of the
// import and property merges.
#include "AnalysisTestSupport.h"

#include <Analysis/utils/ReferencedEntry.h>
#include <Analysis/utils/ShotSignalUtilities.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <Catalog/DacCatalogStorage.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <limits>
#include <optional>

namespace AnalysisTests {
namespace {

using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Entries::Customer::CustomerV1;
using StoragePtr = std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface>;

class StorageHelpersTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        // The application object would hand the entry parsers to the repository.
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    }
    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
        for (const QString &name : qAsConst(storages))
            AppData()->getStorageInterface()->removeStorage(name,
                                                            Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }
    StoragePtr createStorage(const QString &fileName)
    {
        const StoragePtr storage = CreateMeasurementStorage(home.filePath(fileName));
        if (storage)
            storages << storage->getName();
        return storage;
    }
    // Removes the storage; true once its entries have left the repository.
    bool closeStorage(const StoragePtr &storage)
    {
        Analysis::utils::EntryInformation information;
        storage->getQueryInterface()->getDataEntriesInformation(information);
        storages.removeAll(storage->getName());
        if (!AppData()->getStorageInterface()->removeStorage(storage->getName(),
                                                             Bramlet::Notification::PostDelete))
            return false;
        return Testing::WaitUntil(
            [&] {
                for (auto it = information.cbegin(); it != information.cend(); ++it)
                    if (AppData()->getDataEntryInterface()->getDataEntryByUuid(it.key()))
                        return false;
                return true;
            },
            PellwickTests::cWaitMilliseconds);
    }
    static Analysis::utils::EntryInformation informationOf(const StoragePtr &storage)
    {
        Analysis::utils::EntryInformation information;
        storage->getQueryInterface()->getDataEntriesInformation(information);
        return information;
    }
    static int entriesOf(const StoragePtr &storage, const QString &classification)
    {
        const Analysis::utils::EntryInformation information = informationOf(storage);
        int count = 0;
        for (const auto &pair : information)
            count += pair.first == classification ? 1 : 0;
        return count;
    }

    // A file holding a customer entry and a cable entry of a type the storage cannot read (listed,
    // but it never loads), opened again without loading its entries.
    void reopenWithUnreadableCable(StoragePtr &storage, QString &customerEntry, QString &cableEntry)
    {
        const QString fileName = QStringLiteral("stored.cdac");
        storage = createStorage(fileName);
        ASSERT_TRUE(storage);
        CustomerV1 customer;
        customer.set(QStringLiteral("Company"), QStringLiteral("Grid Works"));
        ASSERT_FALSE(Analysis::utils::appendEntryElement(storage, customer).isEmpty());
        ASSERT_FALSE(Analysis::utils::appendEntryElement(storage, CableV1()).isEmpty());
        customerEntry = Analysis::utils::FindClassificationName(
            CustomerV1::Category(), QStringLiteral("drelm"), informationOf(storage));
        cableEntry = Analysis::utils::FindClassificationName(
            CableV1::Category(), QStringLiteral("drelm"), informationOf(storage));
        ASSERT_FALSE(customerEntry.isEmpty() || cableEntry.isEmpty());
        ASSERT_TRUE(closeStorage(storage));
        {
            // A type the storage cannot read: the entry is listed but never loads.
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                          QStringLiteral("storage-helpers-edit"));
            file.setDatabaseName(home.filePath(fileName));
            ASSERT_TRUE(file.open());
            QSqlQuery update(file);
            update.prepare(QStringLiteral("UPDATE entries SET type = 'unreadable' WHERE guid = ?"));
            update.addBindValue(cableEntry);
            ASSERT_TRUE(update.exec());
            EXPECT_EQ(update.numRowsAffected(), 1);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("storage-helpers-edit"));
        storage = CreateMeasurementStorage(home.filePath(fileName), Bramlet::AppData::LoadNoData);
        ASSERT_TRUE(storage);
        storages << storage->getName();
        ASSERT_FALSE(AppData()->getDataEntryInterface()->getDataEntryByUuid(customerEntry));
    }

    QStringList storages;
};

TEST_F(StorageHelpersTest, CatalogueEntryIsCreatedOnceAndFoundAfterwards)
{
    const StoragePtr storage = createStorage(QStringLiteral("measurement.cdac"));
    ASSERT_TRUE(storage);
    const auto created = Analysis::utils::getOrCreateStorageEntry<CableV1>(
        AppData(), storage, 0, Bramlet::AppData::LoadNoData);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->getName(), QStringLiteral("drelm"));
    EXPECT_EQ(created->getClassification(), CableV1::Category());
    EXPECT_EQ(created->getStorageName(), storage->getName());
    EXPECT_EQ(created->getPersistence(), Bramlet::AppData::PersistenceType(1));
    EXPECT_EQ(created->getCapacity(), 0u);

    const auto found = Analysis::utils::getOrCreateStorageEntry<CableV1>(
        AppData(), storage, 0, Bramlet::AppData::LoadNoData);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getUuid(), created->getUuid());
    EXPECT_EQ(entriesOf(storage, CableV1::Category()), 1);

    CableV1 cable;
    cable.set(QStringLiteral("Name"), QStringLiteral("feeder 7"));
    const QString element = Analysis::utils::appendEntryElement(storage, cable);
    ASSERT_FALSE(element.isEmpty());
    EXPECT_EQ(ValueOf<CableV1>(created->getQueryInterface()->getDataElementByUuid(element))
                  .get(QStringLiteral("Name"))
                  .toString(),
              QStringLiteral("feeder 7"));

    EXPECT_FALSE(Analysis::utils::getOrCreateStorageEntry<CableV1>(nullptr, storage, 0,
                                                                   Bramlet::AppData::LoadNoData));
    EXPECT_TRUE(Analysis::utils::appendEntryElement(StoragePtr(), cable).isEmpty());
}

// A catalogue entry that is in the file but not loaded: the helper starts its load and looks
// again every 100 ms, once for a time-out of 0, else until it is loaded or the time-out has
// passed; an entry that never loads gives null, and nothing new is created in its place.
TEST_F(StorageHelpersTest, CatalogueEntryInTheFileIsLoadedAndWaitedFor)
{
    QString customerEntry;
    QString cableEntry;
    StoragePtr storage;
    ASSERT_NO_FATAL_FAILURE(reopenWithUnreadableCable(storage, customerEntry, cableEntry));

    const struct
    {
        const char *name;
        QString classification;
        QString version;
        qint64 timeoutMs;
        bool found;
        qint64 minimumMs;
    } rows[] = {
        // An entry that loads is taken as soon as it is loaded; one the storage says it cannot
        // load is not waited for, whatever the time-out.
        {"one look", CustomerV1::Category(), CustomerV1::Version(), 0, true, 0},
        {"waited until loaded", CustomerV1::Category(), CustomerV1::Version(),
         PellwickTests::cWaitMilliseconds, true, 0},
        {"never loads, one look", CableV1::Category(), CableV1::Version(), 0, false, 0},
        {"never loads, not waited out", CableV1::Category(), CableV1::Version(), 5000, false, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString uuid = row.found ? customerEntry : cableEntry;
        if (AppData()->getDataEntryInterface()->getDataEntryByUuid(uuid)) {
            ASSERT_TRUE(storage->getManipulationInterface()->unloadDataEntry(uuid));
        }
        Testing::LogCapture capture;
        QElapsedTimer elapsed;
        elapsed.start();
        const auto entry = Analysis::utils::GetOrCreateCatalogueEntry(
            AppData(), storage, row.classification, row.version, row.timeoutMs,
            Bramlet::AppData::LoadData);
        EXPECT_GE(elapsed.elapsed(), row.minimumMs);
        if (!row.found && row.timeoutMs > 0) {
            EXPECT_LT(elapsed.elapsed(), row.timeoutMs);
        }
        ASSERT_EQ(bool(entry), row.found);
        EXPECT_EQ(entriesOf(storage, row.classification), 1);
        if (!entry)
            continue;
        EXPECT_EQ(entry->getUuid(), uuid);
        if (row.timeoutMs > 0) {
            EXPECT_NE(entry->getLoadStatus(), Bramlet::AppData::CurrentlyLoading);
            EXPECT_EQ(
                entry->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements),
                1u);
        }
    }
}

// Entries of a file opened without them are loaded and handed over in the order asked for; one
// the storage cannot load is handed as null at once and the await reports it incomplete.
TEST_F(StorageHelpersTest, StoredEntriesAreAwaitedAndHandedOverInTheirOrder)
{
    QString customerEntry;
    QString cableEntry;
    StoragePtr storage;
    ASSERT_NO_FATAL_FAILURE(reopenWithUnreadableCable(storage, customerEntry, cableEntry));
    const struct
    {
        const char *name;
        QStringList uuids;
        QList<bool> found;
        bool complete;
    } rows[] = {
        {"stored entry", {customerEntry}, {true}, true},
        {"entry that cannot load", {cableEntry}, {false}, false},
        {"both, in the order asked for", {cableEntry, customerEntry}, {false, true}, false},
        {"unknown uuid", {QStringLiteral("{no-such-entry}")}, {false}, false},
        {"none", {}, {}, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (AppData()->getDataEntryInterface()->getDataEntryByUuid(customerEntry)) {
            ASSERT_TRUE(storage->getManipulationInterface()->unloadDataEntry(customerEntry));
        }
        QObject context;
        std::optional<QPair<QList<EntryPtr>, bool>> handed;
        CommonDRELM::DAC::utils::AwaitDataEntries(
            &context, AppData()->getDataEntryInterface(), storage, row.uuids,
            PellwickTests::cWaitMilliseconds, Bramlet::AppData::LoadNoData,
            [&handed](const QList<EntryPtr> &entries, bool complete) {
                handed.emplace(entries, complete);
            });
        ASSERT_TRUE(Testing::WaitUntil([&handed] { return handed.has_value(); }));
        EXPECT_EQ(handed->second, row.complete);
        ASSERT_EQ(handed->first.size(), row.found.size());
        for (int i = 0; i < row.found.size(); ++i) {
            EXPECT_EQ(bool(handed->first[i]), row.found[i]) << i;
            if (handed->first[i]) {
                EXPECT_EQ(handed->first[i]->getUuid(), row.uuids[i]);
                EXPECT_NE(handed->first[i]->getLoadStatus(), Bramlet::AppData::CurrentlyLoading);
            }
        }
    }
}

// What is still loading is awaited from the event loop: the call returns at once and the
// thread's timers run until the await ends, loaded or at its bound. Once the context is gone,
// nothing more is looked at or called.
TEST(AnalysisStorageHelpers, AwaitEndsOnceLoadedOrAtTheBoundAndNeverAfterItsContext)
{
    const struct
    {
        const char *name;
        int loadingLooks;
        qint64 timeoutMs;
        bool contextCloses;
        std::optional<bool> outcome;
    } rows[] = {
        {"loaded at once", 0, 0, false, true},
        {"loads while awaited", 3, PellwickTests::cWaitMilliseconds, false, true},
        {"never loads", std::numeric_limits<int>::max(), 50, false, false},
        {"closed while loading", std::numeric_limits<int>::max(), PellwickTests::cWaitMilliseconds,
         true, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto context = std::make_unique<QObject>();
        int looks = 0;
        bool timerFired = false;
        std::optional<bool> outcome;
        QTimer::singleShot(0, context.get(), [&timerFired] { timerFired = true; });
        CommonDRELM::DAC::utils::AwaitLoaded(
            context.get(), [&looks, &row] { return looks++ >= row.loadingLooks; }, row.timeoutMs,
            [&outcome](const bool loaded) { outcome = loaded; });
        EXPECT_EQ(outcome.has_value(), row.loadingLooks == 0);
        if (row.contextCloses) {
            ASSERT_TRUE(Testing::WaitUntil([&looks] { return looks > 2; }));
            context.reset();
            const int looked = looks;
            // Events run for a while: a look or call after the close would show here.
            Testing::WaitUntil([] { return false; }, 50);
            EXPECT_EQ(looks, looked);
        } else {
            ASSERT_TRUE(Testing::WaitUntil([&outcome] { return outcome.has_value(); }));
        }
        EXPECT_EQ(outcome, row.outcome);
        if (row.loadingLooks > 0 && !row.contextCloses) {
            EXPECT_TRUE(timerFired);
        }
    }
}

// Called from a thread other than the context's, the await waits there, bounded, as a worker
// thread does; its outcome is the same.
TEST(AnalysisStorageHelpers, AwaitOutsideTheContextsThreadWaitsInTheCallingThread)
{
    QObject context;
    for (const bool loads : {true, false}) {
        SCOPED_TRACE(loads ? "loads" : "never loads");
        int looks = 0;
        std::optional<bool> outcome;
        QThread *doneIn = nullptr;
        QFuture<void> awaited = QtConcurrent::run([&] {
            CommonDRELM::DAC::utils::AwaitLoaded(
                &context, [&looks, loads] { return loads && looks++ >= 3; }, 50,
                [&outcome, &doneIn](const bool loaded) {
                    outcome = loaded;
                    doneIn = QThread::currentThread();
                });
        });
        ASSERT_TRUE(Testing::WaitUntil([&awaited] { return awaited.isFinished(); }));
        EXPECT_EQ(outcome, std::optional<bool>(loads));
        EXPECT_NE(doneIn, context.thread());
    }
}

TEST_F(StorageHelpersTest, ReferencedMasterDataIsReadFromTheFirstEntryHoldingIt)
{
    const StoragePtr storage = createStorage(QStringLiteral("measurement.cdac"));
    ASSERT_TRUE(storage);
    CustomerV1 customer;
    customer.set(QStringLiteral("Company"), QStringLiteral("Grid Works"));
    const QString customerUuid = Analysis::utils::appendEntryElement(storage, customer);
    ASSERT_FALSE(customerUuid.isEmpty());

    const auto testWith = [](const QString &customerRef) {
        CommonDRELM::Entries::Test::ConfigurationV1 configuration;
        configuration.set(QStringLiteral("CustomerRef"), customerRef);
        CommonDRELM::Entries::Test::TestV1 test;
        test.set(QStringLiteral("Configuration"), QVariant::fromValue(configuration));
        return test;
    };
    const QStringList path{QStringLiteral("Configuration"), QStringLiteral("CustomerRef")};
    CustomerV1 fallback;
    fallback.set(QStringLiteral("Company"), QStringLiteral("fallback"));
    const auto test = testWith(customerUuid);
    const struct
    {
        const char *name;
        StoragePtr storage;
        CommonDRELM::DataEntry test;
        QStringList path;
        QString entryName;
        QString company;
    } rows[] = {
        {"found", storage, test, path, "drelm", "Grid Works"},
        {"entries of another name", storage, test, path, "other", "fallback"},
        {"unknown element", storage, testWith("{no-such-element}"), path, "drelm", "fallback"},
        {"no such property", storage, CommonDRELM::DataEntry(), path, "drelm", "fallback"},
        {"no storage", StoragePtr(), test, path, "drelm", "fallback"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ElementPtr slot;
        const CustomerV1 read = Analysis::utils::ReadReferencedEntry(
            row.storage, &row.test, row.path, CustomerV1::Category(), row.entryName, fallback,
            &slot);
        EXPECT_EQ(read.get(QStringLiteral("Company")).toString(), row.company);
        EXPECT_EQ(bool(slot), row.company != QLatin1String("fallback"));
        const auto entry = Analysis::utils::FindReferencedEntry(
            row.storage, &row.test, row.path, CustomerV1::Category(), row.entryName);
        EXPECT_EQ(bool(entry), row.company != QLatin1String("fallback"));
    }
}

TEST(AnalysisStorageHelpers, EncodedTextsOfTheImportAreDecodedSkippingForeignCharacters)
{
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : QStringLiteral("Prüfung")) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    const QByteArray utf8WithZero = QByteArray("\xFF\xF0 Kabel\0Rest", 13);
    const struct
    {
        const char *name;
        QString value;
        QVariant expected;
    } rows[] = {
        {"UTF-16 behind its mark", QString::fromLatin1(utf16.toBase64()),
         QStringLiteral("Prüfung")},
        {"UTF-8 up to the first zero byte", QString::fromLatin1(utf8WithZero.toBase64()),
         QString::fromUtf8(QByteArray("\xFF\xF0 Kabel"))},
        {"one slash", QStringLiteral("/x"), QStringLiteral("/x")},
        {"characters outside the alphabet skipped",
         QString::fromLatin1(utf16.toBase64()).insert(8, QStringLiteral(" \r\n*")),
         QStringLiteral("Prüfung")},
        {"plain", QStringLiteral("Kabel"), QStringLiteral("Kabel")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QHash<QString, QVariant> hash{{QStringLiteral("Text"), row.value},
                                      {QStringLiteral("Other"), row.value}};
        QMap<QString, QVariant> map{{QStringLiteral("Text"), row.value}};
        Analysis::utils::decodeEncodedTexts(hash, {QStringLiteral("Text"), QStringLiteral("Gone")});
        Analysis::utils::decodeEncodedTexts(map, {QStringLiteral("Text")});
        EXPECT_EQ(hash.value(QStringLiteral("Text")), row.expected);
        EXPECT_EQ(map.value(QStringLiteral("Text")), row.expected);
        EXPECT_EQ(hash.value(QStringLiteral("Other")), row.value) << "keys not listed stay";
        EXPECT_FALSE(hash.contains(QStringLiteral("Gone"))) << "absent keys stay absent";
    }
}

TEST(AnalysisStorageHelpers, MergeSectionTakesTheBaseWhereThePredicateCallsTheOverrideEmpty)
{
    const QMap<QString, QVariant> overrideSection{
        {"onlyOverride", "o"}, {"emptyInOverride", ""}, {"both", "o"}};
    const QMap<QString, QVariant> baseSection{
        {"emptyInOverride", "b"}, {"both", "b"}, {"onlyBase", "b"}};
    const auto emptyOrInvalid = [](const QVariant &value) { return value.toString().isEmpty(); };
    const auto emptyOnly = [](const QVariant &value) {
        return value.isValid() && value.toString().isEmpty();
    };
    const QMap<QString, QVariant> merged =
        Analysis::utils::MergeSection(overrideSection, baseSection, emptyOrInvalid);
    EXPECT_EQ(
        merged,
        (QMap<QString, QVariant>{
            {"onlyOverride", "o"}, {"emptyInOverride", "b"}, {"both", "o"}, {"onlyBase", "b"}}));
    // The import's merge is the helpers' general one, the override section as its base.
    EXPECT_EQ(Analysis::utils::mergeProperties(overrideSection, baseSection, emptyOrInvalid),
              merged);
    const QMap<QString, QVariant> strict =
        Analysis::utils::MergeSection(overrideSection, baseSection, emptyOnly);
    ASSERT_TRUE(strict.contains("onlyBase"));
    EXPECT_FALSE(strict.value("onlyBase").isValid());
}

TEST(AnalysisShotSignal, ReflectionDistanceFromTravelTimeOrCalibration)
{
    using Candidate =
        CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate;
    Candidate travel;
    travel.signalPeak.set(QStringLiteral("StartIndex"), quint64(100));
    travel.reflectionPeak.set(QStringLiteral("StartIndex"), quint64(310));
    // 80 m/us, 105 MHz: 210 samples are 80 * 0.5 * 1e6 / 105e6 * 210 = 80 m.
    Candidate matching = travel;
    matching.hasCalibration = true;
    matching.classification = 1;
    Candidate notMatching = matching;
    notMatching.classification = 4;
    Candidate notCompared = matching;
    notCompared.classification = 2;
    Candidate moved = matching;
    moved.travelTimeLocation = true;
    const struct
    {
        const char *name;
        Candidate candidate;
        bool relative;
        bool reverse;
        bool nearEnd;
        double metres;
    } rows[] = {
        {"travel time", travel, false, false, true, 80.0},
        {"from the far end", travel, false, false, false, 420.0},
        {"reversed", travel, false, true, true, 420.0},
        {"far end reversed", travel, false, true, false, 80.0},
        {"matching calibration", matching, true, false, true, 500.0},
        {"other shape", notMatching, true, false, true, 0.0},
        {"not compared", notCompared, true, false, true, 80.0},
        {"relative without calibration", travel, true, false, true, 80.0},
        {"moved by the operator", moved, true, false, true, 80.0},
    };
    for (const auto &row : rows) {
        bool valid = false;
        EXPECT_NEAR(Analysis::utils::CalculateReflectionDistance(row.candidate, 105e6, 80.0, 500.0,
                                                                 row.relative, row.reverse,
                                                                 row.nearEnd, &valid),
                    row.metres, 1e-9)
            << row.name;
        EXPECT_TRUE(valid);
    }
}

} // namespace
} // namespace AnalysisTests
