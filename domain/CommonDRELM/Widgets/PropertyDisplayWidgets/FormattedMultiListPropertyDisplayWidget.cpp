/*
 * Edits a list of records as a table whose columns are described by containers. Data comes in
 * through m_toEntries, which turns the property's value into entries, and createItem makes one
 * cell per container, with the raw value under Qt::UserRole. After a change, onListChanged
 * rebuilds the entries from those raw values and emits what m_toValue makes of them. The
 * containers arrive through initializeMultiList after construction, and until then the table has
 * no columns. Validation is a separate path: hasValidValue records the bad cells, and
 * handleDisplayFlagUpdate colours them.
 */
#include "CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedMultiListPropertyDisplayWidget.h"

#include "ui_FormattedMultiListPropertyDisplayWidget.h"

#include <CommonDRELM/Widgets/PropertyDisplayWidgets/ListTableEditing.h>

#include <Utilities/Conversion/ConverterInterface.h>

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace {

const QColor MultiListInvalidCellColour(QStringLiteral("#e5c6c6"));
const QColor MultiListCellColour(Qt::white);

} // namespace

// The three functions may be empty. Without toEntries the table is not filled, without toValue
// changes are not emitted, and without a validator the value counts as valid.
FormattedMultiListPropertyDisplayWidget::FormattedMultiListPropertyDisplayWidget(
    const DataEntryProperty &property, const DataEntry &templateEntry, const bool &readOnly,
    const ToEntries &toEntries, const ToValue &toValue, const Validator &validator, QWidget *parent)
    : DataEntryPropertyDisplayWidget(property, readOnly, parent, false)
    , m_ui(new Ui::FormattedMultiListPropertyDisplayWidget)
    , m_templateEntry(templateEntry)
    , m_toEntries(toEntries)
    , m_toValue(toValue)
    , m_validator(validator)
{
    m_ui->setupUi(this);
    m_ui->widgetButtons->setHidden(getDisplayFlag(ReadOnly));
    displayList();
    if (!getDisplayFlag(ReadOnly)) {
        connect(this, &FormattedMultiListPropertyDisplayWidget::beginEditing, m_ui->listElements,
                &QTableWidget::editItem, Qt::QueuedConnection);
        // Left out for a widget built read-only, along with the editor connection above.
        connect(m_ui->listElements->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                &FormattedMultiListPropertyDisplayWidget::onCloseEditor);
    }
    connect(this, &DataEntryPropertyDisplayWidget::valueUpdateRequested, this,
            &FormattedMultiListPropertyDisplayWidget::displayList);
    // No cell has become current yet, so the slot is called by hand to set the buttons: with row
    // -1 only Add is enabled.
    on_listElements_currentCellChanged(m_ui->listElements->currentRow(), 0, -1, -1);
    Q_EMIT valueUpdateRequested();
}

FormattedMultiListPropertyDisplayWidget::~FormattedMultiListPropertyDisplayWidget()
{
    // An editor that closes while the widget goes writes nothing back.
    disconnect(m_ui->listElements->itemDelegate(), nullptr, this, nullptr);
    // The table is a child of this widget and outlives this struct for a moment, which is why its
    // delegate is disconnected while m_ui can still be used.
    delete m_ui;
}

bool FormattedMultiListPropertyDisplayWidget::initializeMultiList(
    const QList<MultiListPropertyContainer> &containers)
{
    const QList<QString> &names = m_templateEntry.getPropertyNames();
    // All names are checked before anything is stored, so a refused call leaves the earlier
    // columns in place.
    for (const MultiListPropertyContainer &container : containers) {
        if (!names.contains(container.propertyName))
            return false;
    }
    m_containers = containers;
    // Stable, so that containers sharing a column index keep the caller's order and
    // getConverterByColumnIndex finds the one given first.
    std::stable_sort(
        m_containers.begin(), m_containers.end(),
        [](const MultiListPropertyContainer &left, const MultiListPropertyContainer &right) {
            return left.columnIndex < right.columnIndex;
        });
    refreshHeaders();
    return true;
}

int FormattedMultiListPropertyDisplayWidget::getNumberOfListElements() const
{
    return m_ui->listElements->rowCount();
}

// Returns -1 for a property that has no column. A hidden column is found like any other.
int FormattedMultiListPropertyDisplayWidget::getColumnIndexByPropertyName(
    const QString &propertyName) const
{
    for (const MultiListPropertyContainer &container : m_containers) {
        if (container.propertyName == propertyName)
            return container.columnIndex;
    }
    return -1;
}

// Null means either that no container has this column or that its container has no converter.
// onCloseEditor treats both as plain text.
FormattedMultiListPropertyDisplayWidget::ConverterPtr
FormattedMultiListPropertyDisplayWidget::getConverterByColumnIndex(const int &column) const
{
    for (const MultiListPropertyContainer &container : m_containers) {
        if (container.columnIndex == column)
            return container.converter;
    }
    return nullptr;
}

bool FormattedMultiListPropertyDisplayWidget::hasValidValue() const
{
    if (!m_validator)
        return true;
    // Emptied first, because the validator fills the list through a reference and old cells would
    // otherwise remain. The member is mutable so that this const check can leave its result for
    // handleDisplayFlagUpdate.
    m_invalidCells.clear();
    return m_validator(getPropertyValue(), m_invalidCells);
}

void FormattedMultiListPropertyDisplayWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    refreshHeaders();
}

void FormattedMultiListPropertyDisplayWidget::on_btnMoveUp_clicked()
{
    if (MoveCurrentListTableRow(m_ui->listElements, -1))
        onListChanged();
}

void FormattedMultiListPropertyDisplayWidget::on_btnMoveDown_clicked()
{
    if (MoveCurrentListTableRow(m_ui->listElements, 1))
        onListChanged();
}

void FormattedMultiListPropertyDisplayWidget::on_btnEdit_clicked()
{
    // Edits the cell in the current column, so the user chooses the field by choosing the cell.
    // With no current cell, item returns null and nothing opens.
    if (QTableWidgetItem *item = m_ui->listElements->item(m_ui->listElements->currentRow(),
                                                          m_ui->listElements->currentColumn()))
        Q_EMIT beginEditing(item);
}

void FormattedMultiListPropertyDisplayWidget::on_btnAdd_clicked()
{
    // Row 2 current gives a new row 3; no current row (-1) gives row 0, the top.
    const int row = m_ui->listElements->currentRow() + 1;
    m_ui->listElements->insertRow(row);
    QTableWidgetItem *last = nullptr;
    for (const MultiListPropertyContainer &container : qAsConst(m_containers)) {
        // The template supplies the starting values of a new record.
        last = createItem(container, m_templateEntry);
        m_ui->listElements->setItem(row, container.columnIndex, last);
    }
    // Also refreshes the buttons through currentCellChanged, by now with the new row counted.
    // There is no cell to select while no containers are set.
    if (last)
        m_ui->listElements->setCurrentItem(last);
    // Into the value at once: a redraw (a resize) draws the table from the value.
    onListChanged();
}

void FormattedMultiListPropertyDisplayWidget::on_btnRemove_clicked()
{
    const int row = m_ui->listElements->currentRow();
    if (row < 0)
        return;
    m_ui->listElements->removeRow(row);
    onListChanged();
}

void FormattedMultiListPropertyDisplayWidget::on_listElements_currentCellChanged(int currentRow,
                                                                                 int, int, int)
{
    ShowListButtonStates(
        {m_ui->btnMoveUp, m_ui->btnMoveDown, m_ui->btnEdit, m_ui->btnAdd, m_ui->btnRemove},
        currentRow, m_ui->listElements->rowCount());
}

void FormattedMultiListPropertyDisplayWidget::resizeEvent(QResizeEvent *event)
{
    DataEntryPropertyDisplayWidget::resizeEvent(event);
    displayList();
}

bool FormattedMultiListPropertyDisplayWidget::handleDisplayFlagUpdate(const DisplayFlag &flag,
                                                                      const bool &state)
{
    QTableWidget *table = m_ui->listElements;
    if (flag == ReadOnly) {
        m_ui->widgetButtons->setHidden(state);
        SetListTableCellFlags(table, state ? ListCellFixed : ListCellEditable);
        return true;
    }
    // For a flag other than ReadOnly, cells go back to the normal colour first, so marks from an
    // earlier check do not linger.
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (QTableWidgetItem *item = table->item(row, column))
                item->setBackground(MultiListCellColour);
        }
    }
    if (flag == InvalidValue && state) {
        // Uses the row and column pairs left by the last hasValidValue call, so that call has to
        // come before this flag is set. Pairs that point outside the table find no item and are
        // skipped.
        for (const QPair<int, int> &cell : qAsConst(m_invalidCells)) {
            if (QTableWidgetItem *item = table->item(cell.first, cell.second))
                item->setBackground(MultiListInvalidCellColour);
        }
    }
    return true;
}

void FormattedMultiListPropertyDisplayWidget::displayList()
{
    if (!m_toEntries)
        return;
    const QList<DataEntry> entries = m_toEntries(getPropertyValue());
    m_ui->listElements->clearContents();
    // The columns have to exist before the cells are set below.
    refreshHeaders();
    m_ui->listElements->setRowCount(entries.size());
    for (int row = 0; row < entries.size(); ++row) {
        for (const MultiListPropertyContainer &container : qAsConst(m_containers))
            m_ui->listElements->setItem(row, container.columnIndex,
                                        createItem(container, entries.at(row)));
    }
}

void FormattedMultiListPropertyDisplayWidget::refreshHeaders()
{
    QTableWidget *table = m_ui->listElements;
    // The count is the number of containers, so column indexes should run from 0 without gaps.
    // With three containers, an index of 5 gets no header.
    if (table->columnCount() != m_containers.size())
        table->setColumnCount(m_containers.size());
    QFont bold = table->font();
    bold.setWeight(75);
    table->setFont(bold);
    const QFontMetrics metrics(bold);
    int width = 0;
    for (const MultiListPropertyContainer &container : qAsConst(m_containers)) {
        if (container.columnIndex >= table->columnCount())
            continue;
        const QString text = m_templateEntry.getProperty(container.propertyName).getDescription();
        QTableWidgetItem *header = table->horizontalHeaderItem(container.columnIndex);
        // Header items are made once and reused; later calls change only their text.
        if (!header) {
            header = new QTableWidgetItem;
            header->setFlags(ListCellEditable);
            table->setHorizontalHeaderItem(container.columnIndex, header);
        }
        header->setText(text);
        table->setColumnHidden(container.columnIndex, container.hidden);
        // The header text's width plus 25. Two visible columns with texts 60 and 40 wide give 85 +
        // 65 = 150 as the table's minimum width; hidden ones add nothing.
        const int columnWidth = metrics.horizontalAdvance(text) + 25;
        table->setColumnWidth(container.columnIndex, columnWidth);
        if (!container.hidden)
            width += columnWidth;
    }
    // From here Qt fits the columns to their contents, while the widths summed above still set the
    // minimum.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setMinimumWidth(width);
}

QTableWidgetItem *
FormattedMultiListPropertyDisplayWidget::createItem(const MultiListPropertyContainer &container,
                                                    const DataEntry &entry)
{
    // A copy that is not const, because textFunction may change it through its reference. The text
    // is therefore made before setData, and the changed value is what onListChanged later writes
    // back. A converter takes precedence over textFunction.
    QVariant value = entry.get(container.propertyName);
    QString text;
    if (container.converter)
        text = container.converter->convertValue(value.toDouble());
    else if (container.textFunction)
        text = container.textFunction(container.propertyName, value, this);
    else
        text = value.toString();
    auto *item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, value);
    if (container.editMode == 0)
        item->setFlags(getDisplayFlag(ReadOnly) ? ListCellFixed : ListCellEditable);
    else
        item->setFlags(container.editMode == 1 ? ListCellFixed : ListCellEditable);
    return item;
}

void FormattedMultiListPropertyDisplayWidget::onCloseEditor(QWidget *editor)
{
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    QTableWidgetItem *item = m_ui->listElements->currentItem();
    if (!lineEdit || !item)
        return;
    const ConverterPtr converter = getConverterByColumnIndex(item->column());
    if (!converter) {
        item->setText(lineEdit->text());
        // Stores a QString whatever type the value had before, so m_toValue has to cope with text
        // in columns that have no converter.
        item->setData(Qt::UserRole, lineEdit->text());
    } else {
        const double parsed = converter->parseString(
            lineEdit->text(), std::numeric_limits<double>::quiet_NaN(), nullptr);
        // When the parse gives NaN, the old value stays and its converted text replaces the typed
        // one.
        if (!std::isnan(parsed))
            item->setData(Qt::UserRole, parsed);
        item->setText(converter->convertValue(item->data(Qt::UserRole).toDouble()));
    }
    onListChanged();
}

void FormattedMultiListPropertyDisplayWidget::onListChanged()
{
    QList<DataEntry> entries;
    for (int row = 0; row < m_ui->listElements->rowCount(); ++row) {
        // Starts from the template, so a property without a column gets the template's value in
        // every row. A hidden column carries a record's own value through an edit, since its cells
        // hold it like the others.
        DataEntry entry = m_templateEntry;
        for (const MultiListPropertyContainer &container : qAsConst(m_containers)) {
            const QTableWidgetItem *item = m_ui->listElements->item(row, container.columnIndex);
            // A cell without an item writes an invalid QVariant over the template's value.
            entry.set(container.propertyName, item ? item->data(Qt::UserRole) : QVariant());
        }
        entries.append(entry);
    }
    if (m_toValue)
        Q_EMIT valueChanged(m_toValue(entries));
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
