/*
 * Holds a conversion function and forwards calls to it unchanged. A default-constructed wrapper
 * holds defaultFunction, so it can be called at once.
 */
#include "StringLocalizationFunctionWrapper.h"

#include <Shared/Logging/Log.h>

namespace Shared::Localization {

StringLocalizationFunctionWrapper::StringLocalizationFunctionWrapper()
    : m_function(&StringLocalizationFunctionWrapper::defaultFunction)
{}

StringLocalizationFunctionWrapper::StringLocalizationFunctionWrapper(Function function)
    : m_function(std::move(function))
{}

StringLocalizationFunctionWrapper::StringLocalizationFunctionWrapper(
    const StringLocalizationFunctionWrapper &other) = default;
StringLocalizationFunctionWrapper::StringLocalizationFunctionWrapper(
    StringLocalizationFunctionWrapper &&other) noexcept = default;
StringLocalizationFunctionWrapper &StringLocalizationFunctionWrapper::operator=(
    const StringLocalizationFunctionWrapper &other) = default;
StringLocalizationFunctionWrapper &StringLocalizationFunctionWrapper::operator=(
    StringLocalizationFunctionWrapper &&other) noexcept = default;
StringLocalizationFunctionWrapper::~StringLocalizationFunctionWrapper() = default;

// A wrapper built from an empty Function throws std::bad_function_call here, since there is no
// fallback to defaultFunction.
bool StringLocalizationFunctionWrapper::operator()(const QLocale &locale, const QString &text,
                                                   const int &type, QVariant &result) const
{
    return m_function(locale, text, type, result);
}

// The locale is ignored: for Double the text "1.5" converts, while "1,5" fails even if the caller
// passed a German locale.
bool StringLocalizationFunctionWrapper::defaultFunction(const QLocale &, const QString &text,
                                                        const int &type, QVariant &result)
{
    MODULE_LOG().warning() << "StringLocalizationFunctionWrapper::defaultFunction() called: "
                           << text << " (" << type << ")";
    // QVariant converts in place, so the text goes in first. The caller's result is overwritten
    // even when the conversion fails, and only the return value tells whether it can be used.
    result = QVariant(text);
    return result.convert(type);
}

} // namespace Shared::Localization
