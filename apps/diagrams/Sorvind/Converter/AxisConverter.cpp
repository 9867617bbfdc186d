/*
 * Builds axis specifications from the axes object of a diagram. For each known axis
 * identification, convert() takes a sub-environment and passes it to convertAxis(), which reads
 * the simple members through a static table, the options through AxisOptionsConverter, and the
 * lists and the division through the static helpers. A member that cannot be read does not stop
 * the conversion: it falls back to a default or is left out. Whether the axis counts is decided
 * only at the end, by the finished specification's isValid().
 */
#include "Converter/AxisConverter.h"

#include "Converter/AxisOptionsConverter.h"
#include "Converter/ConverterFunctions.h"
#include "Converter/MemberTable.h"

#include <Shared/Conversion/LocalizedNumber.h>

#include <QJsonArray>
#include <QJsonDocument>

namespace Converter {

namespace {

const MemberTable &AxisMembers()
{
    // Built on the first call and shared by later ones; the rows set both the reader and the value
    // used when reading fails.
    static const MemberTable table{
        {QStringLiteral("enable_axis"), Readers::Boolean(), false, MemberFailure::UseDefault},
        {QStringLiteral("title"), Readers::Translations(), QVariant(), MemberFailure::UseDefault},
        {QStringLiteral("title_with_unit_template"), Readers::Translations(), QVariant(),
         MemberFailure::UseDefault},
        // An unknown domain reads as no domain, which makes the axis invalid.
        {QStringLiteral("domain"), Readers::Name([](const QString &text, bool *ok) {
             // The enumeration travels as int, as does its default, because the values pass
             // through a QVariantMap; convertAxis() casts it back.
             return static_cast<int>(Shared::Diagrams::ConvertStringToAxisDomain(text, ok));
         }),
         static_cast<int>(Shared::Diagrams::AxisDomainUnknown), MemberFailure::UseDefault},
        {QStringLiteral("hide_labels"), Readers::Boolean(), false, MemberFailure::UseDefault}};
    return table;
}

// Keeps the order and the duplicates of the array; anything but an array gives an empty list.
// Callers must name Value, since it cannot be deduced from a lambda passed as std::function.
template<typename Value>
QList<Value> ConvertAxisNameList(const QJsonValue &value,
                                 const std::function<Value(const QString &, bool *)> &convert)
{
    QList<Value> values;
    for (const QJsonValue &element : value.toArray()) {
        bool ok = false;
        const Value converted = convert(element.toString(), &ok);
        if (ok)
            values << converted;
    }
    return values;
}

} // namespace

AxisConverter::AxisConverter() : Converter(QStringLiteral("axis"))
{}

QList<std::shared_ptr<const Shared::Diagrams::Specification::AxisSpecification>>
AxisConverter::convert(const Environment &environment) const
{
    QList<std::shared_ptr<const Shared::Diagrams::Specification::AxisSpecification>> axes;
    for (const auto &axis : Shared::Diagrams::GetAvailableAxisIdentifications()) {
        const Environment axisEnvironment =
            environment.getSubEnvironment(axis.second, {QStringLiteral("-file")});
        // Skipped before any member is read, so the result can be shorter than the list of
        // identifications.
        if (!axisEnvironment.isValid())
            continue;
        const auto specification = convertAxis(axis.first, axisEnvironment);
        if (specification->isValid())
            axes << specification;
    }
    return axes;
}

std::shared_ptr<Shared::Diagrams::Specification::AxisSpecification>
AxisConverter::convertAxis(const QwtPlot::Axis &axis, const Environment &environment) const
{
    using namespace Shared::Diagrams::Specification;
    const QJsonObject object = environment.getResolvedJson();
    QVariantMap values;
    ReadMembers(object, AxisMembers(), values);
    // A missing or non-object "options" becomes an empty object, so the options converter is
    // handed a document in either case.
    const auto options = AxisOptionsConverter().convert(
        QVariant::fromValue(QJsonDocument(object.value(QStringLiteral("options")).toObject())));
    // The last argument records that the template member is present, which its map cannot tell
    // when it comes out empty.
    return std::make_shared<AxisSpecification>(
        axis, convertScalings(object.value(QStringLiteral("scalings"))),
        convertProviders(object.value(QStringLiteral("provider"))),
        static_cast<Shared::Diagrams::AxisDomain>(values.value(QStringLiteral("domain")).toInt()),
        convertJsonToFont(object.value(QStringLiteral("font"))),
        convertDivision(object.value(QStringLiteral("division"))),
        values.value(QStringLiteral("title")).value<QMap<QString, QString>>(),
        values.value(QStringLiteral("title_with_unit_template")).value<QMap<QString, QString>>(),
        options, values.value(QStringLiteral("enable_axis")).toBool(),
        values.value(QStringLiteral("hide_labels")).toBool(),
        object.contains(QStringLiteral("title_with_unit_template")));
}

QList<Shared::Diagrams::AxisScalingType> AxisConverter::convertScalings(const QJsonValue &value)
{
    return ConvertAxisNameList<Shared::Diagrams::AxisScalingType>(
        value, [](const QString &name, bool *ok) {
            return Shared::Diagrams::ConvertStringToAxisScaling(name, ok);
        });
}

QList<Shared::Diagrams::AxisScalingAdjustmentProvider>
AxisConverter::convertProviders(const QJsonValue &value)
{
    return ConvertAxisNameList<Shared::Diagrams::AxisScalingAdjustmentProvider>(
        value, [](const QString &name, bool *ok) {
            return Shared::Diagrams::ConvertStringToAxisScalingAdjustmentProvider(name, ok);
        });
}

Shared::Diagrams::Specification::AxisDivisionSpecification
AxisConverter::convertDivision(const QJsonValue &value)
{
    using Shared::Conversion::ParseDoubleInDistinctLocales;
    const QJsonObject division = value.toObject();
    // The limits have to be JSON strings, as toString() gives empty text for a JSON number. The
    // cast cuts off fractions: a parsed 7.9 becomes 7.
    const int maxMajor = static_cast<int>(
        ParseDoubleInDistinctLocales(division.value(QStringLiteral("maxMajor")).toString(), 10));
    const int maxMinor = static_cast<int>(
        ParseDoubleInDistinctLocales(division.value(QStringLiteral("maxMinor")).toString(), 5));
    QList<double> stepSizes;
    const QStringList parts = division.value(QStringLiteral("stepSizes"))
                                  .toString()
                                  .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // The fallback 0.0 also marks unreadable text, so one test drops both: "1;;abc;0;2" splits
        // into 1, abc, 0 and 2 and leaves the steps 1 and 2.
        const double step = ParseDoubleInDistinctLocales(part, 0.0);
        if (step != 0.0)
            stepSizes << step;
    }
    return {maxMajor, maxMinor, stepSizes};
}

} // namespace Converter
