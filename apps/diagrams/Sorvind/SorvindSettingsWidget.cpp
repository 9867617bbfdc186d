/*
 * Shows the export folder and keeps it in an application attribute, which is the master copy. The
 * constructor sets up the form, starts a watcher on the attribute and then makes sure that the
 * attribute exists. Changes made by the buttons are written to the attribute, and the watcher
 * brings changes of the attribute back to the label through setExportFolderPath().
 */
#include "SorvindSettingsWidget.h"

#include "utils/ExportFolder.h"

#include "ui_SorvindSettingsWidget.h"

#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPointer>

SorvindSettingsWidget::SorvindSettingsWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationSettingsWidget(context, QStringLiteral("Sorvind"), nullptr)
    , m_ui(std::make_unique<Ui::SorvindSettingsWidget>())
    , m_exportFolderPath(
          getAttributePath(Shared::GuiContexts::Modules, ::utils::ExportDirectoryElements()))
    , m_exportFolderWatcher(
          std::make_shared<Utilities::NotificationWrapper>(m_exportFolderPath, true, false))
{
    m_ui->setupUi(this);
    // The handler writes to the form, so setupUi() has to come first. The watcher is active before
    // registerExportFolder() runs and thus already listens when the attribute is created.
    m_exportFolderWatcher->connectUpdateHandler(std::function<void(const QString &)>(
        [this](const QString &folder) { setExportFolderPath(folder); }));
    m_exportFolderWatcher->setActive(true);
    registerExportFolder();
}

SorvindSettingsWidget::~SorvindSettingsWidget()
{
    // No handler may reach the form while it goes.
    m_exportFolderWatcher.reset();
}

void SorvindSettingsWidget::registerExportFolder()
{
    const auto appConfig = getAppConfig();
    if (!appConfig) {
        MODULE_LOG().warning() << "SorvindSettingsWidget::SorvindSettingsWidget() could not get "
                                  "application repository, the export folder is not registered";
        return;
    }
    const QString folder = ::utils::GetDefaultExportDirectory();
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    // Only a missing attribute gets the default; a folder that is already set is left alone.
    if (!appConfig->getAttributesQueryInterface()->getAttribute(m_exportFolderPath))
        manipulation->createAttribute(m_exportFolderPath, folder, Bramlet::Notification::PostCreate,
                                      Bramlet::AppConfig::ReadWriteAccess);
    // The preference loader keeps every path named below settings.keys.
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(m_exportFolderPath.toUtf8(), QCryptographicHash::Sha512).toHex());
    // The hash turns the path into a name of 128 hexadecimal digits without any separators, and
    // the same path gives the same name in every run. The attribute's value is the path itself.
    manipulation->createAttribute(
        getAttributePath(Shared::GuiContexts::Settings, QStringLiteral("keys"), key),
        m_exportFolderPath, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
}

QString SorvindSettingsWidget::exportFolder()
{
    const auto appConfig = getAppConfig();
    QVariant value;
    if (!appConfig || !appConfig->getAttributesQueryInterface()->readAttributeValue(
                          m_exportFolderPath, value, QMetaType::QString))
        return {};
    return value.toString();
}

void SorvindSettingsWidget::writeExportFolder(const QString &folder)
{
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            m_exportFolderPath, folder, Bramlet::Notification::AnyUpdatePoint);
}

void SorvindSettingsWidget::setExportFolderPath(const QString &path)
{
    MODULE_LOG().debug() << "SorvindSettingsWidget::setExportFolderPath() path=" << path;
    QLabel *label = m_ui->lblDataStoragePath;
    // The shortened text depends on the label's present width, which is why resizeEvent() calls
    // this method again with the full path.
    label->setText(QFontMetrics(label->font())
                       .elidedText(path, Qt::ElideMiddle, label->contentsRect().width()));
    label->setToolTip(path);
    m_ui->btnResetToDefaultFolder->setVisible(path != ::utils::GetDefaultExportDirectory());
}

void SorvindSettingsWidget::resizeEvent(QResizeEvent *)
{
    setExportFolderPath(exportFolder());
}

void SorvindSettingsWidget::on_btnSelectDataFolder_clicked()
{
    // The tool tip holds the whole path, whereas the label's text may be shortened. If that folder
    // no longer exists, the dialog starts in the default folder.
    const QString shown = m_ui->lblDataStoragePath->toolTip();
    const QString start =
        !shown.isEmpty() && QFileInfo(shown).isDir() ? shown : ::utils::GetDefaultExportDirectory();
    // The page may be destroyed while the dialog runs its own event loop. The guarded pointer is
    // then null and is tested before any member is used.
    const QPointer<SorvindSettingsWidget> self(this);
    const QString chosen = ::utils::ChooseExistingDirectory(tr("Select export folder"), start, this,
                                                            QFileDialog::ShowDirsOnly |
                                                                QFileDialog::DontResolveSymlinks);
    // The dialog ran events.
    if (!self || chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return;
    setExportFolderPath(chosen);
    writeExportFolder(chosen);
}

void SorvindSettingsWidget::on_btnResetToDefaultFolder_clicked()
{
    // Only the attribute is written; the label and the button follow when the watcher reports the
    // change.
    writeExportFolder(::utils::GetDefaultExportDirectory());
}

void SorvindSettingsWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
}
