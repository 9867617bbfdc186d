#pragma once

#include <QMap>
#include <QWidget>

#include <memory>

template<typename Result> class BusyTask;

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Utilities {
class ComboBoxToAttributeMapper;
}

namespace Widgets {

namespace Ui {
class BackendControlWidget;
}

// The backends page: creates or loads a backend, and saves one or all of them. Creating and
// saving run on the thread pool behind the busy indicator, one at a time.
class BackendControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BackendControlWidget(QWidget *parent = nullptr);
    ~BackendControlWidget() override;

private Q_SLOTS:
    void on_btnCreateBackend_clicked();
    void on_btnSaveBackend_clicked();
    void on_btnRefreshBackendList_clicked();
    void on_btnRefreshBackendTypeList_clicked();

private:
    bool isBusy() const;

    std::unique_ptr<Ui::BackendControlWidget> m_ui;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    std::shared_ptr<Utilities::ComboBoxToAttributeMapper> m_mapper;
    std::unique_ptr<BusyTask<bool>> m_creation;
    std::unique_ptr<BusyTask<QMap<QString, bool>>> m_saving;
};

} // namespace Widgets
