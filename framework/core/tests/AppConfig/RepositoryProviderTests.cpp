/*
 * Drives the configuration repository provider through reset and initialization and checks what it
 * hands out in each state. initialize with true passes the old tree to a holder and withdraws the
 * interfaces; initialize with false builds a working state again. Internal lists are replaced in
 * that cycle, while the internal settings object and its values stay. Further tests cover links to
 * nodes at deep paths, the rules for joining and splitting paths, and lists that publish their
 * element names as their own value.
 */
#include "AppConfigTestSupport.h"

#include <Bramlet/Core/HierarchyListPattern.h>

#include <Shared/Hierarchy/HierarchyNodeLink.h>

#include "Testing/LogCapture.h"

using AppConfigTests::RepositoryProvider;
using Bramlet::Notification::PostCreate;
using Bramlet::Notification::PostUpdate;

class RepositoryProviderState : public AppConfigTests::RepositoryFixture
{};

namespace {

// Group and list id in the order in which getInternalLists returns them. The order is part of the
// check, and a test below relies on index 9 being storages/types.
const QStringList RepositoryProviderTestListKeys = {
    "backends/names",    "backends/types",    "repository/metatypes",      "modules/names",
    "validations/names", "validations/types", "memory_strategy/names",     "memory_strategy/types",
    "storages/names",    "storages/types",    "custom_data_elements/types"};

} // namespace

TEST_F(RepositoryProviderState, ResetLeavesNothingToWorkWith)
{
    RepositoryProvider::NodePtr holder;
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("kept.value"), 4, PostCreate, 3));
    // Taken before the reset, since the provider hands out no manipulation interface afterwards.
    const auto oldManipulation = manipulation();
    provider()->initialize(holder, true);

    EXPECT_FALSE(provider()->getAttributesQueryInterface());
    EXPECT_FALSE(provider()->getAttributesManipulationInterface());
    EXPECT_FALSE(provider()->getAttributeValidationInterface());
    EXPECT_FALSE(provider()->getNotificationProvider());
    EXPECT_FALSE(provider()->getInternalList(QStringLiteral("backends"), QStringLiteral("names")));
    EXPECT_FALSE(provider()->getNotificationInterface());
    // A root node exists even after the reset, but it is a new, empty one.
    EXPECT_EQ(provider()->getRootNode()->getNumberOfChildren(), 0u);
    // The old tree went to the holder; a held provider finds task processing disabled.
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->findChildByRelativePath(QStringLiteral("kept.value")));
    EXPECT_FALSE(oldManipulation->createAttribute(QStringLiteral("x"), 1, PostCreate, 3));
    // A write on the held interface reports UpdateNotProcessed and not UpdateError, so a caller
    // can tell a stopped repository from a refused write.
    EXPECT_EQ(oldManipulation->writeAttributeValue(QStringLiteral("x"), 1, PostUpdate),
              Bramlet::Notification::UpdateNotProcessed);
    EXPECT_FALSE(oldManipulation->deleteAttribute(QStringLiteral("kept"),
                                                  Bramlet::Notification::PostDelete));
}

TEST_F(RepositoryProviderState, InitializeMakesNewListsAndKeepsTheInternalSettings)
{
    QList<RepositoryProvider::InternalList> before = provider()->getInternalLists();
    QStringList keys;
    for (const auto &list : before)
        keys << list.first + "/" + list.second->getId();
    EXPECT_EQ(keys, RepositoryProviderTestListKeys);

    const auto settings = provider()->getInternalSettings();
    // Stored before the reset, so reading it afterwards proves that the settings were carried
    // over.
    ASSERT_TRUE(settings->setValue(QStringLiteral("repository"), QStringLiteral("kept_key"),
                                   QStringLiteral("kept")));
    RepositoryProvider::NodePtr holder;
    // Both calls are needed: the first takes the state down, the second creates the lists and
    // interfaces again.
    provider()->initialize(holder, true);
    provider()->initialize(holder, false);

    const auto after = provider()->getInternalLists();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i)
        EXPECT_NE(after.at(i).second, before.at(i).second);
    // Index 9 is storages/types in the key list above, so lookup by name and enumeration must give
    // the same new list.
    EXPECT_EQ(provider()->getInternalList(QStringLiteral("storages"), QStringLiteral("types")),
              after.at(9).second);
    // The same object and not an equal copy; code that holds the settings can keep using them
    // across a reset.
    EXPECT_EQ(provider()->getInternalSettings(), settings);
    EXPECT_EQ(settings->getValue<QString>(QStringLiteral("repository"), QStringLiteral("kept_key"),
                                          QString()),
              QStringLiteral("kept"));
    // Neither the lists nor the settings hang below the root, which starts without children.
    EXPECT_EQ(provider()->getRootNode()->getNumberOfChildren(), 0u);
}

TEST_F(RepositoryProviderState, InternalSettingsKeepTheirTypeUntilWrittenAsText)
{
    const auto settings = provider()->getInternalSettings();
    // The settings outlive a reset, so a fixed section name could meet a value left by an earlier
    // run. The first write below has to create the key.
    const QString section = AppConfigTests::UniqueName(QStringLiteral("typed"));
    ASSERT_TRUE(settings->setValue(section, QStringLiteral("threads"), 6));
    // The settings hand out their root as a weak pointer, so it is locked before the search. The
    // cast is needed because the search returns a plain hierarchy node, while readValue belongs to
    // the attribute.
    const auto node = std::dynamic_pointer_cast<Bramlet::AppConfig::Attributes::Attribute>(
        settings->getRootNode().lock()->findChildByRelativePath(section + ".threads"));
    ASSERT_TRUE(node);
    QVariant value;
    ASSERT_TRUE(node->readValue(value, 0));
    // Type 0 asks for no conversion, so the read shows the stored type: the write that created the
    // key kept the integer 6.
    EXPECT_EQ(value.userType(), int(QMetaType::Int));

    // The second write finds the key already there and stores its value as text: 8 becomes "8".
    // getValue<int> turns it back into 8, so typed readers see no difference.
    ASSERT_TRUE(settings->setValue(section, QStringLiteral("threads"), 8));
    ASSERT_TRUE(node->readValue(value, 0));
    EXPECT_EQ(value, QVariant(QStringLiteral("8")));
    EXPECT_EQ(settings->getValue<int>(section, QStringLiteral("threads"), 0), 8);
}

TEST_F(RepositoryProviderState, LinksANodeAtADeepPathThroughPlainNodes)
{
    const auto target = AppConfigTests::MakeAttribute(QStringLiteral("target"), QVariant(1));
    // An empty path and a null node are refused. The valid call that follows succeeds at a.b.c, so
    // the null attempt left nothing in that place.
    EXPECT_FALSE(provider()->addNodeLink(QString(), target, true));
    EXPECT_FALSE(provider()->addNodeLink(QStringLiteral("a.b.c"), nullptr, true));
    ASSERT_TRUE(provider()->addNodeLink(QStringLiteral("a.b.c"), target, true));
    {
        Testing::LogCapture capture;
        // The path is taken now, and a second link there is refused even for the same target.
        EXPECT_FALSE(provider()->addNodeLink(QStringLiteral("a.b.c"), target, true));
    }

    const auto root = provider()->getRootNode();
    const auto a = root->findChildByRelativePath(QStringLiteral("a"));
    const auto b = root->findChildByRelativePath(QStringLiteral("a.b"));
    ASSERT_TRUE(a && b);
    // The missing steps of the path are filled with plain nodes that carry no value, not with
    // attributes.
    EXPECT_FALSE(std::dynamic_pointer_cast<Bramlet::AppConfig::Attributes::Attribute>(a));
    const auto children = b->getChildren(false);
    ASSERT_EQ(children.size(), 1);
    const auto link =
        std::dynamic_pointer_cast<Shared::Hierarchy::HierarchyNodeLink>(children.first());
    ASSERT_TRUE(link);
    // The link is named after the last path element, c, although the node it leads to is called
    // target.
    EXPECT_EQ(link->getId(), QStringLiteral("c"));
    EXPECT_TRUE(link->isReadOnly());
    EXPECT_EQ(link->getNodePath()->getFullPath(), QStringLiteral("a.b.c"));

    // A read-only link leads only a const lookup on to what lies below what it links.
    const auto folder = AppConfigTests::MakeAttribute(QStringLiteral("folder"), QVariant());
    ASSERT_TRUE(
        folder->addChild(AppConfigTests::MakeAttribute(QStringLiteral("x"), QVariant(2)), nullptr));
    ASSERT_TRUE(provider()->addNodeLink(QStringLiteral("d.e"), folder, true));
    const auto query = provider()->getAttributesQueryInterface();
    ASSERT_TRUE(query);
    // The const reference selects the const overloads of the query interface. The last check asks
    // for the same path without const and finds nothing.
    const Bramlet::AppConfig::Interfaces::AttributesQueryInterface &constQuery = *query;
    const auto below = constQuery.getAttribute(QStringLiteral("d.e.x"));
    ASSERT_TRUE(below);
    EXPECT_EQ(below->getValue<int>(0), 2);
    EXPECT_EQ(constQuery.getAttributeValue<int>(QStringLiteral("d.e.x"), 0), 2);
    EXPECT_FALSE(query->getAttribute(QStringLiteral("d.e.x")));
}

TEST_F(RepositoryProviderState, AnswersThePathRulesAndTheNotificationInterfaceNever)
{
    EXPECT_EQ(provider()->getPathFromPathElements({"a", "b"}), QStringLiteral("a.b"));
    EXPECT_EQ(provider()->getPathElementsFromPath(QStringLiteral("a.b")), QStringList({"a", "b"}));
    EXPECT_FALSE(provider()->getNotificationInterface());
    // The cast picks the const overload. Both overloads give null even on an initialized provider,
    // whereas the query and validation interfaces exist in this state.
    EXPECT_FALSE(static_cast<const RepositoryProvider *>(provider())->getNotificationInterface());
    EXPECT_TRUE(provider()->getAttributesQueryInterface());
    EXPECT_TRUE(provider()->getAttributeValidationInterface());
}

TEST_F(RepositoryProviderState, ListPublishesItsElementNamesAsItsValue)
{
    const auto list =
        provider()->getInternalList(QStringLiteral("modules"), QStringLiteral("names"));
    ASSERT_TRUE(list);
    // Polls the list's own value until it matches or WaitUntil gives up, as the value follows a
    // change with some delay.
    const auto listValueIs = [&list](const QString &expected) {
        return Testing::WaitUntil([&] { return list->getValue<QString>(QString()) == expected; });
    };
    // An element without a name is refused, and the list stays empty for the steps below.
    EXPECT_FALSE(list->addElementToList(QString(), 1, false));
    // The list's own value is written by a task that nobody waits for: one change at a time.
    EXPECT_TRUE(list->addElementToList(QStringLiteral("x"), QStringLiteral("first"), false));
    EXPECT_TRUE(listValueIs(QStringLiteral("x")));
    // With true as last argument a taken name gets a number instead of being overwritten: x is in
    // use, so the second element becomes x1 and the next one x2.
    EXPECT_TRUE(list->addElementToList(QStringLiteral("x"), QStringLiteral("second"), true));
    EXPECT_TRUE(listValueIs(QStringLiteral("x;x1")));
    EXPECT_TRUE(list->addElementToList(QStringLiteral("x"), QStringLiteral("third"), true));
    EXPECT_TRUE(listValueIs(QStringLiteral("x;x1;x2")));
    // With false the existing x gets a new value. The names stay x;x1;x2, so the list's own value
    // gives no sign to wait for, and the test polls the element's value instead.
    EXPECT_TRUE(list->addElementToList(QStringLiteral("x"), QStringLiteral("updated"), false));
    EXPECT_EQ(list->getListElements(), QStringList({"x", "x1", "x2"}));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return list->getListElementValue(QStringLiteral("x")).toString() ==
               QStringLiteral("updated");
    }));
    EXPECT_EQ(list->getListElementValue(QStringLiteral("x2")), QVariant(QStringLiteral("third")));
    // An unknown name reads as an empty string, so this getter alone cannot tell it from an
    // element that holds one.
    EXPECT_EQ(list->getListElementValue(QStringLiteral("missing")), QVariant(QString()));
}
