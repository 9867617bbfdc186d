/*
 * Writes the members of a JSON object as separate configuration values, recursing into nested
 * objects and using the caller's cache to leave out unchanged ones. The cache must live on between
 * calls for this to save writes.
 */
#include "Utilities/PublishJsonObjectToAttributes.h"

#include <DacUtils/ConfigurationValues.h>

namespace Utilities {

void PublishJsonObjectToAttributes(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &appConfig,
    const QString &pathTemplate, const QString &keyTemplate, const QJsonObject &object,
    QHash<QString, QVariant> &cache)
{
    if (!appConfig)
        return;
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        const QString key = keyTemplate.arg(member.key());
        if (member.value().isObject()) {
            PublishJsonObjectToAttributes(
                appConfig, pathTemplate,
                appConfig->getPathFromPathElements({key, QStringLiteral("%1")}),
                member.value().toObject(), cache);
            continue;
        }
        const QVariant value = member.value().toVariant();
        // Testing for the end first tells a key that was never written from one whose cached value
        // is equal.
        const auto cached = cache.constFind(key);
        if (cached != cache.constEnd() && cached.value() == value)
            continue;
        cache.insert(key, value);
        DacUtils::WriteConfigurationValue(appConfig, pathTemplate.arg(key), value);
    }
}

} // namespace Utilities
