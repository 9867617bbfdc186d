/*
 * Runs the diagram tools against a real plot and the application's attribute tree: rulers, bands,
 * grid, legend, series export, zoomer and distance picker. Where a whole diagram is needed,
 * ToolDiagram builds it; its callback creates attributes before the diagram exists and returns the
 * JSON of the tools. A test then changes one side, by writing an attribute or by simulated mouse
 * input, and watches the other. Notifications of attribute changes arrive later than the write, so
 * their effects are awaited with WaitUntil, and a check that nothing happened first waits for
 * something that comes after it. Pictures are judged by pixel colours and saved as screenshots.
 */
#include "ToolDiagram.h"

#include <Series/CurveData.h>
#include <Shared/Diagrams/Specification/ToolContainerSpecificiation.h>
#include <ToolsProvider/utils/Picker/CustomPickers.h>
#include <ToolsProvider/utils/RangeBand/RangeBand.h>
#include <ToolsProvider/utils/RangeBand/SquareRangeBand.h>
#include <ToolsProvider/utils/Ruler/Ruler.h>
#include <ToolsProvider/utils/Ruler/RulerPickerBase.h>
#include <Widgets/DiagramSettingsWidget.h>
#include <Widgets/DistancePickerEditWidget.h>
#include <Widgets/GridEditWidget.h>
#include <Widgets/LegendEditWidget.h>
#include <Widgets/SeriesDataExportWidget.h>
#include <utils/ExportFolder.h>

#include "Testing/LogCapture.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <qwt_legend.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_intervalcurve.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_zoomer.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>

#include <gtest/gtest.h>

#include <functional>

namespace SorvindTests {
namespace {

using SorvindTesting::AnsweredFolderDialog;
using SorvindTesting::ClickBox;
using SorvindTesting::CountPixels;
using SorvindTesting::JsonObjectFromText;
using SorvindTesting::OpenSettingsPanel;
using SorvindTesting::PathOf;
using SorvindTesting::PublishedTestRepositories;
using SorvindTesting::Read;
using SorvindTesting::SaveShot;
using SorvindTesting::ToolDiagram;
using SorvindTesting::WidgetOf;
using ToolsProvider::utils::RangeBand::RangeBand;
using ToolsProvider::utils::RangeBand::SquareRangeBand;
using ToolsProvider::utils::Ruler::Ruler;

// A mapper that counts what reaches its two handlers.
class CountingMapper : public ::utils::DiagramComponentAttributesMapper
{
public:
    // The id is a path: first the tool id, then the name of the property, such as t and visible.
    void onPropertyChange(const QStringList &id, const QVariant &value) override
    {
        properties << qMakePair(id, value);
    }
    void onEnableStateChange(const QString &toolId, bool value) override
    {
        enableStates << qMakePair(toolId, value);
    }
    // Entries stay in the order of arrival. A test clears the lists before a write, so that what
    // it finds belongs to that write.
    QList<QPair<QStringList, QVariant>> properties;
    QList<QPair<QString, bool>> enableStates;
};

// Follows one tool, t, through two initialisations, two calls of setProperty and three writes made
// directly to the attribute tree, as any other client could make them.
TEST(DiagramComponentAttributesMapper, MirrorsToolsAndRoutesChangesByWhatWasBound)
{
    ASSERT_TRUE(Testing::AppConfig());
    const auto context = SorvindTesting::NewContext();
    const auto path = [&](const QStringList &elements) { return PathOf(context, 4, elements); };
    CountingMapper mapper;
    // Each recorded signal has the id list as argument 0 and the value as argument 1.
    QSignalSpy changed(&mapper, &::utils::DiagramComponentAttributesMapper::propertyChanged);

    // A second initialisation of a tool gives it a second uuid; the smaller one names it.
    mapper.initializeComponentAttributes(context, {}, {{"t", true}});
    // The same tool again, now disabled and with a property. The later call wins: enabled reads
    // false below although the first call gave true.
    mapper.initializeComponentAttributes(context, {{{"t", "visible"}, false}}, {{"t", false}});
    const QStringList uuids = mapper.getUuids();
    // Fatal on failure, because first() and last() below need entries in the list.
    ASSERT_EQ(uuids.size(), 2);
    EXPECT_LT(uuids.first(), uuids.last());
    for (const QString &uuid : uuids)
        EXPECT_EQ(mapper.getToolIdByUuid(uuid), "t");
    EXPECT_EQ(mapper.getUuidByToolId("t"), uuids.first());
    // Leaves open which of the two uuids the attribute holds; it only has to be one of them.
    EXPECT_TRUE(uuids.contains(
        Testing::ReadAttribute(Testing::AppConfig(), path({"t", "uuid"})).toString()));
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), path({"t", "enabled"})), false);
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), path({"t", "visible"})), false);

    {
        Testing::LogCapture capture;
        // The enabled state can't be set as a property. The capital E shows that the name is
        // compared without regard to letter case, and the message gives it in small letters. The
        // attribute must keep its false.
        mapper.setProperty({"t", "Enabled"}, true);
        EXPECT_TRUE(capture.contains("DiagramComponentAttributesMapper::setProperty(const "
                                     "QStringList &id, const QVariant &value) could not set "
                                     "property with name 'enabled'."));
        EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), path({"t", "enabled"})), false);
    }
    mapper.setProperty({"t", "visible"}, true);
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), path({"t", "visible"})), true);

    // Writes by anybody: a uuid reaches only the signal, with an empty id; the enabled state and
    // properties reach their handlers, a property bound twice once.
    QTest::qWait(50);
    // Waits for the condition and then 50 ms more, so that an unwanted second notification has
    // time to show up before the lists are checked. The result is that of the condition, so a
    // timeout still fails the caller.
    const auto settled = [&](const std::function<bool()> &done) {
        const bool reached = Testing::WaitUntil(done);
        QTest::qWait(50);
        return reached;
    };
    changed.clear();
    mapper.properties.clear();
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), path({"t", "uuid"}), "{x}"));
    ASSERT_TRUE(settled([&] { return !changed.isEmpty(); }));
    EXPECT_EQ(changed.first().at(0).toStringList(), QStringList());
    EXPECT_EQ(changed.first().at(1), QVariant("{x}"));
    EXPECT_TRUE(mapper.properties.isEmpty());
    mapper.enableStates.clear();
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), path({"t", "enabled"}), true));
    ASSERT_TRUE(settled([&] { return !mapper.enableStates.isEmpty(); }));
    EXPECT_EQ(mapper.enableStates.first(), qMakePair(QString("t"), true));
    // A change of the enabled state must not reach the property handler as well.
    EXPECT_TRUE(mapper.properties.isEmpty());
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), path({"t", "visible"}), false));
    ASSERT_TRUE(settled([&] { return !mapper.properties.isEmpty(); }));
    // Comparing the whole list checks the number of calls too: a second call for the same write
    // would make it longer.
    EXPECT_EQ(mapper.properties,
              (QList<QPair<QStringList, QVariant>>{{QStringList{"t", "visible"}, false}}));

    // Without a context nothing is written.
    mapper.initializeComponentAttributes(nullptr, {{{"u", "visible"}, true}}, {{"u", true}});
    // The last initialisation sets the context even when it is null, while the uuids of the
    // earlier ones stay.
    EXPECT_EQ(mapper.getContext(), nullptr);
    // Looks for the attribute itself and not for its value, so a missing attribute can't be
    // confused with an empty one.
    EXPECT_FALSE(
        Testing::AppConfig()->getAttributesQueryInterface()->getAttribute(path({"u", "enabled"})));
    EXPECT_EQ(mapper.getUuids(), uuids);
}

// Initialising fails without a name or without a context, and the nameless provider is left
// without a plot. A failure is not final: grid is refused with a null context and then accepted
// with a real one.
TEST(ToolProvider, WithoutIdentificationItNeverInitialisesAndWithoutToolsItGivesItsOwnTitle)
{
    QwtPlot plot;
    const auto context = SorvindTesting::NewContext();
    // Braces, because with round brackets the compiler would read this line as the declaration of
    // a function.
    ToolsProvider::GridProvider nameless{QString()};
    EXPECT_FALSE(nameless.initializeToolProvider(context, &plot));
    EXPECT_FALSE(nameless.isValid());
    EXPECT_EQ(nameless.getPlot(), nullptr);
    ToolsProvider::GridProvider grid{"grid"};
    EXPECT_FALSE(grid.initializeToolProvider(nullptr, &plot));
    EXPECT_TRUE(grid.initializeToolProvider(context, &plot));
    EXPECT_EQ(grid.getPlot(), &plot);
    // No tool was merged, so an unknown id gives the provider's own name, whatever the language.
    EXPECT_EQ(grid.getTitleByLanguage("any", "de_DE"), grid.getName());
    EXPECT_TRUE(grid.uninitializeToolProvider());
    EXPECT_EQ(grid.getPlot(), nullptr);
    // Uninitialising gives up the plot but keeps the context.
    EXPECT_EQ(grid.getContext(), context);
}

// Checks both directions of the binding: a written attribute moves the ruler, and a drag of the
// ruler writes the attribute.
TEST(RulerProvider, PositionFollowsItsAttributeAndADragWritesIt)
{
    ToolDiagram test("ruler_position", [](ToolDiagram &self) {
        // Runs inside ToolDiagram's constructor, where id and published are ready but diagram is
        // still null. So path() can be used here, while plot() would give null. Creating the
        // attribute now lets the ruler start at 3.5.
        EXPECT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), self.path({"y"}), 3.5));
        return QJsonObject{
            {"ruler",
             QJsonObject{{"h", QJsonObject{{"style", "HLine"},
                                           {"y_axis_assigned", "left"},
                                           {"enabled", true},
                                           {"icon", ""},
                                           {"options", QJsonObject{{"y_value_appconfig",
                                                                    self.path({"y"})}}}}}}}};
    });
    ASSERT_EQ(test.rulers().size(), 1);
    Ruler *ruler = test.rulers().first();
    EXPECT_EQ(ruler->getPosition(), 3.5);

    // A text is no position; the number written after it is.
    EXPECT_TRUE(
        Testing::WriteAttribute(Testing::AppConfig(), test.path({"y"}), QStringLiteral("high")));
    // Follows the text without a wait. Once the ruler stands at 40, the text has been dealt with
    // too and has done no lasting harm.
    EXPECT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), test.path({"y"}), 40.0));
    EXPECT_TRUE(Testing::WaitUntil([&] { return ruler->getPosition() == 40.0; }));

    // The ruler is a horizontal line at 40. The 5.0 is just a place to grip it, halfway along the
    // bottom axis.
    const QPoint line = test.pixel(5.0, 40.0);
    // Grips the line and pulls it up by 30 and then 60 pixels. Pixel rows count downwards, so
    // moving up means a smaller y and a larger value.
    test.drag({line, line - QPoint(0, 30), line - QPoint(0, 60)});
    // What 60 pixels are worth depends on the height of the canvas, so the expected value comes
    // from the plot's own scale and not from a fixed number.
    const double dragged = test.plot()->invTransform(QwtPlot::yLeft, line.y() - 60);
    EXPECT_NEAR(ruler->getPosition(), dragged, 1e-9);
    // The ruler moves during the drag and is checked at once, but the attribute may follow later
    // and needs a wait.
    EXPECT_TRUE(Testing::WaitUntil([&] { return Read(test.path({"y"})) == QVariant(dragged); }));
}

// Two things decide whether a line shows: the enabled state of its tool and the attribute named by
// visible_appconfig. If that attribute does not exist, the line stays hidden. A cross consists of
// two lines that must switch together.
TEST(RulerProvider, VisibilityFollowsItsAttributeAndTheEnabledStateSwitchesEveryLine)
{
    ToolDiagram test("ruler_visible", [](ToolDiagram &self) {
        EXPECT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), self.path({"shown"}), true));
        return QJsonObject{
            {"ruler", JsonObjectFromText(QString(R"({
            "a_missing": {"style": "HLine", "y_axis_assigned": "left", "enabled": true,
                          "icon": "", "options": {"visible_appconfig": "%1"}},
            "b_cross": {"style": "Cross", "x_axis_assigned": "bottom", "y_axis_assigned": "left",
                        "enabled": true, "icon": "", "options": {"visible_appconfig": "%2"}}
        })")
                                             .arg(self.path({"nothing"}), self.path({"shown"}))
                                             .toUtf8())}};
    });
    const QList<Ruler *> rulers = test.rulers();
    // One line for a_missing and two for b_cross. The names begin with a and b because the indices
    // below rely on the order of the ids.
    ASSERT_EQ(rulers.size(), 3);
    // In the order of the tool ids, the horizontal line of a cross first.
    EXPECT_FALSE(rulers.at(0)->isVisible());
    EXPECT_TRUE(rulers.at(1)->isVisible());
    EXPECT_TRUE(rulers.at(2)->isVisible());

    // One attribute serves both lines of the cross. It goes off and on again while shown stays
    // true, so the enabled state alone has to hide them and bring them back.
    const QString enabled = test.toolPath({"ruler", "b_cross", "enabled"});
    EXPECT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), enabled, false));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return !rulers.at(1)->isVisible() && !rulers.at(2)->isVisible(); }));
    EXPECT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), enabled, true));
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return rulers.at(1)->isVisible() && rulers.at(2)->isVisible(); }));

    // Now the other way round: enabled stays true and the visibility attribute turns false.
    EXPECT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), test.path({"shown"}), false));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return !rulers.at(1)->isVisible() && !rulers.at(2)->isVisible(); }));
    // None of the switching concerned this ruler, whose visibility attribute still does not exist.
    EXPECT_FALSE(rulers.at(0)->isVisible());
}

// Adds rulers to a running diagram by writing JSON to its add attribute. Each row puts a ruler
// with a wrong axis beside a valid one, ok0 to ok2. Read back, the attribute must name only the
// valid one, so a refused ruler does not take its neighbour with it.
TEST(RulerProvider, LinesOnAxesOfTheWrongDirectionAreRefusedWithTheirWarnings)
{
    // Starts without tools, so the rulers come only from the writes below.
    ToolDiagram test("ruler_axes", [](ToolDiagram &) { return QJsonObject(); });
    ASSERT_TRUE(test.diagram);
    const QString add = test.toolPath({"add"});
    const QString prefix = "RulerProvider::initialize(): Ruler style is ";
    const struct
    {
        // One member of a JSON object, key and value without the outer braces; it takes the place
        // of %1 in the text written below.
        const char *tool;
        // In the order of logging. A cross with two wrong axes warns twice, first for y and then
        // for x.
        QStringList warnings;
    } rows[] = {
        {R"("h": {"style": "HLine", "y_axis_assigned": "bottom", "icon": ""})",
         {prefix + "horizontal but no valid y_axis_assignedwas defined"}},
        {R"("v": {"style": "VLine", "x_axis_assigned": "left", "icon": ""})",
         {prefix + "vertical but no valid x_axis_assignedwas defined"}},
        {R"("c": {"style": "Cross", "x_axis_assigned": "right", "y_axis_assigned": "top",
                  "icon": ""})",
         {prefix + "cross but no valid y_axis_assignedwas defined",
          prefix + "cross but no valid x_axis_assignedwas defined"}},
    };
    int index = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.tool);
        // A new capture for each row, so that warnings of the rows before are not counted again.
        Testing::LogCapture capture;
        const QString ok = QString("ok%1").arg(index++);
        ASSERT_TRUE(Testing::WriteAttribute(
            Testing::AppConfig(), add,
            QString(R"({"ruler": {%1, "%2": {"style": "VLine", "x_axis_assigned": "bottom",
                                          "icon": ""}}})")
                .arg(row.tool, ok)));
        ASSERT_TRUE(Testing::WaitUntil([&] { return Read(add).toString().contains(ok); }));
        const QJsonObject answer = QJsonDocument::fromJson(Read(add).toString().toUtf8())
                                       .object()
                                       .value("ruler")
                                       .toObject();
        EXPECT_EQ(answer.keys(), QStringList{ok});
        QStringList warnings;
        // Takes only the messages that start with the provider's name, so other log output during
        // the write does not disturb the comparison.
        for (const auto &message : capture.messages()) {
            if (message.text.startsWith("RulerProvider::"))
                warnings << message.text;
        }
        EXPECT_EQ(warnings, row.warnings);
    }
}

// A vertical range band "b" on the bottom axis whose attributes lie below the diagram's "band".
QJsonObject RangeBandTools(const ToolDiagram &self, const QJsonObject &options)
{
    // The caller's options come first and the base path is inserted last, so it would replace an
    // appconfig_base_path among them. The base path is the folder of the band's attributes: the
    // first ruler's position is first_ruler_pos below band.
    QJsonObject all = options;
    all.insert("appconfig_base_path", self.path({"band"}));
    return QJsonObject{
        {"rangeband", QJsonObject{{"b", QJsonObject{{"orientation", "vertical"},
                                                    {"x_axis_assigned", "bottom"},
                                                    {"title", QJsonObject{{"default", "Band"}}},
                                                    {"icon", ""},
                                                    {"options", all}}}}}};
}

// Runs the same set-up without and with a stored position of the first ruler. The default from the
// options, 3.0, replaces the 0.0 in the default attribute in both runs. The second ruler has no
// default and takes the 8.0 of its attribute.
TEST(RangeBandProvider, DefaultPlacesTheRulerAndCreatesOnlyAMissingPosition)
{
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        // The two runs use different diagram names and so different attribute paths; a position
        // left by one can't reach the other.
        ToolDiagram test(stored ? "band_stored" : "band_missing", [stored](ToolDiagram &self) {
            EXPECT_TRUE(Testing::CreateAttribute(
                Testing::AppConfig(), self.path({"band", "first_ruler_default_pos"}), 0.0));
            if (stored) {
                EXPECT_TRUE(Testing::CreateAttribute(Testing::AppConfig(),
                                                     self.path({"band", "first_ruler_pos"}), 7.0));
            }
            EXPECT_TRUE(Testing::CreateAttribute(Testing::AppConfig(),
                                                 self.path({"band", "second_ruler_pos"}), 8.0));
            return RangeBandTools(self, {{"first_ruler_default_pos", 3.0}});
        });
        auto *band = test.band<RangeBand>();
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(Read(test.path({"band", "first_ruler_default_pos"})), QVariant(3.0));
        // The case to remember: a stored 7.0 stays in the attribute although the ruler itself is
        // placed at 3.0. Only where no position existed is the default written as one.
        EXPECT_EQ(Read(test.path({"band", "first_ruler_pos"})), QVariant(stored ? 7.0 : 3.0));
        EXPECT_EQ(band->getFirstRulerPosition(), 3.0);
        // Without a default the ruler starts where its attribute says.
        EXPECT_EQ(band->getSecondRulerPosition(), 8.0);
    }
}

// A drag writes the position to its attribute, and the notification of that write comes back to
// the band. This echo must neither move the ruler nor send firstRulerChanged again, which the
// signal count and the unchanged position show.
TEST(RangeBandProvider, DragWritesThePositionWhoseEchoMovesNothingAndVisibleSwitchesTheBand)
{
    ToolDiagram test("band_drag", [](ToolDiagram &self) {
        EXPECT_TRUE(
            Testing::CreateAttribute(Testing::AppConfig(), self.path({"band", "visible"}), true));
        return RangeBandTools(
            self, {{"first_ruler_default_pos", 2.0}, {"second_ruler_default_pos", 6.0}});
    });
    auto *band = test.band<RangeBand>();
    ASSERT_NE(band, nullptr);
    QSignalSpy moved(band, &RangeBand::firstRulerChanged);
    // The rulers of a vertical band stand upright, so 2.0 is the line itself, and 50.0 is just a
    // height halfway up the plot.
    const QPoint line = test.pixel(2.0, 50.0);
    test.drag({line, line + QPoint(20, 0), line + QPoint(40, 0)});
    // The first point only grips the line; each of the two points after it gives one signal.
    ASSERT_EQ(moved.count(), 2);
    // Kept so that the position after the echo can be compared with this very number and not just
    // with a near one.
    const double dragged = band->getFirstRulerPosition();
    EXPECT_NEAR(dragged, test.plot()->invTransform(QwtPlot::xBottom, line.x() + 40), 1e-9);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return Read(test.path({"band", "first_ruler_pos"})) == QVariant(dragged);
    }));

    // Notifications arrive in order: once the band is switched off, the echo has been handled.
    EXPECT_TRUE(
        Testing::WriteAttribute(Testing::AppConfig(), test.path({"band", "visible"}), false));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !band->isActive(); }));
    EXPECT_EQ(band->getFirstRulerPosition(), dragged);
    EXPECT_EQ(moved.count(), 2);

    // A written position moves the ruler without a signal.
    EXPECT_TRUE(Testing::WriteAttribute(Testing::AppConfig(),
                                        test.path({"band", "second_ruler_pos"}), 9.0));
    EXPECT_TRUE(Testing::WaitUntil([&] { return band->getSecondRulerPosition() == 9.0; }));
    EXPECT_EQ(moved.count(), 2);
}

// A horizontal band still gets position attributes for all four rulers, though only the two
// horizontal ones move anything. Writes to the vertical positions are accepted and have no effect.
// A visible attribute is not created for the band.
TEST(SquareRangeBandProvider, HorizontalBandBindsAllFourRolesAndTheMissingOnesChangeNothing)
{
    ToolDiagram test("square_horizontal", [](ToolDiagram &self) {
        return QJsonObject{
            {"squarerangeband",
             QJsonObject{
                 {"sq",
                  QJsonObject{
                      {"orientation", "horizontal"},
                      {"y_axis_assigned", "left"},
                      {"icon", ""},
                      {"options", QJsonObject{{"appconfig_base_path", self.path({"square"})},
                                              {"first_horizontal_ruler_default_pos", 20.0},
                                              {"second_horizontal_ruler_default_pos", 60.0}}}}}}}};
    });
    auto *band = test.band<SquareRangeBand>();
    ASSERT_NE(band, nullptr);
    // The rectangle is in axis units, so bottom is the smaller value, 20, and top the larger, 60.
    EXPECT_EQ(band->getRange().bottom(), 20.0);
    EXPECT_EQ(band->getRange().top(), 60.0);
    for (const char *key : {"first_horizontal_ruler_pos", "second_horizontal_ruler_pos",
                            "first_vertical_ruler_pos", "second_vertical_ruler_pos"})
        EXPECT_TRUE(Testing::AppConfig()->getAttributesQueryInterface()->getAttribute(
            test.path({"square", key})))
            << key;
    EXPECT_FALSE(Testing::AppConfig()->getAttributesQueryInterface()->getAttribute(
        test.path({"square", "visible"})));

    QList<double> signalled;
    // One list collects all four signals, as a written position must not send any of them. A
    // single loop can connect them because they share one signature.
    for (const auto signal : {&SquareRangeBand::firstHorizontalRulerChanged,
                              &SquareRangeBand::secondHorizontalRulerChanged,
                              &SquareRangeBand::firstVerticalRulerChanged,
                              &SquareRangeBand::secondVerticalRulerChanged})
        QObject::connect(band, signal, [&](double position) { signalled << position; });
    // The vertical positions are written first and the horizontal one last. Once the bottom edge
    // has reached 30, the earlier notifications have been handled too, so the zeros checked below
    // are not simply read too early.
    EXPECT_TRUE(Testing::WriteAttribute(Testing::AppConfig(),
                                        test.path({"square", "first_vertical_ruler_pos"}), 5.0));
    EXPECT_TRUE(Testing::WriteAttribute(Testing::AppConfig(),
                                        test.path({"square", "second_vertical_ruler_pos"}), 7.0));
    EXPECT_TRUE(Testing::WriteAttribute(Testing::AppConfig(),
                                        test.path({"square", "first_horizontal_ruler_pos"}), 30.0));
    EXPECT_TRUE(Testing::WaitUntil([&] { return band->getRange().bottom() == 30.0; }));
    EXPECT_EQ(band->getRulerPosition(Shared::Diagrams::FirstVerticalRuler), 0.0);
    EXPECT_EQ(band->getRulerPosition(Shared::Diagrams::SecondVerticalRuler), 0.0);
    EXPECT_EQ(band->getRange().left(), 0.0);
    EXPECT_EQ(band->getRange().right(), 0.0);
    EXPECT_TRUE(signalled.isEmpty());
}

// Removing a tool by its uuid takes all its lines and items off the plot, and a band's
// attribute folder with them; the provider left without tools is dropped.
TEST(RulerAndBandProviders, RemovedToolTakesAllItsItemsAlong)
{
    const struct
    {
        const char *tool;
        // %1 takes the folder for the tool's attributes. The ruler's text has no %1, so the
        // replacement leaves it as it is.
        const char *json;
        const char *position; // an attribute in the tool's folder, if it has one
    } rows[] = {
        {"ruler",
         R"({"c": {"style": "Cross", "x_axis_assigned": "bottom", "y_axis_assigned": "left",
                   "enabled": true, "icon": ""}})",
         nullptr},
        {"rangeband",
         R"({"c": {"orientation": "horizontal", "y_axis_assigned": "left", "icon": "",
                   "options": {"appconfig_base_path": "%1"}}})",
         "first_ruler_pos"},
        {"squarerangeband",
         R"({"c": {"orientation": "square", "icon": "",
                   "options": {"appconfig_base_path": "%1"}}})",
         "first_horizontal_ruler_pos"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.tool);
        ToolDiagram test(QString("remove_%1").arg(row.tool), [&](ToolDiagram &self) {
            QString json = row.json;
            json.replace("%1", self.path({"folder"}));
            return QJsonObject{{row.tool, JsonObjectFromText(json.toUtf8())}};
        });
        // Holds for the bands too, since their edges are rulers on the plot.
        ASSERT_FALSE(test.rulers().isEmpty());
        // For the ruler, position is null and the result is false from the start, so the last wait
        // of the round ends at once.
        const auto exists = [&] {
            return row.position &&
                   Testing::AppConfig()->getAttributesQueryInterface()->getAttribute(
                       test.path({"folder", row.position}));
        };
        EXPECT_EQ(exists(), row.position != nullptr);
        // A tool is removed by its uuid, which the provider stored beside the tool's other
        // attributes, and not by its id.
        const QString uuid = Read(test.toolPath({row.tool, "c", "uuid"})).toString();
        ASSERT_FALSE(uuid.isEmpty());
        ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), test.toolPath({"remove"}), uuid));
        // Only the series stays.
        EXPECT_TRUE(Testing::WaitUntil([&] { return test.plot()->itemList().size() == 1; }));
        // Removing the attributes is a step apart from clearing the plot, so it gets a wait of its
        // own.
        EXPECT_TRUE(Testing::WaitUntil([&] { return !exists(); }));
    }
}

// Writes a picture of a diagram with a ruler, a range band and a square range band to the test
// output folder, and finds the bands' brushes where the bands stand.
TEST(DiagramTools, RulersAndBandsAreDrawnOnTheCanvas)
{
    // The range band covers 1 to 3 on the bottom axis, the square band 6 to 9 by 20 to 50, and the
    // ruler crosses at 80, so each can be probed away from the others. Both brushes have an alpha
    // of 0x80, about half, and mix with the background; that is why the checks compare colour
    // channels and not exact colours.
    ToolDiagram test("tools_picture", [](ToolDiagram &self) {
        EXPECT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), self.path({"y"}), 80.0));
        return JsonObjectFromText(QString(R"({
            "ruler": {"r": {"style": "HLine", "y_axis_assigned": "left", "enabled": true,
                            "icon": "", "pen": {"color": "#c00000", "width": 2},
                            "options": {"y_value_appconfig": "%1"}}},
            "rangeband": {"b": {"orientation": "vertical", "x_axis_assigned": "bottom", "icon": "",
                                "range_band_brush": {"style": "SolidPattern",
                                                     "color": "#8000c000"},
                                "options": {"first_ruler_default_pos": 1.0,
                                            "second_ruler_default_pos": 3.0}}},
            "squarerangeband": {"s": {"orientation": "square", "icon": "",
                                      "x_axis_assigned": "bottom", "y_axis_assigned": "left",
                                      "range_band_brush": {"style": "SolidPattern",
                                                           "color": "#800000ff"},
                                      "border_pen": {"color": "#000080", "width": 2},
                                      "first_horizontal_ruler": {"mode": "off"},
                                      "second_horizontal_ruler": {"mode": "off"},
                                      "first_vertical_ruler": {"mode": "on"},
                                      "second_vertical_ruler": {"mode": "on"},
                                      "options": {"first_horizontal_ruler_default_pos": 20.0,
                                                  "second_horizontal_ruler_default_pos": 50.0,
                                                  "first_vertical_ruler_default_pos": 6.0,
                                                  "second_vertical_ruler_default_pos": 9.0}}}
        })")
                                      .arg(self.path({"y"}))
                                      .toUtf8());
    });
    ASSERT_TRUE(test.diagram);
    // One line of the ruler, two of the range band and four of the square band. The two rulers
    // with the mode off are counted as well, so the mode does not keep them off the plot.
    ASSERT_EQ(test.rulers().size(), 7);
    test.plot()->replot();
    const QImage canvas = test.plot()->canvas()->grab().toImage();
    // Takes axis units. The pixel is relative to the canvas, like the grabbed image, so no offset
    // is needed.
    const auto colourAt = [&](double x, double y) { return canvas.pixelColor(test.pixel(x, y)); };
    // This point lies in the range band, above the square band and the ruler. Half of a green of
    // 192 over white would give about 223 for green and 127 for red, well over the 50 asked for.
    EXPECT_GT(colourAt(2.0, 90.0).green(), colourAt(2.0, 90.0).red() + 50);
    // The middle of the square band: 7.5 between 6 and 9, 35 between 20 and 50.
    EXPECT_GT(colourAt(7.5, 35.0).blue(), colourAt(7.5, 35.0).red() + 50);
    // On the ruler's height, in the gap from 3 to 6 between the bands.
    EXPECT_GT(colourAt(5.0, 80.0).red(), 150);

    SaveShot(WidgetOf(test.diagram), QStringLiteral("rulers-and-bands"));
}

// Grid lines can be switched by the attribute of a level, by the two boxes in the panel and by the
// enabled attribute of the axis. Each may touch only its own lines, so each kind of line has a
// colour of its own that can be counted.
TEST(GridProvider, LineAttributesAndTheEditWidgetSwitchOnlyTheirOwnLines)
{
    // The same colours as in the JSON, where #00a000 is 0, 160, 0. Pixels count only on an exact
    // match, so a colour changed in one place alone brings its count to zero.
    const QColor bottomMajor(255, 0, 0), bottomMinor(0, 0, 255), leftMajor(0, 160, 0);
    ToolDiagram test("grid_lines", [](ToolDiagram &) {
        return QJsonObject{{"grid", JsonObjectFromText(R"({
            "bottom": {"major": {"enabled": true, "pen": {"color": "#ff0000"}},
                       "minor": {"enabled": true, "pen": {"color": "#0000ff"}}},
            "left": {"major": {"enabled": true, "pen": {"color": "#00a000"}}}
        })")}};
    });
    ASSERT_TRUE(test.diagram);
    EXPECT_EQ(test.plot()->itemList(QwtPlotItem::Rtti_PlotGrid).size(), 2);
    EXPECT_EQ(Read(test.toolPath({"grid", "bottom", "minor_enabled"})), QVariant(true));
    // The JSON gives the left grid no minor level, yet its attribute exists and is false.
    EXPECT_EQ(Read(test.toolPath({"grid", "left", "minor_enabled"})), QVariant(false));
    // Replots and grabs on each call, so that a wait sees fresh pictures. The checks below use the
    // positions in the list: 0 for bottom major, 1 for bottom minor and 2 for left major.
    const auto canvasCounts = [&] {
        test.plot()->replot();
        const QImage canvas = test.plot()->canvas()->grab().toImage();
        return QList<int>{CountPixels(canvas, bottomMajor), CountPixels(canvas, bottomMinor),
                          CountPixels(canvas, leftMajor)};
    };
    const QList<int> shown = canvasCounts();
    for (int count : shown)
        EXPECT_GT(count, 0);
    SaveShot(WidgetOf(test.diagram), "grid");

    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(),
                                        test.toolPath({"grid", "bottom", "minor_enabled"}), false));
    ASSERT_TRUE(Testing::WaitUntil([&] { return canvasCounts().at(1) == 0; }));
    // The two kinds of line that stay must have the very same counts as before; a line that moved
    // or changed colour would show here.
    EXPECT_EQ(canvasCounts(), (QList<int>{shown.at(0), 0, shown.at(2)}));

    // The panel: the bottom grid's minor box is unticked but shown while major lines are on.
    auto *panel = OpenSettingsPanel(test);
    ASSERT_NE(panel, nullptr);
    const auto editors = panel->findChildren<Widgets::GridEditWidget *>();
    ASSERT_EQ(editors.size(), 2);
    Widgets::GridEditWidget *bottom = nullptr;
    Widgets::GridEditWidget *left = nullptr;
    // The test relies on no order of the editors and tells them apart by their label. A label
    // without the word bottom counts as left.
    for (auto *editor : editors) {
        const QString label = editor->findChild<QLabel *>("labelAxisIdentification")->text();
        (label.contains("bottom", Qt::CaseInsensitive) ? bottom : left) = editor;
    }
    // Two editors of the same side would leave one of the pointers null.
    ASSERT_TRUE(bottom && left);
    auto *major = bottom->findChild<QCheckBox *>("chkEnableMajorGrid");
    auto *minor = bottom->findChild<QCheckBox *>("chkEnableMinorGrid");
    // The box follows its attribute, so it may not be ticked and usable as soon as the panel
    // opens.
    ASSERT_TRUE(Testing::WaitUntil([&] { return major->isChecked() && major->isEnabled(); }));
    EXPECT_FALSE(minor->isChecked());
    EXPECT_FALSE(minor->isHidden());
    ClickBox(minor);
    ASSERT_TRUE(Testing::WaitUntil([&] { return canvasCounts().at(1) > 0; }));
    ClickBox(major);
    // Without major lines the box for minor lines is hidden, but its setting is kept:
    // minor_enabled still reads true two checks further on.
    EXPECT_TRUE(minor->isHidden());
    ASSERT_TRUE(Testing::WaitUntil([&] { return canvasCounts().at(0) == 0; }));
    EXPECT_EQ(Read(test.toolPath({"grid", "bottom", "minor_enabled"})), QVariant(true));

    // Icons: the bottom grid's major lines stand upright, the left grid's lie (turned), and
    // lines a grid lacks take the background.
    const QImage bottomIcon =
        bottom->findChild<QLabel *>("lblIcon")->pixmap(Qt::ReturnByValue).toImage();
    const QImage leftIcon =
        left->findChild<QLabel *>("lblIcon")->pixmap(Qt::ReturnByValue).toImage();
    // Samples the start, the middle and the end of the 32 pixels, down column 9 in one icon and
    // along row 9 in the other. Equal colours there show a line right across the icon and its
    // direction.
    for (int along : {0, 15, 31}) {
        EXPECT_EQ(bottomIcon.pixelColor(9, along).rgb(), bottomMajor.rgb()) << along;
        EXPECT_EQ(leftIcon.pixelColor(along, 9).rgb(), leftMajor.rgb()) << along;
    }
    EXPECT_GT(CountPixels(bottomIcon, bottomMinor), 0);
    EXPECT_EQ(CountPixels(leftIcon, QColor(127, 127, 127)), 0);
    // Major lines and white must add up to all 32 * 32 = 1024 pixels, which leaves no room for a
    // third colour.
    EXPECT_EQ(CountPixels(leftIcon, leftMajor) + CountPixels(leftIcon, Qt::white), 32 * 32);

    // The enabled attribute hides the whole grid of its axis.
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(),
                                        test.toolPath({"grid", "left", "enabled"}), false));
    ASSERT_TRUE(Testing::WaitUntil([&] { return canvasCounts().at(2) == 0; }));
}

// Disabling takes the legend off the plot altogether, so legend() becomes null. Enabling inserts
// it again, and the side and the item mode have to be restored with it.
TEST(LegendProvider, EnabledAttributeRemovesTheLegendAndReinsertsItAtItsSide)
{
    ToolDiagram test("legend_side", [](ToolDiagram &) {
        return QJsonObject{{"legend", JsonObjectFromText(R"({
            "position": "legend_bottom", "mode": "Checkable", "enabled": true})")}};
    });
    ASSERT_TRUE(test.diagram);
    const QString enabled = test.toolPath({"legend", "legend", "enabled"});
    // Looks the legend up on each call, because removing and inserting it makes an older pointer
    // useless. True only for a legend with the Checkable mode that starts below the canvas.
    const auto legendBelowCanvas = [&] {
        auto *legend = qobject_cast<QwtLegend *>(test.plot()->legend());
        if (!legend)
            return false;
        // The geometry is right only after the layout has run; without this a legend just inserted
        // could still report an older position.
        test.plot()->updateLayout();
        return legend->defaultItemMode() == QwtLegendData::Checkable &&
               legend->geometry().top() >= test.plot()->canvas()->geometry().bottom();
    };
    ASSERT_TRUE(legendBelowCanvas());
    EXPECT_EQ(Read(enabled), QVariant(true));
    SaveShot(WidgetOf(test.diagram), "legend");

    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), enabled, false));
    ASSERT_TRUE(Testing::WaitUntil([&] { return test.plot()->legend() == nullptr; }));
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), enabled, true));
    ASSERT_TRUE(Testing::WaitUntil(legendBelowCanvas));

    // Unticking "Show legend" in the panel writes the same attribute.
    auto *panel = OpenSettingsPanel(test);
    ASSERT_NE(panel, nullptr);
    auto *editor = panel->findChild<Widgets::LegendEditWidget *>();
    ASSERT_NE(editor, nullptr);
    auto *box = editor->findChild<QCheckBox *>("chkEnableLegend");
    // Needed before the click: clicking a box that is not ticked yet would tick it and leave the
    // legend on.
    ASSERT_TRUE(Testing::WaitUntil([&] { return box->isChecked() && box->isEnabled(); }));
    ClickBox(box);
    ASSERT_TRUE(Testing::WaitUntil([&] { return test.plot()->legend() == nullptr; }));
    EXPECT_EQ(Read(enabled), QVariant(false));
}

// For a legend_extern the enabled attribute can be written and keeps its value, but the plot never
// gets a legend of its own.
TEST(LegendProvider, ExternalLegendKeepsItsAttributeButNeverShows)
{
    ToolDiagram test("legend_extern", [](ToolDiagram &) {
        return QJsonObject{{"legend", JsonObjectFromText(R"({
            "position": "legend_extern", "mode": "ReadOnly", "enabled": false})")}};
    });
    ASSERT_TRUE(test.diagram);
    const QString enabled = test.toolPath({"legend", "legend", "enabled"});
    EXPECT_EQ(Read(enabled), QVariant(false));
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), enabled, true));
    // There is no visible change to wait for, so the attribute is awaited instead, and pending
    // events are handled before the plot is checked.
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(enabled) == QVariant(true); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(test.plot()->legend(), nullptr);
}

// A diagram of table curves with the given titles and a series export tool of the patterns.
struct ExportDiagram : ToolDiagram
{
    // The titles become the series s0, s1 and so on, which replace the single series of the base
    // class. All of them read the same table and so have the same samples.
    ExportDiagram(const QString &name, const QString &patterns, const QStringList &titles,
                  const QVector<double> &samples = {})
        : ToolDiagram(
              name,
              [patterns, samples](ToolDiagram &self) {
                  // The callback runs before the diagram is created, so the table is filled by the
                  // time the curves ask for data. The numbers alternate between x and y: four of
                  // them make two samples.
                  self.published.table->setSamples(samples, 1);
                  return QJsonObject{
                      {"series_data_export", QJsonObject{{"series", patterns}, {"enabled", true}}}};
              },
              SeriesOf(titles))
    {}
    // Static, because it supplies an argument for the base class constructor, when the object
    // itself does not exist yet.
    static QJsonObject SeriesOf(const QStringList &titles)
    {
        QJsonObject series;
        // QJsonObject keeps its keys sorted, and s10 comes before s2. The series follow the order
        // of the titles only up to ten of them.
        for (int i = 0; i < titles.size(); ++i)
            series.insert(QString("s%1").arg(i),
                          QJsonObject{{"x_axis", "bottom"},
                                      {"y_axis", "left"},
                                      {"title", QJsonObject{{"default", titles.at(i)}}},
                                      {"data", QJsonObject{{"provider", "table"}}}});
        return series;
    }
    QList<Widgets::SeriesDataExportWidget *> exportWidgets()
    {
        // Each call clicks the settings button, so a test calls this once and keeps the list.
        // Without a panel the list is empty.
        auto *panel = OpenSettingsPanel(*this);
        return panel ? panel->findChildren<Widgets::SeriesDataExportWidget *>()
                     : QList<Widgets::SeriesDataExportWidget *>();
    }
    // Waits until every curve holds the samples of the table.
    bool loaded(int samples)
    {
        // Items that are no curves are skipped. A curve whose data is of another type, or has
        // another number of samples, counts as not loaded yet.
        return Testing::WaitUntil([&] {
            for (auto *item : plot()->itemList()) {
                auto *curve = dynamic_cast<QwtPlotCurve *>(item);
                if (!curve)
                    continue;
                auto *data = dynamic_cast<Series::CurveData *>(curve->data());
                if (!data || data->getRawSampleCount() != samples)
                    return false;
            }
            return true;
        });
    }
};

QString ExportTitleOf(Widgets::SeriesDataExportWidget *widget)
{
    // The text includes its prefix, for example Series: U1.
    return widget->findChild<QLabel *>("lblTitle")->text();
}

QByteArray ReadFile(const QString &path)
{
    // The text for a file that can't be opened differs from all expected content, so such a file
    // can't pass for an empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Semicolons separate the patterns, and the empty one between them is skipped. U? asks for exactly
// one character after U: U1 fits, U10 is too long and u1 has the wrong letter case. V* takes V as
// well as Volt, since the star may match nothing.
TEST(SeriesDataExport, PatternsMatchWholeTitlesCaseSensitively)
{
    ExportDiagram test("export_patterns", "U?;;V*", {"U1", "U10", "u1", "V", "Volt"});
    ASSERT_TRUE(test.diagram);
    QStringList titles;
    const auto widgets = test.exportWidgets();
    for (auto *widget : widgets)
        titles << ExportTitleOf(widget);
    EXPECT_EQ(titles, (QStringList{"Series: U1", "Series: V", "Series: Volt"}));
    if (!widgets.isEmpty())
        SaveShot(widgets.first()->window(), "series-data-export");
}

// The title ../x would lead out of the folder if it were used as a path. In the file name it
// becomes .._x, followed by the time in seconds.
TEST(SeriesDataExport, WritesFixedRowsIntoAPlainNameInTheFolderAndReplacesAnEarlierFile)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // One level below the temporary root, so that a file written to the parent folder would end up
    // in the root, where the test looks for csv files at the end.
    const QString folder = root.filePath("exports");
    ASSERT_TRUE(QDir().mkpath(folder));
    ExportDiagram test("export_rows", "*", {"../x"}, {1.5, -2.0, 0.0, 0.0});
    ASSERT_TRUE(test.diagram);
    // Without this wait the export might run while the curve still has no samples.
    ASSERT_TRUE(test.loaded(2));
    const auto widgets = test.exportWidgets();
    ASSERT_EQ(widgets.size(), 1);
    auto *all = widgets.first()->findChild<QPushButton *>("btnExportAll");
    ASSERT_TRUE(all->isEnabled());

    // Older, longer files under the names of this second and the next 30, so that the export
    // meets one of them also on a slow machine.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList names;
    for (int second = 0; second <= 30; ++second) {
        names << QString(".._x %1.csv").arg(now.addSecs(second).toString("yyyy-MM-dd HH-mm-ss"));
        QFile old(QDir(folder).filePath(names.last()));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old;old\nold;old\nold;old\nold;old\n");
    }
    // Has to be in place before the click, because the export asks for its folder while the click
    // is handled.
    AnsweredFolderDialog dialog([folder] { return folder; });
    QTest::mouseClick(all, Qt::LeftButton);

    // Six decimals with a point, a semicolon between x and y, and a line break after each row, the
    // last one included.
    const QByteArray rows = "1.500000;-2.000000\n0.000000;0.000000\n";
    int written = 0;
    for (const QString &name : names)
        written += ReadFile(QDir(folder).filePath(name)) == rows ? 1 : 0;
    // Just one of the 31 prepared files may have the new content. With the next check, that the
    // number of files is unchanged, this shows that an old file was replaced and no extra one was
    // left behind.
    EXPECT_EQ(written, 1);
    // The names begin with a dot, so on some platforms they are listed only with QDir::Hidden.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), names.size());
    EXPECT_TRUE(QDir(root.path()).entryList({"*.csv"}, QDir::Files | QDir::Hidden).isEmpty());
    // Written at update point 15: the write returns before the value is stored.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return Read(PathOf(test.published.context, 0,
                           {"modules", "diagrams", "settings", "export_directory"})) ==
               QVariant(folder);
    }));
}

// An export fails in two ways here: its curve goes while it runs, and its file name is taken by a
// folder. After both there is no file, the status label shows and a message is logged.
TEST(SeriesDataExport, CurveRemovedDuringAnExportEndsItAndFailuresAreReported)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QVector<double> samples;
    // 200 points from x = 0 to 199 * 0.05 = 9.95 at the height 50. They all lie within the axes,
    // so the export of the visible part has rows to write.
    for (int i = 0; i < 200; ++i)
        samples << i * 0.05 << 50.0;
    ExportDiagram test("export_stop", "U", {"U"}, samples);
    ASSERT_TRUE(test.diagram);
    ASSERT_TRUE(test.loaded(200));
    const auto widgets = test.exportWidgets();
    ASSERT_EQ(widgets.size(), 1);
    auto *status = widgets.first()->findChild<QLabel *>("lblStatus");
    QwtPlotCurve *curve = nullptr;
    // Keeps the first curve found and passes over items of other kinds.
    for (auto *item : test.plot()->itemList())
        curve = curve ? curve : dynamic_cast<QwtPlotCurve *>(item);
    ASSERT_NE(curve, nullptr);
    {
        // The curve leaves the plot while the rows are written.
        AnsweredFolderDialog dialog([&] {
            // A timer of 0 ms fires only when events are processed again. So the curve is still on
            // the plot when the dialog answers and goes once the export is under way.
            QTimer::singleShot(0, test.plot(), [curve] { curve->detach(); });
            return folder.path();
        });
        Testing::LogCapture capture;
        QTest::mouseClick(widgets.first()->findChild<QPushButton *>("btnExportVisible"),
                          Qt::LeftButton);
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        EXPECT_FALSE(status->isHidden());
        EXPECT_TRUE(capture.contains("could not export"));
        // Detaching did not delete the curve, so it can return to the plot for the second case.
        curve->attach(test.plot());
    }
    {
        // Folders under the file's names of this second and the next ones cannot be replaced.
        const QDateTime now = QDateTime::currentDateTime();
        // Three names, because the clock may move on to the next second before the click is
        // handled.
        for (int second : {0, 1, 2})
            ASSERT_TRUE(QDir(folder.path())
                            .mkpath(QString("U %1.csv")
                                        .arg(now.addSecs(second).toString("yyyy-MM-dd HH-mm-ss"))));
        AnsweredFolderDialog dialog([&] { return folder.path(); });
        Testing::LogCapture capture;
        // The first case left the label shown. Hidden here, it can only be visible below because
        // of the second failure.
        status->hide();
        QTest::mouseClick(widgets.first()->findChild<QPushButton *>("btnExportAll"),
                          Qt::LeftButton);
        // Lists files only, so the folders made above do not count.
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        EXPECT_FALSE(status->isHidden());
        EXPECT_TRUE(capture.contains(folder.path()));
    }
}

// A diagram with one picker tool of the class, enabled, with a rectangle rubber band.
ToolDiagram PickerDiagram(const QString &name, const QString &pickerClass,
                          const QString &tracker = R"({"mode": "always_on"})")
{
    // Capturing by reference is enough, since the callback is used only inside the constructor.
    // The tracker text is put into the JSON as it stands, so it has to be a complete JSON value.
    return ToolDiagram(name, [&](ToolDiagram &) {
        return QJsonObject{{"picker", JsonObjectFromText(QString(R"({
            "p": {"class": "%1", "x_axis": "bottom", "y_axis": "left", "enabled": true,
                  "rubber_band": {"pen": {"color": "#ff8000"}, "mode": "rect_rubber_band"},
                  "tracker": %2}})")
                                                             .arg(pickerClass, tracker)
                                                             .toUtf8())}};
    });
}

QwtPlotZoomer *ZoomerOf(const ToolDiagram &test)
{
    // The zoomer is a child of the canvas and is found there without going through the provider.
    // The result is null once it has been deleted.
    return test.plot()->canvas()->findChild<QwtPlotZoomer *>();
}

QwtInterval BottomScale(const ToolDiagram &test)
{
    return test.plot()->axisScaleDiv(QwtPlot::xBottom).interval();
}

// queryToolProviders tells whether the tools allow a change on an axis. With the zoomer at its
// base, change 0 is allowed and 1 refused. Zoomed in, 0 is refused on the zoomer's own two axes
// and 1 is allowed. Change 2 is allowed both ways.
TEST(ZoomPicker, ZoomedAxisVetoesAutomaticRescalingUntilZoomedOut)
{
    ToolDiagram test = PickerDiagram("zoom_veto", "zoomer");
    ASSERT_TRUE(test.diagram);
    QwtPlotZoomer *zoomer = ZoomerOf(test);
    ASSERT_NE(zoomer, nullptr);
    // A zoomer at its base: rescaling allowed, change 1 refused.
    EXPECT_TRUE(test.diagram->queryToolProviders(0, int(QwtPlot::xBottom)));
    EXPECT_FALSE(test.diagram->queryToolProviders(1, int(QwtPlot::xBottom)));

    // Draws a rectangle from 2, 80 to 6, 20 by way of a point between. The bottom axis then shows
    // 2 to 6, give or take 0.05, since the mouse moves in whole pixels.
    test.drag({test.pixel(2, 80), test.pixel(4, 60), test.pixel(6, 20)});
    // Index 0 is the base of the zoom stack, so 1 means zoomed in once.
    ASSERT_EQ(zoomer->zoomRectIndex(), 1u);
    EXPECT_NEAR(BottomScale(test).minValue(), 2.0, 0.05);
    EXPECT_NEAR(BottomScale(test).maxValue(), 6.0, 0.05);
    const struct
    {
        int change;
        int axis;
        // Expected while zoomed in. The right axis is not one of the zoomer's, so change 0 stays
        // allowed there.
        bool allowed;
    } rows[] = {{0, QwtPlot::xBottom, false}, {0, QwtPlot::yLeft, false},
                {0, QwtPlot::yRight, true},   {1, QwtPlot::xBottom, true},
                {2, QwtPlot::xBottom, true},  {2, QwtPlot::yLeft, true}};
    for (const auto &row : rows) {
        EXPECT_EQ(test.diagram->queryToolProviders(row.change, row.axis), row.allowed)
            << row.change << " " << row.axis;
    }
    // Refreshes keep the zoom stack while zoomed in.
    test.diagram->replot();
    QCoreApplication::processEvents();
    // The base and one zoom. A refresh that set a new base would shorten the stack and lose the
    // view the user had chosen.
    EXPECT_EQ(zoomer->zoomStack().size(), 2);
    EXPECT_EQ(zoomer->zoomRectIndex(), 1u);

    // Goes straight back to the base, where the axis ends at 10 again and change 0 is allowed once
    // more.
    zoomer->zoom(0);
    EXPECT_TRUE(test.diagram->queryToolProviders(0, int(QwtPlot::xBottom)));
    EXPECT_TRUE(test.diagram->queryToolProviders(2, int(QwtPlot::xBottom)));
    EXPECT_NEAR(BottomScale(test).maxValue(), 10.0, 1e-9);
}

TEST(ZoomPicker, RemovedZoomerLeavesTheCanvasAndNoLongerZooms)
{
    ToolDiagram test = PickerDiagram("zoom_removed", "zoomer");
    ASSERT_TRUE(test.diagram);
    // A QPointer becomes null when its object is deleted, which is how the test sees that the
    // zoomer is gone.
    QPointer<QwtPlotZoomer> zoomer = ZoomerOf(test);
    ASSERT_TRUE(zoomer);
    const QString uuid = Read(test.toolPath({"picker", "p", "uuid"})).toString();
    ASSERT_FALSE(uuid.isEmpty());
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), test.toolPath({"remove"}), uuid));
    // Switched off with the tool at once, deleted later.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        // Objects passed to deleteLater() go only when their DeferredDelete event is handled.
        // Sending these events on each round of the wait lets that happen here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return zoomer.isNull();
    }));

    // The same drag zoomed to 2 to 6 in the test above. Without the zoomer the axis has to stay at
    // 0 to 10.
    test.drag({test.pixel(2, 80), test.pixel(4, 60), test.pixel(6, 20)});
    QCoreApplication::processEvents();
    EXPECT_NEAR(BottomScale(test).minValue(), 0.0, 1e-9);
    EXPECT_NEAR(BottomScale(test).maxValue(), 10.0, 1e-9);
    EXPECT_TRUE(test.diagram->queryToolProviders(0, int(QwtPlot::xBottom)));
}

// Exposes the tracker text of the position picker.
class TrackerTextPicker : public ToolsProvider::utils::CustomPlotPicker
{
public:
    using CustomPlotPicker::CustomPlotPicker;
    using CustomPlotPicker::trackerTextF;
};

// The rubber band decides which coordinates the tracker shows: x for a vertical line, y for a
// horizontal one, and both on two lines for a rectangle or no band at all. A specification with a
// default tracker leaves the tracker off.
TEST(TrackerPicker, TrackerTextFollowsTheRubberBandWithTheAxisLabels)
{
    SorvindTesting::TestPlot plot;
    const auto specification =
        std::make_shared<Shared::Diagrams::Specification::PickerSpecification>(
            "picker", "p", qMakePair(QwtPlot::xBottom, QwtPlot::yLeft), true,
            Shared::Diagrams::Specification::KeyPatternMap(),
            Shared::Diagrams::Specification::MousePatternMap(), QMap<QString, QString>(),
            Shared::Diagrams::Specification::RubberBandSpecification(),
            Shared::Diagrams::Specification::TrackerSpecification(), QIcon());
    TrackerTextPicker picker(plot.canvas(), specification);
    picker.applyPickerSpecification(SorvindTesting::NewContext());
    EXPECT_EQ(picker.trackerMode(), QwtPicker::AlwaysOff);
    const struct
    {
        QwtPicker::RubberBand band;
        const char *text;
    } rows[] = {{QwtPicker::VLineRubberBand, "20"},
                {QwtPicker::HLineRubberBand, "40"},
                {QwtPicker::RectRubberBand, "20\n40"},
                {QwtPicker::NoRubberBand, "20\n40"}};
    for (const auto &row : rows) {
        // All rows use the same picker, so the text has to follow the band set at the moment and
        // not the one it started with.
        picker.setRubberBand(row.band);
        EXPECT_EQ(picker.trackerTextF(QPointF(20, 40)).text(), QString(row.text)) << row.band;
    }
}

// One custom picker per tool of a known class; the distance picker alone brings edit widgets.
TEST(PickerProvider, KeepsAPickerPerKnownClassAndOffersTheDistanceWidgets)
{
    using namespace Shared::Diagrams::Specification;
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    QwtPlot plot;
    // Declared after the plot and the repositories, so it is destroyed before them and never
    // outlives what it was initialised with.
    ToolsProvider::PickerProvider provider("picker");
    ASSERT_TRUE(provider.initializeToolProvider(published.context, &plot));
    // Makes one picker for each class name, with the first letter as its id: z for zoomer, p for
    // picker, d for distance. Class names given together must therefore differ in their first
    // letter.
    const auto container = [](const QStringList &classes) {
        ToolContainerSpecificiation::ToolList tools;
        for (const QString &pickerClass : classes)
            tools << std::make_shared<const PickerSpecification>(
                pickerClass, pickerClass.left(1), qMakePair(QwtPlot::xBottom, QwtPlot::yLeft), true,
                KeyPatternMap(), MousePatternMap(), QMap<QString, QString>(),
                RubberBandSpecification(), TrackerSpecification(), QIcon());
        return std::make_shared<const ToolContainerSpecificiation>(
            tools, ToolContainerSpecificiation::TranslationDefinitions());
    };
    const auto all = container({"zoomer", "picker", "distance", "nosuch"});
    // The result names the tools newly taken, in sorted order, and nosuch is not among them.
    // Merging the same container again adds nothing and gives an empty list.
    EXPECT_EQ(provider.mergeToolContainer(all), QStringList({"d", "p", "z"}));
    EXPECT_TRUE(provider.mergeToolContainer(all).isEmpty());
    // The zoomer has not zoomed, so it has no objection to change 0.
    EXPECT_TRUE(provider.queryTool(0, int(QwtPlot::yLeft)));

    ASSERT_TRUE(provider.hasEditWidgets());
    // Each call makes a new widget. Without a parent it belongs to the caller, hence the two
    // deletes below.
    const auto first = provider.createEditWidgets(nullptr);
    const auto second = provider.createEditWidgets(nullptr);
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(first.first().first, "d");
    EXPECT_NE(first.first().second, second.first().second);
    delete first.first().second;
    delete second.first().second;

    auto *zoomer = plot.canvas()->findChild<QwtPlotZoomer *>();
    ASSERT_NE(zoomer, nullptr);
    // The id n is the one nosuch would have had. A change for an id that is not kept must leave
    // the zoomer alone; z switches it.
    provider.onEnableStateChange("n", false);
    EXPECT_TRUE(zoomer->isEnabled());
    provider.onEnableStateChange("z", false);
    EXPECT_FALSE(zoomer->isEnabled());

    // The edit widgets go with the distance picker, while the two other tools keep the provider
    // valid. It becomes invalid when the last of them is removed.
    EXPECT_EQ(provider.subtractToolContainer(container({"distance"})), QStringList{"d"});
    EXPECT_FALSE(provider.hasEditWidgets());
    EXPECT_TRUE(provider.isValid());
    EXPECT_EQ(provider.subtractToolContainer(container({"picker", "zoomer"})),
              QStringList({"p", "z"}));
    EXPECT_FALSE(provider.isValid());
}

// "orientation" ignores letter case, "use_both" takes only the exact text "true"; the distance is
// read on horizontal axes only.
TEST(DistancePicker, MeasuresOnTheHorizontalAxisItsOrientationNames)
{
    const struct
    {
        // A word other than horizontal or vertical measures nothing, even when both axes run
        // horizontally, as in the last row.
        const char *orientation;
        // With true the opposite horizontal axis is added, so bottom gives bottom and top. The
        // True of the second row adds nothing.
        const char *useBoth;
        // Horizontal looks at the first axis of the pair and vertical at the second. VERTICAL with
        // left and top measures on top, while horizontal with left and bottom measures nothing,
        // because its first axis is left.
        QPair<QwtPlot::Axis, QwtPlot::Axis> axes;
        QList<int> measured;
    } rows[] = {
        {"Horizontal",
         "true",
         {QwtPlot::xBottom, QwtPlot::yLeft},
         {QwtPlot::xBottom, QwtPlot::xTop}},
        {"horizontal", "True", {QwtPlot::xTop, QwtPlot::yLeft}, {QwtPlot::xTop}},
        {"horizontal", "true", {QwtPlot::yLeft, QwtPlot::xBottom}, {}},
        {"VERTICAL", "", {QwtPlot::yLeft, QwtPlot::xTop}, {QwtPlot::xTop}},
        {"vertical", "true", {QwtPlot::xBottom, QwtPlot::yRight}, {}},
        {"diagonal", "true", {QwtPlot::xBottom, QwtPlot::xTop}, {}},
    };
    QwtPlot plot;
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.orientation << " " << row.useBoth);
        const Shared::Diagrams::Specification::TrackerSpecification tracker(
            QPen(), QwtPicker::AlwaysOn, QString(), QString(),
            {{"orientation", row.orientation}, {"use_both", row.useBoth}});
        const auto specification =
            std::make_shared<const Shared::Diagrams::Specification::PickerSpecification>(
                "distance", "d", row.axes, true, Shared::Diagrams::Specification::KeyPatternMap(),
                Shared::Diagrams::Specification::MousePatternMap(), QMap<QString, QString>(),
                Shared::Diagrams::Specification::RubberBandSpecification(), tracker, QIcon());
        ToolsProvider::utils::DistancePicker picker(plot.canvas(), specification);
        picker.configure();
        EXPECT_EQ(picker.measurementAxes(), row.measured);
    }
}

// Measures with the mouse, clears with the button, switches the picker off and on, and finally
// lets the diagram go while a measurement is still on the plot.
TEST(DistancePicker, DragAddsOneBarWithItsLabelAndClearRemovesThem)
{
    ToolDiagram test = PickerDiagram("distance", "distance",
                                     R"({"mode": "active_only", "options": {"orientation":
                                         "Horizontal"}})");
    ASSERT_TRUE(test.diagram);
    auto *panel = OpenSettingsPanel(test);
    ASSERT_NE(panel, nullptr);
    auto *editor = panel->findChild<Widgets::DistancePickerEditWidget *>();
    ASSERT_NE(editor, nullptr);
    auto *measure = editor->findChild<QPushButton *>("pbEnableCursor");
    auto *clear = editor->findChild<QPushButton *>("pbClearCursors");
    ASSERT_TRUE(measure && clear);
    // The tool is enabled in its JSON, so the button starts checked. With nothing measured yet
    // there is nothing to clear, and the other button is hidden.
    EXPECT_TRUE(measure->isChecked());
    EXPECT_TRUE(clear->isHidden());
    // Holds a curve with the bars and a list with the labels; the same index in both belongs to
    // the same measurement.
    Widgets::DistanceContainer *container = editor->container();
    // Counts on the plot itself, apart from the container's own count. The diagram has no other
    // markers, so each one found is a label.
    const auto markers = [&] { return test.plot()->itemList(QwtPlotItem::Rtti_PlotMarker).size(); };

    // Left to right and right to left give the same bar; the line keeps the first point's height.
    const QList<QList<QPoint>> drags = {{test.pixel(2, 50), test.pixel(5, 30), test.pixel(7, 70)},
                                        {test.pixel(7, 50), test.pixel(2, 50)}};
    // Checking at index i shows that the second bar was added after the first and did not replace
    // it.
    for (int i = 0; i < drags.size(); ++i) {
        test.drag(drags.at(i));
        ASSERT_EQ(container->distanceCount(), i + 1);
        ASSERT_EQ(markers(), i + 1);
        // The sample holds the height of the bar in value and its two ends in interval.
        const QwtIntervalSample bar = container->curve()->sample(i);
        EXPECT_NEAR(bar.value, 50.0, 0.5);
        EXPECT_NEAR(bar.interval.minValue(), 2.0, 0.05);
        EXPECT_NEAR(bar.interval.maxValue(), 7.0, 0.05);
        QwtPlotMarker *label = container->markers().at(i);
        // The label sits in the middle of the bar: (2 + 7) / 2 = 4.5.
        EXPECT_NEAR(label->xValue(), 4.5, 0.05);
        EXPECT_NEAR(label->yValue(), bar.value, 1e-9);
        // The text must be written the way the bottom axis writes its own labels. The next check
        // makes sure that it is the width, 7 - 2 = 5.
        EXPECT_EQ(label->label().text(),
                  test.plot()->axisScaleDraw(QwtPlot::xBottom)->label(bar.interval.width()).text());
        EXPECT_NEAR(label->label().text().toDouble(), 5.0, 0.05);
        EXPECT_EQ(label->labelAlignment(), Qt::AlignTop);
        EXPECT_FALSE(clear->isHidden());
    }
    test.plot()->replot();
    SaveShot(WidgetOf(test.diagram), "distance");

    QTest::mouseClick(clear, Qt::LeftButton);
    // Clearing has to empty the container and take the labels off the plot; either check alone
    // would miss the other half.
    EXPECT_EQ(container->distanceCount(), 0);
    EXPECT_EQ(markers(), 0);
    EXPECT_TRUE(clear->isHidden());

    // "Measure Distances" switches the picker itself: a drag while it is off measures nothing.
    QTest::mouseClick(measure, Qt::LeftButton);
    EXPECT_FALSE(measure->isChecked());
    test.drag(drags.first());
    EXPECT_EQ(container->distanceCount(), 0);

    // A measurement left on the plot when the diagram goes with its open panel: the plot has
    // deleted the items before the panel's widget goes.
    QTest::mouseClick(measure, Qt::LeftButton);
    test.drag(drags.first());
    ASSERT_EQ(container->distanceCount(), 1);
    // Taken before the reset, as the diagram can't be asked for its plot afterwards.
    const QPointer<QwtPlot> plot = test.plot();
    test.diagram.reset();
    // Carries out the pending deletions now, so that the plot and the open panel go while the
    // container still has a measurement.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plot.isNull());
}

} // namespace
} // namespace SorvindTests
