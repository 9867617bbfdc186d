#pragma once

#include <QMap>
#include <QString>

namespace Shared::Diagrams::Specification::utils {

// Diagrams, axes and series: the language's text when the language has an entry, else the
// "default" entry, else the fallback.
inline QString TranslationOrFallback(const QMap<QString, QString> &translations,
                                     const QString &language, const QString &fallback)
{
    const auto found = translations.constFind(language);
    if (found != translations.constEnd())
        return found.value();
    return translations.value(QStringLiteral("default"), fallback);
}

// Tools: the language's text (even an empty one), else the "default" text, else empty.
inline QString ToolTranslationByLanguage(const QMap<QString, QString> &translations,
                                         const QString &language)
{
    return translations.value(language, translations.value(QStringLiteral("default")));
}

} // namespace Shared::Diagrams::Specification::utils
