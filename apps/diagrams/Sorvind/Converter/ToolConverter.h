#pragma once

#include "Converter/Converter.h"
#include "Converter/Environment.h"
#include "Converter/MemberTable.h"

#include <Shared/Diagrams/Interfaces/ToolConverterInterface.h>
#include <Shared/Diagrams/Specification/ToolContainerSpecificiation.h>
#include <Shared/Diagrams/Specification/ToolsSpecification.h>

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace Converter {

// Base of the tool converters: named by the tools key that created it, less "-file".
class ToolConverter : public Converter, public Shared::Diagrams::Interfaces::ToolConverterInterface
{
public:
    explicit ToolConverter(const QString &name);
    ~ToolConverter() override;
};

// Containers whose tools are members of one object: each member is a tool whose identification
// is its key; a key ending in "-file" includes the tool of that identification from a file
// unless the object holds that member itself. Calls read with the identification and the tool's
// environment, in ascending key order.
void ForEachToolEntry(const Environment &container,
                      const std::function<void(const QString &, const Environment &)> &read);

// The "options" of a tool, inline or included through "options-file": a member with a reader is
// stored only when the reader reads it; any other member as its JSON value.
QVariantMap ReadToolOptions(const Environment &tool, const QMap<QString, MemberReader> &readers);

// Members of markers and rulers besides icon, options and symbol: "title", "style", "enabled",
// "pen", "x_axis_assigned", "y_axis_assigned".
const MemberTable &LineToolMembers();
// Readers of the options of markers and rulers: the label translations, the value paths and
// the formatting of either axis.
QMap<QString, MemberReader> LineToolOptionReaders();

// Members that range bands and square range bands share: "title", "active", "range_band_brush",
// "x_axis_assigned", "y_axis_assigned", "range_is_fixed".
const MemberTable &BandMembers();

// The translator of marker, picker and ruler containers: the title that the tool keeps, found
// through the tools specification, which it holds weakly (empty once it is gone).
template<typename ToolSpecificationClass>
Shared::Diagrams::Specification::ToolContainerSpecificiation::Translator MakeToolTitleTranslator(
    const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
    const QString &containerId)
{
    const std::weak_ptr<const Shared::Diagrams::Specification::ToolsSpecification> weakTools =
        tools;
    return [weakTools, containerId](const QString &id, const QString &language) {
        const auto held = weakTools.lock();
        if (!held)
            return QString();
        const auto container = held->getToolContainerById(containerId);
        const auto tool = std::dynamic_pointer_cast<const ToolSpecificationClass>(
            container ? container->getToolSpecificationById(id) : nullptr);
        return tool ? tool->getTranslationByLanguage(language) : QString();
    };
}

} // namespace Converter
