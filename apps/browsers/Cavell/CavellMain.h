#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <memory>

namespace Ui {
class CavellMain;
}
namespace Utilities {
class NotificationWrapper;
}

// The stack of pages; the browser-mode attribute chooses the page shown.
class CavellMain : public Utilities::ApplicationWidgets::ApplicationMainWidget
{
    Q_OBJECT

public:
    explicit CavellMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~CavellMain() override;

private:
    std::unique_ptr<Ui::CavellMain> m_ui;
    std::shared_ptr<Utilities::NotificationWrapper> m_wrapper;
};
