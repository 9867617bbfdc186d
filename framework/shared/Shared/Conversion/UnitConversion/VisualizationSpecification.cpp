#include "VisualizationSpecification.h"

#include <QJsonArray>

namespace Shared::Conversion::UnitConversion {

namespace {

QStringList VisualizationSpecificationReadTexts(const QJsonObject &object, const QString &key)
{
    QStringList texts;
    const QJsonArray elements = object.value(key).toArray();
    for (const QJsonValue &element : elements)
        texts.append(element.toString());
    return texts;
}

} // namespace

VisualizationSpecification::VisualizationSpecification() = default;

VisualizationSpecification::VisualizationSpecification(const QStringList &representations,
                                                       const QStringList &options,
                                                       const QStringList &parsingOptions)
    : m_representations(representations), m_options(options), m_parsingOptions(parsingOptions)
{}

VisualizationSpecification::VisualizationSpecification(const VisualizationSpecification &other) =
    default;

VisualizationSpecification &
VisualizationSpecification::operator=(const VisualizationSpecification &other) = default;

VisualizationSpecification::~VisualizationSpecification() = default;

VisualizationSpecification
VisualizationSpecification::ParseVisualizationSpecificationFromJson(const QJsonObject &object)
{
    return VisualizationSpecification(
        VisualizationSpecificationReadTexts(object, QStringLiteral("availableRepresentations")),
        VisualizationSpecificationReadTexts(object, QStringLiteral("availableOptions")),
        VisualizationSpecificationReadTexts(object, QStringLiteral("availableParsingOptions")));
}

bool VisualizationSpecification::hasRepresentation(const QString &name) const
{
    return m_representations.contains(name);
}

bool VisualizationSpecification::hasOption(const QString &name) const
{
    return m_options.contains(name);
}

bool VisualizationSpecification::hasParsingOption(const QString &name) const
{
    return m_parsingOptions.contains(name);
}

} // namespace Shared::Conversion::UnitConversion
