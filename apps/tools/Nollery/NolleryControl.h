#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <memory>

namespace Ui {
class NolleryControl;
}

namespace Utilities {
class CheckBoxToAttributeMapper;
}

// "Active": enables or disables the notification pane through the main widget's "enabled"
// attribute.
class NolleryControl : public Utilities::ApplicationWidgets::ApplicationControlWidget
{
    Q_OBJECT

public:
    explicit NolleryControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~NolleryControl() override;

private:
    std::unique_ptr<Ui::NolleryControl> m_ui;
    std::shared_ptr<Utilities::CheckBoxToAttributeMapper> m_mapper;
};
