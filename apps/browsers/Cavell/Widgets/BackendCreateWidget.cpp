#include "Widgets/BackendCreateWidget.h"
#include "ui_BackendCreateWidget.h"

#include "BusyWidget.h"

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/ModelViews/AttributeTreeViewModelUtils.h>
#include <Utilities/ModelViews/Widgets/AttributeTreeModelInputDialogs.h>

#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QFileDialog>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace Widgets {

namespace {

// Runs on the thread pool with the fields as they were when Create was clicked; it holds the
// repository itself, so a dialog closed meanwhile takes nothing from under it.
bool RunBackendCreation(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository,
    const QString &type, const QString &name,
    const Bramlet::AppConfig::Backends::BackendCreateDataDetails &details)
{
    return repository->getBackendInterface()->createBackend(type, name, details,
                                                            Bramlet::Notification::PostCreate);
}

} // namespace

BackendCreateWidget::BackendCreateWidget(QWidget *parent, const QString &path)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::BackendCreateWidget>())
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    m_ui->setupUi(this);
    if (m_repository) {
        m_ui->cbBackendType->clear();
        m_ui->cbBackendType->addItems(m_repository->getBackendTypes());
        const int json = m_ui->cbBackendType->findText(QStringLiteral("json"));
        if (json >= 0)
            m_ui->cbBackendType->setCurrentIndex(json);
    }
    setWindowTitle(tr("Create Backend"));
    m_ui->edtRelativePath->setText(path + QLatin1Char('.'));
}

BackendCreateWidget::~BackendCreateWidget() = default;

void BackendCreateWidget::on_btnBackendFileBrowse_clicked()
{
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Select File"), m_ui->edtBackendFile->text(), tr("(*.json *.txt *.ini *.xml)"));
    if (!file.isEmpty())
        m_ui->edtBackendFile->setText(file);
}

void BackendCreateWidget::on_btnCancel_clicked()
{
    close();
}

void BackendCreateWidget::on_btnCreate_clicked()
{
    // One creation at a time: a click while one runs is refused.
    if (!m_repository || m_creation)
        return;
    m_busy = std::make_unique<BusyWidget>(nullptr);
    m_busy->setStatusText(tr("Creating Backend. Please Wait..."));
    m_busy->show();
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = QVariant(m_ui->edtBackendFile->text());
    details.description = m_ui->edtBackendDesc->text();
    details.accessFlags = Utilities::ModelViews::AttributeTreeViewModelUtils::GetBackendAccessMode(
        m_ui->cbAccessMode->currentText());
    m_creation = new QFutureWatcher<bool>(this);
    connect(m_creation, &QFutureWatcher<bool>::finished, this,
            &BackendCreateWidget::onBackendCreationFinished);
    m_creation->setFuture(QtConcurrent::run(RunBackendCreation, m_repository,
                                            m_ui->cbBackendType->currentText(),
                                            m_ui->edtRelativePath->text(), details));
}

void BackendCreateWidget::onBackendCreationFinished()
{
    const bool result = m_creation->result();
    m_creation->deleteLater();
    m_creation = nullptr;
    m_busy->hide();
    m_busy.reset();
    if (!result) {
        Utilities::ModelViews::Widgets::AttributeTreeModelInputDialogs::ShowWarningMessage(
            this, QString(), QStringLiteral("Backend Creation Failed"));
        return;
    }
    MODULE_LOG().log() << "Backend "
                       << "\"" << m_ui->edtRelativePath->text() << "\""
                       << " Created With Result " << int(result);
    hide();
    close();
    Q_EMIT backendCreatedSuccess();
}

} // namespace Widgets
