/*
 * Checks which text, prefix, digits, colour, weight and size AxisScaleDraw gives its labels, and
 * when it signals a changed unit or highlighting. The conversion tests write a unit specification
 * into a temporary folder, load it into a context, and name it in the axis options under
 * "formatting"; the draw then gets both context and axis. A label depends on the scale division,
 * so the division is set before a label is asked for. The remaining tests pass a null context,
 * some of them a null axis too, and cover labels without a unit specification.
 */
#include "Conversion/PinnedLocale.h"
#include "Converters/UnitConversionFolder.h"
#include "Framework/FrameworkCore.h"

#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/Diagrams/AxisScaleDraw.h>

#include <QSignalSpy>

#include <qwt_scale_div.h>

#include <gtest/gtest.h>

namespace DiagramsTests {
namespace {

namespace Spec = Shared::Diagrams::Specification;
using Utilities::Diagrams::AxisScaleDraw;

// Only "k" and no prefix are allowed, so a voltage axis here can report just "kV" or "V".
const char *const AxisScaleDrawTestsVoltage = R"({
    "unit": {"baseUnit": "V", "inputPrefix": "", "allowedSiPrefixes": ["k", ""]},
    "format": {"default": "0;g;2"},
    "visualization": {"availableRepresentations": ["bestFit"]}
})";

Spec::AxisSpecificationConstPtr AxisScaleDrawTestsAxis(const Shared::Diagrams::AxisDomain &domain,
                                                       const QVariantMap &options,
                                                       bool hideLabels = false,
                                                       bool unitInTitle = false)
{
    // The dark red font colour is what the label colour test expects from an axis with its own
    // specification; change both together.
    return std::make_shared<const Spec::AxisSpecification>(
        QwtPlot::yLeft,
        QList<Shared::Diagrams::AxisScalingType>{Shared::Diagrams::AxisScalingLinear},
        QList<Shared::Diagrams::AxisScalingAdjustmentProvider>{
            Shared::Diagrams::AxisScalingAdjustmentFixed},
        domain, Shared::Diagrams::DiagramFont{QFont(), QColor(Qt::darkRed)},
        Spec::AxisDivisionSpecification(), QMap<QString, QString>(), QMap<QString, QString>(),
        std::make_shared<const Spec::AxisOptionsSpecification>(options), true, hideLabels,
        unitInTitle);
}

// A context whose converters know one unit specification, written into the folder.
Shared::GuiContexts::ReaderInterface::ConstPtr
AxisScaleDrawTestsContext(ConverterTesting::UnitConversionFolder &folder,
                          const QString &contextName, const char *specificationName,
                          const char *specification)
{
    const auto context = ConverterTesting::NewContext(contextName);
    // The file has to be in the folder before the directory is loaded on the next line, or the
    // context would not know the specification name the axis options refer to.
    folder.writeSpecifications("units.json", {{specificationName, specification}});
    Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(context,
                                                                                  {folder.path()});
    return context;
}

QString AxisScaleDrawTestsLabel(AxisScaleDraw &draw, double lower, double upper, double value)
{
    // The division carries bounds but no ticks, so whatever the label derives from its axis can
    // come only from the interval's two ends. Tests that need ticks build their own division.
    draw.setScaleDiv(QwtScaleDiv(lower, upper));
    return draw.label(value).text();
}

} // namespace

// The prefix follows the bound with the larger magnitude, whatever its sign. For -8200 to 100 that
// is 8200, so the axis reports "kV" and 4000 reads "4 kV"; for -10 to 500 it is 500, which stays
// in "V".
TEST(AxisScaleDraw, ReportsPrefixAndUnitOfTheLargerBoundAndStripsThemForAUnitTitle)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    ConverterTesting::UnitConversionFolder folder;
    const auto context = AxisScaleDrawTestsContext(folder, QStringLiteral("axis"), "AxisVoltage",
                                                   AxisScaleDrawTestsVoltage);
    const QVariantMap voltage{{"formatting", "AxisVoltage"}};
    const struct
    {
        const char *name;
        bool hideLabels;
        bool unitInTitle;
        double lower;
        QString label;
    } cases[] = {
        {"plain labels carry prefix and unit", false, false, -8200, "4 kV"},
        {"the lower bound has the larger magnitude", false, false, -9000, "4 kV"},
        {"a unit title takes them off the labels", false, true, -8200, "4"},
        {"hidden labels are empty, the unit is reported", true, false, -8200, ""},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        AxisScaleDraw draw(context,
                           AxisScaleDrawTestsAxis(Shared::Diagrams::AxisDomainNumeric, voltage,
                                                  row.hideLabels, row.unitInTitle));
        // The spy has to exist before the first label is requested, because that request already
        // brings the first report.
        QSignalSpy units(&draw, &AxisScaleDraw::titlePrefixAndUnitChanged);
        EXPECT_EQ(AxisScaleDrawTestsLabel(draw, row.lower, 100, 4000), row.label);
        // Exactly one report is expected even where the labels are hidden, since the title may
        // still need the unit. The assertion also guards last(), which needs a non-empty list.
        ASSERT_EQ(units.count(), 1);
        EXPECT_EQ(units.last().at(0).toString(), "kV");
        // Another label of the same interval reports nothing new.
        AxisScaleDrawTestsLabel(draw, row.lower, 100, 2000);
        EXPECT_EQ(units.count(), 1);
        // The larger magnitude drops from at least 8200 to 500, so the unit changes from "kV" to
        // "V" and a second report is due.
        AxisScaleDrawTestsLabel(draw, -10, 500, 400);
        ASSERT_EQ(units.count(), 2);
        EXPECT_EQ(units.last().at(0).toString(), "V");
    }
}

// Without a title with unit template each label is converted on its own, in the prefix that
// suits its value: the axis's prefix goes into no label.
TEST(AxisScaleDraw, WithoutAUnitTitleEachLabelTakesItsOwnPrefix)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    ConverterTesting::UnitConversionFolder folder;
    const auto context =
        AxisScaleDrawTestsContext(folder, QStringLiteral("axis_own_prefix"), "AxisTime", R"({
        "unit": {"baseUnit": "s", "inputPrefix": "µ", "allowedSiPrefixes": ["", "m", "µ"]},
        "format": {"default": "0;f;1"},
        "visualization": {"availableRepresentations": ["bestFit"]}
    })");
    // Values are in µs. On an axis up to 16000, 2000 becomes "2.0 ms" while 500 stays "500.0 µs".
    // On one up to 4e6, which is 4 s, 3500 still reads "3.5 ms"; in the axis's own prefix it would
    // shrink to "0.0 s".
    const struct
    {
        double upper;
        double value;
        QString label;
    } cases[] = {
        {16000, 2000, QStringLiteral("2.0 ms")}, {16000, 500, QStringLiteral("500.0 µs")},
        {180, 120, QStringLiteral("120.0 µs")},  {4e6, 3500, QStringLiteral("3.5 ms")},
        {4e6, 2e6, QStringLiteral("2.0 s")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.value);
        AxisScaleDraw draw(context, AxisScaleDrawTestsAxis(Shared::Diagrams::AxisDomainNumeric,
                                                           {{"formatting", "AxisTime"}}));
        EXPECT_EQ(AxisScaleDrawTestsLabel(draw, 0, row.upper, row.value), row.label);
        QMap<QString, QVariant> options;
        // The converter built directly from an equal axis specification has to give the same text
        // for the same range, so that labels and other users of the converter agree.
        EXPECT_EQ(row.label,
                  Utilities::Diagrams::GetConverterFromAxisSpecification(
                      context,
                      AxisScaleDrawTestsAxis(Shared::Diagrams::AxisDomainNumeric,
                                             {{"formatting", "AxisTime"}}),
                      {})
                      ->convertValueInRange(row.value, qMakePair(0.0, row.upper), options));
    }
}

// Labels take as many digits as it takes to tell them from the outermost labels, and no more:
// an interval end a hair beyond the last tick adds none.
TEST(AxisScaleDraw, LabelsTakeTheDigitsThatTellThemFromTheOutermostTicks)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    ConverterTesting::UnitConversionFolder folder;
    const auto context =
        AxisScaleDrawTestsContext(folder, QStringLiteral("axis_digits"), "AxisRatio", R"({
        "unit": {"baseUnit": "", "inputPrefix": "", "allowedSiPrefixes": [""]},
        "format": {"default": "0;f;1"},
        "visualization": {"availableRepresentations": ["bestFit"]}
    })");
    // Each tick is computed from its index instead of by repeated addition, so rounding errors do
    // not pile up: ticks(0.0, 0.2, 9) runs from 0.0 to 1.6.
    const auto ticks = [](double first, double step, int count) {
        QList<double> values;
        for (int i = 0; i < count; ++i)
            values << first + i * step;
        return values;
    };
    // The format asks for one decimal. With ticks 0.01 apart, 1.01 would read "1.0" like the first
    // tick, so a second decimal is needed. With no ticks the ends count instead: 1.6 and 1.6000004
    // first differ at the seventh decimal, hence "1.6000000". With ticks up to 1.6, an end at 1.64
    // or 1.6000004 adds nothing.
    const struct
    {
        const char *name;
        double lower;
        double upper;
        QList<double> major;
        double value;
        QString label;
    } cases[] = {
        {"an end a hair above the last tick", 0.0, 1.6000004, ticks(0.0, 0.2, 9), 1.6, "1.6"},
        {"the other labels of that axis", 0.0, 1.6000004, ticks(0.0, 0.2, 9), 0.8, "0.8"},
        {"an end between ticks", 0.0, 1.64, ticks(0.0, 0.2, 9), 1.6, "1.6"},
        {"ticks closer than the format", 1.0, 1.05, ticks(1.0, 0.01, 6), 1.01, "1.01"},
        {"no ticks: the interval's ends", 0.0, 1.6000004, {}, 1.6, "1.6000000"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        AxisScaleDraw draw(context, AxisScaleDrawTestsAxis(Shared::Diagrams::AxisDomainNumeric,
                                                           {{"formatting", "AxisRatio"}}));
        QList<double> none;
        // The two empty lists are the minor and medium ticks; only the major ticks are filled.
        draw.setScaleDiv(QwtScaleDiv(row.lower, row.upper, none, none, row.major));
        // Every tick of the axis is labelled, in Qwt's order, before the one looked at.
        for (double tick : row.major)
            draw.label(tick);
        EXPECT_EQ(draw.label(row.value).text(), row.label);
    }
}

// Both intervals are 60000 long and the label asked for is that of the lower bound. On a relative
// axis its distance is zero wherever the interval starts, so the texts match; on an absolute axis
// they must differ.
TEST(AxisScaleDraw, RelativeTimeAxisLabelsTheLowestTickAsZeroDistance)
{
    ConversionTesting::PinnedLocale pinned;
    const auto label = [](bool relative, double lower) {
        AxisScaleDraw draw(nullptr, AxisScaleDrawTestsAxis(Shared::Diagrams::AxisDomainTime,
                                                           {{"is_relative", relative}}));
        return AxisScaleDrawTestsLabel(draw, lower, lower + 60000, lower);
    };
    EXPECT_EQ(label(true, 1000), label(true, 3600000));
    EXPECT_NE(label(false, 1000), label(false, 3600000));
}

// With neither context nor axis specification, the value is shown as a plain number with six
// significant digits.
TEST(AxisScaleDraw, HighlightingBoldensLabelsAndIsReportedOncePerChange)
{
    AxisScaleDraw draw(nullptr, nullptr);
    QSignalSpy changes(&draw, &AxisScaleDraw::highlightingChanged);
    EXPECT_EQ(AxisScaleDrawTestsLabel(draw, 0, 10, 1234567), "1.23457e+06");
    EXPECT_EQ(draw.label(1).font().weight(), QFont::Normal);
    draw.onScaleDrawHighlightingChanged(true);
    // Repeating the current state must not signal again: the three calls true, true, false make
    // two reports.
    draw.onScaleDrawHighlightingChanged(true);
    EXPECT_TRUE(draw.getHighlighting());
    // The same value was labelled in normal weight above, so this also shows that an earlier label
    // is not handed out again after the highlighting changed.
    EXPECT_EQ(draw.label(1).font().weight(), QFont::Bold);
    draw.onScaleDrawHighlightingChanged(false);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0).at(0).toBool(), true);
    EXPECT_EQ(changes.at(1).at(0).toBool(), false);
}

// Labels of one text and font are measured once for every scale draw: each still carries its
// own axis's colour and weight, and measures as a label made and measured afresh.
TEST(AxisScaleDraw, LabelsTakenAgainMeasureAsFreshOnesAndKeepTheirAxisColour)
{
    ConversionTesting::PinnedLocale pinned;
    AxisScaleDraw coloured(
        nullptr, AxisScaleDrawTestsAxis(Shared::Diagrams::AxisDomainNumeric, {}, false, false));
    AxisScaleDraw plain(nullptr, nullptr);
    coloured.setScaleDiv(QwtScaleDiv(0, 100));
    plain.setScaleDiv(QwtScaleDiv(0, 100));
    // Both draws have to produce the same text, otherwise they would not share a measured label
    // and the rows below would prove nothing.
    ASSERT_EQ(coloured.label(25).text(), plain.label(25).text());
    // The order of the rows matters. Each follows one with the same text but another colour or
    // weight, and the last returns to the first axis, so a colour or weight carried over from
    // another draw would show.
    const struct
    {
        const char *name;
        AxisScaleDraw *draw;
        bool highlighted;
        QColor colour;
    } cases[] = {
        {"an axis of its own colour", &coloured, false, QColor(Qt::darkRed)},
        {"the same text on a plain axis", &plain, false, QColor()},
        {"highlighted", &plain, true, QColor()},
        {"the first axis again", &coloured, false, QColor(Qt::darkRed)},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        row.draw->onScaleDrawHighlightingChanged(row.highlighted);
        for (int pass = 0; pass < 2; ++pass) {
            // Setting the division makes Qwt drop the labels it has cached, so the second pass has
            // the draw produce the label again instead of getting Qwt's stored copy.
            row.draw->setScaleDiv(QwtScaleDiv(0, 100));
            const QwtText label = row.draw->label(25);
            EXPECT_EQ(label.color(), row.colour);
            EXPECT_EQ(label.font().weight(), row.highlighted ? QFont::Bold : QFont::Normal);
            QwtText fresh(label.text());
            fresh.setFont(label.font());
            // Render flags take part in measuring a text, so the fresh label needs the same ones
            // for the sizes to be comparable.
            fresh.setRenderFlags(label.renderFlags());
            EXPECT_EQ(label.textSize(label.font()), fresh.textSize(fresh.font()));
        }
    }
}

// A label laid out as the scale draw does (its margins trimmed) measures as a plain label made
// afresh, in any font and in any order.
TEST(AxisScaleDraw, LabelsTrimTheMarginsOfTheirOwnFont)
{
    ConversionTesting::PinnedLocale pinned;
    AxisScaleDraw draw(nullptr, nullptr);
    draw.setScaleDiv(QwtScaleDiv(0, 100));
    // Going from 9 to 40 points, to bold and back to 9 would reveal margins kept from the
    // previously measured font.
    const struct
    {
        const char *name;
        int pointSize;
        bool bold;
    } cases[] = {{"small", 9, false},
                 {"larger", 40, false},
                 {"larger and bold", 40, true},
                 {"small again", 9, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // This is a copy, so the font and layout attribute set below do not alter the label the
        // scale draw holds for the next row.
        QwtText label = draw.label(25);
        QFont font = label.font();
        font.setPointSize(row.pointSize);
        font.setBold(row.bold);
        label.setFont(font);
        label.setLayoutAttribute(QwtText::MinimumLayout);
        QwtText fresh(label.text());
        fresh.setFont(font);
        fresh.setRenderFlags(label.renderFlags());
        fresh.setLayoutAttribute(QwtText::MinimumLayout);
        EXPECT_EQ(label.textSize(font), fresh.textSize(font));
    }
}

} // namespace DiagramsTests
