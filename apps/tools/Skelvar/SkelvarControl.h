#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

// The SSH console's control widget: an empty form.
class SkelvarControl : public Utilities::ApplicationWidgets::ApplicationControlWidget
{
    Q_OBJECT

public:
    explicit SkelvarControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~SkelvarControl() override;
};
