/*
 * Checks the button bar that selects the current action of a catalogue page. Buttons and the
 * current_action attribute are tested in both directions: a click has to write the action's name,
 * and a written name has to check the matching button. Bars of the same type share that attribute,
 * so building a second bar also changes what the first one shows. Writes take effect later, so the
 * checks poll for up to cWaitMilliseconds.
 */
#include "CatalogTestSupport.h"

#include <Testing/FormTree.h>

#include <Catalog/Actions/Actions.h>
#include <Catalog/CatalogTypes.h>

#include <Shared/Layout/Orientation.h>

#include <QToolButton>

namespace PellwickTests {
namespace {

class CatalogActions : public PellwickTest
{
protected:
    // The list names actions, such as "create", and not buttons. The bar is shown at once, and the
    // caller owns it.
    std::unique_ptr<Catalog::Actions> makeBar(const QStringList &hiddenActions) const
    {
        auto bar = std::make_unique<Catalog::Actions>(
            context, CatalogOrientation(QStringLiteral("TestActions")), Catalog::Test::cTypeKey,
            QStringLiteral("drelm_dac_test_complete"), Catalog::cCatalogEntryName,
            Catalog::Test::cBasicPropertyNames, QIcon(), hiddenActions);
        bar->show();
        return bar;
    }
    QString actionPath() const { return modulesPath({"catalog", "dac", "test", "current_action"}); }
    // The names of the checked buttons, once they are what is expected.
    static bool Checked(const Catalog::Actions &bar, const QStringList &expected)
    {
        // Collects the names in child order. The expected lists hold at most one name, so that
        // order does not matter here.
        const auto checked = [&bar] {
            QStringList names;
            for (const auto *button : bar.findChildren<QToolButton *>())
                if (button->isChecked())
                    names << button->objectName();
            return names;
        };
        // Polls first and then compares once more, so that a failure prints the names really
        // checked. The result lets callers stop with ASSERT_TRUE.
        const bool reached =
            QTest::qWaitFor([&] { return checked() == expected; }, cWaitMilliseconds);
        EXPECT_EQ(checked(), expected);
        return reached;
    }
};

// The bar's widgets in their layouts, with their sizes and stretches.
TEST_F(CatalogActions, FormHoldsItsButtonsInTheirLayout)
{
    const auto bar = makeBar({});
    const std::vector<Testing::FormObject> rows = {
        {"verticalLayoutOverall", "QVBoxLayout", "Actions"},
        {"widgetApplicationIcons", "QWidget", "verticalLayoutOverall"},
        {"verticalLayoutIcons", "QVBoxLayout", "widgetApplicationIcons"},
        {"tbInfo", "QToolButton", "verticalLayoutIcons"},
        {"tbSearch", "QToolButton", "verticalLayoutIcons"},
        {"tbNew", "QToolButton", "verticalLayoutIcons"}};
    // The helper returns the rows that do not hold, so an empty text means that all of them match
    // and a failure lists the rest.
    EXPECT_EQ(Testing::FormObjectsNotHeld(*bar, rows).join("; ").toStdString(), "");
    EXPECT_EQ(bar->minimumWidth(), 60);
    for (const auto *button : bar->findChildren<QToolButton *>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->iconSize(), QSize(32, 32));
        EXPECT_TRUE(button->isCheckable());
        EXPECT_TRUE(button->autoRaise());
        EXPECT_EQ(button->property("subStyle").toString(), "flat32IconStyle");
    }
}

TEST_F(CatalogActions, NewBarResetsTheActionToInfoAndChecksOnlyTheMatchingButton)
{
    const auto bar = makeBar({QStringLiteral("create")});
    EXPECT_TRUE(Checked(*bar, {"tbInfo"}));
    EXPECT_EQ(Read(actionPath()).toString(), QStringLiteral("info"));
    // isHidden() tells that the button itself was hidden, whether or not the bar is on screen.
    EXPECT_TRUE(bar->findChild<QToolButton *>("tbNew")->isHidden());
    SaveCatalogScreenshot(bar.get(), QStringLiteral("CatalogActions"));

    // Starts from the checked info button. An empty or unknown value has to leave no button
    // checked, and "info" sits between two such rows to show that the bar recovers from them.
    const struct
    {
        const char *value;
        QStringList checked;
    } rows[] = {{"search", {"tbSearch"}},
                // A hidden button keeps its mapping.
                {"create", {"tbNew"}},
                {"", {}},
                {"info", {"tbInfo"}},
                {"other", {}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        // Written past the buttons, so a change of the checked button can come only from the
        // attribute.
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            actionPath(), QString::fromLatin1(row.value), Bramlet::Notification::AnyUpdatePoint);
        EXPECT_TRUE(Checked(*bar, row.checked));
    }
}

TEST_F(CatalogActions, ClickWritesTheButtonsActionAndSecondBarResetsBothToInfo)
{
    const auto bar = makeBar({});
    ASSERT_TRUE(Checked(*bar, {"tbInfo"}));
    bar->findChild<QToolButton *>("tbSearch")->click();
    // Writes return before the repository has stored them.
    const auto actionBecomes = [this](const char *action) {
        return QTest::qWaitFor([&] { return Read(actionPath()).toString() == action; },
                               cWaitMilliseconds);
    };
    EXPECT_TRUE(actionBecomes("search"));
    EXPECT_TRUE(Checked(*bar, {"tbSearch"}));

    // Building this bar writes "info" over the "search" chosen above. The first bar follows
    // because it watches the same attribute.
    const auto second = makeBar({});
    EXPECT_TRUE(actionBecomes("info"));
    EXPECT_TRUE(Checked(*bar, {"tbInfo"}));
    EXPECT_TRUE(Checked(*second, {"tbInfo"}));
}

} // namespace
} // namespace PellwickTests
