/*
 * Converts an object of pickers, one member each, into picker specifications in a tool container.
 * convert() resolves the variables once for the whole object and reads the plain members of each
 * picker through PickerMembers(). The rubber band and tracker are nested objects with tables of
 * their own, read by ReadRubberBand() and ReadTracker(), and the key and mouse patterns and the
 * icon come from the shared functions. A picker that fails to read or is invalid is skipped and
 * the others go on.
 */
#include "Converter/PickerConverter.h"

#include "Converter/ConverterFunctions.h"
#include "Converter/ToolConverterFactory.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Specification/PickerSpecification.h>

#include <QPen>

namespace Converter {

namespace {

// One converter class is registered under three names.
const ToolConverterRegistration<PickerConverter> pickerConverterRegistration(
    {QStringLiteral("picker"), QStringLiteral("zoomer"), QStringLiteral("zoom")});

const MemberTable &PickerMembers()
{
    // Only the axes are required: a name that does not convert drops the picker. "enabled" must be
    // the boolean true to switch it on, since absent or any other type falls back to false.
    static const MemberTable table{
        {QStringLiteral("title"), Readers::Translations(), QVariant(), MemberFailure::UseDefault},
        {QStringLiteral("class"), Readers::Text(), QString(), MemberFailure::UseDefault},
        {QStringLiteral("x_axis"), Readers::Axis(), QVariant(), MemberFailure::DropObject},
        {QStringLiteral("y_axis"), Readers::Axis(), QVariant(), MemberFailure::DropObject},
        {QStringLiteral("enabled"), Readers::Boolean(), false, MemberFailure::UseDefault}};
    return table;
}

// Pen and mode depend on each other here: if either cannot be read, ReadRubberBand() gives up
// both.
const MemberTable &RubberBandMembers()
{
    static const MemberTable table{
        {QStringLiteral("pen"), Readers::CheckedPen(), QVariant(), MemberFailure::DropObject},
        {QStringLiteral("mode"), Readers::Name([](const QString &text, bool *ok) {
             return static_cast<int>(Shared::Diagrams::ConvertStringToRubberBand(text, ok, {}));
         }),
         QVariant(), MemberFailure::DropObject}};
    return table;
}

const MemberTable &TrackerMembers()
{
    // The two formatting texts may be missing and are then empty, but pen and mode must both
    // convert.
    static const MemberTable table{
        {QStringLiteral("pen"), Readers::CheckedPen(), QVariant(), MemberFailure::DropObject},
        {QStringLiteral("mode"), Readers::Name([](const QString &text, bool *ok) {
             return static_cast<int>(Shared::Diagrams::ConvertStringToDisplayMode(text, ok));
         }),
         QVariant(), MemberFailure::DropObject},
        {QStringLiteral("formatting_x_axis"), Readers::Text(), QString(),
         MemberFailure::UseDefault},
        {QStringLiteral("formatting_y_axis"), Readers::Text(), QString(),
         MemberFailure::UseDefault}};
    return table;
}

Shared::Diagrams::Specification::RubberBandSpecification ReadRubberBand(const QJsonValue &value)
{
    QVariantMap values;
    // A failure gives a default-constructed rubber band and does not itself drop the picker. An
    // absent member takes the same path, as toObject() makes it an empty object.
    if (!ReadMembers(value.toObject(), RubberBandMembers(), values))
        return {};
    return {values.value(QStringLiteral("pen")).value<QPen>(),
            static_cast<QwtPicker::RubberBand>(values.value(QStringLiteral("mode")).toInt())};
}

Shared::Diagrams::Specification::TrackerSpecification ReadTracker(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    QVariantMap values;
    if (!ReadMembers(object, TrackerMembers(), values))
        return {};
    // The options are copied from the object directly, as they have no row in the table and so
    // cannot make the read fail.
    return {values.value(QStringLiteral("pen")).value<QPen>(),
            static_cast<QwtPicker::DisplayMode>(values.value(QStringLiteral("mode")).toInt()),
            values.value(QStringLiteral("formatting_x_axis")).toString(),
            values.value(QStringLiteral("formatting_y_axis")).toString(),
            object.value(QStringLiteral("options")).toObject().toVariantMap()};
}

} // namespace

PickerConverter::PickerConverter(const QString &name) : ToolConverter(name)
{}

Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr PickerConverter::convert(
    const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &tools,
    const QJsonObject &json, const QMap<QString, QString> &variables) const
{
    using namespace Shared::Diagrams::Specification;
    ToolContainerSpecificiation::ToolList pickers;
    // The variables are replaced in the member names too, so a picker's identification can contain
    // one.
    const QJsonObject object = Environment(json, variables).getResolvedJson();
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        const QJsonObject picker = member.value().toObject();
        QVariantMap values;
        if (!ReadMembers(picker, PickerMembers(), values))
            continue;
        // The first argument is the "class" text, which may be empty, and not getName(). The axes
        // were stored as ints by Readers::Axis() and are cast back here; ReadMembers() returned
        // true, so both hold converted values.
        const auto specification = std::make_shared<const PickerSpecification>(
            values.value(QStringLiteral("class")).toString(), member.key(),
            QPair<QwtPlot::Axis, QwtPlot::Axis>(
                static_cast<QwtPlot::Axis>(values.value(QStringLiteral("x_axis")).toInt()),
                static_cast<QwtPlot::Axis>(values.value(QStringLiteral("y_axis")).toInt())),
            values.value(QStringLiteral("enabled")).toBool(),
            convertJsonToKeyPattern(picker.value(QStringLiteral("key_pattern"))),
            convertJsonToMousePattern(picker.value(QStringLiteral("mouse_pattern"))),
            values.value(QStringLiteral("title")).value<QMap<QString, QString>>(),
            ReadRubberBand(picker.value(QStringLiteral("rubber_band"))),
            ReadTracker(picker.value(QStringLiteral("tracker"))), convertJsonToIcon(picker));
        // Rubber band and tracker may be defaults at this point, so the finished specification is
        // checked as a whole before it is kept.
        if (specification->isValid())
            pickers << specification;
    }
    // The container is returned even when no picker was kept.
    return std::make_shared<const ToolContainerSpecificiation>(
        pickers, MakeToolTitleTranslator<PickerSpecification>(tools, getName()));
}

} // namespace Converter
