#include "DeviceUtils.h"

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>

#include <Shared/Layout/Orientation.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace CommonDRELM::Devices::utils {

QString GetDeviceIdentificationFromOrientation(const Shared::Layout::Orientation &orientation,
                                               const QString &optionName)
{
    return orientation.instanceElement.getOptions().value(optionName).toString();
}

unsigned int GetChannelIndexFromOrientation(const Shared::Layout::Orientation &orientation,
                                            const QString &optionName)
{
    bool ok = false;
    const unsigned int index =
        GetDeviceIdentificationFromOrientation(orientation, optionName).toUInt(&ok, 10);
    return ok ? index : 0;
}

QString
GetChannelEnablePathForFunctionType(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                    const QString &deviceIdentification,
                                    const Hardware::Function &function)
{
    if (!context || deviceIdentification.isEmpty() || function == Hardware::NoFunction)
        return QString();
    return PdDeviceContextVisitor(context, deviceIdentification)
        .getDeviceContextPath(Shared::GuiContexts::Modules,
                              QStringLiteral("enabled_%1_channels")
                                  .arg(Hardware::utils::FunctionTypeToString(function)));
}

DeviceRequestResponseProviderPtr
GetDeviceRequestResponseProvider(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation,
                                 const QString &optionName)
{
    return GetDeviceRequestResponseProvider(
        context, GetDeviceIdentificationFromOrientation(orientation, optionName));
}

DeviceRequestResponseProviderPtr
GetDeviceRequestResponseProvider(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const QString &deviceIdentification)
{
    return GetDeviceRequestResponseProvider(DacDeviceContextVisitor(context, deviceIdentification)
                                                .getDeviceContext(Shared::GuiContexts::Modules));
}

DeviceRequestResponseProviderPtr GetDeviceRequestResponseProvider(const QString &devicePath)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return nullptr;
    const auto attribute =
        appConfig->getAttributesQueryInterface()->getAttribute(appConfig->getPathFromPathElements(
            {devicePath, QStringLiteral("request_response_provider")}));
    return attribute ? attribute->getValue<DeviceRequestResponseProviderPtr>(nullptr) : nullptr;
}

} // namespace CommonDRELM::Devices::utils
