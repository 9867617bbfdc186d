/*
 * Reads single values out of a provider's option map, with numbers going through their text form.
 */
#include "SeriesDataProvider/utils/ProviderOptions.h"

#include <Shared/Conversion/LocalizedNumber.h>

namespace SeriesDataProvider::utils {

QString GetStringOption(const QMap<QString, QVariant> &options, const QString &key,
                        const QString &defaultValue)
{
    const auto found = options.constFind(key);
    if (found == options.constEnd())
        return defaultValue;
    // A key that is present but holds no text gives an empty string, not the default; the default
    // stands only for a missing key.
    return found->canConvert<QString>() ? found->toString() : QString();
}

double GetNumberOption(const QMap<QString, QVariant> &options, const QString &key,
                       const double &defaultValue, bool *ok)
{
    if (!options.contains(key)) {
        // The caller may pass no flag, so it is checked before it is written.
        if (ok)
            *ok = false;
        return defaultValue;
    }
    return Shared::Conversion::ParseDoubleInDistinctLocales(GetStringOption(options, key),
                                                            defaultValue, ok);
}

} // namespace SeriesDataProvider::utils
