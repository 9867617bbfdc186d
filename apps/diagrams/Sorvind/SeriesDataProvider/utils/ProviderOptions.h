#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

namespace SeriesDataProvider::utils {

// The option as text (empty when it is no text), or the default when the map has no such key.
QString GetStringOption(const QMap<QString, QVariant> &options, const QString &key,
                        const QString &defaultValue = QString());
// The option read as a number in the distinct locales; the default when absent or no number.
double GetNumberOption(const QMap<QString, QVariant> &options, const QString &key,
                       const double &defaultValue, bool *ok = nullptr);

} // namespace SeriesDataProvider::utils
