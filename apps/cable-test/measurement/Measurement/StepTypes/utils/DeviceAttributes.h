#pragma once

#include <DacUtils/ConfigurationValues.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>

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

// A path a step reads at every pass: kept where the repository keeps paths, read by path
// otherwise; the values are those of the reads by path.
class KeptRead
{
public:
    KeptRead() = default;
    KeptRead(const DacUtils::AppConfigPtr &appConfig, const QString &path)
        : m_appConfig(appConfig)
        , m_path(path)
        , m_kept(appConfig && !path.isEmpty()
                     ? appConfig->getAttributesManipulationInterface()->keepPath(path)
                     : nullptr)
    {}

    // The stored value; invalid without attribute.
    QVariant variant() const
    {
        if (!m_kept)
            return DacUtils::ReadConfigurationVariant(m_appConfig, m_path);
        QVariant value;
        m_kept->readValue(value, 0);
        return value;
    }
    template<typename T> T value(const T &defaultValue) const
    {
        if (!m_kept)
            return DacUtils::ReadConfigurationValue<T>(m_appConfig, m_path, defaultValue);
        QVariant value = QVariant::fromValue(defaultValue);
        return m_kept->readValue(value, qMetaTypeId<T>()) ? value.value<T>() : defaultValue;
    }

private:
    DacUtils::AppConfigPtr m_appConfig;
    QString m_path;
    Bramlet::AppConfig::Interfaces::KeptPathInterface::Ptr m_kept;
};

} // namespace Measurement::StepTypes::utils
