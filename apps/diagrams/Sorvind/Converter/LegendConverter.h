/*
 * Declares the tool converter that makes a container with at most one legend from a JSON object;
 * the name goes to the ToolConverter base.
 */
#pragma once

#include "Converter/ToolConverter.h"

namespace Converter {

// The legend of a diagram.
class LegendConverter : public ToolConverter
{
public:
    explicit LegendConverter(const QString &name);

    Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
    convert(const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
            const QJsonObject &json, const QMap<QString, QString> &variables) const override;
};

} // namespace Converter
