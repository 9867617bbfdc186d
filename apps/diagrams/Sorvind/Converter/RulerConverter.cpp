#include "Converter/RulerConverter.h"

#include "Converter/ConverterFunctions.h"
#include "Converter/ToolConverterFactory.h"

#include <Shared/Diagrams/Specification/RulerSpecification.h>

#include <QPen>

namespace Converter {

namespace {

const ToolConverterRegistration<RulerConverter>
    rulerConverterRegistration({QStringLiteral("ruler")});

QMap<QString, MemberReader> RulerOptionReaders()
{
    auto readers = LineToolOptionReaders();
    readers.insert(QStringLiteral("tracker_text_style"), Readers::NonEmptyText());
    return readers;
}

} // namespace

RulerConverter::RulerConverter(const QString &name) : ToolConverter(name)
{}

Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr RulerConverter::convert(
    const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
    const QJsonObject &json, const QMap<QString, QString> &variables) const
{
    using namespace Shared::Diagrams::Specification;
    static const QMap<QString, MemberReader> optionReaders = RulerOptionReaders();
    ToolContainerSpecificiation::ToolList rulers;
    ForEachToolEntry(Environment(json, variables), [&](const QString &identification,
                                                       const Environment &tool) {
        const QJsonObject object = tool.getResolvedJson();
        QVariantMap values;
        ReadMembers(object, LineToolMembers(), values);
        const auto ruler = std::make_shared<const RulerSpecification>(
            getName(), identification, values.value(QStringLiteral("enabled")).toBool(),
            static_cast<QwtPlotMarker::LineStyle>(values.value(QStringLiteral("style")).toInt()),
            values.value(QStringLiteral("pen")).value<QPen>(),
            values.value(QStringLiteral("title")).value<QMap<QString, QString>>(),
            convertJsonToIcon(object),
            static_cast<QwtPlot::Axis>(values.value(QStringLiteral("x_axis_assigned")).toInt()),
            static_cast<QwtPlot::Axis>(values.value(QStringLiteral("y_axis_assigned")).toInt()),
            ReadToolOptions(tool, optionReaders));
        if (ruler->isValid())
            rulers << ruler;
    });
    return std::make_shared<const ToolContainerSpecificiation>(
        rulers, MakeToolTitleTranslator<RulerSpecification>(tools, getName()));
}

} // namespace Converter
