/*
 * Shows ratios as percentages and reads them back, using the percent sign and number format of the
 * locale that the provider returns at that moment. Parsed values are not limited to 0 to 100
 * percent.
 */
#include "PercentageValueConverter.h"

#include <QStringList>

#include <cmath>
#include <utility>

namespace Utilities::Conversion {

PercentageValueConverter::PercentageValueConverter(std::function<QLocale()> localeProvider)
    : m_localeProvider(std::move(localeProvider))
{
}

PercentageValueConverter::PercentageValueConverter(const PercentageValueConverter &other) = default;

PercentageValueConverter &
PercentageValueConverter::operator=(const PercentageValueConverter &other) = default;

PercentageValueConverter::~PercentageValueConverter() = default;

QString PercentageValueConverter::convertValue(const double &value) const
{
    const QLocale current = locale();
    // Six significant digits are kept: 0.12345678 prints as 12.3457 with a point as decimal
    // separator.
    return QStringLiteral("%1 %2").arg(current.toString(value * 100, 'g', 6),
                                       QString(current.percent()));
}

double PercentageValueConverter::parseString(const QString &text, const double &defaultValue,
                                             QString *unit) const
{
    const QLocale current = locale();
    // Only the part before the first sign that follows some text is read: "12.5 %" leaves "12.5 ",
    // and anything behind the sign is ignored.
    const QStringList parts = text.split(current.percent(), Qt::SkipEmptyParts, Qt::CaseSensitive);
    if (parts.isEmpty())
        return defaultValue;
    // Set before the number is checked, so the unit can be reported although the default value is
    // returned.
    if (unit)
        *unit = QStringLiteral("%");
    bool ok = false;
    const double number = current.toDouble(parts.first(), &ok);
    // "nan" reads as a number but is no percentage.
    return ok && !std::isnan(number) ? number / 100 : defaultValue;
}

QLocale PercentageValueConverter::locale() const
{
    return m_localeProvider ? m_localeProvider() : QLocale::system();
}

} // namespace Utilities::Conversion
