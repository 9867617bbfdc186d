#pragma once

#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Utilities {
class ComboBoxToAttributeMapper;
}

namespace Widgets {

// The backends page: creates or loads a backend, and saves one or all of them.
class BackendControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BackendControlWidget(QWidget *parent);
    ~BackendControlWidget() override;

private Q_SLOTS:
    void on_btnCreateBackend_clicked();
    void on_btnSaveBackend_clicked();
    void on_btnRefreshBackendList_clicked();
    void on_btnRefreshBackendTypeList_clicked();

private:
    void setupForm();

    QComboBox *m_cbBackendTypes = nullptr;
    QLineEdit *m_edtBackendName = nullptr;
    QLineEdit *m_edtBackendFile = nullptr;
    QComboBox *m_cbAccessMode = nullptr;
    QComboBox *m_cbBackendNames = nullptr;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    std::shared_ptr<Utilities::ComboBoxToAttributeMapper> m_mapper;
};

} // namespace Widgets
