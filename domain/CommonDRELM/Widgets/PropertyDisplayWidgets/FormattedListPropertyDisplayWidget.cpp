/*
 * Shows a list of numbers in a table and turns the user's changes back into a list. displayList
 * builds the cells from the property's value, and each cell keeps its exact number under
 * Qt::UserRole beside the text the converter made of it. Edits, moves and removals change the
 * table first, then onListChanged gathers the stored numbers and emits them with valueChanged. A
 * redraw goes the other way and replaces the cells, so a change not yet emitted does not survive
 * it.
 */
#include "CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedListPropertyDisplayWidget.h"

#include "ui_FormattedListPropertyDisplayWidget.h"

#include <CommonDRELM/Widgets/PropertyDisplayWidgets/ListTableEditing.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/PropertyWidgetStyle.h>

#include <Utilities/Conversion/ConverterInterface.h>

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QVector>

#include <cmath>
#include <limits>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

FormattedListPropertyDisplayWidget::FormattedListPropertyDisplayWidget(
    const DataEntryProperty &property, const bool &readOnly, ConverterPtr converter,
    QWidget *parent)
    : DataEntryPropertyDisplayWidget(property, readOnly, parent, false)
    , m_ui(new Ui::FormattedListPropertyDisplayWidget)
    , m_converter(std::move(converter))
{
    // setupUi also connects the on_ slots to their widgets by name, so renaming such a slot cuts
    // its link without a compile error.
    m_ui->setupUi(this);
    ShowPropertyIcon(m_ui->labelIcon, property.getIcon());
    m_ui->labelProperty->setText(QStringLiteral("%1:").arg(property.getDescription()));
    // A virtual call made in the base constructor cannot reach this class's
    // handleDisplayFlagUpdate, so the initial read-only state is applied here.
    m_ui->widgetButtons->setHidden(getDisplayFlag(ReadOnly));
    displayList();
    if (!getDisplayFlag(ReadOnly)) {
        // Queued, so that the editor opens after the slot that emitted beginEditing has returned.
        connect(this, &FormattedListPropertyDisplayWidget::beginEditing, m_ui->listElements,
                &QTableWidget::editItem, Qt::QueuedConnection);
        connect(m_ui->listElements->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                &FormattedListPropertyDisplayWidget::onCloseEditor);
    }
    // Connected for a read-only list too, which still has to follow its value.
    connect(this, &DataEntryPropertyDisplayWidget::valueUpdateRequested, this,
            &FormattedListPropertyDisplayWidget::displayList);
}

FormattedListPropertyDisplayWidget::~FormattedListPropertyDisplayWidget()
{
    // An editor that closes while the widget goes writes nothing back.
    disconnect(m_ui->listElements->itemDelegate(), nullptr, this, nullptr);
    // Frees only the struct of pointers; the widgets are children of this one and go with it. The
    // disconnect has to come first because it reaches the table through m_ui.
    delete m_ui;
}

// Emits nothing: the numbers stay and only their texts change. The converter must not be null, as
// createItem calls it for each number.
void FormattedListPropertyDisplayWidget::setConverter(ConverterPtr converter)
{
    m_converter = std::move(converter);
    displayList();
}

void FormattedListPropertyDisplayWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    // Set after the generated call, which may put the form's own text into the label.
    m_ui->labelProperty->setText(QStringLiteral("%1:").arg(getProperty().getDescription()));
}

void FormattedListPropertyDisplayWidget::on_btnMoveUp_clicked()
{
    if (MoveCurrentListTableRow(m_ui->listElements, -1))
        onListChanged();
}

void FormattedListPropertyDisplayWidget::on_btnMoveDown_clicked()
{
    if (MoveCurrentListTableRow(m_ui->listElements, 1))
        onListChanged();
}

void FormattedListPropertyDisplayWidget::on_btnEdit_clicked()
{
    if (QTableWidgetItem *item = m_ui->listElements->item(m_ui->listElements->currentRow(), 0))
        Q_EMIT beginEditing(item);
}

void FormattedListPropertyDisplayWidget::on_btnAdd_clicked()
{
    // Below the current row, or at the top when no row is current: -1 + 1 = 0.
    const int row = m_ui->listElements->currentRow() + 1;
    m_ui->listElements->insertRow(row);
    QTableWidgetItem *item = createItem(0.0);
    m_ui->listElements->setItem(row, 0, item);
    // onCloseEditor works on the current item, so the new cell becomes current before its editor
    // opens. The 0.0 is not emitted here; that waits for the editor to close.
    m_ui->listElements->setCurrentItem(item);
    Q_EMIT beginEditing(item);
}

void FormattedListPropertyDisplayWidget::on_btnRemove_clicked()
{
    const int row = m_ui->listElements->currentRow();
    if (row < 0)
        return;
    m_ui->listElements->removeRow(row);
    onListChanged();
}

void FormattedListPropertyDisplayWidget::on_listElements_currentCellChanged(int currentRow, int,
                                                                            int, int)
{
    ShowListButtonStates(
        {m_ui->btnMoveUp, m_ui->btnMoveDown, m_ui->btnEdit, m_ui->btnAdd, m_ui->btnRemove},
        currentRow, m_ui->listElements->rowCount());
}

void FormattedListPropertyDisplayWidget::resizeEvent(QResizeEvent *event)
{
    DataEntryPropertyDisplayWidget::resizeEvent(event);
    displayList();
}

bool FormattedListPropertyDisplayWidget::handleDisplayFlagUpdate(const DisplayFlag &flag,
                                                                 const bool &state)
{
    if (flag == ReadOnly) {
        m_ui->widgetButtons->setHidden(state);
        // Changes the cells already in the table; those made later get their flags in createItem.
        SetListTableCellFlags(m_ui->listElements, state ? ListCellFixed : ListCellEditable);
    }
    return true;
}

void FormattedListPropertyDisplayWidget::displayList()
{
    const QVector<double> numbers = getPropertyValue().value<QVector<double>>();
    m_ui->listElements->clearContents();
    m_ui->listElements->setRowCount(numbers.size());
    for (int row = 0; row < numbers.size(); ++row)
        m_ui->listElements->setItem(row, 0, createItem(numbers.at(row)));
}

QTableWidgetItem *FormattedListPropertyDisplayWidget::createItem(const double &number) const
{
    auto *item = new QTableWidgetItem(m_converter->convertValue(number));
    item->setData(Qt::UserRole, number);
    item->setFlags(getDisplayFlag(ReadOnly) ? ListCellFixed : ListCellEditable);
    return item;
}

void FormattedListPropertyDisplayWidget::onCloseEditor(QWidget *editor)
{
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    QTableWidgetItem *item = m_ui->listElements->currentItem();
    if (!lineEdit || !item)
        return;
    const double parsed = m_converter->parseString(
        lineEdit->text(), std::numeric_limits<double>::quiet_NaN(), nullptr);
    // NaN keeps the cell's number. If the cell holds 2.5 and the typed text gives NaN, 2.5 stays
    // stored and its converted text replaces what was typed.
    if (!std::isnan(parsed))
        item->setData(Qt::UserRole, parsed);
    item->setText(m_converter->convertValue(item->data(Qt::UserRole).toDouble()));
    onListChanged();
}

void FormattedListPropertyDisplayWidget::onListChanged()
{
    QVector<double> numbers;
    for (int row = 0; row < m_ui->listElements->rowCount(); ++row) {
        const QTableWidgetItem *item = m_ui->listElements->item(row, 0);
        // Reads the stored number, not the text, so rounding in the display does not reach the
        // value. A row without an item counts as 0.0.
        numbers.append(item ? item->data(Qt::UserRole).toDouble() : 0.0);
    }
    Q_EMIT valueChanged(QVariant::fromValue(numbers));
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
