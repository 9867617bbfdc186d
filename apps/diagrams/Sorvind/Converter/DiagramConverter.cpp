/*
 * Builds diagram specifications from JSON, either from one object with variable values or from a
 * document whose members are diagrams. convertDiagrams() parses the document and passes each
 * member to convertDiagram(), which wraps object and variables in an Environment and calls
 * convert(). There the title, font, background, margins and options are read from the resolved
 * object, while axes, series and tools go to their own converters as sub-environments.
 */
#include "Converter/DiagramConverter.h"

#include "Converter/AxisConverter.h"
#include "Converter/ConverterFunctions.h"
#include "Converter/SeriesConverter.h"
#include "Converter/ToolsConverter.h"

#include <Shared/Conversion/QtConversion.h>
#include <Shared/Helpers/Helpers.h>

#include <QJsonDocument>

namespace Converter {

namespace {

Shared::Diagrams::DiagramBackground ReadDiagramBackground(const QJsonObject &diagram)
{
    Shared::Diagrams::DiagramBackground background{QFrame::NoFrame, QColor(Qt::white)};
    // Without the member the diagram keeps no frame and white. Once it is present, the shape comes
    // from the text, even an empty one.
    if (!diagram.contains(QStringLiteral("background")))
        return background;
    const QJsonObject object = diagram.value(QStringLiteral("background")).toObject();
    background.shape = Shared::Conversion::ConvertStringToFrameShape(
        object.value(QStringLiteral("shape")).toString());
    const QString color = object.value(QStringLiteral("color")).toString();
    // A missing or unknown colour leaves white in place, while a text such as "#ff0000" replaces
    // it.
    if (QColor::isValidColor(color))
        background.color = QColor(color);
    return background;
}

} // namespace

DiagramConverter::DiagramConverter() : Converter(QStringLiteral("diagram"))
{}

std::shared_ptr<Shared::Diagrams::Specification::DiagramSpecification>
DiagramConverter::convertDiagram(const QString &identification, const QJsonObject &diagram,
                                 const QMap<QString, QString> &variables)
{
    return DiagramConverter().convert(identification, Environment(diagram, variables));
}

QList<std::shared_ptr<Shared::Diagrams::Specification::DiagramSpecification>>
DiagramConverter::convertDiagrams(const QVariant &source)
{
    QList<std::shared_ptr<Shared::Diagrams::Specification::DiagramSpecification>> diagrams;
    // A source that holds no JSON object gives an empty object here, and so an empty list.
    const QJsonObject document = Shared::ConvertVariantToJsonDocument(source).object();
    for (auto member = document.constBegin(); member != document.constEnd(); ++member) {
        // No variables are passed, so the texts stay as written.
        const auto diagram = convertDiagram(member.key(), member.value().toObject(), {});
        if (diagram->isValid())
            diagrams << diagram;
    }
    return diagrams;
}

std::shared_ptr<Shared::Diagrams::Specification::DiagramSpecification>
DiagramConverter::convert(const QString &identification, const Environment &environment) const
{
    // An inline "axis" member wins over "axis-file"; the same goes for series and tools.
    static const QStringList includeSuffix{QStringLiteral("-file")};
    // Read in this order, so that the messages come in it too.
    const QJsonObject object = environment.getResolvedJson();
    const auto title = convertJsonToTranslations(object.value(QStringLiteral("title")));
    const auto font = convertJsonToFont(object.value(QStringLiteral("font")));
    const auto axes = AxisConverter().convert(
        environment.getSubEnvironment(QStringLiteral("axis"), includeSuffix));
    const auto series = SeriesConverter().convert(
        environment.getSubEnvironment(QStringLiteral("series"), includeSuffix));
    const auto background = ReadDiagramBackground(object);
    const auto tools = ToolsConverter().convert(
        environment.getSubEnvironment(QStringLiteral("tools"), includeSuffix));
    const auto options = object.value(QStringLiteral("options")).toObject().toVariantMap();
    // Absent margins and margins of 0 both read as zeros, so the contains() flags tell the two
    // cases apart.
    return std::make_shared<Shared::Diagrams::Specification::DiagramSpecification>(
        identification, axes, convertJsonToMargins(object, QStringLiteral("axis_margins")),
        object.contains(QStringLiteral("axis_margins")),
        convertJsonToMargins(object, QStringLiteral("canvas_margins")),
        object.contains(QStringLiteral("canvas_margins")), series, tools, title, font, background,
        options);
}

} // namespace Converter
