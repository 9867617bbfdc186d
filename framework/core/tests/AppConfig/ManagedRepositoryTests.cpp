/*
 * Checks that ManagedRepository hands out attributes and backends behind references, reads text in
 * a German localization, and makes changes without keeping others out of its lock. The first
 * fixture wraps the repository of BackendFixture with a recursive lock, so a test can compare the
 * managed interfaces with the plain ones on the same tree. The second fixture adds handlers that
 * record notifications, and uses them to check kept paths: objects that stand for one attribute
 * path and reuse what earlier calls looked up. Those tests run a call, wait until the thread pools
 * are idle, and then compare results, stored values and reports. Reports must be drained before
 * each new step, or those of one step count for the next.
 */
#include "AppConfigTestSupport.h"

#include <Bramlet/AppConfig/Attributes/AttributeReference.h>
#include <Bramlet/AppConfig/Backends/Backend.h>
#include <Bramlet/AppConfig/Backends/BackendReference.h>
#include <Bramlet/AppConfig/ManagedRepository.h>

#include <QReadWriteLock>

#include <chrono>
#include <future>
#include <thread>

using Bramlet::Notification::PostCreate;
using Bramlet::Notification::PostUpdate;

namespace {

// Records whether the repository lock became free while a write ran on the task's thread (the
// task may start before the writer let go of the lock).
class ManagedRepositoryLockProbe
    : public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
public:
    // The lock is borrowed, not owned, so it must outlive every write that reaches this probe.
    explicit ManagedRepositoryLockProbe(QReadWriteLock *lock) : m_lock(lock) {}

    bool read(const QVariant &stored, QVariant &value) const override
    {
        value = stored;
        return true;
    }
    bool write(QVariant &stored, const QVariant &value) const override
    {
        // Waits up to ten seconds, because the task may run before the writer has released the
        // lock. Were the writer to keep the lock while waiting for this task, the two would block
        // each other; the timeout turns that into a recorded 0.
        const bool free = m_lock->tryLockForRead(10000);
        // Unlock only after a successful try: giving back a lock that was not obtained is
        // undefined.
        if (free)
            m_lock->unlock();
        // The test reads this from another thread, so the store releases and the load there
        // acquires.
        freeDuringWrite.storeRelease(free ? 1 : 0);
        stored = value;
        return true;
    }

    // -1 means that no write has run yet, 0 that the lock stayed taken, and 1 that it became free.
    // It is mutable because the interface declares write() const.
    mutable QAtomicInt freeDuringWrite{-1};

private:
    QReadWriteLock *const m_lock;
};

} // namespace

class ManagedRepositoryCalls : public AppConfigTests::BackendFixture
{
protected:
    // The base fixture is set up first; the managed repository is then built on top of it and is
    // given a pointer to m_lock, not a lock of its own.
    void SetUp() override
    {
        BackendFixture::SetUp();
        m_managed =
            std::make_shared<Bramlet::AppConfig::ManagedRepository>(m_localization, &m_lock);
    }

    // Recursive, since one test calls the managed interfaces while its own thread already holds
    // the write lock. Declared before m_managed, so it is destroyed after the object that points
    // to it.
    QReadWriteLock m_lock{QReadWriteLock::Recursive};
    // German text uses a decimal comma, so "1,5" reads as 1.5 here but is no number under the C
    // locale. The tests rely on that difference to tell a localized conversion from a plain one.
    const std::shared_ptr<AppConfigTests::TestLocalization> m_localization =
        std::make_shared<AppConfigTests::TestLocalization>(
            QLocale(QLocale::German, QLocale::Germany), QList<QLocale>());
    std::shared_ptr<Bramlet::AppConfig::ManagedRepository> m_managed;
};

TEST_F(ManagedRepositoryCalls, AttributesComeAsReferencesThatReadThroughTheLocalization)
{
    // Created through the plain interface, so the managed query is shown to see the same tree.
    // Access mode 3 allows reading and writing; further down, 1 stands for read-only and 2 for no
    // read access.
    ASSERT_TRUE(
        manipulation()->createAttribute(QStringLiteral("n"), QStringLiteral("1,5"), PostCreate, 3));
    ASSERT_TRUE(
        manipulation()->createAttribute(QStringLiteral("empty"), QVariant(), PostCreate, 3));
    const auto managedQuery = m_managed->getAttributesQueryInterface();

    const auto attribute = managedQuery->getAttribute(QStringLiteral("n"));
    ASSERT_TRUE(attribute);
    // The cast proves that the caller gets the wrapper and not the attribute object that sits in
    // the tree.
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Bramlet::AppConfig::Attributes::AttributeReference>(attribute));
    EXPECT_EQ(attribute->getPath(), QStringLiteral("n"));
    EXPECT_FALSE(managedQuery->getAttribute(QStringLiteral("missing")));
    for (const auto &found : managedQuery->queryAttributes(QStringLiteral("*")))
        EXPECT_TRUE(
            std::dynamic_pointer_cast<Bramlet::AppConfig::Attributes::AttributeReference>(found));

    QVariant number;
    EXPECT_TRUE(managedQuery->readAttributeValue(QStringLiteral("n"), number, QMetaType::Double));
    EXPECT_DOUBLE_EQ(number.toDouble(), 1.5);
    QVariant plain;
    // The counterpart without localization: the same stored text cannot be converted to a double,
    // so the read fails where the managed one gives 1.5.
    EXPECT_FALSE(query()->readAttributeValue(QStringLiteral("n"), plain, QMetaType::Double));

    // Without a validity check first, an invalid value reads as it is.
    QVariant empty;
    // User type 0 asks for no conversion, so the stored invalid QVariant counts as a successful
    // read here, while the plain query below reports failure for it.
    EXPECT_TRUE(managedQuery->readAttributeValue(QStringLiteral("empty"), empty, 0));
    EXPECT_FALSE(query()->readAttributeValue(QStringLiteral("empty"), empty, 0));
}

// The typed read of a const query: the value converted, else the default with ok false.
TEST_F(ManagedRepositoryCalls, TypedReadsOfAConstQueryGiveTheValueOrTheDefault)
{
    ASSERT_TRUE(
        manipulation()->createAttribute(QStringLiteral("n"), QStringLiteral("1,5"), PostCreate, 3));
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("word"), QStringLiteral("abc"),
                                                PostCreate, 3));
    const auto held = m_managed->getAttributesQueryInterface();
    ASSERT_TRUE(held);
    // A reference to const restricts the calls below to the const overload of the typed read.
    const Bramlet::AppConfig::Interfaces::AttributesQueryInterface &managedQuery = *held;
    const struct
    {
        const char *path;
        double value;
        // The default 7.0 differs from what is stored, so a fallback is visible: "missing" has no
        // attribute, and "word" holds "abc", which does not convert to a double. Both must give
        // 7.0 with ok false.
        bool ok;
    } rows[] = {{"n", 1.5, true}, {"missing", 7.0, false}, {"word", 7.0, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path);
        // Starts as the opposite of the expected flag, so a read that leaves ok untouched fails
        // the check.
        bool ok = !row.ok;
        EXPECT_DOUBLE_EQ(managedQuery.getAttributeValue<double>(row.path, 7.0, &ok), row.value);
        EXPECT_EQ(ok, row.ok);
        // The flag is optional: without it the same value or default must come back.
        EXPECT_DOUBLE_EQ(managedQuery.getAttributeValue<double>(row.path, 7.0), row.value);
    }
}

TEST_F(ManagedRepositoryCalls, AWriterWaitsWithTheLockReleased)
{
    const auto probe = std::make_shared<ManagedRepositoryLockProbe>(&m_lock);
    const auto managedChanges = m_managed->getAttributesManipulationInterface();
    ASSERT_TRUE(
        managedChanges->createCustomAttribute(QStringLiteral("probe"), 0, probe, PostCreate, 3));
    // The write waits to PostUpdate, so the probe's write has run by the time the next line looks
    // at its flag.
    EXPECT_EQ(managedChanges->writeAttributeValue(QStringLiteral("probe"), 5, PostUpdate),
              Bramlet::Notification::UpdateSucceeded);
    // Fails for 0 (lock still held after the timeout) as well as for -1 (the probe was never
    // called).
    EXPECT_EQ(probe->freeDuringWrite.loadAcquire(), 1);

    // The lock is recursive: a thread that holds it may call in again.
    QWriteLocker locker(&m_lock);
    // This thread now owns the write lock, so a lock that is not recursive would block it here for
    // good.
    EXPECT_TRUE(managedChanges->createAttribute(QStringLiteral("nested"), 1, PostCreate, 3));
    EXPECT_EQ(managedChanges->writeAttributeValue(QStringLiteral("nested"), 2, PostUpdate),
              Bramlet::Notification::UpdateSucceeded);
}

// Creates and writes of existing attributes change nothing while they start: another thread's
// reading does not hold them up, and what they store is there when they return.
TEST_F(ManagedRepositoryCalls, ChangesStartWhileAnotherThreadReads)
{
    const auto managedChanges = m_managed->getAttributesManipulationInterface();
    const auto managedQuery = m_managed->getAttributesQueryInterface();
    ASSERT_TRUE(managedChanges->createAttribute(QStringLiteral("w"), 0, PostCreate, 3));
    // Mode 1 makes "r" read-only, so only a create, not a write, can change its value later.
    ASSERT_TRUE(managedChanges->createAttribute(QStringLiteral("r"), 0, PostCreate, 1));

    // The two promises fix the order: held tells that the reader has the lock, letGo tells it to
    // give the lock back. Both are captured by reference and must outlive the reader thread.
    std::promise<void> held;
    std::promise<void> letGo;
    std::thread reader([&] {
        QReadLocker locker(&m_lock);
        held.set_value();
        letGo.get_future().wait();
    });
    // Without this wait the changes might start before the read lock is taken, and the test would
    // pass without having tested anything.
    held.get_future().wait();

    struct Change
    {
        const char *name;
        std::function<bool()> run;
        QString path;
        int expected;
    };
    // The changes run in this order on one thread, and those on the same path must stay next to
    // each other, because the check at the end compares only the last value of each such group.
    const QList<Change> changes = {
        {"write",
         [&] {
             return managedChanges->writeAttributeValue(QStringLiteral("w"), 1, PostUpdate) ==
                    Bramlet::Notification::UpdateSucceeded;
         },
         QStringLiteral("w"), 1},
        {"write to an earlier point",
         [&] {
             return managedChanges->writeAttributeValue(QStringLiteral("w"), 2,
                                                        Bramlet::Notification::PreUpdate) ==
                    Bramlet::Notification::UpdateSucceeded;
         },
         QStringLiteral("w"), 2},
        {"create of an existing read-only attribute",
         [&] { return managedChanges->createAttribute(QStringLiteral("r"), 3, PostCreate, 1); },
         QStringLiteral("r"), 3},
        {"create of a new attribute",
         [&] { return managedChanges->createAttribute(QStringLiteral("n"), 4, PostCreate, 3); },
         QStringLiteral("n"), 4},
    };
    // Filled by the async thread alone; this thread looks at it only after changing.wait(), so it
    // needs no lock.
    std::vector<bool> done;
    // std::launch::async forces a separate thread. A deferred call would run only when waited for,
    // and wait_for would never report it ready.
    auto changing = std::async(std::launch::async, [&] {
        for (const auto &change : changes)
            done.push_back(change.run());
    });
    // All changes have to return while the reader still holds its lock. The limit lets a blocked
    // change show up as a failed check instead of a hanging test.
    const bool returned = changing.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // The reader is let go before anything is joined: join() would otherwise wait forever, and a
    // blocked change could not finish either.
    letGo.set_value();
    reader.join();
    changing.wait();
    EXPECT_TRUE(returned);
    // Asserted first, as the loop below indexes done by the position of the change.
    ASSERT_EQ(done.size(), size_t(changes.size()));
    for (int i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].name);
        EXPECT_TRUE(done[i]);
        QVariant value;
        EXPECT_TRUE(managedQuery->readAttributeValue(changes[i].path, value, QMetaType::Int));
        // Compares only where the next entry has another path. For "w" the first entry is skipped,
        // since 1 has been replaced by 2; checked are 2 for "w", 3 for "r" and 4 for "n".
        if (i + 1 == changes.size() || changes[i + 1].path != changes[i].path) {
            EXPECT_EQ(value.toInt(), changes[i].expected);
        }
    }
}

TEST_F(ManagedRepositoryCalls, BackendsComeAsReferences)
{
    const auto managedBackends = m_managed->getBackendInterface();
    ASSERT_TRUE(managedBackends->createBackend(QStringLiteral("memory"), QStringLiteral("cfg"), {},
                                               PostCreate));
    const auto backend = managedBackends->getBackend(QStringLiteral("cfg"));
    ASSERT_TRUE(backend);
    EXPECT_TRUE(std::dynamic_pointer_cast<Bramlet::AppConfig::Backends::BackendReference>(backend));
    EXPECT_EQ(backend->getName(), QStringLiteral("cfg"));
    EXPECT_EQ(managedBackends->getBackendNames(), QStringList{QStringLiteral("cfg")});
    EXPECT_FALSE(managedBackends->getBackend(QStringLiteral("other")));
    // The types are not wrapped or filtered: the managed list must equal the provider's own.
    EXPECT_EQ(m_managed->getBackendTypes(), provider()->getBackendTypes());
    EXPECT_TRUE(m_managed->getNotificationInterface());
    EXPECT_TRUE(m_managed->getAttributeValidationInterface());
}

TEST_F(ManagedRepositoryCalls, AfterAResetHeldInterfacesRefuseChanges)
{
    AppConfigTests::RepositoryProvider::NodePtr holder;
    provider()->initialize(holder, true);
    const auto managedChanges = m_managed->getAttributesManipulationInterface();
    EXPECT_EQ(managedChanges->writeAttributeValue(QStringLiteral("x"), 1, PostUpdate),
              Bramlet::Notification::UpdateNotProcessed);
    // A create needs no earlier attribute at its path, so this refusal comes from the reset and
    // not from "x" being absent.
    EXPECT_FALSE(managedChanges->createAttribute(QStringLiteral("x"), 1, PostCreate, 3));
    EXPECT_FALSE(m_managed->getBackendInterface()->createBackend(
        QStringLiteral("memory"), QStringLiteral("cfg"), {}, PostCreate));
}

namespace {

using Bramlet::Notification::AnyCreatePoint;
using Bramlet::Notification::AnyUpdatePoint;
using Bramlet::Notification::PostDelete;
using Bramlet::Notification::PreCheck;
using Bramlet::Notification::PreCreate;
using Bramlet::Notification::PreUpdate;
using Bramlet::Notification::UpdateSucceeded;
using ManagedRepositoryKeptPath = Bramlet::AppConfig::Interfaces::KeptPathInterface;
// The same change through a kept path and by path, each giving its result as a number.
using ManagedRepositoryCallPair =
    std::pair<std::function<int(ManagedRepositoryKeptPath &)>, std::function<int(const QString &)>>;

// A change and what it gave: its result, the value stored, and the reports heard (path left out,
// points and results in order of point).
struct ManagedRepositoryOutcome
{
    int result;
    QVariant stored;
    QList<QList<QVariant>> reports;
};

// Stores what it is given and registers a handler at its first write.
class ManagedRepositoryRegisteringData
    : public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
public:
    using Handle = std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;

    bool read(const QVariant &stored, QVariant &value) const override
    {
        value = stored;
        return true;
    }
    bool write(QVariant &stored, const QVariant &value) const override
    {
        stored = value;
        // While registerHandler is empty this is a plain write. Once it is set, the next write
        // registers, and the handle then present keeps later writes from registering again.
        if (!handle && registerHandler)
            handle = registerHandler();
        return true;
    }

    std::function<Handle()> registerHandler;
    // Owns the registration: the handler stays registered until this is reset.
    mutable Handle handle;
};

} // namespace

class ManagedRepositoryKeptPaths : public ManagedRepositoryCalls
{
protected:
    using Handle = std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;

    // Every report of the path's updates and creates, until the handles go.
    QList<Handle> record(const QString &path)
    {
        // The update handle comes first and the create handle second; a caller that wants only the
        // update watcher relies on that order.
        return {notifications()->registerUpdateExaminer(
                    path,
                    [this](const QString &, const Bramlet::Notification::UpdatePoint &point,
                           const Bramlet::Notification::UpdateResult &result,
                           const QVariant &oldValue, const QVariant &newValue) {
                        // The path is dropped, so that reports from twin attributes with different
                        // paths compare equal. A row reads: kind, point, result, old value, new
                        // value.
                        m_reports.add({QStringLiteral("update"), int(point), int(result), oldValue,
                                       newValue});
                    },
                    AnyUpdatePoint),
                notifications()->registerCreateExaminer(
                    path,
                    [this](const QString &, const Bramlet::Notification::CreatePoint &point,
                           const bool &result) {
                        m_reports.add({QStringLiteral("create"), int(point), result});
                    },
                    AnyCreatePoint)};
    }
    // The reports heard since the last call, once every task and handler call has run (a
    // create waited for to PreCreate ends on the pool).
    QList<QList<QVariant>> takeReports()
    {
        // The repository's tasks are waited for before the handler pool. In the other order, a
        // task still running could queue a handler call after the handler pool was found idle.
        EXPECT_TRUE(provider()->getThreadPool()->waitForDone(10000));
        EXPECT_TRUE(
            Bramlet::Notification::ThreadPool::getNotificationThreadPool()->waitForDone(10000));
        QList<QList<QVariant>> reports = m_reports.take();
        // Handler calls may arrive in any order, so the rows are sorted by kind and point joined
        // as text, for example "create1" before "create2" before any "update" row.
        std::sort(reports.begin(), reports.end(),
                  [](const QList<QVariant> &a, const QList<QVariant> &b) {
                      return a.at(0).toString() + a.at(1).toString() <
                             b.at(0).toString() + b.at(1).toString();
                  });
        return reports;
    }

    AppConfigTests::Recorder<QList<QVariant>> m_reports;
};

// A kept path's creates and writes give the results, stored values and reports that the same
// calls by path give, on twin attributes made alike.
TEST_F(ManagedRepositoryKeptPaths, CreatesAndWritesGiveWhatCallsByPathGive)
{
    const auto changes = m_managed->getAttributesManipulationInterface();
    // Accepts 0 to 100: in the table below, 150 is adjusted and the write goes on, while -5 is
    // refused.
    const auto range = AppConfigTests::RangeValidation::Make(QStringLiteral("kept_range"), 0, 100);
    const auto write = [&](const QVariant &value, Bramlet::Notification::UpdatePoint point) {
        // The inner lambdas capture value and point by copy, because the pair outlives the
        // references passed to this helper.
        return ManagedRepositoryCallPair(
            [value, point](ManagedRepositoryKeptPath &path) {
                return int(path.writeAttributeValue(value, point));
            },
            [changes, value, point](const QString &path) {
                return int(changes->writeAttributeValue(path, value, point));
            });
    };
    const auto create = [&](const QVariant &value, Bramlet::Notification::CreatePoint point,
                            int accessMode) {
        return ManagedRepositoryCallPair(
            [value, point, accessMode](ManagedRepositoryKeptPath &path) {
                return int(path.createAttribute(value, point, accessMode));
            },
            [changes, value, point, accessMode](const QString &path) {
                return int(changes->createAttribute(path, value, point, accessMode));
            });
    };
    struct Case
    {
        const char *name;
        int accessMode; // of the attribute made first; 0: none is made
        bool validated;
        ManagedRepositoryCallPair calls;
    };
    const Case table[] = {
        {"write", 3, false, write(5, PostUpdate)},
        {"write waited to its first point", 3, false, write(5, PreCheck)},
        {"write refused by a read-only attribute", 1, false, write(5, PostUpdate)},
        {"write adjusted by a validation", 3, true, write(150, PostUpdate)},
        {"write refused by a validation", 3, true, write(-5, PostUpdate)},
        {"write refused by a validation, waited to PreUpdate", 3, true, write(-5, PreUpdate)},
        {"write of a missing attribute", 0, false, write(5, PostUpdate)},
        {"create of a read-only attribute", 1, false, create(5, PostCreate, 1)},
        {"create that would widen access", 1, false, create(5, PostCreate, 3)},
        {"create waited to its first point", 1, false, create(5, PreCreate, 1)},
        {"create of a missing attribute", 0, false, create(5, PostCreate, 1)},
    };
    int number = 0;
    for (const Case &entry : table) {
        SCOPED_TRACE(entry.name);
        ManagedRepositoryOutcome outcomes[2];
        for (int kept = 0; kept < 2; ++kept) {
            // Each case and each twin gets its own path, such as "kept.c0.0" and "kept.c0.1", so
            // no case starts from what another left behind.
            const QString path = QStringLiteral("kept.c%1.%2").arg(number).arg(kept);
            if (entry.accessMode != 0) {
                // Made before the handlers are registered, so this create is not among the
                // recorded reports.
                ASSERT_TRUE(changes->createAttribute(path, 1, PostCreate, entry.accessMode));
            }
            if (entry.validated) {
                // The validation is added to the attribute in the tree itself, found from the root
                // node, as the managed query only hands out references.
                ASSERT_TRUE(std::dynamic_pointer_cast<AppConfigTests::Attribute>(
                                provider()->getRootNode()->findChildByRelativePath(path))
                                ->addValidation(range));
            }
            // Lives for one twin's turn, so the handlers are gone before the next path is used.
            const auto handles = record(path);
            const auto keptPath = changes->keepPath(path);
            ASSERT_TRUE(keptPath);
            EXPECT_EQ(keptPath->getPath(), path);
            // Twice: the second call runs on what the first kept.
            for (int round = 0; round < 2; ++round) {
                // Index 1 goes through the kept path, index 0 by path. The second round overwrites
                // the result, while the reports of both rounds are appended: for a plain write of
                // 5, first a change from 1 to 5, then from 5 to 5.
                outcomes[kept].result =
                    kept ? entry.calls.first(*keptPath) : entry.calls.second(path);
                outcomes[kept].reports += takeReports();
            }
            // Read after takeReports() has waited for the pools, since a call waited only to an
            // early point can return before its value is stored.
            outcomes[kept].stored = valueAt(path);
        }
        EXPECT_EQ(outcomes[1].result, outcomes[0].result);
        EXPECT_EQ(outcomes[1].stored, outcomes[0].stored);
        EXPECT_EQ(outcomes[1].reports, outcomes[0].reports);
        // Guards the comparison above: two empty lists would be equal too. Refused changes and
        // changes of a missing attribute must also be reported.
        EXPECT_FALSE(outcomes[0].reports.isEmpty());
        ++number;
    }
}

// A kept path reads what the query interface's attribute at its path reads (converted in the
// localization), also once the attribute there was deleted or made anew.
TEST_F(ManagedRepositoryKeptPaths, ReadsGiveWhatTheQueryInterfaceReads)
{
    const auto changes = m_managed->getAttributesManipulationInterface();
    const auto managedQuery = m_managed->getAttributesQueryInterface();
    const struct
    {
        const char *name;
        QVariant stored;
        int accessMode; // 0: no attribute is made
        int userType;
    } table[] = {
        {"as stored", 7, 3, 0},
        {"converted", 7, 3, QMetaType::LongLong},
        {"a text in the localization's locale", QStringLiteral("1,5"), 3, QMetaType::Double},
        {"a text that is no number", QStringLiteral("abc"), 3, QMetaType::Int},
        {"an invalid value", QVariant(), 3, 0},
        {"no read access", 7, 2, 0},
        {"no attribute", 7, 0, 0},
    };
    const auto readsOf = [&](const QString &path, const int userType,
                             const Bramlet::AppConfig::Interfaces::KeptPathInterface::Ptr &kept) {
        const auto attribute = managedQuery->getAttribute(path);
        QVariant byQuery;
        QVariant byKept;
        // A missing attribute counts as a failed read, so the query side gives false without
        // dereferencing null.
        const bool queried = attribute && attribute->readValue(byQuery, userType);
        const bool keptRead = kept->readValue(byKept, userType);
        EXPECT_EQ(keptRead, queried);
        // The values are compared only after a successful read; after a failed one, just the two
        // flags have to agree.
        if (queried) {
            EXPECT_EQ(byKept, byQuery);
        }
        return byKept;
    };
    int number = 0;
    for (const auto &row : table) {
        SCOPED_TRACE(row.name);
        const QString path = QStringLiteral("kept.read.r%1").arg(number++);
        if (row.accessMode != 0) {
            ASSERT_TRUE(changes->createAttribute(path, row.stored, PostCreate, row.accessMode));
        }
        const auto kept = changes->keepPath(path);
        // Twice: the second read runs on what the first kept.
        for (int round = 0; round < 2; ++round)
            readsOf(path, row.userType, kept);
    }

    const QString path = QStringLiteral("kept.read.tree.value");
    ASSERT_TRUE(changes->createAttribute(path, 1, PostCreate, 3));
    const auto kept = changes->keepPath(path);
    EXPECT_EQ(readsOf(path, 0, kept), QVariant(1));
    // Deletes the parent node, so the attribute vanishes together with its branch and not by a
    // call that names its own path.
    ASSERT_TRUE(changes->deleteAttribute(QStringLiteral("kept.read.tree"), PostDelete));
    EXPECT_FALSE(readsOf(path, 0, kept).isValid());
    // Made anew with 2 instead of 1, so a kept path that still held the deleted attribute would be
    // noticed.
    ASSERT_TRUE(changes->createAttribute(path, 2, PostCreate, 3));
    EXPECT_EQ(readsOf(path, 0, kept), QVariant(2));
    ASSERT_EQ(kept->writeAttributeValue(3, PostUpdate), Bramlet::Notification::UpdateSucceeded);
    EXPECT_EQ(readsOf(path, 0, kept), QVariant(3));
}

// What a kept path kept goes stale when the tree or the registrations change: a watcher
// registered after it found nobody listening hears the next call, also one registered by the
// write itself, and an attribute made anew at the path is the one written.
TEST_F(ManagedRepositoryKeptPaths, FollowTheTreeAndTheRegistrations)
{
    const auto changes = m_managed->getAttributesManipulationInterface();
    const QString path = QStringLiteral("kept.stale.value");
    ASSERT_TRUE(changes->createAttribute(path, 1, PostCreate, 3));
    const auto keptPath = changes->keepPath(path);
    // The first write runs with nobody registered, which gives the kept path a finding that the
    // registration below must make stale.
    ASSERT_EQ(keptPath->writeAttributeValue(2, PostUpdate), UpdateSucceeded);
    EXPECT_TRUE(takeReports().isEmpty());

    {
        const auto handles = record(path);
        ASSERT_EQ(keptPath->writeAttributeValue(3, PostUpdate), UpdateSucceeded);
        // One successful write reports at three points, each with result 0, the old value 2 and
        // the new value 3.
        EXPECT_EQ(takeReports(), (QList<QList<QVariant>>{{"update", PreCheck, 0, 2, 3},
                                                         {"update", PreUpdate, 0, 2, 3},
                                                         {"update", PostUpdate, 0, 2, 3}}));

        ASSERT_TRUE(changes->deleteAttribute(QStringLiteral("kept.stale"), PostDelete));
        ASSERT_TRUE(changes->createAttribute(path, 7, PostCreate, 3));
        // Drops the reports of the create just made, so that the next check sees the write alone.
        takeReports();
        ASSERT_EQ(keptPath->writeAttributeValue(8, PostUpdate), UpdateSucceeded);
        EXPECT_EQ(valueAt(path), QVariant(8));
        // The old value 7 proves the point: writing to the deleted attribute would have reported 3
        // as the old value.
        EXPECT_EQ(takeReports(), (QList<QList<QVariant>>{{"update", PreCheck, 0, 7, 8},
                                                         {"update", PreUpdate, 0, 7, 8},
                                                         {"update", PostUpdate, 0, 7, 8}}));

        ASSERT_TRUE(changes->deleteAttribute(path, PostDelete));
        takeReports();
        // A kept path needs no attribute to exist: this create makes it, read-only, and reports at
        // both create points.
        ASSERT_TRUE(keptPath->createAttribute(9, PostCreate, 1));
        EXPECT_EQ(valueAt(path), QVariant(9));
        EXPECT_EQ(takeReports(),
                  (QList<QList<QVariant>>{{"create", 1, true}, {"create", 2, true}}));
        // Now the attribute exists. Repeating the create replaces its value even though mode 1
        // refuses plain writes, and it reports just as the first one did.
        ASSERT_TRUE(keptPath->createAttribute(10, PostCreate, 1));
        EXPECT_EQ(valueAt(path), QVariant(10));
        EXPECT_EQ(takeReports(),
                  (QList<QList<QVariant>>{{"create", 1, true}, {"create", 2, true}}));
    }

    // Registered from inside the write, after the kept path found nobody listening.
    const QString custom = QStringLiteral("kept.registering");
    const auto data = std::make_shared<ManagedRepositoryRegisteringData>();
    ASSERT_TRUE(changes->createCustomAttribute(custom, 1, data, PostCreate, 3));
    const auto keptCustom = changes->keepPath(custom);
    // registerHandler is still empty, so this write registers nothing and only lets the kept path
    // find that nobody listens.
    ASSERT_EQ(keptCustom->writeAttributeValue(2, PostUpdate), UpdateSucceeded);
    // The list from record() is a temporary: the returned copy keeps the update handle alive,
    // while the create handle goes away with the list.
    data->registerHandler = [this, custom] { return record(custom).constFirst(); };
    ASSERT_EQ(keptCustom->writeAttributeValue(3, PostUpdate), UpdateSucceeded);
    // Only PostUpdate is heard, because the handler is registered while the value is being stored,
    // when PreCheck and PreUpdate have already passed.
    EXPECT_EQ(takeReports(), (QList<QList<QVariant>>{{"update", PostUpdate, 0, 2, 3}}));
    // The attribute in the tree shares this data object, so the handle would otherwise keep a
    // handler that captures the fixture registered beyond the test body.
    data->handle.reset();
}

// A kept path loads the registration tables again after the repository was made anew: a
// watcher of the new tables hears a write through a path kept before.
TEST_F(ManagedRepositoryKeptPaths, ReportToTheTablesOfARepositoryMadeAnew)
{
    const QString path = QStringLiteral("kept.anew.value");
    ASSERT_TRUE(manipulation()->createAttribute(path, 1, PostCreate, 3));
    // The manipulation interface is a temporary here; the kept path is used on its own from now
    // on, across the new start of the repository.
    const auto keptPath = m_managed->getAttributesManipulationInterface()->keepPath(path);
    ASSERT_EQ(keptPath->writeAttributeValue(2, PostUpdate), UpdateSucceeded);
    EXPECT_TRUE(takeReports().isEmpty());

    AppConfigTests::RepositoryProvider::NodePtr holder;
    // After the call with true the repository refuses changes, as the reset test shows; the call
    // with false below makes it usable again. The holder is emptied in between, so it keeps
    // nothing of the earlier state alive.
    provider()->initialize(holder, true);
    holder.reset();
    provider()->initialize(holder, false);
    // The new tree starts without the attribute, so it is made again, with 5 to tell it from the
    // earlier value 2.
    ASSERT_TRUE(manipulation()->createAttribute(path, 5, PostCreate, 3));
    const auto handles = record(path);
    ASSERT_EQ(keptPath->writeAttributeValue(6, PostUpdate), UpdateSucceeded);
    EXPECT_EQ(valueAt(path), QVariant(6));
    // The old value 5 shows that the write reached the new tree, and the three reports show that
    // it used the new registrations.
    EXPECT_EQ(takeReports(), (QList<QList<QVariant>>{{"update", PreCheck, 0, 5, 6},
                                                     {"update", PreUpdate, 0, 5, 6},
                                                     {"update", PostUpdate, 0, 5, 6}}));
}
