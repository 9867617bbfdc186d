#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <memory>

namespace Ui {
class BasicLayoutElementAbout;
}

// Product name, file version and copyright of the version information below the versions
// context, kept current while the attributes change.
class BasicLayoutElementAbout : public Shared::Layout::LayoutElementWidget,
                                public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    BasicLayoutElementAbout(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const Shared::Layout::Orientation &orientation);
    ~BasicLayoutElementAbout() override;

private:
    void refresh();

    std::unique_ptr<Ui::BasicLayoutElementAbout> m_ui;
    Utilities::NotificationWrapper::Ptr m_wrapper;
};
