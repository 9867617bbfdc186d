#pragma once

#include <QMap>
#include <QWidget>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class RepositoryInterface;
}
namespace Utilities {
class ComboBoxToAttributeMapper;
}

namespace Widgets {

namespace Ui {
class StorageControlWidget;
}

// The storages page: creates or opens a storage, and removes one chosen from the list of
// storage names.
class StorageControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StorageControlWidget(QWidget *parent = nullptr);
    ~StorageControlWidget() override;

private Q_SLOTS:
    void on_btnCreateStorage_clicked();
    void on_btnDeleteStorage_clicked();

private:
    std::unique_ptr<Ui::StorageControlWidget> m_ui;
    std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> m_repository;
    QMap<QString, int> m_openModes;
    QMap<QString, int> m_loadHints;
    std::shared_ptr<Utilities::ComboBoxToAttributeMapper> m_mapper;
};

} // namespace Widgets
