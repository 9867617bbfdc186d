#include "Widgets/BackendCreateWidget.h"
#include "ui_BackendCreateWidget.h"

#include "BusyTask.h"

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/ModelViews/AttributeTreeViewModelUtils.h>
#include <Utilities/ModelViews/Widgets/AttributeTreeModelInputDialogs.h>

#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QFileDialog>

namespace Widgets {

BackendCreateWidget::BackendCreateWidget(QWidget *parent, const QString &path)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::BackendCreateWidget>())
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_creation(std::make_unique<BusyTask<bool>>(this))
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
    if (!m_repository || m_creation->isRunning())
        return;
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = QVariant(m_ui->edtBackendFile->text());
    details.description = m_ui->edtBackendDesc->text();
    details.accessFlags = Utilities::ModelViews::AttributeTreeViewModelUtils::GetBackendAccessMode(
        m_ui->cbAccessMode->currentText());
    // The fields as they were at the click; the work holds the repository itself, so a dialog
    // closed meanwhile takes nothing from under it.
    m_creation->start(
        tr("Creating Backend. Please Wait..."),
        [repository = m_repository, type = m_ui->cbBackendType->currentText(),
         name = m_ui->edtRelativePath->text(),
         details] { return runBackendCreation(repository, type, name, details); },
        [this](bool result) { onBackendCreationFinished(result); });
}

bool BackendCreateWidget::runBackendCreation(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository,
    const QString &type, const QString &name,
    const Bramlet::AppConfig::Backends::BackendCreateDataDetails &details)
{
    return repository->getBackendInterface()->createBackend(type, name, details,
                                                            Bramlet::Notification::PostCreate);
}

void BackendCreateWidget::onBackendCreationFinished(bool result)
{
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
