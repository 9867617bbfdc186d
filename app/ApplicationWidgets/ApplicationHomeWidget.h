#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Localization/TranslatableWidget.h>

#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Utilities {
class AbstractButtonsToAttributeValueMapper;
class NotificationWrapper;
} // namespace Utilities

namespace Ui {
class ApplicationHomeWidget;
}

namespace ApplicationWidgets {

// The start page: greets the operator and offers one button per listed, active and loaded
// default application; a click asks the navigation to show that application.
class ApplicationHomeWidget : public Shared::Localization::TranslatableWidget,
                              public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit ApplicationHomeWidget(QWidget *parent = nullptr);
    ~ApplicationHomeWidget() override;

public Q_SLOTS:
    void onDefaultApplicationNamesChanged(const QString &strFullPath, const QVariant &newValue,
                                          const QVariant &oldValue);
    void onDefaultApplicationActiveStateChanged(const QString &strFullPath,
                                                const QVariant &newValue, const QVariant &oldValue);
    void onRetranslateUi();

private:
    void addApplicationButton(const QString &identification, bool homeStyle);

    Ui::ApplicationHomeWidget *m_ui;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    std::shared_ptr<Utilities::NotificationWrapper> m_namesWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_activeWatcher;
    std::shared_ptr<Utilities::AbstractButtonsToAttributeValueMapper> m_buttonMapper;
};

} // namespace ApplicationWidgets
