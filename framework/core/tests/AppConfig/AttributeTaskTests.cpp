/*
 * Drives attributes through creation, writing, validation, querying and deletion, and checks both
 * the stored state and the reports that handlers receive. A typical case creates its attributes,
 * hangs a recorder on a path or pattern, acts through the manipulation interface and compares what
 * arrived. A call comes back with the result of the point it names, while handlers run on the
 * notification pool, so records are waited for before they are read. Custom data objects behind
 * some attributes make a write visible from inside: they count it, note its thread, hold it at a
 * gate or register a handler in its midst. A recorder is declared before the handle that feeds it,
 * so the handle goes first when both leave scope.
 */
#include "AppConfigTestSupport.h"

#include <Bramlet/AppConfig/Attributes/AttributeCreateData.h>
#include <Bramlet/AppConfig/Attributes/AttributeCreateTask.h>
#include <Bramlet/AppConfig/Validation/AttributeValidationRepository.h>

#include "Testing/LogCapture.h"

#include <QMap>
#include <QSet>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

using AppConfigTests::ChangeRecord;
using AppConfigTests::Recorder;
using AppConfigTests::UpdateRecord;
using Bramlet::AppConfig::Attributes::AttributeCreateData;
using Bramlet::AppConfig::Attributes::AttributesCreateData;
using Bramlet::Notification::AnyCreatePoint;
using Bramlet::Notification::AnyDeletePoint;
using Bramlet::Notification::AnyUpdatePoint;
using Bramlet::Notification::CreatePoint;
using Bramlet::Notification::DeletePoint;
using Bramlet::Notification::PostCreate;
using Bramlet::Notification::PostDelete;
using Bramlet::Notification::PostUpdate;
using Bramlet::Notification::PreCheck;
using Bramlet::Notification::PreDelete;
using Bramlet::Notification::PreUpdate;
using Bramlet::Notification::UpdateError;
using Bramlet::Notification::UpdateFailed;
using Bramlet::Notification::UpdateNotProcessed;
using Bramlet::Notification::UpdatePoint;
using Bramlet::Notification::UpdateRejected;
using Bramlet::Notification::UpdateResult;
using Bramlet::Notification::UpdateSucceeded;

// Adds recorders for the three kinds of report and direct access to tree nodes. The lambdas hold a
// reference to the recorder, so the recorder must outlive the handle a record function returns.
class AttributeTasks : public AppConfigTests::RepositoryFixture
{
protected:
    using Attribute = Bramlet::AppConfig::Attributes::Attribute;

    // Hangs the group below "other" (made for it), away from where paths led to it.
    void moveGroupElsewhere(const QString &group)
    {
        // Creating "other.kept" brings "other" into being on the way, which gives the moved group
        // a parent to go to.
        ASSERT_TRUE(
            manipulation()->createAttribute(QStringLiteral("other.kept"), 0, PostCreate, 3));
        // This shared pointer keeps the group alive while it changes its place.
        const auto node = provider()->getRootNode()->findChildByRelativePath(group);
        ASSERT_TRUE(node);
        // Calls addChild() on the node itself, so no create or delete by path announces the
        // change. Whatever keeps nodes found by path has to notice the new shape on its own.
        ASSERT_TRUE(provider()
                        ->getRootNode()
                        ->findChildByRelativePath(QStringLiteral("other"))
                        ->addChild(node, nullptr));
    }

    // Listens at any point, so one write gives several records: three when it succeeds, one when a
    // validation refuses it, four when storing fails.
    std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>
    recordUpdates(const QString &path, Recorder<UpdateRecord> &recorder)
    {
        return notifications()->registerUpdateExaminer(
            path,
            [&recorder](const QString &changed, const UpdatePoint &point,
                        const UpdateResult &result, const QVariant &oldValue,
                        const QVariant &newValue) {
                recorder.add({changed, point, result, oldValue, newValue});
            },
            AnyUpdatePoint);
    }
    // One create gives two records for its path, PreCreate and PostCreate.
    std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>
    recordCreates(const QString &path, Recorder<ChangeRecord> &recorder)
    {
        return notifications()->registerCreateExaminer(
            path,
            [&recorder](const QString &changed, const CreatePoint &point, const bool &result) {
                recorder.add({changed, point, result});
            },
            AnyCreatePoint);
    }
    // Like the create recorder, with PreDelete and PostDelete for each node that goes.
    std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>
    recordDeletes(const QString &path, Recorder<ChangeRecord> &recorder)
    {
        return notifications()->registerDeleteExaminer(
            path,
            [&recorder](const QString &changed, const DeletePoint &point, const bool &result) {
                recorder.add({changed, point, result});
            },
            AnyDeletePoint);
    }
    // Looks in the tree directly and not through the query interface. The result is null when the
    // path leads nowhere and also when the node there is no attribute, so callers assert it before
    // use.
    static Attribute::Ptr attributeAt(const QString &path)
    {
        return std::dynamic_pointer_cast<Attribute>(
            provider()->getRootNode()->findChildByRelativePath(path));
    }
    // Gives each attribute its own path as its value, so that "g.first" found at g.first shows
    // that the elements were not mixed up. The list travels in a QVariant, which is the form
    // startCreateTask() takes.
    static QVariant groupOf(const QStringList &paths)
    {
        AttributesCreateData group;
        for (const QString &path : paths) {
            Attribute::Details details;
            details.value = path;
            details.accessMode = 3;
            group << AttributeCreateData(path, details);
        }
        return QVariant::fromValue(group);
    }
};

namespace {

// A module's object behind an attribute: it hands out what it stored.
class AttributeTaskTestsData : public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
public:
    // Hands out the stored value unchanged, so a difference between what was written and what is
    // read comes from write().
    bool read(const QVariant &stored, QVariant &value) const override
    {
        value = stored;
        return true;
    }
};

// Stores what is written in upper case.
class AttributeTaskTestsUpperCase : public AttributeTaskTestsData
{
public:
    // "abc" is stored as "ABC", which lets a test tell that the write went through this object and
    // not straight into the attribute.
    bool write(QVariant &stored, const QVariant &value) const override
    {
        stored = value.toString().toUpper();
        return true;
    }
};

// Stores twice what is written and refuses negative values; counts its writes.
class AttributeTaskTestsDoubling : public AttributeTaskTestsData
{
public:
    bool write(QVariant &stored, const QVariant &value) const override
    {
        // Counted before the refusal, so a refused write shows up as one call too.
        ++writes;
        if (value.toInt() < 0)
            return false;
        // Writing 21 stores 42. On a refusal the function returns before this line and leaves the
        // stored value alone.
        stored = value.toInt() * 2;
        return true;
    }

    // Mutable because write() is const, and atomic because the writer may be on another thread
    // than the test that reads the count.
    mutable std::atomic<int> writes{0};
};

// Holds a write at a gate until the test opens it, then records its end.
class AttributeTaskTestsHeld : public AttributeTaskTestsData
{
public:
    bool write(QVariant &stored, const QVariant &value) const override
    {
        // Tells the test that the write is inside its function. A promise can be fulfilled once,
        // so an object of this class serves a single write.
        entered.set_value();
        // Gives up after ten seconds and then reports failure, so a gate that is never opened
        // fails the test and does not hang it.
        const bool opened = gate.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        stored = value;
        // Recorded while the write is still inside its function, so anything that really waits for
        // the write must be recorded after it.
        record(QStringLiteral("write ended"));
        return opened;
    }
    void record(const QString &event) const
    {
        QMutexLocker locker(&mutex);
        events << event;
    }

    mutable std::promise<void> entered;
    std::promise<void> open;
    // Initialised from the promise above it. Members are initialised in the order of declaration,
    // so these two must not be swapped.
    std::shared_future<void> gate = open.get_future().share();
    mutable QMutex mutex;
    mutable QStringList events;
};

// Stores twice what is written, refuses negative values and records the thread of each write.
class AttributeTaskTestsThreadNoting : public AttributeTaskTestsDoubling
{
public:
    bool write(QVariant &stored, const QVariant &value) const override
    {
        {
            // The lock covers the list alone and is released before the base class does the actual
            // write. The thread is noted first, so refused writes are listed as well.
            QMutexLocker locker(&mutex);
            threads << QThread::currentThread();
        }
        return AttributeTaskTestsDoubling::write(stored, value);
    }

    mutable QMutex mutex;
    mutable QList<QThread *> threads;
};

// Registers a handler while a write of its attribute stores the value, between that write's
// first reports and its last; holds the handle until the test lets it go.
class AttributeTaskTestsRegistering : public AttributeTaskTestsData
{
public:
    using Handle = std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;

    bool write(QVariant &stored, const QVariant &value) const override
    {
        stored = value;
        // Registers at the first write and not again at later ones. By now the write has reported
        // PreCheck and PreUpdate, so the new handler can hear no more than the rest.
        if (!handle)
            handle = registerHandler();
        return true;
    }

    // Must be set before the first write, since calling an empty std::function throws.
    std::function<Handle()> registerHandler;
    mutable Handle handle;
};

// Reduces records to pairs of point and result and sorts them, so the comparison does not depend
// on the order of arrival. An expected list has to be in the same sorted order. Tests that check
// the order itself build their list without this helper.
QList<QPair<int, int>> AttributeTaskPoints(const QList<UpdateRecord> &records)
{
    QList<QPair<int, int>> points;
    for (const UpdateRecord &record : records)
        points << qMakePair(int(record.point), int(record.result));
    std::sort(points.begin(), points.end());
    return points;
}

} // namespace

TEST_F(AttributeTasks, CreateReadWriteDeleteRoundTrip)
{
    // Creates "device" too, as a node on the way that has no value of its own.
    ASSERT_TRUE(
        manipulation()->createAttribute(QStringLiteral("device.request"), 1, PostCreate, 3));
    EXPECT_EQ(valueAt(QStringLiteral("device.request")), QVariant(1));
    QVariant value;
    // "device" has no value, so reading it fails although the node exists.
    EXPECT_FALSE(query()->readAttributeValue(QStringLiteral("device"), value, 0));
    // Naming QString as the type turns the stored number 1 into the text "1".
    EXPECT_TRUE(
        query()->readAttributeValue(QStringLiteral("device.request"), value, QMetaType::QString));
    EXPECT_EQ(value, QVariant(QStringLiteral("1")));

    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("device.request"), 42, PostUpdate),
              UpdateSucceeded);
    EXPECT_EQ(valueAt(QStringLiteral("device.request")), QVariant(42));
    // The reference outlives the delete below, which makes the flag of the deleted attribute
    // visible after the tree has let go of it.
    const auto reference = query()->getAttribute(QStringLiteral("device.request"));
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->getPath(), QStringLiteral("device.request"));

    // The empty path names the root, which no delete may empty.
    EXPECT_FALSE(manipulation()->deleteAttribute(QString(), PostDelete));
    // One child, "device", is still there, so the refused delete has not touched the tree.
    EXPECT_EQ(provider()->getRootNode()->getNumberOfChildren(), 1u);
    // Names the parent, so the child must go with it.
    EXPECT_TRUE(manipulation()->deleteAttribute(QStringLiteral("device"), PostDelete));
    EXPECT_FALSE(query()->getAttribute(QStringLiteral("device")));
    // The child goes in a task of its own.
    EXPECT_TRUE(Testing::WaitUntil([&] { return reference->isDeleteFlagSet(); }));
    // The path no longer leads to a node, so a second delete has nothing to do and says so.
    EXPECT_FALSE(manipulation()->deleteAttribute(QStringLiteral("device"), PostDelete));
}

// Writes, creates and reads by path keep the attributes they found; after the tree changed they
// reach the attribute the path names now, never the one that used to be there.
TEST_F(AttributeTasks, WritesCreatesAndReadsByPathFollowAChangedTree)
{
    // Each of the two operations meets each of the three changes, which makes six runs with a
    // fresh repository for each.
    const QString path = QStringLiteral("unit.group.value");
    // Both operations return true once the value is stored, so the loop can treat a write and a
    // create of an existing path alike.
    const struct
    {
        const char *name;
        std::function<bool(const QString &)> store;
    } operations[] = {
        {"write",
         [&](const QString &value) {
             return manipulation()->writeAttributeValue(path, value, PostUpdate) == UpdateSucceeded;
         }},
        {"create of an existing attribute",
         [&](const QString &value) {
             return manipulation()->createAttribute(path, value, PostCreate, 3);
         }},
    };
    // In the first case the attribute goes, in the second its parent, and in the third the parent
    // still exists but in another place. What an earlier lookup found is outdated in a different
    // way each time.
    const struct
    {
        const char *name;
        std::function<void()> change;
    } cases[] = {
        {"attribute deleted and created again",
         [&] {
             ASSERT_TRUE(manipulation()->deleteAttribute(path, PostDelete));
             ASSERT_TRUE(manipulation()->createAttribute(path, 0, PostCreate, 3));
         }},
        {"its group deleted and created again",
         [&] {
             ASSERT_TRUE(manipulation()->deleteAttribute(QStringLiteral("unit.group"), PostDelete));
             ASSERT_TRUE(manipulation()->createAttribute(path, 0, PostCreate, 3));
         }},
        {"its group moved elsewhere (the write creates the path anew)",
         [&] { moveGroupElsewhere(QStringLiteral("unit.group")); }},
    };
    for (const auto &operation : operations) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(operation.name) + ", " + c.name);
            // A restart for each combination, since the earlier ones leave a moved group or
            // re-created nodes behind.
            restart();
            ASSERT_TRUE(manipulation()->createAttribute(path, 0, PostCreate, 3));
            // Twice each, so that the second goes through what the first found.
            for (int pass = 0; pass < 2; ++pass) {
                ASSERT_TRUE(operation.store(QStringLiteral("before")));
                ASSERT_TRUE(query()->getAttribute(path));
            }
            // Holding the old attribute also keeps its address taken, so the comparison below
            // cannot be fooled by a new object made in the same place.
            const auto before = query()->getAttribute(path);

            c.change();

            // After the move the path leads nowhere. The write succeeds nevertheless because
            // restart() has set automatic_create_through_updates, so the path is made anew.
            EXPECT_TRUE(operation.store(QStringLiteral("after")));
            const auto after = query()->getAttribute(path);
            ASSERT_TRUE(after);
            EXPECT_NE(after, before);
            EXPECT_EQ(after->getValue<QString>(QString()), QStringLiteral("after"));
            // The old attribute must still hold "before". If the store had gone through an
            // outdated lookup, "after" would show up here.
            EXPECT_EQ(before->getValue<QString>(QString()), QStringLiteral("before"));
            EXPECT_EQ(valueAt(path), QVariant(QStringLiteral("after")));
        }
    }
}

// A pattern queried again and again finds what it found while the tree keeps its shape, and what
// the tree holds now once it changed; values are read through the attributes found.
TEST_F(AttributeTasks, QueriesFollowAChangedTree)
{
    const QString pattern = QStringLiteral("unit.steps.*");
    // Joins the matches as name=value in the order the query returns them, for example "a=a,b=b",
    // so one comparison covers which attributes match, their order and their values.
    const auto names = [&] {
        QStringList found;
        for (const auto &attribute : query()->queryAttributes(pattern))
            found << attribute->getName() + QLatin1Char('=') +
                         attribute->getValue<QString>(QString());
        return found.join(QLatin1Char(','));
    };
    // A written value leaves the shape of the tree alone and must still show, because values are
    // read at query time. The other changes add, remove, replace or move nodes and so alter which
    // attributes match.
    const struct
    {
        const char *name;
        std::function<void()> change;
        const char *expected;
    } cases[] = {
        {"a value written",
         [&] {
             ASSERT_EQ(manipulation()->writeAttributeValue(QStringLiteral("unit.steps.b"),
                                                           QStringLiteral("B"), PostUpdate),
                       UpdateSucceeded);
         },
         "a=a,b=B"},
        {"a match added",
         [&] {
             ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("unit.steps.c"),
                                                         QStringLiteral("c"), PostCreate, 3));
         },
         "a=a,b=b,c=c"},
        {"a match deleted",
         [&] {
             ASSERT_TRUE(
                 manipulation()->deleteAttribute(QStringLiteral("unit.steps.a"), PostDelete));
         },
         "b=b"},
        {"a match deleted and created again",
         [&] {
             // The expected text is "b=b,a=new": the re-created attribute comes after b, because
             // it is added behind the nodes already there.
             ASSERT_TRUE(
                 manipulation()->deleteAttribute(QStringLiteral("unit.steps.a"), PostDelete));
             ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("unit.steps.a"),
                                                         QStringLiteral("new"), PostCreate, 3));
         },
         "b=b,a=new"},
        {"the group moved elsewhere", [&] { moveGroupElsewhere(QStringLiteral("unit.steps")); },
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the same two attributes in each case, so the expected texts do not depend on
        // the cases before.
        restart();
        ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("unit.steps.a"),
                                                    QStringLiteral("a"), PostCreate, 3));
        ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("unit.steps.b"),
                                                    QStringLiteral("b"), PostCreate, 3));
        // Twice, so that the second goes through what the first found.
        for (int pass = 0; pass < 2; ++pass)
            ASSERT_EQ(names(), QStringLiteral("a=a,b=b"));

        c.change();

        EXPECT_EQ(names(), QString::fromLatin1(c.expected));
    }
}

TEST_F(AttributeTasks, CreatesTheMissingNodesAlongThePathWithoutValue)
{
    // Puts a value and access mode 1 on "a" first, to show that a later create below it leaves
    // both as they are.
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("a"), 5, PostCreate, 1));
    // "a" exists, "a.b" does not, so the call makes two nodes: b as a node on the way and c with
    // the value.
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("a.b.c"), 7, PostCreate, 1));
    const auto a = attributeAt(QStringLiteral("a"));
    const auto b = attributeAt(QStringLiteral("a.b"));
    const auto c = attributeAt(QStringLiteral("a.b.c"));
    // The lines below dereference all three pointers, so the test has to stop here if one is
    // missing.
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->getDetails().value, QVariant(5));
    EXPECT_EQ(a->getAccessMode(), 1);
    // The node on the way gets no value, and access mode 3 where the create asked for 1. That mode
    // went to c.
    EXPECT_FALSE(b->getDetails().value.isValid());
    EXPECT_EQ(b->getAccessMode(), 3);
    EXPECT_EQ(c->getDetails().value, QVariant(7));
    EXPECT_EQ(c->getAccessMode(), 1);
    // An empty path and a path with an empty element are refused; neither names a node to create.
    EXPECT_FALSE(manipulation()->createAttribute(QString(), 1, PostCreate, 3));
    EXPECT_FALSE(manipulation()->createAttribute(QStringLiteral("a..d"), 1, PostCreate, 3));
}

TEST_F(AttributeTasks, RecreatingNeverWidensAccessNorSwapsCustomFunctions)
{
    // Two objects of the same class, so a refusal of the second cannot come from its type but has
    // to come from its being another object.
    const auto custom = std::make_shared<AttributeTaskTestsUpperCase>();
    const auto other = std::make_shared<AttributeTaskTestsUpperCase>();
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("plain"), 1, PostCreate, 3));
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("fixed"), 1, PostCreate, 1));
    ASSERT_TRUE(manipulation()->createCustomAttribute(QStringLiteral("custom"), QStringLiteral("a"),
                                                      custom, PostCreate, 3));
    Testing::LogCapture capture;

    // States the expected value and access for refused calls too, where they are those from before
    // the call.
    struct Case
    {
        const char *name;
        std::function<bool()> recreate;
        bool accepted;
        const char *path;
        QVariant valueAfter;
        int accessAfter;
    };
    // The cases build on each other and must stay in this order: "fixed" holds 3 because the
    // second case set it, and the refused 4 leaves it there. "custom" keeps "a" through two
    // refusals until the last case sets "c".
    const Case cases[] = {
        {"plain takes a new value and access",
         [] { return manipulation()->createAttribute(QStringLiteral("plain"), 2, PostCreate, 1); },
         true, "plain", 2, 1},
        {"read-only takes a new value at the same access",
         [] { return manipulation()->createAttribute(QStringLiteral("fixed"), 3, PostCreate, 1); },
         true, "fixed", 3, 1},
        {"read-only refuses to become writable",
         [] { return manipulation()->createAttribute(QStringLiteral("fixed"), 4, PostCreate, 3); },
         false, "fixed", 3, 1},
        {"custom refuses another object",
         [&] {
             // The access and the class match those of the existing attribute; the value and the
             // object differ.
             return manipulation()->createCustomAttribute(
                 QStringLiteral("custom"), QStringLiteral("b"), other, PostCreate, 3);
         },
         false, "custom", QStringLiteral("a"), 3},
        {"custom refuses plain functions",
         [] { return manipulation()->createAttribute(QStringLiteral("custom"), 5, PostCreate, 3); },
         false, "custom", QStringLiteral("a"), 3},
        {"custom takes an identical re-create",
         [&] {
             // The expected value is "c" and not "C", since a create sets the value as given while
             // a write goes through the object.
             return manipulation()->createCustomAttribute(
                 QStringLiteral("custom"), QStringLiteral("c"), custom, PostCreate, 3);
         },
         true, "custom", QStringLiteral("c"), 3},
    };
    // Checks the state after each call, whether it was accepted or not, so a refusal that had
    // changed something would be noticed.
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.recreate(), entry.accepted);
        const auto attribute = attributeAt(QString(entry.path));
        ASSERT_TRUE(attribute);
        EXPECT_EQ(attribute->getDetails().value, entry.valueAfter);
        EXPECT_EQ(attribute->getAccessMode(), entry.accessAfter);
    }
    EXPECT_TRUE(capture.contains(QStringLiteral("refused to re-create the attribute fixed")));
    // The custom object still stands behind the attribute.
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("custom"), QStringLiteral("x"),
                                                  PostUpdate),
              UpdateSucceeded);
    // The upper case "X" comes from write(), so the original object still handles writes after all
    // the attempts.
    EXPECT_EQ(valueAt(QStringLiteral("custom")), QVariant(QStringLiteral("X")));
}

TEST_F(AttributeTasks, GroupCreateGoesOnPastAFailingElementAndNotifiesEveryPath)
{
    // A node of another kind where the second attribute should go.
    const Shared::Hierarchy::HierarchyNode::Ptr backend(
        new Shared::Hierarchy::HierarchyNodeInstance(QStringLiteral("target")),
        [](Shared::Hierarchy::HierarchyNodeInstance *node) {
            Shared::Hierarchy::HierarchyNode::Release(node);
        });
    ASSERT_TRUE(provider()->addNodeLink(QStringLiteral("g.backend"), backend, true));
    Recorder<ChangeRecord> creates;
    const auto handle = recordCreates(QStringLiteral("g.*"), creates);

    // Starts the task on the thread pool directly, because the group goes in as one QVariant and
    // the observer gives access to the task's last report.
    const auto observer = provider()->getThreadPool()->startCreateTask(
        provider()->getRootNode(), QString(),
        groupOf(
            {QStringLiteral("g.first"), QStringLiteral("g.backend"), QStringLiteral("g.third")}),
        PostCreate);
    // The observer is a pointer that is null if no task was started, so it is checked before
    // wait() is called on it.
    ASSERT_TRUE(observer);
    ASSERT_TRUE(observer->wait(5000));
    // The task as a whole reports success although its second element could not be made. The first
    // and the third are looked up below to show that it went on.
    EXPECT_EQ(observer->getLastValue(), qMakePair(PostCreate, true));
    EXPECT_EQ(valueAt(QStringLiteral("g.first")), QVariant(QStringLiteral("g.first")));
    EXPECT_EQ(valueAt(QStringLiteral("g.third")), QVariant(QStringLiteral("g.third")));

    // Three paths with PreCreate and PostCreate each make six reports.
    ASSERT_TRUE(creates.waitForSize(6));
    QMap<QString, int> perPath;
    for (const ChangeRecord &record : creates.records()) {
        // The report for "g.backend" says success as well, so a handler cannot tell from it that
        // this element was not created.
        EXPECT_TRUE(record.result);
        ++perPath[record.path];
    }
    EXPECT_EQ(perPath, (QMap<QString, int>{{"g.first", 2}, {"g.backend", 2}, {"g.third", 2}}));
}

TEST_F(AttributeTasks, EmptyGroupFailsAfterPreCreateAndNotifiesNobody)
{
    Recorder<ChangeRecord> creates;
    // The pattern "*" listens for any path, so a report under an unexpected name would be caught
    // too.
    const auto handle = recordCreates(QStringLiteral("*"), creates);
    // Starts before the task, so that it sees the messages written on the pool thread.
    Testing::LogCapture capture;
    const auto observer = provider()->getThreadPool()->startCreateTask(
        provider()->getRootNode(), QString(), QVariant::fromValue(AttributesCreateData()),
        PostCreate);
    ASSERT_TRUE(observer);
    ASSERT_TRUE(observer->wait(5000));
    // PostCreate with a failure: the task reaches its last point even though it had nothing to
    // create.
    EXPECT_EQ(observer->getLastValue(), qMakePair(PostCreate, false));
    EXPECT_TRUE(capture.contains(QStringLiteral(
        "AttributesCreateTask::createAttributesInHierarchy() supplied creation data is empty")));
    EXPECT_TRUE(capture.contains(QStringLiteral(
        "AttributeCreateTask::handleCreateNotification() supplied creation data is empty")));
    // There is no event to wait for when nothing is supposed to arrive, so a stray report gets 50
    // ms to show up before the count is taken.
    QThread::msleep(50);
    EXPECT_EQ(creates.size(), 0);
    // Data of no create type starts no task at all.
    EXPECT_FALSE(provider()->getThreadPool()->startCreateTask(provider()->getRootNode(), "x", 5,
                                                              PostCreate));
}

TEST_F(AttributeTasks, TypedWritesAgainstAValidation)
{
    // Uses a fixed name and no unique one because the name appears in the log text expected
    // further down.
    const auto range = AppConfigTests::RangeValidation::Make(QStringLiteral("task_range"), 0, 100);
    // The points are compared in sorted order. The warning is null where no particular log text is
    // expected.
    struct Case
    {
        const char *name;
        QVariant written;
        UpdateResult result;
        QVariant valueAfter;
        QList<QPair<int, int>> points;
        const char *warning;
    };
    // A write that passes the check reports three points with success.
    const QList<QPair<int, int>> written = {
        {PreCheck, UpdateSucceeded}, {PreUpdate, UpdateSucceeded}, {PostUpdate, UpdateSucceeded}};
    // A refusal by a validation ends the write at PreCheck, so that is the single report.
    const QList<QPair<int, int>> rejected = {{PreCheck, UpdateRejected}};
    // The range is 0 to 100 and the value before each write is 10. Text "70" passes and stays
    // text, since the value is replaced only when it is clipped; 150 becomes the number 100. Both
    // -5 and "abc" are rejected and leave 10 in place.
    const Case cases[] = {
        {"accepted", 50, UpdateSucceeded, 50, written, nullptr},
        {"accepted as text", QStringLiteral("70"), UpdateSucceeded, QStringLiteral("70"), written,
         nullptr},
        {"adjusted", 150, UpdateSucceeded, 100, written,
         "pre check: adjusted update value to: QVariant(int, 100)"},
        {"refused", -5, UpdateRejected, 10, rejected, "pre check: failed validation"},
        {"incompatible", QStringLiteral("abc"), UpdateRejected, 10, rejected,
         "pre check: incompatible update value received"},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        // Creates the attribute anew for each case, which is why the old value below can always be
        // 10. The validation has to be added again as well, because it belonged to the deleted
        // attribute.
        ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("t.level"), 10, PostCreate, 3));
        ASSERT_TRUE(attributeAt(QStringLiteral("t.level"))->addValidation(range));
        Recorder<UpdateRecord> updates;
        const auto handle = recordUpdates(QStringLiteral("t.level"), updates);
        Testing::LogCapture capture;

        EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("t.level"), entry.written,
                                                      PostUpdate),
                  entry.result);
        EXPECT_EQ(valueAt(QStringLiteral("t.level")), entry.valueAfter);
        // waitForSize() is content with the expected number, so the short pause after it gives a
        // surplus report the chance to show up in the comparison.
        ASSERT_TRUE(updates.waitForSize(entry.points.size()));
        QThread::msleep(20);
        const auto records = updates.records();
        EXPECT_EQ(AttributeTaskPoints(records), entry.points);
        for (const UpdateRecord &record : records) {
            EXPECT_EQ(record.path, QStringLiteral("t.level"));
            EXPECT_EQ(record.oldValue, QVariant(10));
            // Handlers see the value after adjustment from PreCheck on.
            EXPECT_EQ(record.newValue,
                      entry.result == UpdateSucceeded ? entry.valueAfter : entry.written);
        }
        if (entry.warning) {
            EXPECT_TRUE(capture.contains(QString(entry.warning)));
        }
        // A refusal also logs which validation said no, together with the attribute's path.
        if (entry.result != UpdateSucceeded) {
            EXPECT_TRUE(capture.contains(QStringLiteral(
                "update failed for attribute: t.level pre check task_range failed")));
        }
        // Deletes the parent, so the next case starts without the attribute and without its
        // validation.
        ASSERT_TRUE(manipulation()->deleteAttribute(QStringLiteral("t"), PostDelete));
    }
}

TEST_F(AttributeTasks, PreCheckStopsAtTheFirstRefusingValidation)
{
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("two"), 1, PostCreate, 3));
    // Kept as the concrete class, since the call counter is not part of the validation interface.
    std::shared_ptr<AppConfigTests::RangeValidation> validations[2];
    for (auto &validation : validations) {
        // Make() returns a pointer to the interface. The static cast is valid because Make() has
        // just built a RangeValidation.
        validation = std::static_pointer_cast<AppConfigTests::RangeValidation>(
            AppConfigTests::RangeValidation::Make(AppConfigTests::UniqueName("two"), 0, 9));
        ASSERT_TRUE(attributeAt(QStringLiteral("two"))->addValidation(validation));
    }
    // Sums both counters, so the test does not depend on which of the two is asked first.
    const auto calls = [&validations] {
        return validations[0]->calls.loadAcquire() + validations[1]->calls.loadAcquire();
    };
    Testing::LogCapture capture;

    // Both would refuse -5, but the first to do so ends the check, so the sum is 1.
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("two"), -5, PostUpdate),
              UpdateRejected);
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("two"), 5, PostUpdate),
              UpdateSucceeded);
    // The accepted 5 has to pass both validations, which adds two calls to the one from before.
    EXPECT_EQ(calls(), 3);
    EXPECT_EQ(valueAt(QStringLiteral("two")), QVariant(5));
}

TEST_F(AttributeTasks, RefusedWriteReportsUpdateFailedAndKeepsTheValue)
{
    // Access mode 1 allows reading but no writing.
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("ro"), 1, PostCreate, 1));
    Recorder<UpdateRecord> updates;
    const auto handle = recordUpdates(QStringLiteral("ro"), updates);
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("ro"), 2, PostUpdate),
              UpdateError);
    EXPECT_EQ(valueAt(QStringLiteral("ro")), QVariant(1));
    // Nothing objects at PreCheck and PreUpdate, so both report success. The refusal comes when
    // the value is to be stored, which adds UpdateFailed and ends with PostUpdate carrying the
    // same error: four reports where a successful write has three.
    ASSERT_TRUE(updates.waitForSize(4));
    EXPECT_EQ(AttributeTaskPoints(updates.records()),
              (QList<QPair<int, int>>{{PreCheck, UpdateSucceeded},
                                      {PreUpdate, UpdateSucceeded},
                                      {UpdateFailed, UpdateError},
                                      {PostUpdate, UpdateError}}));
}

TEST_F(AttributeTasks, WriteCreatesAMissingAttributeOnlyWhileTheSettingSaysSo)
{
    // Neither "auto" nor "auto.made" exists yet; the write makes both and then stores its value.
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("auto.made"), 3, PostUpdate),
              UpdateSucceeded);
    const auto made = attributeAt(QStringLiteral("auto.made"));
    ASSERT_TRUE(made);
    // A write names no access mode, so the new attribute gets full access.
    EXPECT_EQ(made->getAccessMode(), 3);
    EXPECT_EQ(made->getDetails().value, QVariant(3));

    // With the setting off the same kind of write does nothing: it reports UpdateNotProcessed and
    // leaves no node behind, not even an empty one.
    provider()->getInternalSettings()->setValue(
        QStringLiteral("repository"), QStringLiteral("automatic_create_through_updates"), false);
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("auto.other"), 3, PostUpdate),
              UpdateNotProcessed);
    EXPECT_FALSE(provider()->getRootNode()->findChildByRelativePath(QStringLiteral("auto.other")));
    // A node that is no attribute is handed to the task, which finds no target.
    ASSERT_TRUE(provider()->addNodeLink(QStringLiteral("auto.link"), made, true));
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("auto.link"), 3, PostUpdate),
              UpdateNotProcessed);
    // Puts the setting back at once, because internal settings are not tied to the test that
    // changed them.
    provider()->getInternalSettings()->setValue(
        QStringLiteral("repository"), QStringLiteral("automatic_create_through_updates"), true);
}

TEST_F(AttributeTasks, CustomAttributeHandsOutWhatItsObjectStored)
{
    const auto data = std::make_shared<AttributeTaskTestsUpperCase>();
    // A custom attribute without an object is refused at creation, so no read or write has to deal
    // with a missing one later.
    EXPECT_FALSE(
        manipulation()->createCustomAttribute(QStringLiteral("c.none"), 1, nullptr, PostCreate, 3));
    // The three attributes share one object and differ in their access modes: 3 for reading and
    // writing, 1 for reading and 0 for neither. Different results below therefore come from the
    // access mode and not from the object.
    ASSERT_TRUE(manipulation()->createCustomAttribute(QStringLiteral("c.both"), QString(), data,
                                                      PostCreate, 3));
    ASSERT_TRUE(manipulation()->createCustomAttribute(QStringLiteral("c.read"), QStringLiteral("r"),
                                                      data, PostCreate, 1));
    ASSERT_TRUE(manipulation()->createCustomAttribute(QStringLiteral("c.nothing"),
                                                      QStringLiteral("n"), data, PostCreate, 0));
    EXPECT_EQ(attributeAt(QStringLiteral("c.both"))->getDetails().isCustom, true);
    EXPECT_EQ(attributeAt(QStringLiteral("c.nothing"))->getAccessMode(), 0);

    Recorder<UpdateRecord> updates;
    const auto handle = recordUpdates(QStringLiteral("c.both"), updates);
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("c.both"), QStringLiteral("abc"),
                                                  PostUpdate),
              UpdateSucceeded);
    ASSERT_TRUE(updates.waitForSize(3));
    for (const UpdateRecord &record : updates.records()) {
        // The value after the object has converted it exists only once it is stored, so the check
        // looks at PostUpdate alone and lets the earlier points carry what they carry.
        if (record.point == PostUpdate) {
            EXPECT_EQ(record.newValue, QVariant(QStringLiteral("ABC")));
        }
    }
    // The object itself accepts any value, so both errors here come from the access mode.
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("c.read"), 1, PostUpdate),
              UpdateError);
    EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("c.nothing"), 1, PostUpdate),
              UpdateError);
    QVariant value;
    // Access mode 0 closes reading as well, although the attribute was created with the value "n".
    EXPECT_FALSE(query()->readAttributeValue(QStringLiteral("c.nothing"), value, 0));
}

// A write that names an earlier point than PostUpdate, from a thread without unfinished writes,
// runs on the writer's thread like one waiting for PostUpdate: it comes back with the result
// reported at its point, its value stored (or refused), and every point reported in order.
TEST_F(AttributeTasks, WriteWaitingForAnEarlierPointRunsOnTheWritersThread)
{
    // Notes the thread of each write, which is the point of this test, and doubles the value so
    // that a stored result can be recognised.
    const auto noting = std::make_shared<AttributeTaskTestsThreadNoting>();
    ASSERT_TRUE(manipulation()->createCustomAttribute(QStringLiteral("early.doubled"), 0, noting,
                                                      PostCreate, 3));
    struct EarlyCase
    {
        UpdatePoint waited;
        int written;
        UpdateResult result;
        int valueAfter;
    };
    // The rows build on each other, since the value carries over: 4 stores 8, 5 stores 10, 6
    // stores 12, the refused -1 leaves 12, and 7 stores 14. The refusal happens while storing,
    // after PreUpdate, so a writer that waits for an earlier point still gets success for -1 and
    // one that waits for UpdateFailed gets the error. With 7 no UpdateFailed is reported and the
    // writer gets the successful result.
    const EarlyCase cases[] = {
        {AnyUpdatePoint, 4, UpdateSucceeded, 8}, {PreCheck, 5, UpdateSucceeded, 10},
        {PreUpdate, 6, UpdateSucceeded, 12},     {AnyUpdatePoint, -1, UpdateSucceeded, 12},
        {PreCheck, -1, UpdateSucceeded, 12},     {PreUpdate, -1, UpdateSucceeded, 12},
        {UpdateFailed, -1, UpdateError, 12},     {UpdateFailed, 7, UpdateSucceeded, 14},
    };
    const QList<QPair<int, int>> stored = {
        {PreCheck, UpdateSucceeded}, {PreUpdate, UpdateSucceeded}, {PostUpdate, UpdateSucceeded}};
    const QList<QPair<int, int>> refused = {{PreCheck, UpdateSucceeded},
                                            {PreUpdate, UpdateSucceeded},
                                            {UpdateFailed, UpdateError},
                                            {PostUpdate, UpdateError}};
    for (const EarlyCase &entry : cases) {
        SCOPED_TRACE(QStringLiteral("point %1, value %2")
                         .arg(entry.waited)
                         .arg(entry.written)
                         .toStdString());
        Recorder<UpdateRecord> updates;
        const auto handle = recordUpdates(QStringLiteral("early.doubled"), updates);
        {
            // Clears the notes of the row before under the same lock that write() uses, so the
            // list below holds this row's calls alone.
            QMutexLocker locker(&noting->mutex);
            noting->threads.clear();
        }
        EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("early.doubled"),
                                                      entry.written, entry.waited),
                  entry.result);
        // Stored, or refused, before the writer came back.
        EXPECT_EQ(valueAt(QStringLiteral("early.doubled")), QVariant(entry.valueAfter));
        {
            QMutexLocker locker(&noting->mutex);
            // One entry, and it is this thread: the function ran once and not on a pool thread.
            EXPECT_EQ(noting->threads, QList<QThread *>({QThread::currentThread()}));
        }
        // The refused writes are exactly those with a negative value.
        const auto &points = entry.written < 0 ? refused : stored;
        ASSERT_TRUE(updates.waitForSize(points.size()));
        // Not sorted, unlike in AttributeTaskPoints(), because the order of arrival is part of
        // what is checked.
        QList<QPair<int, int>> heard;
        for (const UpdateRecord &record : updates.records())
            heard << qMakePair(int(record.point), int(record.result));
        EXPECT_EQ(heard, points);
    }
}

// A write's reports each look for handlers as the registrations are then: one registered while
// the write stores its value hears that write's PostUpdate, on the writer's thread and on the
// pool alike.
TEST_F(AttributeTasks, HandlerRegisteredDuringAWriteHearsItsLastReport)
{
    struct RegisteringCase
    {
        const char *name;
        QString path;
        QString registered;
        UpdatePoint registeredPoint;
        UpdatePoint writerWaits;
    };
    // Covers a handler for the path itself and one for a pattern, as well as writers that wait for
    // the end and one that does not. A handler list fixed at the start of the write would miss the
    // new handler in all three.
    const QVector<RegisteringCase> cases = {
        {"its path, waited to the end", "m.a", "m.a", PostUpdate, PostUpdate},
        {"its path, any point, not waited for", "m.b", "m.b", AnyUpdatePoint, AnyUpdatePoint},
        {"a pattern over it, waited to the end", "m.c", "m.*", AnyUpdatePoint, PostUpdate},
    };
    for (const RegisteringCase &entry : cases) {
        // A new object for each case, so its handle is empty and the write registers again.
        const auto data = std::make_shared<AttributeTaskTestsRegistering>();
        Recorder<UpdateRecord> updates;
        const auto registered = entry.registered;
        const auto point = entry.registeredPoint;
        // Called from inside write(), so on whichever thread stores the value.
        data->registerHandler = [&updates, registered, point] {
            return notifications()->registerUpdateExaminer(
                registered,
                [&updates](const QString &changed, const UpdatePoint &reported,
                           const UpdateResult &result, const QVariant &oldValue,
                           const QVariant &newValue) {
                    updates.add({changed, reported, result, oldValue, newValue});
                },
                point);
        };
        ASSERT_TRUE(manipulation()->createCustomAttribute(entry.path, 1, data, PostCreate, 3))
            << entry.name;
        // A writer that waits for any point returns with an earlier report than one that waits for
        // PostUpdate, so the check asks no more than that the write was processed.
        EXPECT_NE(manipulation()->writeAttributeValue(entry.path, 2, entry.writerWaits),
                  UpdateNotProcessed)
            << entry.name;
        // The order of the waits matters: first the tasks must have ended so that no more reports
        // are issued, then the notification pool must have run the handlers. Only after that does
        // an exact count of one mean anything.
        ASSERT_TRUE(provider()->getThreadPool()->waitForDone(10000));
        ASSERT_TRUE(updates.waitForSize(1)) << entry.name;
        ASSERT_TRUE(
            Bramlet::Notification::ThreadPool::getNotificationThreadPool()->waitForDone(10000));
        ASSERT_EQ(updates.size(), 1) << entry.name;
        const UpdateRecord record = updates.records().constFirst();
        EXPECT_EQ(record.path, entry.path) << entry.name;
        // One record, and it is the last point. Even the handlers registered for any point have
        // missed PreCheck and PreUpdate, which were reported before they existed.
        EXPECT_EQ(record.point, PostUpdate) << entry.name;
        EXPECT_EQ(record.result, UpdateSucceeded) << entry.name;
        EXPECT_EQ(record.newValue, QVariant(2)) << entry.name;
        // The handle lives in the data object, which the attribute shares and which outlives the
        // recorder of this round. It has to go first, because its lambda refers to that recorder.
        data->handle.reset();
    }
}

TEST_F(AttributeTasks, WildcardQueriesFindOnlyAttributes)
{
    // Besides the named ones this makes "q" and "q.a". "q.ab" shares its first letters with "q.a"
    // without lying below it, and "q.a.b.d" adds a deeper level.
    for (const char *path : {"q.a.b", "q.a.c", "q.x", "q.ab", "q.a.b.d"})
        ASSERT_TRUE(manipulation()->createAttribute(QString(path), 1, PostCreate, 3));
    // Links an attribute below "q.plain", a node that is no attribute itself, so the query for
    // "q.plain" must come back empty.
    ASSERT_TRUE(provider()->addNodeLink(QStringLiteral("q.plain.link"), attributeAt("q.x"), true));

    struct Case
    {
        const char *pattern;
        QStringList paths;
    };
    // "q.*." with the final dot stays on one level, while "q.a.*" goes down to "q.a.b.d". The
    // question mark stands for one character, so "q.a?" finds "q.ab"; "q.?" finds "q.a" with what
    // lies below it but not "q.ab". "Q.a" finds nothing although names_ignore_case is on.
    const Case cases[] = {
        {"q.a", {"q.a"}},
        {"q.*.", {"q.a", "q.x", "q.ab"}},
        {"q.a.*", {"q.a.b", "q.a.b.d", "q.a.c"}},
        {"q.a?", {"q.ab"}},
        {"q.?", {"q.a", "q.a.b", "q.a.b.d", "q.a.c", "q.x"}},
        {"q.*.b", {"q.a.b"}},
        {"q.plain", {}},
        {"Q.a", {}},
        {"", {}},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.pattern);
        QStringList found;
        for (const auto &attribute : query()->queryAttributes(QString(entry.pattern)))
            found << attribute->getPath();
        // Compares lists and not sets, so the order counts too: a node comes before its children
        // and siblings keep the order of their creation.
        EXPECT_EQ(found, entry.paths);
    }
}

TEST_F(AttributeTasks, DeletingASubtreeNotifiesEveryAttributeOnce)
{
    // Three creates make five nodes, because "s" and "s.two" come into being on the way.
    for (const char *path : {"s.one", "s.two.three", "s.four"})
        ASSERT_TRUE(manipulation()->createAttribute(QString(path), 1, PostCreate, 3));
    Recorder<ChangeRecord> deletes;
    // The pattern has no dot, so it covers "s" itself as well as the paths below it.
    const auto handle = recordDeletes(QStringLiteral("s*"), deletes);

    ASSERT_TRUE(manipulation()->deleteAttribute(QStringLiteral("s"), PostDelete));
    EXPECT_FALSE(provider()->getRootNode()->findChildByRelativePath(QStringLiteral("s")));
    // Every node of the subtree reports PreDelete and PostDelete once.
    ASSERT_TRUE(deletes.waitForSize(10));
    QThread::msleep(50);
    QMap<QString, int> preDeletes;
    QMap<QString, int> postDeletes;
    for (const ChangeRecord &record : deletes.records()) {
        EXPECT_TRUE(record.result);
        // Picks the map by the point and counts the path in it. A node reported twice at one point
        // and missing at the other would still add up to ten, but not pass these maps.
        ++(record.point == PreDelete ? preDeletes : postDeletes)[record.path];
    }
    EXPECT_EQ(postDeletes, preDeletes);
    EXPECT_EQ(preDeletes,
              (QMap<QString, int>{
                  {"s", 1}, {"s.one", 1}, {"s.two", 1}, {"s.two.three", 1}, {"s.four", 1}}));
}

TEST_F(AttributeTasks, ConcurrentWritersEndConsistentWithOneNotificationPerWrite)
{
    // The start value -1 lies outside what the writers store, so a value that was never
    // overwritten can be told apart.
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("shared"), -1, PostCreate, 3));
    Recorder<UpdateRecord> updates;
    const auto handle = recordUpdates(QStringLiteral("shared"), updates);
    constexpr int writers = 8;
    constexpr int writesEach = 25;
    std::atomic<int> succeeded{0};
    std::vector<std::thread> threads;
    for (int writer = 0; writer < writers; ++writer) {
        // Writer and index are packed into one number: write 7 of writer 3 stores 3007. No two
        // writes store the same value, so a report can be traced to its write.
        threads.emplace_back([writer, &succeeded] {
            for (int i = 0; i < writesEach; ++i) {
                if (manipulation()->writeAttributeValue(QStringLiteral("shared"), writer * 1000 + i,
                                                        PostUpdate) == UpdateSucceeded) {
                    ++succeeded;
                }
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    // 8 writers with 25 writes each give 200, and racing must not make a single one fail.
    EXPECT_EQ(succeeded.load(), writers * writesEach);

    // A write gives three reports; counting PostUpdate alone gives one for each write.
    const auto postUpdates = [&updates] {
        QList<UpdateRecord> posts;
        for (const UpdateRecord &record : updates.records())
            if (record.point == PostUpdate)
                posts << record;
        return posts;
    };
    // Waits for at least 200 and pauses before the exact comparison, so that both a lost and a
    // surplus report are found.
    ASSERT_TRUE(Testing::WaitUntil([&] { return postUpdates().size() >= writers * writesEach; }));
    QThread::msleep(50);
    const auto posts = postUpdates();
    EXPECT_EQ(posts.size(), writers * writesEach);
    const int last = valueAt(QStringLiteral("shared")).toInt();
    // Takes the final value apart again: the remainder is the index of the write and the quotient
    // its writer. The last condition rules out the start value -1.
    EXPECT_EQ(last % 1000 < writesEach && last / 1000 < writers && last >= 0, true);
    bool lastNotified = false;
    for (const UpdateRecord &record : posts) {
        EXPECT_EQ(record.result, UpdateSucceeded);
        // Which write comes last is open, but whichever value stays must have been reported.
        lastNotified = lastNotified || record.newValue.toInt() == last;
    }
    EXPECT_TRUE(lastNotified);
}

// A write that waits for PostUpdate comes back with its change done, from the writer's own
// thread or a handler's: the result, the value stored through the attribute's function or
// adjusted by its validation, and the function's call are all there on return. The handlers of
// the attribute receive the points of the change in order.
TEST_F(AttributeTasks, WriteWaitingForPostUpdateSeesItsChangeDoneOnReturn)
{
    // Its write counter shows whether the function ran, apart from what value came out.
    const auto doubling = std::make_shared<AttributeTaskTestsDoubling>();
    ASSERT_TRUE(manipulation()->createCustomAttribute(QStringLiteral("post.doubled"), 0, doubling,
                                                      PostCreate, 3));
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("post.level"), 0, PostCreate, 3));
    // The second attribute has a validation and no function, so the cases can tell a refusal by
    // the one from a refusal by the other.
    ASSERT_TRUE(attributeAt(QStringLiteral("post.level"))
                    ->addValidation(AppConfigTests::RangeValidation::Make(
                        AppConfigTests::UniqueName("post"), 0, 100)));

    // functionWrites is the number of calls to the function during this one write, not a running
    // total.
    struct Case
    {
        const char *name;
        QString path;
        int written;
        UpdateResult result;
        QVariant valueAfter; // invalid: the value stays
        int functionWrites;
        QList<QPair<int, int>> points;
    };
    const QList<QPair<int, int>> written = {
        {PreCheck, UpdateSucceeded}, {PreUpdate, UpdateSucceeded}, {PostUpdate, UpdateSucceeded}};
    // A refusal by the function is an UpdateError after four points, and the function was called
    // once. A refusal by the validation is UpdateRejected after PreCheck alone. The attribute
    // "post.level" has no function, so its rows expect no calls.
    const Case cases[] = {
        {"stored through the function", "post.doubled", 21, UpdateSucceeded, 42, 1, written},
        {"refused by the function",
         "post.doubled",
         -1,
         UpdateError,
         QVariant(),
         1,
         {{PreCheck, UpdateSucceeded},
          {PreUpdate, UpdateSucceeded},
          {UpdateFailed, UpdateError},
          {PostUpdate, UpdateError}}},
        {"adjusted by the validation", "post.level", 150, UpdateSucceeded, 100, 0, written},
        {"refused by the validation",
         "post.level",
         -5,
         UpdateRejected,
         QVariant(),
         0,
         {{PreCheck, UpdateRejected}}},
    };

    // What a write saw when it came back.
    struct Outcome
    {
        UpdateResult result = UpdateNotProcessed;
        QVariant value;
        int functionWrites = -1;
    };
    // Looks immediately after the write and without waiting. Any wait here would hide a write that
    // came back too early.
    const auto writeAndLook = [&doubling](const Case &entry) {
        const int before = doubling->writes.load();
        Outcome outcome;
        outcome.result = manipulation()->writeAttributeValue(entry.path, entry.written, PostUpdate);
        outcome.value = valueAt(entry.path);
        // Takes the difference because the counter runs on through all cases and both writers.
        outcome.functionWrites = doubling->writes.load() - before;
        return outcome;
    };
    // The writer's threads: the test's own and a handler on the notification pool. A read or
    // write function never writes through the repository itself: it runs under its attribute's
    // lock, which comes after the repository lock.
    const auto fromHandler = [this, &writeAndLook](const Case &entry) {
        // The promise is fulfilled in the handler and can be fulfilled once. The handler is
        // therefore registered for PostUpdate alone; at any point it would run three times for the
        // trigger write, and the second set_value() would throw.
        std::promise<Outcome> done;
        const auto trigger = notifications()->registerUpdateExaminer(
            QStringLiteral("post.trigger"),
            [&](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
                const QVariant &) { done.set_value(writeAndLook(entry)); },
            PostUpdate);
        // Taken before the trigger is written. The wait further down happens on the test thread,
        // while the handler does its write on the notification pool.
        auto future = done.get_future();
        EXPECT_EQ(
            manipulation()->writeAttributeValue(QStringLiteral("post.trigger"), 1, PostUpdate),
            UpdateSucceeded);
        EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        return future.get();
    };
    const std::pair<const char *, std::function<Outcome(const Case &)>> writers[] = {
        {"calling thread", writeAndLook},
        {"handler", fromHandler},
    };
    // Made once, before the loop, since the handler variant writes it to get its handler called.
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("post.trigger"), 0, PostCreate, 3));

    // The cases run for one writer after the other on the same attributes, so the second pass
    // starts from the values the first one left.
    for (const auto &writer : writers) {
        for (const Case &entry : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(writer.first, entry.name).toStdString());
            Recorder<UpdateRecord> updates;
            const auto handle = recordUpdates(entry.path, updates);
            // The value a refused write must leave in place. It is read fresh because it depends
            // on the cases before: after 21 the refused -1 has to leave 42.
            const QVariant before = valueAt(entry.path);

            const Outcome outcome = writer.second(entry);
            EXPECT_EQ(outcome.result, entry.result);
            EXPECT_EQ(outcome.value, entry.valueAfter.isValid() ? entry.valueAfter : before);
            EXPECT_EQ(outcome.functionWrites, entry.functionWrites);

            ASSERT_TRUE(updates.waitForSize(entry.points.size()));
            // Kept in the order of arrival, since the points have to come in the order of the
            // change.
            QList<QPair<int, int>> points;
            for (const UpdateRecord &record : updates.records())
                points << qMakePair(int(record.point), int(record.result));
            EXPECT_EQ(points, entry.points);
        }
    }
}

// A create that waits for PostCreate comes back with its attribute in place, from the calling
// thread, a handler's or a thread of its own (the task runs there instead of on a pool thread);
// its handlers hear PreCreate, then PostCreate. One that waits for PreCreate only comes back
// early and its task ends on the pool.
TEST_F(AttributeTasks, CreateWaitingForPostCreateIsDoneOnReturnFromEveryThread)
{
    // With PreCreate the attribute may not be there yet on return, so the value is not looked at
    // and the expected 7 stands in its place. Both points can then share one comparison in the
    // loop.
    const auto createAndLook = [](const QString &path, const CreatePoint &point) {
        const bool created = manipulation()->createAttribute(path, 7, point, 3);
        return qMakePair(created, point == PostCreate ? valueAt(path) : QVariant(7));
    };
    // Runs the create inside a handler: writing the trigger calls it, and the promise brings the
    // outcome back to the test thread. PostUpdate is reported once for a write, so the promise is
    // fulfilled once.
    const auto fromHandler = [this, &createAndLook](const QString &path, const CreatePoint &point) {
        std::promise<QPair<bool, QVariant>> done;
        const auto trigger = notifications()->registerUpdateExaminer(
            QStringLiteral("made.trigger"),
            [&](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
                const QVariant &) { done.set_value(createAndLook(path, point)); },
            PostUpdate);
        auto future = done.get_future();
        EXPECT_EQ(
            manipulation()->writeAttributeValue(QStringLiteral("made.trigger"), 1, PostUpdate),
            UpdateSucceeded);
        EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        return future.get();
    };
    // The outcome needs no lock, because it is read after join() has ended the thread that wrote
    // it.
    const auto fromThread = [&createAndLook](const QString &path, const CreatePoint &point) {
        QPair<bool, QVariant> outcome;
        std::thread creator([&] { outcome = createAndLook(path, point); });
        creator.join();
        return outcome;
    };
    const std::pair<const char *,
                    std::function<QPair<bool, QVariant>(const QString &, const CreatePoint &)>>
        creators[] = {
            {"calling thread", createAndLook}, {"handler", fromHandler}, {"thread", fromThread}};
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("made.trigger"), 0, PostCreate, 3));

    // Gives each of the six runs a path of its own, from "made.a1" to "made.a6". With a shared
    // path all but the first would re-create an existing attribute.
    int made = 0;
    for (const auto &creator : creators) {
        for (const CreatePoint point : {PostCreate, Bramlet::Notification::PreCreate}) {
            SCOPED_TRACE(
                QStringLiteral("%1, point %2").arg(creator.first).arg(int(point)).toStdString());
            const QString path = QStringLiteral("made.a%1").arg(++made);
            Recorder<ChangeRecord> creates;
            // Registered before the create, or PreCreate could be missed.
            const auto handle = recordCreates(path, creates);
            EXPECT_EQ(creator.second(path, point), qMakePair(true, QVariant(7)));
            // Holds at once after PostCreate. After PreCreate it waits until the task on the pool
            // has stored the value.
            ASSERT_TRUE(Testing::WaitUntil([&] { return valueAt(path) == QVariant(7); }));
            ASSERT_TRUE(creates.waitForSize(2));
            QList<QPair<int, bool>> points;
            // Collected without sorting, so PostCreate arriving before PreCreate would fail.
            for (const ChangeRecord &record : creates.records())
                points << qMakePair(record.point, record.result);
            EXPECT_EQ(points, (QList<QPair<int, bool>>{{Bramlet::Notification::PreCreate, true},
                                                       {PostCreate, true}}));
        }
    }
}

// A reset waits for a write that runs on its writer's thread, as it waits for pool tasks.
TEST_F(AttributeTasks, ResetWaitsForAWriteRunningOnItsWritersThread)
{
    // Lets the test stop the write in its middle, which is the moment at which the reset has to be
    // tried.
    const auto held = std::make_shared<AttributeTaskTestsHeld>();
    ASSERT_TRUE(manipulation()->createCustomAttribute(QStringLiteral("hold.value"), 0, held,
                                                      PostCreate, 3));
    // get_future() may be called once for a promise, and is called here before the writer starts.
    auto entered = held->entered.get_future();
    std::atomic<int> result{-1};
    // The writer needs a thread of its own, since a write that waits for PostUpdate blocks its
    // caller and the test has to open the gate meanwhile.
    std::thread writer([&result] {
        result = manipulation()->writeAttributeValue(QStringLiteral("hold.value"), 5, PostUpdate);
    });
    // The reset must not start earlier: if the write had not begun, there would be nothing to wait
    // for and the reset could end first with good reason.
    ASSERT_EQ(entered.wait_for(std::chrono::seconds(10)), std::future_status::ready);

    // A QThread and not a std::thread, because its wait() takes a time limit.
    QThread *reset = QThread::create([&held] {
        AppConfigTests::RepositoryProvider::NodePtr holder;
        provider()->initialize(holder, true);
        held->record(QStringLiteral("reset ended"));
    });
    reset->start();
    // Gives a reset that would not wait the time to end first.
    reset->wait(200);
    // Opens the gate. From here the write can end, and the reset after it.
    held->open.set_value();
    EXPECT_TRUE(reset->wait(10000));
    delete reset;
    writer.join();

    // The write returns success only if the gate opened in time, and it does so although a reset
    // was already waiting.
    EXPECT_EQ(result.load(), UpdateSucceeded);
    QMutexLocker locker(&held->mutex);
    // A reset that had not waited would have ended within the 200 ms and stood first in the list.
    EXPECT_EQ(held->events, QStringList({"write ended", "reset ended"}));
}

// Writes of one thread that do not wait for their change are stored, and notified, in the order
// they were issued, also when a write that waits for PostUpdate follows them; a pool that runs
// tasks side by side could finish the later write first.
TEST_F(AttributeTasks, WritesOfOneThreadAreStoredInIssueOrder)
{
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("order.a"), 0, PostCreate, 3));
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("order.b"), 0, PostCreate, 3));
    // The last write of a round waits for lastPoint, the others for no particular point.
    struct Case
    {
        const char *name;
        QStringList paths;     // written in turn, each with the round's number
        UpdatePoint lastPoint; // the point the round's last write waits for
    };
    const Case cases[] = {
        {"one attribute", {"order.a"}, AnyUpdatePoint},
        {"two attributes", {"order.a", "order.b"}, AnyUpdatePoint},
        {"one attribute, last write waits", {"order.a"}, PostUpdate},
        {"two attributes, last write waits", {"order.a", "order.b"}, PostUpdate},
    };
    // Each case is repeated 40 times, because tasks that overtake one another do so only now and
    // then.
    constexpr int repeats = 40;
    constexpr int writes = 12;
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        for (int repeat = 0; repeat < repeats; ++repeat) {
            Recorder<UpdateRecord> updates;
            // One handler for the pattern hears both attributes, so the order between them is
            // recorded too. It listens for PostUpdate alone, which gives one record for each
            // write.
            const auto handle = notifications()->registerUpdateExaminer(
                QStringLiteral("order.*"),
                [&updates](const QString &changed, const UpdatePoint &point,
                           const UpdateResult &result, const QVariant &oldValue,
                           const QVariant &newValue) {
                    updates.add({changed, point, result, oldValue, newValue});
                },
                PostUpdate);
            // With two paths a round issues "order.a=1", "order.b=1", "order.a=2" and so on up to
            // 12, which makes 24 entries.
            QStringList issued;
            for (int value = 1; value <= writes; ++value) {
                for (const QString &path : entry.paths) {
                    // True for one write in a round: the highest value on the last path.
                    const bool last = value == writes && path == entry.paths.last();
                    const UpdatePoint point = last ? entry.lastPoint : AnyUpdatePoint;
                    ASSERT_EQ(manipulation()->writeAttributeValue(path, value, point),
                              UpdateSucceeded);
                    issued << QStringLiteral("%1=%2").arg(path).arg(value);
                }
            }
            // Read straight after the loop, before any wait. The waiting write must have let the
            // earlier ones of its thread go first, including those to the other attribute.
            if (entry.lastPoint == PostUpdate) {
                // Every earlier write is stored before the waiting one returns.
                for (const QString &path : entry.paths)
                    ASSERT_EQ(valueAt(path), QVariant(writes)) << path.toStdString();
            }
            // Needed where no write waits for its end: the tasks may still be running here.
            ASSERT_TRUE(provider()->getThreadPool()->waitForDone(10000));
            for (const QString &path : entry.paths)
                ASSERT_EQ(valueAt(path), QVariant(writes)) << path.toStdString();
            ASSERT_TRUE(updates.waitForSize(issued.size()));
            QStringList notified;
            for (const UpdateRecord &record : updates.records())
                notified << QStringLiteral("%1=%2").arg(record.path, record.newValue.toString());
            // Compares the whole sequence as one text, so a swapped pair is visible in the failure
            // message.
            ASSERT_EQ(notified.join(' ').toStdString(), issued.join(' ').toStdString())
                << "repeat " << repeat;
            // Back to 0, so that finding 12 in the next round proves that round's writes. This
            // comes after the comparison because the handler still listens and hears these writes
            // too.
            for (const QString &path : entry.paths) {
                ASSERT_EQ(manipulation()->writeAttributeValue(path, 0, PostUpdate),
                          UpdateSucceeded);
            }
        }
    }
}

// Every stored value takes a serial larger than those before it. The creation report carries
// the value stored then and its serial, each successful write the serial of the value it
// stored, every other report none: a watcher can tell a write it has heard of from another
// write of an equal value. With writers racing, each report carries the value its own write
// stored, and the report with the largest serial the value that stays.
TEST_F(AttributeTasks, ReportsCarryTheSerialOfTheValueTheyConcern)
{
    // One record for creations and updates, which is why the point is an int and the update result
    // is reduced to a yes or no.
    struct Report
    {
        QString path;
        int point;
        bool succeeded;
        QVariant value;
        quint64 serial;
    };
    // Both recorders are declared ahead of the handles whose lambdas refer to them.
    Recorder<Report> creations;
    Recorder<Report> updates;
    const auto createHandle = notifications()->registerSerialCreateExaminer(
        QStringLiteral("serial.*"),
        [&creations](const QString &path, const CreatePoint &point, const bool &result,
                     const QVariant &value, const quint64 &serial) {
            creations.add({path, point, result, value, serial});
        },
        AnyCreatePoint);
    const auto updateHandle = notifications()->registerSerialUpdateExaminer(
        QStringLiteral("serial.*"),
        [&updates](const QString &path, const UpdatePoint &point, const UpdateResult &result,
                   const QVariant &, const QVariant &newValue, const quint64 &serial) {
            updates.add({path, point, result == UpdateSucceeded, newValue, serial});
        },
        AnyUpdatePoint);
    // Filters the records by path and point. An empty path admits any path and 0 admits any point,
    // and the order of arrival is kept.
    const auto of = [](const Recorder<Report> &recorder, const QString &path, int point) {
        QList<Report> found;
        for (const Report &report : recorder.records()) {
            if ((path.isEmpty() || report.path == path) && (point == 0 || report.point == point))
                found << report;
        }
        return found;
    };

    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("serial.plain"), 5, PostCreate, 3));
    // Refuses negative values, which provides a write that gets past PreUpdate and then stores
    // nothing.
    ASSERT_TRUE(manipulation()->createCustomAttribute(
        QStringLiteral("serial.refusing"), 0, std::make_shared<AttributeTaskTestsDoubling>(),
        PostCreate, 3));
    // The first write repeats the value from the creation and the second repeats it again. Values
    // alone could not tell these apart, so their serials have to.
    for (const int value : {5, 5, 7})
        ASSERT_EQ(
            manipulation()->writeAttributeValue(QStringLiteral("serial.plain"), value, PostUpdate),
            UpdateSucceeded);
    ASSERT_EQ(
        manipulation()->writeAttributeValue(QStringLiteral("serial.refusing"), -1, PostUpdate),
        UpdateError);
    // Two attributes with PreCreate and PostCreate each make four reports.
    ASSERT_TRUE(creations.waitForSize(4));
    // PostUpdate is the last point of a write, so three of them mean that the three writes have
    // reported in full.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return of(updates, QStringLiteral("serial.plain"), PostUpdate).size() == 3; }));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return of(updates, QStringLiteral("serial.refusing"), PostUpdate).size() == 1; }));

    const auto created = of(creations, QStringLiteral("serial.plain"), PostCreate);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.first().value, QVariant(5));
    EXPECT_GT(created.first().serial, 0u);
    // Before the creation is done there is no stored value to number, so PreCreate carries 0.
    for (const Report &report : of(creations, QString(), Bramlet::Notification::PreCreate))
        EXPECT_EQ(report.serial, 0u);
    // Starts from the serial of the creation, so the first write has to exceed that as well.
    quint64 last = created.first().serial;
    QVariantList written;
    // Goes through the reports in the order of arrival. This works because one thread made the
    // writes one after the other and waited for each.
    for (const Report &report : of(updates, QStringLiteral("serial.plain"), 0)) {
        if (report.point != PostUpdate) {
            EXPECT_EQ(report.serial, 0u) << "point " << report.point;
            continue;
        }
        EXPECT_GT(report.serial, last) << "an equal value written again has a serial of its own";
        last = report.serial;
        written << report.value;
    }
    EXPECT_EQ(written, QVariantList({5, 5, 7}));
    // Covers UpdateFailed and PostUpdate as well, the reports that follow the refusal.
    for (const Report &report : of(updates, QStringLiteral("serial.refusing"), 0))
        EXPECT_EQ(report.serial, 0u) << "a refused write stores nothing";

    ASSERT_TRUE(
        manipulation()->createAttribute(QStringLiteral("serial.shared"), -1, PostCreate, 3));
    // 6 writers with 30 writes each give 180 values, all different, since writer 2 for example
    // uses 2000 to 2029.
    constexpr int writers = 6;
    constexpr int writesEach = 30;
    std::vector<std::thread> threads;
    for (int writer = 0; writer < writers; ++writer) {
        threads.emplace_back([writer] {
            for (int i = 0; i < writesEach; ++i)
                manipulation()->writeAttributeValue(QStringLiteral("serial.shared"),
                                                    writer * 1000 + i, PostUpdate);
        });
    }
    for (auto &thread : threads)
        thread.join();
    // The recorder also holds reports of the other attributes and points, so the wait counts the
    // matching ones.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return of(updates, QStringLiteral("serial.shared"), PostUpdate).size() ==
               writers * writesEach;
    }));
    // Keyed by serial and therefore sorted by it. Two reports with the same serial would fall into
    // one entry and leave fewer than 180.
    QMap<quint64, int> valueBySerial;
    QSet<int> values;
    for (const Report &report : of(updates, QStringLiteral("serial.shared"), PostUpdate)) {
        EXPECT_TRUE(report.succeeded);
        valueBySerial.insert(report.serial, report.value.toInt());
        // A set in the same way shows a value that was reported twice in place of another.
        values.insert(report.value.toInt());
    }
    EXPECT_EQ(valueBySerial.size(), writers * writesEach) << "serials are never shared";
    EXPECT_EQ(values.size(), writers * writesEach) << "each report carries its own write's value";
    // The last entry has the largest serial, so its value must be the one the attribute holds now
    // that the race is over.
    EXPECT_EQ(valueBySerial.last(), valueAt(QStringLiteral("serial.shared")).toInt());
}

// The path a create reports: the node's path and the created path, as if both were split into
// their elements and joined again.
TEST(AttributeCreatePaths, ReportedPathJoinsTheNodesPathAndTheCreatedOne)
{
    using Shared::Hierarchy::HierarchyStringPath;
    // Builds one path element below its parent, with a dot as separator. A null parent makes a
    // first element.
    const auto make = [](const HierarchyStringPath::Ptr &parent, const QString &id) {
        return std::make_shared<HierarchyStringPath>(parent, QStringLiteral("."), id);
    };
    // Has an empty id and no parent, as the root of a tree does. It must add nothing to a path,
    // not even a leading dot.
    const auto unnamedRoot = make(nullptr, QString());
    // Two elements below the unnamed root, which read "p.q" and not ".p.q".
    const auto node = make(make(unnamedRoot, QStringLiteral("p")), QStringLiteral("q"));
    // The separator is added between the two parts when both are there: "p.q" and "a.b" give
    // "p.q.a.b", while an empty created path leaves "p.q" without a trailing dot. Empty elements
    // survive: "p.q" and ".a..b." give "p.q..a..b.", and a node with an empty id below "p.q"
    // followed by "a" gives "p.q..a".
    const struct
    {
        const char *name;
        HierarchyStringPath::Ptr path;
        QString created;
        QString reported;
    } cases[] = {
        {"no node path", nullptr, "a.b", "a.b"},
        {"below the unnamed root", unnamedRoot, "a.b", "a.b"},
        {"below a node", node, "a.b", "p.q.a.b"},
        {"the node itself", node, "", "p.q"},
        {"empty elements kept", node, ".a..b.", "p.q..a..b."},
        {"node with an empty id", make(node, QString()), "a", "p.q..a"},
        {"nothing at all", unnamedRoot, "", ""},
    };
    for (const auto &c : cases) {
        // A plain function of its two arguments, which is why this test needs neither the fixture
        // nor a repository.
        EXPECT_EQ(Bramlet::AppConfig::Attributes::AppendToPath(c.path, c.created), c.reported)
            << c.name;
    }
}
