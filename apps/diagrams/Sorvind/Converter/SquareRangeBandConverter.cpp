/*
 * Reads square range bands from a JSON object with one member per band. The entries are walked by
 * ReadToolEntries, and the lambda in convert reads the plain members by a table first. The
 * orientation and border pen obtained there then steer the reading of the rulers: the orientation
 * decides which rulers exist and their default mode, and the border pen is the fallback for their
 * pens. That order has to be kept.
 */
#include "Converter/SquareRangeBandConverter.h"

#include "Converter/ConverterFunctions.h"
#include "Converter/ToolConverterFactory.h"

#include <Shared/Conversion/QtConversion.h>
#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Specification/SquareRangeBandSpecification.h>

#include <QBrush>
#include <QPen>

namespace Converter {

namespace {

const ToolConverterRegistration<SquareRangeBandConverter>
    squareRangeBandConverterRegistration({QStringLiteral("squarerangeband")});

using SquareBand = Shared::Diagrams::Specification::SquareRangeBandSpecification;

const MemberTable &SquareRangeBandMembers()
{
    // The common band rules are copied before two more are added, because the table returned by
    // BandMembers is shared.
    static const MemberTable table = [] {
        MemberTable members = BandMembers();
        // A text that names no orientation ends as NoRangeBandOrientation, for which
        // SquareBandRulersOf returns no rulers, so the band is built with an empty ruler map.
        members << MemberRule{QStringLiteral("orientation"),
                              Readers::Name([](const QString &text, bool *ok) {
                                  return static_cast<int>(
                                      Shared::Diagrams::ConvertStringToRangeBandOrientation(text,
                                                                                            ok));
                              }),
                              static_cast<int>(Shared::Diagrams::NoRangeBandOrientation),
                              MemberFailure::UseDefault}
                << MemberRule{QStringLiteral("border_pen"), Readers::Pen(), QPen(),
                              MemberFailure::UseDefault};
        return members;
    }();
    return table;
}

// The rulers an orientation has, by role, with their members in the file.
struct SquareBandRulerRole
{
    // Key of the ruler in the resulting map.
    Shared::Diagrams::RangeBandRulerRole role;
    // Points to a string literal, so it stays valid when the entry is copied; the lookup wraps it
    // in QLatin1String, so keep it ASCII.
    const char *member;
};

// Selects the rulers that ReadSquareBandRulers looks for. Members for rulers outside the
// orientation are ignored, for example first_vertical_ruler in a horizontal band.
QVector<SquareBandRulerRole>
SquareBandRulersOf(const Shared::Diagrams::RangeBandOrientation &orientation)
{
    using namespace Shared::Diagrams;
    const QVector<SquareBandRulerRole> horizontal{
        {FirstHorizontalRuler, "first_horizontal_ruler"},
        {SecondHorizontalRuler, "second_horizontal_ruler"}};
    const QVector<SquareBandRulerRole> vertical{{FirstVerticalRuler, "first_vertical_ruler"},
                                                {SecondVerticalRuler, "second_vertical_ruler"}};
    switch (orientation) {
    case SquareRangeBand:
        // A square band has the rulers of both directions, four in total.
        return horizontal + vertical;
    case HorizontalRangeBand:
        return horizontal;
    case VerticalRangeBand:
        return vertical;
    default:
        return {};
    }
}

// Gives each ruler of the orientation an entry, even when the file has no member for it. For a
// square band with only first_horizontal_ruler set to {"is_fixed": true}, the map has four
// entries, each with the border pen and RulerModeOff, and only the first horizontal one is fixed.
SquareBand::RulerMap ReadSquareBandRulers(const QJsonObject &object,
                                          const Shared::Diagrams::RangeBandOrientation &orientation,
                                          const QPen &borderPen)
{
    using namespace Shared::Diagrams;
    // In a square band a ruler is off unless its member turns it on; in a horizontal or vertical
    // band it is on unless turned off.
    const RangeBandRulerMode defaultMode =
        orientation == SquareRangeBand ? RulerModeOff : RulerModeOn;
    SquareBand::RulerMap rulers;
    for (const auto &ruler : SquareBandRulersOf(orientation)) {
        // Starts from the defaults, so that the steps below only touch what the member really
        // contains.
        SquareBand::SquareRangeBandRulerSpecification read{borderPen, false, defaultMode};
        // An absent member becomes an empty object, which passes through the same steps and
        // changes nothing.
        const QJsonObject member = object.value(QLatin1String(ruler.member)).toObject();
        bool ok = false;
        if (member.contains(QStringLiteral("pen"))) {
            const QPen pen = Shared::Conversion::ConvertJsonToQPen(
                member.value(QStringLiteral("pen")).toObject(), &ok);
            // A pen that is present but does not convert is treated like an absent one, instead of
            // leaving whatever the failed conversion returned.
            read.pen = ok ? pen : borderPen;
        }
        if (member.contains(QStringLiteral("mode"))) {
            const auto mode = ConvertStringToRangeBandRulerMode(
                member.value(QStringLiteral("mode")).toString(), &ok);
            // An unknown mode text likewise returns to the default of the orientation.
            read.mode = ok ? mode : defaultMode;
        }
        // QJsonValue::toBool accepts only a JSON boolean, so the text "true" leaves the flag at
        // false.
        read.isFixed = member.value(QStringLiteral("is_fixed")).toBool(read.isFixed);
        rulers.insert(ruler.role, read);
    }
    return rulers;
}

} // namespace

SquareRangeBandConverter::SquareRangeBandConverter(const QString &name) : ToolConverter(name)
{}

Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
SquareRangeBandConverter::convert(
    const std::shared_ptr<Shared::Diagrams::Specification::ToolsSpecification> &,
    const QJsonObject &json, const QMap<QString, QString> &variables) const
{
    using namespace Shared::Diagrams::Specification;
    // The position options must convert to be kept. They are read whatever the orientation is, so
    // a horizontal band may also carry options for vertical rulers.
    static const QMap<QString, MemberReader> optionReaders{
        {QStringLiteral("first_horizontal_ruler_pos_value_appconfig"), Readers::NonEmptyText()},
        {QStringLiteral("second_horizontal_ruler_pos_value_appconfig"), Readers::NonEmptyText()},
        {QStringLiteral("first_vertical_ruler_pos_value_appconfig"), Readers::NonEmptyText()},
        {QStringLiteral("second_vertical_ruler_pos_value_appconfig"), Readers::NonEmptyText()}};
    const auto bands =
        ReadToolEntries(Environment(json, variables), [this](const QString &identification,
                                                             const Environment &tool) {
            const QJsonObject object = tool.getResolvedJson();
            QVariantMap values;
            ReadMembers(object, SquareRangeBandMembers(), values);
            const auto orientation = static_cast<Shared::Diagrams::RangeBandOrientation>(
                values.value(QStringLiteral("orientation")).toInt());
            // Kept in a variable because it is used twice, as the border of the band and as the
            // fallback pen of its rulers.
            const QPen borderPen = values.value(QStringLiteral("border_pen")).value<QPen>();
            return std::make_shared<const SquareBand>(
                getName(), identification, values.value(QStringLiteral("active")).toBool(),
                orientation, borderPen,
                values.value(QStringLiteral("range_band_brush")).value<QBrush>(),
                values.value(QStringLiteral("title")).value<QMap<QString, QString>>(),
                convertJsonToIcon(object),
                static_cast<QwtPlot::Axis>(values.value(QStringLiteral("x_axis_assigned")).toInt()),
                static_cast<QwtPlot::Axis>(values.value(QStringLiteral("y_axis_assigned")).toInt()),
                values.value(QStringLiteral("range_is_fixed")).toBool(),
                convertJsonToMousePattern(object.value(QStringLiteral("mouse_pattern"))),
                ReadToolOptions(tool, optionReaders),
                ReadSquareBandRulers(object, orientation, borderPen));
        });
    // The titles were stored in the bands and are collected from them here.
    return std::make_shared<const ToolContainerSpecificiation>(
        bands, OwnTranslationsOf<SquareBand>(bands));
}

} // namespace Converter
