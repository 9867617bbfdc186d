#pragma once

#include <Shared/Export.h>
#include <Shared/Localization/StringLocalizationFunctionWrapper.h>

#include <QMap>
#include <QMetaType>

namespace Shared::Localization {

// A table from meta-type id to the function that reads a text of that type in a locale.
// Numeric types read the text as a double and convert it, saturating, to the type; every
// other type goes through the default function of StringLocalizationFunctionWrapper.
class QUENBY_EXPORT StringLocalizationHelper
{
public:
    StringLocalizationHelper();
    StringLocalizationHelper(const StringLocalizationHelper &other);
    StringLocalizationHelper(StringLocalizationHelper &&other) noexcept;
    StringLocalizationHelper &operator=(const StringLocalizationHelper &other);
    StringLocalizationHelper &operator=(StringLocalizationHelper &&other) noexcept;
    ~StringLocalizationHelper();

    bool operator()(const QLocale &locale, const QString &text, const int &type,
                    QVariant &result) const;

private:
    QMap<int, StringLocalizationFunctionWrapper> m_functions;
};

// True for Bool and the numeric meta types (integers of every width, Float and Double).
QUENBY_EXPORT bool IsArithmeticType(const QMetaType::Type &type);

// The text read in the locale as a value of the type, or the fallback when it cannot be read.
QUENBY_EXPORT QVariant LocalizeNumericString(const QLocale &locale, const QString &text,
                                             const int &type, const QVariant &fallback);

} // namespace Shared::Localization
