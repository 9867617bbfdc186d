#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <memory>

namespace Ui {
class DorvailControl;
}

// Two buttons that write the browser state.
class DorvailControl : public Utilities::ApplicationWidgets::ApplicationControlWidget
{
    Q_OBJECT

public:
    explicit DorvailControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~DorvailControl() override;

private:
    std::unique_ptr<Ui::DorvailControl> m_ui;
};
