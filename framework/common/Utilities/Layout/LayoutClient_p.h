#pragma once

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLocale>
#include <QString>
#include <QVariant>

// What the widgets of a layout client share.
namespace Utilities::Layout {

// The object name of a widget made for the text (an entry identifier, or a cell's application,
// entry and position): the text's SHA-512 digest in hex, a valid name whatever the text holds.
inline QString LayoutObjectName(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha512).toHex());
}

// The locale name of the application's "current_language" property.
inline QString LayoutCurrentLanguage()
{
    return QCoreApplication::instance()->property("current_language").toLocale().name();
}

} // namespace Utilities::Layout
