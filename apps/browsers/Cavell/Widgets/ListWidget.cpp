#include "Widgets/ListWidget.h"
#include "ui_ListWidget.h"

#include "Widgets/AttributeValueWrite.h"

#include <Utilities/CoreLibrary.h>

#include <QHeaderView>
#include <QTableWidget>

namespace Widgets {

ListWidget::ListWidget(QWidget *parent, const QString &attributeFullPath,
                       const QVariant &attributeValue)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ListWidget>())
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_path(attributeFullPath)
    , m_value(attributeValue)
{
    m_ui->setupUi(this);
    // Its owners create it without a parent and keep no hold of it: it goes when it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    m_ui->tblListType->horizontalHeader()->hide();
    m_ui->tblListType->verticalHeader()->hide();
    m_ui->tblListType->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->tblListType->setEditTriggers(QAbstractItemView::DoubleClicked |
                                       QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed);
    m_ui->tblListType->setColumnCount(2);
    if (m_value.userType() == QMetaType::QStringList)
        fillTable();
    setFocus();
}

ListWidget::~ListWidget() = default;

void ListWidget::appendRow(const QString &text)
{
    m_ui->tblListType->insertRow(m_rows);
    auto *index = new QTableWidgetItem(QStringLiteral("%1").arg(m_rows));
    index->setFlags(index->flags() & ~Qt::ItemIsEditable);
    m_ui->tblListType->setItem(m_rows, 0, index);
    m_ui->tblListType->setItem(m_rows, 1, new QTableWidgetItem(text));
    ++m_rows;
}

void ListWidget::fillTable()
{
    for (const QString &element : m_value.toStringList())
        appendRow(element);
}

void ListWidget::on_btnPlus_clicked()
{
    appendRow(QString());
}

void ListWidget::on_btnMinus_clicked()
{
    if (m_rows == 0)
        return;
    m_ui->tblListType->removeRow(--m_rows);
}

void ListWidget::on_btnWrite_clicked()
{
    m_ui->tblListType->setCurrentCell(m_ui->tblListType->currentRow(), 0);
    QVariant value;
    const bool converted = collectListValue(value);
    WriteEditedAttributeValue(m_repository, m_path, m_value, value, converted);
    close();
}

bool ListWidget::collectListValue(QVariant &value)
{
    if (m_value.userType() != QMetaType::QStringList)
        return false;
    QStringList list;
    for (int row = 0; row < m_ui->tblListType->rowCount(); ++row) {
        const QTableWidgetItem *item = m_ui->tblListType->item(row, 1);
        list << (item ? item->text() : QString());
    }
    value = list;
    return list.size() == m_ui->tblListType->rowCount();
}

void ListWidget::on_btnCancel_clicked()
{
    close();
}

void ListWidget::focusOutEvent(QFocusEvent *event)
{
    QDialog::focusOutEvent(event);
    const QWidget *focused = focusWidget();
    if (focused && focused->objectName() == m_ui->tblListType->objectName())
        return;
    close();
}

} // namespace Widgets
