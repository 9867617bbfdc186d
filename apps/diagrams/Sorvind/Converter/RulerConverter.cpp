/*
 * Reads rulers from a JSON object with one member per ruler. ReadToolEntries walks the entries,
 * and ReadLineTool does the reading that line tools share, so only the extra option and the
 * specification type are decided here.
 */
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
    // LineToolOptionReaders returns a fresh map by value, so adding the ruler's own option does
    // not affect other line tools.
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
    // Built once, then captured by none of the lambdas: a static local can be used inside them
    // directly.
    static const QMap<QString, MemberReader> optionReaders = RulerOptionReaders();
    const auto rulers =
        ReadToolEntries(Environment(json, variables), [this](const QString &identification,
                                                             const Environment &tool) {
            const LineToolParts parts = ReadLineTool(tool, optionReaders);
            return std::make_shared<const RulerSpecification>(
                getName(), identification, parts.enabled, parts.lineStyle, parts.pen, parts.titles,
                parts.icon, parts.xAxis, parts.yAxis, parts.options);
        });
    // Unlike the band converters, this one uses the tools argument: the titles are translated
    // through it and the converter's name.
    return std::make_shared<const ToolContainerSpecificiation>(
        rulers, MakeToolTitleTranslator<RulerSpecification>(tools, getName()));
}

} // namespace Converter
