/*
 * Flattens a JSON object into single configuration values and skips those that did not change
 * since the last call with the same cache. Nested objects recurse with a longer key template, so
 * the one cache serves all levels under full keys.
 */
#include "Devices/utils/PublishJsonObject.h"

#include <DacUtils/ConfigurationValues.h>

namespace Devices::utils {

bool PublishJsonObject(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &appConfig,
    const QString &publishPathTemplate, const QString &keyTemplate, const QJsonObject &object,
    QHash<QString, QVariant> &cache)
{
    // Without a repository neither the paths nor the cache change, yet the result still tells
    // whether the object had members.
    if (!appConfig)
        return !object.isEmpty();
    // Most members are unchanged at every call: their key is made without formatting where the
    // template is the key alone.
    const bool keyAlone = keyTemplate == QLatin1String("%1");
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        const QString key = keyAlone ? member.key() : keyTemplate.arg(member.key());
        const QJsonValue json = member.value();
        if (json.isObject()) {
            // The nested result is dropped: an object whose sole member is an empty object still
            // returns true.
            PublishJsonObject(appConfig, publishPathTemplate,
                              appConfig->getPathFromPathElements({key, QStringLiteral("%1")}),
                              json.toObject(), cache);
            continue;
        }
        // An array is no object, so it is compared and written whole as one list.
        const QVariant value = json.toVariant();
        const auto cached = cache.constFind(key);
        if (cached != cache.constEnd() && cached.value() == value)
            continue;
        cache.insert(key, value);
        DacUtils::WriteConfigurationValue(appConfig, publishPathTemplate.arg(key), value);
    }
    return !object.isEmpty();
}

} // namespace Devices::utils
