#pragma once

#include <CommonDRELM/Devices/CommonDrelmDeviceContextVisitor.h>

#include <QtPlugin>

namespace CommonDRELM::Devices {

// A device of class "pd"; its serial number is the device's "serial_number" attribute.
class PdDeviceContextVisitor : public CommonDrelmDeviceContextVisitor
{
public:
    PdDeviceContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const QString &deviceIdentification);
    PdDeviceContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const Shared::Layout::Orientation &orientation,
                           const QString &optionName);
    PdDeviceContextVisitor(const PdDeviceContextVisitor &other) = default;
    PdDeviceContextVisitor(PdDeviceContextVisitor &&other) = default;
    ~PdDeviceContextVisitor() override;

    // Empty when the attribute does not exist.
    QString getSerialNumber() const override;
};

} // namespace CommonDRELM::Devices

// The device part that the library's objects answer to a cast by name.
Q_DECLARE_INTERFACE(CommonDRELM::Devices::PdDeviceContextVisitor, "Devices::PdDeviceContextVisitor")
