#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Localization/TranslatableWidget.h>

#include <QModelIndex>
#include <QUrl>
#include <QVariant>

#include <atomic>
#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}
namespace Shared::Communication {
class FileDownloader;
}
namespace SoftwareUpdate {
class UpdateChecker;
}
namespace Utilities {
class NotificationWrapper;
}

namespace Ui {
class CommonSettingsWidget;
}

namespace SettingsWidgets {

// The common settings: the user interface language, the software update and, once the
// advanced-settings password was given, the list of settings keys persisted across runs.
class CommonSettingsWidget : public Shared::Localization::TranslatableWidget,
                             public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit CommonSettingsWidget(QWidget *parent = nullptr);
    ~CommonSettingsWidget() override;

Q_SIGNALS:
    void settingsListRefresh();

public Q_SLOTS:
    void onAdvancedSettingsPasswordProvided(const QString &strFullPath, const QVariant &newValue,
                                            const QVariant &oldValue);
    void onUpdateCheckRequested();
    void onUpdateUrlOpenRequested(const QUrl &updateOpenUrl);
    void onUpdateInstallRequested(const QUrl &updateInstallUrl);
    void onUpdateCheckFinished(const QString &url);
    void onUpdateDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void onUpdateDownloadFinished(const bool &success);
    void on_edtSettingsKey_textChanged(const QString &text);
    void on_btnAddSettingsKey_clicked();
    void on_listSettingsList_clicked(const QModelIndex &index);
    void on_btnRemoveSettingsKey_clicked();
    void onSettingsListRefresh();
    void on_comboBoxLanguages_currentIndexChanged(int index);

private:
    using HandlePtr =
        std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;

    void retranslate();
    void fillLanguages();
    void selectLanguage(const QString &language);
    QString settingsKeyPath(const QString &key) const;
    bool attributeExists(const QString &path) const;
    // Shows the page that leads to the update's web page (or its download) for the URL.
    void showOpenUpdatePage(const QString &url);
    // From the notification threads: one refresh queued at a time serves every change before it.
    void requestSettingsListRefresh();

    Ui::CommonSettingsWidget *m_ui;
    HandlePtr m_keyCreatedHandle;
    HandlePtr m_keyDeletedHandle;
    std::atomic_bool m_refreshQueued{false};
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    std::shared_ptr<Utilities::NotificationWrapper> m_passwordWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_languageWatcher;
    // The update definition this page checks; its results are kept by the process-wide checker.
    const QString m_updateUrl;
    SoftwareUpdate::UpdateChecker *m_updater;
    std::unique_ptr<Shared::Communication::FileDownloader> m_downloader;
};

} // namespace SettingsWidgets
