#pragma once

#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class PDDeviceChannelsActivation;
}

namespace CommonDRELM::LayoutElements {

// One status form per PD channel of a device, from which each channel's evaluation is switched
// on and off: a form of its own for a plain channel, one shared form for the channels behind one
// multiplexer. The channels come from the device's hardware description when first shown.
class PDDeviceChannelsActivation : public Shared::Layout::LayoutElementWidget,
                                   public CommonDRELM::Devices::PdDeviceContextVisitor
{
    Q_OBJECT
    // Read by the device overview for its caption.
    Q_PROPERTY(unsigned int numberOfChannels READ getNumberOfChannels)

public:
    PDDeviceChannelsActivation(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const Shared::Layout::Orientation &orientation);
    ~PDDeviceChannelsActivation() override;

    // The valid channels found; 0 before the element was first shown.
    unsigned int getNumberOfChannels() const;

protected:
    void initializeUi() override;

private:
    std::unique_ptr<Ui::PDDeviceChannelsActivation> m_form;
    unsigned int m_numberOfChannels = 0;
};

} // namespace CommonDRELM::LayoutElements
