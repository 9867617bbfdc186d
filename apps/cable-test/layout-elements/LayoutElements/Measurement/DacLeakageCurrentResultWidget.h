/*
 * Declares a layout element for one DAC device that shows values polled by a timer while the
 * matching device mode and acquisition state hold. Two notification wrappers are held for those
 * two states, and the timer itself is the record of whether a refresh is running, so no separate
 * flag has to be kept in step.
 */
#pragma once

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QTimer>

#include <memory>

namespace CommonDRELM::Widgets {
class LabeledNumericLabel;
}
namespace Utilities {
class NotificationWrapper;
namespace Conversion {
class NamedConverter;
}
} // namespace Utilities

namespace LayoutElements::Measurement {

namespace Ui {
class DacLeakageCurrentResultWidget;
}

// Voltage, leakage current and the isolation resistance from both, refreshed every 200 ms while
// the device acquires in the leakage-current mode.
class DacLeakageCurrentResultWidget : public Shared::Layout::LayoutElementWidget,
                                      public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    DacLeakageCurrentResultWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const Shared::Layout::Orientation &orientation);
    // Must be defined where the Ui class and NamedConverter are complete types: both are forward
    // declared here, and unique_ptr needs the full type to delete its object.
    ~DacLeakageCurrentResultWidget() override;

    // Running while the device acquires in the leakage-current mode.
    bool isRefreshing() const { return updateTimer.isActive(); }

public Q_SLOTS:
    void initializeUi() override;
    void onValueUpdate();

protected:
    void retranslateUi() override;

private:
    void onDeviceModeChanged(const QString &mode);
    void startLeakageCurrentMonitoring();
    QString responsePath(const QStringList &elements) const;

    std::unique_ptr<Ui::DacLeakageCurrentResultWidget> ui;
    QTimer updateTimer;
    std::shared_ptr<Utilities::NotificationWrapper> deviceModeWrapper;
    std::shared_ptr<Utilities::NotificationWrapper> acquisitionWrapper;
    // Starts at 0 until a mode has been taken over from the device.
    CommonDRELM::DAC::DacDeviceMode deviceMode = CommonDRELM::DAC::DacDeviceMode(0);
    std::unique_ptr<Utilities::Conversion::NamedConverter> voltageConverter;
    std::unique_ptr<Utilities::Conversion::NamedConverter> currentConverter;
};

} // namespace LayoutElements::Measurement
