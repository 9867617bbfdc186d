#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace LayoutElements::Measurement {

namespace Ui {
class DacMeasurementContainer;
}

// The measurement screen of a device: holds the simple and the advanced mode and shows the one
// that the module attribute "current_measurment_simple_mode" selects.
class DacMeasurementContainer : public Shared::Layout::LayoutElementWidget,
                                public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    DacMeasurementContainer(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const Shared::Layout::Orientation &orientation);
    ~DacMeasurementContainer() override;

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private:
    void showMode(bool simpleMode);

    std::unique_ptr<Ui::DacMeasurementContainer> ui;
    std::shared_ptr<Utilities::NotificationWrapper> modeWrapper;
};

} // namespace LayoutElements::Measurement
