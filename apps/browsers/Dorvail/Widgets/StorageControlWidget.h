#pragma once

#include <QMap>
#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;

namespace Bramlet::AppData::Interfaces {
class RepositoryInterface;
}
namespace Utilities {
class ComboBoxToAttributeMapper;
}

namespace Widgets {

// The storages page: creates or opens a storage, and removes one chosen from the list of
// storage names.
class StorageControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StorageControlWidget(QWidget *parent);
    ~StorageControlWidget() override;

private Q_SLOTS:
    void on_btnCreateStorage_clicked();
    void on_btnDeleteStorage_clicked();

private:
    void setupForm();

    QComboBox *m_cbStoragesTypes = nullptr;
    QLineEdit *m_edtStorageName = nullptr;
    QComboBox *m_cbOpenMode = nullptr;
    QComboBox *m_cbLoadDataHint = nullptr;
    QLineEdit *m_edtStorageConnectionData = nullptr;
    QComboBox *m_cbStorage = nullptr;
    std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> m_repository;
    QMap<QString, int> m_openModes;
    QMap<QString, int> m_loadHints;
    std::shared_ptr<Utilities::ComboBoxToAttributeMapper> m_mapper;
};

} // namespace Widgets
