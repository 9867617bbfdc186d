/*
 * Exercises the sqlite storage type through a started framework core, so that the loaded plug-in,
 * the data repository and the file on disk are tested together. Storages are opened and removed by
 * name through the repository's storage interface, and entries are then reached by uuid. The file
 * itself is inspected through separate SQL access only while no storage holds it. Several effects
 * arrive after the call that causes them, so the tests poll for a state or a log message before
 * they go on. Stopping and restarting the core within a test replaces the core pointer that the
 * fixture keeps.
 */
#include "HostedCoreSupport.h"
#include "SqlTestFile.h"

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>

#include <Testing/LogCapture.h>

#include <QCoreApplication>

namespace LindquarHostedStorageTests {

using namespace Bramlet::AppData;
using Bramlet::AppData::Storages::StorageConnectionOptions;

// What a test compares of one element. The uuid is left out because it is the key of the maps that
// hold these values.
struct Element
{
    quint64 timestamp;
    QByteArray data;
    bool active;
};

class HostedStorage : public Testing::HostedCore
{
protected:
    // The name is what close() and the entry calls use to find the storage. The file is
    // independent of it, so the same file can come back later under another name.
    bool open(const QString &name, const QString &file, Storages::OpenMode mode)
    {
        StorageConnectionOptions options;
        options.connectionMode = mode;
        options.loadDataHint = LoadData;
        options.connectionData = file;
        return data()->getStorageInterface()->createStorage(QStringLiteral("sqlite"), name, options,
                                                            Bramlet::Notification::PostCreate,
                                                            QStringLiteral("measurement file"));
    }
    bool close(const QString &name)
    {
        return data()->getStorageInterface()->removeStorage(name,
                                                            Bramlet::Notification::PostDelete);
    }
    // Active and inactive elements by uuid.
    static QMap<QString, Element>
    elementsOf(const std::shared_ptr<Interfaces::DataEntryInterface> &entry)
    {
        // A map sorted by uuid makes two sets of elements comparable whatever order the query
        // delivers them in.
        QMap<QString, Element> elements;
        for (const auto &element : entry->getQueryInterface()->getDataElements(
                 AllElements, Interfaces::DataEntryQueryInterface::PassThroughFilter())) {
            const auto query = element->getQueryInterface();
            elements.insert(element->getUuid(),
                            {query->getTimestamp(), query->getRawData(), query->isActive()});
        }
        return elements;
    }
};

// QMap's own comparison calls this for its values. It has to stay in the namespace of Element,
// where argument-dependent lookup finds it from inside Qt's template.
bool operator==(const Element &left, const Element &right)
{
    return left.timestamp == right.timestamp && left.data == right.data &&
           left.active == right.active;
}

TEST_F(HostedStorage, MeasurementFileKeepsEntriesAndElementsAcrossReopening)
{
    const QString file = path(QStringLiteral("measurement.tdac"));
    ASSERT_TRUE(open(QStringLiteral("measurement"), file, Storages::Create));
    const auto entries = data()->getDataEntryInterface();
    const auto shots =
        entries->addDataEntry(QStringLiteral("measurement"), QStringLiteral("test_1"),
                              QStringLiteral("shots"), Binary, QString(), Persistent);
    ASSERT_TRUE(shots);
    const QString uuid = shots->getUuid();
    QMap<QString, Element> written;
    // The stamp also determines the bytes, so each element differs in length and content:
    // 1700000000000 % 4096 is 2048, which gives 2048 bytes of value 0, the next stamp gives 2049
    // bytes of value 1, and the last one 2548 bytes of value 0xF4.
    for (quint64 stamp : {1700000000000ULL, 1700000000001ULL, 1700000000500ULL}) {
        const QByteArray bytes(int(stamp % 4096), char(stamp));
        const QString element = shots->getManipulationInterface()->appendDataElement(
            stamp, Bramlet::AppData::raw, bytes, Bramlet::Notification::PostCreate);
        ASSERT_FALSE(element.isEmpty());
        written.insert(element, {stamp, bytes, true});
    }
    // The first key is the smallest uuid, not the first element appended, so any of the three may
    // be the one switched off.
    ASSERT_TRUE(shots->getManipulationInterface()->changeDataElementActivationByUuid(
        written.firstKey(), false));
    written.first().active = false;
    // The change returns before it reaches the file; the element reads inactive once it has.
    const auto deactivated = shots->getQueryInterface()->getDataElementByUuid(written.firstKey());
    ASSERT_TRUE(deactivated);
    ASSERT_TRUE(Testing::WaitUntil([&] { return !deactivated->getQueryInterface()->isActive(); }));
    ASSERT_TRUE(close(QStringLiteral("measurement")));

    {
        // The braces end this look into the file before a storage opens it again.
        Testing::SqlTestFile sql(file);
        EXPECT_EQ(sql.column(QStringLiteral("SELECT type FROM entries")),
                  QVariantList{QStringLiteral("binary")});
        // Three rows, because deactivating an element keeps its row.
        EXPECT_EQ(sql.column(QStringLiteral("SELECT count(*) FROM elements")), QVariantList{3});
    }

    ASSERT_TRUE(open(QStringLiteral("reopened"), file, Storages::ReadWrite));
    // The storage loads its entries in tasks of their own.
    std::shared_ptr<Interfaces::DataEntryInterface> again;
    // Both conditions are needed: the entry is null until its task has run, and once it is there
    // its elements may still be loading.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        again = entries->getDataEntryByUuid(uuid);
        return again && again->getLoadStatus() == Loaded;
    }));
    EXPECT_EQ(again->getName(), QStringLiteral("shots"));
    EXPECT_EQ(again->getClassification(), QStringLiteral("test_1"));
    EXPECT_EQ(again->getCategory()->getCategoryType(), Binary);
    EXPECT_EQ(again->getPersistence(), Persistent);
    EXPECT_EQ(elementsOf(again), written);

    // Removed from the file: the row goes, its elements stay inactive.
    EXPECT_TRUE(entries->removeDataEntryFromStorage(QStringLiteral("reopened"), uuid));
    EXPECT_TRUE(close(QStringLiteral("reopened")));
    Testing::SqlTestFile sql(file);
    EXPECT_TRUE(sql.column(QStringLiteral("SELECT guid FROM entries")).isEmpty());
    // DISTINCT gives a single 0 only when every row is inactive. One element was switched off
    // earlier; the other two must have been changed by the removal, or a 1 would appear as well.
    EXPECT_EQ(sql.column(QStringLiteral("SELECT DISTINCT active FROM elements")), QVariantList{0});
}

// A storage removed just before the core stops has closed its file when the removal is reported,
// and its back end is released once the core has stopped: it must not be left to the repository
// thread's end at process exit, when the plug-in's static objects are gone. Repeat the test in new
// processes to try the exit (ctest --repeat until-fail:200).
TEST_F(HostedStorage, RemovedStorageIsClosedOnceTheCoreHasStopped)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const QString file = path(QStringLiteral("round%1.tdac").arg(round));
        // Made anew for each round and before the storage is opened. Together with the file name
        // of the round this keeps a message of an earlier round from satisfying the checks below.
        Testing::LogCapture capture;
        ASSERT_TRUE(open(QStringLiteral("rounds"), file, Storages::Create));
        // As an application's event loop would: the new nodes move on to the repository thread.
        QCoreApplication::processEvents();
        ASSERT_TRUE(close(QStringLiteral("rounds")));
        EXPECT_TRUE(capture.contains(file + QStringLiteral("' closed")));
        // Stops the core that SetUp() or the previous round started. The round ends by starting it
        // again, so TearDown() finds a running core to stop.
        uninitializeLibrary();
        // Its last holders go with the old trees, some of them in this thread.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return capture.contains(file + QStringLiteral("' released")); }));
        EXPECT_FALSE(capture.contains(QStringLiteral("not closed, closing now")));
        ASSERT_EQ(initializeLibrary(), 0);
        // The pointer from before the stop belongs to the old core, so it has to be fetched again
        // before data() is used in the next round.
        m_core = getCoreInterface();
        ASSERT_TRUE(m_core);
    }
}

// The table has the expected name and column names but lacks the constraints, and there is no
// table of elements. Matching names alone must therefore not be enough for the storage to accept a
// file.
TEST_F(HostedStorage, FileWithForeignTablesIsRefused)
{
    const QString file = path(QStringLiteral("foreign.cdac"));
    ASSERT_TRUE(Testing::SqlTestFile(file).exec(QStringLiteral(
        R"(CREATE TABLE "entries" ("id" INTEGER PRIMARY KEY, "guid" TEXT, "type" TEXT, "name" TEXT, "classification" TEXT))")));
    Testing::LogCapture capture;
    EXPECT_FALSE(open(QStringLiteral("catalogue"), file, Storages::ReadWrite));
    EXPECT_FALSE(
        data()->getStorageInterface()->getStorageNames().contains(QStringLiteral("catalogue")));
    bool logged = false;
    // The whole text has to match, and the module is read from that same message, which ties the
    // report to the plug-in and not to the core.
    for (const auto &message : capture.messages()) {
        if (message.text == QLatin1String("SQLiteStorage::connect() the database has an "
                                          "incompatible table structure, loading aborted")) {
            logged = true;
            EXPECT_EQ(message.context.module, QStringLiteral("Lindquar"));
        }
    }
    EXPECT_TRUE(logged);
}

} // namespace LindquarHostedStorageTests
