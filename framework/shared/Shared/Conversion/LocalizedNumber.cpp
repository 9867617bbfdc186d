#include "Shared/Conversion/LocalizedNumber.h"
#include "Shared/Conversion/LocalizedNumber_p.h"

#include <Shared/Localization/DistinctLocalesCache.h>

namespace Shared::Conversion {

double ReadLocalizedNumber(const QString &text, bool *ok)
{
    // Building the list walks every locale Qt knows, so it is built once.
    static const Shared::Localization::DistinctLocalesCache localizedNumberLocales;
    const auto locales = localizedNumberLocales.distinctLocales();
    for (const QLocale &locale : locales) {
        bool parsed = false;
        const double value = locale.toDouble(text, &parsed);
        if (parsed) {
            if (ok)
                *ok = true;
            return value;
        }
    }
    if (ok)
        *ok = false;
    return 0.0;
}

double ParseDoubleInDistinctLocales(const QString &text, const double &defaultValue, bool *ok)
{
    bool parsed = false;
    const double value = ReadLocalizedNumber(text, &parsed);
    if (ok)
        *ok = parsed;
    return parsed ? value : defaultValue;
}

} // namespace Shared::Conversion
