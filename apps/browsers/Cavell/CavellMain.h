#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <memory>

class QStackedWidget;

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
    std::shared_ptr<Utilities::NotificationWrapper> m_wrapper;
    QStackedWidget *m_pages = nullptr;
};
