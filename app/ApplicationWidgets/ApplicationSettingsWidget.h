#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Localization/TranslatableWidget.h>

#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Utilities {
class NotificationWrapper;
}

namespace Ui {
class ApplicationSettingsWidget;
}

namespace ApplicationWidgets {

// The settings area: a column of page buttons beside the stack of settings pages. The service
// page is offered only while the last advanced-settings password entry is accepted.
class ApplicationSettingsWidget : public Shared::Localization::TranslatableWidget,
                                  public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit ApplicationSettingsWidget(QWidget *parent = nullptr);
    ~ApplicationSettingsWidget() override;

public Q_SLOTS:
    void onAdvancedSettingsPasswordProvided(const QString &strFullPath, const QVariant &newValue,
                                            const QVariant &oldValue);
    void on_btnAdvancedSettings_clicked();
    void on_btnCommonSettings_clicked();
    void on_btnDefaultApplications_clicked();
    void on_btnServiceApplications_clicked();
    void on_btnApplicationSettings_clicked();

private:
    void showPage(QWidget *page, const QObject *button);
    void writePasswordDigest(const QString &digest);

    Ui::ApplicationSettingsWidget *m_ui;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    std::shared_ptr<Utilities::NotificationWrapper> m_passwordWatcher;
};

} // namespace ApplicationWidgets
