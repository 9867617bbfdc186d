#include "Converter/MarkerConverter.h"

#include "Converter/ConverterFunctions.h"
#include "Converter/ToolConverterFactory.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Specification/MarkerSpecification.h>

#include <QPen>

namespace Converter {

namespace {

const ToolConverterRegistration<MarkerConverter>
    markerConverterRegistration({QStringLiteral("marker")});

// The symbol description is kept only when it converts.
QJsonObject ReadMarkerSymbol(const QJsonValue &value)
{
    const QJsonObject symbol = value.toObject();
    bool ok = false;
    std::unique_ptr<QwtSymbol> converted(Shared::Diagrams::ConvertJsonToQwtSymbol(symbol, &ok));
    return ok ? symbol : QJsonObject();
}

} // namespace

MarkerConverter::MarkerConverter(const QString &name) : ToolConverter(name)
{}

Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr MarkerConverter::convert(
    const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
    const QJsonObject &json, const QMap<QString, QString> &variables) const
{
    using namespace Shared::Diagrams::Specification;
    ToolContainerSpecificiation::ToolList markers;
    ForEachToolEntry(Environment(json, variables), [&](const QString &identification,
                                                       const Environment &tool) {
        const QJsonObject object = tool.getResolvedJson();
        QVariantMap values;
        ReadMembers(object, LineToolMembers(), values);
        const auto marker = std::make_shared<const MarkerSpecification>(
            getName(), identification, values.value(QStringLiteral("enabled")).toBool(),
            static_cast<QwtPlotMarker::LineStyle>(values.value(QStringLiteral("style")).toInt()),
            values.value(QStringLiteral("pen")).value<QPen>(),
            values.value(QStringLiteral("title")).value<QMap<QString, QString>>(),
            convertJsonToIcon(object),
            static_cast<QwtPlot::Axis>(values.value(QStringLiteral("x_axis_assigned")).toInt()),
            static_cast<QwtPlot::Axis>(values.value(QStringLiteral("y_axis_assigned")).toInt()),
            ReadToolOptions(tool, LineToolOptionReaders()),
            ReadMarkerSymbol(object.value(QStringLiteral("symbol"))));
        if (marker->isValid())
            markers << marker;
    });
    return std::make_shared<const ToolContainerSpecificiation>(
        markers, MakeToolTitleTranslator<MarkerSpecification>(tools, getName()));
}

} // namespace Converter
