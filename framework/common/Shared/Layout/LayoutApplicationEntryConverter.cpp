/*
 * Converts an application entry from and to JSON. Reading takes the two page halves, specification
 * and instance, either inline or from a file each, then the entry's own fields; an invalid
 * document or half is logged and replaced by an empty or default one, so an entry comes back in
 * any case. Writing puts both halves inline and is all or nothing, with an empty object as the
 * sign of failure. The identifier is not part of the JSON; reading gets it as an argument.
 */
#include "LayoutApplicationEntryConverter.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QFileInfo>
#include <QJsonDocument>

namespace Shared::Layout {

namespace {
// Shared by reading and writing, so that a written half is found again under the same key. Reading
// also derives the file keys from them: specification-file and instance-file.
const QString LayoutApplicationEntryConverterSpecificationKey = QStringLiteral("specification");
const QString LayoutApplicationEntryConverterInstanceKey = QStringLiteral("instance");

// The page half under the key, else from the file named by the key + "-file"; null when there
// is none.
QJsonDocument LayoutApplicationEntryConverterReadHalf(const QJsonObject &entry, const QString &key)
{
    // The inline key decides by its presence: when its value is empty or no object the result is
    // null, and the file key is not looked at.
    if (entry.contains(key)) {
        const QJsonObject inlineObject = entry.value(key).toObject();
        return inlineObject.isEmpty() ? QJsonDocument() : QJsonDocument(inlineObject);
    }
    const QString fileKey = QStringLiteral("%1-file").arg(key);
    // QFileInfo takes a relative path from the current directory, not from the place of the layout
    // file that holds the entry.
    if (entry.contains(fileKey))
        return ConvertVariantToJsonDocument(
            QVariant::fromValue(QFileInfo(entry.value(fileKey).toString())));
    return QJsonDocument();
}
} // namespace

LayoutApplicationEntryConverter::LayoutApplicationEntryConverter() = default;

LayoutApplicationEntryConverter::LayoutApplicationEntryConverter(
    const LayoutApplicationEntryConverter &other) = default;

LayoutApplicationEntryConverter &
LayoutApplicationEntryConverter::operator=(const LayoutApplicationEntryConverter &other) = default;

LayoutApplicationEntryConverter::~LayoutApplicationEntryConverter() = default;

std::shared_ptr<const LayoutApplicationEntry>
LayoutApplicationEntryConverter::ConvertJsonToLayoutApplicationEntryInstance(
    const QString &identifier, const QVariant &source)
{
    const LayoutApplicationEntryConverter converter;
    const QJsonDocument document = ConvertVariantToJsonDocument(source);
    // Stays empty for an invalid document. The steps below then run as on an entry without keys,
    // so the result is a blank entry and not null, and the two half readers log warnings of their
    // own.
    QJsonObject object;
    if (document.isNull() || !document.isObject())
        MODULE_LOG().warning() << "LayoutApplicationEntryConverter::"
                                  "convertJsonToLayoutApplicationEntryInstance() invalid json "
                                  "document retrieved";
    else
        object = document.object();

    // Each half is read on its own, so a bad specification does not keep the instance from being
    // read.
    const LayoutSpecification specification = converter.convertJsonToLayoutSpecification(object);
    const LayoutInstance instance = converter.convertJsonToLayoutInstance(object);
    const QIcon icon = converter.convertJsonToIcon(object, QStringLiteral("icon"));
    const QMap<QString, QString> names =
        converter.convertJsonToTranslations(object, QStringLiteral("name"));
    const int order = converter.convertJsonToOrder(object);
    const QString tag = converter.convertJsonToTag(object);
    const QString group = converter.convertJsonToGroup(object);

    QMap<QString, QString> tagNames;
    QIcon tagIcon;
    // Without a tag its names and icon are not read, even if their keys are there; the group below
    // is handled alike.
    if (!tag.isEmpty()) {
        tagNames = converter.convertJsonToTranslations(object, QStringLiteral("tag_name"));
        tagIcon = converter.convertJsonToIcon(object, QStringLiteral("tag_icon"));
    }
    QMap<QString, QString> groupNames;
    QIcon groupIcon;
    if (!group.isEmpty()) {
        groupNames = converter.convertJsonToTranslations(object, QStringLiteral("group_name"));
        groupIcon = converter.convertJsonToIcon(object, QStringLiteral("group_icon"));
    }
    // A value that is no JSON boolean, such as 1 or the text true, counts as false.
    const bool allowManualClose = object.value(QStringLiteral("allow_manual_close")).toBool(false);
    const bool isSettingsEntry = object.value(QStringLiteral("is_settings_entry")).toBool(false);

    return std::make_shared<const LayoutApplicationEntry>(
        identifier, names, std::make_shared<const Layout>(specification, instance), icon, order,
        tag, tagNames, tagIcon, allowManualClose, group, groupNames, groupIcon, isSettingsEntry);
}

QJsonObject LayoutApplicationEntryConverter::ConvertLayoutApplicationEntryInstanceToJson(
    const std::shared_ptr<const LayoutApplicationEntry> &entry)
{
    // The layout is dereferenced further down, so a null one has to be caught here.
    if (!entry || !entry->getLayout()) {
        MODULE_LOG().warning() << "LayoutApplicationEntryConverter::"
                                  "ConvertLayoutApplicationEntryInstanceToJson() no entry or no "
                                  "layout given";
        return QJsonObject();
    }
    const LayoutApplicationEntryConverter converter;
    QJsonObject json;
    // The chain stops at the first step that fails, and the steps after it are not run. They share
    // one object, so a failure can leave it partly filled; the return below then drops it, page
    // halves included.
    const bool written = converter.convertIconToJson(entry->getIcon(), json) &&
                         converter.convertOrderToJson(entry->getOrder(), json) &&
                         converter.convertTranslationsToJson(entry->getNameTranslations(), json);
    const std::shared_ptr<const Layout> layout = entry->getLayout();
    json.insert(
        LayoutApplicationEntryConverterSpecificationKey,
        LayoutSpecification::ConvertLayoutSpecificationToJson(layout->getLayoutSpecification()));
    json.insert(LayoutApplicationEntryConverterInstanceKey,
                LayoutInstance::ConvertLayoutInstanceToJson(layout->getLayoutInstance()));
    return written ? json : QJsonObject();
}

LayoutSpecification
LayoutApplicationEntryConverter::convertJsonToLayoutSpecification(const QJsonObject &entry) const
{
    const QJsonDocument document = LayoutApplicationEntryConverterReadHalf(
        entry, LayoutApplicationEntryConverterSpecificationKey);
    // The document is null when neither key is there or the inline object is empty.
    if (document.isNull() || !document.isObject()) {
        MODULE_LOG().warning() << "LayoutApplicationEntryConverter::"
                                  "convertJsonToLayoutSpecification() invalid json document "
                                  "retrieved";
        return LayoutSpecification();
    }
    return LayoutSpecification::ConvertJsonToLayoutSpecification(document.object());
}

LayoutInstance
LayoutApplicationEntryConverter::convertJsonToLayoutInstance(const QJsonObject &entry) const
{
    const QJsonDocument document =
        LayoutApplicationEntryConverterReadHalf(entry, LayoutApplicationEntryConverterInstanceKey);
    if (document.isNull() || !document.isObject()) {
        MODULE_LOG().warning() << "LayoutApplicationEntryConverter::convertJsonToLayoutInstance() "
                                  "invalid json document retrieved";
        // A default instance stands in so that the caller can still build the page; whether that
        // page is usable is for Layout::isValidLayout to tell.
        return LayoutInstance();
    }
    return LayoutInstance::ConvertJsonToLayoutInstance(document.object());
}

} // namespace Shared::Layout
