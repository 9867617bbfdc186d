/*
 * Reads one legend object into a tool container that holds one legend or none, along with the
 * title translations. convert() resolves the variables, reads the members through the table of
 * LegendMembers() and builds the specification from the values. A legend whose position or mode
 * cannot be read is not built, yet the container is still returned.
 */
#include "Converter/LegendConverter.h"

#include "Converter/ToolConverterFactory.h"

#include <Shared/Diagrams/Specification/LegendSpecification.h>

namespace Converter {

namespace {

const ToolConverterRegistration<LegendConverter>
    legendConverterRegistration({QStringLiteral("legend")});

const MemberTable &LegendMembers()
{
    // Position and mode have no usable default, so a failed read drops the legend. A missing title
    // or "enabled" only falls back, the latter to false.
    static const MemberTable table{
        {QStringLiteral("title"), Readers::Translations(), QVariant(), MemberFailure::UseDefault},
        {QStringLiteral("position"), Readers::Name([](const QString &text, bool *ok) {
             // The enumeration travels as an int inside the QVariant; convert() casts it back.
             return static_cast<int>(Shared::Diagrams::ConvertStringToLegendPosition(text, ok));
         }),
         QVariant(), MemberFailure::DropObject},
        {QStringLiteral("mode"), Readers::Name([](const QString &text, bool *ok) {
             return static_cast<int>(Shared::Diagrams::ConvertStringToLegendDataMode(text, ok));
         }),
         QVariant(), MemberFailure::DropObject},
        {QStringLiteral("enabled"), Readers::Boolean(), false, MemberFailure::UseDefault}};
    return table;
}

} // namespace

LegendConverter::LegendConverter(const QString &name) : ToolConverter(name)
{}

Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr LegendConverter::convert(
    const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &,
    const QJsonObject &json, const QMap<QString, QString> &variables) const
{
    using namespace Shared::Diagrams::Specification;
    QVariantMap values;
    ToolContainerSpecificiation::ToolList legends;
    // values is filled even when this returns false, which is why the title can be read after the
    // block.
    if (ReadMembers(Environment(json, variables).getResolvedJson(), LegendMembers(), values)) {
        const auto legend = std::make_shared<const LegendSpecification>(
            getName(),
            static_cast<Shared::Diagrams::LegendPosition>(
                values.value(QStringLiteral("position")).toInt()),
            static_cast<QwtLegendData::Mode>(values.value(QStringLiteral("mode")).toInt()),
            values.value(QStringLiteral("enabled")).toBool());
        if (legend->isValid())
            legends << legend;
    }
    // The title is entered under the fixed key "legend", whether or not a legend was built.
    return std::make_shared<const ToolContainerSpecificiation>(
        legends, ToolContainerSpecificiation::TranslationDefinitions{
                     {QStringLiteral("legend"),
                      values.value(QStringLiteral("title")).value<QMap<QString, QString>>()}});
}

} // namespace Converter
