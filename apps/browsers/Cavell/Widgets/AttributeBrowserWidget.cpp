#include "Widgets/AttributeBrowserWidget.h"
#include "ui_AttributeBrowserWidget.h"

#include "AppConfigDataAccessWidget.h"
#include "BusyTask.h"
#include "Widgets/AttributeValueWrite.h"
#include "Widgets/CheckBoxWidget.h"
#include "Widgets/DateTimeEditWidget.h"
#include "Widgets/LineEditWidget.h"
#include "Widgets/ListWidget.h"

#include <Shared/Completer/LineEditCompleter.h>
#include <Shared/Completer/TreeModelCompleter.h>
#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/ModelViews/AttributeModel.h>
#include <Utilities/ModelViews/AttributeTreeViewModel.h>
#include <Utilities/ModelViews/AttributeTreeViewModelUtils.h>
#include <Utilities/ModelViews/Widgets/AttributeTreeModelInputDialogs.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <Bramlet/AppConfig/Interfaces/BackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Core/CoreLocalizationInterface.h>

#include <QComboBox>
#include <QDebug>
#include <QHeaderView>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QTreeView>

namespace Widgets {

namespace {

// The value as the details pane shows it.
QString AttributeBrowserValueText(const QVariant &value)
{
    QString text = value.userType() == QMetaType::QStringList
                       ? value.toStringList().join(QLatin1Char(','))
                       : value.toString();
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isNull() && !document.isEmpty())
        return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
    if (text.contains(QLatin1Char(';')) && text.contains(QLatin1Char('{')) &&
        text.contains(QLatin1Char('}')) && !text.contains(QLatin1Char('\n'))) {
        text.replace(QLatin1String(";"), QLatin1String(";\n\t"));
        text.replace(QLatin1String("{"), QLatin1String(" {\n\t"));
        text.replace(QLatin1String("}"), QLatin1String(" }\n\t"));
    }
    return text;
}

} // namespace

AttributeBrowserWidget::AttributeBrowserWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::AttributeBrowserWidget>())
    , m_localizationInterface(Utilities::GetLocalizationInterface())
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_treeModel(new Utilities::ModelViews::AttributeTreeViewModel(this))
    , m_treeModelUtils(std::make_shared<Utilities::ModelViews::AttributeTreeViewModelUtils>())
    , m_inputDialogs(new Utilities::ModelViews::Widgets::AttributeTreeModelInputDialogs(parent))
    , m_backendSaving(std::make_unique<BusyTask<bool>>(this))
{
    m_ui->setupUi(this);
    m_filters = {m_ui->cbFilter1, m_ui->cbFilter2, m_ui->cbFilter3, m_ui->cbFilter4};
    m_ui->treeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    QString separator;
    if (m_repository) {
        // As the debug stream writes a string list.
        QString names;
        QDebug(&names).nospace()
            << m_repository->getAttributeValidationInterface()->getValidationTypes();
        MODULE_LOG().debug()
            << "AttributeBrowserWidget::AttributeBrowserWidget() registered validation names: "
            << names;
        const auto attribute = m_repository->getAttributesQueryInterface()->getAttribute(
            m_repository->getPathFromPathElements({QStringLiteral("internal"),
                                                   QStringLiteral("repository"),
                                                   QStringLiteral("path_separator")}));
        if (attribute)
            separator = attribute->getValue<QString>(QString());
    }
    m_ui->edtSearchPath->setCompleter(new Shared::Completer::TreeModelCompleter(
        nullptr, m_ui->edtSearchPath, separator, Qt::CaseInsensitive));

    QTreeView *view = m_ui->treeView;
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setDragEnabled(true);
    view->setDropIndicatorShown(true);
    view->setAcceptDrops(true);
    view->setAutoExpandDelay(2000);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->header()->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->header()->setStretchLastSection(false);
    connect(view, &QWidget::customContextMenuRequested, this,
            &AttributeBrowserWidget::onCustomContextMenu);
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &) { onAttributeUpdateSelected(); });
    connect(view, &QAbstractItemView::clicked, this, &AttributeBrowserWidget::onTreeItemClicked);
    connect(view, &QTreeView::expanded, this, &AttributeBrowserWidget::onIndexExpanded);
    connect(view, &QTreeView::collapsed, this, &AttributeBrowserWidget::onIndexCollapsed);
    connect(m_treeModel, &Utilities::ModelViews::AttributeTreeViewModel::refreshAttributeTree, this,
            &AttributeBrowserWidget::onBtnReadAttributeClicked);
    connect(m_ui->btnReadAttribute, &QPushButton::clicked, this,
            &AttributeBrowserWidget::onBtnReadAttributeClicked);
    view->setModel(m_treeModel);

    m_ui->txtAttributeDetails->setAutoFormatting(QTextEdit::AutoAll);
    m_ui->txtAttributeDetails->setAcceptRichText(true);
    m_ui->txtAttributeDetails->setLineWrapMode(QTextEdit::WidgetWidth);
    for (QComboBox *filter : m_filters)
        filter->setEnabled(false);
}

AttributeBrowserWidget::~AttributeBrowserWidget()
{
    // Made on the parent, which may be none; gone already when the parent went first.
    delete m_inputDialogs.data();
}

QString AttributeBrowserWidget::pathOf(const QModelIndex &index) const
{
    return m_treeModelUtils->retriveAttributePathFromIndex(index);
}

void AttributeBrowserWidget::rememberExpanded(const QModelIndex &index)
{
    const QString path = pathOf(index);
    if (!m_lstExpandedPaths.contains(path))
        m_lstExpandedPaths << path;
}

void AttributeBrowserWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier)
        m_ui->treeView->selectAll();
    else if (event->key() == Qt::Key_F2)
        onAttributeUpdateSelected();
}

void AttributeBrowserWidget::onIndexExpanded(const QModelIndex &index)
{
    rememberExpanded(index);
}

void AttributeBrowserWidget::onIndexCollapsed(const QModelIndex &index)
{
    m_lstExpandedPaths.removeAll(pathOf(index));
}

void AttributeBrowserWidget::onBtnReadAttributeClicked()
{
    refreshAttributesList(m_ui->edtSearchPath->text());
    const QStringList expanded = m_lstExpandedPaths;
    m_lstExpandedPaths.clear();
    expandIndexes(m_treeModel->index(0, 0, QModelIndex()), expanded);
    m_filtersReady = false;
    for (QComboBox *filter : m_filters)
        filter->setEnabled(false);
    fillFilterComboBox();
    m_filtersReady = true;
}

void AttributeBrowserWidget::refreshAttributesList(const QString &attributeSearchPath)
{
    if (!m_repository)
        return;
    m_treeModel->resetModel(attributeSearchPath);
    updateBackendPathList();
    if (m_localizationInterface)
        m_localizationInterface->registerAdditionalLocale(
            QLocale(QLocale::German, QLocale::AnyCountry));
}

void AttributeBrowserWidget::updateBackendPathList()
{
    m_lstBackendRootPaths.clear();
    m_lstBackendRootNames.clear();
    m_lstBackendNames.clear();
    if (m_repository) {
        const QString namesPath = m_repository->getPathFromPathElements(
            {QStringLiteral("internal"), QStringLiteral("backends"), QStringLiteral("names")});
        const auto query = m_repository->getAttributesQueryInterface();
        QVariant names;
        query->readAttributeValue(namesPath, names, 0);
        if (names.isValid()) {
            for (const QString &name :
                 names.toString().split(QLatin1Char(';'), Qt::KeepEmptyParts)) {
                QVariant root;
                query->readAttributeValue(m_repository->getPathFromPathElements({namesPath, name}),
                                          root, 0);
                const QString rootPath = root.toString();
                m_lstBackendRootPaths << rootPath;
                m_lstBackendRootNames << rootPath.section(QLatin1Char('.'), -1);
                m_lstBackendNames << name;
            }
        }
    }
    m_treeModel->setLstBackendName(m_lstBackendRootNames);
    m_treeModel->setLstBackendPath(m_lstBackendRootPaths);
}

bool AttributeBrowserWidget::isSelectedIndexIsBackendRoot(const QModelIndex &index)
{
    if (index.column() != 0)
        return false;
    return m_lstBackendRootNames.contains(index.data().toString()) &&
           m_lstBackendRootPaths.contains(pathOf(index));
}

void AttributeBrowserWidget::on_edtSearchPath_textChanged(const QString &text)
{
    if (!m_ui->chkAutoCompletion->isChecked()) {
        m_ui->edtSearchPath->refreshCompleterModel(nullptr);
        return;
    }
    const Utilities::ScopedSignalBlocker blocker(m_ui->edtSearchPath);
    if (text.isEmpty())
        return;
    QString pattern = text;
    if (!pattern.endsWith(QLatin1Char('*')))
        pattern += QLatin1Char('*');
    m_ui->edtSearchPath->refreshCompleterModel(
        new Utilities::ModelViews::AttributeModel(pattern, this));
}

void AttributeBrowserWidget::onTreeItemClicked(const QModelIndex &index)
{
    Q_UNUSED(index)
    const QModelIndexList selected = m_ui->treeView->selectionModel()->selectedIndexes();
    if (selected.size() < 2)
        return;
    const QModelIndex name = selected.at(selected.size() - 2);
    if (!name.isValid())
        return;
    if (isSelectedIndexIsBackendRoot(name))
        showBackendDetails(name);
    else
        showAttributeDetails(name);
}

void AttributeBrowserWidget::showAttributeDetails(const QModelIndex &index)
{
    const QString path = pathOf(index);
    QVariant value;
    if (m_repository)
        m_repository->getAttributesQueryInterface()->readAttributeValue(path, value, 0);
    m_detailsPath = path;
    QTextBrowser *details = m_ui->txtAttributeDetails;
    details->clear();
    details->append(QStringLiteral("Name : ") + index.data().toString());
    details->append(QStringLiteral("Path : ") + path);
    details->append(QStringLiteral("Data Type : ") +
                    (value.isValid() ? QString::fromLatin1(value.typeName()) : QString()));
    details->append(QStringLiteral("Value : ") + AttributeBrowserValueText(value));
}

void AttributeBrowserWidget::showBackendDetails(const QModelIndex &index)
{
    const QString name = m_lstBackendNames.value(m_lstBackendRootPaths.indexOf(pathOf(index)));
    const auto backend =
        m_repository ? m_repository->getBackendInterface()->getBackend(name) : nullptr;
    m_detailsPath.clear();
    QTextBrowser *details = m_ui->txtAttributeDetails;
    details->clear();
    details->append(QStringLiteral("Backend Name : ") + name);
    details->append(QStringLiteral("Backend Type : ") + (backend ? backend->getType() : QString()));
    details->append(QStringLiteral("Backend Description : ") +
                    (backend ? backend->getDescription() : QString()));
}

void AttributeBrowserWidget::expandIndexes(const QModelIndex &start,
                                           const QStringList &lstExpandedModelPath)
{
    for (const QString &path : lstExpandedModelPath) {
        const QString element = path.section(QLatin1Char('.'), -1);
        if (element.isEmpty())
            continue;
        const QModelIndexList hits = m_treeModel->match(start, Qt::DisplayRole, element, 66,
                                                        Qt::MatchStartsWith | Qt::MatchWrap);
        for (const QModelIndex &hit : hits) {
            if (lstExpandedModelPath.contains(pathOf(hit))) {
                m_ui->treeView->expand(hit);
                rememberExpanded(hit);
            }
            expandIndexes(m_treeModel->index(0, 0, hit), lstExpandedModelPath);
        }
    }
}

void AttributeBrowserWidget::expandChildren(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    for (int row = 0; row < m_treeModel->rowCount(index); ++row)
        expandChildren(m_treeModel->index(row, 0, index));
    if (!m_ui->treeView->isExpanded(index)) {
        m_ui->treeView->expand(index);
        rememberExpanded(index);
    }
}

void AttributeBrowserWidget::collapseChildren(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    for (int row = 0; row < m_treeModel->rowCount(index); ++row)
        collapseChildren(m_treeModel->index(row, 0, index));
    if (m_ui->treeView->isExpanded(index)) {
        m_ui->treeView->collapse(index);
        m_lstExpandedPaths.removeAll(pathOf(index));
    }
}

void AttributeBrowserWidget::onAttributeUpdateSelected()
{
    const QModelIndexList selected = m_ui->treeView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const QModelIndex index = selected.last();
    if (!index.isValid() || index.column() != 1 || !m_repository)
        return;
    const QString path = pathOf(index);
    QVariant value;
    m_repository->getAttributesQueryInterface()->readAttributeValue(path, value, 0);
    if (value.isValid())
        editAttributeBasedOnDataType(index, path, value);
}

void AttributeBrowserWidget::editAttributeBasedOnDataType(const QModelIndex &selectedIndex,
                                                          const QString &attributeFullPath,
                                                          QVariant &attributeValue)
{
    switch (attributeValue.userType()) {
    case QMetaType::UnknownType:
    case QMetaType::QByteArray:
        break;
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
    default:
        showLineEdit(selectedIndex, attributeFullPath, attributeValue);
        break;
    }
}

void AttributeBrowserWidget::showListView(const QModelIndex &selectedIndex,
                                          const QString &attributeFullPath,
                                          QVariant &attributeValue)
{
    auto *editor = new ListWidget(nullptr, attributeFullPath, attributeValue);
    // The list window writes on its own; once it closes, the details show what it left.
    connect(editor, &QDialog::finished, this, &AttributeBrowserWidget::textEditingFinished);
    editor->show();
    m_activeEditor = editor;
    m_currentIndex = selectedIndex;
}

void AttributeBrowserWidget::showLineEdit(const QModelIndex &selectedIndex,
                                          const QString &attributeFullPath,
                                          QVariant &attributeValue)
{
    m_activeEditor = PlaceAttributeEditor<LineEditWidget>(
        this, m_ui->treeView, selectedIndex, attributeFullPath, attributeValue,
        &AttributeBrowserWidget::textEditingFinished);
    m_currentIndex = selectedIndex;
}

void AttributeBrowserWidget::showCheckBox(const QModelIndex &selectedIndex,
                                          const QString &attributeFullPath,
                                          QVariant &attributeValue)
{
    m_activeEditor = PlaceAttributeEditor<CheckBoxWidget>(
        this, m_ui->treeView, selectedIndex, attributeFullPath, attributeValue,
        &AttributeBrowserWidget::textEditingFinished);
    m_currentIndex = selectedIndex;
}

void AttributeBrowserWidget::showDateTimeEdit(const QModelIndex &selectedIndex,
                                              const QString &attributeFullPath,
                                              QVariant &attributeValue)
{
    m_activeEditor = PlaceAttributeEditor<DateTimeEditWidget>(
        this, m_ui->treeView, selectedIndex, attributeFullPath, attributeValue,
        &AttributeBrowserWidget::textEditingFinished);
    m_currentIndex = selectedIndex;
}

void AttributeBrowserWidget::textEditingFinished()
{
    if (m_activeEditor)
        m_activeEditor->close();
    m_ui->treeView->clearSelection();
    m_ui->treeView->setIndexWidget(m_currentIndex, nullptr);
    // Details of the edited attribute show what the edit left, not the value before it.
    const QModelIndex name = QModelIndex(m_currentIndex).siblingAtColumn(0);
    if (name.isValid() && !m_detailsPath.isEmpty() && pathOf(name) == m_detailsPath)
        showAttributeDetails(name);
}

void AttributeBrowserWidget::onBtnRenameAttributeClicked()
{}

void AttributeBrowserWidget::onBtnDeleteBackendClicked()
{}

} // namespace Widgets
