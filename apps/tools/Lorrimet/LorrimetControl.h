#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

// The log browser's control widget: an empty form.
class LorrimetControl : public Utilities::ApplicationWidgets::ApplicationControlWidget
{
    Q_OBJECT

public:
    explicit LorrimetControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~LorrimetControl() override;
};
