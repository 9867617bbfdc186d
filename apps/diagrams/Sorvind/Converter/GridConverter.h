#pragma once

#include "Converter/ToolConverter.h"

namespace Converter {

// The grids of the axes: one object whose members are axis names.
class GridConverter : public ToolConverter
{
public:
    explicit GridConverter(const QString &name);

    Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
    convert(const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
            const QJsonObject &json, const QMap<QString, QString> &variables) const override;
};

} // namespace Converter
