/*
 * Asks for names, values, files and confirmations in modal dialogs and hands the answers back
 * through return values and reference arguments. The two hand-built forms, for creating and for
 * pasting an attribute, share the helpers at the top: one makes the row of buttons, one turns
 * typed text into a QVariant, one trims the name. The other methods wrap Qt's ready-made dialogs.
 * Events are served while a dialog waits, so other slots of the program can run before a call
 * returns.
 */
#include "AttributeTreeModelInputDialogs.h"

#include "Utilities/ModelViews/AttributeTreeViewModelUtils.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

namespace Utilities::ModelViews::Widgets {

namespace {

// The dialog owns the button box. Ok ends exec() with Accepted, Cancel with Rejected, which the
// callers test before they touch their reference arguments.
QDialogButtonBox *AttributeTreeModelInputDialogsButtons(QDialog &dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Horizontal, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

// typeIndex is a position in the combo box of showAttributeCreateDialog, so the cases and that
// list must keep the same order. Text that does not parse as a number becomes 0: "12" gives 12 as
// Int, "1.5" gives 0.
QVariant AttributeTreeModelInputDialogsValue(const QString &text, int typeIndex)
{
    switch (typeIndex) {
    case 0:
        return text.toInt(nullptr, 10);
    case 1:
        return text.toDouble();
    case 2:
        return text;
    case 3:
        // Everything but an empty text, "0" and "false" in any letter case counts as true: "FALSE"
        // gives false, "no" and "00" give true.
        return !(text.isEmpty() || text == QLatin1String("0") ||
                 text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    case 4:
        // Empty parts and blanks are kept: "a,,b" gives three entries, and an empty text gives a
        // list with one empty entry.
        return text.split(QLatin1Char(','));
    default:
        // Index 5, Empty, ends here: an invalid QVariant, whatever was typed.
        return QVariant();
    }
}

QString AttributeTreeModelInputDialogsTrimmed(QString name)
{
    return AttributeTreeViewModelUtils::TrimAttributeName(name, QStringLiteral("."));
}

} // namespace

AttributeTreeModelInputDialogs::AttributeTreeModelInputDialogs(QWidget *parent) : QWidget(parent)
{}

bool AttributeTreeModelInputDialogs::showAttributeCreateDialog(QString &name, QVariant &value,
                                                               int &typeIndex)
{
    // The widgets below are children of this stack object and go with it, so their contents must
    // be read before the return.
    QDialog dialog(this);
    auto *layout = new QFormLayout(&dialog);
    auto *nameEdit = new QLineEdit(&dialog);
    auto *valueEdit = new QLineEdit(&dialog);
    auto *typeBox = new QComboBox(&dialog);
    typeBox->addItems({QStringLiteral("Int"), QStringLiteral("Double"), QStringLiteral("String"),
                       QStringLiteral("Boolean"), QStringLiteral("StringList"),
                       QStringLiteral("Empty")});
    layout->addRow(new QLabel(QStringLiteral("Create New Attribute:"), &dialog));
    layout->addRow(QStringLiteral("Name "), nameEdit);
    layout->addRow(QStringLiteral("Value"), valueEdit);
    layout->addRow(QStringLiteral("Data Type"), typeBox);
    layout->addRow(AttributeTreeModelInputDialogsButtons(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = AttributeTreeModelInputDialogsTrimmed(nameEdit->text());
    typeIndex = typeBox->currentIndex();
    value = AttributeTreeModelInputDialogsValue(valueEdit->text(), typeIndex);
    return true;
}

// name works both ways: it fills the edit field at first and receives the trimmed text on Ok.
bool AttributeTreeModelInputDialogs::showAttributePasteDialog(const QString &windowTitle,
                                                              const QString &labelText,
                                                              QString &name, bool &asChild)
{
    QDialog dialog(this);
    dialog.setWindowTitle(windowTitle);
    auto *layout = new QFormLayout(&dialog);
    auto *nameEdit = new QLineEdit(name, &dialog);
    auto *child = new QRadioButton(tr("Child"), &dialog);
    auto *sibling = new QRadioButton(tr("Sibbling"), &dialog);
    // Both buttons have the same parent, so checking one unchecks the other, and reading child
    // alone settles asChild.
    child->setAutoExclusive(true);
    sibling->setAutoExclusive(true);
    child->setChecked(true);
    layout->addRow(new QLabel(labelText, &dialog));
    layout->addRow(QString(), nameEdit);
    layout->addRow(new QLabel(QStringLiteral("Create Attribute As"), &dialog));
    layout->addRow(QString(), child);
    layout->addRow(QString(), sibling);
    layout->addRow(AttributeTreeModelInputDialogsButtons(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = AttributeTreeModelInputDialogsTrimmed(nameEdit->text());
    asChild = child->isChecked();
    return true;
}

// Escape answers No as well. Both answers are non-zero, so the result has to be compared with
// QMessageBox::Yes, not tested as a bool.
int AttributeTreeModelInputDialogs::showConfirmationDialog(const QString &text,
                                                           const QString &informativeText)
{
    QMessageBox box;
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return box.exec();
}

// An empty string means that the user cancelled.
QString AttributeTreeModelInputDialogs::showFileOpenDialog(const QString &caption,
                                                           const QString &directory,
                                                           const QString &filter)
{
    return QFileDialog::getOpenFileName(this, caption, directory, filter);
}

// Only chooses a path, without creating or writing the file; empty when the user cancelled.
QString AttributeTreeModelInputDialogs::showSaveAsDialog(const QString &caption,
                                                         const QString &directory,
                                                         const QString &filter)
{
    return QFileDialog::getSaveFileName(this, caption, directory, filter);
}

// ok tells a cancelled dialog from an accepted empty text, since both return an empty string.
QString AttributeTreeModelInputDialogs::showSingleTextDialog(const QString &title,
                                                             const QString &label,
                                                             const QString &text, bool &ok)
{
    return QInputDialog::getText(this, title, label, QLineEdit::Normal, text, &ok);
}

void AttributeTreeModelInputDialogs::ShowWarningMessage(QWidget *parent, const QString &title,
                                                        const QString &text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace Utilities::ModelViews::Widgets
