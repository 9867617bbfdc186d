/*
 * Checks two kinds of node that stand in for another node without keeping it alive. A link has an
 * id and a place of its own in the tree and passes additions and lookups on to its target, while a
 * reference answers with the id, path and parent of its target. Where the target may not be
 * changed, const calls still show it and the others refuse or return null. Once the target is
 * gone, both answer as if empty.
 */
#include <Shared/Hierarchy/HierarchyNodeLink.h>
#include <Shared/Hierarchy/HierarchyNodeReference.h>

#include <gtest/gtest.h>

using Shared::Hierarchy::HierarchyNode;
using Shared::Hierarchy::HierarchyNodeInstance;
using Shared::Hierarchy::HierarchyNodeLink;
using Shared::Hierarchy::HierarchyNodeReference;

namespace {

// Nodes are given up through HierarchyNode::Release instead of a plain delete, so each shared
// pointer needs it as its deleter.
std::shared_ptr<HierarchyNodeInstance> LinkTestsNode(const QString &id)
{
    return std::shared_ptr<HierarchyNodeInstance>(new HierarchyNodeInstance(id),
                                                  &HierarchyNode::Release);
}

// std::make_shared takes no deleter, hence the explicit new.
template<typename T, typename... Args> std::shared_ptr<T> LinkTestsMake(Args &&...args)
{
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), &HierarchyNode::Release);
}

} // namespace

TEST(HierarchyNodeLink, WritableLinkForwardsAdditionsAndLookupsToTarget)
{
    const auto root = LinkTestsNode("R");
    const auto target = LinkTestsNode("T");
    root->addChild(target, nullptr);
    const auto link = LinkTestsMake<HierarchyNodeLink>(HierarchyNode::WeakPtr(target), "L", false);
    ASSERT_TRUE(root->addChild(link, nullptr));

    const auto child = LinkTestsNode("c");
    // Preset to a position that cannot come up here, so that an index left unwritten is noticed.
    quint64 index = 99;
    EXPECT_TRUE(link->addChild(child, &index));
    EXPECT_EQ(index, 0u);
    // The child belongs to the target and not to the link, so its path runs through T although it
    // was added through L.
    EXPECT_EQ(child->getParent(), target);
    EXPECT_EQ(child->getNodePath()->getFullPath(), "R.T.c");
    EXPECT_EQ(link->findChildByRelativePath("c"), child);
    // The count and the non-const list cover children of the link itself, of which there are none.
    // The const list shows those of the target.
    EXPECT_EQ(link->getNumberOfChildren(), 0u);
    EXPECT_TRUE(link->getChildren(false).isEmpty());
    const std::shared_ptr<const HierarchyNode> constLink = link;
    EXPECT_EQ(constLink->getChildren(false), HierarchyNode::ConstList({child}));

    // Lookups from above continue in the target, also deeper down and for the link itself.
    EXPECT_EQ(root->findChildByRelativePath("L.c"), child);
    // An empty rest after "L." makes the lookup step through the link and end at the target,
    // whereas the query for "L." further down gives the link itself.
    EXPECT_EQ(root->findChildByRelativePath("L."), target);
    const std::shared_ptr<const HierarchyNode> constRoot = root;
    EXPECT_EQ(constRoot->queryChildren<HierarchyNode>("L.*"), HierarchyNode::ConstList({child}));
    EXPECT_EQ(constRoot->queryChildren<HierarchyNode>("L.c"), HierarchyNode::ConstList({child}));
    EXPECT_EQ(constRoot->queryChildren<HierarchyNode>("L."), HierarchyNode::ConstList({link}));
    EXPECT_EQ(link->getNodePath()->getFullPath(), "R.L");
    const auto grandchild = LinkTestsNode("g");
    ASSERT_TRUE(child->addChild(grandchild, nullptr));
    EXPECT_EQ(root->findChildByRelativePath("L.c.g"), grandchild);
    EXPECT_EQ(root->findChildByRelativePath("L.c.x"), nullptr);
}

TEST(HierarchyNodeLink, ReadOnlyLinkShowsTargetButRefusesChanges)
{
    const auto root = LinkTestsNode("R");
    const auto target = LinkTestsNode("T");
    const auto child = LinkTestsNode("c");
    target->addChild(child, nullptr);
    const auto link = LinkTestsMake<HierarchyNodeLink>(HierarchyNode::WeakPtr(target), "L", true);
    root->addChild(link, nullptr);
    const std::shared_ptr<const HierarchyNode> constRoot = root;
    const std::shared_ptr<const HierarchyNode> constLink = link;

    EXPECT_TRUE(link->isReadOnly());
    // A const lookup may show the child, but the non-const one would hand out a node that can be
    // changed, so it gives null. The same holds for lookups that start at the root.
    EXPECT_EQ(constLink->findChildByRelativePath("c"), child);
    EXPECT_EQ(link->findChildByRelativePath("c"), nullptr);
    EXPECT_EQ(constRoot->findChildByRelativePath("L.c"), child);
    EXPECT_EQ(root->findChildByRelativePath("L.c"), nullptr);
    EXPECT_EQ(constRoot->queryChildren<HierarchyNode>("L.*"), HierarchyNode::ConstList({child}));
    quint64 index = 99;
    EXPECT_FALSE(link->addChild(LinkTestsNode("d"), &index));
    // A refused addition leaves the caller's index alone.
    EXPECT_EQ(index, 99u);
    EXPECT_EQ(target->getNumberOfChildren(), 1u);
}

TEST(HierarchyNodeLink, LinkToDestroyedTargetAnswersEmpty)
{
    auto target = LinkTestsNode("T");
    target->addChild(LinkTestsNode("c"), nullptr);
    const auto link = LinkTestsMake<HierarchyNodeLink>(HierarchyNode::WeakPtr(target), "L", false);
    EXPECT_TRUE(link->isLinked());
    // Drops the last owner; the link holds a weak pointer and cannot keep the target alive.
    target.reset();

    const std::shared_ptr<const HierarchyNode> constLink = link;
    EXPECT_FALSE(link->isLinked());
    EXPECT_TRUE(constLink->getChildren(true).isEmpty());
    EXPECT_EQ(constLink->findChildByRelativePath("c"), nullptr);
    EXPECT_FALSE(link->addChild(LinkTestsNode("d"), nullptr));
    // The id belongs to the link, so it outlasts the target.
    EXPECT_EQ(link->getId(), "L");
}

TEST(HierarchyNodeReference, AnswersForItsTarget)
{
    const auto parent = LinkTestsNode("P");
    const auto target = LinkTestsNode("x");
    parent->addChild(target, nullptr);
    const auto reference =
        LinkTestsMake<HierarchyNodeReference>(HierarchyNodeReference::InstanceWeakPtr(target));

    EXPECT_EQ(reference->getId(), "x");
    EXPECT_EQ(reference->getNodePath(), target->getNodePath());
    EXPECT_EQ(reference->getParent(), parent);
    const auto child = LinkTestsNode("c");
    EXPECT_TRUE(reference->addChild(child, nullptr));
    EXPECT_EQ(reference->getNumberOfChildren(), 1u);
    EXPECT_EQ(reference->findChildByRelativePath("c"), child);
    EXPECT_TRUE(reference->hasChild("c"));

    // The plain flag call on a reference is refused and changes nothing. setReferenceDeleteFlag is
    // the one that reaches the target, which is then flagged and leaves its parent.
    EXPECT_FALSE(reference->setDeleteFlag());
    EXPECT_FALSE(reference->isDeleteFlagSet());
    EXPECT_FALSE(reference->isReferenceDeleteFlagSet());
    EXPECT_TRUE(reference->setReferenceDeleteFlag());
    EXPECT_TRUE(target->isDeleteFlagSet());
    EXPECT_EQ(parent->getNumberOfChildren(), 0u);
    EXPECT_TRUE(reference->isReferenceDeleteFlagSet());
    // Empty means that the target no longer exists. Here it is flagged and detached, but the test
    // still owns it.
    EXPECT_FALSE(reference->isEmpty());
}

TEST(HierarchyNodeReference, ConstTargetCannotBeChangedAndGoneTargetAnswersEmpty)
{
    const auto parent = LinkTestsNode("P");
    auto target = LinkTestsNode("x");
    parent->addChild(target, nullptr);
    const auto reference =
        LinkTestsMake<HierarchyNodeReference>(HierarchyNodeReference::ConstInstanceWeakPtr(target));
    const std::shared_ptr<const HierarchyNode> constReference = reference;

    EXPECT_FALSE(reference->addChild(LinkTestsNode("c"), nullptr));
    // The parent could be changed through a non-const pointer, so a reference to a const target
    // gives it out only through the const call.
    EXPECT_EQ(reference->getParent(), nullptr);
    EXPECT_EQ(constReference->getParent(), parent);
    EXPECT_FALSE(reference->setReferenceDeleteFlag());
    EXPECT_FALSE(target->isDeleteFlagSet());

    // The parent owns its children too, so the target has to be detached by the flag before the
    // reset below can destroy it.
    target->setDeleteFlag();
    target.reset();
    EXPECT_TRUE(reference->isEmpty());
    // A target that is gone counts as deleted.
    EXPECT_TRUE(reference->isReferenceDeleteFlagSet());
    EXPECT_TRUE(reference->getId().isNull());
    EXPECT_EQ(reference->getNumberOfChildren(), 0u);
    EXPECT_EQ(reference->getNodePath(), nullptr);
    EXPECT_TRUE(constReference->getChildren(true).isEmpty());
    EXPECT_EQ(constReference->getParent(), nullptr);
}
