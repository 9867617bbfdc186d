#pragma once

#include "Converter/ToolConverter.h"

namespace Converter {

// The tool that saves a picture of the plot.
class PlotScreenShotConverter : public ToolConverter
{
public:
    explicit PlotScreenShotConverter(const QString &name);

    Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
    convert(const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
            const QJsonObject &json, const QMap<QString, QString> &variables) const override;
};

} // namespace Converter
