#pragma once

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QString>

namespace Catalog {

// The object name of a property's display widget: the lower-case hex SHA-512 digest of the
// UTF-8 key text (128 characters).
inline QString PropertyWidgetName(const QString &key)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha512).toHex());
}

// Matches every object name that contains the key's widget name.
inline QRegularExpression PropertyWidgetPattern(const QString &key)
{
    return QRegularExpression(QStringLiteral("^(.*)%1(.*)$").arg(PropertyWidgetName(key)));
}

} // namespace Catalog
