#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Localization/TranslatableWidget.h>

#include <QVariant>

#include <memory>

class QVBoxLayout;

namespace Utilities {
class NotificationWrapper;
}

namespace Ui {
class ApplicationSettingsContentWidget;
}

namespace SettingsWidgets {

// Gathers the settings widgets of the loaded applications: one flat, checkable button per
// application with a settings widget, which shows that widget beside the buttons.
class ApplicationSettingsContentWidget : public Shared::Localization::TranslatableWidget,
                                         public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit ApplicationSettingsContentWidget(QWidget *parent = nullptr);
    ~ApplicationSettingsContentWidget() override;

    // The buttons of later additions go to the given layout, or to the page's own column when
    // it is null; buttons that exist stay where they are.
    void setApplicationButtonsLayout(QVBoxLayout *layout);

Q_SIGNALS:
    void pagesAvailable(bool available);

public Q_SLOTS:
    void onApplicationNamesChanged(const QString &strFullPath, const QVariant &newValue,
                                   const QVariant &oldValue);
    void onApplicationSettingsButtonclicked();

private:
    void addApplicationSettingsButton(const QString &identification);
    void sortApplicationSettingsButtons();
    void retranslate();

    QVBoxLayout *m_buttonLayout;
    Ui::ApplicationSettingsContentWidget *m_ui;
    std::shared_ptr<Utilities::NotificationWrapper> m_defaultListWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_backgroundListWatcher;
};

} // namespace SettingsWidgets
