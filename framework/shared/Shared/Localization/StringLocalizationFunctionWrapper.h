#pragma once

#include <Shared/Export.h>

#include <QLocale>
#include <QVariant>

#include <functional>

namespace Shared::Localization {

// One way of turning a text into a value of a meta type in a locale. The function writes the
// result and returns true when it holds a valid value of the requested type. A default
// wrapper logs a warning and converts the text with QVariant's own conversion.
class QUENBY_EXPORT StringLocalizationFunctionWrapper
{
public:
    using Function = std::function<bool(const QLocale &locale, const QString &text, const int &type,
                                        QVariant &result)>;

    StringLocalizationFunctionWrapper();
    StringLocalizationFunctionWrapper(Function function);
    StringLocalizationFunctionWrapper(const StringLocalizationFunctionWrapper &other);
    StringLocalizationFunctionWrapper(StringLocalizationFunctionWrapper &&other) noexcept;
    StringLocalizationFunctionWrapper &operator=(const StringLocalizationFunctionWrapper &other);
    StringLocalizationFunctionWrapper &
    operator=(StringLocalizationFunctionWrapper &&other) noexcept;
    ~StringLocalizationFunctionWrapper();

    bool operator()(const QLocale &locale, const QString &text, const int &type,
                    QVariant &result) const;

private:
    static bool defaultFunction(const QLocale &locale, const QString &text, const int &type,
                                QVariant &result);

    Function m_function;
};

} // namespace Shared::Localization
