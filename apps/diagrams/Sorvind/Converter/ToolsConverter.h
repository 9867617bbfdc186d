#pragma once

#include "Converter/Converter.h"
#include "Converter/Environment.h"

#include <Shared/Diagrams/Specification/ToolsSpecification.h>

#include <memory>

namespace Converter {

// The "tools" member: one container per tool key that names a registered converter, under the
// key less "-file"; the first container of a name stays.
class ToolsConverter : public Converter
{
public:
    ToolsConverter();

    // Never null; empty when nothing could be read.
    std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification>
    convert(const Environment &environment) const;
};

} // namespace Converter
