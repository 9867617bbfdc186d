/*
 * Checks the objects that describe a diagram: axes, series, tools, the containers that hold the
 * tools, and options read from JSON. The tests build them directly or through the small helpers
 * MakeAxis, MakeMarker and ToleranceFromText, then ask for validity, lookups and titles. An
 * incomplete object can be built and is told apart by isValid, lookups of unknown ids give null or
 * an invalid variant, and titles fall back step by step to an identification. The container tests
 * pin which of two entries with the same id survives, and the tolerance tests pin how values are
 * rounded.
 */
#include <Shared/Diagrams/Specification/AutomaticToleranceRangeOption.h>
#include <Shared/Diagrams/Specification/DiagramSpecification.h>
#include <Shared/Diagrams/Specification/GridSpecification.h>
#include <Shared/Diagrams/Specification/LegendSpecification.h>
#include <Shared/Diagrams/Specification/MarkerSpecification.h>
#include <Shared/Diagrams/Specification/PickerSpecification.h>
#include <Shared/Diagrams/Specification/PlotScreenShotSpecification.h>
#include <Shared/Diagrams/Specification/RangeBandSpecification.h>
#include <Shared/Diagrams/Specification/RulerSpecification.h>
#include <Shared/Diagrams/Specification/SeriesDataExportSpecification.h>
#include <Shared/Diagrams/Specification/SquareRangeBandSpecification.h>
#include <Shared/Diagrams/Specification/ToolContainerSpecificiation.h>

#include <Testing/LogCapture.h>

#include <QJsonDocument>
#include <QMetaType>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace DiagramsTests {
namespace {

using namespace Shared::Diagrams;
using namespace Shared::Diagrams::Specification;
using Shared::Diagrams::Interfaces::ToolSpecificationInterfaceConstPtr;

// Builds a left axis that allows the automatic adjustment only. The last argument is true only
// when templates are passed, so a test turns them on just by giving some.
AxisSpecification MakeAxis(const QList<AxisScalingType> &scalings,
                           const QMap<QString, QString> &titles = {},
                           const QMap<QString, QString> &templates = {})
{
    return AxisSpecification(QwtPlot::yLeft, scalings, {AxisScalingAdjustmentAutomatic},
                             AxisDomainNumeric, DiagramFont(), AxisDivisionSpecification(), titles,
                             templates, std::make_shared<AxisOptionsSpecification>(), true, false,
                             !templates.isEmpty());
}

// The identification is always "marker" and the instance varies, since containers key their
// entries by the instance. Tests that use one instance twice give the markers different pens, to
// see which of them was kept.
std::shared_ptr<MarkerSpecification> MakeMarker(const QString &instance, const QPen &pen = QPen(),
                                                const QMap<QString, QString> &titles = {})
{
    return std::make_shared<MarkerSpecification>(
        QStringLiteral("marker"), instance, true, QwtPlotMarker::VLine, pen, titles, QIcon(),
        QwtPlot::xBottom, QwtPlot::yLeft, QMap<QString, QVariant>(), QJsonObject());
}

TEST(AxisAndDiagramSpecification, ValidityAndScalingChecksFollowTheAxisLists)
{
    // An axis built without arguments names no axis, which axisCnt stands for, and is therefore
    // invalid.
    const AxisSpecification defaults;
    EXPECT_FALSE(defaults.isValid());
    EXPECT_TRUE(defaults.hideLabels());
    EXPECT_EQ(defaults.getAxisIdentification(), QwtPlot::axisCnt);

    // A list with nothing but the unknown type is enough for validity, yet it allows no type at
    // all, not even the unknown one it contains.
    const AxisSpecification unknownOnly = MakeAxis({AxisScalingUnknown});
    EXPECT_TRUE(unknownOnly.isValid());
    for (const auto type : {AxisScalingUnknown, AxisScalingLinear, AxisScalingLogarithmic})
        EXPECT_FALSE(unknownOnly.isAxisScalingAllowed(type));

    const AxisSpecification linear = MakeAxis({AxisScalingLinear});
    EXPECT_TRUE(linear.isAxisScalingAllowed(AxisScalingLinear));
    EXPECT_FALSE(linear.isAxisScalingAllowed(AxisScalingLogarithmic));
    // MakeAxis passes only the automatic adjustment, so fixed is refused although it is a known
    // value.
    EXPECT_TRUE(linear.isAxisScalingAdjustmentAllowed(AxisScalingAdjustmentAutomatic));
    EXPECT_FALSE(linear.isAxisScalingAdjustmentAllowed(AxisScalingAdjustmentFixed));
}

TEST(AxisAndDiagramSpecification, TitlesFallBackToDefaultThenToTheName)
{
    // There is no "default" entry, so a language without a translation falls through to the name
    // of the axis, "left".
    const AxisSpecification axis =
        MakeAxis({AxisScalingLinear}, {{"de_DE", "Spannung"}, {"en_US", "Voltage"}});
    EXPECT_EQ(axis.getTitleTranslation("zh_CN"), QStringLiteral("left"));
    EXPECT_EQ(axis.getTitleTranslation("de_DE"), QStringLiteral("Spannung"));
    // Without a template the translated title gets " [%2]" appended. The %2 stays in the text as
    // the place for the unit.
    EXPECT_EQ(axis.getTitleWithUnitTemplateTranslation("de_DE"), QStringLiteral("Spannung [%2]"));

    const AxisSpecification templated =
        MakeAxis({AxisScalingLinear}, {{"default", "U"}}, {{"default", "U in %2"}});
    // "fr_FR" has no template, so the one under "default" is taken. It brings its own wording, and
    // the title "U" is not put in front of it.
    EXPECT_EQ(templated.getTitleWithUnitTemplateTranslation("fr_FR"), QStringLiteral("U in %2"));

    const SeriesSpecification series(
        QStringLiteral("s1"), {QwtPlot::xBottom, QwtPlot::yLeft}, MinMaxFilter, QPen(),
        QwtPlotCurve::Lines, QwtPlotCurve::LegendNoAttribute,
        std::make_shared<SeriesDataSpecification>(), SeriesSymbolSpecification(), CurvePlotType,
        {{"de_DE", "Reihe"}}, {});
    // A series falls back to its id where an axis falls back to its name.
    EXPECT_EQ(series.getTitleTranslation("en_US"), QStringLiteral("s1"));
    EXPECT_EQ(series.getTitleTranslation("de_DE"), QStringLiteral("Reihe"));
    // An unknown option gives an invalid QVariant, so callers can test for it without knowing the
    // type of the option.
    EXPECT_FALSE(series.getOption("absent").isValid());
}

TEST(AxisAndDiagramSpecification, DiagramNeedsAxesSeriesAndATools)
{
    const auto axis = std::make_shared<const AxisSpecification>(MakeAxis({AxisScalingLinear}));
    const auto second =
        std::make_shared<const AxisSpecification>(MakeAxis({AxisScalingLogarithmic}));
    // This series is default constructed and not valid itself. The diagram below is valid all the
    // same, so it asks for a series to be present and does not check the series' own validity.
    const auto series = std::make_shared<const SeriesSpecification>();
    // Only the tools vary between the calls. A null pointer makes the diagram invalid, while a
    // tools specification without any containers is enough.
    const auto build = [&](std::shared_ptr<const ToolsSpecification> tools) {
        return DiagramSpecification(QStringLiteral("d"), {axis, second}, {}, false, {}, false,
                                    {series}, tools, {}, DiagramFont(), DiagramBackground(), {});
    };
    EXPECT_FALSE(build(nullptr).isValid());
    const DiagramSpecification diagram = build(std::make_shared<ToolsSpecification>());
    EXPECT_TRUE(diagram.isValid());
    // MakeAxis builds left axes only, so both entries match and the lookup returns the first one.
    // Pointers are compared here, so it hands out the shared object and not a copy.
    EXPECT_EQ(diagram.getAxisSpecificationByAxis(QwtPlot::yLeft), axis);
    EXPECT_EQ(diagram.getAxisSpecificationByAxis(QwtPlot::xTop), nullptr);
    EXPECT_EQ(diagram.getTitleTranslation("en_US"), QStringLiteral("d"));
    EXPECT_FALSE(diagram.getOptionById("absent").isValid());
    // A diagram without tools can still be asked for one and answers null.
    EXPECT_EQ(build(nullptr).getToolSpecificationById("marker"), nullptr);
}

TEST(SeriesSpecification, ValidityNeedsIdAxesPlotTypeAndDataButNotAProvider)
{
    EXPECT_FALSE(SeriesSpecification().isValid());
    // The data and symbol specifications are both default constructed, and the series counts as
    // valid with them.
    const SeriesSpecification series(QStringLiteral("s"), {QwtPlot::xBottom, QwtPlot::yLeft},
                                     MinMaxFilter, QPen(), QwtPlotCurve::Lines,
                                     QwtPlotCurve::LegendNoAttribute,
                                     std::make_shared<SeriesDataSpecification>(),
                                     SeriesSymbolSpecification(), CurvePlotType, {}, {});
    EXPECT_TRUE(series.isValid());

    // The two pixmap symbols below share this text and differ only in their last point: (0, 0) is
    // refused and (0.5, 0.5) accepted, so pixmap data alone does not make a symbol valid.
    const QString data = QStringLiteral("iVBORw0KGgo=");
    EXPECT_FALSE(SeriesSymbolSpecification(QwtSymbol::Pixmap, QPen(), QSizeF(4, 4), QBrush(), data,
                                           0, QPointF(0, 0))
                     .isValid());
    EXPECT_TRUE(SeriesSymbolSpecification(QwtSymbol::Pixmap, QPen(), QSizeF(4, 4), QBrush(), data,
                                          0, QPointF(0.5, 0.5))
                    .isValid());
    const SeriesSymbolSpecification column(QwtColumnSymbol::Box, QwtColumnSymbol::Plain, QPen(),
                                           QBrush());
    EXPECT_TRUE(column.isValid());
    EXPECT_FALSE(column.isExtendedDataRequired());
    // The fractions are cut off and not rounded: 7.9 becomes 7, where rounding would give 8.
    EXPECT_EQ(SeriesSymbolSpecification(QwtSymbol::Ellipse, QPen(), QSizeF(7.9, 4.2), QBrush(),
                                        QString(), 0, QPointF())
                  .getSize(),
              QSize(7, 4));
}

TEST(ToolSpecifications, ValidityByKind)
{
    Testing::LogCapture capture; // a grid without axis names no axis
    const GridLines invalidLines;
    struct Row
    {
        const char *name;
        // All kinds are held through their common base, so each check runs by way of the interface
        // that the rest of the code uses for tools.
        std::shared_ptr<const utils::ToolSpecification> tool;
        bool valid;
    };
    // An empty list of grid lines is valid, while a list with one default constructed entry is
    // not: the entries are checked, not their number. The picker fails on its empty instance
    // identification. A ruler is complete with its identification alone, but a square band is not.
    const Row rows[] = {
        {"default grid", std::make_shared<GridSpecification>(), false},
        {"grid without lines",
         std::make_shared<GridSpecification>("grid", QwtPlot::xBottom, QList<GridLines>(), true),
         true},
        {"grid with unnamed lines",
         std::make_shared<GridSpecification>("grid", QwtPlot::xBottom,
                                             QList<GridLines>{invalidLines}, true),
         false},
        {"legend without position", std::make_shared<LegendSpecification>(), false},
        {"legend",
         std::make_shared<LegendSpecification>("legend", LegendTop, QwtLegendData::ReadOnly, true),
         true},
        {"picker without instance",
         std::make_shared<PickerSpecification>("zoomer", "", QPair<QwtPlot::Axis, QwtPlot::Axis>(),
                                               true, KeyPatternMap(), MousePatternMap(),
                                               QMap<QString, QString>(), RubberBandSpecification(),
                                               TrackerSpecification(), QIcon()),
         false},
        {"export without series", std::make_shared<SeriesDataExportSpecification>("export"), false},
        {"screenshot", std::make_shared<PlotScreenShotSpecification>("shot"), true},
        {"bare ruler", std::make_shared<RulerSpecification>("ruler"), true},
        {"bare square band", std::make_shared<SquareRangeBandSpecification>("band"), false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.tool->isValid(), row.valid) << row.name;

    // With one argument the tool is enabled and its identification also serves as the instance
    // identification.
    const PlotScreenShotSpecification shot(QStringLiteral("shot"));
    EXPECT_TRUE(shot.isEnabled());
    EXPECT_EQ(shot.getInstanceIdentification(), QStringLiteral("shot"));
    EXPECT_FALSE(
        PlotScreenShotSpecification(PlotScreenShotSpecification("s", true, false)).isEnabled());
    // A band built from its identification alone stands vertically, and neither its rulers nor its
    // range are fixed.
    const RangeBandSpecification band(QStringLiteral("band"));
    EXPECT_EQ(band.getBandOrientation(), Qt::Vertical);
    EXPECT_FALSE(band.getFirstRulerIsFixed() || band.getSecondRulerIsFixed() ||
                 band.getRangeIsFixed());
}

TEST(ToolSpecifications, GridLookupsUseTheFirstValidLevel)
{
    // The major level is listed twice on purpose. The first entry, red and enabled, answers both
    // the pen and the enabled query, and the later blue one is ignored. No instance is passed, so
    // it is taken from the axis and reads "left".
    const GridSpecification grid(
        "grid", QwtPlot::yLeft,
        {MajorGridLines(QPen(Qt::red), true), MajorGridLines(QPen(Qt::blue), false)}, true);
    EXPECT_EQ(grid.getInstanceIdentification(), QStringLiteral("left"));
    EXPECT_EQ(grid.getGridLinesPen(GridMajor).color(), QColor(Qt::red));
    EXPECT_TRUE(grid.isGridLineEnabled(GridMajor));
    EXPECT_FALSE(grid.hasGridLines(GridMinor));
    // A level that the grid does not have gives a default pen, so hasGridLines is needed to tell a
    // missing level from one that uses that pen.
    EXPECT_EQ(grid.getGridLinesPen(GridMinor), QPen());

    Testing::LogCapture capture;
    const GridSpecification unnamed("grid", QwtPlot::yLeft, {GridLines()}, true);
    // The single entry has no valid level, so nothing finds it, not even a query for the unknown
    // level.
    for (const auto identification : {GridUnknown, GridMajor, GridMinor}) {
        EXPECT_FALSE(unnamed.hasGridLines(identification));
        EXPECT_FALSE(unnamed.isGridLineEnabled(identification));
    }
    // Only the two x axes count as horizontal; axisCnt, which is no axis, gives false.
    for (const auto axis :
         {QwtPlot::yLeft, QwtPlot::yRight, QwtPlot::xBottom, QwtPlot::xTop, QwtPlot::axisCnt})
        EXPECT_EQ(GridSpecification("g", axis, {}, true).isAxisIdentificationHorizontalAxis(),
                  axis == QwtPlot::xBottom || axis == QwtPlot::xTop);
}

TEST(ToolSpecifications, AssignmentKeepsTheTargetsIdentifications)
{
    LegendSpecification target;
    // The position, the mode and the enabled flag are taken over, but the target keeps its own
    // empty identification and so stays invalid.
    target = LegendSpecification("legend", LegendRight, QwtLegendData::Checkable, true);
    EXPECT_EQ(target.getPosition(), LegendRight);
    EXPECT_EQ(target.getLegendDataMode(), QwtLegendData::Checkable);
    EXPECT_TRUE(target.isEnabled());
    EXPECT_FALSE(target.isValid());

    MarkerSpecification marker("kind", "m1", false, QwtPlotMarker::NoLine, QPen(), {}, QIcon(),
                               QwtPlot::axisCnt, QwtPlot::axisCnt, {}, QJsonObject());
    // The source is another instance, "m2", and the target remains "kind" and "m1". Pen, line
    // style and enabled flag do change, so assignment passes on settings and not identity.
    marker = *MakeMarker("m2", QPen(Qt::red), {{"default", "A"}});
    EXPECT_EQ(marker.getIdentification(), QStringLiteral("kind"));
    EXPECT_EQ(marker.getInstanceIdentification(), QStringLiteral("m1"));
    EXPECT_EQ(marker.getPen().color(), QColor(Qt::red));
    EXPECT_EQ(marker.getLineStyle(), QwtPlotMarker::VLine);
    EXPECT_TRUE(marker.isEnabled());
}

TEST(ToolSpecifications, TitleByLanguageIsExactWithDefaultFallback)
{
    // Languages are compared exactly, including case: "DE_de" does not match "de_DE" and gets the
    // default "A".
    const auto withDefault = MakeMarker("m", QPen(), {{"default", "A"}, {"de_DE", "B"}});
    EXPECT_EQ(withDefault->getTranslationByLanguage("de_DE"), QStringLiteral("B"));
    EXPECT_EQ(withDefault->getTranslationByLanguage("en_US"), QStringLiteral("A"));
    EXPECT_EQ(withDefault->getTranslationByLanguage("DE_de"), QStringLiteral("A"));
    // A stored empty text counts as a hit and is returned. With no default entry a miss is empty
    // as well, so callers cannot tell the two apart by the result.
    const auto emptyOnly = MakeMarker("m", QPen(), {{"de_DE", ""}});
    EXPECT_EQ(emptyOnly->getTranslationByLanguage("de_DE"), QString());
    EXPECT_EQ(emptyOnly->getTranslationByLanguage("en_US"), QString());
}

TEST(ToolSpecifications, MarkerSymbolsAreNewOnEveryCall)
{
    // MakeMarker passes an empty symbol object, and a marker without a symbol answers null.
    EXPECT_EQ(MakeMarker("m")->getSymbol(), nullptr);
    const MarkerSpecification marker("kind", "m", true, QwtPlotMarker::NoLine, QPen(), {}, QIcon(),
                                     QwtPlot::axisCnt, QwtPlot::axisCnt, {},
                                     QJsonObject{{"style", "ellipse"}});
    ASSERT_TRUE(marker.hasSymbol());
    // Every call builds a symbol that the caller owns. This matters because a QwtPlotMarker
    // deletes the symbol it is given, so one symbol shared by two markers would be deleted twice.
    std::unique_ptr<QwtSymbol> first(marker.getSymbol());
    std::unique_ptr<QwtSymbol> second(marker.getSymbol());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->style(), QwtSymbol::Ellipse);
}

TEST(ToolSpecifications, SquareBandNeedsTheRulersOfItsOrientationAndOneMousePattern)
{
    using Ruler = SquareRangeBandSpecification::SquareRangeBandRulerSpecification;
    const SquareRangeBandSpecification::RulerMap horizontal{
        {FirstHorizontalRuler, Ruler{QPen(), false, RulerModeOn}},
        {SecondHorizontalRuler, Ruler{QPen(), true, RulerModeAuto}}};
    SquareRangeBandSpecification::RulerMap all = horizontal;
    // Default constructed rulers are enough here: what counts is that the key is present, not what
    // the ruler holds.
    all.insert(FirstVerticalRuler, Ruler());
    all.insert(SecondVerticalRuler, Ruler());
    const MousePatternMap two{{QwtEventPattern::MouseSelect1, {}},
                              {QwtEventPattern::MouseSelect2, {}}};
    struct Row
    {
        RangeBandOrientation orientation;
        SquareRangeBandSpecification::RulerMap rulers;
        MousePatternMap mouse;
        bool valid;
    };
    // The horizontal band is content with its two horizontal rulers, the vertical band misses both
    // of its own, and the square band needs all four. Two mouse patterns make an otherwise
    // complete band invalid, while an empty pattern map is accepted. Without an orientation even
    // the full set of rulers does not help.
    const Row rows[] = {
        {HorizontalRangeBand, horizontal, {}, true}, {SquareRangeBand, horizontal, {}, false},
        {VerticalRangeBand, horizontal, {}, false},  {SquareRangeBand, all, {}, true},
        {SquareRangeBand, all, two, false},          {NoRangeBandOrientation, all, {}, false}};
    for (const auto &row : rows) {
        const SquareRangeBandSpecification band("band", "b", true, row.orientation, QPen(),
                                                QBrush(), {}, QIcon(), QwtPlot::xBottom,
                                                QwtPlot::yLeft, false, row.mouse, {}, row.rulers);
        EXPECT_EQ(band.isValid(), row.valid) << row.orientation;
    }
    const SquareRangeBandSpecification band("band", "b", true, HorizontalRangeBand, QPen(),
                                            QBrush(), {}, QIcon(), QwtPlot::xBottom, QwtPlot::yLeft,
                                            false, {}, {}, horizontal);
    EXPECT_EQ(band.getModeForRuler(SecondHorizontalRuler), RulerModeAuto);
    EXPECT_TRUE(band.getIsFixedForRuler(SecondHorizontalRuler));
    // The band has no vertical rulers. Queries for one give neutral defaults, so a caller need not
    // check first whether the ruler exists.
    EXPECT_EQ(band.getModeForRuler(FirstVerticalRuler), NoRulerMode);
    EXPECT_FALSE(band.getIsFixedForRuler(FirstVerticalRuler));
    EXPECT_EQ(band.getPenForRuler(FirstVerticalRuler), QPen());
}

TEST(ToolContainers, EntriesAreKeyedAndOrderedByInstanceIdentification)
{
    // The null entry is skipped. Of the two markers with the instance "m" the later one stays, so
    // the blue pen is expected below.
    const ToolContainerSpecificiation duplicates(
        {MakeMarker("m", QPen(Qt::red)), nullptr, MakeMarker("m", QPen(Qt::blue))},
        ToolContainerSpecificiation::TranslationDefinitions());
    ASSERT_EQ(duplicates.getToolIds(), QStringList{"m"});
    // The lookup returns the general tool interface; the pen is known only to the marker type,
    // hence the cast.
    const auto kept = std::dynamic_pointer_cast<const MarkerSpecification>(
        duplicates.getToolSpecificationById("m"));
    EXPECT_EQ(kept->getPen().color(), QColor(Qt::blue));

    const ToolContainerSpecificiation ordered(
        {MakeMarker("b"), MakeMarker("a"), MakeMarker("C")},
        ToolContainerSpecificiation::TranslationDefinitions());
    // The order is that of QString, by character code: the capital "C" comes before "a" and "b",
    // whatever the order of insertion.
    EXPECT_EQ(ordered.getToolIds(), (QStringList{"C", "a", "b"}));
    QStringList listed;
    // Ids and tools are listed in the same order, so code may walk both lists side by side.
    for (const auto &tool : ordered.getToolSpecifications())
        listed << tool->getInstanceIdentification();
    EXPECT_EQ(listed, ordered.getToolIds());
}

TEST(ToolContainers, MergeAddsOnlyNewIdsAndSubtractRemovesByIdentification)
{
    // This container is not const, because merging and subtracting change it in place. The red pen
    // and the title "old b" mark the entry that has to survive the merge.
    auto container = std::make_shared<ToolContainerSpecificiation>(
        ToolContainerSpecificiation::ToolList{MakeMarker("b", QPen(Qt::red)), MakeMarker("c")},
        ToolContainerSpecificiation::TranslationDefinitions{{"b", {{"default", "old b"}}}});
    const auto incoming = std::make_shared<const ToolContainerSpecificiation>(
        ToolContainerSpecificiation::ToolList{MakeMarker("a"), MakeMarker("b", QPen(Qt::blue))},
        ToolContainerSpecificiation::TranslationDefinitions{{"a", {{"default", "new a"}}},
                                                            {"b", {{"default", "new b"}}}});
    // The result lists only the ids that were really added. "b" exists already, so the tool and
    // the title that came with it are both ignored.
    EXPECT_EQ(container->mergeToolContainer(incoming), QStringList{"a"});
    EXPECT_EQ(container->getToolIds(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(container->getTitleByLanguage("b", "en_US"), QStringLiteral("old b"));
    EXPECT_EQ(container->getTitleByLanguage("a", "en_US"), QStringLiteral("new a"));
    EXPECT_EQ(std::dynamic_pointer_cast<const MarkerSpecification>(
                  container->getToolSpecificationById("b"))
                  ->getPen()
                  .color(),
              QColor(Qt::red));
    // Merging the same container again adds nothing, and a null container is taken as an empty
    // one.
    EXPECT_TRUE(container->mergeToolContainer(incoming).isEmpty());
    EXPECT_TRUE(container->mergeToolContainer(nullptr).isEmpty());

    // This "b" has a default pen and the stored one a red pen, so the match goes by id and not by
    // content. "x" is not in the container; it is passed over and does not appear in the result.
    const auto removal = std::make_shared<const ToolContainerSpecificiation>(
        ToolContainerSpecificiation::ToolList{MakeMarker("b"), MakeMarker("x")},
        ToolContainerSpecificiation::TranslationDefinitions());
    EXPECT_EQ(container->subtractToolContainer(removal), QStringList{"b"});
    EXPECT_EQ(container->getToolIds(), (QStringList{"a", "c"}));
    EXPECT_TRUE(container->subtractToolContainer(nullptr).isEmpty());
}

TEST(ToolContainers, TitlesComeFromTranslatorThenStoredTextsThenTheId)
{
    // An empty answer from the translator means that it has no text, and the container then goes
    // on to its stored titles.
    const ToolContainerSpecificiation::Translator silent = [](const QString &, const QString &) {
        return QString();
    };
    const ToolContainerSpecificiation container(
        {MakeMarker("plain"), MakeMarker("emptyLanguage"), MakeMarker("silent")},
        {{"plain", {{"default", "D"}}},
         {"emptyLanguage", {{"de_DE", ""}, {"default", "D"}}},
         {"silent", {{"default", "S"}}}},
        silent);
    // An id that is in no list still gets a title, namely itself.
    EXPECT_EQ(container.getTitleByLanguage("none", "de_DE"), QStringLiteral("none"));
    EXPECT_EQ(container.getTitleByLanguage("plain", "fr_FR"), QStringLiteral("D"));
    // The empty text stored for "de_DE" ends the search among the stored titles, so "default" is
    // not consulted. An empty title is not shown, however, and the id takes its place.
    EXPECT_EQ(container.getTitleByLanguage("emptyLanguage", "de_DE"),
              QStringLiteral("emptyLanguage"));
    EXPECT_EQ(container.getTitleByLanguage("silent", "de_DE"), QStringLiteral("S"));

    // No stored titles are passed here. The translator receives the id and the language, and its
    // non-empty text is used as it stands.
    const ToolContainerSpecificiation translated({MakeMarker("m")},
                                                 [](const QString &id, const QString &language) {
                                                     return id + QLatin1Char('/') + language;
                                                 });
    EXPECT_EQ(translated.getTitleByLanguage("m", "de_DE"), QStringLiteral("m/de_DE"));
}

TEST(ToolContainers, ToolsSpecificationNeverReplacesAContainer)
{
    ToolsSpecification tools;
    const auto first = std::make_shared<const ToolContainerSpecificiation>(
        ToolContainerSpecificiation::ToolList{MakeMarker("m")},
        ToolContainerSpecificiation::TranslationDefinitions());
    EXPECT_TRUE(tools.insertToolContainer("marker", first));
    // The second container under "marker" is refused and the first one stays, which the pointer
    // comparison below confirms. To change a container's content, merge into it instead of
    // inserting again.
    EXPECT_FALSE(tools.insertToolContainer(
        "marker",
        std::make_shared<ToolContainerSpecificiation>(ToolContainerSpecificiation::ToolList(),
                                                      ToolContainerSpecificiation::Translator())));
    // An empty id and a null container are refused too, so each stored id has a container behind
    // it.
    EXPECT_FALSE(tools.insertToolContainer("", first));
    EXPECT_FALSE(tools.insertToolContainer("other", nullptr));
    EXPECT_EQ(tools.getToolContainerById("marker"), first);
    EXPECT_EQ(tools.getAvailableToolContainerIds(), QList<QString>{"marker"});
    // An unknown container id gives the general title "Tools", a known one without a translation
    // gives its own id.
    EXPECT_EQ(tools.getTitleTranslationById("none", "en_US"), QStringLiteral("Tools"));
    EXPECT_EQ(tools.getTitleTranslationById("marker", "en_US"), QStringLiteral("marker"));
}

// Text that is not valid JSON becomes an empty object here instead of an error, so a typing
// mistake in a test shows up as an invalid option.
AutomaticToleranceRangeOption ToleranceFromText(const char *text)
{
    return AutomaticToleranceRangeOption::CreateFromJson(QJsonDocument::fromJson(text).object());
}

TEST(AutomaticToleranceRange, RoundsAwayFromZeroToTheStepOfTheRange)
{
    // The limits are given out of order, and the steps partly as text and partly as numbers; both
    // are accepted.
    const auto option =
        ToleranceFromText(R"({"default": 100, "ranges": {"100": "5", "10": 1, "1000": "50"}})");
    ASSERT_TRUE(option.isValid());
    // Up to 10 the step is 1, up to 100 it is 5, up to 1000 it is 50, and beyond that the default
    // of 100 holds. So 7.2 goes to 8, 12 to 15, 999 to 1000 and 1234 to 1300. Multiples of the
    // step stay as they are.
    const double rows[][2] = {{7.2, 8},    {10, 10},     {12, 15},     {-12, -15},
                              {999, 1000}, {1000, 1000}, {1234, 1300}, {0, 0}};
    for (const auto &row : rows) {
        EXPECT_DOUBLE_EQ(option.roundInRange(row[0]), row[1]) << row[0];
        // The ranges name positive limits only, and negative values follow them as a mirror image:
        // -12 goes to -15, away from zero.
        EXPECT_DOUBLE_EQ(option.roundInRange(-row[0]), -option.roundInRange(row[0])) << row[0];
    }
}

TEST(AutomaticToleranceRange, ReadingRulesAndTheirWarnings)
{
    struct Row
    {
        const char *json;
        bool valid;
        double value;
        // Equals the value wherever the option is invalid, since an invalid option returns its
        // input unchanged.
        double rounded;
        int warnings;
    };
    // For -11 the positive default of 10 gives -20, where default_negative with its 3 would have
    // given -12. For -3 the rule of the negative side has step 2 and gives -4, where the positive
    // step of 1 would have left -3. With the unreadable default_positive the general default of 10
    // still applies, so 11 goes to 20 with one warning. Missing ranges and a step of 0 make the
    // option invalid without a warning.
    const Row rows[] = {
        {R"({"default": 10})", false, 7.2, 7.2, 0},
        {R"({"default": 10, "ranges": {}})", false, 7.2, 7.2, 1},
        {R"({"default": "x", "ranges": {"10": 1}})", false, 7.2, 7.2, 1},
        {R"({"default": 10, "ranges": {"10": 0}})", false, 7.2, 7.2, 0},
        // An SI prefix is read but not applied: "1k" is a limit of 1.
        {R"({"default": 10, "ranges": {"1k": 0.5}})", true, 0.7, 1, 0},
        // Positive rules are mirrored with the positive default.
        {R"({"default": 10, "default_negative": 3, "ranges": {"10": 1}})", true, -11, -20, 0},
        // A negative limit makes a rule of the negative side.
        {R"({"default": 10, "ranges": {"-10": 2, "10": 1}})", true, -3, -4, 0},
        // A default step of 0 leaves the values beyond the ranges unchanged.
        {R"({"default": 0, "ranges": {"10": 1}})", true, 12.5, 12.5, 0},
        {R"({"default": 0, "ranges": {"10": 1}})", true, 2.5, 3, 0},
        {R"({"default": 10, "default_positive": "bad", "ranges": {"10": 1}})", true, 11, 20, 1},
    };
    for (const auto &row : rows) {
        Testing::LogCapture capture;
        const auto option = ToleranceFromText(row.json);
        EXPECT_EQ(option.isValid(), row.valid) << row.json;
        EXPECT_DOUBLE_EQ(option.roundInRange(row.value), row.rounded) << row.json;
        int warnings = 0;
        // Counts by the prefix of the text, so messages from elsewhere do not change the number.
        for (const auto &message : capture.messages())
            warnings += message.text.startsWith("ToleranceRangeEngine::") ? 1 : 0;
        EXPECT_EQ(warnings, row.warnings) << row.json;
    }
    Testing::LogCapture capture;
    ToleranceFromText(R"({"default": 10, "ranges": {}})");
    EXPECT_TRUE(capture.contains("ToleranceRangeEngine::createIntervallList() option ranges "
                                 "found, but no intervals provided"));
}

TEST(DiagramSpecificationMetaTypes, OptionValuesTravelInVariantsByName)
{
    // This looks the types up by text at run time, which works for registered types only. The name
    // includes the full namespaces, so moving or renaming a type breaks the lookup.
    for (const char *name : {"Shared::Diagrams::Specification::RangeOption",
                             "Shared::Diagrams::Specification::SymmetryOption",
                             "Shared::Diagrams::Specification::AutomaticToleranceRangeOption",
                             "Shared::Diagrams::Specification::SeriesSpecificationConstPtr"})
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType) << name;

    const QVariant range = QVariant::fromValue(RangeOption("0pF", "1000mF"));
    EXPECT_EQ(range.value<RangeOption>().getUpper(), QStringLiteral("1000mF"));
    // value() gives a default constructed object when the variant holds another type, so this
    // tells a real round trip from that fallback.
    EXPECT_FALSE(range.value<RangeOption>().isDefaultConstructed());
    const QVariant tolerance =
        QVariant::fromValue(ToleranceFromText(R"({"default": 100, "ranges": {"10": 1}})"));
    // 7.2 rounds to 8 by the step of 1 up to 10; with the default of 100 it would be 100, so the
    // rules have travelled along and not just the default.
    EXPECT_DOUBLE_EQ(tolerance.value<AutomaticToleranceRangeOption>().roundInRange(7.2), 8);
}

} // namespace
} // namespace DiagramsTests
