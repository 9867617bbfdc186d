/*
 * Checks how a NumericLabel picks its start value, fills its conversion menu and writes its text.
 * A test that needs real units writes its specifications as JSON to a temporary folder and loads
 * them for a GUI context of its own, then hands that context and a specification name to setup().
 * From there the tests drive the label as a user would, by setting values and triggering menu
 * actions, and read back the text and the check marks. Two helpers find the conversion menu and
 * its actions by their displayed English texts. The last two tests load no specification and so
 * cover the label's behaviour without a conversion.
 */
#include <Utilities/Widgets/NumericLabel.h>

#include "Conversion/PinnedLocale.h"
#include "Framework/FrameworkCore.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Utilities/Conversion/SpecificationLoader.h>

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Recognises the conversion menu by its "No Conversion" action, looking only at menus that are
// direct children of the label. Returns null when none has that action, so callers assert on the
// result before using it.
QMenu *NumericLabelTestsConversionMenu(Utilities::Widgets::NumericLabel &label)
{
    for (QMenu *menu : label.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly)) {
        for (QAction *action : menu->actions()) {
            if (action->text() == QStringLiteral("No Conversion"))
                return menu;
        }
    }
    return nullptr;
}

// Compares the whole text, and null means no match. Entries of a sub menu are not searched, since
// actions() lists only the menu's own.
QAction *NumericLabelTestsAction(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The unit specifications of the given file text, published for a GUI context of their own.
struct NumericLabelTestsSpecifications
{
    // The folder is deleted with this object, so the fixture is kept alive for the whole test.
    QTemporaryDir folder;
    std::shared_ptr<const Shared::GuiContexts::ReaderInterface> context;

    explicit NumericLabelTestsSpecifications(const QByteArray &json)
    {
        // Gives each instance its own context path, case_0, then case_1 and so on, so that
        // specifications with the same name, such as "KiloVolt" in two tests, stay apart.
        static int counter = 0;
        context = std::make_shared<const Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{"numeric_label_tests", QStringLiteral("case_%1").arg(counter++)});
        QFile file(folder.filePath("units.json"));
        file.open(QIODevice::WriteOnly);
        file.write(json);
        // Closing flushes the buffered text to disk; the loader opens the file by itself and could
        // otherwise read it incomplete.
        file.close();
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            context, {folder.path()});
    }
};

} // namespace

// Specification files give ranges as magnitudes, so only ranges from zero up are covered.
TEST(NumericLabel, StartsAtTheRangeEndNearestToZero)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    const NumericLabelTestsSpecifications specifications(R"({
        "Positive": {"unit": {"baseUnit": "V", "minimum": "2", "maximum": "5"}},
        "FromZero": {"unit": {"baseUnit": "V", "minimum": "0", "maximum": "4"}}})");
    const struct
    {
        const char *name;
        double start;
    } rows[] = {{"Positive", 2}, {"FromZero", 0}};
    for (const auto &row : rows) {
        Utilities::Widgets::NumericLabel label;
        // 7 lies above both ranges. Were it kept or clamped to the nearest end, the label would
        // show 7, 5 or 4, so 2 and 0 can only come from setup() choosing the start itself.
        label.setValue(7);
        EXPECT_TRUE(label.setup(specifications.context, row.name, {})) << row.name;
        EXPECT_EQ(label.getValue(), row.start) << row.name;
    }
}

// Walks one label through its menu states: automatic at first, then a fixed prefix, automatic
// again, and fixed once more. A second setup() on the same label then covers a unit with a single
// prefix, where there is nothing to choose.
TEST(NumericLabel, FixedPrefixMenuListsTheEnabledPrefixesLargestFirst)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    // The prefixes are deliberately listed out of order, as none, M, k, so that the expected MV,
    // kV, V shows the menu sorting them by size.
    const NumericLabelTestsSpecifications specifications(R"({
        "KiloVolt": {"unit": {"baseUnit": "V", "inputPrefix": "k",
                              "allowedSiPrefixes": ["", "M", "k"],
                              "minimum": "0", "maximum": "1000"},
                     "format": {"default": "0;f;1"},
                     "visualization": {"availableRepresentations": ["bestFit", "fixedPrefix"]}},
        "SinglePrefix": {"unit": {"baseUnit": "V", "inputPrefix": "k", "allowedSiPrefixes": ["k"],
                                  "minimum": "0", "maximum": "1000"},
                         "visualization": {"availableRepresentations": ["fixedPrefix"]}}})");
    Utilities::Widgets::NumericLabel label;
    ASSERT_TRUE(label.setup(specifications.context, "KiloVolt", {}));
    // The menu and its actions are fetched once and used again after the second setup(), so the
    // test also relies on the label keeping these objects and changing only their state.
    QMenu *menu = NumericLabelTestsConversionMenu(label);
    ASSERT_NE(menu, nullptr);
    QAction *automatic = NumericLabelTestsAction(menu, "Automatic Conversion");
    QAction *fixed = NumericLabelTestsAction(menu, "Fixed Conversion");
    EXPECT_TRUE(automatic->isVisible());
    EXPECT_TRUE(automatic->isChecked());
    ASSERT_TRUE(fixed->isVisible());
    ASSERT_NE(fixed->menu(), nullptr);
    QStringList texts;
    QString checked;
    for (QAction *action : fixed->menu()->actions()) {
        texts << action->text();
        if (action->isChecked())
            checked = action->text();
    }
    EXPECT_EQ(texts, QStringList({"MV", "kV", "V"}));
    EXPECT_EQ(checked, "kV") << "the input prefix";

    // The value is given in the input prefix: 2.5 stands for 2.5 kV.
    label.setValue(2.5);
    EXPECT_EQ(label.label()->text(), label.getConverter().convertValue(2.5));
    // The last entry is the plain "V", so 2.5 kV becomes 2500 V, and the format "0;f;1" gives it
    // one decimal: "2500.0 V".
    fixed->menu()->actions().last()->trigger();
    EXPECT_TRUE(fixed->isChecked());
    EXPECT_EQ(label.label()->text(), "2500.0 V");
    automatic->trigger();
    EXPECT_NE(label.label()->text(), "2500.0 V");
    // Triggers the "Fixed Conversion" entry itself rather than a prefix below it, so the label has
    // to remember V from before.
    fixed->trigger();
    EXPECT_EQ(label.label()->text(), "2500.0 V") << "the prefix picked last";

    ASSERT_TRUE(label.setup(specifications.context, "SinglePrefix", {}));
    EXPECT_FALSE(automatic->isVisible());
    EXPECT_FALSE(fixed->isVisible());
    EXPECT_TRUE(fixed->isChecked()) << "chosen although hidden";
    EXPECT_TRUE(fixed->menu()->actions().isEmpty());
}

// After a language switch the value shown is written with the new language's numbers at once,
// not only when the next value comes.
TEST(NumericLabel, ALanguageChangeRewritesTheValueInTheNewLanguage)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    // German writes a decimal comma, which makes the two languages tell apart in the text: "2,50
    // kV" against "2.50 kV".
    ConversionTesting::PinnedLocale pinned(QLocale(QLocale::German, QLocale::Germany));
    const NumericLabelTestsSpecifications specifications(R"({
        "KiloVolt": {"unit": {"baseUnit": "V", "inputPrefix": "k", "allowedSiPrefixes": ["k"],
                              "minimum": "0", "maximum": "1000"},
                     "format": {"default": "0;f;2"}}})");
    Utilities::Widgets::NumericLabel label;
    ASSERT_TRUE(label.setup(specifications.context, "KiloVolt", {}));
    label.setValue(2.5);
    EXPECT_EQ(label.label()->text(), "2,50 kV");
    // The new language has to be in place before the event is sent, because the label rewrites its
    // text while handling the event.
    qApp->setProperty("current_language", QVariant::fromValue(QLocale(QLocale::English)));
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers directly and returns after the handler, so the text can be checked
    // without running an event loop.
    QCoreApplication::sendEvent(&label, &change);
    EXPECT_EQ(label.label()->text(), "2.50 kV");
}

// Covers a label whose setup() fails: it stays usable and shows the bare number.
TEST(NumericLabel, UnknownSpecificationShowsPlainValues)
{
    Utilities::Widgets::NumericLabel label;
    EXPECT_EQ(label.label()->text(), QStringLiteral("test"));
    EXPECT_TRUE(label.getConverter().isDefault());

    const auto reader = std::make_shared<const Shared::GuiContexts::PrefixedGuiContexts>(
        QStringList{QStringLiteral("numeric_label_tests")});
    EXPECT_FALSE(label.setup(reader, QStringLiteral("NoSuchConversion"), {}));
    EXPECT_EQ(label.getValue(), 0);

    label.setValue(12);
    EXPECT_EQ(label.getValue(), 12.0);
    EXPECT_FALSE(label.label()->text().isEmpty());
    EXPECT_EQ(label.label()->text().toDouble(), 12.0);

    EXPECT_FALSE(label.setup(reader, QStringLiteral("NoSuchConversion"), {}));
    EXPECT_EQ(label.getValue(), 12.0) << "the same identification must not reset the value";
}

// Each added sub menu goes to the top of the conversion menu together with a separator below it,
// so the latest one comes first.
TEST(NumericLabel, CustomSubMenusStackOnTopAndLeaveConversionAlone)
{
    Utilities::Widgets::NumericLabel label;
    QMenu *menu = NumericLabelTestsConversionMenu(label);
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> before = menu->actions();
    ASSERT_EQ(before.size(), 4);
    EXPECT_TRUE(before.first()->isSeparator());
    EXPECT_TRUE(NumericLabelTestsAction(menu, QStringLiteral("No Conversion"))->isChecked());

    // A null menu is refused and leaves the menu as it was, without a stray separator.
    EXPECT_FALSE(label.addCustomSubMenu(nullptr));
    EXPECT_EQ(menu->actions(), before);

    // Both menus are declared after the label and so are destroyed before it. In the other order,
    // a label that had become their parent would try to delete objects on the stack.
    QMenu first(QStringLiteral("first"));
    QAction *custom = first.addAction(QStringLiteral("custom"));
    QMenu second(QStringLiteral("second"));
    ASSERT_TRUE(label.addCustomSubMenu(&first));
    ASSERT_TRUE(label.addCustomSubMenu(&second));
    const QList<QAction *> after = menu->actions();
    // Two sub menus with one separator each add four entries to the former four, giving eight.
    ASSERT_EQ(after.size(), before.size() + 4);
    EXPECT_EQ(after.at(0), second.menuAction());
    EXPECT_TRUE(after.at(1)->isSeparator());
    EXPECT_EQ(after.at(2), first.menuAction());
    EXPECT_TRUE(after.at(3)->isSeparator());
    EXPECT_EQ(after.mid(4), before);

    label.setValue(3.5);
    const QString text = label.label()->text();
    // A QMenu also emits triggered() for actions of its sub menus. Emitting it directly stands in
    // for a click on "custom", which the label must not take for a choice of conversion.
    Q_EMIT menu->triggered(custom);
    EXPECT_EQ(label.label()->text(), text);
    EXPECT_TRUE(NumericLabelTestsAction(menu, QStringLiteral("No Conversion"))->isChecked());
}
