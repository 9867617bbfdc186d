#pragma once

#include <Qt>

class QPushButton;
class QTableWidget;

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

// Cell flags of the list tables.
constexpr Qt::ItemFlags ListCellFixed = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
constexpr Qt::ItemFlags ListCellEditable =
    Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;

// Puts the items of every column of the two rows back crosswise.
void SwapListTableRows(QTableWidget *table, const int &first, const int &second);

// Swaps the current row with its neighbour at the offset and selects the moved row; false when
// there is no current row or no such neighbour.
bool MoveCurrentListTableRow(QTableWidget *table, const int &offset);

// Gives every existing cell the flags.
void SetListTableCellFlags(QTableWidget *table, const Qt::ItemFlags &flags);

struct ListButtons
{
    QPushButton *moveUp;
    QPushButton *moveDown;
    QPushButton *edit;
    QPushButton *add;
    QPushButton *remove;
};

// Add is always enabled; the others need a current row, and the moves room to move.
void ShowListButtonStates(const ListButtons &buttons, const int &currentRow, const int &rowCount);

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
