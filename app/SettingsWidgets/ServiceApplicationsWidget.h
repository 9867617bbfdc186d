/*
 * Keeps a page of check boxes in step with a list in the repository: the watcher reports a change
 * to the public slot, which has missing boxes added through the private method.
 */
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
class ServiceApplicationsWidget;
}

namespace SettingsWidgets {

// Switches the service applications on and off: one check box per listed service
// application, bound to its "active" attribute.
class ServiceApplicationsWidget : public Shared::Localization::TranslatableWidget,
                                  public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit ServiceApplicationsWidget(QWidget *parent = nullptr);
    ~ServiceApplicationsWidget() override;

public Q_SLOTS:
    // Connected to m_serviceListWatcher in the constructor; the path is not used.
    void onServiceApplicationNamesChanged(const QString &strFullPath, const QVariant &newValue,
                                          const QVariant &oldValue);

private:
    void addServiceCheckBox(const QString &identification);

    // Owned by the page: created in the constructor, deleted and set to null in the destructor.
    Ui::ServiceApplicationsWidget *m_ui;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    // Activated only at the end of the constructor, when the form and the connection are in place.
    std::shared_ptr<Utilities::NotificationWrapper> m_serviceListWatcher;
};

} // namespace SettingsWidgets
