#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QPair>

#include <functional>
#include <memory>

class QTableWidgetItem;

namespace Utilities::Conversion {
class ConverterInterface;
}

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace Ui {
class FormattedMultiListPropertyDisplayWidget;
}

// A list of records as a table: each row an entry made from the template, each column one of
// its properties. The caller turns the value into rows and back and names the invalid cells.
class TRASTOR_EXPORT FormattedMultiListPropertyDisplayWidget : public DataEntryPropertyDisplayWidget
{
    Q_OBJECT

public:
    using ConverterPtr = std::shared_ptr<Utilities::Conversion::ConverterInterface>;
    using ToEntries = std::function<QList<DataEntry>(const QVariant &)>;
    using ToValue = std::function<QVariant(const QList<DataEntry> &)>;
    using Cells = QList<QPair<int, int>>;
    using Validator = std::function<bool(const QVariant &, Cells &)>;

    struct MultiListPropertyContainer
    {
        QString propertyName;
        int columnIndex = 0;
        // The cell text is its text of the value as a double, and typed text is parsed by it.
        ConverterPtr converter;
        // 0: editable unless read-only; 1: never editable; other: always editable.
        int editMode = 0;
        // The cell text where there is no converter; it may change the value.
        std::function<QString(const QString &, QVariant &, QWidget *)> textFunction;
        bool hidden = false;
    };

    FormattedMultiListPropertyDisplayWidget(const DataEntryProperty &property,
                                            const DataEntry &templateEntry, const bool &readOnly,
                                            const ToEntries &toEntries, const ToValue &toValue,
                                            const Validator &validator, QWidget *parent);
    ~FormattedMultiListPropertyDisplayWidget() override;

    // Refuses a property the template entry lacks; the rows follow at the next display.
    bool initializeMultiList(const QList<MultiListPropertyContainer> &containers);
    int getNumberOfListElements() const;
    int getColumnIndexByPropertyName(const QString &propertyName) const;
    ConverterPtr getConverterByColumnIndex(const int &column) const;

    // Asks the validator, which also names the invalid cells for InvalidValue.
    bool hasValidValue() const override;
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
    void refreshHeaders();
    QTableWidgetItem *createItem(const MultiListPropertyContainer &container,
                                 const DataEntry &entry);
    void onCloseEditor(QWidget *editor);
    void onListChanged();

    Ui::FormattedMultiListPropertyDisplayWidget *m_ui;
    DataEntry m_templateEntry;
    ToEntries m_toEntries;
    ToValue m_toValue;
    Validator m_validator;
    QList<MultiListPropertyContainer> m_containers;
    mutable Cells m_invalidCells;
};

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets

Q_DECLARE_METATYPE(
    CommonDRELM::Widgets::PropertyDisplayWidgets::FormattedMultiListPropertyDisplayWidget *)
