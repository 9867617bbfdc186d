#include "Widgets/BackendControlWidget.h"
#include "ui_BackendControlWidget.h"

#include "BusyTask.h"

#include <Shared/Logging/Log.h>

#include <Utilities/ComboBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/ModelViews/AttributeTreeViewModelUtils.h>

#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QComboBox>
#include <QLineEdit>

namespace Widgets {

namespace {

const QString &AllBackendsText()
{
    static const QString text = QStringLiteral("All backends");
    return text;
}

} // namespace

BackendControlWidget::BackendControlWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::BackendControlWidget>())
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_creation(std::make_unique<BusyTask<bool>>(this))
    , m_saving(std::make_unique<BusyTask<QMap<QString, bool>>>(this))
{
    m_ui->setupUi(this);
    // Focus chain.
    connect(m_ui->cbBackendTypes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { m_ui->edtBackendName->setFocus(); });
    connect(m_ui->edtBackendName, &QLineEdit::returnPressed, this,
            [this] { m_ui->edtBackendFile->setFocus(); });
    connect(m_ui->edtBackendFile, &QLineEdit::returnPressed, this,
            [this] { m_ui->btnCreateBackend->setFocus(); });
    connect(m_ui->cbBackendNames, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { m_ui->btnSaveBackend->setFocus(); });
    on_btnRefreshBackendTypeList_clicked();
    if (m_repository) {
        m_mapper = std::make_shared<Utilities::ComboBoxToAttributeMapper>(
            nullptr, m_repository, m_ui->cbBackendNames,
            m_repository->getPathFromPathElements(
                {QStringLiteral("internal"), QStringLiteral("backends")}),
            QStringLiteral("names"));
    }
}

BackendControlWidget::~BackendControlWidget() = default;

void BackendControlWidget::on_btnRefreshBackendTypeList_clicked()
{
    if (!m_repository)
        return;
    m_ui->cbBackendTypes->clear();
    m_ui->cbBackendTypes->addItems(m_repository->getBackendTypes());
    if (m_ui->cbBackendTypes->count() > 0)
        m_ui->cbBackendTypes->setCurrentIndex(0);
}

void BackendControlWidget::on_btnRefreshBackendList_clicked()
{
    if (!m_repository)
        return;
    m_ui->cbBackendNames->clear();
    m_ui->cbBackendNames->addItem(AllBackendsText());
    m_ui->cbBackendNames->addItems(m_repository->getBackendInterface()->getBackendNames());
    m_ui->cbBackendNames->setCurrentIndex(0);
}

bool BackendControlWidget::isBusy() const
{
    return m_creation->isRunning() || m_saving->isRunning();
}

void BackendControlWidget::on_btnCreateBackend_clicked()
{
    if (!m_repository || isBusy())
        return;
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = QVariant(m_ui->edtBackendFile->text());
    details.description = QString();
    details.accessFlags = Utilities::ModelViews::AttributeTreeViewModelUtils::GetBackendAccessMode(
        m_ui->cbAccessMode->currentText());
    // Waits off the GUI thread until the backend is loaded, so that the indicator shows for the
    // whole creation. The result is not shown: the core logs why a creation failed, and the
    // mapper puts a new backend into the name box.
    m_creation->start(
        tr("Creating Backend. Please Wait..."),
        [repository = m_repository, type = m_ui->cbBackendTypes->currentText(),
         name = m_ui->edtBackendName->text(), details] {
            return repository->getBackendInterface()->createBackend(
                type, name, details, Bramlet::Notification::PostCreate);
        },
        [](bool) {});
}

void BackendControlWidget::on_btnSaveBackend_clicked()
{
    if (!m_repository || isBusy())
        return;
    QStringList names;
    if (m_ui->cbBackendNames->currentText() == AllBackendsText()) {
        for (int row = 0; row < m_ui->cbBackendNames->count(); ++row) {
            if (m_ui->cbBackendNames->itemText(row) != AllBackendsText())
                names << m_ui->cbBackendNames->itemText(row);
        }
    } else {
        names << m_ui->cbBackendNames->currentText();
    }
    m_saving->start(
        tr("Saving Backends. Please Wait..."),
        [repository = m_repository, names] {
            QMap<QString, bool> results;
            for (const QString &name : names)
                results.insert(name, repository->getBackendInterface()->saveBackend(name));
            return results;
        },
        [](const QMap<QString, bool> &results) {
            for (auto result = results.cbegin(); result != results.cend(); ++result)
                MODULE_LOG().debug()
                    << "Backend " << result.key() << " saved with result " << int(result.value());
        });
}

} // namespace Widgets
