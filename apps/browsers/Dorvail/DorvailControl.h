#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

// Two buttons that write the browser state.
class DorvailControl : public Utilities::ApplicationWidgets::ApplicationControlWidget
{
    Q_OBJECT

public:
    explicit DorvailControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~DorvailControl() override;
};
