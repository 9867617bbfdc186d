#pragma once

#include <CommonDRELM/Devices/CommonDrelmDeviceContextVisitor.h>

namespace CommonDRELM::Devices {

// A device of class "dac", with the contexts below it where its requests are written and its
// responses appear.
class TRASTOR_EXPORT DacDeviceContextVisitor : public CommonDrelmDeviceContextVisitor
{
public:
    DacDeviceContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const QString &deviceIdentification);
    DacDeviceContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const Shared::Layout::Orientation &orientation,
                            const QString &optionName);
    // A copy shares both contexts; a moved-from visitor has none.
    DacDeviceContextVisitor(const DacDeviceContextVisitor &other) = default;
    DacDeviceContextVisitor(DacDeviceContextVisitor &&other) = default;
    ~DacDeviceContextVisitor() override;

    Shared::GuiContexts::ReaderInterface::ConstPtr getRequestContext() const;
    Shared::GuiContexts::ReaderInterface::ConstPtr getResponseContext() const;
    QString getRequestContext(const Shared::GuiContexts::Type &type) const;
    QString getResponseContext(const Shared::GuiContexts::Type &type) const;

private:
    Shared::GuiContexts::ReaderInterface::ConstPtr m_requestContext;
    Shared::GuiContexts::ReaderInterface::ConstPtr m_responseContext;
};

} // namespace CommonDRELM::Devices
