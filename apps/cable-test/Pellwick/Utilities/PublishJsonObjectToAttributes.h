#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Utilities {

// Writes one member's value to the path that the path template makes of the key.
using PublishedValueWriter = std::function<void(const QString &key, const QVariant &value)>;

// Writes every member of the object, in key order, to the path template ("%1" stands for the key
// put into the key template). An object member recurses with the key template extended by the
// member's key; other members are written unless the cache already holds an equal value for the
// key, and are then remembered in the cache. The writer, when given, writes instead of a write by
// path.
void PublishJsonObjectToAttributes(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &appConfig,
    const QString &pathTemplate, const QString &keyTemplate, const QJsonObject &object,
    QHash<QString, QVariant> &cache, const PublishedValueWriter &write = {});

} // namespace Utilities
