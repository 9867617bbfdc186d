/*
 * Turns JSON parts of a diagram into fonts, icons, translations, event patterns and margins. The
 * functions keep no state and report no failure to the caller: values of the wrong type read as
 * empty, and what cannot be read is left out or replaced by a default. Key and mouse patterns
 * share one template, which differs only in the readers and the member name passed in.
 */
#include "Converter/ConverterFunctions.h"

#include <Shared/Conversion/QtConversion.h>
#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Logging/Log.h>

#include <QPixmap>

namespace Converter {

Shared::Diagrams::DiagramFont convertJsonToFont(const QJsonValue &font)
{
    // Font and color are read independently, so a bad one leaves the other in force. Input that is
    // not an object gives the default font in black.
    const QJsonObject object = font.toObject();
    Shared::Diagrams::DiagramFont result{QFont(), QColor(Qt::black)};
    if (object.contains(QStringLiteral("description"))) {
        const QString description = object.value(QStringLiteral("description")).toString();
        // Parsed into a separate font, so that a failed fromString() cannot leave the result half
        // changed.
        QFont read;
        if (read.fromString(description))
            result.font = read;
        else
            MODULE_LOG().warning()
                << "Converter::convertJsonToFont() conversion of the provided font description"
                << description << " failed. Default created font is used!";
    }
    const QString color = object.value(QStringLiteral("color")).toString();
    // An unknown color name keeps black without a log entry.
    if (!color.isEmpty() && QColor::isValidColor(color))
        result.color = QColor(color);
    return result;
}

QIcon convertJsonToIcon(const QJsonObject &object)
{
    QIcon icon;
    QPixmap pixmap;
    // "icon" takes precedence: once it is present, "icon-file" is not consulted, even if the data
    // cannot be decoded. The caller then gets a null icon, and the warning below is not logged,
    // since it is only for objects with neither member.
    if (object.contains(QStringLiteral("icon"))) {
        const QByteArray data =
            QByteArray::fromBase64(object.value(QStringLiteral("icon")).toString().toLatin1());
        if (!data.isEmpty() && pixmap.loadFromData(data))
            icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
        return icon;
    }
    if (object.contains(QStringLiteral("icon-file"))) {
        if (pixmap.load(object.value(QStringLiteral("icon-file")).toString()))
            icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
        return icon;
    }
    MODULE_LOG().warning()
        << "Converter::convertJsonToIcon() invalid json document retrieved, no icon data found";
    return icon;
}

QMap<QString, QString> convertJsonToTranslations(const QJsonValue &value)
{
    QMap<QString, QString> translations;
    const QJsonObject object = value.toObject();
    // A value that is not a string keeps its key, with empty text.
    for (auto member = object.constBegin(); member != object.constEnd(); ++member)
        translations.insert(member.key(), member.value().toString());
    return translations;
}

namespace {

// Members named by pattern codes, each {"<button or key member>", "modifier"}.
template<typename Code, typename Pattern, typename CodeReader, typename ButtonReader>
QMap<Code, Pattern>
ConvertJsonToEventPatterns(const QJsonValue &value, const Code &count, const QString &buttonMember,
                           const CodeReader &readCode, const ButtonReader &readButton)
{
    QMap<Code, Pattern> patterns;
    const QJsonObject object = value.toObject();
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        bool known = false;
        const Code code = readCode(member.key(), &known);
        // count is the end marker of the enumeration, not a pattern, so a name that reads as it is
        // skipped like an unknown one.
        if (!known || code == count)
            continue;
        const QJsonObject pattern = member.value().toObject();
        bool buttonOk = false;
        bool modifierOk = false;
        const auto button = readButton(pattern.value(buttonMember).toString(), &buttonOk);
        const auto modifier = Shared::Conversion::ConvertStringToKeyboardModifier(
            pattern.value(QStringLiteral("modifier")).toString(), &modifierOk);
        // Both parts must be readable; a known button with an unknown modifier drops the whole
        // entry. If two names read as the same code, the later member replaces the earlier.
        if (buttonOk && modifierOk)
            patterns.insert(code, Pattern(button, modifier));
    }
    return patterns;
}

} // namespace

Shared::Diagrams::Specification::KeyPatternMap convertJsonToKeyPattern(const QJsonValue &value)
{
    // Pattern appears in no parameter and cannot be deduced, so the template arguments are spelled
    // out.
    return ConvertJsonToEventPatterns<QwtEventPattern::KeyPatternCode, QwtEventPattern::KeyPattern>(
        value, QwtEventPattern::KeyPatternCount, QStringLiteral("key"),
        [](const QString &name, bool *ok) {
            return Shared::Diagrams::ConvertStringToKeyPatternCode(name, ok);
        },
        [](const QString &name, bool *ok) {
            return Shared::Conversion::ConvertStringToKeyIdentification(name, ok);
        });
}

Shared::Diagrams::Specification::MousePatternMap convertJsonToMousePattern(const QJsonValue &value)
{
    return ConvertJsonToEventPatterns<QwtEventPattern::MousePatternCode,
                                      QwtEventPattern::MousePattern>(
        value, QwtEventPattern::MousePatternCount, QStringLiteral("button"),
        [](const QString &name, bool *ok) {
            return Shared::Diagrams::ConvertStringToMousePatternCode(name, ok);
        },
        [](const QString &name, bool *ok) {
            return Shared::Conversion::ConvertStringToMouseButton(name, ok);
        });
}

QMargins convertJsonToMargins(const QJsonObject &object, const QString &key)
{
    // Missing sides count as 0, and so do strings and fractions: toInt() accepts whole numbers
    // only, so 2.5 gives 0. QMargins expects the order left, top, right, bottom.
    const QJsonObject margins = object.value(key).toObject();
    return QMargins(margins.value(QStringLiteral("left")).toInt(0),
                    margins.value(QStringLiteral("top")).toInt(0),
                    margins.value(QStringLiteral("right")).toInt(0),
                    margins.value(QStringLiteral("bottom")).toInt(0));
}

} // namespace Converter
