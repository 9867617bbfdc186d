#pragma once

#include <QItemSelection>
#include <QMap>
#include <QWidget>

#include <memory>

class QStandardItemModel;

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
class RepositoryInterface;
} // namespace Bramlet::AppData::Interfaces
namespace Utilities {
class ComboBoxToAttributeMapper;
}

namespace Widgets {

namespace Ui {
class DataEntryControlWidget;
}

// The entries page: finds, lists, creates and loads data entries and hands the current entry
// to the element page.
class DataEntryControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DataEntryControlWidget(QWidget *parent = nullptr);
    ~DataEntryControlWidget() override;

private Q_SLOTS:
    void on_btnCreate_clicked();
    void on_btnFindByUuid_clicked();
    void on_btnFindByName_clicked();
    void on_btnFindBySearchPath_clicked();
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void on_btnListStorageEntries_clicked();
    void on_btnLoadUuidFromStorage_clicked();
    void on_cbCategoryCreate_activated(const QString &text);
    void on_btnSelectUuid_clicked();
    void on_cbVolatile_clicked();

private:
    using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;

    void initializeForm();
    void resetEntryTable();
    void appendEntryRow(const EntryPtr &entry, bool clearFirst);
    void showCurrentEntry(const EntryPtr &entry);

    std::unique_ptr<Ui::DataEntryControlWidget> m_ui;
    std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> m_repository;
    QMap<QString, int> m_categoryTypes;
    QMap<int, QString> m_categoryTexts;
    EntryPtr m_currentEntry;
    QMap<QString, int> m_loadHints;
    QStandardItemModel *m_model = nullptr;
    std::shared_ptr<Utilities::ComboBoxToAttributeMapper> m_storageMapper;
    std::shared_ptr<Utilities::ComboBoxToAttributeMapper> m_createStorageMapper;
};

} // namespace Widgets
