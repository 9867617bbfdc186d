#pragma once

#include <QFutureWatcher>
#include <QMap>
#include <QModelIndex>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
class DataEntryInterface;
} // namespace Bramlet::AppData::Interfaces

namespace Widgets {

namespace Ui {
class DataElementControlWidget;
}

// The elements of the current data entry: queries, appends and changes of one element, shown
// as rows of time stamp, identification, activation and data.
class DataElementControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DataElementControlWidget(QWidget *parent);
    ~DataElementControlWidget() override;

    // Only stores the entry (null allowed); nothing shown changes.
    void
    setDataEntry(const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry);

Q_SIGNALS:
    // An append ("Append New Element", "Create number of elements") ran on another thread and
    // ended: the identifications of the new elements, empty text for one not made. The two
    // buttons were disabled meanwhile.
    void elementsAppended(const QStringList &identifications);

private Q_SLOTS:
    void on_btnAppendElement_clicked();
    void on_btnElementsByMask_clicked();
    void on_btnElementsByIndex_clicked();
    void on_btnElementsByUuid_clicked();
    void on_btnElementsByTimeSpan_clicked();
    void on_btnNumberOfElements_clicked();
    void on_btnTimeSpan_clicked();
    void on_btnCreateNumberOfElements_clicked();
    void on_tableElementsView_clicked(QModelIndex index);
    void on_btnChangeData_clicked();
    void on_btnChangeTimestamp_clicked();
    void on_btnChangeActivation_clicked();

private:
    void resetElementsTable();
    // Runs the appends off the GUI thread: they wait for the creation tasks of their points.
    void appendElements(const std::function<QStringList()> &appends);
    void appendElementRow(
        const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element,
        bool clearFirst);
    int activationMask() const;
    qint64 timestampInput() const;
    // By the identification field or the index in the query field; null when not found.
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> addressedElement() const;

    std::unique_ptr<Ui::DataElementControlWidget> m_ui;
    QFutureWatcher<QStringList> m_appends;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_entry;
    QMap<QString, int> m_masksByName;
    QMap<int, QString> m_namesByMask;
    QStandardItemModel *m_model = nullptr;
};

} // namespace Widgets
