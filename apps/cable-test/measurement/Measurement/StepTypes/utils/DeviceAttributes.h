#pragma once

#include <DacUtils/ConfigurationValues.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <QStringList>

namespace Measurement::StepTypes::utils {

// <modules>/dac/devices/<identification>/<elements...>; empty without provider or repository.
inline QString DeviceAttributePath(
    const std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> &provider,
    const QStringList &elements)
{
    const auto appConfig = provider ? provider->getAppConfig() : nullptr;
    if (!appConfig)
        return QString();
    return appConfig->getPathFromPathElements(
        QStringList{provider->getDeviceContext(Shared::GuiContexts::Modules)} + elements);
}

template<typename T>
T ReadDeviceValue(
    const std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> &provider,
    const QStringList &elements, const T &defaultValue)
{
    if (!provider)
        return defaultValue;
    return DacUtils::ReadConfigurationValue<T>(
        provider->getAppConfig(), DeviceAttributePath(provider, elements), defaultValue);
}

} // namespace Measurement::StepTypes::utils
