/*
 * Holds what the tool converters share: the walk over the entries of a container, the reading of
 * options, and member tables for line tools and bands. A concrete converter calls ReadToolEntries
 * with a callback; inside it, the callback reads one tool through ReadLineTool or its own table
 * and through ReadToolOptions. Tables are returned as shared constants, whereas the option readers
 * come as a new map that a caller may extend.
 */
#include "Converter/ToolConverter.h"

#include "Converter/ConverterFunctions.h"

#include <Shared/Diagrams/DiagramEnumerations.h>

#include <QBrush>
#include <QPen>

namespace Converter {

ToolConverter::ToolConverter(const QString &name) : Converter(name)
{}

ToolConverter::~ToolConverter() = default;

// Calls the reader once per tool and keeps the results that are neither null nor invalid. The
// reader runs before this returns, so it may refer to objects that live in the calling method.
Shared::Diagrams::Specification::ToolContainerSpecificiation::ToolList
ReadToolEntries(const Environment &container, const ToolEntryReader &read)
{
    static const QString includeSuffix = QStringLiteral("-file");
    Shared::Diagrams::Specification::ToolContainerSpecificiation::ToolList tools;
    // The unresolved object is used so that the keys with the include suffix can still be seen and
    // reduced to an id.
    const QJsonObject members = container.getJson();
    for (auto member = members.constBegin(); member != members.constEnd(); ++member) {
        QString identification = member.key();
        // With the members "a", "a-file" and "b-file", the second is skipped because "a" is there,
        // and the third is read as "b". Without the skip, "a" would be added twice.
        if (identification.endsWith(includeSuffix)) {
            identification.chop(includeSuffix.size());
            // The inline member is read under its own key.
            if (members.contains(identification))
                continue;
        }
        // The suffix is handed on because the id alone no longer tells whether the entry was
        // inline or included.
        const auto tool =
            read(identification, container.getSubEnvironment(identification, {includeSuffix}));
        if (tool && tool->isValid())
            tools << tool;
    }
    return tools;
}

// Reads the options member of a tool, inline or included. Options without a reader are taken over
// as plain variants, so new ones pass through without a change here.
QVariantMap ReadToolOptions(const Environment &tool, const QMap<QString, MemberReader> &readers)
{
    QVariantMap options;
    const QJsonObject object =
        tool.getSubEnvironment(QStringLiteral("options"), {QStringLiteral("-file")})
            .getResolvedJson();
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        const auto reader = readers.constFind(member.key());
        if (reader == readers.constEnd()) {
            options.insert(member.key(), member.value().toVariant());
            continue;
        }
        bool ok = false;
        const QVariant value = reader.value()(member.value(), &ok);
        // A failed option is left out instead of being given a default, so the specification sees
        // it as absent.
        if (ok)
            options.insert(member.key(), value);
    }
    return options;
}

namespace {

const MemberTable &LineToolMembers()
{
    // The axes default to QwtPlot::axisCnt, the number of axes and not an axis itself, so an
    // unassigned axis cannot be mistaken for the left one, whose value is 0.
    static const MemberTable table{
        {QStringLiteral("title"), Readers::Translations(), QVariant(), MemberFailure::UseDefault},
        {QStringLiteral("style"), Readers::Name([](const QString &text, bool *ok) {
             return static_cast<int>(
                 Shared::Diagrams::ConvertStringToPlotMarkerLineStyle(text, ok));
         }),
         static_cast<int>(QwtPlotMarker::NoLine), MemberFailure::UseDefault},
        {QStringLiteral("enabled"), Readers::Boolean(), false, MemberFailure::UseDefault},
        {QStringLiteral("pen"), Readers::Pen(), QPen(), MemberFailure::UseDefault},
        {QStringLiteral("x_axis_assigned"), Readers::Axis(), static_cast<int>(QwtPlot::axisCnt),
         MemberFailure::UseDefault},
        {QStringLiteral("y_axis_assigned"), Readers::Axis(), static_cast<int>(QwtPlot::axisCnt),
         MemberFailure::UseDefault}};
    return table;
}

} // namespace

// Reads the parts common to line tools; the caller supplies readers for its options and builds its
// own specification from the parts.
LineToolParts ReadLineTool(const Environment &tool,
                           const QMap<QString, MemberReader> &optionReaders)
{
    const QJsonObject object = tool.getResolvedJson();
    QVariantMap values;
    ReadMembers(object, LineToolMembers(), values);
    // The values fill LineToolParts by position, so their order must follow its fields. The
    // resolved object goes along last, giving the caller access to members the table does not
    // cover.
    return {values.value(QStringLiteral("enabled")).toBool(),
            static_cast<QwtPlotMarker::LineStyle>(values.value(QStringLiteral("style")).toInt()),
            values.value(QStringLiteral("pen")).value<QPen>(),
            values.value(QStringLiteral("title")).value<QMap<QString, QString>>(),
            convertJsonToIcon(object),
            static_cast<QwtPlot::Axis>(values.value(QStringLiteral("x_axis_assigned")).toInt()),
            static_cast<QwtPlot::Axis>(values.value(QStringLiteral("y_axis_assigned")).toInt()),
            ReadToolOptions(tool, optionReaders),
            object};
}

// Rules common to the bands. RangeBandConverter and SquareRangeBandConverter each copy this table
// and append to it, so a change here affects both.
const MemberTable &BandMembers()
{
    static const MemberTable table{
        {QStringLiteral("title"), Readers::Translations(), QVariant(), MemberFailure::UseDefault},
        {QStringLiteral("active"), Readers::BooleanTrueWhenAbsent(), true,
         MemberFailure::UseDefault},
        {QStringLiteral("range_band_brush"), Readers::Brush(), QBrush(), MemberFailure::UseDefault},
        {QStringLiteral("x_axis_assigned"), Readers::Axis(), static_cast<int>(QwtPlot::axisCnt),
         MemberFailure::UseDefault},
        {QStringLiteral("y_axis_assigned"), Readers::Axis(), static_cast<int>(QwtPlot::axisCnt),
         MemberFailure::UseDefault},
        {QStringLiteral("range_is_fixed"), Readers::Boolean(), false, MemberFailure::UseDefault}};
    return table;
}

// The label text is read as translations, the others as texts that must not be empty. Returned by
// value, so RulerConverter can add its own reader.
QMap<QString, MemberReader> LineToolOptionReaders()
{
    return {{QStringLiteral("label_text"), Readers::Translations()},
            {QStringLiteral("x_value_appconfig"), Readers::NonEmptyText()},
            {QStringLiteral("y_value_appconfig"), Readers::NonEmptyText()},
            {QStringLiteral("formatting_x_axis"), Readers::NonEmptyText()},
            {QStringLiteral("formatting_y_axis"), Readers::NonEmptyText()}};
}

} // namespace Converter
