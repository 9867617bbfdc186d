/*
 * Reads texts as typed values by looking up a conversion function under the meta-type id. The
 * constructor fills the table with one number reader for the numeric types, and ids without an
 * entry fall back to a default wrapper. LocalizeNumericString() wraps this in a shared helper and
 * swaps a failed result for the caller's fallback.
 */
#include "StringLocalizationHelper.h"

#include <Shared/Conversion/DoubleConversionHelper.h>

namespace Shared::Localization {
namespace {

// In a German locale "1.234,5" is read as 1234.5 and then converted to the requested type.
// Integers take the same way through a double, which is exact up to 2^53.
bool StringLocalizationHelperParseNumber(const QLocale &locale, const QString &text,
                                         const int &type, QVariant &result)
{
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    // Written even when the text was not a number, so the result must not be used without checking
    // the return value.
    result = Shared::Conversion::ConvertDouble(type, value);
    return ok && result.isValid();
}

} // namespace

StringLocalizationHelper::StringLocalizationHelper()
{
    const StringLocalizationFunctionWrapper number(&StringLocalizationHelperParseNumber);
    // Bool is not in the table, so it goes through the default function, although
    // IsArithmeticType() accepts it.
    for (const int type :
         {QMetaType::Int, QMetaType::UInt, QMetaType::LongLong, QMetaType::ULongLong,
          QMetaType::Double, QMetaType::Long, QMetaType::Short, QMetaType::Char, QMetaType::ULong,
          QMetaType::UShort, QMetaType::UChar, QMetaType::Float})
        m_functions.insert(type, number);
}

StringLocalizationHelper::StringLocalizationHelper(const StringLocalizationHelper &other) = default;
StringLocalizationHelper::StringLocalizationHelper(StringLocalizationHelper &&other) noexcept =
    default;
StringLocalizationHelper &
StringLocalizationHelper::operator=(const StringLocalizationHelper &other) = default;
StringLocalizationHelper &
StringLocalizationHelper::operator=(StringLocalizationHelper &&other) noexcept = default;
StringLocalizationHelper::~StringLocalizationHelper() = default;

bool StringLocalizationHelper::operator()(const QLocale &locale, const QString &text,
                                          const int &type, QVariant &result) const
{
    const auto it = m_functions.constFind(type);
    // Reached for ids outside the table; each such call also logs the default function's warning.
    if (it == m_functions.constEnd())
        return StringLocalizationFunctionWrapper()(locale, text, type, result);
    return it.value()(locale, text, type, result);
}

bool IsArithmeticType(const QMetaType::Type &type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QVariant LocalizeNumericString(const QLocale &locale, const QString &text, const int &type,
                               const QVariant &fallback)
{
    // Built once, on the first call, and only read afterwards through its const call operator, so
    // calls share the table.
    static const StringLocalizationHelper helper;
    QVariant result;
    // A failed read may leave a value in result, which is dropped here. The fallback is returned
    // as it is, without conversion to the type.
    return helper(locale, text, type, result) ? result : fallback;
}

} // namespace Shared::Localization
