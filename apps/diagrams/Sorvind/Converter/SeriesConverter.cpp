/*
 * Converts the series object of a diagram into specifications, one per id. Each series gets its
 * own environment and passes through convertSeries, which reads the members by a table and leaves
 * the symbol and the data source to two static helpers. A series vanishes from the result either
 * because a required member does not convert, which gives null, or because the finished
 * specification is not valid.
 */
#include "Converter/SeriesConverter.h"

#include "Converter/ConverterFunctions.h"
#include "Converter/MemberTable.h"

#include <Shared/Conversion/LocalizedNumber.h>
#include <Shared/Conversion/QtConversion.h>

#include <QPen>

namespace Converter {

namespace {

const MemberTable &SeriesMembers()
{
    // Both axes and the pen are required: they use DropObject, and their empty QVariant is no
    // usable default. The other members fall back, so a misspelt filter type gives MinMaxFilter
    // and the series stays.
    static const MemberTable table{
        {QStringLiteral("x_axis"), Readers::Axis(), QVariant(), MemberFailure::DropObject},
        {QStringLiteral("y_axis"), Readers::Axis(), QVariant(), MemberFailure::DropObject},
        {QStringLiteral("filter_type"), Readers::Name([](const QString &text, bool *ok) {
             return static_cast<int>(Shared::Diagrams::ConvertStringToPixelFilterType(text, ok));
         }),
         static_cast<int>(Shared::Diagrams::MinMaxFilter), MemberFailure::UseDefault},
        {QStringLiteral("pen"), Readers::CheckedPen(), QVariant(), MemberFailure::DropObject},
        {QStringLiteral("legend_attribute"), Readers::Name([](const QString &text, bool *ok) {
             return static_cast<int>(Shared::Diagrams::ConvertStringToLegendAttribute(text, ok));
         }),
         static_cast<int>(QwtPlotCurve::LegendNoAttribute), MemberFailure::UseDefault},
        {QStringLiteral("title"), Readers::Translations(), QVariant(), MemberFailure::UseDefault}};
    return table;
}

// Two number texts separated by ";", x first; (0, 0) otherwise.
QPointF ReadSymbolPinPoint(const QJsonObject &symbol)
{
    // Empty parts are skipped before counting, so "2;5" and ";2;5" both give (2, 5), while "2;"
    // has one part and "1;2;3" has three, and both of these end at (0, 0).
    const QStringList parts = symbol.value(QStringLiteral("pin_point"))
                                  .toString()
                                  .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return {};
    return {Shared::Conversion::ParseDoubleInDistinctLocales(parts.at(0), 0.0),
            Shared::Conversion::ParseDoubleInDistinctLocales(parts.at(1), 0.0)};
}

} // namespace

SeriesConverter::SeriesConverter() : Converter(QStringLiteral("series"))
{}

QList<std::shared_ptr<const Shared::Diagrams::Specification::SeriesSpecification>>
SeriesConverter::convert(const Environment &environment) const
{
    QList<std::shared_ptr<const Shared::Diagrams::Specification::SeriesSpecification>> series;
    const QStringList ids = environment.getResolvedJson().keys();
    for (const QString &id : ids) {
        // Passing the suffix lets a series be included from elsewhere instead of written inline,
        // as ReadToolEntries does for tools.
        const auto specification =
            convertSeries(id, environment.getSubEnvironment(id, {QStringLiteral("-file")}));
        // The null test must come first, since convertSeries returns null for a dropped series.
        if (specification && specification->isValid())
            series << specification;
    }
    return series;
}

std::shared_ptr<Shared::Diagrams::Specification::SeriesSpecification>
SeriesConverter::convertSeries(const QString &identification, const Environment &environment) const
{
    using namespace Shared::Diagrams;
    const QJsonObject object = environment.getResolvedJson();
    QVariantMap values;
    // Leaving here matters: an axis missing from the map would read as 0 through toInt, and 0 is
    // QwtPlot::yLeft, so a broken series would quietly land on the left axis.
    if (!ReadMembers(object, SeriesMembers(), values))
        return nullptr;
    // One text feeds two conversions below, the curve style and the custom plot type.
    const QString type = object.value(QStringLiteral("type")).toString();
    const auto symbol = convertSymbol(object.value(QStringLiteral("symbol")));
    auto legend = static_cast<QwtPlotCurve::LegendAttribute>(
        values.value(QStringLiteral("legend_attribute")).toInt());
    // A legend entry that shows the symbol or the brush would have nothing to draw when the symbol
    // has no style or its brush is Qt::NoBrush, so it falls back to no attribute. The symbol must
    // therefore be converted before this test.
    if ((legend == QwtPlotCurve::LegendShowSymbol && symbol.getStyle() == QwtSymbol::NoSymbol) ||
        (legend == QwtPlotCurve::LegendShowBrush && symbol.getBrush().style() == Qt::NoBrush))
        legend = QwtPlotCurve::LegendNoAttribute;
    return std::make_shared<Specification::SeriesSpecification>(
        identification,
        QPair<QwtPlot::Axis, QwtPlot::Axis>(
            static_cast<QwtPlot::Axis>(values.value(QStringLiteral("x_axis")).toInt()),
            static_cast<QwtPlot::Axis>(values.value(QStringLiteral("y_axis")).toInt())),
        static_cast<PixelFilterType>(values.value(QStringLiteral("filter_type")).toInt()),
        values.value(QStringLiteral("pen")).value<QPen>(), ConvertStringToCurveStyle(type), legend,
        convertSeriesData(object.value(QStringLiteral("data"))), symbol,
        ConvertStringToCustomPlotType(type),
        values.value(QStringLiteral("title")).value<QMap<QString, QString>>(),
        object.value(QStringLiteral("options")).toObject().toVariantMap());
}

std::shared_ptr<Shared::Diagrams::Specification::SeriesDataSpecification>
SeriesConverter::convertSeriesData(const QJsonValue &value)
{
    // A value that is not an object becomes an empty one, so the result then has an empty provider
    // and no options rather than being null.
    const QJsonObject data = value.toObject();
    return std::make_shared<Shared::Diagrams::Specification::SeriesDataSpecification>(
        data.value(QStringLiteral("provider")).toString(),
        data.value(QStringLiteral("options")).toObject().toVariantMap());
}

Shared::Diagrams::Specification::SeriesSymbolSpecification
SeriesConverter::convertSymbol(const QJsonValue &value)
{
    using namespace Shared::Diagrams;
    using Specification::SeriesSymbolSpecification;
    const QJsonObject symbol = value.toObject();
    const QString style = symbol.value(QStringLiteral("style")).toString();
    bool isColumn = false;
    // Column styles are tried first, and the flag, not the returned style, tells whether the text
    // named one.
    const auto columnStyle = ConvertStringToColumnSymbolStyle(style, &isColumn);
    const QPen pen =
        Shared::Conversion::ConvertJsonToQPen(symbol.value(QStringLiteral("pen")).toObject());
    const QBrush brush =
        Shared::Conversion::ConvertJsonToQBrush(symbol.value(QStringLiteral("brush")).toObject());
    const QString data = symbol.value(QStringLiteral("data")).toString();
    // The data text has two meanings: for a column symbol it names the frame style, for other
    // symbols it is handed on as it stands. Size, angle and pin point are used only in the second
    // case.
    if (isColumn)
        return SeriesSymbolSpecification(columnStyle, ConvertStringToColumnSymbolFrameStyle(data),
                                         pen, brush);
    const QString angle = symbol.value(QStringLiteral("angle")).toString();
    // An absent angle gives an empty text and so 0.0 without any parsing.
    const SeriesSymbolSpecification read(
        ConvertStringToSymbolStyle(style), pen,
        Shared::Conversion::ConvertJsonToQSize(symbol.value(QStringLiteral("size")).toObject()),
        brush, data,
        angle.isEmpty() ? 0.0 : Shared::Conversion::ParseDoubleInDistinctLocales(angle, 0.0),
        ReadSymbolPinPoint(symbol));
    return read.isValid() ? read : SeriesSymbolSpecification();
}

} // namespace Converter
