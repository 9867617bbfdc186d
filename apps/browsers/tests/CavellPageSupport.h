/*
 * Loads the application, switches it to one page and lets a test work that page through its own
 * widgets. `CavellPage::Open` picks the page by writing the mode attribute and waits for the page
 * stack to follow; `AttributesPage` adds tree lookups, menus and editing on top. The free
 * functions build answers for a `ModalScript`, each handling one kind of modal dialog. `page`
 * stays null when loading or switching fails, so a test checks it before using the widgets.
 */
#pragma once

#include "BrowsersTestSupport.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>

namespace BrowsersTests {

// Cavell shown on a page, driven through its widgets.
struct CavellPage
{
    LoadedApplication application;
    QWidget *page = nullptr;

    static CavellPage Open(const QString &mode, const QString &pageName)
    {
        CavellPage opened;
        opened.application = LoadApplicationOf(QStringLiteral("Cavell"));
        if (!opened.application.main)
            return opened;
        // The path of the mode attribute comes from the loaded application's context, so loading
        // has to come first.
        Testing::WriteAttribute(Testing::AppConfig(),
                                StatePath(opened.application.context, "Cavell"), mode);
        auto *stack = Find<QStackedWidget>(opened.application.main, "appConfigPages");
        QWidget *wanted = Find<QWidget>(opened.application.main, pageName);
        if (Testing::WaitUntil([&] { return stack->currentWidget() == wanted; }))
            opened.page = wanted;
        return opened;
    }
};

// The attributes page.
struct AttributesPage : CavellPage
{
    QTreeView *tree = nullptr;
    QLineEdit *search = nullptr;

    static AttributesPage Open()
    {
        AttributesPage opened;
        // Assigns only the base part of `opened`; the tree and the search field are then looked up
        // on its page.
        static_cast<CavellPage &>(opened) = CavellPage::Open("attributes", "pageAttributes");
        opened.tree = Find<QTreeView>(opened.page, "treeView");
        opened.search = Find<QLineEdit>(opened.page, "edtSearchPath");
        return opened;
    }

    void read(const QString &pattern)
    {
        search->setText(pattern);
        Click(page, "btnReadAttribute");
    }

    // The cell of the item at the full path; invalid when the tree does not show it.
    QModelIndex cell(const QString &path, int column = 0) const
    {
        // Goes down one level per path element, starting at the invalid root index: "a.b" finds
        // row "a" at the top, then "b" among its children. Of rows with equal names the first is
        // taken.
        const QAbstractItemModel *model = tree->model();
        QModelIndex current;
        for (const QString &element : path.split('.')) {
            QModelIndex next;
            for (int row = 0; row < model->rowCount(current) && !next.isValid(); ++row) {
                const QModelIndex candidate = model->index(row, 0, current);
                if (candidate.data().toString() == element)
                    next = candidate;
            }
            if (!next.isValid())
                return {};
            current = next;
        }
        // The walk stays in column 0, which carries the children; the asked column is applied only
        // at the end.
        return current.sibling(current.row(), column);
    }

    // A path that is not shown gives an empty string, just like an empty value.
    QString valueText(const QString &path) const { return cell(path, 1).data().toString(); }

    void select(const QString &path)
    {
        tree->selectionModel()->select(cell(path), QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    }

    // Runs the context menu of the row at the path with the answers.
    int menu(const QString &path, QList<ModalScript::Answer> answers)
    {
        select(path);
        ModalScript script(std::move(answers));
        // The signal carries no position of the row, so the selection made above has to tell which
        // row is meant. The script already exists here, ready for the menu.
        Q_EMIT tree->customContextMenuRequested(QPoint());
        EXPECT_EQ(script.unexpected(), 0);
        return script.answered();
    }

    // Opens the in-place editor of the value at the path (F2).
    QWidget *edit(const QString &path)
    {
        select(path);
        QTest::keyClick(page, Qt::Key_F2);
        // Null when F2 opened no editor in the value column.
        return tree->indexWidget(cell(path, 1));
    }
};

// The answer runs after this function has returned, so it keeps its own copy of the file name.
inline ModalScript::Answer ChooseFile(const QString &file)
{
    return [file](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        ASSERT_NE(dialog, nullptr);
        // Typed as a full path; the caller reads the selection of the accepted dialog.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(file);
        // `done` is protected in `QFileDialog` but public in `QDialog`, hence the cast. It also
        // passes over the checks that `accept` makes on the typed name.
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    };
}

inline ModalScript::Answer EnterText(const QString &text)
{
    return [text](QWidget *widget) {
        auto *dialog = qobject_cast<QInputDialog *>(widget);
        ASSERT_NE(dialog, nullptr);
        dialog->setTextValue(text);
        dialog->accept();
    };
}

inline ModalScript::Answer PasteAs(const QString &name, bool asChild)
{
    return [name, asChild](QWidget *widget) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit *>()->setText(name);
        // Radio buttons under one parent exclude each other by default, and the checked one cannot
        // be unchecked directly. Setting them all still works: for `asChild` false, checking the
        // other button clears "Child".
        for (auto *button : dialog->findChildren<QRadioButton *>())
            button->setChecked((button->text() == "Child") == asChild);
        dialog->accept();
    };
}

inline ModalScript::Answer PressButton(QMessageBox::StandardButton button)
{
    return [button](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        ASSERT_NE(box, nullptr);
        // A real click makes the box report this button as its result, which `accept` would not
        // do.
        box->button(button)->click();
    };
}

} // namespace BrowsersTests
