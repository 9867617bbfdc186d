/*
 * Turns the JSON object of the plot_screen_shot tool into a container holding at most one tool.
 * The members are read straight from the resolved object, with no loop over ids, so the
 * converter's name serves both as the tool's name and as the key of its title.
 */
#include "Converter/PlotScreenShotConverter.h"

#include "Converter/ToolConverterFactory.h"

#include <Shared/Diagrams/Specification/PlotScreenShotSpecification.h>

namespace Converter {

namespace {

const ToolConverterRegistration<PlotScreenShotConverter>
    plotScreenShotConverterRegistration({QStringLiteral("plot_screen_shot")});

const MemberTable &PlotScreenShotMembers()
{
    // Built at the first call and shared by later conversions, so nothing in it may depend on the
    // JSON being read.
    static const MemberTable table{
        {QStringLiteral("title"), Readers::Translations(), QVariant(), MemberFailure::UseDefault},
        {QStringLiteral("include_axis"), Readers::Boolean(), false, MemberFailure::UseDefault},
        {QStringLiteral("enabled"), Readers::Boolean(), true, MemberFailure::UseDefault}};
    return table;
}

} // namespace

PlotScreenShotConverter::PlotScreenShotConverter(const QString &name) : ToolConverter(name)
{}

Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
PlotScreenShotConverter::convert(
    const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &,
    const QJsonObject &json, const QMap<QString, QString> &variables) const
{
    using namespace Shared::Diagrams::Specification;
    QVariantMap values;
    // The result can be ignored because no rule in the table is DropObject.
    ReadMembers(Environment(json, variables).getResolvedJson(), PlotScreenShotMembers(), values);
    ToolContainerSpecificiation::ToolList shots;
    const auto shot = std::make_shared<const PlotScreenShotSpecification>(
        getName(), values.value(QStringLiteral("include_axis")).toBool(),
        values.value(QStringLiteral("enabled")).toBool());
    // An invalid specification leaves the list empty; the container is still returned and still
    // carries the title.
    if (shot->isValid())
        shots << shot;
    return std::make_shared<const ToolContainerSpecificiation>(
        shots,
        ToolContainerSpecificiation::TranslationDefinitions{
            {getName(), values.value(QStringLiteral("title")).value<QMap<QString, QString>>()}});
}

} // namespace Converter
