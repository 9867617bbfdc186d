/*
 * Walks the keys of the resolved tools object, asks the factory for a converter for each and files
 * the container it returns in a new specification.
 */
#include "Converter/ToolsConverter.h"

#include "Converter/ToolConverterFactory.h"

namespace Converter {

ToolsConverter::ToolsConverter() : Converter(QStringLiteral("tools-converter"))
{}

std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification>
ToolsConverter::convert(const Environment &environment) const
{
    static const QString includeSuffix = QStringLiteral("-file");
    auto tools = std::make_shared<Shared::Diagrams::Specification::ToolsSpecification>();
    const QStringList keys = environment.getResolvedJson().keys();
    for (const QString &key : keys) {
        // "markers-file" gives the name "markers". Stripping the lowered copy again lets
        // "Markers-FILE" find "markers" as well, though its name keeps the suffix.
        const QString name = QString(key).remove(includeSuffix);
        const QString factoryKey = name.toLower().remove(includeSuffix).toLower();
        const auto converter =
            ToolConverterFactory::getInstance()->createConverter(factoryKey, name);
        if (!converter)
            continue;
        const QJsonObject tool = environment.getSubEnvironment(name, {includeSuffix}).getJson();
        // The converter receives the specification while it is still being filled, so containers
        // of later keys are not in it yet.
        tools->insertToolContainer(name,
                                   converter->convert(tools, tool, environment.getVariables()));
    }
    return tools;
}

} // namespace Converter
