#include "SeriesDataProvider/utils/StringOption.h"

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>

namespace SeriesDataProvider::utils {

QString GetStringOption(
    const Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider &provider,
    const QString &key, const QString &defaultValue)
{
    const QMap<QString, QVariant> options = provider.getOptions();
    const auto option = options.constFind(key);
    if (option == options.constEnd())
        return defaultValue;
    if (option.value().userType() == QMetaType::QString)
        return option.value().toString();
    QVariant text = option.value();
    return text.convert(QMetaType::QString) ? text.toString() : QString();
}

} // namespace SeriesDataProvider::utils
