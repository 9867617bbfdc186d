#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Localization/TranslatableWidget.h>

#include <QMap>
#include <QPointer>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace Ui {
class ApplicationMainWidget;
}

namespace ApplicationWidgets {

// The main program's own main area: the home, settings and about pages, one shown at a time as
// "gui.modules.main.current_selection" names it.
class ApplicationMainWidget : public Shared::Localization::TranslatableWidget,
                              public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit ApplicationMainWidget(QWidget *parent = nullptr);
    ~ApplicationMainWidget() override;

private:
    void showSelection(const QString &selection);

    Ui::ApplicationMainWidget *m_ui;
    std::shared_ptr<Utilities::NotificationWrapper> m_selectionWatcher;
    QMap<QString, QPointer<QWidget>> m_pages;
};

} // namespace ApplicationWidgets
