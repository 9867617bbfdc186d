/*
 * Feeds small JSON tool sections through the tools converter and checks the specification objects
 * that come out, without showing a plot. A test builds a JSON object whose keys name tool
 * containers, converts it with ConvertTools and reads the tools back, mainly through ToolIdsOf and
 * ToolOf, which look up the container first and the tool id second. Valid and invalid entries
 * often stand side by side in one document, so a test shows what is kept as well as what is
 * dropped. Include files are written to a temporary folder before the conversion, because the JSON
 * holds only their paths.
 */
#include "TestDiagrams.h"

#include <Converter/Environment.h>
#include <Converter/ToolConverterFactory.h>
#include <Converter/ToolsConverter.h>

#include <Shared/Diagrams/Specification/GridSpecification.h>
#include <Shared/Diagrams/Specification/LegendSpecification.h>
#include <Shared/Diagrams/Specification/MarkerSpecification.h>
#include <Shared/Diagrams/Specification/PickerSpecification.h>
#include <Shared/Diagrams/Specification/PlotScreenShotSpecification.h>
#include <Shared/Diagrams/Specification/RangeBandSpecification.h>
#include <Shared/Diagrams/Specification/RulerSpecification.h>
#include <Shared/Diagrams/Specification/SeriesDataExportSpecification.h>
#include <Shared/Diagrams/Specification/SquareRangeBandSpecification.h>

#include <Testing/LogCapture.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using namespace Shared::Diagrams;
using namespace Shared::Diagrams::Specification;
using SorvindTesting::JsonObjectFromText;

// Builds a new converter and environment on each call, so two conversions in one test share
// neither. The variables map a placeholder to its replacement, as in the marker test, where %NAME%
// becomes From file.
std::shared_ptr<ToolsSpecification> ConvertTools(const QJsonObject &tools,
                                                 const QMap<QString, QString> &variables = {})
{
    return Converter::ToolsConverter().convert(Converter::Environment(tools, variables));
}

// Null can mean that the container is missing or that the tool found there is not of the type
// Tool; the caller can't tell which. The cast is to a const type, so tests can read a
// specification but not change it.
template<typename Tool>
std::shared_ptr<const Tool> ToolOf(const std::shared_ptr<ToolsSpecification> &tools,
                                   const QString &container, const QString &id)
{
    const auto found = tools->getToolContainerById(container);
    return found ? std::dynamic_pointer_cast<const Tool>(found->getToolSpecificationById(id))
                 : nullptr;
}

// A missing container gives a list with one entry instead of an empty list. That way isEmpty()
// holds only for a container that exists and has no tools, as for zoom and legend below.
QStringList ToolIdsOf(const std::shared_ptr<ToolsSpecification> &tools, const QString &container)
{
    const auto found = tools->getToolContainerById(container);
    return found ? found->getToolIds() : QStringList{"<no container>"};
}

// Returns void because ASSERT_TRUE can only be used in a function without a result. A failed open
// ends this helper, not the test that called it.
void WriteToolFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile destructor flushes and closes the file, so its whole content can be read as soon
    // as the helper returns.
    file.write(content);
}

// Mixes inline sections, included files and an unknown key. A key ending in -file takes its
// section from the path it holds and counts under the name before the suffix, so picker-file gives
// picker. The container id keeps the spelling of its key, while the converter is found in any
// letter case: Zoomer stays Zoomer and still gets its tool z.
TEST(ToolsConverter, KeysNameContainersAndConvertersIgnoringCaseAndIncludes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pickers = folder.filePath("pickers.json");
    WriteToolFile(pickers, R"({"p": {"class": "picker", "x_axis": "bottom", "y_axis": "left"}})");
    // Valid JSON, but an array and not an object. The legend container must still appear, only
    // without tools.
    const QString legend = folder.filePath("legend.json");
    WriteToolFile(legend, R"([1, 2])");

    Testing::LogCapture capture;
    const auto tools = ConvertTools(
        QJsonObject{{"picker-file", pickers},
                    {"Zoomer", JsonObjectFromText(R"({"z": {"class": "zoomer", "x_axis": "bottom",
                                               "y_axis": "left"}})")},
                    {"zoom", QJsonObject()},
                    {"grid", JsonObjectFromText(R"({"left": {}})")},
                    {"grid-file", folder.filePath("missing.json")},
                    {"legend-file", legend},
                    {"compass", JsonObjectFromText(R"({"c": {}})")}});
    // Seven keys give five ids: grid and grid-file fall together, and compass has no converter and
    // so no container. Capital letters sort before small ones, which puts Zoomer first.
    EXPECT_EQ(tools->getAvailableToolContainerIds(),
              (QList<QString>{"Zoomer", "grid", "legend", "picker", "zoom"}));
    EXPECT_EQ(ToolIdsOf(tools, "picker"), QStringList{"p"});
    EXPECT_EQ(ToolIdsOf(tools, "Zoomer"), QStringList{"z"});
    // Small letters as in the tool's class entry, not the Zoomer of the container key.
    EXPECT_EQ(ToolOf<PickerSpecification>(tools, "Zoomer", "z")->getIdentification(),
              QStringLiteral("zoomer"));
    EXPECT_TRUE(ToolIdsOf(tools, "zoom").isEmpty());
    // The missing file behind grid-file neither empties nor replaces the inline grid section.
    EXPECT_EQ(ToolIdsOf(tools, "grid"), QStringList{"left"});
    EXPECT_TRUE(ToolIdsOf(tools, "legend").isEmpty());

    const QStringList keys =
        Converter::ToolConverterFactory::getInstance()->getRegisteredProductIdentifier();
    // Checks for a subset: more converters may be registered without breaking this, but losing or
    // renaming one of these eleven keys fails with the key in the message.
    for (const char *key :
         {"grid", "legend", "marker", "picker", "zoomer", "zoom", "plot_screen_shot",
          "series_data_export", "ruler", "rangeband", "squarerangeband"})
        EXPECT_TRUE(keys.contains(key)) << key;
}

// The tools of a grid are its axes, and the axis name in small letters is the tool id. Within an
// axis, a level has grid lines only if it has a valid pen; the enabled flag alone is not enough.
TEST(GridConverter, AxisGridsKeepTheirValidLevels)
{
    // Has to exist before the conversion, since the last check searches it for the message about
    // middle.
    Testing::LogCapture capture;
    const auto tools = ConvertTools(QJsonObject{{"grid", JsonObjectFromText(R"({
        "title": {"default": "Grid"},
        "top": {"major": {"enabled": true, "pen": {"color": "red"}},
                "minor": {"enabled": true}},
        "LEFT": {"enabled": false, "major": {"enabled": "yes", "pen": {}},
                 "minor": {"enabled": true, "pen": {"width": "0"}}},
        "middle": {}
    })")}});
    // LEFT comes out as left, title is no tool, and middle names no axis and is dropped. The ids
    // are sorted, so top standing first in the JSON has no effect.
    EXPECT_EQ(ToolIdsOf(tools, "grid"), (QStringList{"left", "top"}));
    const auto top = ToolOf<GridSpecification>(tools, "grid", "top");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isEnabled());
    EXPECT_TRUE(top->hasGridLines(GridMajor));
    EXPECT_EQ(top->getGridLinesPen(GridMajor).color(), QColor(Qt::red));
    // Enabled, but without a pen, so the level counts as absent.
    EXPECT_FALSE(top->hasGridLines(GridMinor));
    const auto left = ToolOf<GridSpecification>(tools, "grid", "left");
    EXPECT_FALSE(left->isEnabled());
    // An empty pen object is enough for the level to exist. Its enabled value is the text yes and
    // not a boolean, which leaves the level switched off.
    EXPECT_TRUE(left->hasGridLines(GridMajor));
    EXPECT_FALSE(left->isGridLineEnabled(GridMajor));
    // The pen's width is a text where a number is needed. That rejects the pen and with it the
    // level, although enabled is true.
    EXPECT_FALSE(left->hasGridLines(GridMinor));
    // One title serves all axes of the grid, and de_DE has no entry, so the default is used.
    EXPECT_EQ(tools->getToolContainerById("grid")->getTitleByLanguage("top", "de_DE"),
              QStringLiteral("Grid"));
    EXPECT_TRUE(capture.contains("provided identification: middle"));
}

// Legend, screenshot and series export are single tools: the section itself describes the tool,
// and the container's key is also the tool id. If something required is missing, the container
// stays but is empty.
TEST(LegendAndSingleToolConverters, RequiredNamesAndDefaults)
{
    struct Row
    {
        const char *legend;
        bool kept;
    };
    // In order: complete, without a mode, without a position, with an unknown position. Only the
    // complete one gives a tool.
    const Row rows[] = {{R"({"position": "legend_right", "mode": "Checkable"})", true},
                        {R"({"position": "legend_right"})", false},
                        {R"({"mode": "ReadOnly"})", false},
                        {R"({"position": "legend_middle", "mode": "ReadOnly"})", false}};
    for (const auto &row : rows) {
        const auto tools = ConvertTools(QJsonObject{{"legend", JsonObjectFromText(row.legend)}});
        EXPECT_EQ(ToolIdsOf(tools, "legend").size(), row.kept ? 1 : 0) << row.legend;
    }
    const auto tools = ConvertTools(JsonObjectFromText(R"({
        "legend": {"position": "legend_top", "mode": "Checkable", "enabled": true,
                   "title": {"default": "Legend"}},
        "plot_screen_shot": {"include_axis": true},
        "series_data_export": {"series": ";a;;b;", "enabled": true}
    })"));
    const auto legend = ToolOf<LegendSpecification>(tools, "legend", "legend");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->getPosition(), LegendTop);
    EXPECT_EQ(legend->getLegendDataMode(), QwtLegendData::Checkable);
    EXPECT_TRUE(legend->isEnabled());
    EXPECT_EQ(tools->getToolContainerById("legend")->getTitleByLanguage("legend", "en_US"),
              QStringLiteral("Legend"));
    const auto shot =
        ToolOf<PlotScreenShotSpecification>(tools, "plot_screen_shot", "plot_screen_shot");
    ASSERT_NE(shot, nullptr);
    // The JSON has no enabled entry for the screenshot tool, so this is the default.
    EXPECT_TRUE(shot->isEnabled());
    EXPECT_TRUE(shot->includeAxis());
    const auto exporter =
        ToolOf<SeriesDataExportSpecification>(tools, "series_data_export", "series_data_export");
    ASSERT_NE(exporter, nullptr);
    // Splitting ;a;;b; at the semicolons gives five parts, three of them empty; only a and b
    // remain.
    EXPECT_EQ(exporter->getSeries(), (QStringList{"a", "b"}));
    // An export without a series entry is dropped, and its empty container remains.
    EXPECT_TRUE(ToolIdsOf(ConvertTools(JsonObjectFromText(R"({"series_data_export": {}})")),
                          "series_data_export")
                    .isEmpty());
}

// A picker needs a class and two valid axes, so badAxis and noClass drop out. Rubber band and
// tracker are optional and never cost the picker its place: a rejected one is left default
// constructed.
TEST(PickerConverter, PickersNeedTheirAxesAndGetRubberBandAndTrackerWhenNamed)
{
    Testing::LogCapture capture;
    const auto tools = ConvertTools(QJsonObject{{"picker", JsonObjectFromText(R"({
        "full": {"class": "picker", "x_axis": "bottom", "y_axis": "left", "enabled": true,
                 "title": {"default": "Cursor"},
                 "key_pattern": {"key_home": {"key": "Home", "modifier": "NoModifier"}},
                 "mouse_pattern": {"mouse_select_1": {"button": "LeftButton",
                                                      "modifier": "NoModifier"}},
                 "rubber_band": {"pen": {"color": "blue"}, "mode": "rect_rubber_band"},
                 "tracker": {"mode": "always_on", "formatting_x_axis": "time",
                             "options": {"precision": 3}}},
        "plain": {"class": "picker", "x_axis": "bottom", "y_axis": "left",
                  "rubber_band": {"mode": "no_such_band"}, "tracker": {"pen": {}}},
        "badAxis": {"class": "picker", "x_axis": "middle", "y_axis": "left"},
        "noClass": {"x_axis": "bottom", "y_axis": "left"}
    })")}});
    EXPECT_EQ(ToolIdsOf(tools, "picker"), (QStringList{"full", "plain"}));
    const auto full = ToolOf<PickerSpecification>(tools, "picker", "full");
    EXPECT_TRUE(full->isEnabled());
    EXPECT_EQ(full->getAxesIdentification(), qMakePair(QwtPlot::xBottom, QwtPlot::yLeft));
    EXPECT_EQ(full->getKeyPattern().size(), 1);
    EXPECT_EQ(full->getMousePattern().size(), 1);
    EXPECT_FALSE(full->getRubberbandSpecification().isDefaultConstructed());
    EXPECT_EQ(full->getRubberbandSpecification().getRubberBand(), QwtPicker::RectRubberBand);
    const auto tracker = full->getTrackerSpecification();
    EXPECT_FALSE(tracker.isDefaultConstructed());
    // The tracker names no pen and is kept with a default one.
    EXPECT_EQ(tracker.getPen(), QPen());
    EXPECT_EQ(tracker.getDisplayMode(), QwtPicker::AlwaysOn);
    EXPECT_EQ(tracker.getFormatterIdForXAxis(), QStringLiteral("time"));
    EXPECT_EQ(tracker.getOption("precision"), QVariant(3.0));
    const auto plain = ToolOf<PickerSpecification>(tools, "picker", "plain");
    // no_such_band is no known mode, and the tracker of plain has a pen but no mode. Both are
    // ignored, and the picker stays.
    EXPECT_TRUE(plain->getRubberbandSpecification().isDefaultConstructed());
    EXPECT_TRUE(plain->getTrackerSpecification().isDefaultConstructed());
}

// Markers are lenient: an unknown line style, a wrong pen or an incomplete symbol falls back to a
// default and the marker is kept.
TEST(MarkerConverter, MarkersWithOptionsSymbolsAndIncludes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fromFile = folder.filePath("marker.json");
    WriteToolFile(fromFile, R"({"style": "Cross", "title": {"default": "%NAME%"}})");
    Testing::LogCapture capture;
    const auto tools = ConvertTools(QJsonObject{{"marker", JsonObjectFromText(R"({
            "a": {"title": {"default": "Marker A", "de_DE": "Markierung A"}, "style": "VLine",
                  "enabled": true, "x_axis_assigned": "bottom", "pen": {"width": "0"},
                  "symbol": {"style": "ellipse"},
                  "options": {"x_value_appconfig": "", "y_value_appconfig": "path.y",
                              "label_text": {}, "visible_appconfig": "path.v"}},
            "b": {"style": "Wavy", "symbol": {"brush": {"style": "SolidPattern"}}}
        })")}});
    const auto a = ToolOf<MarkerSpecification>(tools, "marker", "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getIdentification(), QStringLiteral("marker"));
    EXPECT_EQ(a->getLineStyle(), QwtPlotMarker::VLine);
    EXPECT_EQ(a->getXAssignedAxis(), QwtPlot::xBottom);
    // Only the x axis is named. axisCnt, which is no axis, reports the other as not assigned.
    EXPECT_EQ(a->getYAssignedAxis(), QwtPlot::axisCnt);
    // The width is a text and not a number, so the pen is rejected in favour of a default one.
    EXPECT_EQ(a->getPen(), QPen());
    EXPECT_TRUE(a->hasSymbol());
    // An empty attribute path counts as an option that was not given.
    EXPECT_FALSE(a->isOptionAvailable("x_value_appconfig"));
    EXPECT_EQ(a->getOptionById("y_value_appconfig"), QVariant(QStringLiteral("path.y")));
    // value() would give an empty map for a missing option too, so the next check is needed to
    // show that label_text was really stored.
    EXPECT_TRUE((a->getOptionById("label_text").value<QMap<QString, QString>>().isEmpty()));
    EXPECT_TRUE(a->isOptionAvailable("label_text"));
    EXPECT_EQ(a->getOptionById("visible_appconfig"), QVariant(QStringLiteral("path.v")));
    const auto b = ToolOf<MarkerSpecification>(tools, "marker", "b");
    EXPECT_EQ(b->getLineStyle(), QwtPlotMarker::NoLine);
    // A symbol with a brush but no style does not count as a symbol.
    EXPECT_FALSE(b->hasSymbol());

    // Here the include stands inside the marker section: c-file gives the tool c. The variables
    // also apply to the text of the included file.
    const auto included = ConvertTools(QJsonObject{{"marker", QJsonObject{{"c-file", fromFile}}}},
                                       {{"%NAME%", "From file"}});
    const auto c = ToolOf<MarkerSpecification>(included, "marker", "c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getLineStyle(), QwtPlotMarker::Cross);
    EXPECT_EQ(c->getTranslationByLanguage("en_US"), QStringLiteral("From file"));
}

// In these containers each tool brings its own title, unlike the grid, where one title covers all
// axes. A tool without a title is shown by its id.
TEST(MarkerConverter, MarkerPickerAndRulerContainersShowTheToolsOwnTitles)
{
    Testing::LogCapture capture; // tools without icons
    auto tools = ConvertTools(JsonObjectFromText(R"({
        "marker": {"a": {"title": {"default": "Marker A", "de_DE": "Markierung A"}},
                   "untitled": {}},
        "picker": {"p": {"class": "picker", "x_axis": "bottom", "y_axis": "left",
                         "title": {"en_US": "Cursor"}}},
        "ruler": {"r": {"title": {"default": "Ruler"}}}
    })"));
    const auto markers = tools->getToolContainerById("marker");
    EXPECT_EQ(markers->getTitleByLanguage("a", "en_US"), QStringLiteral("Marker A"));
    EXPECT_EQ(markers->getTitleByLanguage("a", "de_DE"), QStringLiteral("Markierung A"));
    EXPECT_EQ(markers->getTitleByLanguage("untitled", "en_US"), QStringLiteral("untitled"));
    EXPECT_EQ(tools->getToolContainerById("picker")->getTitleByLanguage("p", "en_US"),
              QStringLiteral("Cursor"));
    EXPECT_EQ(tools->getToolContainerById("ruler")->getTitleByLanguage("r", "en_US"),
              QStringLiteral("Ruler"));

    // The translator holds the tools weakly: once they are gone it answers nothing.
    const auto translator = markers->getTranslatorById("a");
    // markers is used again below, so it must not depend on this pointer for its own lifetime.
    tools.reset();
    EXPECT_EQ(translator("a", "en_US"), QString());
    // The translator's empty answer makes the container fall back to the id, as for untitled.
    EXPECT_EQ(markers->getTitleByLanguage("a", "en_US"), QStringLiteral("a"));
}

// A band without an active entry is enabled, but one whose active is no boolean is not. A missing
// or unknown orientation becomes horizontal.
TEST(RulerAndRangeBandConverters, MembersAndOptions)
{
    Testing::LogCapture capture;
    const auto tools = ConvertTools(JsonObjectFromText(R"({
        "ruler": {"r": {"style": "VLine", "x_axis_assigned": "bottom",
                        "options": {"tracker_text_style": "no_tracking_text",
                                    "formatting_x_axis": ""}}},
        "rangeband": {
            "plain": {},
            "off": {"active": false, "orientation": "vertical", "first_ruler_is_fixed": true,
                    "options": {"first_ruler_default_pos": 90.0,
                                "first_ruler_pos_value_appconfig": ""}},
            "odd": {"active": "no", "orientation": "diagonal"}
        }
    })"));
    const auto ruler = ToolOf<RulerSpecification>(tools, "ruler", "r");
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(ruler->getLineStyle(), QwtPlotMarker::VLine);
    EXPECT_EQ(ruler->getXAssignedAxis(), QwtPlot::xBottom);
    EXPECT_EQ(ruler->getYAssignedAxis(), QwtPlot::axisCnt);
    EXPECT_EQ(ruler->getOptionById("tracker_text_style"),
              QVariant(QStringLiteral("no_tracking_text")));
    EXPECT_FALSE(ruler->isOptionAvailable("formatting_x_axis"));

    struct Row
    {
        const char *id;
        bool enabled;
        Qt::Orientation orientation;
        bool firstFixed;
    };
    // plain shows the defaults, off sets all the members compared here, and odd has wrong values
    // and is kept all the same.
    const Row rows[] = {{"plain", true, Qt::Horizontal, false},
                        {"off", false, Qt::Vertical, true},
                        {"odd", false, Qt::Horizontal, false}};
    for (const auto &row : rows) {
        const auto band = ToolOf<RangeBandSpecification>(tools, "rangeband", row.id);
        ASSERT_NE(band, nullptr) << row.id;
        EXPECT_EQ(band->isEnabled(), row.enabled) << row.id;
        EXPECT_EQ(band->getBandOrientation(), row.orientation) << row.id;
        EXPECT_EQ(band->getFirstRulerIsFixed(), row.firstFixed) << row.id;
    }
    const auto off = ToolOf<RangeBandSpecification>(tools, "rangeband", "off");
    EXPECT_EQ(off->getOptionById("first_ruler_default_pos"), QVariant(90.0));
    EXPECT_FALSE(off->isOptionAvailable("first_ruler_pos_value_appconfig"));
}

// The orientation decides which rulers exist: two vertical ones, two horizontal ones or, for
// square, all four. A ruler without a usable pen of its own takes the border pen.
TEST(SquareRangeBandConverter, RulersFollowTheOrientation)
{
    Testing::LogCapture capture;
    const auto tools = ConvertTools(QJsonObject{{"squarerangeband", JsonObjectFromText(R"({
        "vertical": {"orientation": "vertical", "border_pen": {"color": "green"}},
        "square": {"orientation": "Square", "border_pen": {"color": "green"},
                   "first_vertical_ruler": {"mode": "sideways", "is_fixed": true},
                   "first_horizontal_ruler": {"pen": {"width": "0"}, "mode": "auto"},
                   "second_horizontal_ruler": {"pen": {}}},
        "horizontal": {"orientation": "horizontal",
                       "first_vertical_ruler": {"mode": "auto"}},
        "unknown": {"orientation": "round"},
        "twoPatterns": {"orientation": "vertical",
                        "mouse_pattern": {"mouse_select_1": {"button": "LeftButton",
                                                             "modifier": "NoModifier"},
                                          "mouse_select_2": {"button": "RightButton",
                                                             "modifier": "NoModifier"}}}
    })")}});
    // Dropped are unknown, for its orientation, and twoPatterns, which has two mouse patterns.
    // Square is accepted despite its capital letter.
    EXPECT_EQ(ToolIdsOf(tools, "squarerangeband"),
              (QStringList{"horizontal", "square", "vertical"}));

    const auto vertical =
        ToolOf<SquareRangeBandSpecification>(tools, "squarerangeband", "vertical");
    EXPECT_EQ(vertical->getRulerSpecifications().keys(),
              (QList<RangeBandRulerRole>{FirstVerticalRuler, SecondVerticalRuler}));
    // The JSON mentions neither ruler, so these are the defaults: on, movable and drawn with the
    // border pen.
    for (const auto role : {FirstVerticalRuler, SecondVerticalRuler}) {
        EXPECT_EQ(vertical->getModeForRuler(role), RulerModeOn);
        EXPECT_FALSE(vertical->getIsFixedForRuler(role));
        EXPECT_EQ(vertical->getPenForRuler(role).color(), QColor("green"));
    }
    EXPECT_TRUE(vertical->isEnabled());

    const auto square = ToolOf<SquareRangeBandSpecification>(tools, "squarerangeband", "square");
    EXPECT_EQ(square->getRulerSpecifications().size(), 4);
    // An unknown mode switches the ruler off, whereas a ruler without a mode is on. The is_fixed
    // entry beside it still counts.
    EXPECT_EQ(square->getModeForRuler(FirstVerticalRuler), RulerModeOff);
    EXPECT_TRUE(square->getIsFixedForRuler(FirstVerticalRuler));
    EXPECT_EQ(square->getModeForRuler(FirstHorizontalRuler), RulerModeAuto);
    // The ruler's own pen has a text as its width and is rejected, so the green border pen is
    // used.
    EXPECT_EQ(square->getPenForRuler(FirstHorizontalRuler).color(), QColor("green"));
    // An empty pen object is valid and wins over the border pen.
    EXPECT_EQ(square->getPenForRuler(SecondHorizontalRuler), QPen());

    const auto horizontal =
        ToolOf<SquareRangeBandSpecification>(tools, "squarerangeband", "horizontal");
    // The first_vertical_ruler entry does not fit a horizontal band and adds no role.
    EXPECT_EQ(horizontal->getRulerSpecifications().keys(),
              (QList<RangeBandRulerRole>{FirstHorizontalRuler, SecondHorizontalRuler}));
}

} // namespace
} // namespace SorvindTests
