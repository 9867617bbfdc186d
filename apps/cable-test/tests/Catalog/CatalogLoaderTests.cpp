/*
 * Runs the catalogue loaders against real SQLite storages and observes them through the attributes
 * they publish: the loader itself, the entry's uuid, and the element that is current. A storage
 * test creates a storage, writes its name as the current one, constructs a DacEntryLoader and
 * waits with entriesIn() before it touches an entry. Attribute writes and loader work finish on
 * other threads, so results are polled and not read straight away. The last two tests need no
 * storage; they pin the steps of the built-in procedures and the stored form of their translatable
 * names.
 */
#include "CatalogTestSupport.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/DacCatalogStorage.h>
#include <Catalog/Loader.h>
#include <Catalog/Procedure/ProcedureLoader.h>
#include <Catalog/Procedure/TranslatableProcedureName.h>
#include <DacEntryLoader.h>

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QDateTime>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QtTest/QTest>

#include <algorithm>

namespace PellwickTests {
namespace {

// Adds nothing to its base; it gives these tests a suite name of their own.
class CatalogLoader : public CatalogStorageTest
{};

TEST_F(CatalogLoader, NewStorageGetsOneEntryPerTypeAndTheTwoBuiltInProcedures)
{
    const QString storage = createStorage(QStringLiteral("catalog.cdac"));
    ASSERT_FALSE(storage.isEmpty());
    makeCurrent(storage);
    // The object is a temporary that is gone at the end of the statement; the loaders live on in
    // their attributes. The braces matter: in parentheses this would declare a local variable
    // named context.
    DacEntryLoader{context};
    // Has to succeed before entryOf() is dereferenced below, since entryOf() returns null until a
    // type's entry attribute is written.
    ASSERT_TRUE(entriesIn(storage));

    // Keyed by loader type, which differs from the entry class for "tester": its category comes
    // from PersonV1.
    const QHash<QString, QString> categories{
        {"location", CommonDRELM::Entries::Location::LocationV1::Category()},
        {"tester", CommonDRELM::Entries::Person::PersonV1::Category()},
        {"customer", CommonDRELM::Entries::Customer::CustomerV1::Category()},
        {"cable", CommonDRELM::Entries::Cable::CableV1::Category()},
        {"procedure", CommonDRELM::Entries::Procedure::ProcedureV1::Category()}};
    const QHash<QString, QString> classifications{{"location", "drelm_dac_location"},
                                                  {"tester", "drelm_person"},
                                                  {"customer", "drelm_customer"},
                                                  {"cable", "drelm_dac_cable"},
                                                  {"procedure", "drelm_dac_procedure"}};
    for (const QString &type : cLoaderTypes) {
        SCOPED_TRACE(type.toStdString());
        const QVariant loader = Read(typePath(type, Catalog::Attributes::cLoader));
        // Checks the stored type by name first, because value() on a variant of an unrelated type
        // would just give an empty pointer.
        EXPECT_STREQ(loader.typeName(), "Catalog::LoaderPtr");
        EXPECT_TRUE(loader.value<Catalog::LoaderPtr>());
        const auto entry = entryOf(type);
        EXPECT_EQ(entry->getClassification(), classifications.value(type));
        EXPECT_EQ(entry->getName(), QStringLiteral("drelm"));
        EXPECT_EQ(entry->getCategory()->getCategoryType(), Bramlet::AppData::Custom);
        EXPECT_EQ(entry->getCategory()->getCategoryDetail(), categories.value(type) + "_v1");
        EXPECT_EQ(entry->getPersistence(), Bramlet::AppData::Persistent);
        // Counts in the storage itself, not through the attribute, so a second entry created by a
        // competing load would show up.
        EXPECT_EQ(entriesOfClass(storage, classifications.value(type)).size(), 1);
        // The procedure entry starts with the two built-ins; the other four start without
        // elements.
        EXPECT_EQ(
            entry->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements),
            type == "procedure" ? 2u : 0u);
    }

    // Appended within the same millisecond, so compared in the order of their step counts.
    const auto procedures =
        entryOf("procedure")
            ->getQueryInterface()
            ->getDataElements(
                Bramlet::AppData::AllElements,
                Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
    QList<QPair<QString, int>> found;
    for (const auto &element : procedures) {
        const auto value = element->getQueryInterface()->getParsedData();
        ASSERT_TRUE(value);
        // The parsed data is a variant that holds a pointer to the entry, so it is unpacked in two
        // steps and both are asserted before use.
        const auto procedure = value->value<CommonDRELM::DataEntryConstPtr>();
        ASSERT_TRUE(procedure);
        EXPECT_EQ(procedure->get("Type").toString(), QStringLiteral("relative"));
        found << qMakePair(procedure->get("Name").toString(),
                           procedure->get("Steps").value<QVector<double>>().size());
    }
    EXPECT_EQ(found,
              (QList<QPair<QString, int>>{{"Standard DAC Test Procedure for old cable", 15},
                                          {"Standard DAC Test Procedure for new cable", 19}}));
}

TEST_F(CatalogLoader, ReopenedStorageKeepsItsEntriesAndGetsNoSecondBuiltIns)
{
    const QString storage = createStorage(QStringLiteral("catalog.cdac"));
    makeCurrent(storage);
    DacEntryLoader{context};
    ASSERT_TRUE(entriesIn(storage));
    // The entry uuids before the file is closed, to be compared after it is opened again.
    QHash<QString, QString> first;
    for (const QString &type : cLoaderTypes)
        first.insert(type, text(type, Catalog::Attributes::cEntry));

    // Unload the file, forget the entries and the loaders, then open the file again.
    dropLoaders();
    // With the old uuids left in place, the comparison further down would pass even if the new
    // loaders looked nothing up.
    for (const QString &type : cLoaderTypes)
        write(typePath(type, Catalog::Attributes::cEntry), QString());
    // Attribute changes are carried out by pool tasks; they are given time to finish before the
    // storage goes away.
    QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds);
    ASSERT_TRUE(AppData()->getStorageInterface()->removeStorage(storage,
                                                                Bramlet::Notification::PostDelete));
    // The name is no longer registered. createStorage() below appends it again, so TearDown()
    // removes the storage once and not twice.
    storages.clear();
    // The storage name is derived from the file path, so the same file must give the same name.
    ASSERT_EQ(createStorage(QStringLiteral("catalog.cdac")), storage);
    makeCurrent(storage);
    DacEntryLoader{context};
    ASSERT_TRUE(entriesIn(storage));

    for (const QString &type : cLoaderTypes)
        EXPECT_EQ(text(type, Catalog::Attributes::cEntry), first.value(type)) << type.toStdString();
    // The reopened file loads its elements after the entry is known; never more than the two.
    const auto procedures = [this] {
        return entryOf("procedure")
            ->getQueryInterface()
            ->getNumberOfDataElements(Bramlet::AppData::AllElements);
    };
    // Waits for at least two and not exactly two: a surplus element then fails the equality below
    // instead of running into the timeout. The events processed in between give a late third
    // element the chance to arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return procedures() >= 2u; }, cWaitMilliseconds));
    QCoreApplication::processEvents();
    EXPECT_EQ(procedures(), 2u);
}

TEST_F(CatalogLoader, EntryWithAnotherNameCountsAsMissing)
{
    const QString storage = createStorage(QStringLiteral("catalog.cdac"));
    // Matches what the cable loader looks for except in the name, and is in the storage before the
    // loaders start, so they meet it on their first lookup.
    const auto other = AppData()->getDataEntryInterface()->addDataEntry(
        storage, QStringLiteral("drelm_dac_cable"), QStringLiteral("other"),
        Bramlet::AppData::Custom, QStringLiteral("drelm_dac_cable_v1"),
        Bramlet::AppData::Persistent);
    ASSERT_TRUE(other);
    makeCurrent(storage);
    DacEntryLoader{context};
    ASSERT_TRUE(entriesIn(storage));

    EXPECT_NE(text("cable", Catalog::Attributes::cEntry), other->getUuid());
    EXPECT_EQ(entryOf("cable")->getName(), QStringLiteral("drelm"));
    // The entry named "other" stays and the loader adds its own beside it: 1 + 1 = 2.
    EXPECT_EQ(entriesOfClass(storage, QStringLiteral("drelm_dac_cable")).size(), 2);
}

TEST_F(CatalogLoader, SecondStorageNameReestablishesTheEntries)
{
    const QString first = createStorage(QStringLiteral("first.cdac"));
    makeCurrent(first);
    DacEntryLoader{context};
    ASSERT_TRUE(entriesIn(first));

    const QString second = createStorage(QStringLiteral("second.cdac"));
    ASSERT_FALSE(second.isEmpty());
    // No second DacEntryLoader is constructed here. The loaders from the first storage have to
    // react to the changed storage name by themselves.
    makeCurrent(second);
    // Compares the storage name of the entries, so uuids still pointing into the first storage do
    // not satisfy it.
    ASSERT_TRUE(entriesIn(second));
    EXPECT_EQ(entryOf("procedure")
                  ->getQueryInterface()
                  ->getNumberOfDataElements(Bramlet::AppData::AllElements),
              2u);
}

TEST_F(CatalogLoader, SecondLoadReplacesTheLoadersAndEachEndsOnItsOwnThread)
{
    ASSERT_FALSE(openCatalog().isEmpty());
    // Guards the list below, because a loader could end on another thread while this one reads.
    QMutex endsLock;
    QVector<QThread *> ends;
    // The loaders the attributes hold now, each reporting the thread it ends on.
    const auto watchPublished = [&] {
        int watched = 0;
        for (const QString &type : cLoaderTypes) {
            // This reference is dropped at the end of the pass, so watching a loader does not
            // prolong its life.
            const auto loader =
                Read(typePath(type, Catalog::Attributes::cLoader)).value<Catalog::LoaderPtr>();
            // A missing loader makes the returned count too small, which the ASSERT on the result
            // reports.
            if (!loader)
                continue;
            ++watched;
            // The direct connection runs the lambda in the thread that destroys the loader, so
            // currentThread() names that thread. A queued one would report the receiver's thread
            // instead, and could not be delivered to an object that is already ending.
            QObject::connect(
                loader.get(), &QObject::destroyed, loader.get(),
                [&] {
                    QMutexLocker locker(&endsLock);
                    ends << QThread::currentThread();
                },
                Qt::DirectConnection);
        }
        return watched;
    };
    const auto ended = [&](int count) {
        // qWaitFor() keeps processing events while it polls, so a deletion posted to this thread
        // can take place during the wait.
        return QTest::qWaitFor(
            [&] {
                QMutexLocker locker(&endsLock);
                return ends.size() >= count;
            },
            cWaitMilliseconds);
    };
    ASSERT_EQ(watchPublished(), cLoaderTypes.size());

    DacEntryLoader{context};
    {
        QMutexLocker locker(&endsLock);
        // Deliberately no waiting: the five old loaders must have ended by the time the
        // constructor returns, or two sets would follow the storage at once.
        EXPECT_EQ(ends.size(), cLoaderTypes.size()) << "replaced when the constructor returns";
    }
    // The new loaders are watched too, which brings the expected total to 2 * 5 = 10 ends.
    ASSERT_EQ(watchPublished(), cLoaderTypes.size());

    // Only the new loaders follow the storage: another catalogue gets one entry per type.
    const QString other = createStorage(QStringLiteral("second.cdac"));
    makeCurrent(other);
    ASSERT_TRUE(entriesIn(other));
    // Lets outstanding tasks and events finish first, so an entry added late by a leftover loader
    // would still be counted below.
    QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds);
    QCoreApplication::processEvents();
    for (const char *classification : {"drelm_dac_location", "drelm_person", "drelm_customer",
                                       "drelm_dac_cable", "drelm_dac_procedure"})
        EXPECT_EQ(entriesOfClass(other, QString::fromLatin1(classification)).size(), 1)
            << classification;

    // Deleted attributes let go of their loaders on a repository thread.
    for (const QString &type : cLoaderTypes)
        AppConfig()->getAttributesManipulationInterface()->deleteAttribute(
            typePath(type, Catalog::Attributes::cLoader), Bramlet::Notification::PostDelete);
    EXPECT_TRUE(ended(2 * cLoaderTypes.size()));
    QMutexLocker locker(&endsLock);
    // Ten ends, all on the test's own thread, although the attributes release the second five
    // elsewhere. The lock is held because the whole list is read.
    EXPECT_EQ(ends, QVector<QThread *>(2 * cLoaderTypes.size(), QThread::currentThread()));
}

TEST_F(CatalogLoader, OnlyTheElementSavedLastBecomesCurrent)
{
    const QString storage = createStorage(QStringLiteral("catalog.cdac"));
    makeCurrent(storage);
    DacEntryLoader{context};
    ASSERT_TRUE(entriesIn(storage));
    const auto cables = entryOf("cable");
    // Fetched from its attribute so that the test can hand it elements directly and need not
    // depend on when the loader's own task runs.
    const auto loader =
        Read(typePath("cable", Catalog::Attributes::cLoader)).value<Catalog::LoaderPtr>();
    ASSERT_TRUE(loader);

    // Writes return before the repository has stored them; the loader reads what is stored.
    // Under load a write may find no task to run it: it is repeated until it is stored.
    const auto nameLastCreated = [&](const QString &uuid) {
        return QTest::qWaitFor(
            [&] {
                // Looks before it writes, so a value stored since the last poll ends the wait
                // without another write. An empty uuid works too: it equals the text of an
                // attribute that holds nothing.
                if (text("cable", Catalog::Attributes::cLastCreated) == uuid)
                    return true;
                write(typePath("cable", Catalog::Attributes::cLastCreated), uuid);
                return text("cable", Catalog::Attributes::cLastCreated) == uuid;
            },
            cWaitMilliseconds);
    };
    // As an editor saves: append, then name the element as the one created last. The element's
    // own task may have looked before the name was stored: it is examined again.
    const QString saved = AppendCable(cables);
    ASSERT_TRUE(nameLastCreated(saved));
    loader->loadElement(cables->getQueryInterface()->getDataElementByUuid(saved));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return text("cable", Catalog::Attributes::cCurrent) == saved; }, cWaitMilliseconds));

    // Another writer's cable, or any element while nothing was saved, leaves the selection.
    const QString imported = AppendCable(cables);
    const auto element = [&](const QString &uuid) {
        return cables->getQueryInterface()->getDataElementByUuid(uuid);
    };
    // The rows run in order and build on each other, as the current element carries over. It
    // starts as "saved"; the first two rows must leave it so, and the third moves it to "imported"
    // because that uuid is now also the one created last.
    struct Row
    {
        const char *name;
        QString lastCreated;
        QString arriving;
        QString current;
    };
    const QList<Row> rows{{"another writer's element", saved, imported, saved},
                          {"nothing saved yet", QString(), imported, saved},
                          {"the saved element again", imported, imported, imported}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Must be stored before loadElement() is called, since the loader compares the element
        // with the stored name.
        ASSERT_TRUE(nameLastCreated(row.lastCreated));
        loader->loadElement(element(row.arriving));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return text("cable", Catalog::Attributes::cCurrent) == row.current; },
            cWaitMilliseconds))
            << text("cable", Catalog::Attributes::cCurrent).toStdString();
    }
}

TEST(BuiltInProcedures, OldCableThenNewCableRelativeToU0)
{
    const auto procedures = Catalog::Procedure::ProcedureLoader::CreateDefaultProcedures();
    // The loop below indexes both positions, so the count is asserted first.
    ASSERT_EQ(procedures.size(), 2);
    // Both sequences share the first 13 steps and the closing 1, 0. The new cable's adds 1.8, 2,
    // 2, 2 before that ending, hence 15 and 19 steps.
    const QList<QVector<double>> steps{
        {0, 0.5, 1, 1, 1, 1.1, 1.3, 1.5, 1.5, 1.5, 1.7, 1.7, 1.7, 1, 0},
        {0, 0.5, 1, 1, 1, 1.1, 1.3, 1.5, 1.5, 1.5, 1.7, 1.7, 1.7, 1.8, 2, 2, 2, 1, 0}};
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const auto &procedure = procedures.at(index);
        // Reads the number and not the text, so the check does not depend on a translation.
        // Numbers start at 1: index 0 carries number 1, the old cable.
        EXPECT_EQ(procedure.get("Name")
                      .value<Catalog::Procedure::TranslatableProcedureName>()
                      .getNumber(),
                  index + 1);
        EXPECT_EQ(procedure.get("Type").toString(), QStringLiteral("relative"));
        EXPECT_EQ(procedure.get("Steps").value<QVector<double>>(), steps.at(index));
    }
}

TEST(TranslatableProcedureName, StreamsItsNumberAndReadsBackTheTranslatedName)
{
    using Catalog::Procedure::TranslatableProcedureName;
    struct Row
    {
        qint32 number;
        QByteArray bytes;
        QString text;
    };
    // The number is streamed as four bytes, most significant first, so 2 becomes 00 00 00 02.
    // Numbers without a name of their own, here 0 and 7, still keep their value but read as
    // "Procedure Name".
    const QList<Row> rows{
        {0, QByteArray::fromHex("00000000"), "Procedure Name"},
        {1, QByteArray::fromHex("00000001"), "Standard DAC Test Procedure for old cable"},
        {2, QByteArray::fromHex("00000002"), "Standard DAC Test Procedure for new cable"},
        {7, QByteArray::fromHex("00000007"), "Procedure Name"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.number);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << TranslatableProcedureName(row.number);
        }
        EXPECT_EQ(bytes, row.bytes);
        QDataStream in(bytes);
        // Default-constructed and then overwritten by the stream; the number check shows that the
        // value came from the bytes.
        TranslatableProcedureName read;
        in >> read;
        EXPECT_EQ(read.getNumber(), row.number);
        // The text comes from the conversion registered for the type; without one, QVariant would
        // return an empty string.
        EXPECT_EQ(QVariant::fromValue(read).toString(), row.text);
    }

    // Inside a stored entry the name is a user value under the qualified type name.
    QByteArray stored;
    {
        QDataStream out(&stored, QIODevice::WriteOnly);
        out << QVariant::fromValue(TranslatableProcedureName(2));
    }
    // The type name is part of the stored bytes, so renaming or moving the class would leave
    // existing entries unreadable.
    EXPECT_TRUE(stored.contains("Catalog::Procedure::TranslatableProcedureName"));
    // The value follows the type name, in the same four-byte form as in the rows above.
    EXPECT_TRUE(stored.endsWith(QByteArray::fromHex("00000002")));
    QDataStream in(stored);
    QVariant read;
    in >> read;
    // Reading finds the type by its stored name, so this also needs the type and its stream
    // operators to be registered.
    EXPECT_EQ(read.toString(), QStringLiteral("Standard DAC Test Procedure for new cable"));
}

} // namespace
} // namespace PellwickTests
