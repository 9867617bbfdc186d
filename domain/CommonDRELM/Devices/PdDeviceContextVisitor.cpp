#include "PdDeviceContextVisitor.h"

#include <CommonDRELM/ConfigurationAttributes.h>

namespace CommonDRELM::Devices {

PdDeviceContextVisitor::PdDeviceContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification)
    : CommonDrelmDeviceContextVisitor(context, QStringLiteral("pd"), deviceIdentification)
{}

PdDeviceContextVisitor::PdDeviceContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation, const QString &optionName)
    : CommonDrelmDeviceContextVisitor(context, QStringLiteral("pd"), orientation, optionName)
{}

PdDeviceContextVisitor::~PdDeviceContextVisitor() = default;

QString PdDeviceContextVisitor::getSerialNumber() const
{
    return ConfigurationAttributes::ReadText(
        ConfigurationAttributes::AppConfigOf(*this),
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("serial_number")));
}

} // namespace CommonDRELM::Devices
