#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <memory>

namespace Ui {
class SkelvarControl;
}

// The SSH console's control widget: an empty form.
class SkelvarControl : public Utilities::ApplicationWidgets::ApplicationControlWidget
{
    Q_OBJECT

public:
    explicit SkelvarControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~SkelvarControl() override;

private:
    std::unique_ptr<Ui::SkelvarControl> m_ui;
};
