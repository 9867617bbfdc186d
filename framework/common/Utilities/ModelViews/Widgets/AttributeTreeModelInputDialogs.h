#pragma once

#include <Shared/Export.h>

#include <QVariant>
#include <QWidget>

namespace Utilities::ModelViews::Widgets {

// The small modal dialogs of the configuration browser and the attribute tree: each is built
// when called, runs modally and is gone when the call returns. A cancelled dialog leaves the
// reference arguments as they were.
class QUENBY_EXPORT AttributeTreeModelInputDialogs : public QWidget
{
    Q_OBJECT

public:
    explicit AttributeTreeModelInputDialogs(QWidget *parent);

    // Type indexes: 0 Int, 1 Double, 2 String, 3 Boolean, 4 StringList, 5 Empty.
    bool showAttributeCreateDialog(QString &name, QVariant &value, int &typeIndex);
    bool showAttributePasteDialog(const QString &windowTitle, const QString &labelText,
                                  QString &name, bool &asChild);
    // The standard button pressed (Yes or No).
    int showConfirmationDialog(const QString &text, const QString &informativeText);
    QString showFileOpenDialog(const QString &caption, const QString &directory,
                               const QString &filter);
    QString showSaveAsDialog(const QString &caption, const QString &directory,
                             const QString &filter);
    QString showSingleTextDialog(const QString &title, const QString &label, const QString &text,
                                 bool &ok);

    static void ShowWarningMessage(QWidget *parent, const QString &title, const QString &text);
};

} // namespace Utilities::ModelViews::Widgets
