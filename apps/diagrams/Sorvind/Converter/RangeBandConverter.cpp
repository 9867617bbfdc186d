/*
 * Reads range bands from a JSON object with one member per band. Control runs from convert through
 * ReadToolEntries, which finds the entries and calls the lambda back with an id and an environment
 * for each one it reads. The lambda fills a value map by the member table and builds the
 * specification from it, adding icon, mouse pattern and options, which are read apart from that
 * table. ReadToolEntries then keeps the bands that are valid.
 */
#include "Converter/RangeBandConverter.h"

#include "Converter/ConverterFunctions.h"
#include "Converter/ToolConverterFactory.h"

#include <Shared/Conversion/QtConversion.h>
#include <Shared/Diagrams/Specification/RangeBandSpecification.h>

#include <QBrush>
#include <QPen>

namespace Converter {

namespace {

const ToolConverterRegistration<RangeBandConverter>
    rangeBandConverterRegistration({QStringLiteral("rangeband")});

const MemberTable &RangeBandMembers()
{
    // BandMembers returns a reference to a table shared with other band converters, so the lambda
    // extends a copy. Appending to the shared table itself would leak these rules into the other
    // bands.
    static const MemberTable table = [] {
        MemberTable members = BandMembers();
        // Enumerations travel through the value map as int and are cast back in convert. A text
        // that names no orientation gives Qt::Horizontal, stored as 1, which toInt and the cast
        // turn back into Qt::Horizontal.
        members << MemberRule{QStringLiteral("orientation"),
                              Readers::Name([](const QString &text, bool *ok) {
                                  return static_cast<int>(
                                      Shared::Conversion::ConvertStringToOrientation(text, ok));
                              }),
                              static_cast<int>(Qt::Horizontal), MemberFailure::UseDefault}
                << MemberRule{QStringLiteral("first_ruler_pen"), Readers::Pen(), QPen(),
                              MemberFailure::UseDefault}
                << MemberRule{QStringLiteral("second_ruler_pen"), Readers::Pen(), QPen(),
                              MemberFailure::UseDefault}
                << MemberRule{QStringLiteral("first_ruler_is_fixed"), Readers::Boolean(), false,
                              MemberFailure::UseDefault}
                << MemberRule{QStringLiteral("second_ruler_is_fixed"), Readers::Boolean(), false,
                              MemberFailure::UseDefault};
        return members;
    }();
    return table;
}

} // namespace

RangeBandConverter::RangeBandConverter(const QString &name) : ToolConverter(name)
{}

Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
RangeBandConverter::convert(
    const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &,
    const QJsonObject &json, const QMap<QString, QString> &variables) const
{
    using namespace Shared::Diagrams::Specification;
    // Options listed here must pass their reader or they are dropped; options not listed are taken
    // over unchanged by ReadToolOptions.
    static const QMap<QString, MemberReader> optionReaders{
        {QStringLiteral("first_ruler_pos_value_appconfig"), Readers::NonEmptyText()},
        {QStringLiteral("second_ruler_pos_value_appconfig"), Readers::NonEmptyText()}};
    const auto bands =
        ReadToolEntries(Environment(json, variables), [this](const QString &identification,
                                                             const Environment &tool) {
            const QJsonObject object = tool.getResolvedJson();
            QVariantMap values;
            ReadMembers(object, RangeBandMembers(), values);
            // The arguments are positional, and the two ruler pens, the two axes and the three
            // fixed flags are neighbours of the same type. Swapping two of them would still
            // compile, so keep the first ruler before the second.
            return std::make_shared<const RangeBandSpecification>(
                getName(), identification, values.value(QStringLiteral("active")).toBool(),
                static_cast<Qt::Orientation>(values.value(QStringLiteral("orientation")).toInt()),
                values.value(QStringLiteral("first_ruler_pen")).value<QPen>(),
                values.value(QStringLiteral("second_ruler_pen")).value<QPen>(),
                values.value(QStringLiteral("range_band_brush")).value<QBrush>(),
                values.value(QStringLiteral("title")).value<QMap<QString, QString>>(),
                convertJsonToIcon(object),
                static_cast<QwtPlot::Axis>(values.value(QStringLiteral("x_axis_assigned")).toInt()),
                static_cast<QwtPlot::Axis>(values.value(QStringLiteral("y_axis_assigned")).toInt()),
                values.value(QStringLiteral("first_ruler_is_fixed")).toBool(),
                values.value(QStringLiteral("second_ruler_is_fixed")).toBool(),
                values.value(QStringLiteral("range_is_fixed")).toBool(),
                convertJsonToMousePattern(object.value(QStringLiteral("mouse_pattern"))),
                ReadToolOptions(tool, optionReaders));
        });
    // The titles come from the bands themselves, which is why the tools argument has no name in
    // this method.
    return std::make_shared<const ToolContainerSpecificiation>(
        bands, OwnTranslationsOf<RangeBandSpecification>(bands));
}

} // namespace Converter
