#pragma once

#include <Shared/Export.h>

#include <QBrush>
#include <QFrame>
#include <QJsonObject>
#include <QLocale>
#include <QPen>
#include <QSizeF>
#include <QString>
#include <Qt>

// Qt values to their names (the Qt enumerator names) and JSON objects, and back. Names are
// read ignoring case; unknown values give the table's fallback and ok false.
namespace Shared::Conversion {

QUENBY_EXPORT QString ConvertBrushStyleToString(const Qt::BrushStyle &style, bool *ok = nullptr);
QUENBY_EXPORT QString ConvertFrameShapeToString(const QFrame::Shape &shape, bool *ok = nullptr);
QUENBY_EXPORT QString ConvertKeyboardModifierToString(const Qt::KeyboardModifier &modifier,
                                                      bool *ok = nullptr);
QUENBY_EXPORT QString ConvertOrientationToString(const Qt::Orientation &orientation,
                                                 bool *ok = nullptr);
QUENBY_EXPORT QString ConvertPenStyleToString(const Qt::PenStyle &style, bool *ok = nullptr);

QUENBY_EXPORT Qt::BrushStyle ConvertStringToBrushStyle(const QString &name, bool *ok = nullptr);
QUENBY_EXPORT QFrame::Shape ConvertStringToFrameShape(const QString &name, bool *ok = nullptr);
// An unknown name gives Qt's modifier mask, not NoModifier.
QUENBY_EXPORT Qt::KeyboardModifier ConvertStringToKeyboardModifier(const QString &name,
                                                                   bool *ok = nullptr);
QUENBY_EXPORT Qt::Orientation ConvertStringToOrientation(const QString &name, bool *ok = nullptr);
QUENBY_EXPORT Qt::PenStyle ConvertStringToPenStyle(const QString &name, bool *ok = nullptr);

QUENBY_EXPORT QString ConvertKeyIdentificationToString(const Qt::Key &key, bool *ok = nullptr);
QUENBY_EXPORT Qt::Key ConvertStringToKeyIdentification(const QString &name, bool *ok = nullptr);
QUENBY_EXPORT QString ConvertMouseButtonToString(const Qt::MouseButton &button, bool *ok = nullptr);
QUENBY_EXPORT Qt::MouseButton ConvertStringToMouseButton(const QString &name, bool *ok = nullptr);

// Members: "style", "color", "data" (Base64 image of a texture brush).
QUENBY_EXPORT QBrush ConvertJsonToQBrush(const QJsonObject &object, bool *ok = nullptr);
// Members: "color", "width" (number text), "pen_style".
QUENBY_EXPORT QPen ConvertJsonToQPen(const QJsonObject &object, bool *ok = nullptr);
// Members: "width", "height" (number texts); an invalid size when either is not above 0.
QUENBY_EXPORT QSizeF ConvertJsonToQSize(const QJsonObject &object, bool *ok = nullptr);

QUENBY_EXPORT QJsonObject ConvertQBrushToJson(const QBrush &brush);
QUENBY_EXPORT QJsonObject ConvertQPenToJson(const QPen &pen, const QLocale &locale);
QUENBY_EXPORT QJsonObject ConvertQSizeToJson(const QSizeF &size, const QLocale &locale);

} // namespace Shared::Conversion
