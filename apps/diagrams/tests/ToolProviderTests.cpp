#include "SorvindTestSupport.h"
#include "TestDiagrams.h"
#include "ToolTestSupport.h"

#include <ToolsProvider/utils/RangeBand/RangeBand.h>
#include <ToolsProvider/utils/RangeBand/SquareRangeBand.h>
#include <ToolsProvider/utils/Ruler/Ruler.h>
#include <ToolsProvider/utils/Ruler/RulerPickerBase.h>

#include "Testing/LogCapture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using SorvindTesting::Config;
using SorvindTesting::JsonObjectFromText;
using SorvindTesting::PublishedTestRepositories;
using SorvindTesting::WidgetOf;
using ToolsProvider::utils::RangeBand::RangeBand;
using ToolsProvider::utils::RangeBand::SquareRangeBand;
using ToolsProvider::utils::Ruler::Ruler;

// A diagram from 0 to 10 (bottom) and 0 to 100 (left) with the given tools, shown on screen.
struct ToolDiagram
{
    PublishedTestRepositories published;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr diagram;
    QString id;

    ToolDiagram(const QString &name, const std::function<QJsonObject(ToolDiagram &)> &tools)
        : id(name)
    {
        QJsonObject json = JsonObjectFromText(R"({
            "title": {"default": "Tools"},
            "axis": {"bottom": {"scalings": ["linear"], "provider": ["fixed"],
                                "options": {"fixed_minimum": "0", "fixed_maximum": "10"}},
                     "left": {"scalings": ["linear"], "provider": ["fixed"],
                              "options": {"fixed_minimum": "0", "fixed_maximum": "100"}}},
            "series": {"s": {"x_axis": "bottom", "y_axis": "left", "data": {"provider": "table"}}}
        })");
        json.insert("tools", tools(*this));
        diagram = published.create(id, json);
        if (auto *widget = WidgetOf(diagram)) {
            widget->resize(600, 450);
            widget->show();
            static_cast<void>(QTest::qWaitForWindowExposed(widget));
            plot()->replot();
        }
    }
    QwtPlot *plot() const { return diagram ? diagram->getPlot() : nullptr; }
    // A path of the diagram's own below the modules path.
    QString path(const QStringList &elements) const
    {
        return published.instancePath(id, QStringList{"test"} + elements);
    }
    QString toolPath(const QStringList &elements) const
    {
        return published.instancePath(id, elements);
    }
    QList<Ruler *> rulers() const
    {
        QList<Ruler *> found;
        for (auto *item : plot()->itemList(QwtPlotItem::Rtti_PlotMarker)) {
            if (auto *ruler = dynamic_cast<Ruler *>(item))
                found << ruler;
        }
        return found;
    }
    template<typename Band> Band *band() const { return plot()->findChild<Band *>(); }
    QPoint pixel(double x, double y) const
    {
        return QPoint(qRound(plot()->transform(QwtPlot::xBottom, x)),
                      qRound(plot()->transform(QwtPlot::yLeft, y)));
    }
    // Drags with the left button on the canvas through the points.
    void drag(const QList<QPoint> &points)
    {
        SorvindTesting::CanvasPointer(plot()->canvas()).drag(points.first(), points.mid(1));
    }
};

QVariant Read(const QString &path)
{
    return Testing::ReadAttribute(Config(), path);
}

TEST(RulerProvider, PositionFollowsItsAttributeAndADragWritesIt)
{
    ToolDiagram test("ruler_position", [](ToolDiagram &self) {
        EXPECT_TRUE(Testing::CreateAttribute(Config(), self.path({"y"}), 3.5));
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
    EXPECT_TRUE(Testing::WriteAttribute(Config(), test.path({"y"}), QStringLiteral("high")));
    EXPECT_TRUE(Testing::WriteAttribute(Config(), test.path({"y"}), 40.0));
    EXPECT_TRUE(Testing::WaitUntil([&] { return ruler->getPosition() == 40.0; }));

    const QPoint line = test.pixel(5.0, 40.0);
    test.drag({line, line - QPoint(0, 30), line - QPoint(0, 60)});
    const double dragged = test.plot()->invTransform(QwtPlot::yLeft, line.y() - 60);
    EXPECT_NEAR(ruler->getPosition(), dragged, 1e-9);
    EXPECT_TRUE(Testing::WaitUntil([&] { return Read(test.path({"y"})) == QVariant(dragged); }));
}

TEST(RulerProvider, VisibilityFollowsItsAttributeAndTheEnabledStateSwitchesEveryLine)
{
    ToolDiagram test("ruler_visible", [](ToolDiagram &self) {
        EXPECT_TRUE(Testing::CreateAttribute(Config(), self.path({"shown"}), true));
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
    ASSERT_EQ(rulers.size(), 3);
    // In the order of the tool ids, the horizontal line of a cross first.
    EXPECT_FALSE(rulers.at(0)->isVisible());
    EXPECT_TRUE(rulers.at(1)->isVisible());
    EXPECT_TRUE(rulers.at(2)->isVisible());

    const QString enabled = test.toolPath({"ruler", "b_cross", "enabled"});
    EXPECT_TRUE(Testing::WriteAttribute(Config(), enabled, false));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return !rulers.at(1)->isVisible() && !rulers.at(2)->isVisible(); }));
    EXPECT_TRUE(Testing::WriteAttribute(Config(), enabled, true));
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return rulers.at(1)->isVisible() && rulers.at(2)->isVisible(); }));

    EXPECT_TRUE(Testing::WriteAttribute(Config(), test.path({"shown"}), false));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return !rulers.at(1)->isVisible() && !rulers.at(2)->isVisible(); }));
    EXPECT_FALSE(rulers.at(0)->isVisible());
}

TEST(RulerProvider, LinesOnAxesOfTheWrongDirectionAreRefusedWithTheirWarnings)
{
    ToolDiagram test("ruler_axes", [](ToolDiagram &) { return QJsonObject(); });
    ASSERT_TRUE(test.diagram);
    const QString add = test.toolPath({"add"});
    const QString prefix = "RulerProvider::initialize(): Ruler style is ";
    const struct
    {
        const char *tool;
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
        Testing::LogCapture capture;
        const QString ok = QString("ok%1").arg(index++);
        ASSERT_TRUE(Testing::WriteAttribute(
            Config(), add,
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
    QJsonObject all = options;
    all.insert("appconfig_base_path", self.path({"band"}));
    return QJsonObject{
        {"rangeband", QJsonObject{{"b", QJsonObject{{"orientation", "vertical"},
                                                    {"x_axis_assigned", "bottom"},
                                                    {"title", QJsonObject{{"default", "Band"}}},
                                                    {"icon", ""},
                                                    {"options", all}}}}}};
}

TEST(RangeBandProvider, DefaultPlacesTheRulerAndCreatesOnlyAMissingPosition)
{
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        ToolDiagram test(stored ? "band_stored" : "band_missing", [stored](ToolDiagram &self) {
            EXPECT_TRUE(Testing::CreateAttribute(
                Config(), self.path({"band", "first_ruler_default_pos"}), 0.0));
            if (stored)
                EXPECT_TRUE(Testing::CreateAttribute(Config(),
                                                     self.path({"band", "first_ruler_pos"}), 7.0));
            EXPECT_TRUE(
                Testing::CreateAttribute(Config(), self.path({"band", "second_ruler_pos"}), 8.0));
            return RangeBandTools(self, {{"first_ruler_default_pos", 3.0}});
        });
        auto *band = test.band<RangeBand>();
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(Read(test.path({"band", "first_ruler_default_pos"})), QVariant(3.0));
        EXPECT_EQ(Read(test.path({"band", "first_ruler_pos"})), QVariant(stored ? 7.0 : 3.0));
        EXPECT_EQ(band->getFirstRulerPosition(), 3.0);
        // Without a default the ruler starts where its attribute says.
        EXPECT_EQ(band->getSecondRulerPosition(), 8.0);
    }
}

TEST(RangeBandProvider, DragWritesThePositionWhoseEchoMovesNothingAndVisibleSwitchesTheBand)
{
    ToolDiagram test("band_drag", [](ToolDiagram &self) {
        EXPECT_TRUE(Testing::CreateAttribute(Config(), self.path({"band", "visible"}), true));
        return RangeBandTools(
            self, {{"first_ruler_default_pos", 2.0}, {"second_ruler_default_pos", 6.0}});
    });
    auto *band = test.band<RangeBand>();
    ASSERT_NE(band, nullptr);
    QSignalSpy moved(band, &RangeBand::firstRulerChanged);
    const QPoint line = test.pixel(2.0, 50.0);
    test.drag({line, line + QPoint(20, 0), line + QPoint(40, 0)});
    ASSERT_EQ(moved.count(), 2);
    const double dragged = band->getFirstRulerPosition();
    EXPECT_NEAR(dragged, test.plot()->invTransform(QwtPlot::xBottom, line.x() + 40), 1e-9);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return Read(test.path({"band", "first_ruler_pos"})) == QVariant(dragged);
    }));

    // Notifications arrive in order: once the band is switched off, the echo has been handled.
    EXPECT_TRUE(Testing::WriteAttribute(Config(), test.path({"band", "visible"}), false));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !band->isActive(); }));
    EXPECT_EQ(band->getFirstRulerPosition(), dragged);
    EXPECT_EQ(moved.count(), 2);

    // A written position moves the ruler without a signal.
    EXPECT_TRUE(Testing::WriteAttribute(Config(), test.path({"band", "second_ruler_pos"}), 9.0));
    EXPECT_TRUE(Testing::WaitUntil([&] { return band->getSecondRulerPosition() == 9.0; }));
    EXPECT_EQ(moved.count(), 2);
}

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
    EXPECT_EQ(band->getRange().bottom(), 20.0);
    EXPECT_EQ(band->getRange().top(), 60.0);
    for (const char *key : {"first_horizontal_ruler_pos", "second_horizontal_ruler_pos",
                            "first_vertical_ruler_pos", "second_vertical_ruler_pos"})
        EXPECT_TRUE(
            Config()->getAttributesQueryInterface()->getAttribute(test.path({"square", key})))
            << key;
    EXPECT_FALSE(
        Config()->getAttributesQueryInterface()->getAttribute(test.path({"square", "visible"})));

    QList<double> signalled;
    for (const auto signal : {&SquareRangeBand::firstHorizontalRulerChanged,
                              &SquareRangeBand::secondHorizontalRulerChanged,
                              &SquareRangeBand::firstVerticalRulerChanged,
                              &SquareRangeBand::secondVerticalRulerChanged})
        QObject::connect(band, signal, [&](double position) { signalled << position; });
    EXPECT_TRUE(
        Testing::WriteAttribute(Config(), test.path({"square", "first_vertical_ruler_pos"}), 5.0));
    EXPECT_TRUE(
        Testing::WriteAttribute(Config(), test.path({"square", "second_vertical_ruler_pos"}), 7.0));
    EXPECT_TRUE(Testing::WriteAttribute(Config(),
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
        ASSERT_FALSE(test.rulers().isEmpty());
        const auto exists = [&] {
            return row.position && Config()->getAttributesQueryInterface()->getAttribute(
                                       test.path({"folder", row.position}));
        };
        EXPECT_EQ(exists(), row.position != nullptr);
        const QString uuid = Read(test.toolPath({row.tool, "c", "uuid"})).toString();
        ASSERT_FALSE(uuid.isEmpty());
        ASSERT_TRUE(Testing::WriteAttribute(Config(), test.toolPath({"remove"}), uuid));
        // Only the series stays.
        EXPECT_TRUE(Testing::WaitUntil([&] { return test.plot()->itemList().size() == 1; }));
        EXPECT_TRUE(Testing::WaitUntil([&] { return !exists(); }));
    }
}

// Writes a picture of a diagram with a ruler, a range band and a square range band to the test
// output folder, and finds the bands' brushes where the bands stand.
TEST(DiagramTools, RulersAndBandsAreDrawnOnTheCanvas)
{
    ToolDiagram test("tools_picture", [](ToolDiagram &self) {
        EXPECT_TRUE(Testing::CreateAttribute(Config(), self.path({"y"}), 80.0));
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
    ASSERT_EQ(test.rulers().size(), 7);
    test.plot()->replot();
    const QImage canvas = test.plot()->canvas()->grab().toImage();
    const auto colourAt = [&](double x, double y) { return canvas.pixelColor(test.pixel(x, y)); };
    EXPECT_GT(colourAt(2.0, 90.0).green(), colourAt(2.0, 90.0).red() + 50);
    EXPECT_GT(colourAt(7.5, 35.0).blue(), colourAt(7.5, 35.0).red() + 50);
    EXPECT_GT(colourAt(5.0, 80.0).red(), 150);

    const QString folder = Testing::BuildPath("test-output/SorvindTests");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/rulers-and-bands.png";
    ASSERT_TRUE(WidgetOf(test.diagram)->grab().save(file));
    EXPECT_GT(QFileInfo(file).size(), 0);
}

} // namespace
} // namespace SorvindTests
