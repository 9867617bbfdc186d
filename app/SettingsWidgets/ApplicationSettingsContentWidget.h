#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Localization/TranslatableWidget.h>

#include <QVariant>

#include <memory>

class QVBoxLayout;

namespace Utilities {
class NotificationWrapper;
}

namespace SettingsWidgets {

// Gathers the settings widgets of the loaded applications: one flat, checkable button per
// application with a settings widget, which shows that widget beside the buttons.
class ApplicationSettingsContentWidget : public Shared::Localization::TranslatableWidget,
                                         public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit ApplicationSettingsContentWidget(QWidget *parent);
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
    struct Form;

    void addApplicationSettingsButton(const QString &identification);
    void sortApplicationSettingsButtons();
    void retranslate();

    QVBoxLayout *m_buttonLayout;
    Form *m_form;
    std::shared_ptr<Utilities::NotificationWrapper> m_defaultListWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_backgroundListWatcher;
};

} // namespace SettingsWidgets
