#pragma once

#include "Converter/ToolConverter.h"

namespace Converter {

// The tool that exports the data of series.
class SeriesDataExportConverter : public ToolConverter
{
public:
    explicit SeriesDataExportConverter(const QString &name);

    Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
    convert(const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
            const QJsonObject &json, const QMap<QString, QString> &variables) const override;
};

} // namespace Converter
