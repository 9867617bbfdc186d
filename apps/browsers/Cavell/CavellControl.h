#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <memory>

namespace Ui {
class CavellControl;
}

// Three buttons that write the browser mode.
class CavellControl : public Utilities::ApplicationWidgets::ApplicationControlWidget
{
    Q_OBJECT

public:
    explicit CavellControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~CavellControl() override;

private:
    std::unique_ptr<Ui::CavellControl> m_ui;
};
