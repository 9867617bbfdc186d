#include <Utilities/Layout/LayoutElementContext.h>

#include <gtest/gtest.h>

namespace LayoutTests {
namespace {

using namespace Shared::GuiContexts;
using Utilities::Layout::LayoutElementContext;

// Answers every type with its own list and counts the questions.
class CountingContext : public GuiContexts
{
public:
    QStringList getGuiContextByType(const Type &type) const override
    {
        ++questions[type];
        return GuiContexts::getGuiContextByType(type);
    }
    mutable QMap<Type, int> questions;
};

std::shared_ptr<CountingContext> MakeParent()
{
    auto parent = std::make_shared<CountingContext>();
    const QMap<Type, QStringList> lists{
        {Versions, {"gui", "versions"}},     {Widgets, {"gui", "widgets"}},
        {Navigation, {"gui", "navigation"}}, {Modules, {"gui", "modules"}},
        {Settings, {"gui", "settings"}},     {Resources, {"gui", "resources"}},
        {Applications, {"applications"}},    {Type(9), {"other"}}};
    for (auto it = lists.constBegin(); it != lists.constEnd(); ++it)
        parent->setGuiContextByType(it.key(), it.value());
    return parent;
}

TEST(LayoutElementContext, DeepensVersionsWidgetsAndApplicationsAndPassesTheRest)
{
    const auto parent = MakeParent();
    const LayoutElementContext context(parent, "ConnectionManager");
    const QList<QPair<Type, QStringList>> expected{
        {Versions, {"gui", "versions", "ConnectionManager"}},
        {Widgets, {"gui", "widgets", "ConnectionManager"}},
        {Navigation, {"gui", "navigation"}},
        {Modules, {"gui", "modules"}},
        {Settings, {"gui", "settings"}},
        {Resources, {"gui", "resources"}},
        {Applications, {"applications", "instances", "ConnectionManager"}},
        {Type(9), {"other"}}};
    for (const auto &[type, elements] : expected) {
        SCOPED_TRACE(type);
        EXPECT_EQ(context.getGuiContextByType(type), elements);
        EXPECT_EQ(context.getGuiContextByType(type), elements);
        EXPECT_EQ(parent->questions.value(type), 1);
    }

    const LayoutElementContext emptyParent(std::make_shared<GuiContexts>(), "A");
    EXPECT_EQ(emptyParent.getGuiContextByType(Applications), QStringList({"instances", "A"}));
}

TEST(LayoutElementContext, StoredAndCachedListsAnswerWithoutTheParent)
{
    const auto parent = MakeParent();
    LayoutElementContext context(parent, "A");
    context.setGuiContextByType(Widgets, {"X"});
    EXPECT_EQ(context.getGuiContextByType(Widgets), QStringList({"X"}));
    EXPECT_EQ(parent->questions.value(Widgets), 0);

    EXPECT_EQ(context.getGuiContextByType(Versions), QStringList({"gui", "versions", "A"}));
    parent->setGuiContextByType(Versions, {"changed"});
    const LayoutElementContext copy = context;
    EXPECT_EQ(copy.getGuiContextByType(Versions), QStringList({"gui", "versions", "A"}));
    EXPECT_EQ(copy.getGuiContextByType(Widgets), QStringList({"X"}));
    EXPECT_EQ(parent->questions.value(Versions), 1);
    // The copy derives types it has not cached yet from the shared parent, with the same name.
    EXPECT_EQ(copy.getGuiContextByType(Applications),
              QStringList({"applications", "instances", "A"}));
}

} // namespace
} // namespace LayoutTests
