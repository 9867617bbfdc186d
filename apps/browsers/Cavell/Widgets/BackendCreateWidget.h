#pragma once

#include <QDialog>

#include <memory>

template<typename Result> class BusyTask;

namespace Bramlet::AppConfig::Backends {
struct BackendCreateDataDetails;
}

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Widgets {

namespace Ui {
class BackendCreateWidget;
}

// Creates a backend below a node of the attribute tree; the creation runs on the thread pool
// behind a busy indicator, and its result comes back to the GUI thread when it is done.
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
    // The work run on the thread pool, on the fields as they were at the click: it touches
    // nothing of the dialog, which may be closed meanwhile.
    static bool runBackendCreation(
        const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository,
        const QString &type, const QString &name,
        const Bramlet::AppConfig::Backends::BackendCreateDataDetails &details);
    void onBackendCreationFinished(bool result);

    std::unique_ptr<Ui::BackendCreateWidget> m_ui;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    std::unique_ptr<BusyTask<bool>> m_creation;
};

} // namespace Widgets
