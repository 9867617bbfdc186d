#include "DacDeviceContextVisitor.h"

#include <CommonDRELM/Devices/utils/DeviceUtils.h>

#include <Shared/GuiContexts/GuiContexts.h>

namespace CommonDRELM::Devices {

namespace {

const QString DacDeviceClass = QStringLiteral("dac");

Shared::GuiContexts::ReaderInterface::ConstPtr
DacBelowDevice(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
               const QString &deviceIdentification, const QString &element)
{
    return std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        context, QMap<Shared::GuiContexts::Type, QStringList>{
                     {Shared::GuiContexts::Modules,
                      {DacDeviceClass, QStringLiteral("devices"), deviceIdentification, element}}});
}

} // namespace

DacDeviceContextVisitor::DacDeviceContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification)
    : CommonDrelmDeviceContextVisitor(context, DacDeviceClass, deviceIdentification)
    , m_requestContext(DacBelowDevice(context, deviceIdentification, QStringLiteral("request")))
    , m_responseContext(DacBelowDevice(context, deviceIdentification, QStringLiteral("response")))
{}

DacDeviceContextVisitor::DacDeviceContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation, const QString &optionName)
    : DacDeviceContextVisitor(
          context, utils::GetDeviceIdentificationFromOrientation(orientation, optionName))
{}

DacDeviceContextVisitor::~DacDeviceContextVisitor() = default;

Shared::GuiContexts::ReaderInterface::ConstPtr DacDeviceContextVisitor::getRequestContext() const
{
    return m_requestContext;
}

Shared::GuiContexts::ReaderInterface::ConstPtr DacDeviceContextVisitor::getResponseContext() const
{
    return m_responseContext;
}

QString DacDeviceContextVisitor::getRequestContext(const Shared::GuiContexts::Type &type) const
{
    return joinedContext(m_requestContext, type);
}

QString DacDeviceContextVisitor::getResponseContext(const Shared::GuiContexts::Type &type) const
{
    return joinedContext(m_responseContext, type);
}

} // namespace CommonDRELM::Devices
