#pragma once

#include <Shared/Export.h>
#include <Utilities/Conversion/ConverterInterface.h>

#include <QLocale>
#include <QString>

#include <functional>

namespace Utilities::Conversion {

// Ratios shown as percentages: 0.125 prints as "12.5 %", typed texts are divided by 100.
// Options and parsing options are not used.
class QUENBY_EXPORT PercentageValueConverter : public ConverterInterface
{
public:
    // An empty provider falls back to the system locale.
    explicit PercentageValueConverter(std::function<QLocale()> localeProvider);
    PercentageValueConverter(const PercentageValueConverter &other);
    PercentageValueConverter &operator=(const PercentageValueConverter &other);
    ~PercentageValueConverter() override;

    QString convertValue(const double &value) const override;
    // The unit output becomes "%" once the text holds anything besides percent signs.
    double parseString(const QString &text, const double &defaultValue,
                       QString *unit) const override;

private:
    QLocale locale() const;

    std::function<QLocale()> m_localeProvider;
};

} // namespace Utilities::Conversion
