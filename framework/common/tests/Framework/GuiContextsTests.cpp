#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/ScopedSignalBlocker.h>

#include <QObject>

#include <gtest/gtest.h>

namespace FrameworkTests {
namespace {

using namespace Shared::GuiContexts;

TEST(GuiContexts, PrefixedContextAppendsEachTypesPathName)
{
    const PrefixedGuiContexts contexts({"gui"});
    const QList<QPair<int, QStringList>> expected{{Versions, {"gui", "versions"}},
                                                  {Widgets, {"gui", "widgets"}},
                                                  {Navigation, {"gui", "navigation"}},
                                                  {Modules, {"gui", "modules"}},
                                                  {Settings, {"gui", "settings"}},
                                                  {Resources, {"gui", "resources"}},
                                                  {Applications, {"gui", "applications"}},
                                                  {0, {"gui"}},
                                                  {8, {"gui"}}};
    for (const auto &[type, elements] : expected) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(contexts.isGuiContextSet(Type(type)));
        EXPECT_EQ(contexts.getGuiContextByType(Type(type)), elements);
        EXPECT_TRUE(contexts.isGuiContextSet(Type(type)));
    }
}

TEST(GuiContexts, SetListReplacesStoredAndDerivedEntries)
{
    PrefixedGuiContexts contexts({"gui"});
    EXPECT_EQ(contexts.getGuiContextByType(Settings), QStringList({"gui", "settings"}));
    contexts.setGuiContextByType(Settings, {"elsewhere"});
    contexts.setGuiContextByType(Modules, {"mods"});
    EXPECT_EQ(contexts.getGuiContextByType(Settings), QStringList({"elsewhere"}));
    EXPECT_EQ(contexts.getGuiContextByType(Modules), QStringList({"mods"}));

    GuiContexts plain;
    EXPECT_EQ(plain.getGuiContextByType(Settings), QStringList());
    plain.setGuiContextByType(Settings, {"a", "b"});
    const GuiContexts copy = plain;
    plain.setGuiContextByType(Settings, {"c"});
    EXPECT_EQ(copy.getGuiContextByType(Settings), QStringList({"a", "b"}));
}

TEST(GuiContexts, SuffixedContextAppendsSuffixToBaseOnce)
{
    const auto base = std::make_shared<PrefixedGuiContexts>(QStringList{"gui"});
    const SuffixedGuiContexts module(base, {{Widgets, {"module", "parts"}}});
    EXPECT_FALSE(module.isGuiContextSet(Widgets));
    EXPECT_EQ(module.getGuiContextByType(Settings), QStringList({"gui", "settings"}));
    EXPECT_EQ(module.getGuiContextByType(Widgets),
              QStringList({"gui", "widgets", "module", "parts"}));
    EXPECT_TRUE(module.isGuiContextSet(Widgets));
    EXPECT_FALSE(module.isGuiContextSet(Navigation));

    // A derived entry is kept: later changes of the base are not seen.
    base->setGuiContextByType(Widgets, {"changed"});
    EXPECT_EQ(module.getGuiContextByType(Widgets),
              QStringList({"gui", "widgets", "module", "parts"}));

    const SuffixedGuiContexts withoutBase(nullptr, {{Modules, {"alone"}}});
    EXPECT_EQ(withoutBase.getGuiContextByType(Modules), QStringList({"alone"}));
    EXPECT_EQ(withoutBase.getGuiContextByType(Settings), QStringList());
}

TEST(ScopedSignalBlocker, RestoresTheStateItFoundInReverseOrder)
{
    QObject object;
    {
        Utilities::ScopedSignalBlocker outer(&object);
        EXPECT_TRUE(object.signalsBlocked());
        {
            Utilities::ScopedSignalBlocker inner(&object);
            EXPECT_TRUE(object.signalsBlocked());
        }
        EXPECT_TRUE(object.signalsBlocked());
    }
    EXPECT_FALSE(object.signalsBlocked());

    object.blockSignals(true);
    {
        Utilities::ScopedSignalBlocker blocker(&object);
    }
    EXPECT_TRUE(object.signalsBlocked());
}

TEST(ScopedSignalBlocker, LeavesDestroyedOrMissingObjectAlone)
{
    auto *object = new QObject;
    {
        Utilities::ScopedSignalBlocker blocker(object);
        delete object;
    }
    Utilities::ScopedSignalBlocker none(nullptr);
    SUCCEED();
}

} // namespace
} // namespace FrameworkTests
