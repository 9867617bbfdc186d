#include "AppConfigDataAccessWidget.h"

#include "Widgets/AttributeValueWrite.h"
#include "Widgets/CheckBoxWidget.h"
#include "Widgets/DateTimeEditWidget.h"
#include "Widgets/LineEditWidget.h"
#include "Widgets/ListWidget.h"

#include <Utilities/CoreLibrary.h>
#include <Utilities/ModelViews/AdvancedAttributeModel.h>
#include <Utilities/ModelViews/AttributeTreeViewModelUtils.h>
#include <Utilities/ModelViews/Widgets/AttributeTreeModelInputDialogs.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

AppConfigDataAccessWidget::AppConfigDataAccessWidget(QWidget *parent)
    : QTableView(parent)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_model(std::make_shared<Utilities::ModelViews::AdvancedAttributeModel>(this))
    , m_dialogs(new Utilities::ModelViews::Widgets::AttributeTreeModelInputDialogs(parent))
    , m_utilities(std::make_shared<Utilities::ModelViews::AttributeTreeViewModelUtils>())
{
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setModel(m_model.get());
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(this, &QWidget::customContextMenuRequested, this,
            &AppConfigDataAccessWidget::onCustomContextMenu);
    setAlternatingRowColors(true);
    setStyleSheet(QStringLiteral("alternate-background-color: white; background-color: grey;"));
}

// The model goes first, while the view is still whole; as a Qt child it then leaves its parent.
AppConfigDataAccessWidget::~AppConfigDataAccessWidget()
{
    setModel(nullptr);
    m_model.reset();
}

void AppConfigDataAccessWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier)
        selectAll();
    else if (event->key() == Qt::Key_Delete)
        onAttributeDeleteSelected();
    else if (event->key() == Qt::Key_F2)
        onAttributeUpdateSelected();
}

void AppConfigDataAccessWidget::mouseDoubleClickEvent(QMouseEvent *mouseEvent)
{
    Q_UNUSED(mouseEvent)
    onAttributeUpdateSelected();
}

void AppConfigDataAccessWidget::onCustomContextMenu(const QPoint &point)
{
    Q_UNUSED(point)
    const QModelIndexList selected = selectedIndexes();
    const bool counts = !selected.isEmpty() && selected.last().isValid();
    QMenu menu(this);
    menu.addAction(QIcon(QStringLiteral(":/Cavell/Resources/open.png")), QStringLiteral("Load"),
                   this, &AppConfigDataAccessWidget::onLoadSelected);
    menu.addAction(QIcon(QStringLiteral(":/Cavell/Resources/save_as.png")),
                   QStringLiteral("Save As"), this, &AppConfigDataAccessWidget::onSaveAsSelected);
    menu.addAction(QIcon(QStringLiteral(":/Cavell/Resources/save.png")), QStringLiteral("Save"),
                   this, &AppConfigDataAccessWidget::onSaveSelected);
    if (counts) {
        menu.addAction(QIcon(QStringLiteral(":/Cavell/Resources/edit.png")), QStringLiteral("Edit"),
                       this, &AppConfigDataAccessWidget::onAttributeUpdateSelected);
        menu.addAction(QIcon(QStringLiteral(":/Cavell/Resources/delete.png")),
                       QStringLiteral("Remove Selected Node"), this,
                       &AppConfigDataAccessWidget::onAttributeDeleteSelected);
    }
    menu.exec(QCursor::pos());
}

void AppConfigDataAccessWidget::onAttributeUpdateSelected()
{
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty())
        return;
    const QModelIndex index = selected.last();
    if (!index.isValid() || index.column() != 1)
        return;
    QString path;
    QVariant value;
    if (getAttributePathAndValue(index, path, value))
        editAttributeBasedOnDataType(index, path, value);
}

bool AppConfigDataAccessWidget::getAttributePathAndValue(const QModelIndex &selectedIndex,
                                                         QString &attributeFullPath,
                                                         QVariant &attributeValue)
{
    QStringList elements;
    for (QModelIndex cell = selectedIndex.sibling(selectedIndex.row(), 4); cell.isValid();
         cell = cell.parent())
        elements.prepend(cell.data().toString());
    if (!m_repository)
        return false;
    attributeFullPath = m_repository->getPathFromPathElements(elements);
    if (attributeFullPath.isEmpty())
        return false;
    m_repository->getAttributesQueryInterface()->readAttributeValue(attributeFullPath,
                                                                    attributeValue, 0);
    return true;
}

void AppConfigDataAccessWidget::editAttributeBasedOnDataType(const QModelIndex &selectedIndex,
                                                             const QString &attributeFullPath,
                                                             QVariant &attributeValue)
{
    switch (attributeValue.userType()) {
    case QMetaType::Bool:
        showCheckBox(selectedIndex, attributeFullPath, attributeValue);
        break;
    case QMetaType::QStringList:
        showListView(selectedIndex, attributeFullPath, attributeValue);
        break;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        showDateTimeEdit(selectedIndex, attributeFullPath, attributeValue);
        break;
    case QMetaType::QByteArray:
        break;
    default:
        showLineEdit(selectedIndex, attributeFullPath, attributeValue);
        break;
    }
}

void AppConfigDataAccessWidget::showListView(const QModelIndex &selectedIndex,
                                             const QString &attributeFullPath,
                                             QVariant &attributeValue)
{
    Q_UNUSED(selectedIndex)
    m_openListEditor = new Widgets::ListWidget(nullptr, attributeFullPath, attributeValue);
    m_openListEditor->show();
}

void AppConfigDataAccessWidget::showLineEdit(const QModelIndex &selectedIndex,
                                             const QString &attributeFullPath,
                                             QVariant &attributeValue)
{
    Widgets::PlaceAttributeEditor<Widgets::LineEditWidget>(
        this, this, selectedIndex, attributeFullPath, attributeValue,
        &AppConfigDataAccessWidget::textEditingFinished);
}

void AppConfigDataAccessWidget::showCheckBox(const QModelIndex &selectedIndex,
                                             const QString &attributeFullPath,
                                             QVariant &attributeValue)
{
    Widgets::PlaceAttributeEditor<Widgets::CheckBoxWidget>(
        this, this, selectedIndex, attributeFullPath, attributeValue,
        &AppConfigDataAccessWidget::textEditingFinished);
}

void AppConfigDataAccessWidget::showDateTimeEdit(const QModelIndex &selectedIndex,
                                                 const QString &attributeFullPath,
                                                 QVariant &attributeValue)
{
    setColumnWidth(1, width() + 5);
    Widgets::PlaceAttributeEditor<Widgets::DateTimeEditWidget>(
        this, this, selectedIndex, attributeFullPath, attributeValue,
        &AppConfigDataAccessWidget::textEditingFinished);
}

void AppConfigDataAccessWidget::textEditingFinished()
{
    if (m_openListEditor)
        m_openListEditor->close();
    reset();
    setColumnWidth(1, width());
}

void AppConfigDataAccessWidget::onAttributeDeleteSelected()
{
    QList<int> rows;
    for (const QModelIndex &index : selectedIndexes()) {
        if (index.isValid() && !rows.contains(index.row()))
            rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (*row >= 0)
            m_model->removeRows(*row, 1, QModelIndex());
    }
}

void AppConfigDataAccessWidget::onLoadSelected()
{
    const QString caption = tr("Select File");
    const QString filter = tr(" Project File (*.dap)");
    const QString file =
        m_dialogs ? m_dialogs->showFileOpenDialog(caption, QString(), filter)
                  : Utilities::ModelViews::Widgets::AttributeTreeModelInputDialogs(nullptr)
                        .showFileOpenDialog(caption, QString(), filter);
    if (file.isEmpty())
        return;
    QString text;
    QString error;
    if (!m_utilities->readTextFile(file, text, error)) {
        Utilities::ModelViews::Widgets::AttributeTreeModelInputDialogs::ShowWarningMessage(
            this, QString(), error);
        return;
    }
    m_projectFile = file;
    const QStringList paths = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    if (!paths.isEmpty())
        m_model->loadCustomAttributeList(paths);
}

void AppConfigDataAccessWidget::writeProjectFile(const QString &fileName)
{
    const QString text = m_model->getAttributeFullPathList().join(QLatin1Char('\n'));
    if (!m_utilities->writeTxtFile(text, fileName))
        Utilities::ModelViews::Widgets::AttributeTreeModelInputDialogs::ShowWarningMessage(
            this, QString(), QStringLiteral("Unable to Save"));
}

void AppConfigDataAccessWidget::onSaveAsSelected()
{
    const QString caption = tr("Save As");
    const QString filter = tr(" Project File (*.dap)");
    const QString file =
        m_dialogs ? m_dialogs->showSaveAsDialog(caption, QString(), filter)
                  : Utilities::ModelViews::Widgets::AttributeTreeModelInputDialogs(nullptr)
                        .showSaveAsDialog(caption, QString(), filter);
    if (file.isEmpty())
        return;
    writeProjectFile(file);
    m_projectFile = file;
}

void AppConfigDataAccessWidget::onSaveSelected()
{
    if (m_projectFile.isEmpty()) {
        onSaveAsSelected();
        return;
    }
    writeProjectFile(m_projectFile);
}
