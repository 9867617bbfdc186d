#include "LayoutConverter.h"

#include <Shared/Logging/Log.h>

#include <QBuffer>
#include <QJsonValue>

namespace Shared::Layout {

namespace {
const QString LayoutConverterIconKey = QStringLiteral("icon");
const QString LayoutConverterLogoKey = QStringLiteral("logo");
const QString LayoutConverterNameKey = QStringLiteral("name");
const QString LayoutConverterOrderKey = QStringLiteral("order");
const QString LayoutConverterTagKey = QStringLiteral("tag");
const QString LayoutConverterGroupKey = QStringLiteral("group");

QString LayoutConverterFileKey(const QString &baseKey)
{
    return QStringLiteral("%1-file").arg(baseKey);
}

// Null when neither key is present, or when the picture cannot be loaded.
QPixmap LayoutConverterReadPicture(const QJsonObject &object, const QString &baseKey, bool *found)
{
    QPixmap picture;
    *found = true;
    if (object.contains(baseKey)) {
        picture.loadFromData(QByteArray::fromBase64(object.value(baseKey).toString().toLatin1()));
        return picture;
    }
    const QString fileKey = LayoutConverterFileKey(baseKey);
    if (object.contains(fileKey)) {
        picture.load(object.value(fileKey).toString());
        return picture;
    }
    *found = false;
    return picture;
}

QString LayoutConverterPictureToBase64(const QPixmap &picture)
{
    if (picture.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}
} // namespace

LayoutConverter::LayoutConverter() = default;

LayoutConverter::LayoutConverter(const LayoutConverter &other) = default;

LayoutConverter &LayoutConverter::operator=(const LayoutConverter &other) = default;

LayoutConverter::~LayoutConverter() = default;

QIcon LayoutConverter::convertJsonToIcon(const QJsonObject &object, const QString &baseKey) const
{
    bool found = false;
    const QPixmap picture = LayoutConverterReadPicture(object, baseKey, &found);
    if (!found) {
        MODULE_LOG().warning() << "LayoutApplicationConverter::convertJsonToIcon() invalid json "
                                  "document retrieved, no icon data found for base identifier="
                               << baseKey;
        return QIcon();
    }
    QIcon icon;
    if (!picture.isNull())
        icon.addPixmap(picture, QIcon::Normal, QIcon::Off);
    return icon;
}

QPixmap LayoutConverter::convertJsonToLogo(const QJsonObject &object) const
{
    bool found = false;
    const QPixmap logo = LayoutConverterReadPicture(object, LayoutConverterLogoKey, &found);
    if (!found)
        MODULE_LOG().warning() << "LayoutApplicationConverter::convertJsonToLogo() invalid json "
                                  "document retrieved, no logo data found";
    return logo;
}

QMap<QString, QString> LayoutConverter::convertJsonToTranslations(const QJsonObject &object,
                                                                  const QString &key) const
{
    QMap<QString, QString> translations;
    if (!object.contains(key)) {
        MODULE_LOG().warning() << "LayoutApplicationConverter::convertJsonToTranslations() "
                                  "invalid json document retrieved, no name translations "
                                  "specified";
        return translations;
    }
    const QJsonObject texts = object.value(key).toObject();
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it)
        translations.insert(it.key(), it.value().toString());
    return translations;
}

int LayoutConverter::convertJsonToOrder(const QJsonObject &object) const
{
    if (!object.contains(LayoutConverterOrderKey)) {
        MODULE_LOG().warning() << "LayoutApplicationEntryConverter::parseOrder() invalid json "
                                  "document retrieved, no order specified";
        return 0;
    }
    return object.value(LayoutConverterOrderKey).toInt(0);
}

QString LayoutConverter::convertJsonToTag(const QJsonObject &object) const
{
    return object.value(LayoutConverterTagKey).toString();
}

QString LayoutConverter::convertJsonToGroup(const QJsonObject &object) const
{
    return object.value(LayoutConverterGroupKey).toString();
}

bool LayoutConverter::convertIconToJson(const QIcon &icon, QJsonObject &target) const
{
    if (target.contains(LayoutConverterIconKey))
        return false;
    QPixmap picture;
    if (!icon.isNull()) {
        const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
        if (!sizes.isEmpty())
            picture = icon.pixmap(sizes.first(), QIcon::Normal, QIcon::Off);
    }
    target.insert(LayoutConverterIconKey, LayoutConverterPictureToBase64(picture));
    return true;
}

bool LayoutConverter::convertLogoToJson(const QPixmap &logo, QJsonObject &target) const
{
    if (target.contains(LayoutConverterLogoKey))
        return false;
    target.insert(LayoutConverterLogoKey, LayoutConverterPictureToBase64(logo));
    return true;
}

bool LayoutConverter::convertTranslationsToJson(const QMap<QString, QString> &translations,
                                                QJsonObject &target) const
{
    if (target.contains(LayoutConverterNameKey))
        return false;
    QJsonObject texts;
    for (auto it = translations.constBegin(); it != translations.constEnd(); ++it)
        texts.insert(it.key(), it.value());
    target.insert(LayoutConverterNameKey, texts);
    return true;
}

bool LayoutConverter::convertOrderToJson(const int &order, QJsonObject &target) const
{
    if (target.contains(LayoutConverterOrderKey))
        return false;
    target.insert(LayoutConverterOrderKey, order);
    return true;
}

bool LayoutConverter::convertTagToJson(const QString &tag, QJsonObject &target) const
{
    if (target.contains(LayoutConverterTagKey))
        return false;
    if (!tag.isEmpty())
        target.insert(LayoutConverterTagKey, tag);
    return true;
}

bool LayoutConverter::convertGroupToJson(const QString &group, QJsonObject &target) const
{
    if (target.contains(LayoutConverterGroupKey))
        return false;
    if (!group.isEmpty())
        target.insert(LayoutConverterGroupKey, group);
    return true;
}

} // namespace Shared::Layout
