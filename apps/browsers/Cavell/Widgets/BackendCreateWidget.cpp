#include "Widgets/BackendCreateWidget.h"

#include "BusyWidget.h"

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/ModelViews/AttributeTreeViewModelUtils.h>
#include <Utilities/ModelViews/Widgets/AttributeTreeModelInputDialogs.h>

#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QtConcurrent/QtConcurrentRun>

namespace Widgets {

namespace {

const char *const BackendCreateLabelStyle = "font: 10pt \"MS Shell Dlg 2\";";

QLabel *BackendCreateLabel(QWidget *parent, const QString &name, const QString &text, bool styled)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    if (styled)
        label->setStyleSheet(QLatin1String(BackendCreateLabelStyle));
    return label;
}

} // namespace

BackendCreateWidget::BackendCreateWidget(QWidget *parent, const QString &path)
    : QDialog(parent), m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    setupForm();
    if (m_repository) {
        m_cbBackendType->clear();
        m_cbBackendType->addItems(m_repository->getBackendTypes());
        const int json = m_cbBackendType->findText(QStringLiteral("json"));
        if (json >= 0)
            m_cbBackendType->setCurrentIndex(json);
    }
    setWindowTitle(tr("Create Backend"));
    m_edtRelativePath->setText(path + QLatin1Char('.'));
}

BackendCreateWidget::~BackendCreateWidget() = default;

void BackendCreateWidget::setupForm()
{
    setObjectName(QStringLiteral("Widgets__BackendCreateWidget"));
    setWindowTitle(tr("Dialog"));
    resize(426, 216);
    auto *grid = new QGridLayout(this);
    auto *title = BackendCreateLabel(this, QStringLiteral("lblCreateBackend"),
                                     tr("Create New Backend"), false);
    title->setStyleSheet(QStringLiteral("font: 75 11pt \"MS Shell Dlg 2\";"));
    grid->addWidget(title, 0, 0);

    const auto row = [this, grid](int number, QList<QWidget *> widgets, bool spacer) {
        auto *layout = new QHBoxLayout();
        for (QWidget *widget : widgets)
            layout->addWidget(widget);
        if (spacer)
            layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        grid->addLayout(layout, number, 0);
    };
    m_cbBackendType = new QComboBox(this);
    m_cbBackendType->setObjectName(QStringLiteral("cbBackendType"));
    row(1,
        {BackendCreateLabel(this, QStringLiteral("lblBackendType"), tr("Backend Type     "), false),
         m_cbBackendType},
        true);
    m_edtRelativePath = new QLineEdit(this);
    m_edtRelativePath->setObjectName(QStringLiteral("edtRelativePath"));
    row(3,
        {BackendCreateLabel(this, QStringLiteral("lblRelativePath"), tr("Relative Path    "), true),
         m_edtRelativePath},
        false);
    m_edtBackendFile = new QLineEdit(this);
    m_edtBackendFile->setObjectName(QStringLiteral("edtBackendFile"));
    auto *browse = new QPushButton(tr("Browse"), this);
    browse->setObjectName(QStringLiteral("btnBackendFileBrowse"));
    row(4,
        {BackendCreateLabel(this, QStringLiteral("lblBackendFile"), tr("Backend File     "), true),
         m_edtBackendFile, browse},
        false);
    m_cbAccessMode = new QComboBox(this);
    m_cbAccessMode->setObjectName(QStringLiteral("cbAccessMode"));
    m_cbAccessMode->addItems({tr("read-only"), tr("write-only"), tr("read-write")});
    row(5,
        {BackendCreateLabel(this, QStringLiteral("lblAccessMode"), tr("Access Mode     "), true),
         m_cbAccessMode},
        true);
    m_edtBackendDesc = new QLineEdit(this);
    m_edtBackendDesc->setObjectName(QStringLiteral("edtBackendDesc"));
    row(6,
        {BackendCreateLabel(this, QStringLiteral("lblBackendDesc"), tr("Backend Description  "),
                            true),
         m_edtBackendDesc},
        false);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *create = new QPushButton(tr("Create "), this);
    create->setObjectName(QStringLiteral("btnCreate"));
    row(7, {cancel, create}, false);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 0);
    setTabOrder(m_cbBackendType, m_edtBackendDesc);
    setTabOrder(m_edtBackendDesc, m_edtRelativePath);
    setTabOrder(m_edtRelativePath, m_edtBackendFile);
    setTabOrder(m_edtBackendFile, browse);
    setTabOrder(browse, m_cbAccessMode);
    setTabOrder(m_cbAccessMode, cancel);
    setTabOrder(cancel, create);
    QMetaObject::connectSlotsByName(this);
}

void BackendCreateWidget::on_btnBackendFileBrowse_clicked()
{
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Select File"), m_edtBackendFile->text(), tr("(*.json *.txt *.ini *.xml)"));
    if (!file.isEmpty())
        m_edtBackendFile->setText(file);
}

void BackendCreateWidget::on_btnCancel_clicked()
{
    close();
}

void BackendCreateWidget::on_btnCreate_clicked()
{
    if (!m_repository)
        return;
    auto busy = std::make_unique<BusyWidget>(nullptr);
    busy->setStatusText(tr("Creating Backend. Please Wait..."));
    busy->show();
    // The indicator is painted once; the fields cannot change while the run reads them.
    QCoreApplication::processEvents();
    QFuture<bool> run = QtConcurrent::run([this] { return runBackendCreation(); });
    run.waitForFinished();
    const bool result = run.result();
    if (!result) {
        busy->hide();
        Utilities::ModelViews::Widgets::AttributeTreeModelInputDialogs::ShowWarningMessage(
            this, QString(), QStringLiteral("Backend Creation Failed"));
        return;
    }
    MODULE_LOG().log() << "Backend "
                       << "\"" << m_edtRelativePath->text() << "\""
                       << " Created With Result " << int(result);
    hide();
    busy->hide();
    close();
    Q_EMIT backendCreatedSuccess();
}

bool BackendCreateWidget::runBackendCreation()
{
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = QVariant(m_edtBackendFile->text());
    details.description = m_edtBackendDesc->text();
    details.accessFlags = Utilities::ModelViews::AttributeTreeViewModelUtils::GetBackendAccessMode(
        m_cbAccessMode->currentText());
    return m_repository->getBackendInterface()->createBackend(m_cbBackendType->currentText(),
                                                              m_edtRelativePath->text(), details,
                                                              Bramlet::Notification::PostCreate);
}

} // namespace Widgets
