#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace Ui {
class PDConfiguration;
}

namespace CommonDRELM::LayoutElements {

// The PD settings page: the recording configuration and the switch that makes the channel
// layout follow a newly enabled channel.
class PDConfiguration : public Shared::Layout::LayoutElementWidget,
                        public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    PDConfiguration(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::Layout::Orientation &orientation);
    ~PDConfiguration() override;

protected:
    void initializeUi() override;
    void retranslateUi() override;

private:
    std::unique_ptr<Ui::PDConfiguration> m_form;
};

} // namespace CommonDRELM::LayoutElements
