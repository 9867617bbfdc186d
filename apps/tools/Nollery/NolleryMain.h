#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

// The notification viewer's page: one notification pane.
class NolleryMain : public Utilities::ApplicationWidgets::ApplicationMainWidget
{
    Q_OBJECT

public:
    explicit NolleryMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~NolleryMain() override;
};
