#pragma once

#include "Converter/ToolConverter.h"

namespace Converter {

// The rulers: one member per ruler, each includable.
class RulerConverter : public ToolConverter
{
public:
    explicit RulerConverter(const QString &name);

    Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
    convert(const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
            const QJsonObject &json, const QMap<QString, QString> &variables) const override;
};

} // namespace Converter
