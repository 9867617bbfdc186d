#pragma once

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <memory>

class QTableWidgetItem;

namespace Utilities::Conversion {
class ConverterInterface;
}

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace Ui {
class FormattedListPropertyDisplayWidget;
}

// A QVector<double> property as a one-column table, each number shown and typed through the
// converter. Every completed edit, move and removal writes the whole list back.
class FormattedListPropertyDisplayWidget : public DataEntryPropertyDisplayWidget
{
    Q_OBJECT

public:
    using ConverterPtr = std::shared_ptr<Utilities::Conversion::ConverterInterface>;

    FormattedListPropertyDisplayWidget(const DataEntryProperty &property, const bool &readOnly,
                                       ConverterPtr converter, QWidget *parent);
    ~FormattedListPropertyDisplayWidget() override;

    // Replaces the converter and shows the list again.
    void setConverter(ConverterPtr converter);

    void retranslateUi() override;

Q_SIGNALS:
    void beginEditing(QTableWidgetItem *item);

private Q_SLOTS:
    void on_btnMoveUp_clicked();
    void on_btnMoveDown_clicked();
    void on_btnEdit_clicked();
    void on_btnAdd_clicked();
    void on_btnRemove_clicked();
    void on_listElements_currentCellChanged(int currentRow, int currentColumn, int previousRow,
                                            int previousColumn);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool handleDisplayFlagUpdate(const DisplayFlag &flag, const bool &state) override;
    void displayList();
    QTableWidgetItem *createItem(const double &number) const;
    void onCloseEditor(QWidget *editor);
    void onListChanged();

    Ui::FormattedListPropertyDisplayWidget *m_ui;
    ConverterPtr m_converter;
};

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
