#pragma once

#include <Shared/Export.h>

#include <QJsonObject>
#include <QStringList>

namespace Shared::Conversion::UnitConversion {

// What a converter may offer for a quantity: representations, options and parsing options.
class QUENBY_EXPORT VisualizationSpecification
{
public:
    VisualizationSpecification();
    VisualizationSpecification(const VisualizationSpecification &other);
    VisualizationSpecification &operator=(const VisualizationSpecification &other);
    virtual ~VisualizationSpecification();

    static VisualizationSpecification
    ParseVisualizationSpecificationFromJson(const QJsonObject &object);

    bool hasRepresentation(const QString &name) const;
    bool hasOption(const QString &name) const;
    bool hasParsingOption(const QString &name) const;

private:
    VisualizationSpecification(const QStringList &representations, const QStringList &options,
                               const QStringList &parsingOptions);

    QStringList m_representations;
    QStringList m_options;
    QStringList m_parsingOptions;
};

} // namespace Shared::Conversion::UnitConversion
