#pragma once

#include <Shared/Export.h>

#include <QIcon>
#include <QJsonObject>
#include <QMap>
#include <QPixmap>
#include <QString>

namespace Shared::Layout {

// Readers and writers of the fields that layout applications and their entries share. Readers
// turn missing or mistyped values into defaults; writers refuse a key the target holds already.
class QUENBY_EXPORT LayoutConverter
{
public:
    LayoutConverter();
    LayoutConverter(const LayoutConverter &other);
    LayoutConverter &operator=(const LayoutConverter &other);
    virtual ~LayoutConverter();

protected:
    // Base64 image data under the base key, else the image file named by the base key + "-file".
    QIcon convertJsonToIcon(const QJsonObject &object, const QString &baseKey) const;
    QPixmap convertJsonToLogo(const QJsonObject &object) const;
    QMap<QString, QString> convertJsonToTranslations(const QJsonObject &object,
                                                     const QString &key) const;
    int convertJsonToOrder(const QJsonObject &object) const;
    QString convertJsonToTag(const QJsonObject &object) const;
    QString convertJsonToGroup(const QJsonObject &object) const;

    // Images are written as Base64 PNG, a null image as the empty text.
    bool convertIconToJson(const QIcon &icon, QJsonObject &target) const;
    bool convertLogoToJson(const QPixmap &logo, QJsonObject &target) const;
    bool convertTranslationsToJson(const QMap<QString, QString> &translations,
                                   QJsonObject &target) const;
    bool convertOrderToJson(const int &order, QJsonObject &target) const;
    // An empty tag or group is not written.
    bool convertTagToJson(const QString &tag, QJsonObject &target) const;
    bool convertGroupToJson(const QString &group, QJsonObject &target) const;
};

} // namespace Shared::Layout
