/*
 * Turns the JSON object of the series_data_export tool into a container holding at most one
 * exporter. The members are read directly from the resolved object by the table, and the
 * converter's name is used both for the tool and for its title.
 */
#include "Converter/SeriesDataExportConverter.h"

#include "Converter/ToolConverterFactory.h"

#include <Shared/Diagrams/Specification/SeriesDataExportSpecification.h>

namespace Converter {

namespace {

const ToolConverterRegistration<SeriesDataExportConverter>
    seriesDataExportConverterRegistration({QStringLiteral("series_data_export")});

const MemberTable &SeriesDataExportMembers()
{
    static const MemberTable table{
        {QStringLiteral("title"), Readers::Translations(), QVariant(), MemberFailure::UseDefault},
        {QStringLiteral("series"), Readers::Text(), QString(), MemberFailure::UseDefault},
        {QStringLiteral("enabled"), Readers::Boolean(), false, MemberFailure::UseDefault}};
    return table;
}

} // namespace

SeriesDataExportConverter::SeriesDataExportConverter(const QString &name) : ToolConverter(name)
{}

Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
SeriesDataExportConverter::convert(
    const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &,
    const QJsonObject &json, const QMap<QString, QString> &variables) const
{
    using namespace Shared::Diagrams::Specification;
    QVariantMap values;
    // No rule in the table is DropObject, so there is no failure to act on here.
    ReadMembers(Environment(json, variables).getResolvedJson(), SeriesDataExportMembers(), values);
    ToolContainerSpecificiation::ToolList exports;
    // The series are one text separated by semicolons. Empty parts are skipped, so "a;;b" gives a
    // and b, and an empty text gives an empty list rather than a list with one empty id.
    const auto exporter = std::make_shared<const SeriesDataExportSpecification>(
        getName(),
        values.value(QStringLiteral("series"))
            .toString()
            .split(QLatin1Char(';'), Qt::SkipEmptyParts),
        values.value(QStringLiteral("enabled")).toBool());
    // Validity is judged by the specification; an invalid one is left out, but the container with
    // the title is returned all the same.
    if (exporter->isValid())
        exports << exporter;
    return std::make_shared<const ToolContainerSpecificiation>(
        exports,
        ToolContainerSpecificiation::TranslationDefinitions{
            {getName(), values.value(QStringLiteral("title")).value<QMap<QString, QString>>()}});
}

} // namespace Converter
