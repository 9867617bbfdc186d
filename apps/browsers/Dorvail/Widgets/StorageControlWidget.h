#pragma once

#include <QFutureWatcher>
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

Q_SIGNALS:
    // A removal ran on the framework core's threads and ended with this result; the button was
    // disabled meanwhile.
    void storageRemoved(const QString &name, bool removed);

private Q_SLOTS:
    void on_btnCreateStorage_clicked();
    void on_btnDeleteStorage_clicked();

private:
    std::unique_ptr<Ui::StorageControlWidget> m_ui;
    std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> m_repository;
    QMap<QString, int> m_openModes;
    QMap<QString, int> m_loadHints;
    std::shared_ptr<Utilities::ComboBoxToAttributeMapper> m_mapper;
    QFutureWatcher<bool> m_removal;
    QString m_removing;
};

} // namespace Widgets
