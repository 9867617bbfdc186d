/*
 * Holds the two sets of switches that concrete converters consult while formatting and parsing.
 * Options live in a map from name to value, parsing options in a plain list of names, and neither
 * is checked against known names here.
 */
#include "ConverterInterface.h"

namespace Utilities::Conversion {

ConverterInterface::ConverterInterface() = default;

ConverterInterface::ConverterInterface(const ConverterInterface &other) = default;

ConverterInterface &ConverterInterface::operator=(const ConverterInterface &other) = default;

ConverterInterface::~ConverterInterface() = default;

QString ConverterInterface::convertValueInRange(const double &value,
                                                const QPair<double, double> &range,
                                                QMap<QString, QVariant> &options) const
{
    // Dispatches to the derived class's convertValue and leaves the caller's options as they are.
    return convertValue(value);
}

void ConverterInterface::setOption(const QString &name, const QVariant &value)
{
    m_enabledOptions.insert(name, value);
}

bool ConverterInterface::removeOption(const QString &name)
{
    return m_enabledOptions.remove(name) > 0;
}

QVariant ConverterInterface::getOption(const QString &name) const
{
    // An unset name gives an invalid QVariant, as does an option stored without data;
    // hasOptionEnabled tells them apart.
    return m_enabledOptions.value(name);
}

bool ConverterInterface::hasOptionEnabled(const QString &name) const
{
    return m_enabledOptions.contains(name);
}

const QMap<QString, QVariant> &ConverterInterface::getEnabledOptions() const
{
    return m_enabledOptions;
}

QStringList ConverterInterface::getEnabledOptionNames() const
{
    return m_enabledOptions.keys();
}

void ConverterInterface::setParsingOption(const QString &name)
{
    m_parsingOptions.append(name);
}

bool ConverterInterface::removeParsingOption(const QString &name)
{
    // Setting a name twice stores it twice, so every copy has to go.
    return m_parsingOptions.removeAll(name) > 0;
}

bool ConverterInterface::hasParsingOptionEnabled(const QString &name) const
{
    return m_parsingOptions.contains(name);
}

} // namespace Utilities::Conversion
