#include "QtConversion.h"

#include "Shared/Conversion/LocalizedNumber_p.h"
#include <Shared/Conversion/QtKeyConversion.h>
#include <Shared/Conversion/QtMouseButtonConversion.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstddef>

namespace Shared::Conversion {

namespace {

struct QtConversionNamedValue
{
    int value;
    const char *name;
};

const QtConversionNamedValue QtConversionBrushStyles[] = {
    {Qt::NoBrush, "NoBrush"},
    {Qt::SolidPattern, "SolidPattern"},
    {Qt::Dense1Pattern, "Dense1Pattern"},
    {Qt::Dense2Pattern, "Dense2Pattern"},
    {Qt::Dense3Pattern, "Dense3Pattern"},
    {Qt::Dense4Pattern, "Dense4Pattern"},
    {Qt::Dense5Pattern, "Dense5Pattern"},
    {Qt::Dense6Pattern, "Dense6Pattern"},
    {Qt::Dense7Pattern, "Dense7Pattern"},
    {Qt::HorPattern, "HorPattern"},
    {Qt::VerPattern, "VerPattern"},
    {Qt::CrossPattern, "CrossPattern"},
    {Qt::BDiagPattern, "BDiagPattern"},
    {Qt::FDiagPattern, "FDiagPattern"},
    {Qt::DiagCrossPattern, "DiagCrossPattern"},
    {Qt::LinearGradientPattern, "LinearGradientPattern"},
    {Qt::RadialGradientPattern, "RadialGradientPattern"},
    {Qt::ConicalGradientPattern, "ConicalGradientPattern"},
    {Qt::TexturePattern, "TexturePattern"},
};

const QtConversionNamedValue QtConversionFrameShapes[] = {
    {QFrame::NoFrame, "NoFrame"},         {QFrame::Box, "Box"},     {QFrame::Panel, "Panel"},
    {QFrame::WinPanel, "WinPanel"},       {QFrame::HLine, "HLine"}, {QFrame::VLine, "VLine"},
    {QFrame::StyledPanel, "StyledPanel"},
};

const QtConversionNamedValue QtConversionKeyboardModifiers[] = {
    {Qt::NoModifier, "NoModifier"},
    {Qt::ShiftModifier, "ShiftModifier"},
    {Qt::ControlModifier, "ControlModifier"},
    {Qt::AltModifier, "AltModifier"},
    {Qt::MetaModifier, "MetaModifier"},
    {Qt::KeypadModifier, "KeypadModifier"},
    {Qt::GroupSwitchModifier, "GroupSwitchModifier"},
};

const QtConversionNamedValue QtConversionOrientations[] = {
    {Qt::Horizontal, "Horizontal"},
    {Qt::Vertical, "Vertical"},
};

const QtConversionNamedValue QtConversionPenStyles[] = {
    {Qt::NoPen, "NoPen"},
    {Qt::SolidLine, "SolidLine"},
    {Qt::DashLine, "DashLine"},
    {Qt::DotLine, "DotLine"},
    {Qt::DashDotLine, "DashDotLine"},
    {Qt::DashDotDotLine, "DashDotDotLine"},
    {Qt::CustomDashLine, "CustomDashLine"},
};

// A value without an entry gives the name of the fallback entry, which is always present.
template<std::size_t N>
QString QtConversionNameOf(const QtConversionNamedValue (&table)[N], int value, int fallback,
                           bool *ok)
{
    if (ok)
        *ok = false;
    for (const QtConversionNamedValue &entry : table) {
        if (entry.value == value) {
            if (ok)
                *ok = true;
            return QString::fromLatin1(entry.name);
        }
    }
    return QtConversionNameOf(table, fallback, fallback, ok);
}

template<std::size_t N>
int QtConversionValueOf(const QtConversionNamedValue (&table)[N], const QString &name, int fallback,
                        bool *ok)
{
    if (ok)
        *ok = false;
    const QString lower = name.toLower();
    for (const QtConversionNamedValue &entry : table) {
        if (QString::fromLatin1(entry.name).toLower() == lower) {
            if (ok)
                *ok = true;
            return entry.value;
        }
    }
    return fallback;
}

const QtKeyConversion &QtConversionKeys()
{
    static const QtKeyConversion keys;
    return keys;
}

const QtMouseButtonConversion &QtConversionMouseButtons()
{
    static const QtMouseButtonConversion buttons;
    return buttons;
}

// -1 when no distinct locale reads the text.
double QtConversionReadNumber(const QJsonObject &object, const QString &key)
{
    bool ok = false;
    const double value = ReadLocalizedNumber(object.value(key).toString(), &ok);
    return ok ? value : -1.0;
}

QString QtConversionColorName(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

// Applies a "color" member; false when Qt does not accept the text as a colour.
template<typename T> bool QtConversionApplyColor(const QJsonObject &object, T &target)
{
    const QString name = object.value(QStringLiteral("color")).toString();
    if (!QColor::isValidColor(name))
        return false;
    target.setColor(QColor(name));
    return true;
}

// A texture is a small tiled pattern. The size is checked from the header before decoding, so
// a few bytes declaring a huge picture cannot take gigabytes.
constexpr qint64 QtConversionMaxTexturePixels = 4096 * 4096;

QImage QtConversionReadTexture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > QtConversionMaxTexturePixels)
        return QImage();
    return reader.read();
}

} // namespace

QString ConvertBrushStyleToString(const Qt::BrushStyle &style, bool *ok)
{
    return QtConversionNameOf(QtConversionBrushStyles, style, Qt::NoBrush, ok);
}

QString ConvertFrameShapeToString(const QFrame::Shape &shape, bool *ok)
{
    return QtConversionNameOf(QtConversionFrameShapes, shape, QFrame::NoFrame, ok);
}

QString ConvertKeyboardModifierToString(const Qt::KeyboardModifier &modifier, bool *ok)
{
    return QtConversionNameOf(QtConversionKeyboardModifiers, modifier, Qt::NoModifier, ok);
}

QString ConvertOrientationToString(const Qt::Orientation &orientation, bool *ok)
{
    return QtConversionNameOf(QtConversionOrientations, orientation, Qt::Horizontal, ok);
}

QString ConvertPenStyleToString(const Qt::PenStyle &style, bool *ok)
{
    return QtConversionNameOf(QtConversionPenStyles, style, Qt::NoPen, ok);
}

Qt::BrushStyle ConvertStringToBrushStyle(const QString &name, bool *ok)
{
    return Qt::BrushStyle(QtConversionValueOf(QtConversionBrushStyles, name, Qt::NoBrush, ok));
}

QFrame::Shape ConvertStringToFrameShape(const QString &name, bool *ok)
{
    return QFrame::Shape(QtConversionValueOf(QtConversionFrameShapes, name, QFrame::NoFrame, ok));
}

Qt::KeyboardModifier ConvertStringToKeyboardModifier(const QString &name, bool *ok)
{
    return Qt::KeyboardModifier(
        QtConversionValueOf(QtConversionKeyboardModifiers, name, Qt::KeyboardModifierMask, ok));
}

Qt::Orientation ConvertStringToOrientation(const QString &name, bool *ok)
{
    return Qt::Orientation(QtConversionValueOf(QtConversionOrientations, name, Qt::Horizontal, ok));
}

Qt::PenStyle ConvertStringToPenStyle(const QString &name, bool *ok)
{
    return Qt::PenStyle(QtConversionValueOf(QtConversionPenStyles, name, Qt::NoPen, ok));
}

QString ConvertKeyIdentificationToString(const Qt::Key &key, bool *ok)
{
    return QtConversionKeys().convertKeyToString(key, ok);
}

Qt::Key ConvertStringToKeyIdentification(const QString &name, bool *ok)
{
    return QtConversionKeys().convertStringToKey(name, ok);
}

QString ConvertMouseButtonToString(const Qt::MouseButton &button, bool *ok)
{
    return QtConversionMouseButtons().convertMouseButtonToString(button, ok);
}

Qt::MouseButton ConvertStringToMouseButton(const QString &name, bool *ok)
{
    return QtConversionMouseButtons().convertStringToMouseButton(name, ok);
}

QBrush ConvertJsonToQBrush(const QJsonObject &object, bool *ok)
{
    QBrush brush;
    bool allApplied = true;
    if (object.contains(QStringLiteral("style"))) {
        bool found = false;
        const Qt::BrushStyle style =
            ConvertStringToBrushStyle(object.value(QStringLiteral("style")).toString(), &found);
        if (!found)
            allApplied = false;
        else if (style != Qt::TexturePattern) // a texture brush comes from "data"
            brush.setStyle(style);
    }
    if (object.contains(QStringLiteral("color")))
        allApplied = QtConversionApplyColor(object, brush) && allApplied;
    if (object.contains(QStringLiteral("data"))) {
        const QImage image = QtConversionReadTexture(
            QByteArray::fromBase64(object.value(QStringLiteral("data")).toString().toLatin1()));
        if (!image.isNull())
            brush.setTextureImage(image);
        else
            allApplied = false;
    }
    if (ok)
        *ok = allApplied;
    return brush;
}

QPen ConvertJsonToQPen(const QJsonObject &object, bool *ok)
{
    QPen pen;
    bool allApplied = true;
    if (object.contains(QStringLiteral("color")))
        allApplied = QtConversionApplyColor(object, pen) && allApplied;
    if (object.contains(QStringLiteral("width"))) {
        const double width = QtConversionReadNumber(object, QStringLiteral("width"));
        if (width > 0)
            pen.setWidthF(width);
        else
            allApplied = false;
    }
    if (object.contains(QStringLiteral("pen_style"))) {
        bool found = false;
        const Qt::PenStyle style =
            ConvertStringToPenStyle(object.value(QStringLiteral("pen_style")).toString(), &found);
        if (found)
            pen.setStyle(style);
        else
            allApplied = false;
    }
    if (ok)
        *ok = allApplied;
    return pen;
}

QSizeF ConvertJsonToQSize(const QJsonObject &object, bool *ok)
{
    const double width = QtConversionReadNumber(object, QStringLiteral("width"));
    const double height = QtConversionReadNumber(object, QStringLiteral("height"));
    const bool valid = width > 0 && height > 0;
    if (ok)
        *ok = valid;
    return valid ? QSizeF(width, height) : QSizeF(-1, -1);
}

QJsonObject ConvertQBrushToJson(const QBrush &brush)
{
    QJsonObject object;
    object.insert(QStringLiteral("style"), ConvertBrushStyleToString(brush.style()));
    object.insert(QStringLiteral("color"), QtConversionColorName(brush.color()));
    QString data;
    if (brush.style() == Qt::TexturePattern) {
        // Written as PNG: a writer without a named format cannot write into a buffer.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, QByteArrayLiteral("png"));
        writer.write(brush.textureImage());
        data = QString::fromLatin1(buffer.data().toBase64());
    }
    object.insert(QStringLiteral("data"), data);
    return object;
}

QJsonObject ConvertQPenToJson(const QPen &pen, const QLocale &locale)
{
    QJsonObject object;
    object.insert(QStringLiteral("color"), QtConversionColorName(pen.color()));
    object.insert(QStringLiteral("width"), locale.toString(pen.widthF(), 'f', 2));
    object.insert(QStringLiteral("pen_style"), ConvertPenStyleToString(pen.style()));
    return object;
}

QJsonObject ConvertQSizeToJson(const QSizeF &size, const QLocale &locale)
{
    QJsonObject object;
    object.insert(QStringLiteral("width"), locale.toString(size.width(), 'f', 2));
    object.insert(QStringLiteral("height"), locale.toString(size.height(), 'f', 2));
    return object;
}

} // namespace Shared::Conversion
