#include "Widgets/BackendControlWidget.h"
#include "ui_BackendControlWidget.h"

#include <Shared/Logging/Log.h>

#include <Utilities/ComboBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/ModelViews/AttributeTreeViewModelUtils.h>

#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMap>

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

void BackendControlWidget::on_btnCreateBackend_clicked()
{
    if (!m_repository)
        return;
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = QVariant(m_ui->edtBackendFile->text());
    details.description = QString();
    details.accessFlags = Utilities::ModelViews::AttributeTreeViewModelUtils::GetBackendAccessMode(
        m_ui->cbAccessMode->currentText());
    m_repository->getBackendInterface()->createBackend(m_ui->cbBackendTypes->currentText(),
                                                       m_ui->edtBackendName->text(), details,
                                                       Bramlet::Notification::AnyCreatePoint);
}

void BackendControlWidget::on_btnSaveBackend_clicked()
{
    if (!m_repository)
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
    QMap<QString, bool> results;
    for (const QString &name : qAsConst(names))
        results.insert(name, m_repository->getBackendInterface()->saveBackend(name));
    for (auto result = results.cbegin(); result != results.cend(); ++result)
        MODULE_LOG().debug() << "Backend " << result.key() << " saved with result "
                             << int(result.value());
}

} // namespace Widgets
