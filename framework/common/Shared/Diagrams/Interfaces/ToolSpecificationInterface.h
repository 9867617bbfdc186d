#pragma once

#include <Shared/Export.h>

#include <QString>

#include <memory>

namespace Shared::Diagrams::Interfaces {

// One tool of a diagram: a grid, a legend, a picker, ...
class QUENBY_EXPORT ToolSpecificationInterface
{
public:
    ToolSpecificationInterface();
    ToolSpecificationInterface(const ToolSpecificationInterface &other);
    ToolSpecificationInterface &operator=(const ToolSpecificationInterface &other);

    virtual QString getIdentification() const = 0;
    // The key under which a container holds the tool and a tool provider its edit widget.
    virtual QString getInstanceIdentification() const = 0;
    virtual bool isValid() const = 0;
    virtual bool isEnabled() const = 0;

protected:
    virtual ~ToolSpecificationInterface() = 0;
};

using ToolSpecificationInterfacePtr = std::shared_ptr<ToolSpecificationInterface>;
using ToolSpecificationInterfaceConstPtr = std::shared_ptr<const ToolSpecificationInterface>;

} // namespace Shared::Diagrams::Interfaces
