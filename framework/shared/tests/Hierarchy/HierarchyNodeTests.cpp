/*
 * Checks the tree of hierarchy nodes: attaching, moving and removing children, finding and
 * querying them by dotted paths, and doing so across threads. The tests build small trees through
 * the helpers below, change them, and compare child lists, paths and the number of pathChanged
 * signals, so that a missed or doubled update shows. Nodes are QObjects and belong to a thread,
 * which decides where their signals are sent and where they are deleted. Tests with a second
 * thread therefore wait for its event loop, and stop it only when no node needs it any more.
 */
#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/Hierarchy/HierarchyNodeLink.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using Shared::Hierarchy::HierarchyNode;
using Shared::Hierarchy::HierarchyNodeInstance;

namespace {

// Opens the protected parts that the tests drive directly.
class NodeTestsNode : public HierarchyNodeInstance
{
public:
    using HierarchyNodeInstance::getChildByIndex;
    using HierarchyNodeInstance::hasChild;
    using HierarchyNodeInstance::HierarchyNodeInstance;
    using HierarchyNodeInstance::setParent;
};
using NodeTestsPtr = std::shared_ptr<NodeTestsNode>;

// A null id picks the constructor without an id and so makes an unnamed node. An empty string that
// is not null would still be passed on as an id.
NodeTestsPtr NodeTestsMake(const QString &id = QString())
{
    return NodeTestsPtr(id.isNull() ? new NodeTestsNode() : new NodeTestsNode(id),
                        &HierarchyNode::Release);
}

// The child is returned even if the addition fails; the failed expectation is what marks the test.
NodeTestsPtr NodeTestsAdd(const NodeTestsPtr &parent, const QString &id)
{
    auto child = NodeTestsMake(id);
    EXPECT_TRUE(parent->addChild(child, nullptr));
    return child;
}

// Const and non-const calls return lists of different pointer types, hence two overloads.
QStringList NodeTestsIds(const QList<HierarchyNode::ConstPtr> &nodes)
{
    QStringList ids;
    for (const auto &node : nodes)
        ids << node->getId();
    return ids;
}

QStringList NodeTestsIds(const QList<HierarchyNode::Ptr> &nodes)
{
    QStringList ids;
    for (const auto &node : nodes)
        ids << node->getId();
    return ids;
}

// P with children a (a1, a2 (a21)), ab (ab1) and b (b1), added in that order.
struct NodeTestsTree
{
    // Members are initialized in the order of their declaration, so a parent has to stand above
    // its children. The same order fixes the child lists that the tests expect: a, ab, b.
    NodeTestsPtr root = NodeTestsMake("P");
    NodeTestsPtr a = NodeTestsAdd(root, "a");
    NodeTestsPtr ab = NodeTestsAdd(root, "ab");
    NodeTestsPtr b = NodeTestsAdd(root, "b");
    NodeTestsPtr a1 = NodeTestsAdd(a, "a1");
    NodeTestsPtr a2 = NodeTestsAdd(a, "a2");
    NodeTestsPtr a21 = NodeTestsAdd(a2, "a21");
    NodeTestsPtr ab1 = NodeTestsAdd(ab, "ab1");
    NodeTestsPtr b1 = NodeTestsAdd(b, "b1");
};

} // namespace

TEST(HierarchyNode, AddChildAndSetParentAttachTheSameWay)
{
    for (const bool fromParent : {true, false}) {
        const auto parent = NodeTestsMake("P");
        // Takes position 0, so that the index 1 expected below cannot be a default value.
        NodeTestsAdd(parent, "first");
        const auto child = NodeTestsMake("C");
        QSignalSpy added(parent.get(), &HierarchyNodeInstance::notifyChildAdded);
        QSignalSpy moved(child.get(), &HierarchyNode::pathChanged);
        quint64 index = 99;
        const bool attached =
            fromParent ? parent->addChild(child, &index) : child->setParent(parent, false);

        EXPECT_TRUE(attached) << fromParent;
        // setParent has no way to report the position, so the preset 99 stays in that round.
        EXPECT_EQ(index, fromParent ? 1u : 99u);
        EXPECT_EQ(child->getParent(), parent);
        EXPECT_EQ(parent->getNumberOfChildren(), 2u);
        EXPECT_EQ(parent->getChildByIndex(1), child);
        EXPECT_EQ(child->getNodePath()->getFullPath(), "P.C");
        ASSERT_EQ(added.count(), 1);
        EXPECT_EQ(added.at(0).at(0).toString(), "C");
        // Parent and child both take part in attaching, yet the path changes once and is signalled
        // once.
        EXPECT_EQ(moved.count(), 1);
    }
}

TEST(HierarchyNode, ExistingIdIsRefusedWithWarning)
{
    Testing::LogCapture capture;
    const auto parent = NodeTestsMake("P");
    const auto child = NodeTestsAdd(parent, "C");
    quint64 index = 99;
    // The id is taken even though it is the very same node that is added again. The refusal leaves
    // the index untouched.
    EXPECT_FALSE(parent->addChild(child, &index));
    EXPECT_EQ(index, 99u);
    EXPECT_TRUE(capture.contains(
        "HierarchyNodeInstance::addChild() Trying to add existing child: 'C' to 'P'"));

    // A second node with a taken id, moved in from elsewhere, ends detached.
    const auto other = NodeTestsMake("O");
    const auto twin = NodeTestsAdd(other, "C");
    // Set up after the node joined O, so the one signal counted below belongs to the change from
    // O.C to C.
    QSignalSpy moved(twin.get(), &HierarchyNode::pathChanged);
    EXPECT_FALSE(twin->setParent(parent, false));
    EXPECT_EQ(parent->findChildByRelativePath("C"), child);
    EXPECT_EQ(parent->getNumberOfChildren(), 1u);
    // The node leaves its old parent although the new one refuses it, and it is not put back.
    EXPECT_EQ(other->getNumberOfChildren(), 0u);
    EXPECT_EQ(twin->getParent(), nullptr);
    EXPECT_EQ(twin->getNodePath()->getFullPath(), "C");
    EXPECT_EQ(moved.count(), 1);
}

TEST(HierarchyNode, MoveUpdatesBothParentsAndSignalsTheWholeSubtree)
{
    const auto first = NodeTestsMake("P1");
    const auto second = NodeTestsMake("P2");
    NodeTestsAdd(second, "x");
    const auto moving = NodeTestsAdd(first, "C");
    const auto stays = NodeTestsAdd(first, "S");
    const auto child = NodeTestsAdd(moving, "D");
    const auto grandchild = NodeTestsAdd(child, "E");
    // Asked for before the move, so that a path kept from this call would show up as outdated
    // afterwards.
    EXPECT_EQ(grandchild->getNodePath()->getFullPath(), "P1.C.D.E");

    QSignalSpy movedC(moving.get(), &HierarchyNode::pathChanged);
    QSignalSpy movedD(child.get(), &HierarchyNode::pathChanged);
    QSignalSpy movedE(grandchild.get(), &HierarchyNode::pathChanged);
    QSignalSpy movedS(stays.get(), &HierarchyNode::pathChanged);
    EXPECT_TRUE(moving->setParent(second, false));

    EXPECT_EQ(NodeTestsIds(first->getChildren(false)), QStringList({"S"}));
    // A node that moves in goes to the end of the list, behind x.
    EXPECT_EQ(NodeTestsIds(second->getChildren(false)), QStringList({"x", "C"}));
    EXPECT_EQ(moving->getNodePath()->getFullPath(), "P2.C");
    EXPECT_EQ(grandchild->getNodePath()->getFullPath(), "P2.C.D.E");
    EXPECT_EQ(grandchild->getRootNode(), second);
    EXPECT_EQ(movedC.count(), 1);
    EXPECT_EQ(movedD.count(), 1);
    EXPECT_EQ(movedE.count(), 1);
    EXPECT_EQ(movedS.count(), 0);

    // Setting the parent it already has succeeds without a signal, as no path changes.
    EXPECT_TRUE(moving->setParent(second, false));
    EXPECT_EQ(movedC.count(), 1);
    // An empty pointer detaches the node. Its own subtree stays together, so the path of E now
    // starts at C.
    EXPECT_TRUE(moving->setParent(HierarchyNode::WeakPtr(), false));
    EXPECT_EQ(grandchild->getNodePath()->getFullPath(), "C.D.E");
    EXPECT_EQ(second->getNumberOfChildren(), 1u);
}

TEST(HierarchyNode, RemovingChildrenKeepsOrderIndexesAndPathUpdates)
{
    const int count = 40;
    // The cases differ in how many children go and from which end, because each removal shifts the
    // positions behind it. With every third one removed, 26 of 40 remain, and position 0 holds c1,
    // position 1 holds c2 and position 2 holds c4.
    const struct
    {
        const char *name;
        std::function<bool(int)> removed;
        bool fromBack;
    } cases[] = {
        {"none", [](int) { return false; }, false},
        {"every third", [](int i) { return i % 3 == 0; }, false},
        {"back half from the back", [](int i) { return i >= count / 2; }, true},
        {"all but the last", [](int i) { return i < count - 1; }, false},
        {"all but the first, from the back", [](int i) { return i > 0; }, true},
        {"all", [](int) { return true; }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto parent = NodeTestsMake("P");
        std::vector<NodeTestsPtr> children;
        for (int i = 0; i < count; ++i)
            children.push_back(NodeTestsAdd(parent, QStringLiteral("c%1").arg(i)));
        for (int step = 0; step < count; ++step) {
            // Counts down from 39 when removing from the back, otherwise up from 0.
            const int i = c.fromBack ? count - 1 - step : step;
            if (c.removed(i)) {
                EXPECT_TRUE(children[size_t(i)]->setDeleteFlag());
            }
        }
        QStringList expected;
        // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds
        // pointers.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (int i = 0; i < count; ++i) {
            // Connected after the removals, so the counts below cover just the later move of the
            // parent.
            spies.push_back(std::make_unique<QSignalSpy>(children[size_t(i)].get(),
                                                         &HierarchyNode::pathChanged));
            if (!c.removed(i))
                expected << QStringLiteral("c%1").arg(i);
        }
        EXPECT_EQ(NodeTestsIds(parent->getChildren(false)), expected);
        EXPECT_EQ(parent->getNumberOfChildren(), quint64(expected.size()));
        for (int position = 0; position < expected.size(); ++position) {
            // Position, node and id are three ways to the same child and have to agree after the
            // removals.
            const auto child = parent->getChildByIndex(quint64(position));
            ASSERT_TRUE(child);
            EXPECT_EQ(child->getId(), expected.at(position));
            quint64 index = 99;
            EXPECT_TRUE(parent->hasChild(child, &index));
            EXPECT_EQ(index, quint64(position));
            EXPECT_EQ(parent->findChildByRelativePath(expected.at(position)), child);
        }
        // One past the last position gives null.
        EXPECT_EQ(parent->getChildByIndex(quint64(expected.size())), nullptr);
        quint64 index = 99;
        EXPECT_TRUE(parent->addChild(NodeTestsMake("new"), &index));
        // The new child gets the first position behind those that remain, not the one it would
        // have had with all 40 still there.
        EXPECT_EQ(index, quint64(expected.size()));

        // Only the children still attached follow the parent's move, each once.
        EXPECT_TRUE(parent->setParent(NodeTestsMake("R"), false));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(spies[size_t(i)]->count(), c.removed(i) ? 0 : 1) << i;
            // A removed child has become a root of its own, so its path is its id alone.
            EXPECT_EQ(children[size_t(i)]->getNodePath()->getFullPath(),
                      c.removed(i) ? QStringLiteral("c%1").arg(i)
                                   : QStringLiteral("R.P.c%1").arg(i))
                << i;
        }
    }
}

TEST(HierarchyNode, PathUpdateReachesAChildOfAnotherThreadThere)
{
    const auto parent = NodeTestsMake("P");
    const auto child = NodeTestsAdd(parent, "C");
    QThread other;
    other.start();
    // From here on the child lives in a thread other than its parent's.
    child->moveToThread(&other);
    std::atomic<bool> inOtherThread{false};
    // A direct connection runs the handler in the thread that emits the signal, which is what is
    // measured here. A queued one would run in the child's thread wherever the signal came from.
    QObject::connect(
        child.get(), &HierarchyNode::pathChanged, child.get(),
        [&] { inOtherThread = QThread::currentThread() == &other; }, Qt::DirectConnection);

    EXPECT_TRUE(parent->setParent(NodeTestsMake("R"), false));
    // The update is carried out by the other thread, so it may come after setParent has returned.
    EXPECT_TRUE(Testing::WaitUntil([&] { return inOtherThread.load(); }));
    EXPECT_EQ(child->getNodePath()->getFullPath(), "R.P.C");
    // Back to this thread before that one ends, so that the node is deleted here.
    QThread *const here = QThread::currentThread();
    // moveToThread has to be called in the thread the object lives in at that time, so the call is
    // sent there. Blocking ensures that it is done before quit().
    QMetaObject::invokeMethod(
        child.get(), [&] { child->moveToThread(here); }, Qt::BlockingQueuedConnection);
    other.quit();
    // A QThread must not be destroyed while it is running.
    other.wait();
}

TEST(HierarchyNode, PathChangedHandlerMayAttachFurtherNodes)
{
    const auto parent = NodeTestsMake("P");
    const auto child = NodeTestsMake("C");
    const auto below = NodeTestsMake("D");
    const auto sibling = NodeTestsMake("S");
    // The handler adds a node below the child and another one to the parent while the parent's
    // addChild is still running. Both nodes must therefore be ready for further changes by the
    // time the signal is emitted.
    QObject::connect(child.get(), &HierarchyNode::pathChanged, [&] {
        // Ends any further call once the first has attached the node below.
        if (below->getParent())
            return;
        EXPECT_TRUE(child->addChild(below, nullptr));
        EXPECT_TRUE(sibling->setParent(parent, false));
    });
    EXPECT_TRUE(parent->addChild(child, nullptr));
    EXPECT_EQ(below->getNodePath()->getFullPath(), "P.C.D");
    // C and S are the parent's own children and come before D, which lies deeper.
    EXPECT_EQ(NodeTestsIds(parent->getChildren(true)), QStringList({"C", "S", "D"}));
}

TEST(HierarchyNode, DeleteFlagDetachesSilentlyAndStays)
{
    const auto parent = NodeTestsMake("P");
    const auto child = NodeTestsAdd(parent, "C");
    const auto below = NodeTestsAdd(child, "D");
    QSignalSpy moved(child.get(), &HierarchyNode::pathChanged);
    QSignalSpy movedBelow(below.get(), &HierarchyNode::pathChanged);

    EXPECT_TRUE(child->setDeleteFlag());
    EXPECT_TRUE(child->isDeleteFlagSet());
    EXPECT_EQ(parent->getNumberOfChildren(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
    // Only the flagged node leaves its parent; what hangs below it stays attached to it.
    EXPECT_EQ(below->getParent(), child);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(movedBelow.count(), 0);
    // Flagging a second time is reported as success too.
    EXPECT_TRUE(child->setDeleteFlag());

    // Re-attaching is allowed, but a flagged node ignores its parent's path changes.
    EXPECT_TRUE(parent->addChild(child, nullptr));
    EXPECT_TRUE(child->isDeleteFlagSet());
    EXPECT_EQ(moved.count(), 1);
    // Attaching the flagged node again did signal, and the node below followed, which gives the
    // one signal for each.
    EXPECT_EQ(movedBelow.count(), 1);
    EXPECT_TRUE(parent->setParent(NodeTestsMake("R"), false));
    EXPECT_EQ(moved.count(), 1);
    // The node below is not flagged itself, but it would get the change through its flagged
    // parent, which ignores it.
    EXPECT_EQ(movedBelow.count(), 1);

    // A node without an id can be neither flagged nor given a parent. It can still have children
    // and adds nothing to their paths, so x is not preceded by a dot.
    const auto unnamed = NodeTestsMake();
    EXPECT_FALSE(unnamed->setDeleteFlag());
    EXPECT_FALSE(unnamed->isDeleteFlagSet());
    EXPECT_FALSE(unnamed->setParent(parent, false));
    EXPECT_EQ(NodeTestsAdd(unnamed, "x")->getNodePath()->getFullPath(), "x");
}

TEST(HierarchyNode, DeleteFlagFromSeveralThreads)
{
    const auto parent = NodeTestsMake("P");
    std::vector<NodeTestsPtr> children;
    for (int i = 0; i < 32; ++i)
        children.push_back(NodeTestsAdd(parent, QStringLiteral("c%1").arg(i)));
    // Queries go through the const interface and read the child list while other threads are
    // taking children out of it.
    const std::shared_ptr<const HierarchyNode> constParent = parent;
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (size_t i = 0; i < children.size(); ++i) {
                // Each thread walks the children with a step of its own, t + 1, so the threads
                // meet at the same child at different times. With step 3 the order is 0, 3, 6 and
                // so on up to 30, then 1, as 33 % 32 is 1. The thread with step 1 reaches every
                // child. The vector itself is not changed while the threads run.
                const auto &child = children[(i * (t + 1)) % children.size()];
                if (!child->setDeleteFlag())
                    ++refused;
                (void)constParent->queryChildren<HierarchyNode>("*");
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    // Several threads flag the same child, and the later ones must get true as well.
    EXPECT_EQ(refused.load(), 0);
    EXPECT_EQ(parent->getNumberOfChildren(), 0u);
    for (const auto &child : children) {
        EXPECT_TRUE(child->isDeleteFlagSet());
        EXPECT_EQ(child->getParent(), nullptr);
    }
}

TEST(HierarchyNode, FindChildByRelativePath)
{
    const NodeTestsTree tree;
    // An empty path means the node itself, and one dot at the end is ignored. An empty element at
    // the start or in the middle finds nothing.
    const struct
    {
        QString path;
        NodeTestsPtr expected;
    } cases[] = {
        {"", tree.root}, {"a", tree.a},      {"a.", tree.a}, {"a.a2.a21", tree.a21},
        {".a", nullptr}, {"a..a2", nullptr}, {"x", nullptr}, {"a.x", nullptr},
    };
    const std::shared_ptr<const HierarchyNode> constRoot = tree.root;
    for (const auto &c : cases) {
        EXPECT_EQ(tree.root->findChildByRelativePath(c.path), c.expected) << qPrintable(c.path);
        EXPECT_EQ(constRoot->findChildByRelativePath(c.path), c.expected) << qPrintable(c.path);
        // hasChild follows the same rules, so it is true for the empty path as well.
        EXPECT_EQ(constRoot->hasChild(c.path), c.expected != nullptr) << qPrintable(c.path);
    }
    EXPECT_EQ(tree.root->getChildByIndex(3), nullptr);
    EXPECT_EQ(tree.root->getChildByIndex(2), tree.b);
}

TEST(HierarchyNode, RecursiveChildrenOrderDiffersBetweenConstAndNonConst)
{
    const NodeTestsTree tree;
    const std::shared_ptr<const HierarchyNode> constRoot = tree.root;
    // The non-const list starts with the node's own children and then goes through the descendants
    // of one child after the other. It does not go level by level: a21 comes before ab1. The const
    // list below puts the descendants of a child directly behind that child.
    EXPECT_EQ(NodeTestsIds(tree.root->getChildren(true)),
              QStringList({"a", "ab", "b", "a1", "a2", "a21", "ab1", "b1"}));
    EXPECT_EQ(NodeTestsIds(constRoot->getChildren(true)),
              QStringList({"a", "a1", "a2", "a21", "ab", "ab1", "b", "b1"}));
}

TEST(HierarchyNode, QueryChildrenMatchesWildcardsPerElement)
{
    Testing::LogCapture capture;
    const NodeTestsTree tree;
    // Each element between dots is matched against one level. If the last one has an asterisk or a
    // question mark, the descendants of a hit come along: "a?" matches ab and brings ab1. A dot at
    // the end prevents that, so "*." gives a, ab and b. A bracket set picks single characters but
    // brings no descendants. An empty element ends the pattern, so "a..x" gives a, and ".a" gives
    // nothing.
    const struct
    {
        QString pattern;
        QStringList hits;
    } cases[] = {
        {"", {}},
        {"*", {"a", "a1", "a2", "a21", "ab", "ab1", "b", "b1"}},
        {"a", {"a"}},
        {"a.", {"a"}},
        {"*.", {"a", "ab", "b"}},
        {"a.*", {"a1", "a2", "a21"}},
        {"a?", {"ab", "ab1"}},
        {"a*", {"a", "a1", "a2", "a21", "ab", "ab1"}},
        {"[ab]", {"a", "b"}},
        {"*.?1", {"a1", "b1"}},
        {"*.a2.a21", {"a21"}},
        {"*.a2*", {"a2", "a21"}},
        {".a", {}},
        {"a..x", {"a"}},
        {"A", {}},
        {"x.*", {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(NodeTestsIds(tree.root->queryChildren<HierarchyNode>(c.pattern)), c.hits)
            << qPrintable(c.pattern);
    }
    // Patterns without hits are not worth a warning either.
    EXPECT_TRUE(capture.messages().isEmpty());

    const auto link = std::shared_ptr<Shared::Hierarchy::HierarchyNodeLink>(
        new Shared::Hierarchy::HierarchyNodeLink(tree.b, "l", false), &HierarchyNode::Release);
    EXPECT_TRUE(tree.a21->addChild(link, nullptr));
    // The type argument filters the hits: the asterisk reaches all nodes of the tree, but the link
    // is the one node of this type.
    const auto links = tree.root->queryChildren<Shared::Hierarchy::HierarchyNodeLink>("*");
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links.first(), link);
}

// A node made on a worker thread goes to the GUI thread, or at once to the thread it is given,
// with no event served by the GUI thread; released elsewhere, it is deleted in its thread.
TEST(HierarchyNode, NodeMadeOnAWorkerLivesInTheGuiThreadOrInTheThreadGiven)
{
    QThread home;
    home.start();
    NodeTestsPtr plain;
    NodeTestsPtr homed;
    // join() blocks this thread until both nodes exist, so it cannot serve an event that their
    // move might wait for.
    std::thread([&] {
        plain = NodeTestsMake("plain");
        homed = NodeTestsPtr(new NodeTestsNode("homed", &home), &HierarchyNode::Release);
    }).join();
    EXPECT_EQ(plain->thread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(homed->thread(), &home);

    std::atomic<bool> deletedAtHome{false};
    // Connected without a context object, so the handler runs in the thread that deletes the node
    // and can record it.
    QObject::connect(homed.get(), &QObject::destroyed,
                     [&] { deletedAtHome = QThread::currentThread() == &home; });
    homed.reset();
    // The deletion takes place in the event loop of the home thread, which therefore has to run
    // until it has been seen.
    EXPECT_TRUE(Testing::WaitUntil([&] { return deletedAtHome.load(); }));
    home.quit();
    home.wait();
}

TEST(HierarchyNode, ReleaseFromAnotherThreadDefersDeletion)
{
    auto node = NodeTestsMake("N");
    std::atomic<bool> destroyed{false};
    QObject::connect(node.get(), &QObject::destroyed, [&] { destroyed = true; });
    std::thread([&] { node.reset(); }).join();
    // The last owner has gone on the worker, yet the node still exists, as its deletion is left to
    // the thread it lives in.
    EXPECT_FALSE(destroyed.load());
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // No event loop runs in this thread during the test, so the deferred deletion is carried
        // out only when its event is sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return destroyed.load();
    }));

    auto local = NodeTestsMake("L");
    bool localDestroyed = false;
    QObject::connect(local.get(), &QObject::destroyed, [&] { localDestroyed = true; });
    // Released in its own thread, the node is deleted at once, with no event needed.
    local.reset();
    EXPECT_TRUE(localDestroyed);
}
