#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Widgets {

// Creates a backend below a node of the attribute tree; the creation runs on the thread pool
// behind a busy indicator.
class BackendCreateWidget : public QDialog
{
    Q_OBJECT

public:
    BackendCreateWidget(QWidget *parent, const QString &path);
    ~BackendCreateWidget() override;

Q_SIGNALS:
    void backendCreatedSuccess();

private Q_SLOTS:
    void on_btnCancel_clicked();
    void on_btnCreate_clicked();
    void on_btnBackendFileBrowse_clicked();

private:
    void setupForm();
    bool runBackendCreation();

    QComboBox *m_cbBackendType = nullptr;
    QLineEdit *m_edtRelativePath = nullptr;
    QLineEdit *m_edtBackendFile = nullptr;
    QComboBox *m_cbAccessMode = nullptr;
    QLineEdit *m_edtBackendDesc = nullptr;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
};

} // namespace Widgets
