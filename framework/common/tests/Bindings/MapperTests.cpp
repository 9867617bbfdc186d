/*
 * Drives the mappers that tie a Qt widget to an attribute, from both ends: a widget is clicked or
 * edited and the attribute is read, or the attribute is written and the widget is watched. Most
 * effects arrive later than the call that causes them and are awaited with WaitUntil; a check
 * without a wait means that the effect must be there when the call returns. The widgets are locals
 * declared before their mapper, so the mapper is destroyed first and never outlives the widget it
 * is attached to.
 */
#include "Bindings/BindingsTestSupport.h"

#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/ButtonCheckedFlagToAttributeValueMapper.h>
#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/ComboBoxToAttributeMapper.h>
#include <Utilities/LineEditToAttributeMapper.h>

#include "Testing/LogCapture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace BindingsTests {
namespace {

using Utilities::CheckBoxToAttributeMapper;
using Utilities::LineEditToAttributeMapper;

// The parent path and the attribute name of a fresh attribute path.
QPair<QString, QString> MapperTestsSplit(const QString &path)
{
    // Splits at the last dot: "a.b.c" gives "a.b" and "c".
    return {path.section('.', 0, -2), path.section('.', -1)};
}

TEST(CheckBoxToAttributeMapper, FollowsItsAttributeAndWritesClicks)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = UniquePath("check");
    ASSERT_TRUE(CreateAttribute(path, true));
    QCheckBox widget;
    QCheckBox *box = &widget;
    const auto [parent, name] = MapperTestsSplit(path);
    CheckBoxToAttributeMapper mapper(nullptr, AppConfig(), box, parent, name, false,
                                     CheckBoxToAttributeMapper::AttributeToWidget);
    // The box starts unchecked and the attribute holds true. There is no wait, so the constructor
    // itself has to bring the value into the box.
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(WriteAttribute(path, false), Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([&] { return !box->isChecked(); }));

    // The mapper writes with the first update point: the value is stored a little later.
    box->click();
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(path) == QVariant(true); }));

    // Emitting the state signal writes as a click does.
    Q_EMIT mapper.changeCheckBoxState(Qt::Unchecked);
    // The click left the attribute at true, so reaching false shows that the emitted state was
    // written.
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(path) == QVariant(false); }));
}

TEST(CheckBoxToAttributeMapper, StaysDisabledAndSilentUntilItsAttributeIsCreated)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = UniquePath("waiting");
    QCheckBox widget;
    // The mapper below gets an empty attribute name, so the widget's object name has to supply the
    // last part of the path.
    widget.setObjectName(path.section('.', -1));
    // Has to be set before the mapper is built, because the warning about tristate boxes comes
    // from the constructor.
    widget.setTristate(true);
    QCheckBox *box = &widget;
    Testing::LogCapture capture;
    CheckBoxToAttributeMapper mapper(nullptr, AppConfig(), box, path.section('.', 0, -2), QString(),
                                     false, CheckBoxToAttributeMapper::AttributeToWidget);
    EXPECT_TRUE(capture.contains("CheckBoxToAttributeMapper() the provided check box is a tristate "
                                 "checkbox, tristate is mapped to the checked state if the "
                                 "attribute is accessed through a boolean value!"));
    EXPECT_FALSE(box->isEnabled());
    // setCheckState() also works on a disabled box, where click() would do nothing. The change
    // must neither write nor create the attribute.
    box->setCheckState(Qt::Checked);
    EXPECT_FALSE(ReadAttribute(path).isValid());

    // Enabled by the creation; the value then comes as the first report of the attribute.
    ASSERT_TRUE(CreateAttribute(path, false));
    // The box was left checked above, so turning unchecked shows that the attribute's value wins
    // over the state the widget had while it waited.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return box->isEnabled() && box->checkState() == Qt::Unchecked; }));
    // The attribute holds a boolean, so the partial state is stored as true, just like the checked
    // one.
    box->setCheckState(Qt::PartiallyChecked);
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(path) == QVariant(true); }));
}

TEST(CheckBoxToAttributeMapper, WidgetToAttributeWritesTheBoxAtOnce)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = UniquePath("pushed");
    ASSERT_TRUE(CreateAttribute(path, false));
    QCheckBox widget;
    // Box and attribute start with different values, so the result shows which side was copied to
    // the other.
    widget.setChecked(true);
    QCheckBox *box = &widget;
    const auto [parent, name] = MapperTestsSplit(path);
    const CheckBoxToAttributeMapper mapper(nullptr, AppConfig(), box, parent, name, false,
                                           CheckBoxToAttributeMapper::WidgetToAttribute);
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(path) == QVariant(true); }));
    // The old false must not come back to the box once its own state has been written.
    EXPECT_TRUE(box->isChecked());
}

TEST(LineEditToAttributeMapper, CreatesItsAttributeWritesOnEnterAndFollowsUpdates)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = UniquePath("edit");
    // The attribute does not exist yet, and this text becomes its first value even though the
    // direction is AttributeToWidget. The check box mapper, in contrast, waits for someone else to
    // create its attribute.
    QLineEdit widget(QStringLiteral("first"));
    widget.setObjectName(path.section('.', -1));
    QLineEdit *edit = &widget;
    const LineEditToAttributeMapper mapper(nullptr, AppConfig(), edit, path.section('.', 0, -2),
                                           QString(), LineEditToAttributeMapper::AttributeToWidget);
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(path) == QVariant("first"); }));
    EXPECT_EQ(WriteAttribute(path, QStringLiteral("remote")),
              Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([&] { return edit->text() == "remote"; }));

    // Changing the text alone writes nothing; the value goes out with returnPressed, which is
    // emitted by hand here instead of sending a key event.
    edit->setText(QStringLiteral("typed"));
    EXPECT_EQ(ReadAttribute(path), QVariant("remote"));
    Q_EMIT edit->returnPressed();
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(path) == QVariant("typed"); }));
}

TEST(LineEditToAttributeMapper, TakesAnExistingValueOrPushesItsOwn)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    for (const auto direction : {LineEditToAttributeMapper::AttributeToWidget,
                                 LineEditToAttributeMapper::WidgetToAttribute}) {
        const QString path = UniquePath("existing_text");
        ASSERT_TRUE(CreateAttribute(path, QStringLiteral("stored")));
        QLineEdit widget(QStringLiteral("shown"));
        QLineEdit *edit = &widget;
        const auto [parent, name] = MapperTestsSplit(path);
        const LineEditToAttributeMapper mapper(nullptr, AppConfig(), edit, parent, name, direction);
        // Both sides must end with the same text. Starting from "stored" in the attribute and
        // "shown" in the edit, AttributeToWidget leaves "stored" in both and WidgetToAttribute
        // leaves "shown".
        const QString expected =
            direction == LineEditToAttributeMapper::AttributeToWidget ? "stored" : "shown";
        EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(path) == QVariant(expected); }))
            << direction;
        // Read without a wait of its own: in the AttributeToWidget case the attribute already
        // holds the expected text, so the edit must have been filled by the constructor.
        EXPECT_EQ(edit->text(), expected) << direction;
    }
}

TEST(ButtonCheckedFlagToAttributeValueMapper, WritesClicksAndFollowsItsAttribute)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = UniquePath("toggle");
    ASSERT_TRUE(CreateAttribute(path, false));
    QPushButton button;
    // Without this the button could not take the checked state that the attribute asks for.
    button.setCheckable(true);
    const Utilities::ButtonCheckedFlagToAttributeValueMapper mapper(nullptr, AppConfig(), path,
                                                                    &button);
    EXPECT_EQ(mapper.getAttributePath(), path);
    EXPECT_EQ(WriteAttribute(path, true), Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([&] { return button.isChecked(); }));

    // A click that unchecks writes false.
    for (const bool checked : {false, true}) {
        // The button is checked at this point, so the first click stores false and the second
        // stores true again.
        button.click();
        EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(path) == QVariant(checked); }));
    }

    // Without a repository the mapper is not valid and drops the path it was given.
    const Utilities::ButtonCheckedFlagToAttributeValueMapper inert(nullptr, nullptr, path, &button);
    EXPECT_FALSE(inert.isValid());
    EXPECT_EQ(inert.getAttributePath(), QString());
}

TEST(AbstractButtonsToAttributeValueMapper, WritesTheValueOfTheClickedButton)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = UniquePath("choice");
    // Starts with a text that belongs to neither button, so the first click is a real change.
    ASSERT_TRUE(CreateAttribute(path, QString()));
    QRadioButton low;
    QRadioButton high;
    QRadioButton other;
    Utilities::AbstractButtonsToAttributeValueMapper mapper(nullptr, AppConfig(), path);
    EXPECT_TRUE(mapper.addButtonToValueMapping(&low, QStringLiteral("low")));
    EXPECT_TRUE(mapper.addButtonToValueMapping(&high, QStringLiteral("high")));
    EXPECT_FALSE(mapper.addButtonToValueMapping(nullptr, QStringLiteral("none")));

    high.click();
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(path) == QVariant("high"); }));
    low.click();
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(path) == QVariant("low"); }));

    // Removal reports whether the button was mapped: false for one that was never added, and false
    // again for a second removal of the same button.
    EXPECT_FALSE(mapper.removeButtonFromMapping(&other));
    EXPECT_TRUE(mapper.removeButtonFromMapping(&high));
    EXPECT_FALSE(mapper.removeButtonFromMapping(&high));
    EXPECT_TRUE(mapper.removeButtonFromMapping(&low));

    // With an empty path there is nothing to write to, so even a usable button is refused.
    Utilities::AbstractButtonsToAttributeValueMapper inert(nullptr, AppConfig(), QString());
    EXPECT_FALSE(inert.addButtonToValueMapping(&low, QStringLiteral("low")));
}

TEST(AbstractButtonsToAttributeValueMapper, ClicksAreStoredInTheirOrderBeforeTheClickReturns)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = UniquePath("order");
    ASSERT_TRUE(CreateAttribute(path, QString()));
    QPushButton first;
    QPushButton second;
    Utilities::AbstractButtonsToAttributeValueMapper mapper(nullptr, AppConfig(), path);
    ASSERT_TRUE(mapper.addButtonToValueMapping(&first, QStringLiteral("first")));
    ASSERT_TRUE(mapper.addButtonToValueMapping(&second, QStringLiteral("second")));
    // Repeated, because writes that overtake each other would not show up in every round.
    for (int round = 0; round < 20; ++round) {
        first.click();
        // Read without a wait: click() may return only after the value is stored. A write still
        // under way would leave the text from before, such as "second" from the previous round.
        ASSERT_EQ(ReadAttribute(path).toString(), "first") << round;
        // Writes "first" once more, directly followed by "second". If the two were stored out of
        // order, "first" would remain.
        first.click();
        second.click();
        ASSERT_EQ(ReadAttribute(path).toString(), "second") << round;
    }
}

TEST(ComboBoxToAttributeMapper, FillsEntriesFromTheListAttributeAndKeepsTheSelection)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = UniquePath("entries");
    // The empty parts between and after the separators must not become entries: "a;;b;" fills the
    // box with just "a" and "b".
    ASSERT_TRUE(CreateAttribute(path, QStringLiteral("a;;b;")));
    QComboBox widget;
    QComboBox *combo = &widget;
    const auto [parent, name] = MapperTestsSplit(path);
    const Utilities::ComboBoxToAttributeMapper mapper(nullptr, AppConfig(), combo, parent, name);
    const auto entries = [combo] {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    };
    EXPECT_EQ(entries(), QStringList({"a", "b"}));
    // Selects the second entry on purpose. A refill that lost the selection would fall back to the
    // first entry, which will be "c" after the next write.
    combo->setCurrentText(QStringLiteral("b"));

    EXPECT_EQ(WriteAttribute(path, QStringLiteral("c;b")), Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([&] { return entries() == QStringList({"c", "b"}); }));
    // The selection is kept by its text: "b" is in the new list too, again at index 1.
    EXPECT_EQ(combo->currentText(), "b");
    EXPECT_EQ(combo->currentIndex(), 1);
}

} // namespace
} // namespace BindingsTests
