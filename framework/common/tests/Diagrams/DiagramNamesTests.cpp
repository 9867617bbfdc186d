/*
 * Checks the conversions between names and values of the diagram module in both directions, along
 * with the ok flag and the warnings they log. Most tests are tables whose rows hold an input or a
 * small conversion function, the expected result and the expected flag. The flag is preset to the
 * opposite of what is expected, so a conversion that does not write it fails. The other tests
 * cover symbols read from JSON, the widening of axis intervals and numbers written with a point or
 * a comma.
 */
#include <Shared/Conversion/LocalizedNumber.h>
#include <Shared/Diagrams/DiagramEnumerations.h>

#include <Testing/LogCapture.h>

#include <QLocale>
#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace DiagramsTests {
namespace {

using namespace Shared::Diagrams;

// Counts warnings alone, so messages of other levels do not disturb the expected numbers.
int WarningCount(const Testing::LogCapture &capture)
{
    int count = 0;
    for (const auto &message : capture.messages())
        if (message.level == Shared::Logging::LogMessageType::WARNING)
            ++count;
    return count;
}

TEST(DiagramNames, AxisNamesIgnoreCaseAndOnlyUnknownNonEmptyTextsWarn)
{
    struct Row
    {
        const char *text;
        QwtPlot::Axis axis;
        bool ok;
        int warnings;
    };
    // Both the empty text and "middle" give axisCnt and a false flag, but only "middle" logs a
    // warning: an empty name counts as not given, not as wrong.
    const Row rows[] = {{"LEFT", QwtPlot::yLeft, true, 0}, {"Left", QwtPlot::yLeft, true, 0},
                        {"left", QwtPlot::yLeft, true, 0}, {"Bottom", QwtPlot::xBottom, true, 0},
                        {"", QwtPlot::axisCnt, false, 0},  {"middle", QwtPlot::axisCnt, false, 1}};
    for (const auto &row : rows) {
        // A new capture for each row, so that a count covers this row's messages and none from
        // before.
        Testing::LogCapture capture;
        bool ok = !row.ok;
        EXPECT_EQ(ConvertStringToAxisIdentification(row.text, &ok), row.axis) << row.text;
        EXPECT_EQ(ok, row.ok) << row.text;
        EXPECT_EQ(WarningCount(capture), row.warnings) << row.text;
    }
    Testing::LogCapture capture;
    // The flag pointer is optional, and the warning is logged without it too.
    ConvertStringToAxisIdentification(QStringLiteral("middle"));
    ASSERT_EQ(capture.messages().size(), 1);
    EXPECT_EQ(capture.messages().first().text,
              QStringLiteral("ConvertStringToAxisIdentification() provided identification: middle "
                             "is not a valid QwtPlot::Axis type"));
}

TEST(DiagramNames, TextsGiveTheirValuesOrTheTableFallback)
{
    struct Row
    {
        const char *name;
        // The conversions return different enumerations and some take a further argument, so each
        // row wraps its call and reduces the result to int; one table can then hold them all.
        std::function<int(bool *)> convert;
        int value;
        bool ok;
    };
    const auto text = [](const char *t) { return QString::fromLatin1(t); };
    // The value and the flag have to be read separately. An unknown curve style gives Lines with a
    // true flag, while an empty filter name gives MinMaxFilter with a false one, so neither shows
    // on its own that a fallback was used. Several names may lead to one value, as the three
    // spellings of the horizontal bar do.
    const Row rows[] = {
        {"empty domain is numeric",
         [&](bool *ok) { return ConvertStringToAxisDomain(text(""), ok); }, AxisDomainNumeric,
         true},
        {"Numeric", [&](bool *ok) { return ConvertStringToAxisDomain(text("Numeric"), ok); },
         AxisDomainNumeric, true},
        {"date domain", [&](bool *ok) { return ConvertStringToAxisDomain(text("date"), ok); },
         AxisDomainUnknown, false},
        {"missing filter", [&](bool *ok) { return ConvertStringToPixelFilterType(text(""), ok); },
         MinMaxFilter, false},
        {"bar_horizontal",
         [&](bool *ok) { return ConvertStringToCustomPlotType(text("bar_horizontal"), ok); },
         HorizontalBarPlotType, true},
        {"horizontal_bar",
         [&](bool *ok) { return ConvertStringToCustomPlotType(text("horizontal_bar"), ok); },
         HorizontalBarPlotType, true},
        {"horizontal",
         [&](bool *ok) { return ConvertStringToCustomPlotType(text("horizontal"), ok); },
         HorizontalBarPlotType, true},
        {"Lines plot type",
         [&](bool *ok) { return ConvertStringToCustomPlotType(text("Lines"), ok); }, CurvePlotType,
         true},
        {"raster has no curve",
         [&](bool *ok) { return ConvertStringToCurveStyle(text("raster"), {}, ok); },
         QwtPlotCurve::NoCurve, true},
        {"Sticks", [&](bool *ok) { return ConvertStringToCurveStyle(text("sticks"), {}, ok); },
         QwtPlotCurve::Sticks, true},
        {"unknown curve draws lines",
         [&](bool *ok) { return ConvertStringToCurveStyle(text("foo"), {}, ok); },
         QwtPlotCurve::Lines, true},
        {"unknown curve asks the extension",
         [&](bool *ok) {
             // The same text "foo" gives Lines and true when no extension is passed. With one,
             // both its value 120 and the flag it sets come through to the caller.
             return ConvertStringToCurveStyle(
                 text("foo"),
                 [](const QString &, bool *extensionOk) {
                     *extensionOk = false;
                     return 120;
                 },
                 ok);
         },
         120, false},
        {"star_2", [&](bool *ok) { return ConvertStringToSymbolStyle(text("STAR_2"), ok); },
         QwtSymbol::Star2, true},
        {"legend position unknown",
         [&](bool *ok) { return ConvertStringToLegendPosition(text("unknown"), ok); },
         LegendUnknown, true},
        {"legend position bad",
         [&](bool *ok) { return ConvertStringToLegendPosition(text("middle"), ok); }, LegendUnknown,
         false},
        {"legend mode bad", [&](bool *ok) { return ConvertStringToLegendDataMode(text("x"), ok); },
         3, false},
        {"key pattern bad",
         [&](bool *ok) { return ConvertStringToKeyPatternCode(text("key_x"), ok); },
         QwtEventPattern::KeyPatternCount, false},
        {"rubber band bad", [&](bool *ok) { return ConvertStringToRubberBand(text("x"), ok); },
         QwtPicker::UserRubberBand, false},
        {"ruler mode on",
         [&](bool *ok) { return ConvertStringToRangeBandRulerMode(text("ON"), ok); }, RulerModeOn,
         true},
    };
    for (const auto &row : rows) {
        bool ok = !row.ok;
        EXPECT_EQ(row.convert(&ok), row.value) << row.name;
        EXPECT_EQ(ok, row.ok) << row.name;
    }
}

TEST(DiagramNames, ValuesGiveTheirFirstNameOrTheTableFallback)
{
    struct Row
    {
        const char *name;
        std::function<QString(bool *)> convert;
        QString text;
        bool ok;
    };
    // Values such as 7, 9 or 40 are cast from outside their enumeration to reach the fallback of
    // each table. That fallback differs: scaling 7 and symbol 40 still report true, domain 7 and
    // orientation 9 report false, and curve 100 comes back as its number in text form. The numeric
    // domain gives the empty text, the same one that reads back as numeric.
    const Row rows[] = {
        {"numeric domain",
         [](bool *ok) { return ConvertAxisDomainToString(AxisDomainNumeric, ok); }, QString(),
         true},
        {"domain 7",
         [](bool *ok) { return ConvertAxisDomainToString(static_cast<AxisDomain>(7), ok); },
         QStringLiteral("unknown"), false},
        {"scaling 7",
         [](bool *ok) { return ConvertAxisScalingToString(static_cast<AxisScalingType>(7), ok); },
         QStringLiteral("unknown"), true},
        {"curve 100", [](bool *ok) { return ConvertCurveStyleToString(100, {}, ok); },
         QStringLiteral("100"), false},
        {"curve 101 by extension",
         [](bool *ok) {
             // This extension leaves its flag untouched, and the flag was preset to true, so the
             // expected false comes from the conversion itself and not from the extension.
             return ConvertCurveStyleToString(
                 101, [](const int &, bool *) { return QStringLiteral("custom"); }, ok);
         },
         QStringLiteral("custom"), false},
        {"curve Dots", [](bool *ok) { return ConvertCurveStyleToString(3, {}, ok); },
         QStringLiteral("Dots"), true},
        {"rubber band 50", [](bool *ok) { return ConvertRubberBandToString(50, ok); },
         QStringLiteral("unknown"), false},
        {"symbol 13", [](bool *ok) { return ConvertSymbolStyleToString(QwtSymbol::Star2, ok); },
         QStringLiteral("star_2"), true},
        {"symbol 40",
         [](bool *ok) { return ConvertSymbolStyleToString(static_cast<QwtSymbol::Style>(40), ok); },
         QStringLiteral("no_symbol"), true},
        {"orientation 9",
         [](bool *ok) {
             return ConvertRangeBandOrientationToString(static_cast<RangeBandOrientation>(9), ok);
         },
         QStringLiteral("no_orientation"), false},
        {"legend position -1",
         [](bool *ok) { return ConvertLegendPositionToString(LegendUnknown, ok); },
         QStringLiteral("unknown"), true},
    };
    for (const auto &row : rows) {
        bool ok = !row.ok;
        EXPECT_EQ(row.convert(&ok), row.text) << row.name;
        EXPECT_EQ(ok, row.ok) << row.name;
    }

    Testing::LogCapture capture;
    bool ok = true;
    // axisCnt is the number of axes and not an axis, so its value 4 ends up in the fallback text,
    // with a false flag and one warning.
    EXPECT_EQ(ConvertAxisIdentificationToString(QwtPlot::axisCnt, &ok),
              QStringLiteral("Unknown type: 4"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(WarningCount(capture), 1);
}

TEST(DiagramNames, SymbolsReadWhatTheyCanAndRoundTrip)
{
    bool ok = false;
    // An empty object means that there is no symbol, which is no failure: the result is null and
    // the flag true. Callers have to look at both.
    EXPECT_EQ(ConvertJsonToQwtSymbol(QJsonObject(), &ok), nullptr);
    EXPECT_TRUE(ok);

    const QJsonObject withoutStyle{
        {"brush", QJsonObject{{"style", "SolidPattern"}, {"color", "#ff0000"}}}};
    // The function hands out a raw pointer that the caller owns. Without a style the flag is
    // false, yet a symbol comes back with the brush that could be read and the style NoSymbol.
    std::unique_ptr<QwtSymbol> symbol(ConvertJsonToQwtSymbol(withoutStyle, &ok));
    ASSERT_NE(symbol, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(symbol->style(), QwtSymbol::NoSymbol);
    EXPECT_EQ(symbol->brush().color(), QColor(Qt::red));

    // Width and height differ, and so do the brush and pen colours, so a swap on the way through
    // JSON would be noticed.
    QwtSymbol original(QwtSymbol::Diamond, QBrush(Qt::blue), QPen(Qt::green, 2), QSize(7, 9));
    // What the symbol's JSON holds reads back (a brush's empty "data" reports a failure).
    std::unique_ptr<QwtSymbol> read(ConvertJsonToQwtSymbol(ConvertQwtSymbolToJson(&original)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->style(), QwtSymbol::Diamond);
    EXPECT_EQ(read->size(), QSize(7, 9));
    EXPECT_EQ(read->pen().color(), QColor(Qt::green));
    EXPECT_TRUE(ConvertQwtSymbolToJson(nullptr).isEmpty());
}

TEST(DiagramNames, AxisIntervalsWidenOutwardsOnEitherSideOfZero)
{
    struct Row
    {
        QwtInterval interval;
        QwtInterval expected;
    };
    // Each limit moves outwards by a tenth of its own size: 10 becomes 9 and 20 becomes 22, while
    // -20 becomes -22 and -10 becomes -9. The direction thus depends on the limit's side and not
    // on its sign. Zero has no size and stays, and the reversed interval {20, 10} is put in order
    // first.
    const Row rows[] = {{{10, 20}, {9, 22}},
                        {{-20, -10}, {-22, -9}},
                        {{-10, 20}, {-11, 22}},
                        {{0, 0}, {0, 0}},
                        {{20, 10}, {9, 22}}};
    for (const auto &row : rows) {
        const QwtInterval resized = ResizeAxisInterval(row.interval, 0.1, 0.1);
        EXPECT_DOUBLE_EQ(resized.minValue(), row.expected.minValue());
        EXPECT_DOUBLE_EQ(resized.maxValue(), row.expected.maxValue());
    }
    // -0.0 over +0.0 is returned as it is.
    const QwtInterval signedZero = ResizeAxisInterval(QwtInterval(0.0, -0.0), 0.5, 0.5);
    // -0.0 and +0.0 compare equal, so the sign bit is the only way to see that the interval came
    // back untouched.
    EXPECT_TRUE(std::signbit(signedZero.maxValue()));

    const QwtInterval current(1, 2);
    // A new interval of no width is refused and the current one kept; with margins of 0 a proper
    // interval is taken over as it is.
    EXPECT_EQ(RecalculateAxisInterval(current, QwtInterval(5, 5), 0.0), current);
    EXPECT_EQ(RecalculateAxisInterval(current, QwtInterval(5, 10), 0.0, 0.0), QwtInterval(5, 10));
    EXPECT_TRUE(IsHorizontalAxis(QwtPlot::xTop));
    // axisCnt counts as vertical, so this function cannot serve as a check that a value names a
    // real axis.
    EXPECT_TRUE(IsVerticalAxis(QwtPlot::axisCnt));
    EXPECT_EQ(GetAvailableAxisIdentifications().first().second, QStringLiteral("left"));
}

TEST(ParseDoubleInDistinctLocales, ReadsDecimalPointAndCommaElseGivesTheDefault)
{
    struct Row
    {
        const char *text;
        double value;
        bool ok;
    };
    // The default 42 differs from every number in the table, so a fallback cannot pass for a
    // parsed value. Empty text counts as a failure like "abc".
    const Row rows[] = {{"1.5", 1.5, true},
                        {"1,5", 1.5, true},
                        {"-7", -7, true},
                        {"abc", 42, false},
                        {"", 42, false}};
    for (const auto &row : rows) {
        bool ok = !row.ok;
        EXPECT_DOUBLE_EQ(Shared::Conversion::ParseDoubleInDistinctLocales(row.text, 42, &ok),
                         row.value)
            << row.text;
        EXPECT_EQ(ok, row.ok) << row.text;
    }
}

} // namespace
} // namespace DiagramsTests
