/*
 * Row and button helpers that work on the table they are given and keep no state, leaving it to
 * the caller to write a change back.
 */
#include "CommonDRELM/Widgets/PropertyDisplayWidgets/ListTableEditing.h"

#include <QPushButton>
#include <QTableWidget>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

void SwapListTableRows(QTableWidget *table, const int &first, const int &second)
{
    for (int column = 0; column < table->columnCount(); ++column) {
        // takeItem hands over ownership, so both items are out before either is set; setItem would
        // delete an item still in the cell.
        QTableWidgetItem *upper = table->takeItem(first, column);
        QTableWidgetItem *lower = table->takeItem(second, column);
        table->setItem(first, column, lower);
        table->setItem(second, column, upper);
    }
}

bool MoveCurrentListTableRow(QTableWidget *table, const int &offset)
{
    const int row = table->currentRow();
    const int target = row + offset;
    if (row < 0 || target < 0 || target >= table->rowCount())
        return false;
    SwapListTableRows(table, row, target);
    // The selection follows the moved row, so pressing the button again moves the same one.
    table->selectRow(target);
    return true;
}

void SetListTableCellFlags(QTableWidget *table, const Qt::ItemFlags &flags)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (QTableWidgetItem *item = table->item(row, column))
                item->setFlags(flags);
        }
    }
}

// With three rows, row 0 can only move down and row 2 only up; a single row can do neither.
void ShowListButtonStates(const ListButtons &buttons, const int &currentRow, const int &rowCount)
{
    const bool current = currentRow >= 0;
    buttons.add->setEnabled(true);
    buttons.edit->setEnabled(current);
    buttons.remove->setEnabled(current);
    buttons.moveUp->setEnabled(current && currentRow != 0);
    buttons.moveDown->setEnabled(current && currentRow != rowCount - 1);
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
