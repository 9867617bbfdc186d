#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Devices::utils {

// Writes every member of the object, in key order, to the path template ("%1" stands for the key
// put into the key template). An object member recurses with the key template extended by the
// member's key; other members are written unless the cache already holds an equal value for the
// key, and are then remembered in the cache. True when the object has at least one key.
bool PublishJsonObject(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &appConfig,
    const QString &publishPathTemplate, const QString &keyTemplate, const QJsonObject &object,
    QHash<QString, QVariant> &cache);
// The same, under the name the device's hardware parameters publish their status with.
inline bool PublishJsonObjectToAttributes(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &appConfig,
    const QString &publishPathTemplate, const QString &keyTemplate, const QJsonObject &object,
    QHash<QString, QVariant> &cache)
{
    return PublishJsonObject(appConfig, publishPathTemplate, keyTemplate, object, cache);
}

} // namespace Devices::utils
