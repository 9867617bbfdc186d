#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class PDChannelFilterSelection;
}

namespace Utilities {
class AbstractButtonsToAttributeValueMapper;
class NotificationWrapper;
} // namespace Utilities

namespace CommonDRELM::LayoutElements {

// Selects the input filter of one PD channel: the radio buttons write the register value of
// their filter to the channel's "data_path" and follow its changes. Disabled on a replay device.
class PDChannelFilterSelection : public Shared::Layout::LayoutElementWidget,
                                 public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDChannelFilterSelection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation);
    ~PDChannelFilterSelection() override;

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private:
    // Checks the button of the value's filter; a value outside the table checks IEC.
    void onFilterModeChanged(const unsigned char &registerValue);

    std::unique_ptr<Ui::PDChannelFilterSelection> m_form;
    std::shared_ptr<Utilities::AbstractButtonsToAttributeValueMapper> m_mapper;
    std::shared_ptr<Utilities::NotificationWrapper> m_filterNotification;
};

} // namespace CommonDRELM::LayoutElements
