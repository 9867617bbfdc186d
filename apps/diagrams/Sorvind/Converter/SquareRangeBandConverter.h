#pragma once

#include "Converter/ToolConverter.h"

namespace Converter {

// The square range bands: one member per band, each includable.
class SquareRangeBandConverter : public ToolConverter
{
public:
    explicit SquareRangeBandConverter(const QString &name);

    Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
    convert(const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
            const QJsonObject &json, const QMap<QString, QString> &variables) const override;
};

} // namespace Converter
