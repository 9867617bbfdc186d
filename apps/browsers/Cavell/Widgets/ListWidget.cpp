#include "Widgets/ListWidget.h"

#include "Widgets/AttributeValueWrite.h"

#include <Utilities/CoreLibrary.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpacerItem>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Widgets {

namespace {

QToolButton *ListWidgetButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    return button;
}

void ListWidgetSizeButton(QToolButton *button, const QString &iconPath)
{
    button->setIcon(QIcon(iconPath));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumWidth(22);
    button->setMaximumWidth(22);
    button->setIconSize(QSize(20, 20));
    button->setStyleSheet(QStringLiteral("min-width: 20px;\nmax-width:20px;"));
}

} // namespace

ListWidget::ListWidget(QWidget *parent, const QString &attributeFullPath,
                       const QVariant &attributeValue)
    : QDialog(parent)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_path(attributeFullPath)
    , m_value(attributeValue)
{
    setupForm();
    setWindowModality(Qt::ApplicationModal);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->setColumnCount(2);
    if (m_value.userType() == QMetaType::QStringList)
        fillTable();
    setFocus();
}

ListWidget::~ListWidget() = default;

void ListWidget::setupForm()
{
    setObjectName(QStringLiteral("Widgets__ListWidget"));
    setWindowTitle(QString());
    resize(263, 311);
    auto *grid = new QGridLayout(this);
    auto *column = new QVBoxLayout();
    grid->addLayout(column, 0, 0);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tblListType"));
    column->addWidget(m_table);
    auto *row = new QHBoxLayout();
    auto *plus = ListWidgetButton(this, QStringLiteral("btnPlus"), tr("+"));
    ListWidgetSizeButton(plus, QStringLiteral(":/Cavell/Resources/toggle_expand.png"));
    auto *minus = ListWidgetButton(this, QStringLiteral("btnMinus"), tr("-"));
    ListWidgetSizeButton(minus, QStringLiteral(":/Cavell/Resources/toggle.png"));
    row->addWidget(plus);
    row->addWidget(minus);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    const QString bold = QStringLiteral("font: bold 75 10pt  \"MS Shell Dlg 2\";\n");
    auto *write = ListWidgetButton(this, QStringLiteral("btnWrite"), tr("Write"));
    write->setStyleSheet(bold);
    auto *cancel = ListWidgetButton(this, QStringLiteral("btnCancel"), tr("Cancel"));
    cancel->setStyleSheet(bold);
    row->addWidget(write);
    row->addWidget(cancel);
    column->addLayout(row);
    QMetaObject::connectSlotsByName(this);
}

void ListWidget::appendRow(const QString &text)
{
    m_table->insertRow(m_rows);
    auto *index = new QTableWidgetItem(QStringLiteral("%1").arg(m_rows));
    index->setFlags(index->flags() & ~Qt::ItemIsEditable);
    m_table->setItem(m_rows, 0, index);
    m_table->setItem(m_rows, 1, new QTableWidgetItem(text));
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
    m_table->removeRow(--m_rows);
}

void ListWidget::on_btnWrite_clicked()
{
    m_table->setCurrentCell(m_table->currentRow(), 0);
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
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem *item = m_table->item(row, 1);
        list << (item ? item->text() : QString());
    }
    value = list;
    return list.size() == m_table->rowCount();
}

void ListWidget::on_btnCancel_clicked()
{
    close();
}

void ListWidget::focusOutEvent(QFocusEvent *event)
{
    QDialog::focusOutEvent(event);
    const QWidget *focused = focusWidget();
    if (focused && focused->objectName() == m_table->objectName())
        return;
    close();
}

} // namespace Widgets
