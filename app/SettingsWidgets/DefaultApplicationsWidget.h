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
class DefaultApplicationsWidget;
}

namespace SettingsWidgets {

// Switches the default applications on and off, one check box per listed default application
// bound to its "active" attribute, and shows the loaded background applications with their
// icons. Both follow their lists in "gui.applications.instances".
class DefaultApplicationsWidget : public Shared::Localization::TranslatableWidget,
                                  public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit DefaultApplicationsWidget(QWidget *parent = nullptr);
    ~DefaultApplicationsWidget() override;

public Q_SLOTS:
    void onDefaultApplicationNamesChanged(const QString &strFullPath, const QVariant &newValue,
                                          const QVariant &oldValue);
    void onBackgroundApplicationNamesChanged(const QString &strFullPath, const QVariant &newValue,
                                             const QVariant &oldValue);
    void onRetranslateUi();

private:
    void addDefaultApplication(const QString &identification);
    void addBackgroundApplication(const QString &identification);

    Ui::DefaultApplicationsWidget *m_ui;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    std::shared_ptr<Utilities::NotificationWrapper> m_defaultNamesWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_backgroundNamesWatcher;
};

} // namespace SettingsWidgets
