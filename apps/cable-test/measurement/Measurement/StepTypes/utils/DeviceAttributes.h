#pragma once

#include <DacUtils/ConfigurationValues.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>

#include <QMetaObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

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

// Runs done in the thread of owner once the provider, in its own thread, holds a pending request
// for the parameter, or once it has looked about looks milliseconds for one: a parameter it does
// not take is never pending there. The provider takes a written request from its own
// notification of the write, maybe only after the writer heard of that write; a step that waits
// here before it ends leaves the request to the steps after it.
inline void WhenProviderHoldsRequest(
    const std::weak_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> &provider,
    const QString &parameter, const std::shared_ptr<QObject> &owner,
    const std::function<void()> &done, const int looks = 20)
{
    const auto held = provider.lock();
    if (!held || !owner)
        return;
    QMetaObject::invokeMethod(
        held.get(),
        [provider, parameter, owner, done, looks] {
            const auto holder = provider.lock();
            if (holder && looks > 0 && !holder->hasRequestPendingForParameter(parameter)) {
                QTimer::singleShot(1, holder.get(), [provider, parameter, owner, done, looks] {
                    WhenProviderHoldsRequest(provider, parameter, owner, done, looks - 1);
                });
                return;
            }
            QMetaObject::invokeMethod(owner.get(), done, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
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
