// The context menu of the attribute tree and its actions.
#include "Widgets/AttributeBrowserWidget.h"
#include "ui_AttributeBrowserWidget.h"

#include "BusyTask.h"
#include "Widgets/BackendCreateWidget.h"

#include <Shared/Logging/Log.h>

#include <Utilities/ModelViews/AttributeTreeViewModel.h>
#include <Utilities/ModelViews/AttributeTreeViewModelUtils.h>
#include <Utilities/ModelViews/Widgets/AttributeTreeModelInputDialogs.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QTreeView>

namespace Widgets {

namespace {

using AttributeBrowserDialogs = Utilities::ModelViews::Widgets::AttributeTreeModelInputDialogs;

} // namespace

// Takes the target from the tree's selection, not from the click position, and stores it in
// m_currentIndex. The action slots have no parameters and read their target from there, so it must
// be set before the menu opens.
void AttributeBrowserWidget::onCustomContextMenu(const QPoint &point)
{
    Q_UNUSED(point)
    QTreeView *view = m_ui->treeView;
    // Lives until the function returns, so it also spans menu.exec() and the action slots that run
    // inside it.
    const Utilities::ScopedSignalBlocker blocker(view);
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    // The entry before the last one is the target, so fewer than two selected cells open no menu.
    // With exactly two, at(2 - 2) takes the first.
    if (selected.size() < 2)
        return;
    m_currentIndex = selected.at(selected.size() - 2);
    if (!m_currentIndex.isValid())
        return;
    const bool backendRoot = isSelectedIndexIsBackendRoot(m_currentIndex);
    QMenu menu(this);
    // Hands back the new action so that an entry can be disabled where it is added. Only member
    // slots without parameters fit the pointer type.
    const auto add = [&menu, this](const char *icon, const char *text,
                                   void (AttributeBrowserWidget::*slot)()) {
        return menu.addAction(QIcon(QStringLiteral(":/Cavell/Resources/") + QLatin1String(icon)),
                              QLatin1String(text), this, slot);
    };
    add("toggle_expand.png", "Expand All", &AttributeBrowserWidget::onBtnExpandAllClicked);
    add("toggle.png", "Collapse All", &AttributeBrowserWidget::onBtnCollapseAllClicked);
    add("create.png", "New Attribute", &AttributeBrowserWidget::onBtnNewAttributeClicked);
    add("copy.png", "Copy Subtree", &AttributeBrowserWidget::onBtnCopyAttributeClicked);
    // Greyed out until onBtnCopyAttributeClicked sets m_copyPending; the paste clears it again.
    add("paste.png", "Paste Subtree", &AttributeBrowserWidget::onBtnPasteAttributeClicked)
        ->setEnabled(m_copyPending);
    add("delete.png", "Delete Subtree", &AttributeBrowserWidget::onBtnDeleteAttributeClicked);
    add("data_validation.png", "Add Validation",
        &AttributeBrowserWidget::onBtnAddValidationClicked);
    add("import.png", "Import", &AttributeBrowserWidget::onBtnImportClicked);
    add("export.png", "Export", &AttributeBrowserWidget::onBtnExportClicked);
    add("new_backend.png", "New Backend", &AttributeBrowserWidget::on_newBackendClicked);
    add("save_backend.png", "Save Backend", &AttributeBrowserWidget::on_saveBackendClicked)
        ->setEnabled(backendRoot);
    // Blocks until the menu closes, and the slot of the chosen action runs before it returns. The
    // selection is therefore cleared only after the action has finished, while m_currentIndex
    // keeps its value.
    menu.exec(QCursor::pos());
    view->clearSelection();
}

void AttributeBrowserWidget::onBtnExpandAllClicked()
{
    const Utilities::ScopedSignalBlocker blocker(m_ui->treeView);
    expandChildren(m_currentIndex);
}

void AttributeBrowserWidget::onBtnCollapseAllClicked()
{
    const Utilities::ScopedSignalBlocker blocker(m_ui->treeView);
    m_ui->treeView->collapse(m_currentIndex);
    // With the view's signals held back, collapse() cannot notify this slot, so it is called
    // directly to keep the widget's own record in step with the view.
    onIndexCollapsed(m_currentIndex);
}

void AttributeBrowserWidget::onBtnNewAttributeClicked()
{
    QString name;
    QVariant value;
    int typeIndex = 0;
    if (!m_inputDialogs || !m_inputDialogs->showAttributeCreateDialog(name, value, typeIndex) ||
        name.isEmpty() || !m_repository)
        return;
    // The new attribute becomes a child of the selected one: with "a.b" selected, the name "c"
    // gives "a.b.c".
    const QString path = pathOf(m_currentIndex) + QLatin1Char('.') + name;
    const bool result = m_repository->getAttributesManipulationInterface()->createAttribute(
        path, value, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
    MODULE_LOG().log() << "Attribute '" << path << "' Created With Result " << int(result);
    // The tree is read again only after a successful create, so a failure leaves the view as it
    // was and shows up just in the log.
    if (result)
        onBtnReadAttributeClicked();
}

// Copies no data yet. Only the source path and name are noted, and the subtree itself is read when
// the paste runs. A second Copy replaces the first.
void AttributeBrowserWidget::onBtnCopyAttributeClicked()
{
    m_copyPending = true;
    m_copySourcePath = pathOf(m_currentIndex);
    m_copySourceName = m_currentIndex.data().toString();
}

void AttributeBrowserWidget::onBtnPasteAttributeClicked()
{
    // Cleared before the dialog opens, so one Copy serves one Paste. Cancelling the dialog or
    // leaving the name empty uses it up as well, and the entry stays grey until the next Copy.
    m_copyPending = false;
    QString name = m_copySourceName;
    bool asChild = true;
    if (!m_inputDialogs ||
        !m_inputDialogs->showAttributePasteDialog(QString(), QStringLiteral("Attribute Name"), name,
                                                  asChild) ||
        name.isEmpty() || !m_currentIndex.isValid())
        return;
    {
        const Utilities::ScopedSignalBlocker blocker(m_ui->treeView);
        QString destination = pathOf(m_currentIndex);
        if (asChild) {
            destination += QLatin1Char('.') + name;
        } else {
            // As a sibling, the new name replaces the last part of the selected path: for "a.b.c"
            // and "x" the last dot is at 3, left(3) is "a.b" and the result is "a.b.x". A path
            // without a dot gives -1, so the name alone becomes a top-level path.
            const int dot = destination.lastIndexOf(QLatin1Char('.'));
            destination = dot >= 1 ? destination.left(dot) + QLatin1Char('.') + name : name;
        }
        m_treeModelUtils->copyAttribute(m_copySourcePath, destination);
    }
    onBtnReadAttributeClicked();
}

void AttributeBrowserWidget::onBtnDeleteAttributeClicked()
{
    // The path is worked out once, so the text the user confirms and the subtree that is deleted
    // are the same. Any answer other than Yes, or missing dialogs, keeps the subtree.
    const QString path = pathOf(m_currentIndex);
    if (!m_inputDialogs ||
        m_inputDialogs->showConfirmationDialog(
            QStringLiteral("Do You Want To Delete The Attribute ?"), path) != QMessageBox::Yes)
        return;
    {
        // The inner block ends this blocker before the tree is read again below.
        const Utilities::ScopedSignalBlocker blocker(m_ui->treeView);
        m_treeModelUtils->deleteAttributeTree(path);
    }
    onBtnReadAttributeClicked();
}

void AttributeBrowserWidget::onBtnAddValidationClicked()
{
    const QString path = pathOf(m_currentIndex);
    bool ok = false;
    const QString name = m_inputDialogs
                             ? m_inputDialogs->showSingleTextDialog(
                                   QString(), QStringLiteral("Validation Name"), QString(), ok)
                             : QString();
    // Without dialogs ok keeps its initial false, so this test covers that case as well as a
    // cancelled dialog.
    if (!ok || !m_repository)
        return;
    // A return value of 0 counts as failure, anything else as success. The result goes only to the
    // log, and the tree is not read again.
    const bool result =
        m_repository->getAttributeValidationInterface()->addValidation(path, name) != 0;
    MODULE_LOG().log() << "Validation Added for Attribute '" << path
                       << "' with result = " << int(result);
}

void AttributeBrowserWidget::onBtnImportClicked()
{
    if (!m_inputDialogs)
        return;
    const QString file = m_inputDialogs->showFileOpenDialog(
        QStringLiteral("Select File"), QString(), QStringLiteral("Json File (*.json)"));
    if (file.isEmpty())
        return;
    bool ok = false;
    // The selected path is only the suggestion; the user may type another target, even one outside
    // the selected subtree.
    QString importPath = m_inputDialogs->showSingleTextDialog(
        QString(), QStringLiteral("Import Path"), pathOf(m_currentIndex), ok);
    if (!ok)
        return;
    // Dots at either end would make empty path parts. "..a.b." becomes "a.b", while "." shrinks to
    // nothing and ends the import below.
    while (importPath.startsWith(QLatin1Char('.')))
        importPath.remove(0, 1);
    while (importPath.endsWith(QLatin1Char('.')))
        importPath.chop(1);
    if (importPath.isEmpty())
        return;
    QString error;
    bool imported = false;
    {
        const Utilities::ScopedSignalBlocker blocker(m_ui->treeView);
        imported = m_treeModelUtils->importAttributeFromJson(file, importPath, error);
    }
    if (imported)
        onBtnReadAttributeClicked();
    else
        AttributeBrowserDialogs::ShowWarningMessage(this, QString(), error);
}

void AttributeBrowserWidget::onBtnExportClicked()
{
    if (!m_inputDialogs)
        return;
    const QString file =
        m_inputDialogs->showSaveAsDialog(QStringLiteral("Save As"), QString(),
                                         QStringLiteral("Json File(*.json);;Test File(*.txt)"));
    if (file.isEmpty())
        return;
    const QString path = pathOf(m_currentIndex);
    QString error;
    // The typed file name picks the format, not the filter chosen in the dialog. The comparison is
    // case-sensitive, so "x.txt" is written as text, while "x.json", "x.TXT" and a name without an
    // extension are written as JSON.
    const bool exported = file.endsWith(QLatin1String(".txt"))
                              ? m_treeModelUtils->exportAttributeToTxtFile(file, path, error)
                              : m_treeModelUtils->exportAttributeToJson(file, path, error);
    if (!exported)
        AttributeBrowserDialogs::ShowWarningMessage(this, QString(), error);
}

void AttributeBrowserWidget::on_newBackendClicked()
{
    // The window is not modal and no pointer to it is kept, so WA_DeleteOnClose is what frees it.
    // With this widget as the receiver, Qt drops the connection if the page goes away first.
    auto *dialog = new BackendCreateWidget(nullptr, pathOf(m_currentIndex));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &BackendCreateWidget::backendCreatedSuccess, this,
            &AttributeBrowserWidget::onBtnReadAttributeClicked);
    dialog->show();
}

void AttributeBrowserWidget::on_saveBackendClicked()
{
    // A request made during a running save is dropped, not queued.
    if (m_backendSaving->isRunning())
        return;
    // Root paths and backend names are parallel lists: the position of the path selects the name.
    // For a path that is no backend root indexOf gives -1 and value() returns an empty name; the
    // menu enables this action only for roots.
    const QString name =
        m_lstBackendNames.value(m_lstBackendRootPaths.indexOf(pathOf(m_currentIndex)));
    // Captures the name by value because it is called after this function has returned.
    const auto logResult = [name](bool result) {
        MODULE_LOG().log() << "Backend :- '" << name << "' Updated With Result: " << int(result);
    };
    if (!m_repository) {
        logResult(false);
        return;
    }
    // The backend may wait for its store (a file another program holds, a remote peer): the
    // menu returns at once and the result is logged when it comes.
    m_backendSaving->start(
        tr("Saving Backend. Please Wait..."),
        [repository = m_repository, name] {
            // Works on its own copies of the shared pointer and the name. The repository thus
            // stays alive until the save ends, and the worker never touches the widget or its
            // lists.
            return repository->getBackendInterface()->saveBackend(name);
        },
        logResult);
}

} // namespace Widgets
