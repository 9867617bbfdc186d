#include "CommonSettingsWidget.h"

#include "ui_CommonSettingsWidget.h"

#include "AdvancedSettingsPassword.h"
#include "ApplicationPaths.h"
#include "GetProjectInformation.h"
#include "SoftwareUpdate/DownloadedUpdate.h"
#include "SoftwareUpdate/UpdateChecker.h"
#include "SoftwareUpdate/UpdateDefinition.h"
#include "SoftwareUpdate/UpdateMessageStyle.h"

#include <Shared/Communication/FileDownloader.h>
#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void CommonSettingsWidgetInitResources()
{
    Q_INIT_RESOURCE(Pages);
}

namespace SettingsWidgets {

namespace {

// Name of a settings key entry: lower-case hexadecimal SHA-512 of the key's UTF-8 bytes.
QString CommonSettingsKeyDigest(const QString &key)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha512).toHex());
}

// "United States" -> "united_states"
QString CommonSettingsFlagName(const QLocale &locale)
{
    static const QRegularExpression upperCaseStart(QStringLiteral("(?=[A-Z])"));
    return Shared::RemoveWhiteSpaces(QLocale::countryToString(locale.country()))
        .split(upperCaseStart, Qt::SkipEmptyParts)
        .join(QLatin1Char('_'))
        .toLower();
}

// The style sheets select on "subStyle": a changed value takes effect with a new polish.
void CommonSettingsRepolishOnSubStyleChange(QWidget *widget, const QVariant &previous)
{
    if (widget->property("subStyle") == previous)
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

CommonSettingsWidget::CommonSettingsWidget(QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , FrameworkGuiContextUser()
    , m_ui(new Ui::CommonSettingsWidget())
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_updateUrl(SoftwareUpdate::UpdateDefinitionUrl())
    , m_updater(SoftwareUpdate::UpdateChecker::getInstance())
    , m_downloader(std::make_unique<Shared::Communication::FileDownloader>(nullptr, false))
{
    CommonSettingsWidgetInitResources();
    m_passwordWatcher = std::make_shared<Utilities::NotificationWrapper>(
        AdvancedSettingsPasswordPath(*this), true, false);
    m_languageWatcher = std::make_shared<Utilities::NotificationWrapper>(
        getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("current_language")), true,
        false);
    m_ui->setupUi(this);
    CommonSettingsRepolishOnSubStyleChange(m_ui->listSettingsList, QVariant());

    connect(m_passwordWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &CommonSettingsWidget::onAdvancedSettingsPasswordProvided);
    m_passwordWatcher->setActive(true);
    m_languageWatcher->connectUpdateHandler<QString>(
        [this](const QString &language) { selectLanguage(language); });
    connect(this, &CommonSettingsWidget::settingsListRefresh, this,
            &CommonSettingsWidget::onSettingsListRefresh);

    if (m_repository) {
        const QString pattern = settingsKeyPath(QStringLiteral("*"));
        const auto notification = m_repository->getNotificationInterface();
        // The handlers run on the notification threads; the signal carries the work over.
        m_keyCreatedHandle = notification->registerCreateExaminer(
            pattern,
            [this](const QString &, const Bramlet::Notification::CreatePoint &, const bool &) {
                requestSettingsListRefresh();
            },
            Bramlet::Notification::PostCreate);
        m_keyDeletedHandle = notification->registerDeleteExaminer(
            pattern,
            [this](const QString &, const Bramlet::Notification::DeletePoint &, const bool &) {
                requestSettingsListRefresh();
            },
            Bramlet::Notification::PostDelete);
    }
    Q_EMIT settingsListRefresh();
    m_ui->frameSettings->hide();

    fillLanguages();
    const auto current =
        m_repository ? m_repository->getAttributesQueryInterface()->getAttribute(getAttributePath(
                           Shared::GuiContexts::Type(0), QStringLiteral("current_language")))
                     : nullptr;
    selectLanguage(current ? current->getValue<QString>(QString()) : QString());
    m_ui->comboBoxLanguages->setEnabled(m_ui->comboBoxLanguages->count() > 1);

    connect(m_ui->btnCheckForUpdates, &QPushButton::clicked, this,
            &CommonSettingsWidget::onUpdateCheckRequested);
    connect(m_updater, &SoftwareUpdate::UpdateChecker::checkingFinished, this,
            &CommonSettingsWidget::onUpdateCheckFinished);
    connect(m_downloader.get(), &Shared::Communication::FileDownloader::downloaded, this,
            &CommonSettingsWidget::onUpdateDownloadFinished);
    connect(m_downloader.get(), &Shared::Communication::FileDownloader::downloadProgress, this,
            &CommonSettingsWidget::onUpdateDownloadProgress);
    // An update's installer, held in memory until its SHA-256 is checked; it may take a minute
    // plus its size at 64 KiB a second. Every 30 s bring at least 480 KiB (16 KiB a second):
    // a server that trickles, with or without an announced size, ends the download there
    // rather than at the bound for the largest installer.
    Shared::Communication::FileDownloader::Limits limits = m_downloader->limits();
    limits.maximumSize = 512 * 1024 * 1024;
    limits.totalTimeoutMs = 60000;
    limits.totalBytesPerSecond = 64 * 1024;
    limits.progressWindowMs = 30000;
    limits.minimumBytesPerWindow = 480 * 1024;
    m_downloader->setLimits(limits);
    m_ui->swUpdatePages->setCurrentWidget(m_ui->pageCheck);
    m_ui->swUpdatePages->setVisible(true);
    m_ui->labelSwUpdate->setVisible(true);
    m_ui->labelSwUpdateIcon->setVisible(true);

    m_languageWatcher->setActive(true);
}

CommonSettingsWidget::~CommonSettingsWidget()
{
    // No refresh may reach the page once its form is gone.
    m_keyCreatedHandle.reset();
    m_keyDeletedHandle.reset();
    m_languageWatcher.reset();
    m_passwordWatcher.reset();
    m_downloader.reset();
    delete m_ui;
    m_ui = nullptr;
}

void CommonSettingsWidget::retranslate()
{
    if (!m_ui)
        return;
    const QVariant subStyle = m_ui->listSettingsList->property("subStyle");
    m_ui->retranslateUi(this);
    CommonSettingsRepolishOnSubStyleChange(m_ui->listSettingsList, subStyle);
}

void CommonSettingsWidget::fillLanguages()
{
    const Utilities::ScopedSignalBlocker blocker(m_ui->comboBoxLanguages);
    QStringList languages;
    Utilities::GetElementsFromAttributeList(
        getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("supported_languages")),
        languages);
    for (const QString &name : qAsConst(languages)) {
        const QLocale locale(name);
        const QString flag = QStringLiteral(":/FrameworkGui/CountryFlags/flag_%1.png")
                                 .arg(CommonSettingsFlagName(locale));
        const QStringList uiLanguages = locale.uiLanguages();
        m_ui->comboBoxLanguages->addItem(
            QFile::exists(flag) ? QIcon(flag) : QIcon(),
            QStringLiteral("%1 (%2)").arg(locale.nativeLanguageName(), uiLanguages.value(0)), name);
    }
}

void CommonSettingsWidget::selectLanguage(const QString &language)
{
    if (!m_ui)
        return;
    const Utilities::ScopedSignalBlocker blocker(m_ui->comboBoxLanguages);
    const int index = m_ui->comboBoxLanguages->findData(language, Qt::UserRole,
                                                        Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_ui->comboBoxLanguages->setCurrentIndex(index < 0 ? 0 : index);
}

QString CommonSettingsWidget::settingsKeyPath(const QString &key) const
{
    return getAttributePath(Shared::GuiContexts::Settings, QStringLiteral("keys"), key);
}

bool CommonSettingsWidget::attributeExists(const QString &path) const
{
    return m_repository && m_repository->getAttributesQueryInterface()->getAttribute(path);
}

void CommonSettingsWidget::onAdvancedSettingsPasswordProvided(const QString &,
                                                              const QVariant &newValue,
                                                              const QVariant &)
{
    m_ui->frameSettings->setVisible(
        CheckAdvancedSettingsPassword(QVariant(newValue.toByteArray())));
}

void CommonSettingsWidget::onUpdateCheckRequested()
{
    MODULE_LOG().debug() << "CommonSettingsWidget::onUpdateCheckRequested() requesting update "
                            "from url="
                         << m_updateUrl;
    if (const auto information = GetProjectInformation(getContext())) {
        // The information is shared; its getters are not const, its state is the publisher's.
        auto *projectInformation =
            const_cast<Shared::ProjectInformation::ProjectInformationInterface *>(
                information.get());
        const QString version = projectInformation->getVersionNumber().versionNumber.toString();
        MODULE_LOG().debug() << "CommonSettingsWidget::onUpdateCheckRequested() local version="
                             << version;
        m_updater->setModuleVersion(m_updateUrl, version);

        // An installation variant names its own block of the update definition.
        const auto company =
            projectInformation->getDetailProvider(Shared::ProjectInformation::Company);
        const QSettings installation(QSettings::NativeFormat, QSettings::SystemScope,
                                     company ? company() : QString(),
                                     projectInformation->getProductName());
        if (installation.contains(QStringLiteral("InstallationType"))) {
            const QString key = installation.value(QStringLiteral("InstallationType")).toString();
            MODULE_LOG().debug() << "CommonSettingsWidget::onUpdateCheckRequested() found custom "
                                    "platform key='"
                                 << key << "'";
            if (!key.isEmpty())
                m_updater->setPlatformKey(m_updateUrl, key);
        }
    }
    m_updater->setNotifyOnUpdate(m_updateUrl, false);
    m_updater->setNotifyOnFinish(m_updateUrl, false);
    m_updater->checkForUpdates(m_updateUrl);
}

void CommonSettingsWidget::onUpdateUrlOpenRequested(const QUrl &updateOpenUrl)
{
    MODULE_LOG().debug() << "CommonSettingsWidget::onUpdateUrlOpenRequested()";
    QDesktopServices::openUrl(updateOpenUrl);
}

void CommonSettingsWidget::onUpdateInstallRequested(const QUrl &updateInstallUrl)
{
    MODULE_LOG().debug() << "CommonSettingsWidget::onUpdateInstallRequested() updateInstallUrl="
                         << updateInstallUrl.toString();
    if (QFileInfo::exists(updateInstallUrl.toLocalFile())) {
        QDesktopServices::openUrl(updateInstallUrl);
        if (m_repository) {
            m_repository->getAttributesManipulationInterface()->writeAttributeValue(
                MainSelectionPath(*this), QStringLiteral("close"),
                Bramlet::Notification::AnyUpdatePoint);
        }
        return;
    }
    QMessageBox box;
    box.setStyleSheet(SoftwareUpdate::GetMainWidgetStyleSheet(getContext()));
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(tr("File not found"));
    box.setText(tr("Downloaded update could not be found, aborting installation."));
    QPushButton *ok = box.addButton(tr("Ok"), QMessageBox::AcceptRole);
    SoftwareUpdate::ApplyDefaultButtonStyle(ok);
    box.setDefaultButton(ok);
    box.exec();
}

void CommonSettingsWidget::onUpdateCheckFinished(const QString &url)
{
    const QString openUrl = m_updater->getOpenUrl(url);
    const QString downloadUrl = m_updater->getDownloadUrl(url);
    const QString latestVersion = m_updater->getLatestVersion(url);
    const bool openOffered = QUrl(openUrl).isValid() && !openUrl.isEmpty();
    const bool downloadOffered = QUrl(downloadUrl).isValid() && !downloadUrl.isEmpty();
    if (!m_updater->getUpdateAvailable(url) || (!openOffered && !downloadOffered)) {
        MODULE_LOG().debug() << "CommonSettingsWidget::onUpdateCheckFinished() url=" << url
                             << " no update found";
        m_ui->labelCheckForUpdateFailed->setText(tr("No update found"));
        return;
    }
    MODULE_LOG().debug() << "CommonSettingsWidget::onUpdateCheckFinished() url=" << url
                         << " found=" << latestVersion << " automatic download=" << 0;

    if (downloadOffered) {
        m_ui->labelDownloadUpdate->setText(tr("Downloading version %1").arg(latestVersion));
        QMessageBox box;
        box.setStyleSheet(SoftwareUpdate::GetMainWidgetStyleSheet(getContext()));
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(tr("Update found"));
        box.setText(tr("An update to version %1 is available. Download the update now?")
                        .arg(latestVersion));
        QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(tr("No"), QMessageBox::NoRole);
        SoftwareUpdate::ApplyDefaultButtonStyle(yes);
        SoftwareUpdate::ApplyDefaultButtonStyle(no);
        box.setDefaultButton(yes);
        box.exec();
        if (box.clickedButton() == yes) {
            MODULE_LOG().debug() << "CommonSettingsWidget::onUpdateCheckFinished() start download";
            m_downloader->download(QUrl(downloadUrl));
            m_ui->swUpdatePages->setCurrentWidget(m_ui->pageDownloadUpdate);
            return;
        }
    }
    m_ui->labelOpenUpdate->setText(tr("Update to version %1 available").arg(latestVersion));
    showOpenUpdatePage(url);
}

void CommonSettingsWidget::onUpdateDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    MODULE_LOG().debug() << "CommonSettingsWidget::onUpdateDownloadProgress() bytesReceived="
                         << bytesReceived << " bytesTotal=" << bytesTotal;
    // An unknown total (-1) shows no progress either.
    m_ui->pbDownloadUpdate->setValue(
        bytesTotal <= 0 ? 0 : int(double(bytesReceived) / double(bytesTotal) * 100.0));
}

void CommonSettingsWidget::onUpdateDownloadFinished(const bool &success)
{
    const QString latestVersion = m_updater->getLatestVersion(m_updateUrl);
    MODULE_LOG().debug() << "CommonSettingsWidget::onUpdateDownloadFinished() success="
                         << (success ? 1 : 0);
    if (!success)
        MODULE_LOG().warning() << "CommonSettingsWidget::onUpdateDownloadFinished() the download "
                                  "failed: "
                               << m_downloader->statusString();
    // Only a plain name from the URL reaches the file system.
    const QString fileName =
        SoftwareUpdate::PlainUpdateFileName(m_downloader->url().fileName(QUrl::FullyDecoded));
    bool saved = false;
    QString target;
    if (success && !fileName.isEmpty()) {
        const QByteArray data = m_downloader->downloadedData();
        if (!SoftwareUpdate::MatchesExpectedSha256(data,
                                                   m_updater->getDownloadSha256(m_updateUrl))) {
            MODULE_LOG().warning() << "CommonSettingsWidget::onUpdateDownloadFinished() the "
                                      "download does not match its SHA-256, discarded";
        } else {
            saved = SoftwareUpdate::SaveDownloadedUpdate(
                Shared::GetStandardLocationForType(QStandardPaths::DownloadLocation), fileName,
                data, target);
            if (saved) {
                MODULE_LOG().debug()
                    << "CommonSettingsWidget::onUpdateDownloadFinished() update saved under="
                    << target;
            } else {
                MODULE_LOG().warning() << "CommonSettingsWidget::onUpdateDownloadFinished() "
                                          "could not save the update under="
                                       << target;
            }
        }
    }
    if (!saved) {
        m_ui->labelOpenUpdate->setText(tr("Failed to download version %1").arg(latestVersion));
        showOpenUpdatePage(m_updateUrl);
        return;
    }
    m_ui->labelInstallUpdate->setText(tr("Update to version %1 downloaded").arg(latestVersion));
    disconnect(m_ui->btnInstallUpdate, &QPushButton::clicked, nullptr, nullptr);
    connect(m_ui->btnInstallUpdate, &QPushButton::clicked, this,
            [this, target] { onUpdateInstallRequested(QUrl::fromLocalFile(target)); });
    m_ui->swUpdatePages->setCurrentWidget(m_ui->pageInstallUpdate);
}

void CommonSettingsWidget::showOpenUpdatePage(const QString &url)
{
    disconnect(m_ui->btnOpenUpdate, &QPushButton::clicked, nullptr, nullptr);
    connect(m_ui->btnOpenUpdate, &QPushButton::clicked, this, [this, url] {
        const QUrl openUrl(m_updater->getOpenUrl(url));
        onUpdateUrlOpenRequested(openUrl.isValid() && !openUrl.isEmpty()
                                     ? openUrl
                                     : QUrl(m_updater->getDownloadUrl(url)));
    });
    m_ui->swUpdatePages->setCurrentWidget(m_ui->pageOpenUpdate);
}

void CommonSettingsWidget::on_edtSettingsKey_textChanged(const QString &text)
{
    m_ui->btnAddSettingsKey->setEnabled(attributeExists(text));
    m_ui->btnRemoveSettingsKey->setEnabled(
        attributeExists(settingsKeyPath(CommonSettingsKeyDigest(text))));
}

void CommonSettingsWidget::on_btnAddSettingsKey_clicked()
{
    const QString key = m_ui->edtSettingsKey->text();
    if (attributeExists(key)) {
        m_repository->getAttributesManipulationInterface()->createAttribute(
            settingsKeyPath(CommonSettingsKeyDigest(key)), key,
            Bramlet::Notification::AnyCreatePoint, Bramlet::AppConfig::ReadWriteAccess);
    }
    m_ui->btnAddSettingsKey->setEnabled(false);
    m_ui->listSettingsList->clearSelection();
    m_ui->edtSettingsKey->clear();
}

void CommonSettingsWidget::on_listSettingsList_clicked(const QModelIndex &index)
{
    if (const QListWidgetItem *item = m_ui->listSettingsList->item(index.row()))
        m_ui->edtSettingsKey->setText(item->text());
}

void CommonSettingsWidget::on_btnRemoveSettingsKey_clicked()
{
    const QString path = settingsKeyPath(CommonSettingsKeyDigest(m_ui->edtSettingsKey->text()));
    if (attributeExists(path)) {
        m_repository->getAttributesManipulationInterface()->deleteAttribute(
            path, Bramlet::Notification::AnyDeletePoint);
    }
    m_ui->btnRemoveSettingsKey->setEnabled(false);
    m_ui->listSettingsList->clearSelection();
    m_ui->edtSettingsKey->clear();
}

void CommonSettingsWidget::requestSettingsListRefresh()
{
    if (!m_refreshQueued.exchange(true))
        Q_EMIT settingsListRefresh();
}

void CommonSettingsWidget::onSettingsListRefresh()
{
    // Cleared before the query: a change after it queues the next refresh.
    m_refreshQueued = false;
    if (!m_ui)
        return;
    m_ui->listSettingsList->clear();
    if (!m_repository)
        return;
    for (const auto &attribute : m_repository->getAttributesQueryInterface()->queryAttributes(
             settingsKeyPath(QStringLiteral("*")))) {
        if (!attribute)
            continue;
        const QString key = attribute->getValue<QString>(QString());
        if (key.isEmpty())
            continue;
        if (CommonSettingsKeyDigest(key) == attribute->getName()) {
            m_ui->listSettingsList->addItem(key);
            continue;
        }
        MODULE_LOG().warning() << "CommonSettingsWidget::onSettingsListRefresh() "
                               << "received settings key entry=" << attribute->getPath()
                               << " with key=" << key
                               << " is malformed! (the hashed key does not match the attribute "
                                  "name)";
    }
}

void CommonSettingsWidget::on_comboBoxLanguages_currentIndexChanged(int index)
{
    if (!m_repository)
        return;
    m_repository->getAttributesManipulationInterface()->writeAttributeValue(
        getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("current_language")),
        m_ui->comboBoxLanguages->itemData(index, Qt::UserRole),
        Bramlet::Notification::AnyUpdatePoint);
}

} // namespace SettingsWidgets
