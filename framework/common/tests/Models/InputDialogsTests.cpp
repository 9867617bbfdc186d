/*
 * Drives the attribute create and paste dialogs without a user and checks what they hand back
 * through their reference arguments. Each test first sets up a DialogScript and then calls a show
 * method, which blocks in the modal dialog until the script's timer fills in the widgets and
 * closes it. The script must exist before the show call, since nothing else would answer the
 * dialog.
 */
#include "Models/ModelsTestSupport.h"

#include <Utilities/ModelViews/Widgets/AttributeTreeModelInputDialogs.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace ModelsTests {
namespace {

using Utilities::ModelViews::Widgets::AttributeTreeModelInputDialogs;

// The lambda captures by copy because it runs later, from the script's timer. A failed ASSERT
// leaves only the lambda, so the dialog then stays open until DialogScript rejects it after five
// seconds.
DialogScript::Answer InputDialogsTestsCreate(const QString &name, const QString &value,
                                             const QString &type)
{
    return [=](QDialog *dialog) {
        const auto edits = dialog->findChildren<QLineEdit *>();
        ASSERT_EQ(2, edits.size());
        edits.at(0)->setText(name);
        edits.at(1)->setText(value);
        auto *types = dialog->findChild<QComboBox *>();
        ASSERT_EQ(6, types->count());
        types->setCurrentText(type);
        dialog->accept();
    };
}

TEST(AttributeTreeModelInputDialogs, CreateDialogConvertsTheValueTextByType)
{
    struct Case
    {
        QString type;
        QString text;
        int index;
        QVariant value;
    };
    // Each row gives type, text, expected combo box index and expected value. A number must parse
    // as a whole, so "12x" gives 0 and not 12. "FALSE", "0" and the empty text are false, while
    // other text such as "no" is true. Splitting keeps empty parts, and "Empty" drops the text.
    const QList<Case> cases = {{"Int", "12x", 0, 0},
                               {"Int", "-12", 0, -12},
                               {"Double", "2.5", 1, 2.5},
                               {"String", " a b ", 2, " a b "},
                               {"Boolean", "FALSE", 3, false},
                               {"Boolean", "0", 3, false},
                               {"Boolean", "", 3, false},
                               {"Boolean", "no", 3, true},
                               {"StringList", "a,,b", 4, QStringList({"a", "", "b"})},
                               {"StringList", "", 4, QStringList({""})},
                               {"Empty", "x", 5, QVariant()}};
    AttributeTreeModelInputDialogs dialogs(nullptr);
    for (const Case &test : cases) {
        SCOPED_TRACE((test.type + " " + test.text).toStdString());
        DialogScript script({InputDialogsTestsCreate(".a..b.", test.text, test.type)});
        QString name;
        // No row expects this text or the index -1, so an argument left unwritten shows up.
        QVariant value = "unchanged";
        int index = -1;
        ASSERT_TRUE(dialogs.showAttributeCreateDialog(name, value, index));
        // Empty path elements are dropped: ".a..b." becomes "a.b".
        EXPECT_EQ("a.b", name);
        EXPECT_EQ(test.index, index);
        EXPECT_EQ(test.value, value);
        // Comparing variants may convert between types, so 0 could pass for false; the type is
        // checked separately.
        EXPECT_EQ(test.value.userType(), value.userType());
    }

    // A rejected dialog must leave all three arguments as they were.
    DialogScript script({[](QDialog *dialog) { dialog->reject(); }});
    QString name = "kept";
    QVariant value = 1;
    int index = 2;
    EXPECT_FALSE(dialogs.showAttributeCreateDialog(name, value, index));
    EXPECT_EQ("kept", name);
    EXPECT_EQ(1, value);
    EXPECT_EQ(2, index);
}

TEST(AttributeTreeModelInputDialogs, PasteDialogOffersTheNameAndChildOrSibling)
{
    AttributeTreeModelInputDialogs dialogs(nullptr);
    QString shownName;
    // Starts false, so the final check also fails if no "Child" button was found.
    bool childPreselected = false;
    {
        DialogScript script({[&](QDialog *dialog) {
            EXPECT_EQ("Paste", dialog->windowTitle());
            auto *edit = dialog->findChild<QLineEdit *>();
            shownName = edit->text();
            edit->setText("..copy.");
            for (auto *button : dialog->findChildren<QRadioButton *>()) {
                if (button->text() == "Child")
                    childPreselected = button->isChecked();
                else if (button->text() == "Sibbling")
                    button->setChecked(true);
            }
            dialog->accept();
        }});
        // The name offered must be this one, and "..copy." must come back as "copy". Starting with
        // true makes the switch to the sibling button visible.
        QString name = "original";
        bool asChild = true;
        ASSERT_TRUE(dialogs.showAttributePasteDialog("Paste", "Attribute Name", name, asChild));
        EXPECT_EQ("copy", name);
        EXPECT_FALSE(asChild);
    }
    EXPECT_EQ("original", shownName);
    EXPECT_TRUE(childPreselected);

    DialogScript script({[](QDialog *dialog) { dialog->reject(); }});
    QString name = "original";
    bool asChild = false;
    EXPECT_FALSE(dialogs.showAttributePasteDialog("", "Attribute Name", name, asChild));
    EXPECT_EQ("original", name);
    EXPECT_FALSE(asChild);
}

} // namespace
} // namespace ModelsTests
