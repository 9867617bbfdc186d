#pragma once

#include "Converter/ToolConverter.h"

namespace Converter {

// The markers: one member per marker, each includable.
class MarkerConverter : public ToolConverter
{
public:
    explicit MarkerConverter(const QString &name);

    Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
    convert(const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
            const QJsonObject &json, const QMap<QString, QString> &variables) const override;
};

} // namespace Converter
