#pragma once

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QString>
#include <QVariant>

#include <memory>

// Reads and writes of single configuration attributes as the module's parts make them.
namespace DacUtils {

using AppConfigPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

// The value as T; the default when there is no repository, no attribute or no such value.
template<typename T>
T ReadConfigurationValue(const AppConfigPtr &appConfig, const QString &path, const T &defaultValue)
{
    if (!appConfig)
        return defaultValue;
    const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(path);
    return attribute ? attribute->getValue<T>(defaultValue) : defaultValue;
}

// The stored value; invalid without attribute.
inline QVariant ReadConfigurationVariant(const AppConfigPtr &appConfig, const QString &path)
{
    QVariant value;
    if (!appConfig)
        return value;
    const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(path);
    if (attribute)
        attribute->readValue(value, 0);
    return value;
}

// Returns once the value is stored: a write that returned at an earlier point of the update
// could be overtaken by the next one. The module's callers do not examine the result.
inline void WriteConfigurationValue(const AppConfigPtr &appConfig, const QString &path,
                                    const QVariant &value)
{
    if (appConfig)
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::PostUpdate);
}

} // namespace DacUtils
