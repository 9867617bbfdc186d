/*
 * Turns a JSON object of applications into LayoutApplication objects. The static method gets the
 * document and walks its members; each application is built with its own fields first and then
 * filled with entries, which LayoutApplicationEntryConverter reads. Failures stay local: a bad
 * application or entry is logged and left out while its siblings are still read, and a source that
 * is no JSON object gives an empty list.
 */
#include "LayoutApplicationConverter.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Layout/LayoutApplicationEntryConverter.h>
#include <Shared/Logging/Log.h>

#include <QJsonDocument>

namespace Shared::Layout {

LayoutApplicationConverter::LayoutApplicationConverter() = default;

LayoutApplicationConverter::LayoutApplicationConverter(const LayoutApplicationConverter &other) =
    default;

LayoutApplicationConverter &
LayoutApplicationConverter::operator=(const LayoutApplicationConverter &other) = default;

LayoutApplicationConverter::~LayoutApplicationConverter() = default;

QList<std::shared_ptr<const LayoutApplication>>
LayoutApplicationConverter::ConvertJsonToLayoutApplications(const QVariant &source)
{
    QList<std::shared_ptr<const LayoutApplication>> applications;
    const QJsonDocument document = ConvertVariantToJsonDocument(source);
    if (document.isNull() || !document.isObject())
        return applications;

    // The reading methods are not static, so the static one needs an object to call them on.
    const LayoutApplicationConverter converter;
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const std::shared_ptr<const LayoutApplication> application =
            converter.convertJsonToLayoutApplication(it.key(), it.value());
        if (application)
            applications.append(application);
        else
            MODULE_LOG().warning()
                << "LayoutApplicationConverter::convertJsonToLayoutApplication() failed to parse "
                   "application="
                << it.key()
                << " from json=" << QString::fromUtf8(document.toJson(QJsonDocument::Compact));
    }
    return applications;
}

std::shared_ptr<LayoutApplication>
LayoutApplicationConverter::convertJsonToLayoutApplication(const QString &identification,
                                                           const QJsonValue &value) const
{
    if (!value.isObject())
        return nullptr;
    const QJsonObject object = value.toObject();
    const QPixmap logo = convertJsonToLogo(object);
    const QIcon icon = convertJsonToIcon(object, QStringLiteral("icon"));
    const QMap<QString, QString> names = convertJsonToTranslations(object, QStringLiteral("name"));
    const QString defaultEntry = convertJsonToDefaultApplication(object);
    const int order = convertJsonToOrder(object);
    // Missing or mistyped options become an empty object and do not reject the application, unlike
    // the entries below.
    const QJsonObject options = object.value(QStringLiteral("options")).toObject();

    const QJsonValue entries = object.value(QStringLiteral("entries"));
    // An empty entries object passes this check and gives an application without pages.
    if (!entries.isObject())
        return nullptr;

    const auto application = std::make_shared<LayoutApplication>(identification, names, icon, logo,
                                                                 order, defaultEntry, options);
    const QJsonObject entryObjects = entries.toObject();
    for (auto it = entryObjects.constBegin(); it != entryObjects.constEnd(); ++it) {
        // Refused are a null entry, which comes from a value that is no object, and an
        // identification already taken. Distinct keys can still collide: key a with the tag b and
        // an untagged key a#b both yield a#b; a is read first, so its entry stays.
        if (!application->addNewLayoutApplicationEntry(
                convertJsonToLayoutApplicationEntry(it.key(), it.value())))
            MODULE_LOG().warning()
                << "LayoutApplicationConverter::parseMainLayoutApplication() "
                   "failed to add entries id="
                << it.key() << " to the layout application with id=" << identification;
    }
    return application;
}

std::shared_ptr<const LayoutApplicationEntry>
LayoutApplicationConverter::convertJsonToLayoutApplicationEntry(const QString &identifier,
                                                                const QJsonValue &value) const
{
    if (!value.isObject())
        return nullptr;
    // The entry converter takes its source as a variant, so the object travels as a document
    // inside one.
    return LayoutApplicationEntryConverter::ConvertJsonToLayoutApplicationEntryInstance(
        identifier, QVariant::fromValue(QJsonDocument(value.toObject())));
}

QString LayoutApplicationConverter::convertJsonToDefaultApplication(const QJsonObject &object) const
{
    // Not checked against the entries here; LayoutApplication does that when asked for its
    // default.
    return object.value(QStringLiteral("default")).toString();
}

} // namespace Shared::Layout
