/*
 * Converts marker entries into marker specifications and puts them in one tool container.
 * convert() gives ReadToolEntries() the object with its variables and a lambda that builds one
 * marker; the lambda reads the parts through ReadLineTool() and adds the symbol, checked by
 * ReadMarkerSymbol().
 */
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
    // The conversion serves only as a test: the pointer owns the trial symbol and deletes it on
    // return, and the JSON is what gets passed on. A failed one gives an empty object, and the
    // marker is still built.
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
    // Being static, the readers are built once and are usable in the lambda without a capture.
    static const QMap<QString, MemberReader> optionReaders = LineToolOptionReaders();
    const auto markers =
        ReadToolEntries(Environment(json, variables), [this](const QString &identification,
                                                             const Environment &tool) {
            const LineToolParts parts = ReadLineTool(tool, optionReaders);
            return std::make_shared<const MarkerSpecification>(
                getName(), identification, parts.enabled, parts.lineStyle, parts.pen, parts.titles,
                parts.icon, parts.xAxis, parts.yAxis, parts.options,
                ReadMarkerSymbol(parts.object.value(QStringLiteral("symbol"))));
        });
    return std::make_shared<const ToolContainerSpecificiation>(
        markers, MakeToolTitleTranslator<MarkerSpecification>(tools, getName()));
}

} // namespace Converter
