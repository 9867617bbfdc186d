#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <memory>

namespace Ui {
class DorvailMain;
}
namespace Utilities {
class NotificationWrapper;
}

// The stack of pages; the browser-mode attribute chooses the page shown.
class DorvailMain : public Utilities::ApplicationWidgets::ApplicationMainWidget
{
    Q_OBJECT

public:
    explicit DorvailMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~DorvailMain() override;

private:
    std::unique_ptr<Ui::DorvailMain> m_ui;
    std::shared_ptr<Utilities::NotificationWrapper> m_wrapper;
};
