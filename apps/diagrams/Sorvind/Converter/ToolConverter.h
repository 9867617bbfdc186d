#pragma once

#include "Converter/Converter.h"
#include "Converter/Environment.h"
#include "Converter/MemberTable.h"

#include <Shared/Diagrams/Interfaces/ToolConverterInterface.h>
#include <Shared/Diagrams/Specification/ToolContainerSpecificiation.h>
#include <Shared/Diagrams/Specification/ToolsSpecification.h>

#include <QIcon>
#include <QMap>
#include <QPen>
#include <QString>
#include <QVariantMap>

#include <qwt_plot.h>
#include <qwt_plot_marker.h>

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

using ToolEntryReader =
    std::function<Shared::Diagrams::Interfaces::ToolSpecificationInterfaceConstPtr(
        const QString &identification, const Environment &tool)>;

// Containers whose tools are members of one object: each member is a tool whose identification
// is its key; a key ending in "-file" includes the tool of that identification from a file
// unless the object holds that member itself. The valid tools that read makes, in key order.
Shared::Diagrams::Specification::ToolContainerSpecificiation::ToolList
ReadToolEntries(const Environment &container, const ToolEntryReader &read);

// Each tool's instance identification to the translations it keeps.
template<typename ToolSpecificationClass>
Shared::Diagrams::Specification::ToolContainerSpecificiation::TranslationDefinitions
OwnTranslationsOf(
    const Shared::Diagrams::Specification::ToolContainerSpecificiation::ToolList &tools)
{
    Shared::Diagrams::Specification::ToolContainerSpecificiation::TranslationDefinitions titles;
    for (const auto &tool : tools)
        if (const auto kind = std::dynamic_pointer_cast<const ToolSpecificationClass>(tool))
            titles.insert(kind->getInstanceIdentification(), kind->getTranslations());
    return titles;
}

// The "options" of a tool, inline or included through "options-file": a member with a reader is
// stored only when the reader reads it; any other member as its JSON value.
QVariantMap ReadToolOptions(const Environment &tool, const QMap<QString, MemberReader> &readers);

// What markers and rulers share.
struct LineToolParts
{
    bool enabled;
    QwtPlotMarker::LineStyle lineStyle;
    QPen pen;
    QMap<QString, QString> titles;
    QIcon icon;
    QwtPlot::Axis xAxis;
    QwtPlot::Axis yAxis;
    QVariantMap options;
    // The resolved object, for what a kind reads beyond these.
    QJsonObject object;
};
LineToolParts ReadLineTool(const Environment &tool,
                           const QMap<QString, MemberReader> &optionReaders);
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
