#include "Widgets/DataEntryControlWidget.h"

#include "Widgets/DataElementControlWidget.h"
#include "ui_DataEntryControlWidget.h"

#include <Utilities/ComboBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Interfaces/DataEntryCategoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>

#include <QHeaderView>
#include <QStandardItemModel>

namespace Widgets {

DataEntryControlWidget::DataEntryControlWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DataEntryControlWidget>())
    , m_repository(Utilities::GetAppDataRepositoryInterface())
{
    m_ui->setupUi(this);
    m_categoryTypes = {{QStringLiteral("Binary"), Bramlet::AppData::Binary},
                       {QStringLiteral("Custom"), Bramlet::AppData::Custom},
                       {QStringLiteral("Text"), Bramlet::AppData::Text},
                       {QStringLiteral("Unit"), Bramlet::AppData::Unit}};
    for (auto type = m_categoryTypes.cbegin(); type != m_categoryTypes.cend(); ++type)
        m_categoryTexts.insert(type.value(), type.key());
    m_loadHints = {{QStringLiteral("Automatically load element data"), Bramlet::AppData::LoadData},
                   {QStringLiteral("Load no element data"), Bramlet::AppData::LoadNoData},
                   {QStringLiteral("Use storage implementation default"),
                    Bramlet::AppData::StorageDefaultHint}};
    initializeForm();
    if (const auto configuration = Utilities::GetAppConfigRepositoryInterface()) {
        const QString path = configuration->getPathFromPathElements(
            {QStringLiteral("internal"), QStringLiteral("storages")});
        m_storageMapper = std::make_shared<Utilities::ComboBoxToAttributeMapper>(
            nullptr, configuration, m_ui->cbStorage, path, QStringLiteral("names"));
        m_createStorageMapper = std::make_shared<Utilities::ComboBoxToAttributeMapper>(
            nullptr, configuration, m_ui->cbStorageCreate, path, QStringLiteral("names"));
    }
}

DataEntryControlWidget::~DataEntryControlWidget()
{
    m_storageMapper.reset();
    m_createStorageMapper.reset();
}

void DataEntryControlWidget::initializeForm()
{
    resetEntryTable();
    m_ui->tableDataView->setModel(m_model);
    m_ui->tableDataView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->tableDataView->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->btnSelectUuid->setEnabled(false);
    m_ui->btnSelectClassificationName->setEnabled(false);
    connect(m_ui->tableDataView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DataEntryControlWidget::onSelectionChanged);
    m_ui->cbCategoryCreate->clear();
    m_ui->cbCategoryCreate->addItems(m_categoryTypes.keys());
    m_ui->cbCategoryCreate->setCurrentIndex(0);
    m_ui->edtDetailCreate->setVisible(
        m_categoryTypes.value(m_ui->cbCategoryCreate->currentText()) == Bramlet::AppData::Custom);
    m_ui->cbLoadDataHint->clear();
    m_ui->cbLoadDataHint->addItems(m_loadHints.keys());
    m_ui->cbLoadDataHint->setCurrentIndex(0);
}

void DataEntryControlWidget::resetEntryTable()
{
    if (!m_model)
        m_model = new QStandardItemModel(1, 7, this);
    m_model->clear();
    m_model->setHorizontalHeaderLabels({tr("UUID"), tr("Classification"), tr("Name"),
                                        tr("Category"), tr("Category detail"),
                                        tr("Number of elements"), tr("Storage name")});
}

void DataEntryControlWidget::appendEntryRow(const EntryPtr &entry, bool clearFirst)
{
    if (!entry)
        return;
    const auto category = entry->getCategory();
    const QString storage = entry->getStorageName();
    auto *storageItem =
        new QStandardItem(storage.size() > 10 ? storage.left(10) + QStringLiteral("...") : storage);
    if (storage.size() > 10)
        storageItem->setToolTip(storage);
    QList<QStandardItem *> row{
        new QStandardItem(entry->getUuid()),
        new QStandardItem(entry->getClassification()),
        new QStandardItem(entry->getName()),
        new QStandardItem(
            m_categoryTexts.value(category->getCategoryType(), QStringLiteral("Unkown category"))),
        new QStandardItem(category->getCategoryDetail()),
        new QStandardItem(QString::number(
            entry->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements))),
        storageItem};
    if (clearFirst)
        resetEntryTable();
    m_model->appendRow(row);
}

void DataEntryControlWidget::showCurrentEntry(const EntryPtr &entry)
{
    m_ui->wElements->setDataEntry(entry);
    if (!entry)
        return;
    m_ui->edtClassification->setText(entry->getClassification());
    m_ui->edtName->setText(entry->getName());
    m_ui->edtUuid->setText(entry->getUuid());
    const auto text = m_categoryTexts.constFind(entry->getCategory()->getCategoryType());
    if (text != m_categoryTexts.constEnd())
        m_ui->cbCategoryCreate->setCurrentText(text.value());
}

void DataEntryControlWidget::on_btnFindByName_clicked()
{
    const auto entries = m_repository ? m_repository->getDataEntryInterface() : nullptr;
    if (!entries)
        return;
    m_currentEntry =
        entries->getDataEntryByName(m_ui->edtClassification->text(), m_ui->edtName->text());
    appendEntryRow(m_currentEntry, true);
    showCurrentEntry(m_currentEntry);
}

void DataEntryControlWidget::on_btnFindByUuid_clicked()
{
    const auto entries = m_repository ? m_repository->getDataEntryInterface() : nullptr;
    if (!entries)
        return;
    m_currentEntry = entries->getDataEntryByUuid(m_ui->edtUuid->text());
    appendEntryRow(m_currentEntry, true);
    showCurrentEntry(m_currentEntry);
}

void DataEntryControlWidget::on_btnFindBySearchPath_clicked()
{
    const auto entries = m_repository ? m_repository->getDataEntryInterface() : nullptr;
    if (!entries)
        return;
    m_currentEntry.reset();
    resetEntryTable();
    for (const auto &entry : entries->queryDataEntries(m_ui->edtSearchPath->text()))
        appendEntryRow(entry, false);
}

void DataEntryControlWidget::on_btnListStorageEntries_clicked()
{
    resetEntryTable();
    const QString name = m_ui->cbStorage->currentText();
    if (!m_repository || name.isEmpty())
        return;
    const auto storage = m_repository->getStorageInterface()->getStorage(name);
    if (!storage)
        return;
    QHash<QString, QPair<QString, QString>> information;
    if (storage->getQueryInterface()->getDataEntriesInformation(information) == 0)
        return;
    for (auto item = information.cbegin(); item != information.cend(); ++item) {
        QList<QStandardItem *> row{new QStandardItem(item.key()),
                                   new QStandardItem(item.value().first),
                                   new QStandardItem(item.value().second)};
        for (int column = 3; column < 7; ++column)
            row << new QStandardItem(QString());
        m_model->appendRow(row);
    }
}

void DataEntryControlWidget::onSelectionChanged(const QItemSelection &selected,
                                                const QItemSelection &deselected)
{
    Q_UNUSED(deselected)
    const bool current = m_ui->tableDataView->currentIndex().isValid();
    m_ui->btnSelectUuid->setEnabled(current);
    m_ui->btnSelectClassificationName->setEnabled(current);
    const QModelIndexList indexes = selected.indexes();
    if (indexes.size() != m_model->columnCount())
        return;
    const QString uuid = indexes.first().data().toString();
    const auto entries = m_repository ? m_repository->getDataEntryInterface() : nullptr;
    if (!entries)
        return;
    m_currentEntry = entries->getDataEntryByUuid(uuid);
    showCurrentEntry(m_currentEntry);
    if (!m_currentEntry)
        m_ui->edtUuid->setText(uuid);
}

void DataEntryControlWidget::on_btnSelectUuid_clicked()
{
    m_ui->wElements->setDataEntry(m_currentEntry);
    if (m_currentEntry)
        m_ui->edtCurrentUUid->setText(m_currentEntry->getUuid());
}

void DataEntryControlWidget::on_btnCreate_clicked()
{
    const auto entries = m_repository ? m_repository->getDataEntryInterface() : nullptr;
    if (!entries)
        return;
    const int type =
        m_categoryTypes.value(m_ui->cbCategoryCreate->currentText(), Bramlet::AppData::Custom);
    const bool isVolatile = m_ui->cbVolatile->isChecked();
    const auto entry = entries->addDataEntry(
        isVolatile ? QString() : m_ui->cbStorageCreate->currentText(),
        m_ui->edtClassificationCreate->text(), m_ui->edtNameCreate->text(),
        Bramlet::AppData::CategoryType(type),
        type == Bramlet::AppData::Custom ? m_ui->edtDetailCreate->text() : QString(),
        isVolatile ? Bramlet::AppData::Volatile : Bramlet::AppData::Persistent);
    appendEntryRow(entry, false);
    m_ui->edtUuid->setText(entry ? entry->getUuid() : QString());
}

void DataEntryControlWidget::on_btnLoadUuidFromStorage_clicked()
{
    const QString name = m_ui->cbStorage->currentText();
    const QString uuid = m_ui->edtCurrentUUid->text();
    const int hint = m_loadHints.value(m_ui->cbLoadDataHint->currentText(), 0);
    if (!m_repository || name.isEmpty() || uuid.isEmpty() ||
        hint == Bramlet::AppData::StorageDefaultHint)
        return;
    const auto storage = m_repository->getStorageInterface()->getStorage(name);
    if (!storage)
        return;
    if (storage->getQueryInterface()->getDataEntryLoadStatus(uuid) != Bramlet::AppData::Loaded)
        storage->getManipulationInterface()->loadDataEntry(uuid,
                                                           Bramlet::AppData::LoadDataHint(hint));
}

void DataEntryControlWidget::on_cbCategoryCreate_activated(const QString &text)
{
    const int type = m_categoryTypes.value(text, Bramlet::AppData::Custom);
    if (m_ui->edtDetailCreate->isHidden() && type == Bramlet::AppData::Custom)
        m_ui->edtDetailCreate->clear();
    m_ui->edtDetailCreate->setVisible(type == Bramlet::AppData::Custom);
}

void DataEntryControlWidget::on_cbVolatile_clicked()
{
    m_ui->cbStorageCreate->setEnabled(!m_ui->cbVolatile->isChecked());
}

} // namespace Widgets
