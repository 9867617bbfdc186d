/*
 * Declares a layout element that is set up in two steps: the constructor makes the stack and its
 * pages, and initializeUi adds the mode widgets and the attribute subscription.
 */
#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace Utilities {
class NotificationWrapper;
}

namespace LayoutElements::Measurement {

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
    // Plain pointers that own nothing: the widgets and layouts belong to their Qt parents, so
    // destroying the Form deletes none of them.
    struct Form
    {
        QStackedWidget *swMeasurementModes = nullptr;
        QWidget *pageNoMeasurementMode = nullptr;
        QLabel *lblNoMeasurementModeSelected = nullptr;
        QWidget *pageSimpleMeasurementMode = nullptr;
        QVBoxLayout *verticalLayoutSimpleMode = nullptr;
        QWidget *pageAdvancedMeasurementMode = nullptr;
        QVBoxLayout *verticalLayoutAdvancedMode = nullptr;
    };

    void showMode(bool simpleMode);

    std::unique_ptr<Form> ui;
    // Null until initializeUi creates it. Its handler calls showMode, so the container must hold
    // it for as long as it is to follow the attribute.
    std::shared_ptr<Utilities::NotificationWrapper> modeWrapper;
};

} // namespace LayoutElements::Measurement
