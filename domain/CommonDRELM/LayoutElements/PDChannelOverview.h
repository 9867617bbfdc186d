#pragma once

#include <Shared/Layout/LayoutElementWidget.h>
#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace Ui {
class PDChannelOverview;
}

namespace CommonDRELM::LayoutElements {

// The overview of one PD channel: its scalar values across the top, its attenuation control and
// its channel control below, all for the device and channel of the overview's options.
class PDChannelOverview : public Shared::Layout::LayoutElementWidget,
                          public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    PDChannelOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const Shared::Layout::Orientation &orientation);
    ~PDChannelOverview() override;

private:
    std::unique_ptr<Ui::PDChannelOverview> m_form;
};

} // namespace CommonDRELM::LayoutElements
