#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Localization/TranslatableWidget.h>

#include <memory>

namespace Utilities {
class AbstractButtonsToAttributeValueMapper;
}

namespace Ui {
class ApplicationControlWidget;
}

namespace ApplicationWidgets {

// The main program's own entry in the navigation: Home, Settings, About, Toggle Full Screen and
// Close. It switches no page itself; a click writes the wanted page (or "close") into
// "gui.modules.main.current_selection" and checks the clicked button only.
class ApplicationControlWidget : public Shared::Localization::TranslatableWidget,
                                 public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit ApplicationControlWidget(QWidget *parent = nullptr);
    ~ApplicationControlWidget() override;

public Q_SLOTS:
    void onPushButtonClicked();
    void on_btnToggleFullScreen_clicked();

private:
    Ui::ApplicationControlWidget *m_ui;
    std::shared_ptr<Utilities::AbstractButtonsToAttributeValueMapper> m_pageMapper;
};

} // namespace ApplicationWidgets
