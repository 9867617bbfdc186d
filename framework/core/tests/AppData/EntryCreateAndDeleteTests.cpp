// Entries made, loaded from a storage, copied and deleted by the entry tasks: where they hang,
// their classification-name link, their stored record and their mirrored load status.
#include "AppDataTestSupport.h"

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppData/Data/Elements/Parsers/FloatingPointNumberElementParser.h>
#include <Bramlet/AppData/Data/Entries/EntryDeleteTask.h>
#include <Bramlet/AppData/MemoryStrategy/MemoryStrategyRepository.h>
#include <Bramlet/AppData/utils/PathLinkResolution.h>
#include <Bramlet/AppData/utils/ReleaseInOwnThread.h>
#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include <Testing/LogCapture.h>

#include <QMutex>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

namespace AppDataTests {

// The helpers keep no state of their own: they look at the data tree through root() and at the
// mirror through config(). For something absent they answer with an empty list, an empty text or
// false instead of failing, so the tests use the same helper to show that a link or mirror exists
// and that it has gone.
class EntryCreateAndDelete : public AppDataFixture
{
protected:
    // The full paths the link attribute of the classification and name lists, in order.
    static QStringList linkedPaths(const QString &classification, const QString &name)
    {
        // A path without a node and a node that is no attribute both end as a null pointer here,
        // so the one check below covers both.
        const auto attribute =
            std::dynamic_pointer_cast<Bramlet::AppConfig::Interfaces::AttributeInterface>(
                root()->findChildByRelativePath(
                    Bramlet::AppData::utils::ClassificationNamePath(classification, name)));
        QVariant value;
        if (!attribute ||
            !attribute->readValue(value, qMetaTypeId<Shared::Hierarchy::HierarchyStringPathLink>()))
            return {};
        auto link = value.value<Shared::Hierarchy::HierarchyStringPathLink>();
        QStringList paths;
        // The loop empties a copy of the link; the attribute keeps its value. An expired part adds
        // an empty text, so the size of the list counts dead parts too.
        while (!link.isEmpty()) {
            const auto path = link.pop().lock();
            paths << (path ? path->getFullPath() : QString());
        }
        return paths;
    }

    static QString mirroredStatus(const QString &nodePath)
    {
        // The result of the read is not looked at. A variant left invalid becomes an empty text,
        // which differs from "loaded", so callers can poll until the status arrives.
        QVariant text;
        config()->getAttributesQueryInterface()->readAttributeValue(
            config()->getPathFromPathElements({"appdata", nodePath, "loaded"}), text,
            QMetaType::QString);
        return text.toString();
    }

    static bool hasMirror(const QString &nodePath)
    {
        // This asks for the node above the "loaded" attribute, so it turns false only when the
        // whole mirror of the entry has gone, not just its status.
        return static_cast<bool>(config()->getAttributesQueryInterface()->getAttribute(
            config()->getPathFromPathElements({"appdata", nodePath})));
    }

    // Loads the stored entries with their data through one entry create task.
    static bool loadStored(const std::shared_ptr<Storages::Storage> &storage,
                           const QStringList &uuids)
    {
        // The whole list travels in one QVariant, which makes it one task with one result for all
        // uuids.
        QList<EntryDeserializeInformation> list;
        for (const QString &uuid : uuids) {
            EntryDeserializeInformation information;
            information.uuid = uuid;
            information.loadDataHint = LoadData;
            information.storage =
                std::static_pointer_cast<Bramlet::AppData::Interfaces::StorageInterface>(storage);
            list << information;
        }
        const auto observer = repository()->getThreadPool()->startCreateTask(
            root(), QString(), QVariant::fromValue(list), Notification::PostCreate);
        // A null observer means that no task was started. The wait has to come before
        // getLastValue(), whose second part is the success flag. True does not promise that each
        // uuid was loaded: a list with one unknown uuid beside two known ones also gives true.
        return observer && observer->wait(-1) && observer->getLastValue().second;
    }

    static QByteArray rawOf(const double &value)
    {
        // The parser of float entries makes the bytes, so a record written straight to the backend
        // has the form that loading expects.
        Data::Elements::Parsers::FloatingPointNumberElementParser parser;
        return parser.convertToRawData(std::make_shared<QVariant>(value));
    }
};

TEST_F(EntryCreateAndDelete, NewEntriesHangWhereTheyBelongAndShareOneClassificationNameEntry)
{
    // The pattern is registered before the entries are made, because the stored entry is expected
    // to have its strategy, "last", as soon as its creation has ended.
    MemoryStrategy::MemoryStrategyRepository::getInstance()->registerPattern("patterned*", "last");
    const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
    const auto storage = makeStorage(backend);
    const auto persistent = describeEntry("patterned", "shots", Float, "store");
    const auto volatileEntry = describeEntry("patterned", "shots", Float);
    // Setting the name by hand after describeEntry() gives a volatile entry that names a storage.
    // Its creation succeeds with a log message: the entry hangs below the root and gets no record,
    // but still answers "store" as its storage name.
    volatileEntry->serializeInformation.storageName = "store";

    ASSERT_TRUE(createEntry(persistent));
    {
        Testing::LogCapture capture;
        ASSERT_TRUE(createEntry(volatileEntry));
        EXPECT_TRUE(capture.contains("creating a volatile data entry with given storage name"));
    }
    // A text that is no uuid would parse to a null QUuid and come back as a different text, so
    // equality shows that the description holds a well-formed uuid in the braced form.
    ASSERT_TRUE(QUuid(persistent->uuid).toString() == persistent->uuid);
    const Entry::Ptr stored = findEntry(persistent->uuid);
    const Entry::Ptr inMemory = findEntry(volatileEntry->uuid);
    ASSERT_TRUE(stored && inMemory);
    // Shared pointers compare by address. The cast only brings the storage to the node type that
    // getParent() returns.
    EXPECT_EQ(stored->getParent(),
              std::static_pointer_cast<Shared::Hierarchy::HierarchyNode>(storage));
    EXPECT_EQ(inMemory->getParent(), root());
    EXPECT_TRUE(backend->hasEntry(persistent->uuid));
    EXPECT_FALSE(backend->hasEntry(volatileEntry->uuid));
    EXPECT_EQ(inMemory->getStorageName(), "store");
    EXPECT_EQ(inMemory->getEntryData().deserializeInformation.loadDataHint, LoadData);
    EXPECT_EQ(stored->getLoadStatus(), Loaded);
    // The entry itself is Loaded at once, but its mirror in the configuration is written by a task
    // of another pool and may arrive later, hence the wait.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return mirroredStatus(stored->getNodePath()->getFullPath()) == "loaded"; }));
    QString strategy;
    EXPECT_TRUE(stored->getMemoryStrategyInterface()->hasMemoryStrategy(&strategy));
    EXPECT_EQ(strategy, "last");

    const QStringList paths = linkedPaths("patterned", "shots");
    // Three parts: the classification-name entry first, then the two data entries in the order of
    // their creation. ASSERT is needed because at(0) below would be out of range on an empty list.
    ASSERT_EQ(paths.size(), 3);
    const auto classificationName = std::dynamic_pointer_cast<ClassificationNameEntry>(
        root()->findChildByRelativePath(paths.at(0)));
    ASSERT_TRUE(classificationName);
    EXPECT_EQ(classificationName->getPersistence(), Volatile);
    EXPECT_EQ(paths.mid(1), QStringList({stored->getNodePath()->getFullPath(),
                                         inMemory->getNodePath()->getFullPath()}));

    // The same uuid again in the same storage: nothing new is made.
    const int writes = backend->entryWrites;
    // The repeated creation reports success, so the result alone proves nothing. The write counter
    // taken before it and the unchanged three link parts show that neither a record nor a link was
    // added.
    const auto again = describeEntry("patterned", "shots", Float, "store");
    again->uuid = persistent->uuid;
    Testing::LogCapture capture;
    EXPECT_TRUE(createEntry(again));
    EXPECT_TRUE(capture.contains("is already contained inside storage with name=store"));
    EXPECT_EQ(backend->entryWrites, writes);
    EXPECT_EQ(linkedPaths("patterned", "shots").size(), 3);
}

// Entries and the attributes their creation makes are born on pool threads: each lives in the
// repository thread once the create has returned, though this thread has served no event since
// (a move left to it would walk its whole queue of posted events, once per object).
TEST_F(EntryCreateAndDelete, EntriesAndTheirAttributesLiveInTheRepositoryThreadOnceMade)
{
    QThread *const repositoryThread =
        Bramlet::Core::RepositoryHierarchyThreadProvider::getInstance()->getThread();
    const auto storage = makeStorage(MemoryStorageBackend::Make(QStringLiteral("threads")));
    const auto stored = describeEntry("threaded", "shots", Float, "threads");
    const auto inMemory = describeEntry("threaded", "values", Float);
    ASSERT_TRUE(createEntry(stored));
    ASSERT_TRUE(createEntry(inMemory));

    // Both kinds are checked because they hang at different places: the stored entry below its
    // storage, the other below the root.
    for (const auto &info : {stored, inMemory}) {
        const Entry::Ptr entry = findEntry(info->uuid);
        ASSERT_TRUE(entry) << info->uuid.toStdString();
        // Compared directly, without WaitUntil: the thread has to be right when the create
        // returns, not some time later.
        EXPECT_EQ(entry->thread(), repositoryThread) << info->uuid.toStdString();
    }
    // The classification-name entry and the link attribute are by-products of the creation and no
    // test code holds them, so they are looked up by path and checked like the entries.
    const QStringList paths = linkedPaths("threaded", "shots");
    ASSERT_FALSE(paths.isEmpty());
    const auto classificationName = root()->findChildByRelativePath(paths.at(0));
    ASSERT_TRUE(classificationName);
    EXPECT_EQ(classificationName->thread(), repositoryThread);
    const auto link = root()->findChildByRelativePath(
        Bramlet::AppData::utils::ClassificationNamePath("threaded", "shots"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->thread(), repositoryThread);
}

// Each row lets the creation fail at another stage. The write count tells the stages apart: 1
// means that the record was written and then taken back, 0 that the failure came before the
// storage was touched. In both cases no record, entry or link may remain.
TEST_F(EntryCreateAndDelete, FailedCreationLeavesNoRecordInTheStorage)
{
    struct Row
    {
        const char *name;
        QString storageName;
        // Prepares the failure for the entry uuid and storage; returns the undo.
        std::function<std::function<void()>(const QString &,
                                            const std::shared_ptr<Storages::Storage> &)>
            arrange;
        // Expected number of entry writes at the backend, including a write whose record is
        // removed again.
        int writes;
    };
    // For rows whose failure lies in the description itself, so that nothing has to be prepared or
    // undone.
    const auto nothing = [](const QString &, const std::shared_ptr<Storages::Storage> &) {
        return std::function<void()>([] {});
    };
    const std::vector<Row> rows{
        {"the storage node refuses the entry", "store",
         [](const QString &uuid, const std::shared_ptr<Storages::Storage> &storage) {
             // A node of that id, which is no entry, already hangs below the storage.
             storage->addChild(Shared::Hierarchy::HierarchyNode::Ptr(
                                   new Shared::Hierarchy::HierarchyNodeInstance(uuid),
                                   &Shared::Hierarchy::HierarchyNode::Release),
                               nullptr);
             // The undo is empty: the blocking node can stay, since the next row makes a storage
             // of its own.
             return std::function<void()>([] {});
         },
         1},
        {"the load status cannot be mirrored", "store",
         [](const QString &, const std::shared_ptr<Storages::Storage> &) {
             // With this pool stopped the mirror of the load status cannot be written. The undo
             // has to start it again, or later creations would fail for the same reason.
             config()->getThreadPool()->disableTaskProcessing();
             return std::function<void()>(
                 [] { config()->getThreadPool()->enableTaskProcessing(); });
         },
         1},
        {"the storage is unknown", "elsewhere", nothing, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Called again by hand for each row, on top of the call the test framework makes, so that
        // a row does not build on what the failed creation before it left.
        SetUp();
        const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
        const auto storage = makeStorage(backend);
        const auto info = describeEntry("failing", "entry", Float, row.storageName);
        // The uuid is fixed before the creation because the first row has to hang its blocking
        // node under exactly this id.
        info->uuid = QUuid::createUuid().toString();
        const auto undo = row.arrange(info->uuid, storage);
        Testing::LogCapture capture;
        // EXPECT instead of ASSERT: an unexpected success must not leave the function before
        // undo() has run.
        EXPECT_FALSE(createEntry(info));
        undo();
        EXPECT_EQ(backend->entryWrites, row.writes);
        EXPECT_FALSE(backend->hasEntry(info->uuid));
        // In the first row a node of this id does exist, the blocking one. The cast tells it from
        // an entry, so the check holds for all rows.
        EXPECT_FALSE(
            std::dynamic_pointer_cast<Entry>(storage->findChildByRelativePath(info->uuid)));
        EXPECT_TRUE(linkedPaths("failing", "entry").isEmpty());
    }
}

TEST_F(EntryCreateAndDelete, StoredEntriesLoadWithTheirElementsInTheBackground)
{
    const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
    const auto storage = makeStorage(backend);
    const QString withElements = QUuid::createUuid().toString();
    const QString withoutElements = QUuid::createUuid().toString();
    // The name comes first here and the classification second, the reverse of describeEntry(). The
    // link is therefore found under "stored", "loaded" at the end of the test.
    const EntrySerializeInformation description("loaded", "stored", EntryCategory(Float, QString()),
                                                "store", Persistent, 0);
    // Records written straight to the backend make no nodes, so the entries appear in the tree
    // only through the load.
    backend->serializeEntry(withElements, description);
    backend->serializeEntry(withoutElements, description);
    QStringList elementUuids;
    for (int i = 0; i < 2; ++i) {
        ElementUpdateData data;
        data.setActive(true);
        data.setTimestamp(quint64(i));
        // The values are 0.5 and 1.5 at time stamps 0 and 1. Both are exact in binary, so they can
        // be compared for equality after the way through raw bytes.
        data.setRawData(rawOf(i + 0.5));
        elementUuids << QUuid::createUuid().toString();
        backend->serializeElementForEntry(withElements, elementUuids.last(), data);
    }

    const auto load = [&storage](const QStringList &uuids) { return loadStored(storage, uuids); };
    {
        Testing::LogCapture capture;
        EXPECT_FALSE(load({QUuid::createUuid().toString()}));
        EXPECT_TRUE(capture.contains("failed to deserialize the entry uuid="));
    }
    {
        // Without its load status the entry is not linked: it leaves the storage again.
        Testing::LogCapture capture;
        // The pool is stopped only around the one load and started again before the checks, as the
        // successful load below needs it.
        config()->getThreadPool()->disableTaskProcessing();
        EXPECT_FALSE(load({withoutElements}));
        config()->getThreadPool()->enableTaskProcessing();
        EXPECT_FALSE(findEntry(withoutElements));
        // A failed load leaves the record alone, unlike a failed creation, which removes the
        // record it wrote. The same uuid can therefore be loaded successfully right after this.
        EXPECT_TRUE(backend->hasEntry(withoutElements));
    }
    // The unknown uuid comes first in the list to show that it neither stops the entries after it
    // nor turns the result to false.
    ASSERT_TRUE(load({QUuid::createUuid().toString(), withElements, withoutElements}));

    const Entry::Ptr loaded = findEntry(withElements);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getParent(),
              std::static_pointer_cast<Shared::Hierarchy::HierarchyNode>(storage));
    EXPECT_EQ(loaded->getStorageName(), "store");
    // The create returns before the elements are there. Counting them without waiting for Loaded
    // could find fewer than two.
    ASSERT_TRUE(Testing::WaitUntil([&] { return loaded->getLoadStatus() == Loaded; }));
    ASSERT_EQ(loaded->getQueryInterface()->getNumberOfDataElements(AllElements), 2u);
    for (int i = 0; i < 2; ++i) {
        QVariant value;
        EXPECT_TRUE(loaded->getManipulationInterface()->readDataElementValueByUuid(
            elementUuids.at(i), value));
        EXPECT_EQ(value.toDouble(), i + 0.5);
    }
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return findEntry(withoutElements)->getLoadStatus() == Loaded; }));
    // The classification-name entry and the two loaded entries. The unknown uuid and the earlier
    // failed load of the same entry have left no part in the link.
    EXPECT_EQ(linkedPaths("stored", "loaded").size(), 3);
}

TEST_F(EntryCreateAndDelete, ResetWaitsForTheElementJobsOfLoadedEntries)
{
    const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
    const auto storage = makeStorage(backend);
    const EntrySerializeInformation description("reset", "stored", EntryCategory(Float, QString()),
                                                "store", Persistent, 0);
    QStringList uuids;
    // 16 entries with 8 elements each give 128 elements, enough work that some jobs can still be
    // running when the reset begins.
    for (int entry = 0; entry < 16; ++entry) {
        uuids << QUuid::createUuid().toString();
        backend->serializeEntry(uuids.last(), description);
        for (int i = 0; i < 8; ++i) {
            ElementUpdateData data;
            data.setActive(true);
            data.setTimestamp(quint64(i));
            data.setRawData(rawOf(i));
            backend->serializeElementForEntry(uuids.last(), QUuid::createUuid().toString(), data);
        }
    }
    ASSERT_TRUE(loadStored(storage, uuids));

    // Each loaded entry's elements load in a job of its own, still under way or not.
    repository()->initialize(true);
    // Asked with 0 directly after the reset: the waiting must already have happened inside
    // initialize(), or jobs would still be open here.
    EXPECT_TRUE(Data::Entries::EntryCreateTask::WaitForElementJobs(0));
}

TEST_F(EntryCreateAndDelete, CopyTakesTheChosenActiveElementsOfTheSourceEntry)
{
    const Entry::Ptr source = makeEntry(Float);
    const QString first = appendValue(source, 1, 1.0);
    const QString inactive = appendValue(source, 2, 2.0, false);
    const QString third = appendValue(source, 3, 3.0);

    const auto info = describeEntry("copies", "of-values", Float);
    info->sourceUuid = source->getUuid();
    info->copyElements = true;
    // The list goes in and comes out: the create takes the uuids it copied out of it. Of {first,
    // inactive, third} the inactive one is not copied and is what remains at the end.
    info->elementUuids = QStringList{first, inactive, third};
    ASSERT_TRUE(createEntry(info));

    const Entry::Ptr copy = findEntry(info->uuid);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(Testing::WaitUntil([&] { return copy->getLoadStatus() == Loaded; }));
    EXPECT_EQ(copy->getQueryInterface()->getNumberOfDataElements(AllElements), 2u);
    QVariant value;
    // Looking the value up by the source's uuid shows that a copied element keeps its uuid; the
    // next check shows the same for its time stamp.
    EXPECT_TRUE(copy->getManipulationInterface()->readDataElementValueByUuid(third, value));
    EXPECT_EQ(value.toDouble(), 3.0);
    EXPECT_EQ(
        copy->getQueryInterface()->getDataElementByUuid(first)->getQueryInterface()->getTimestamp(),
        1u);
    EXPECT_FALSE(copy->getQueryInterface()->getDataElementByUuid(inactive));
    EXPECT_EQ(info->elementUuids, QStringList{inactive});
}

TEST_F(EntryCreateAndDelete, DeletionRemovesElementsLinksAndMirroredStatus)
{
    const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
    makeStorage(backend);
    const auto persistent = describeEntry("deleted", "values", Float, "store");
    const auto volatileEntry = describeEntry("deleted", "values", Float);
    ASSERT_TRUE(createEntry(persistent));
    ASSERT_TRUE(createEntry(volatileEntry));
    const Entry::Ptr stored = findEntry(persistent->uuid);
    const Entry::Ptr inMemory = findEntry(volatileEntry->uuid);
    for (int i = 0; i < 3; ++i)
        appendValue(stored, quint64(i), double(i));
    appendValue(inMemory, 9, 9.0);
    const QStringList paths = linkedPaths("deleted", "values");
    ASSERT_EQ(paths.size(), 3);
    const auto classificationName =
        std::dynamic_pointer_cast<Entry>(root()->findChildByRelativePath(paths.at(0)));
    ASSERT_TRUE(classificationName);
    // One reference for each element of both entries: three from the stored entry and one from the
    // other.
    EXPECT_EQ(classificationName->getNumberOfChildren(), 4u);
    // The path is read while the entry still hangs in the tree, because the mirror is looked up by
    // it after the deletion.
    const QString storedPath = stored->getNodePath()->getFullPath();
    // Waiting for the mirror first gives the later check its meaning: without it, a missing mirror
    // could just be one that had not arrived yet.
    ASSERT_TRUE(Testing::WaitUntil([&] { return mirroredStatus(storedPath) == "loaded"; }));
    ASSERT_EQ(mirroredStatus(paths.at(0)), "loaded");

    ASSERT_TRUE(deleteNode(stored));
    EXPECT_FALSE(findEntry(persistent->uuid));
    // The test's own pointer keeps the deleted entry alive, so its child count can still be read.
    // Of the four references, 4 - 3 = 1 is left below the classification-name entry.
    EXPECT_EQ(stored->getNumberOfChildren(), 0u);
    EXPECT_EQ(classificationName->getNumberOfChildren(), 1u);
    EXPECT_EQ(linkedPaths("deleted", "values"),
              QStringList({paths.at(0), inMemory->getNodePath()->getFullPath()}));
    // The deletion ends only once the mirrored load status has gone.
    EXPECT_FALSE(hasMirror(storedPath));
    // The repository removes the stored record itself, before it deletes the entry.
    EXPECT_TRUE(backend->hasEntry(persistent->uuid));

    const QString memoryPath = inMemory->getNodePath()->getFullPath();
    ASSERT_TRUE(deleteNode(inMemory));
    // With its last data entry gone, the classification-name entry is removed too, together with
    // the link attribute and its own mirror.
    EXPECT_TRUE(linkedPaths("deleted", "values").isEmpty());
    EXPECT_FALSE(root()->findChildByRelativePath(
        Bramlet::AppData::utils::ClassificationNamePath("deleted", "values")));
    EXPECT_FALSE(classificationName->getParent());
    EXPECT_FALSE(hasMirror(memoryPath));
    EXPECT_FALSE(hasMirror(paths.at(0)));

    // The task is run directly, without the pool, on a node that no longer exists. It has to stop
    // at PreDelete with false instead of reaching the end point.
    Data::Entries::EntryDeleteTask gone(
        repository()->getNotificationProvider()->getDeleteRegistration(),
        std::weak_ptr<Shared::Hierarchy::HierarchyNode>(), "gone", Notification::PostDelete);
    EXPECT_EQ(gone.runDelete(), qMakePair(Notification::PreDelete, false));
}

// Deleting an entry reports every element's deletion once, under the element's path, at its end
// point, to a handler of the elements' pattern and to one of a single element.
TEST_F(EntryCreateAndDelete, DeletingAnEntryReportsEachElementOnce)
{
    const auto info = describeEntry("reported", "values", Float);
    ASSERT_TRUE(createEntry(info));
    const Entry::Ptr entry = findEntry(info->uuid);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(appendValues(entry, 300));
    const QString entryPath = entry->getNodePath()->getFullPath();
    QStringList expected;
    // Taken before the deletion, while the children are still there. Their order is also the order
    // the reports are compared with.
    for (const auto &element : entry->getChildren(false))
        expected << entryPath + "." + element->getId();

    // The handlers write to these lists from other threads. The mutex and the lists are declared
    // before the two handles, so they are destroyed after them.
    QMutex mutex;
    QStringList reported;
    QStringList single;
    const auto notifications = repository()->getNotificationProvider();
    const auto all = notifications->registerDeleteExaminer(
        entryPath + ".*",
        [&](const QString &path, const Notification::DeletePoint &point, const bool &result) {
            QMutexLocker locker(&mutex);
            // A report of another point or of a failed deletion gets a suffix. It then matches no
            // expected path, so the single list comparison also catches wrong points and extra
            // calls.
            reported << path + (point == Notification::PostDelete && result ? "" : " other");
        },
        Notification::AnyDeletePoint);
    const auto one = notifications->registerDeleteExaminer(
        expected.at(7),
        [&](const QString &path, const Notification::DeletePoint &, const bool &) {
            QMutexLocker locker(&mutex);
            single << path;
        },
        Notification::PostDelete);
    ASSERT_TRUE(all && one);

    ASSERT_TRUE(deleteNode(entry));
    // The reports can arrive after the deletion has returned. The condition uses >= so that a
    // surplus report ends the wait and fails in the comparison instead of running into the time
    // limit.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        QMutexLocker locker(&mutex);
        return reported.size() >= expected.size() && !single.isEmpty();
    }));
    QMutexLocker locker(&mutex);
    // Calls of one handle keep their order: the elements' order.
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(single, QStringList{expected.at(7)});
}

TEST_F(EntryCreateAndDelete, DeletingAnEntryOfManyElementsLeavesNoNodeBehind)
{
    const int count = 100000;
    const auto info = describeEntry("many", "values", Float);
    ASSERT_TRUE(createEntry(info));
    Entry::Ptr entry = findEntry(info->uuid);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(appendValues(entry, count));
    ASSERT_EQ(entry->getNumberOfChildren(), quint64(count));
    auto classificationName = Bramlet::AppData::utils::FindEntryByLinkPath(
        Bramlet::AppData::utils::ClassificationNamePath("many", "values"));
    ASSERT_TRUE(classificationName);
    // The elements and their references below the classification-name entry.
    std::vector<std::weak_ptr<Shared::Hierarchy::HierarchyNode>> nodes;
    // The child lists live only for this loop. Afterwards the test holds the nodes through weak
    // pointers alone and does not keep them alive itself.
    for (const auto &list : {entry->getChildren(false), classificationName->getChildren(false)}) {
        for (const auto &node : list)
            nodes.push_back(node);
    }
    ASSERT_EQ(nodes.size(), size_t(2 * count));

    ASSERT_TRUE(deleteNode(entry));
    EXPECT_EQ(entry->getNumberOfChildren(), 0u);
    EXPECT_EQ(classificationName->getNumberOfChildren(), 0u);
    EXPECT_FALSE(findEntry(info->uuid));
    // Both entries are let go before counting, so that no pointer of the test can keep any of the
    // nodes.
    entry.reset();
    classificationName.reset();
    const auto remaining = [&nodes] {
        return std::count_if(nodes.cbegin(), nodes.cend(),
                             [](const auto &node) { return !node.expired(); });
    };
    // The released elements are destroyed on the repository thread after the delete task
    // ended; on a loaded machine that takes seconds.
    EXPECT_TRUE(Testing::WaitUntil([&] { return remaining() == 0; }, 60000)) << remaining();
}

// What a batch gathers goes to the objects' own threads when it ends, each object deleted there
// once; objects of the releasing thread are deleted at once.
TEST(ReleaseBatch, ObjectsOfOtherThreadsAreDeletedThereWhenTheBatchEnds)
{
    QThread other;
    other.start();
    // Atomic because the counting runs on the other thread; localDeleted is a plain bool because
    // it is set on this one.
    std::atomic<int> deletedThere{0};
    std::atomic<int> deletedElsewhere{0};
    bool localDeleted = false;
    {
        // Two nested batches: the objects have to arrive once, although two batches end at the
        // closing brace, the inner one first.
        const Bramlet::AppData::utils::ReleaseBatch batch;
        const Bramlet::AppData::utils::ReleaseBatch inner;
        for (int i = 0; i < 100; ++i) {
            auto *object = new QObject;
            object->moveToThread(&other);
            // Without a context object the lambda runs directly in the thread that destroys the
            // object, so currentThread() names the deleting thread.
            QObject::connect(object, &QObject::destroyed, [&] {
                ++(QThread::currentThread() == &other ? deletedThere : deletedElsewhere);
            });
            Bramlet::AppData::utils::ReleaseInOwnThread(object);
        }
        auto *local = new QObject;
        QObject::connect(local, &QObject::destroyed, [&] { localDeleted = true; });
        Bramlet::AppData::utils::ReleaseInOwnThread(local);
        EXPECT_TRUE(localDeleted);
    }
    EXPECT_TRUE(Testing::WaitUntil([&] { return deletedThere.load() == 100; }))
        << deletedThere.load();
    // A running QThread must not be destroyed, so it is stopped here even if the wait above
    // failed. After wait() no further deletion can come, which makes the repeated count final.
    other.quit();
    other.wait();
    EXPECT_EQ(deletedThere.load(), 100);
    EXPECT_EQ(deletedElsewhere.load(), 0);
}

TEST_F(EntryCreateAndDelete, DeletedClassificationNameEntryTakesItsLinkAlong)
{
    const auto first = describeEntry("indexed", "values", Float);
    ASSERT_TRUE(createEntry(first));
    const QStringList paths = linkedPaths("indexed", "values");
    // The classification-name entry and the one data entry. Deleting the former by itself is the
    // reverse of the usual way, where it goes with its last entry.
    ASSERT_EQ(paths.size(), 2);
    const auto classificationName = root()->findChildByRelativePath(paths.at(0));
    ASSERT_TRUE(deleteNode(classificationName));
    EXPECT_FALSE(classificationName->getParent());
    EXPECT_TRUE(linkedPaths("indexed", "values").isEmpty());
    EXPECT_FALSE(hasMirror(paths.at(0)));
    // The entry stays; a later entry of the classification and name gets a new index.
    EXPECT_TRUE(findEntry(first->uuid));
    const auto second = describeEntry("indexed", "values", Float);
    ASSERT_TRUE(createEntry(second));
    const QStringList relinked = linkedPaths("indexed", "values");
    // The new link has the new index entry and the second data entry only; the first one still
    // exists but is not linked again.
    ASSERT_EQ(relinked.size(), 2);
    EXPECT_NE(relinked.at(0), paths.at(0));
    EXPECT_EQ(relinked.at(1), findEntry(second->uuid)->getNodePath()->getFullPath());
}

} // namespace AppDataTests
