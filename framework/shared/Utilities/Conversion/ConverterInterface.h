#pragma once

#include <Shared/Export.h>

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Utilities::Conversion {

// A value becomes display text and display text becomes a value, steered by named options
// (only their presence counts, except for data such as "precision_increment") and named
// parsing options.
class QUENBY_EXPORT ConverterInterface
{
public:
    ConverterInterface();
    ConverterInterface(const ConverterInterface &other);
    ConverterInterface &operator=(const ConverterInterface &other);
    virtual ~ConverterInterface();

    virtual QString convertValue(const double &value) const = 0;
    // The base ignores the range and the options.
    virtual QString convertValueInRange(const double &value, const QPair<double, double> &range,
                                        QMap<QString, QVariant> &options) const;
    virtual double parseString(const QString &text, const double &defaultValue,
                               QString *unit) const = 0;

    void setOption(const QString &name, const QVariant &value);
    bool removeOption(const QString &name);
    QVariant getOption(const QString &name) const;
    bool hasOptionEnabled(const QString &name) const;
    const QMap<QString, QVariant> &getEnabledOptions() const;
    QStringList getEnabledOptionNames() const;

    void setParsingOption(const QString &name);
    bool removeParsingOption(const QString &name);
    bool hasParsingOptionEnabled(const QString &name) const;

private:
    QMap<QString, QVariant> m_enabledOptions;
    QStringList m_parsingOptions;
};

} // namespace Utilities::Conversion
