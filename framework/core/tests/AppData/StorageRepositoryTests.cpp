// Storages and entries through the data repository as modules get it: a test back end
// registered in the storage factory, storages created, reloaded and removed through the
// providers, and entries added, found and removed.
#include "AppDataTestSupport.h"

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppData/ManagedRepository.h>
#include <Bramlet/AppData/MemoryStrategy/MemoryStrategyRepository.h>
#include <Bramlet/AppData/Storages/StorageSelfRegistration.h>
#include <Bramlet/AppData/utils/RepositoryProvider.h>
#include <Bramlet/AppData/utils/RepositoryStorageProvider.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QReadWriteLock>
#include <Testing/LogCapture.h>

#include <QMutex>
#include <QSemaphore>

#include <atomic>
#include <thread>

namespace StorageRepositoryTests {

using namespace Bramlet::AppData;
using Data::Elements::ElementUpdateData;
using Data::Entries::EntrySerializeInformation;
namespace Notification = Bramlet::Notification;

// What one medium holds: entry records and their elements. Storages connected to the same
// medium share it, so a storage created again finds what an earlier one wrote.
struct StorageRepositoryMedium
{
    // A stored element lives in the medium apart from any loaded entry, so it is still there after
    // the storage that wrote it has been removed.
    struct Element
    {
        bool active = false;
        quint64 timestamp = 0;
        QByteArray raw;
    };

    // Guards entries and elements. The flags and the semaphore below work without it, so a back
    // end that waits in disconnect does not lock others out of the medium.
    QMutex mutex;
    QHash<QString, EntrySerializeInformation> entries;
    // Maps the entry uuid to its elements by element uuid. The records in entries are kept
    // separately, so an entry without elements has no item here.
    QHash<QString, QMap<QString, Element>> elements;
    // While held, a disconnect from the medium says so and waits until it is let go.
    std::atomic<bool> holdDisconnect{false};
    // Set by the back end just before it starts to wait, which tells a test that the removal has
    // reached the disconnect.
    std::atomic<bool> disconnecting{false};
    QSemaphore letGo;

    // Returns the medium of that name and makes it on first use. Back ends and tests that ask for
    // the same name get the same object, which is how a test can steer a connected back end.
    static std::shared_ptr<StorageRepositoryMedium> Get(const QString &name)
    {
        QMutexLocker locker(&Mutex());
        // operator[] inserts a null pointer for a new name, which is filled in below. The
        // reference points into the shared hash and may be used only while the lock is held.
        auto &medium = Media()[name];
        if (!medium)
            medium = std::make_shared<StorageRepositoryMedium>();
        return medium;
    }
    // Drops the registry's references only. A back end that is still connected keeps its medium
    // through its own pointer, while the next Get of that name makes an empty one.
    static void Clear()
    {
        QMutexLocker locker(&Mutex());
        Media().clear();
    }

private:
    // A function-local static is built on first use, so the mutex exists however early it is asked
    // for.
    static QMutex &Mutex()
    {
        static QMutex mutex;
        return mutex;
    }
    // Callers must hold Mutex() for as long as they use the returned reference; Get and Clear both
    // do.
    static QHash<QString, std::shared_ptr<StorageRepositoryMedium>> &Media()
    {
        static QHash<QString, std::shared_ptr<StorageRepositoryMedium>> media;
        return media;
    }
};

// A storage back end on a medium named by the connection data; the medium "refuse" cannot
// be connected.
class MediumBackend : public Storages::StorageImplementation
{
public:
    explicit MediumBackend(const Storages::StorageCreateData &data) : StorageImplementation(data) {}

    QStringList getTypeNames() const override { return {"medium-test"}; }
    // The connection data is the medium's name. A refused connection returns before m_medium is
    // set, so isConnected() stays false.
    bool connect() override
    {
        const QString name = getCreateData().options.connectionData.toString();
        if (name == "refuse")
            return false;
        // The methods that read or write records use m_medium without a check, so they may be
        // called only after this has succeeded.
        m_medium = StorageRepositoryMedium::Get(name);
        return true;
    }
    bool disconnect() override
    {
        if (m_medium && m_medium->holdDisconnect) {
            // The flag has to be raised before the wait begins; a test waits for it before it goes
            // on to release the semaphore.
            m_medium->disconnecting = true;
            // The limit of 30000 ms ends the wait even if no test ever releases the semaphore. The
            // outcome is not looked at, so the disconnect succeeds either way.
            m_medium->letGo.tryAcquire(1, 30000);
        }
        return true;
    }
    bool isConnected() const override { return m_medium != nullptr; }
    bool serializeEntry(const QString &uuid, const EntrySerializeInformation &entry) override
    {
        QMutexLocker locker(&m_medium->mutex);
        // An existing record with the same uuid is replaced.
        m_medium->entries.insert(uuid, entry);
        return true;
    }
    bool serializeElementForEntry(const QString &entryUuid, const QString &elementUuid,
                                  const ElementUpdateData &data) override
    {
        QMutexLocker locker(&m_medium->mutex);
        // The write starts from a fresh element and replaces the stored one as a whole, unlike
        // updateElementFieldForEntry, which changes a single field in place.
        StorageRepositoryMedium::Element element;
        data.getActive(element.active);
        data.getTimestamp(element.timestamp);
        data.getRawData(element.raw);
        m_medium->elements[entryUuid].insert(elementUuid, element);
        return true;
    }
    int deserializeEntriesInformation(QHash<QString, QPair<QString, QString>> &entries) override
    {
        QMutexLocker locker(&m_medium->mutex);
        int added = 0;
        for (auto it = m_medium->entries.cbegin(); it != m_medium->entries.cend(); ++it) {
            // Records without a uuid, classification or name are neither handed over nor counted,
            // so the returned number matches the items inserted here.
            if (it.key().isEmpty() || it->classification.isEmpty() || it->name.isEmpty())
                continue;
            entries.insert(it.key(), {it->classification, it->name});
            ++added;
        }
        return added;
    }
    bool deserializeEntryByUuid(const QString &uuid, EntrySerializeInformation &entry) override
    {
        QMutexLocker locker(&m_medium->mutex);
        if (!m_medium->entries.contains(uuid))
            return false;
        // Works on a copy of the record and hands over four fields one by one, so anything else
        // the caller has set in entry is left as it was.
        const EntrySerializeInformation stored = m_medium->entries.value(uuid);
        entry.name = stored.name;
        entry.classification = stored.classification;
        entry.category = stored.category;
        entry.persistence = stored.persistence;
        return true;
    }
    int deserializeElementsInformationForEntry(const QString &uuid, QStringList &uuids) override
    {
        QMutexLocker locker(&m_medium->mutex);
        // value() gives an empty map for an unknown entry, so the result is 0 and nothing is added
        // to the medium.
        const QStringList stored = m_medium->elements.value(uuid).keys();
        uuids << stored;
        return stored.size();
    }
    bool deserializeElementsForEntryInternal(const QString &entryUuid, const QString &elementUuid,
                                             ElementUpdateData &data,
                                             const LoadDataHint &hint) override
    {
        QMutexLocker locker(&m_medium->mutex);
        // value() is used for the check because operator[] would create an empty item for an
        // unknown entry or element.
        if (!m_medium->elements.value(entryUuid).contains(elementUuid))
            return false;
        const auto element = m_medium->elements.value(entryUuid).value(elementUuid);
        data.setActive(element.active);
        data.setTimestamp(element.timestamp);
        // The default hint stands for the one the storage was created with. After a create with
        // LoadNoData, the default hint leaves out the raw data, while an explicit LoadData still
        // brings it.
        const LoadDataHint effective =
            hint == StorageDefaultHint ? getCreateData().options.loadDataHint : hint;
        // Activation and time stamp are delivered in any case. Raw data left out here can be
        // fetched later through deserializeElementData.
        if (effective == LoadData)
            data.setRawData(element.raw);
        return true;
    }
    QByteArray deserializeElementData(const QString &entryUuid, const QString &elementUuid) override
    {
        QMutexLocker locker(&m_medium->mutex);
        // An unknown entry or element yields a default element and so an empty byte array, not an
        // error.
        return m_medium->elements.value(entryUuid).value(elementUuid).raw;
    }
    bool removeDataEntry(const QString &uuid) override
    {
        QMutexLocker locker(&m_medium->mutex);
        // QHash::remove returns the number of items removed, so an unknown uuid reports false.
        return m_medium->entries.remove(uuid) > 0;
    }
    bool updateElementFieldForEntry(const QString &entryUuid, const QString &elementUuid,
                                    const int &key, const QVariant &value) override
    {
        QMutexLocker locker(&m_medium->mutex);
        // The element must exist before operator[] is used below, which would otherwise invent a
        // default one for an update to an unknown uuid.
        if (!m_medium->elements.value(entryUuid).contains(elementUuid))
            return false;
        // A reference into the medium, so the assignments change the stored element itself. It is
        // valid only while the mutex is held.
        auto &element = m_medium->elements[entryUuid][elementUuid];
        if (key == ElementUpdateData::ActivationKey)
            element.active = value.toBool();
        else if (key == ElementUpdateData::TimestampKey)
            element.timestamp = value.toULongLong();
        else if (key == ElementUpdateData::RawDataKey)
            element.raw = value.toByteArray();
        return true;
    }

protected:
    ~MediumBackend() override = default;

private:
    // Null until connect() succeeds. Sharing the ownership keeps the medium alive even after the
    // registry has been cleared.
    std::shared_ptr<StorageRepositoryMedium> m_medium;
};

// One registration object serves all tests of this file; SetUp applies it to each test's
// repository in turn.
const Storages::StorageSelfRegistration<MediumBackend>
    storageRepositoryMediumRegistration({"medium-test"});

// A fresh data repository with the test back end registered, reached through a managed
// repository as modules reach it.
class StorageRepository : public AppDataTests::AppDataFixture
{
protected:
    // The base class goes first, since the steps after it use the configuration and the data
    // repository. The media are cleared because several tests use the same medium name and would
    // otherwise find each other's records.
    void SetUp() override
    {
        AppDataFixture::SetUp();
        StorageRepositoryMedium::Clear();
        // The tests write paths and patterns with a dot themselves, such as the storage id, a dot
        // and the entry uuid, so the separator has to match.
        config()->getInternalSettings()->setValue(
            QStringLiteral("repository"), QStringLiteral("path_separator"), QStringLiteral("."));
        // Without this the repository would not know the type "medium-test", and create() would
        // fail with its default arguments.
        storageRepositoryMediumRegistration.registerTypes(repository());
        m_repository = std::make_shared<ManagedRepository>(&m_lock);
    }

    std::shared_ptr<Interfaces::RepositoryStorageInterface> storages()
    {
        return m_repository->getStorageInterface();
    }
    std::shared_ptr<Interfaces::RepositoryDataEntryInterface> entries()
    {
        return m_repository->getDataEntryInterface();
    }

    // Creates a read-write storage and returns whether that worked. The medium's name travels as
    // the connection data and comes out again in MediumBackend::connect(). With the defaults the
    // storage is of the test type and loads with data.
    bool create(const QString &name, const QString &medium, const LoadDataHint &hint = LoadData,
                const Notification::CreatePoint &point = Notification::PostCreate,
                const QString &type = QStringLiteral("medium-test"))
    {
        Storages::StorageConnectionOptions options;
        options.connectionMode = Storages::ReadWrite;
        options.loadDataHint = hint;
        options.connectionData = medium;
        return storages()->createStorage(type, name, options, point, "for tests");
    }

    // The load status a storage or entry node mirrors into the configuration repository.
    static QString mirroredStatus(const QString &nodePath)
    {
        // A variant that was never filled turns into an empty string, so a status that is not
        // there yet simply compares unequal to "loaded" and the call can be polled.
        QVariant text;
        config()->getAttributesQueryInterface()->readAttributeValue(
            config()->getPathFromPathElements({"appdata", nodePath, "loaded"}), text,
            QMetaType::QString);
        return text.toString();
    }
    // Whether the node's subtree below "appdata" is still in the configuration repository.
    static bool isMirrored(const QString &nodePath)
    {
        // The path is relative to the root. For an entry inside a storage, nodePath is the storage
        // id and the entry uuid joined by the separator.
        return config()->getRootNode()->findChildByRelativePath(
                   config()->getPathFromPathElements({"appdata", nodePath})) != nullptr;
    }
    // How many nodes mirror their load status.
    static quint64 mirroredNodes()
    {
        // Counts the direct children of "appdata" only: an entry mirrored below its storage adds
        // nothing, while entries directly below the root count by themselves. No "appdata" node at
        // all counts as zero.
        const auto appdata = config()->getRootNode()->findChildByRelativePath("appdata");
        return appdata ? appdata->getNumberOfChildren() : 0;
    }
    static int storageNodes()
    {
        int count = 0;
        // Entries can sit below the same root, so the cast picks out the storages.
        for (const auto &child : root()->getChildren(false))
            count += std::dynamic_pointer_cast<Storages::Storage>(child) ? 1 : 0;
        return count;
    }

    // The storage name also decides the persistence: an empty name makes a volatile entry that
    // belongs to no storage, any other name a persistent one.
    std::shared_ptr<Interfaces::DataEntryInterface>
    addFloatEntry(const QString &storage, const QString &classification, const QString &name)
    {
        return entries()->addDataEntry(storage, classification, name, Float, QString(),
                                       storage.isEmpty() ? Volatile : Persistent);
    }

    // Handed to the managed repository by address, so it is declared before m_repository and
    // destroyed after it. The recursive mode lets a thread that holds the lock take it again.
    QReadWriteLock m_lock{QReadWriteLock::Recursive};
    std::shared_ptr<ManagedRepository> m_repository;
};

TEST_F(StorageRepository, CreatedStorageIsListedFoundAndRemovedAgain)
{
    EXPECT_TRUE(m_repository->getStorageTypes().contains("medium-test"));
    // Creation and removal are reported under the storage's name.
    const auto created = std::make_shared<QAtomicInt>(0);
    // The examiners capture these counters by value, so a counter lives as long as the examiner
    // that uses it, even if that outlasts the test body.
    const auto removed = std::make_shared<QAtomicInt>(0);
    const auto notifications = m_repository->getNotificationInterface();
    const auto createHandle = notifications->registerCreateExaminer(
        "measurements",
        [created](const QString &, const Notification::CreatePoint &point, const bool &result) {
            // Counting only successful calls at the requested point keeps the expected number at
            // exactly one.
            if (point == Notification::PostCreate && result)
                created->ref();
        },
        Notification::PostCreate);
    const auto deleteHandle = notifications->registerDeleteExaminer(
        "measurements",
        [removed](const QString &, const Notification::DeletePoint &point, const bool &result) {
            if (point == Notification::PostDelete && result)
                removed->ref();
        },
        Notification::PostDelete);

    ASSERT_TRUE(create("measurements", "medium"));
    // The report may come after createStorage() has returned, so the counter is polled instead of
    // read once.
    EXPECT_TRUE(Testing::WaitUntil([&] { return created->loadAcquire() == 1; }));
    EXPECT_EQ(storages()->getStorageNames(), QStringList{"measurements"});
    const auto storage = storages()->getStorage("measurements");
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->getName(), "measurements");
    EXPECT_EQ(storage->getType(), "medium-test");
    EXPECT_EQ(storage->getTypeNames(), QStringList{"medium-test"});
    EXPECT_EQ(storage->getLoadStatus(), Loaded);
    // The node's id is kept as text because it is the storage's path below "appdata" in the
    // configuration repository.
    const QString nodePath = storage->getId();
    EXPECT_TRUE(Testing::WaitUntil([&] { return mirroredStatus(nodePath) == "loaded"; }));

    // An empty description is refused; the one set next is read back through the repository by the
    // storage's name.
    EXPECT_FALSE(storage->setDescription(QString()));
    EXPECT_TRUE(storage->setDescription("measured today"));
    EXPECT_EQ(storages()->getStorageDescription("measurements"), "measured today");

    // Its name link below the root already refuses a second storage of the name.
    EXPECT_FALSE(create("measurements", "other", LoadData, Notification::PreCreate));
    // The refused second storage must not leave a node behind, so the first one is still the only
    // one.
    EXPECT_EQ(storageNodes(), 1);

    // Going through a const reference checks that a storage can also be looked up by a caller that
    // may only read.
    const ManagedRepository &reading = *m_repository;
    EXPECT_EQ(reading.getStorageInterface()->getStorage("measurements")->getName(), "measurements");

    EXPECT_TRUE(storages()->removeStorage("measurements", Notification::PostDelete));
    EXPECT_TRUE(Testing::WaitUntil([&] { return removed->loadAcquire() == 1; }));
    EXPECT_TRUE(storages()->getStorageNames().isEmpty());
    EXPECT_FALSE(storages()->getStorage("measurements"));
    // The node has left the tree by the time removeStorage() returns. The name and the mirrored
    // status may follow later, so those are polled.
    EXPECT_EQ(storageNodes(), 0);
    // The pointer still held here outlives the removal, and the storage then answers with an empty
    // name.
    EXPECT_TRUE(Testing::WaitUntil([&] { return storage->getName().isEmpty(); }));
    EXPECT_TRUE(Testing::WaitUntil([&] { return mirroredNodes() == 0; }));

    // Opened only now, so the message can come from the second removal alone.
    Testing::LogCapture capture;
    EXPECT_FALSE(storages()->removeStorage("measurements", Notification::PostDelete));
    EXPECT_TRUE(capture.contains("RepositoryStorageProvider::removeStorage() storage with "
                                 "name=measurements does not exist"));
    // Both the name and the medium can be used again after the removal.
    EXPECT_TRUE(create("measurements", "medium"));
}

// A removal that waits for its medium keeps no other writer waiting: the storage is out of
// reach at once, and other storages and entries are made meanwhile.
TEST_F(StorageRepository, RemovalWaitingForItsMediumHoldsNoOtherWriterBack)
{
    ASSERT_TRUE(create("slow", "slow-medium"));
    ASSERT_TRUE(addFloatEntry("slow", "shots", "first"));
    // Get returns the very medium the storage "slow" is connected to, so the switch below reaches
    // its back end. It is set only once the storage and its entry exist.
    const auto medium = StorageRepositoryMedium::Get("slow-medium");
    medium->holdDisconnect = true;

    std::atomic<bool> removed{false}, removedResult{false};
    std::thread remover([&] {
        // The result is stored before the flag, so a thread that sees removed as true also sees
        // the final result.
        removedResult = storages()->removeStorage("slow", Notification::PostDelete);
        removed = true;
    });
    // From here on the removal is known to be waiting inside the disconnect, so what the writer
    // does next happens during the removal.
    ASSERT_TRUE(Testing::WaitUntil([&] { return medium->disconnecting.load(); }, 20000));

    // Each value starts as the opposite of what is expected: slowEntry and slowFound are true, so
    // a writer that never reaches those calls cannot pass for one that was refused.
    std::atomic<bool> written{false}, otherCreated{false}, otherEntry{false}, slowEntry{true},
        slowFound{true};
    // The writes run on a thread of their own, so a blocked writer shows up as a failed check
    // after 10000 ms instead of stopping the test here.
    std::thread writer([&] {
        otherCreated = create("other", "other-medium");
        otherEntry = addFloatEntry("other", "shots", "second") != nullptr;
        slowEntry = addFloatEntry("slow", "shots", "late") != nullptr;
        slowFound = storages()->getStorage("slow") != nullptr;
        written = true;
    });
    EXPECT_TRUE(Testing::WaitUntil([&] { return written.load(); }, 10000))
        << "a writer waited for the removal";
    // Shows that the writer finished while the disconnect was still held. Had the removal ended
    // earlier, the writer's success would prove nothing.
    EXPECT_FALSE(removed);
    // One permit is enough, since the single waiting disconnect acquires exactly one.
    medium->letGo.release();
    EXPECT_TRUE(Testing::WaitUntil([&] { return removed.load() && written.load(); }, 20000));
    remover.join();
    writer.join();

    EXPECT_TRUE(removedResult);
    EXPECT_TRUE(otherCreated);
    EXPECT_TRUE(otherEntry);
    EXPECT_FALSE(slowEntry) << "an entry reached a storage being removed";
    EXPECT_FALSE(slowFound);
    // "other" was created during the removal and must survive its end.
    EXPECT_EQ(storages()->getStorageNames(), QStringList{"other"});
    EXPECT_EQ(storageNodes(), 1);
}

// What the core's release closes: every storage still listed, each removed as removeStorage
// removes it.
TEST_F(StorageRepository, RemovingAllStoragesLeavesNoneListedNorInTheTree)
{
    ASSERT_TRUE(create("catalogue", "medium-a"));
    ASSERT_TRUE(create("measurements", "medium-b"));
    // The provider is taken directly, because removeAllStorages() is called here on it and not on
    // the storage interface the other tests use.
    const auto provider = utils::RepositoryProvider::getInstance()->getRepositoryStorageProvider();
    ASSERT_TRUE(provider);
    // The return value is the number of storages removed, so a second call with nothing left gives
    // 0.
    EXPECT_EQ(provider->removeAllStorages(), 2);
    EXPECT_TRUE(storages()->getStorageNames().isEmpty());
    EXPECT_EQ(storageNodes(), 0);
    EXPECT_EQ(provider->removeAllStorages(), 0);
}

TEST_F(StorageRepository, FailedCreateLeavesTheNameFree)
{
    struct Row
    {
        const char *name;
        QString requested;
        QString type;
        QString medium;
        Notification::CreatePoint point;
        bool result;
        QString message;
    };
    // The rows fail at different stages: no implementation can be made, the medium refuses, or the
    // name cannot be linked. "group..s" has an empty part between its two separators. In that last
    // row the medium itself accepts the connection, so more has to be undone than in the first.
    const QList<Row> rows = {
        {"unknown type", "s", "no-such-type", "medium", Notification::PostCreate, false,
         "cannot create storage implementation with unknown type=no-such-type"},
        {"refused connection", "s", "medium-test", "refuse", Notification::PostCreate, false,
         "failed to connect storage '"},
        {"name link that cannot be made", "group..s", "medium-test", "medium",
         Notification::PostCreate, false, "failed to link storage name to storage path"},
    };
    for (const Row &row : rows) {
        // A capture for each row keeps the message of one row from satisfying the check of the
        // next.
        Testing::LogCapture capture;
        EXPECT_EQ(create(row.requested, row.medium, LoadData, row.point, row.type), row.result)
            << row.name;
        EXPECT_TRUE(Testing::WaitUntil([&] { return capture.contains(row.message); })) << row.name;
        // The failed storage's node and its mirror may go after create() has returned, so both are
        // waited for.
        EXPECT_TRUE(Testing::WaitUntil([&] { return storageNodes() == 0 && mirroredNodes() == 0; }))
            << row.name;
        EXPECT_TRUE(storages()->getStorageNames().isEmpty()) << row.name;

        // A name is really free only if it can be used, so each failure is followed by a working
        // create under the name "s", which the first two rows had asked for.
        EXPECT_TRUE(create("s", "medium")) << row.name;
        EXPECT_TRUE(storages()->removeStorage("s", Notification::PostDelete)) << row.name;
        // The mirror has to be empty before the next row starts, because that row again expects to
        // count zero.
        EXPECT_TRUE(Testing::WaitUntil([&] { return mirroredNodes() == 0; })) << row.name;
    }
}

TEST_F(StorageRepository, StoredEntriesAreFoundByClassificationAndNameAfterAReload)
{
    ASSERT_TRUE(create("shots", "medium"));
    const auto written = addFloatEntry("shots", "reload", "values");
    ASSERT_TRUE(written);
    // Kept as text, because the uuid is what identifies the entry again once the storage has been
    // removed and recreated.
    const QString uuid = written->getUuid();
    // Each stamp serves as both time stamp and value, giving two elements, the number expected
    // after every later load.
    for (const quint64 stamp : {1, 2})
        EXPECT_FALSE(written->getManipulationInterface()
                         ->appendDataElement(stamp, parsed, double(stamp), Notification::PostCreate)
                         .isEmpty());
    ASSERT_TRUE(storages()->removeStorage("shots", Notification::PostDelete));
    // The entry is out of reach now, although its record and elements stay in the medium for the
    // next storage.
    EXPECT_FALSE(entries()->getDataEntryByUuid(uuid));

    // Loading with the storage: every stored entry comes back, without its element data.
    ASSERT_TRUE(create("shots", "medium", LoadData));
    // Loading goes on after create() has returned. The pointer is checked first because the entry
    // may not be there yet, and its elements may arrive after it.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        const auto entry = entries()->getDataEntryByUuid(uuid);
        return entry && entry->getQueryInterface()->getNumberOfDataElements(AllElements) == 2;
    }));
    const auto byName = entries()->getDataEntryByName("reload", "values");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->getClassification(), "reload");
    EXPECT_EQ(byName->getName(), "values");
    const auto query = storages()->getStorage("shots")->getQueryInterface();
    EXPECT_TRUE(Testing::WaitUntil([&] { return query->getDataEntryLoadStatus(uuid) == Loaded; }));
    ASSERT_TRUE(storages()->removeStorage("shots", Notification::PostDelete));

    // Without loading: stored, not loaded, until it is asked for.
    ASSERT_TRUE(create("shots", "medium", LoadNoData));
    const auto storage = storages()->getStorage("shots");
    // The storage knows the uuid from the medium alone, while the load status stays unknown and
    // the repository does not find the entry.
    EXPECT_TRUE(storage->getQueryInterface()->hasDataEntry(uuid));
    EXPECT_EQ(storage->getQueryInterface()->getDataEntryLoadStatus(uuid), UnknownLoadStatus);
    EXPECT_FALSE(entries()->getDataEntryByUuid(uuid));

    const auto manipulation = storage->getManipulationInterface();
    // The entry can be found as soon as this returns, so the lookup below does not wait; only the
    // mirrored status is polled.
    EXPECT_TRUE(manipulation->loadDataEntry(uuid, LoadNoData));
    const auto loaded = entries()->getDataEntryByUuid(uuid);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getStorageName(), "shots");
    const QString entryPath = storage->getId() + "." + uuid;
    EXPECT_TRUE(Testing::WaitUntil([&] { return mirroredStatus(entryPath) == "loaded"; }));
    // Loading an entry that is already loaded counts as success and not as an error.
    EXPECT_TRUE(manipulation->loadDataEntry(uuid, LoadNoData));
    {
        // Takes up what the expected failure logs; the text itself is not checked. The uuid is
        // well formed but has no record in the medium.
        Testing::LogCapture capture;
        EXPECT_FALSE(
            manipulation->loadDataEntry("{00000000-0000-0000-0000-000000000001}", LoadData));
    }

    EXPECT_TRUE(manipulation->unloadDataEntry(uuid));
    // The second call finds nothing loaded and reports false.
    EXPECT_FALSE(manipulation->unloadDataEntry(uuid));
    EXPECT_FALSE(entries()->getDataEntryByUuid(uuid));
    EXPECT_EQ(storage->getQueryInterface()->getDataEntryLoadStatus(uuid), UnknownLoadStatus);
    // Checked without waiting: the mirrored node must be gone once unloadDataEntry() has returned.
    EXPECT_FALSE(isMirrored(entryPath));

    // Unloaded, it loads again at once with its elements.
    EXPECT_TRUE(manipulation->loadDataEntry(uuid, LoadNoData));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return storage->getQueryInterface()->getDataEntryLoadStatus(uuid) == Loaded; }));
    EXPECT_EQ(entries()->getDataEntryByUuid(uuid)->getQueryInterface()->getNumberOfDataElements(
                  AllElements),
              2u);
}

// Each new entry comes with the classification-name entry that stands for every entry of its
// classification and name: a node of its own below the root, with a uuid of its own and no
// storage. A query lists both, each once; the lookup by classification and name yields the
// latter, through which the new entry's elements are read.
TEST_F(StorageRepository, NewEntryIsQueriedOnceBesideItsClassificationNameEntry)
{
    ASSERT_TRUE(create("shots", "medium"));
    // The first round makes a persistent entry in a storage, the second a volatile one without,
    // and the same rules must hold for both.
    for (const QString &storage : {QString("shots"), QString()}) {
        const QString name = storage.isEmpty() ? "volatile" : "persistent";
        const auto created = addFloatEntry(storage, "counted", name);
        ASSERT_TRUE(created) << qPrintable(name);
        const auto byName = entries()->getDataEntryByName("counted", name);
        ASSERT_TRUE(byName) << qPrintable(name);
        EXPECT_NE(byName->getUuid(), created->getUuid()) << qPrintable(name);
        EXPECT_EQ(byName->getPersistence(), Volatile) << qPrintable(name);

        // Each item is the uuid, a space and the storage name, so an entry without a storage ends
        // in the space.
        QStringList listed;
        // The star yields everything, including the entries of the previous round, so the loop
        // filters by classification and name.
        for (const auto &entry : entries()->queryDataEntries("*")) {
            if (entry->getClassification() == "counted" && entry->getName() == name)
                listed << entry->getUuid() + " " + entry->getStorageName();
        }
        listed.sort();
        // Both lists are sorted because the test does not depend on the query's order. An entry
        // listed twice would make the joined texts differ.
        QStringList expected{created->getUuid() + " " + storage, byName->getUuid() + " "};
        expected.sort();
        EXPECT_EQ(listed.join(", ").toStdString(), expected.join(", ").toStdString());
        const auto named = entries()->queryDataEntries("counted." + name);
        // Asked for by name, the query yields one entry, the classification-name entry, and not
        // the new one beside it.
        ASSERT_EQ(named.size(), 1) << qPrintable(name);
        EXPECT_EQ(named.first()->getUuid(), byName->getUuid()) << qPrintable(name);

        EXPECT_FALSE(created->getManipulationInterface()
                         ->appendDataElement(1, parsed, 1.5, Notification::PostCreate)
                         .isEmpty());
        // The element was appended through the new entry but is counted and read through the other
        // one.
        EXPECT_EQ(byName->getQueryInterface()->getNumberOfDataElements(AllElements), 1u)
            << qPrintable(name);
        QVariant value;
        EXPECT_TRUE(byName->getManipulationInterface()->readDataElementValueByIndex(0, value))
            << qPrintable(name);
        EXPECT_EQ(value.toDouble(), 1.5) << qPrintable(name);
    }
}

// The result says whether a loaded entry was found; the stored record goes either way.
TEST_F(StorageRepository, RemovingAnEntryRemovesItsStoredRecordLoadedOrNot)
{
    ASSERT_TRUE(create("shots", "medium"));
    const auto storage = storages()->getStorage("shots");
    const auto loaded = addFloatEntry("shots", "removal", "loaded");
    const auto unloaded = addFloatEntry("shots", "removal", "unloaded");
    ASSERT_TRUE(loaded && unloaded);
    const QString loadedUuid = loaded->getUuid();
    const QString unloadedUuid = unloaded->getUuid();
    // Leaves this entry as a record in the medium without a loaded counterpart, the second case
    // the loop below removes.
    ASSERT_TRUE(storage->getManipulationInterface()->unloadDataEntry(unloadedUuid));
    const QString loadedPath = storage->getId() + "." + loadedUuid;
    // The status must have been mirrored first; otherwise its absence at the end would not show
    // that the removal took it away.
    ASSERT_TRUE(Testing::WaitUntil([&] { return mirroredStatus(loadedPath) == "loaded"; }));

    // A uuid is no pattern: one that only matches the loaded entry removes nothing.
    for (const QString &pattern : {QString("*"), "?" + loadedUuid.mid(1)}) {
        // The second pattern is the uuid with its first character replaced by a question mark. As
        // a wildcard it would match the loaded entry, so a false result shows that the text is
        // compared literally.
        EXPECT_FALSE(entries()->removeDataEntry(pattern)) << qPrintable(pattern);
        EXPECT_TRUE(entries()->getDataEntryByUuid(loadedUuid)) << qPrintable(pattern);
    }

    for (const QString &uuid : {loadedUuid, unloadedUuid}) {
        // Expects true for the loaded uuid and false for the unloaded one, while the following
        // checks are the same for both.
        EXPECT_EQ(entries()->removeDataEntry(uuid), uuid == loadedUuid) << qPrintable(uuid);
        EXPECT_FALSE(storage->getQueryInterface()->hasDataEntry(uuid)) << qPrintable(uuid);
        EXPECT_FALSE(entries()->getDataEntryByUuid(uuid)) << qPrintable(uuid);
        // Neither a loaded entry nor a record is left, so another removal reports false.
        EXPECT_FALSE(entries()->removeDataEntry(uuid)) << qPrintable(uuid);
    }
    // Nothing of the loaded entry is left: no classification-name entry, no mirrored status.
    EXPECT_FALSE(entries()->getDataEntryByName("removal", "loaded"));
    EXPECT_FALSE(isMirrored(loadedPath));
    // Unlike removeDataEntry(), this returns a number, and a pattern without matches gives 0.
    EXPECT_EQ(entries()->removeDataEntries("nothing.here"), 0);

    Testing::LogCapture capture;
    // An unknown storage is reported before any entry matters; the uuid given here has already
    // been removed.
    EXPECT_FALSE(entries()->removeDataEntryFromStorage("nowhere", loadedUuid));
    EXPECT_TRUE(capture.contains("RepositoryDataEntryProvider::removeDataEntryFromStorage() "
                                 "unknown storage name 'nowhere' cannot remove entry"));
}

TEST_F(StorageRepository, StorageRemovedWhileItsEntriesLoadLeavesNothingBehind)
{
    ASSERT_TRUE(create("shots", "medium"));
    const int stored = 20;
    // Twenty entries named "0" to "19" give the later loads enough work to still be running when
    // the storage is removed.
    for (int i = 0; i < stored; ++i)
        ASSERT_TRUE(addFloatEntry("shots", "closed", QString::number(i)));
    ASSERT_TRUE(storages()->removeStorage("shots", Notification::PostDelete));
    // The classification-name entries went with their last entry, their mirrors too.
    EXPECT_TRUE(Testing::WaitUntil([&] { return mirroredNodes() == 0; }));

    // Removed right after it was created, while its entries are still being loaded.
    for (int round = 0; round < 5; ++round) {
        // create() does not wait for the entries, so the removal on the next line meets the load
        // at varying points. Five rounds give it several chances to do so.
        ASSERT_TRUE(create("shots", "medium", LoadData)) << round;
        ASSERT_TRUE(storages()->removeStorage("shots", Notification::PostDelete)) << round;
        // The names are looked up at once, without waiting: an entry that finishes loading late
        // must not appear after the removal.
        for (int i = 0; i < stored; ++i)
            EXPECT_FALSE(entries()->getDataEntryByName("closed", QString::number(i))) << round;
        // The lookup by name could miss a node that is still in the tree, so the root's children
        // are checked directly for entries and storages.
        for (const auto &child : root()->getChildren(false)) {
            EXPECT_FALSE(std::dynamic_pointer_cast<Interfaces::DataEntryInterface>(child) ||
                         std::dynamic_pointer_cast<Storages::Storage>(child))
                << round << qPrintable(child->getId());
        }
        // The mirror may lag behind the tree. It has to be empty before the next round, or
        // leftovers would be counted there.
        EXPECT_TRUE(Testing::WaitUntil([&] { return mirroredNodes() == 0; })) << round;
    }
}

TEST_F(StorageRepository, CopyOntoTheUuidOfALoadedEntryFailsAndLeavesThatEntryAlone)
{
    const auto source = addFloatEntry(QString(), "taken", "values");
    ASSERT_TRUE(source);
    const QString uuid = source->getUuid();
    ASSERT_EQ(mirroredStatus(uuid), "loaded");
    {
        Testing::LogCapture capture;
        // Source and destination are the same uuid, so the copy would have to take the place of
        // the entry it reads from.
        EXPECT_FALSE(entries()->addDataEntryExtended(
            QString(),
            {{"entry_src", uuid}, {"entry_dest", uuid}, {"persistence", int(Volatile)}}));
    }
    // The failed copy must clean up only after itself: the source stays loaded, and so does its
    // mirrored status under the same uuid.
    EXPECT_EQ(source->getLoadStatus(), Loaded);
    EXPECT_EQ(mirroredStatus(uuid), "loaded");
}

TEST_F(StorageRepository, EntrySpecificationsFillTheNewEntry)
{
    ASSERT_TRUE(create("shots", "medium"));
    // Enumeration values are stored as int, since that is what the variant holds. The capacity of
    // 4 recurs in the copies that do not set their own.
    QHash<QString, QVariant> sourceSpecification{{"classification", "specs"},
                                                 {"name", "source"},
                                                 {"category_type", int(Float)},
                                                 {"persistence", int(Persistent)},
                                                 {"capacity", 4}};
    const auto source = entries()->addDataEntryExtended("shots", sourceSpecification);
    ASSERT_TRUE(source);
    const auto sourceElements = source->getManipulationInterface();
    // The uuid of the first element is kept so that it can be switched off, which leaves two of
    // the three elements active.
    const QString inactive =
        sourceElements->appendDataElement(1, parsed, 1.0, Notification::PostCreate);
    sourceElements->appendDataElement(2, parsed, 2.0, Notification::PostCreate);
    sourceElements->appendDataElement(3, parsed, 3.0, Notification::PostCreate);
    ASSERT_TRUE(sourceElements->changeDataElementActivationByUuid(inactive, false));
    // The change does not wait for its update; the copies below must see it.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return source->getQueryInterface()->getNumberOfDataElements(InactiveElements) == 1;
    }));

    // Never given to any entry. It serves as a destination without a source and, at the end, as a
    // source that does not exist.
    const QString destination = "{00000000-0000-0000-0000-0000000000de}";
    struct Row
    {
        const char *name;
        QHash<QString, QVariant> specification;
        QString classification;
        PersistenceType persistence;
        quint64 capacity;
        quint64 elements;
    };
    // A copy takes over whatever its specification leaves out, here all but the name. Without
    // "elements_list" it gets no elements; with an empty list it gets the active ones, 2 of 3.
    // Where "capacity" and "single_element" are both given, the capacity of 5 stands.
    const QList<Row> rows = {
        {"copy of the description",
         {{"entry_src", source->getUuid()}, {"name", "copy"}},
         "specs",
         Persistent,
         4,
         0},
        {"copy of the active elements",
         {{"entry_src", source->getUuid()}, {"name", "copied"}, {"elements_list", QStringList()}},
         "specs",
         Persistent,
         4,
         2},
        {"capacity before single element",
         {{"classification", "specs"},
          {"name", "capacity"},
          {"category_type", int(Float)},
          {"persistence", int(Volatile)},
          {"capacity", 5},
          {"single_element", true}},
         "specs",
         Volatile,
         5,
         0},
        {"destination without source",
         {{"classification", "specs"},
          {"name", "destination"},
          {"category_type", int(Float)},
          {"persistence", int(Volatile)},
          {"entry_dest", destination}},
         "specs",
         Volatile,
         0,
         0},
    };
    for (const Row &row : rows) {
        // Persistent rows go into "shots", while volatile ones are made without a storage.
        const auto entry = entries()->addDataEntryExtended(
            row.persistence == Persistent ? "shots" : QString(), row.specification);
        ASSERT_TRUE(entry) << row.name;
        EXPECT_EQ(entry->getClassification(), row.classification) << row.name;
        EXPECT_EQ(entry->getCategory()->getCategoryType(), Float) << row.name;
        EXPECT_EQ(entry->getPersistence(), row.persistence) << row.name;
        EXPECT_EQ(entry->getCapacity(), row.capacity) << row.name;
        // "entry_dest" has no effect without "entry_src", so the entry gets a uuid other than the
        // requested one.
        EXPECT_NE(entry->getUuid(), destination) << row.name;
        // The elements may be copied after the entry has been returned, so their number is polled.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return entry->getQueryInterface()->getNumberOfDataElements(AllElements) == row.elements;
        })) << row.name;
    }

    Testing::LogCapture capture;
    EXPECT_FALSE(
        entries()->addDataEntry("shots", QString(), "nameless", Float, QString(), Persistent));
    // The text also occurs inside the longer provider names checked below, so this must come
    // before the calls that log under them. It shows that the missing classification is turned
    // down without a message from any of these providers.
    EXPECT_FALSE(capture.contains("DataEntryProvider::"));
    EXPECT_FALSE(entries()->addDataEntryExtended("shots", {}));
    EXPECT_TRUE(capture.contains("WrappedRepositoryDataEntryProvider::addDataEntryExtended() "
                                 "failed to parse empty entry specification"));
    // The uuid is well formed but belongs to no entry, so the copy fails for lack of a source.
    EXPECT_FALSE(entries()->addDataEntryExtended("shots", {{"entry_src", destination}}));
    EXPECT_TRUE(capture.contains("RepositoryDataEntryProvider::addDataEntryAsynchronous() could "
                                 "not get the source entry with uuid=" +
                                 destination));
}

TEST_F(StorageRepository, MemoryStrategiesReachLoadedAndLaterEntries)
{
    auto *strategies = MemoryStrategy::MemoryStrategyRepository::getInstance();
    // Strategy patterns stay for the life of the process: each run takes a fresh classification.
    const QString classification = "strategyprobe" + QUuid::createUuid().toString(QUuid::Id128);
    const auto memory = m_repository->getMemoryStrategyInterface();
    EXPECT_TRUE(memory->getMemoryStrategyTypes().contains("lastadded"));

    Testing::LogCapture capture;
    // An unknown type reaches no entry, and the pattern must not be kept either, which the lookup
    // below confirms.
    EXPECT_EQ(memory->installMemoryStrategy(classification, "values", "no-such-strategy"), 0);
    EXPECT_TRUE(capture.contains("failed, no such memory strategy type registered!"));
    EXPECT_TRUE(strategies->getStrategyType(classification, "values").isEmpty());

    const auto before = addFloatEntry(QString(), classification, "values");
    ASSERT_TRUE(before);
    // This succeeds with the entry added before it. The pattern it leaves behind is what gives the
    // strategy to the entry added later.
    EXPECT_EQ(memory->installMemoryStrategy(classification, "values", "lastadded"), 1);
    // The uninstall reports false here, and the pattern is still in force afterwards, as the later
    // entry shows.
    EXPECT_FALSE(memory->uninstallMemoryStrategy(classification, "values"));

    const auto later = addFloatEntry(QString(), classification, "values");
    ASSERT_TRUE(later);
    QString type;
    EXPECT_TRUE(later->getMemoryStrategyInterface()->hasMemoryStrategy(&type));
    // "lastadded" is the name used for installing, while the strategy itself reports the type
    // "last".
    EXPECT_EQ(type, "last");
}

TEST_F(StorageRepository, StoppedRepositoryRefusesChanges)
{
    // Called after SetUp has finished, so the storage type is registered and the interfaces are at
    // hand; the refusals below come from the repository's state.
    repository()->initialize(true);
    EXPECT_FALSE(create("late", "medium"));
    EXPECT_FALSE(addFloatEntry(QString(), "stopped", "values"));
    // Reading still works in this state and shows that the refused storage was not listed.
    EXPECT_TRUE(storages()->getStorageNames().isEmpty());
}

} // namespace StorageRepositoryTests
