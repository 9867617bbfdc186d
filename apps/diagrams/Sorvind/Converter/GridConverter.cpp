/*
 * Turns one object of axis names into a grid specification per axis, all sharing one title.
 * convert() resolves the variables, takes the title out, then walks the remaining members as axes
 * and the members of each axis as grid levels. Each level is read through the table of
 * GridLinesMembers(), and whatever fails to read or is invalid is left out without stopping the
 * rest.
 */
#include "Converter/GridConverter.h"

#include "Converter/ConverterFunctions.h"
#include "Converter/ToolConverterFactory.h"

#include <Shared/Diagrams/Specification/GridSpecification.h>

namespace Converter {

namespace {

const ToolConverterRegistration<GridConverter> gridConverterRegistration({QStringLiteral("grid")});

// Lines of one level: both members must be there, and the pen must convert.
const MemberTable &GridLinesMembers()
{
    // A missing "enabled" drops the level, but a value that is no boolean reads false and keeps
    // it. Present() makes an absent pen fail whatever CheckedPen() says of an empty object.
    static const MemberTable table{
        {QStringLiteral("enabled"), Readers::PresentBoolean(), false, MemberFailure::DropObject},
        {QStringLiteral("pen"), Readers::Present(Readers::CheckedPen()), QPen(),
         MemberFailure::DropObject}};
    return table;
}

} // namespace

GridConverter::GridConverter(const QString &name) : ToolConverter(name)
{}

Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
GridConverter::convert(const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &,
                       const QJsonObject &json, const QMap<QString, QString> &variables) const
{
    using namespace Shared::Diagrams::Specification;
    QJsonObject object = Environment(json, variables).getResolvedJson();
    // take() also removes the title, so the loop below does not meet it among the axis names.
    const QMap<QString, QString> title =
        convertJsonToTranslations(object.take(QStringLiteral("title")));
    ToolContainerSpecificiation::ToolList grids;
    ToolContainerSpecificiation::TranslationDefinitions titles;
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        bool isAxis = false;
        const auto axis =
            Shared::Diagrams::ConvertStringToAxisIdentification(member.key(), &isAxis);
        if (!isAxis)
            continue;
        const QJsonObject axisGrid = member.value().toObject();
        const QJsonValue enabled = axisGrid.value(QStringLiteral("enabled"));
        QList<GridLines> lines;
        for (auto level = axisGrid.constBegin(); level != axisGrid.constEnd(); ++level) {
            bool isLevel = false;
            const auto identification =
                Shared::Diagrams::ConvertStringToGridIdentification(level.key(), &isLevel);
            QVariantMap values;
            // isLevel is tested first, so members that are not level names are never read as
            // lines.
            if (!isLevel || !ReadMembers(level.value().toObject(), GridLinesMembers(), values))
                continue;
            const GridLines read(identification, values.value(QStringLiteral("pen")).value<QPen>(),
                                 values.value(QStringLiteral("enabled")).toBool());
            if (read.isValid())
                lines << read;
        }
        // The axis is enabled unless "enabled" is the boolean false; absent, 0 or "false" all
        // leave it on, unlike the flag of a level.
        const auto grid = std::make_shared<const GridSpecification>(
            getName(), axis, lines, enabled.isBool() ? enabled.toBool() : true);
        if (!grid->isValid())
            continue;
        grids << grid;
        // Each grid gets the same title, stored under its own instance identification.
        titles.insert(grid->getInstanceIdentification(), title);
    }
    return std::make_shared<const ToolContainerSpecificiation>(grids, titles);
}

} // namespace Converter
