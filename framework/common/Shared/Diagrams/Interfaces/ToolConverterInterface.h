#pragma once

#include <Shared/Diagrams/Interfaces/ToolContainerSpecificationInterface.h>
#include <Shared/Export.h>

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <memory>

namespace Shared::Diagrams::Specification {
class ToolsSpecification;
}

namespace Shared::Diagrams::Interfaces {

// Turns the JSON of one tool key of a diagram file into a tool container.
class QUENBY_EXPORT ToolConverterInterface
{
public:
    ToolConverterInterface();
    ToolConverterInterface(const ToolConverterInterface &other);
    ToolConverterInterface &operator=(const ToolConverterInterface &other);

    // tools is the specification under construction, which a converter may hold on to; the
    // variables are those of the diagram file.
    virtual ToolContainerSpecificationInterfaceConstPtr
    convert(const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
            const QJsonObject &json, const QMap<QString, QString> &variables) const = 0;

protected:
    virtual ~ToolConverterInterface() = 0;
};

using ToolConverterInterfacePtr = std::shared_ptr<ToolConverterInterface>;
using ToolConverterInterfaceConstPtr = std::shared_ptr<const ToolConverterInterface>;

} // namespace Shared::Diagrams::Interfaces
