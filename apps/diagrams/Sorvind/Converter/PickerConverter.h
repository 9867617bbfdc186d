#pragma once

#include "Converter/ToolConverter.h"

namespace Converter {

// The pickers, zoomers and distance pickers: one member per picker.
class PickerConverter : public ToolConverter
{
public:
    explicit PickerConverter(const QString &name);

    Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
    convert(const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
            const QJsonObject &json, const QMap<QString, QString> &variables) const override;
};

} // namespace Converter
