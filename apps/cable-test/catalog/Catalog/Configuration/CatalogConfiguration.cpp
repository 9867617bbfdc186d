/*
 * Shows and changes three configuration attributes: the catalogue file's URL, the catalogue mode
 * and the data folder. User input is written to the attributes, and notifications bring changes
 * back to the widgets, so changes made elsewhere appear here too. The file's URL is only
 * displayed. The full data folder is kept in its label's tooltip, because the label itself may
 * show a shortened text.
 */
#include "CatalogConfiguration.h"

#include "ui_CatalogConfiguration.h"

#include <Catalog/CatalogAttributes.h>

#include <CommonDRELM/CommonHelpers.h>

#include <Shared/GuiContexts/Type.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace Catalog::Configuration {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<CatalogConfiguration>
    CatalogConfigurationRegistration({QStringLiteral("CatalogConfiguration")});

// One dialog function shared by all pages, created empty at the first call; the returned reference
// lets SetFolderDialog() replace it.
CatalogConfiguration::FolderDialog &CatalogConfigurationFolderDialog()
{
    static CatalogConfiguration::FolderDialog dialog;
    return dialog;
}

} // namespace

// The notifications are built from the path members, which must therefore stay declared before
// them in the class.
CatalogConfiguration::CatalogConfiguration(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(reader)
    , m_modePath(getAttributePath(
          Shared::GuiContexts::Modules,
          QStringList{Attributes::cCatalog, Attributes::cDac, Attributes::cSimpleMode}))
    , m_storagePath(getAttributePath(
          Shared::GuiContexts::Modules,
          QStringList{Attributes::cCatalog, Attributes::cDac, Attributes::cCurrentStorageUrl}))
    , m_dataFolderPath(
          getAttributePath(Shared::GuiContexts::Modules,
                           QStringList{QStringLiteral("dac"), QStringLiteral("settings"),
                                       QStringLiteral("data_directory")}))
    , m_storageNotification(
          std::make_shared<Utilities::NotificationWrapper>(m_storagePath, true, false))
    , m_modeNotification(std::make_shared<Utilities::NotificationWrapper>(m_modePath, true, false))
    , m_dataFolderNotification(
          std::make_shared<Utilities::NotificationWrapper>(m_dataFolderPath, true, false))
    , m_ui(std::make_unique<Ui::CatalogConfiguration>())
{
    // Must come before any use of the widgets. It also connects the on_<object>_clicked slots by
    // name, so renaming a button in the form without its slot loses the connection without a
    // compile error.
    m_ui->setupUi(this);

    m_storageNotification->connectUpdateHandler<QString>(
        [this](const QString &url) { updateCatalogPath(url); });
    m_storageNotification->setActive(true);
    // Fills the label at once, without waiting for a change of the attribute.
    updateCatalogPath(ReadCatalogText(m_storagePath));

    // Both buttons stand for one value: checking Simple writes true, checking Advanced writes
    // false.
    connect(m_ui->pbSimpleMode, &QPushButton::clicked, this,
            [this] { setSimpleMode(m_ui->pbSimpleMode->isChecked()); });
    connect(m_ui->pbAdvancedMode, &QPushButton::clicked, this,
            [this] { setSimpleMode(!m_ui->pbAdvancedMode->isChecked()); });

    // setChecked() does not emit clicked(), so updating the buttons here does not write the mode
    // again.
    m_modeNotification->connectUpdateHandler<bool>([this](const bool &simple) {
        m_ui->pbSimpleMode->setChecked(simple);
        m_ui->pbAdvancedMode->setChecked(!simple);
    });
    // Active before the write below, so that the buttons can follow it.
    m_modeNotification->setActive(true);
    // Every new page puts the catalogue into simple mode.
    setSimpleMode(true);

    m_dataFolderNotification->connectUpdateHandler<QString>(
        [this](const QString &folder) { updateDataFolder(folder); });
    m_dataFolderNotification->setActive(true);
    updateDataFolder(ReadCatalogText(m_dataFolderPath));
}

CatalogConfiguration::~CatalogConfiguration()
{
    // The notifications first: their handlers reach the widgets.
    m_dataFolderNotification.reset();
    m_modeNotification.reset();
    m_storageNotification.reset();
}

void CatalogConfiguration::SetFolderDialog(const FolderDialog &dialog)
{
    CatalogConfigurationFolderDialog() = dialog;
}

QString CatalogConfiguration::DefaultDataFolder()
{
    return CommonDRELM::GetPublicDocumentsDirectory(QString(), true, true)
        .absoluteFilePath(QStringLiteral("DAC Measurements"));
}

void CatalogConfiguration::retranslateUi()
{
    // This resets the texts set in the form, so both paths must be filled in again afterwards.
    m_ui->retranslateUi(this);
    updateCatalogPath(ReadCatalogText(m_storagePath));
    updateDataFolder(ReadCatalogText(m_dataFolderPath));
}

void CatalogConfiguration::resizeEvent(QResizeEvent *event)
{
    // The base goes first; the folder is then shortened again for the new width, from the
    // attribute's full text and not from the label's shortened one.
    Shared::Layout::LayoutElementWidget::resizeEvent(event);
    updateDataFolder(ReadCatalogText(m_dataFolderPath));
}

void CatalogConfiguration::updateCatalogPath(const QString &url)
{
    m_ui->lblDatabasePath->setText(QUrl(url).path(QUrl::FullyDecoded));
}

void CatalogConfiguration::updateDataFolder(const QString &folder)
{
    // Cutting in the middle keeps the start of the path and the last folder names readable.
    m_ui->lblDataStoragePath->setText(m_ui->lblDataStoragePath->fontMetrics().elidedText(
        folder, Qt::ElideMiddle, m_ui->lblDataStoragePath->contentsRect().width()));
    m_ui->lblDataStoragePath->setToolTip(folder);
    // An exact text comparison: the same folder written differently, for instance with a trailing
    // slash, still shows the reset button.
    m_ui->btnResetToDefaultFolder->setVisible(folder != DefaultDataFolder());
}

void CatalogConfiguration::setSimpleMode(bool simple)
{
    // Leaves the buttons alone; they are set by the mode notification.
    WriteCatalogAttribute(m_modePath, simple);
}

void CatalogConfiguration::on_btnSelectDataFolder_clicked()
{
    const QString shown = m_ui->lblDataStoragePath->toolTip();
    // A folder that is empty or no longer exists is replaced by the default as the starting point.
    const QString start =
        !shown.isEmpty() && QFileInfo(shown).isDir() ? shown : DefaultDataFolder();
    const QString caption = QCoreApplication::translate(
        "Catalog::Configuration::CatalogConfiguration", "Select data folder");
    const FolderDialog &dialog = CatalogConfigurationFolderDialog();
    // An empty std::function tests false and leads to the standard dialog.
    const QString chosen = dialog
                               ? dialog(this, caption, start)
                               : QFileDialog::getExistingDirectory(
                                     this, caption, start,
                                     QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // Cancelling gives an empty text; that or a path that is no folder leaves label and attribute
    // unchanged.
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return;
    // Shown directly, so the label does not depend on the notification of the write that follows.
    updateDataFolder(chosen);
    WriteCatalogAttribute(m_dataFolderPath, chosen);
}

void CatalogConfiguration::on_btnResetToDefaultFolder_clicked()
{
    // Label, tooltip and the button's own visibility follow through the folder notification.
    WriteCatalogAttribute(m_dataFolderPath, DefaultDataFolder());
}

} // namespace Catalog::Configuration
