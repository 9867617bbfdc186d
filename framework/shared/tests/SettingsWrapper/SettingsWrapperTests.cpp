/*
 * Tests a wrapper that finds a setting as a node in a hierarchy, by section and key, and leaves
 * the values to callbacks. The store below supplies the root, a reader, a writer and, if wanted, a
 * path creator. A read goes to the reader; a write goes to the writer when the node exists and to
 * the creator when it does not. The callbacks capture the store, so it must outlive the wrappers
 * made from it.
 */
#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/SettingsWrapper/SettingsWrapper.h>

#include <QHash>

#include <gtest/gtest.h>

using Shared::Hierarchy::HierarchyNode;
using Shared::Hierarchy::HierarchyNodeInstance;
using Shared::SettingsWrapper::SettingsWrapper;

namespace {

HierarchyNode::Ptr SettingsTestsNode(const QString &id)
{
    // The shared pointer gives the node up through HierarchyNode::Release instead of a plain
    // delete.
    return HierarchyNode::Ptr(new HierarchyNodeInstance(id), &HierarchyNode::Release);
}

// Values kept beside the tree, keyed by node; the path creator builds plain nodes.
struct SettingsTestsStore
{
    HierarchyNode::Ptr root = SettingsTestsNode("internal");
    // Keyed by address, so an entry is meaningful only while the tree keeps its node alive.
    QHash<const HierarchyNode *, QVariant> values;
    QList<HierarchyNode::ConstPtr> readNodes;
    int writes = 0;

    std::shared_ptr<SettingsWrapper> wrapper(bool withCreator = true)
    {
        SettingsWrapper::PathCreator creator;
        // Without a creator the callback stays empty, and the wrapper has no means of adding
        // missing nodes.
        if (withCreator) {
            creator = [this](const HierarchyNode::Ptr &start, const QString &path,
                             const QVariant &value) {
                HierarchyNode::Ptr node = start;
                // Walks the path one id at a time and adds just what is missing. For
                // "repository.limit" under an empty root it adds "repository" and then "limit";
                // another key of that section would reuse the first node.
                for (const QString &id : path.split('.')) {
                    HierarchyNode::Ptr next = node->findChildByRelativePath(id);
                    if (!next) {
                        next = SettingsTestsNode(id);
                        node->addChild(next, nullptr);
                    }
                    node = next;
                }
                // The creator stores the value itself, so a first write does not pass through the
                // writer and leaves the write count alone.
                values.insert(node.get(), value);
                return node;
            };
        }
        return std::make_shared<SettingsWrapper>(
            nullptr, root,
            [this](const HierarchyNode::ConstPtr &node, QVariant &value) {
                // Noted before the null check, so a read for a missing entry shows up as a null
                // node.
                readNodes << node;
                if (!node || !values.contains(node.get()))
                    return false;
                value = values.value(node.get());
                return true;
            },
            [this](const HierarchyNode::Ptr &node, const QVariant &value) {
                ++writes;
                values.insert(node.get(), value);
                return true;
            },
            creator);
    }
};

} // namespace

TEST(SettingsWrapper, EmptyRootGivesDefaultsAndRefusesWrites)
{
    // No root, no reader and no writer: reads must fall back to the default and writes must report
    // failure.
    SettingsWrapper wrapper(nullptr, nullptr, {}, {});
    EXPECT_FALSE(wrapper.hasEntry("repository", "key"));
    EXPECT_EQ(wrapper.getValue<QString>("repository", "key", "fallback"), "fallback");
    EXPECT_FALSE(wrapper.setValue<bool>("repository", "key", true));
    EXPECT_TRUE(wrapper.getRootNode().expired());
}

TEST(SettingsWrapper, ValuesConvertAsVariantDoes)
{
    SettingsTestsStore store;
    const auto wrapper = store.wrapper();
    ASSERT_TRUE(wrapper->setValue<int>("section", "number", 5));
    ASSERT_TRUE(wrapper->setValue<QString>("section", "text", "abc"));

    // The int 5 reads back as "5". As a bool, QVariant takes any text except an empty one, "0" and
    // "false" as true, so "abc" gives true.
    EXPECT_EQ(wrapper->getValue<QString>("section", "number", "fallback"), "5");
    EXPECT_TRUE(wrapper->getValue<bool>("section", "text", false));
    // Not convertible: a default-constructed value, not the default of the call.
    EXPECT_EQ(wrapper->getValue<int>("section", "text", 7), 0);
}

TEST(SettingsWrapper, MissingEntryAsksReaderWithEmptyNode)
{
    SettingsTestsStore store;
    const auto wrapper = store.wrapper();
    EXPECT_EQ(wrapper->getValue<QString>("section", "missing", "fallback"), "fallback");
    ASSERT_EQ(store.readNodes.size(), 1);
    EXPECT_EQ(store.readNodes.first(), nullptr);
    EXPECT_FALSE(wrapper->hasEntry("section", "missing"));
}

TEST(SettingsWrapper, SetValueCreatesMissingEntriesAndWritesExistingOnes)
{
    SettingsTestsStore store;
    const auto wrapper = store.wrapper();
    EXPECT_TRUE(wrapper->setValue<unsigned int>("repository", "limit", 3u));
    // The first write created the node, and the creator stored the 3. The second one below finds
    // the node and goes through the writer, which raises the count to 1.
    EXPECT_EQ(store.writes, 0);
    EXPECT_TRUE(wrapper->hasEntry("repository", "limit"));
    const auto entry = store.root->findChildByRelativePath("repository.limit");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getNodePath()->getFullPath(), "internal.repository.limit");

    EXPECT_TRUE(wrapper->setValue<unsigned int>("repository", "limit", 4u));
    EXPECT_EQ(store.writes, 1);
    EXPECT_EQ(wrapper->getValue<unsigned int>("repository", "limit", 0u), 4u);
    // Still one child: the second write reused the "repository" node instead of adding a twin.
    EXPECT_EQ(store.root->getNumberOfChildren(), 1u);

    SettingsTestsStore withoutCreator;
    EXPECT_FALSE(withoutCreator.wrapper(false)->setValue<bool>("repository", "flag", true));
    // The refused write must not leave a half-built path behind.
    EXPECT_EQ(withoutCreator.root->getNumberOfChildren(), 0u);
}
