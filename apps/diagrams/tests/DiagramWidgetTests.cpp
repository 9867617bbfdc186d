/*
 * Checks a diagram widget built from a JSON specification, together with its axis providers, its
 * markers and the attribute that takes removal requests. A typical test publishes the test
 * repositories, creates a diagram under an id, drives it through application attributes or direct
 * calls, and reads the result from the plot, from signals or from attributes again. The id given
 * to create is also the one instancePath needs to reach that diagram's attributes. Effects of
 * attribute writes can arrive later, so those checks poll with Testing::WaitUntil, while the
 * effect of a replot is checked at once. Where particular samples matter, they are set before the
 * diagram is created.
 */
#include "SorvindTestSupport.h"
#include "TestDiagrams.h"

#include <ToolsProvider/AxisProvider.h>
#include <utils/RemoveElementAttribute.h>

#include "Testing/LogCapture.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <qwt_plot_barchart.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_marker.h>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using SorvindTesting::JsonObjectFromText;
using SorvindTesting::PublishedTestRepositories;
using SorvindTesting::WidgetOf;

// Left axis over the data 12 to 96 (x 0 to 10) of the table provider, scaled by its options.
QJsonObject TableDiagram(const char *leftAxis)
{
    // The left axis is missing here because the caller supplies it. The bottom axis is fixed to 0
    // to 10, the x range of the samples that the tests set.
    QJsonObject diagram = JsonObjectFromText(R"({
        "title": {"default": "Table"},
        "axis": {"bottom": {"scalings": ["linear"], "provider": ["fixed"],
                            "options": {"fixed_minimum": "0", "fixed_maximum": "10"}}},
        "series": {"s": {"x_axis": "bottom", "y_axis": "left", "data": {"provider": "table"}}}
    })");
    // toObject() returns a copy, so the left axis goes into that copy and the copy must be put
    // back into the diagram. Without the second insert the diagram would have no left axis.
    QJsonObject axes = diagram.value("axis").toObject();
    axes.insert("left", JsonObjectFromText(leftAxis));
    diagram.insert("axis", axes);
    return diagram;
}

// Searches the widget's child objects at any depth, since axis providers are found by type and not
// by name. Returns null if none serves the left axis, so tests that keep the pointer assert on it
// first.
ToolsProvider::AxisProvider *LeftAxisProvider(Widgets::DiagramWidget *widget)
{
    for (auto *provider : widget->findChildren<ToolsProvider::AxisProvider *>()) {
        if (provider->getAxisIdentification() == QwtPlot::yLeft)
            return provider;
    }
    return nullptr;
}

// The data have been loaded into the series of the left axis.
bool TableLoaded(Widgets::DiagramWidget *widget)
{
    // Fits only samples whose smallest and largest values are 12 and 96; with others it runs into
    // the timeout. A test with different values needs its own condition, as the one for the canvas
    // frame and series colour has. The relative comparison of qFuzzyCompare is usable because
    // neither expected bound is 0.
    return Testing::WaitUntil([widget] {
        const QwtInterval data = widget->getSeriesInterval(QwtPlot::yLeft);
        return qFuzzyCompare(data.minValue(), 12.0) && qFuzzyCompare(data.maxValue(), 96.0);
    });
}

// Both 12 and 96 lie above 10 and not above 100, where the tolerance step is 5. The expected
// bounds are the next multiples of 5 upwards: 12 gives 15 and 96 gives 100.
TEST(AxisProvider, RoundsAutomaticBoundsByToleranceRangesOnceTheChangeHasPersisted)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    published.table->setSamples({0, 12, 5, 50, 10, 96}, 1);
    const auto diagram = published.create("ranges", TableDiagram(R"({
        "scalings": ["linear"], "provider": ["automatic"],
        "options": {"automatic_tolerance_ranges":
                        {"default": 100, "ranges": {"10": 1, "100": 5, "1000": 50}}}})"));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    // The automatic bounds come from the data, so an update before the samples have arrived would
    // work on another interval.
    ASSERT_TRUE(TableLoaded(widget));
    auto *axis = LeftAxisProvider(widget);
    ASSERT_NE(axis, nullptr);
    // The spy is connected before the update, so that no signal sent between the update and the
    // wait is missed.
    QSignalSpy applied(axis, &ToolsProvider::AxisProvider::axisIntervalChanged);
    ASSERT_TRUE(axis->updateAxis());
    // Pending, not applied at once.
    EXPECT_EQ(widget->getPlot()->axisInterval(QwtPlot::yLeft).maxValue(), 1000.0);
    // 1000 is the upper bound a Qwt axis has until a scale is set. As long as it is shown, the
    // computed interval has not reached the plot.
    const auto shownMaximum = [widget] {
        return widget->getPlot()->axisInterval(QwtPlot::yLeft).maxValue();
    };
    // A signal alone does not end the wait, as the plot may still show 1000 after it. The loop
    // stops when the maximum has changed or when no signal comes for three seconds; in the second
    // case the checks below fail instead of the test hanging.
    while (shownMaximum() == 1000.0 && applied.wait(3000)) {
    }
    const QwtInterval shown = widget->getPlot()->axisInterval(QwtPlot::yLeft);
    EXPECT_DOUBLE_EQ(shown.minValue(), 15.0);
    EXPECT_DOUBLE_EQ(shown.maxValue(), 100.0);
    // Written at any update point: stored a moment later.
    const auto active = [&](const char *name) {
        // A value that is no number converts to 0, which equals neither expected bound, so polling
        // goes on until the real values are stored.
        return Testing::ReadAttribute(Testing::AppConfig(),
                                      published.instancePath("ranges", {"axes", "left", name}))
            .toDouble();
    };
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return active("active_minimum") == 15.0 && active("active_maximum") == 100.0; }));
}

// With symmetry on and the minimum as reference, the maximum is the mirror image of the minimum.
// From -10 and 40 the axis becomes -10 to 10: the given 40 has no effect, and neither have the
// data from 12 to 96.
TEST(AxisProvider, ManualSymmetricAxisFollowsItsReferenceBound)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    published.table->setSamples({0, 12, 10, 96}, 1);
    const auto diagram = published.create("manual", TableDiagram(R"({
        "scalings": ["linear"], "provider": ["adjustable"],
        "options": {"fixed_minimum": "-10", "fixed_maximum": "40",
                    "symmetry": {"enabled": true, "reference": "minimum_range"}}})"));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(TableLoaded(widget));
    // The path of the axis itself; the attribute names are appended to it with a dot.
    const QString base = published.instancePath("manual", {"axes", "left"});
    // The provider "adjustable" appears in the attributes as automatic scaling switched off, and
    // the reference "minimum_range" of the specification as plain "minimum".
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), base + ".auto_scaling").toBool(), false);
    EXPECT_EQ(
        Testing::ReadAttribute(Testing::AppConfig(), base + ".symmetrical_reference").toString(),
        "minimum");
    // The interval is read straight after the update. Unlike the automatic bounds in the test
    // before, manual ones need no waiting for a change to persist.
    ASSERT_TRUE(LeftAxisProvider(widget)->updateAxis());
    const QwtInterval shown = widget->getPlot()->axisInterval(QwtPlot::yLeft);
    EXPECT_DOUBLE_EQ(shown.minValue(), -10.0);
    EXPECT_DOUBLE_EQ(shown.maxValue(), 10.0);
}

// The refresh counter shows which replots do their work. A refresh closes the gate and a paint
// opens it again, so replots between two paints add at most one to the counter.
TEST(DiagramWidget, RefreshesAtMostOncePerPaintedFrame)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    QJsonObject specification = TableDiagram(R"({"scalings": ["linear"], "provider": ["fixed"]})");
    specification.insert(
        "tools", JsonObjectFromText(R"({"marker": {"m": {"style": "HLine", "icon": ""}}})"));
    const auto diagram = published.create("gate", specification);
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    // The widget must be visible on screen, because repaint() does nothing for a hidden widget and
    // the gate would then never open.
    widget->resize(300, 200);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    QAtomicInt &refreshes = *published.refreshes;
    // Open the gate: some replot runs, and then it waits for a paint.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        // The counter is read anew in each round and must rise by exactly one. The replot then
        // passed the gate after the last paint, so the gate is closed when the loop ends; other
        // refreshes in between lead to another round.
        const int before = refreshes.loadAcquire();
        widget->repaint();
        diagram->replot();
        return refreshes.loadAcquire() == before + 1;
    }));
    const int counted = refreshes.loadAcquire();
    // No paint has happened since the last refresh, so this replot must leave the counter alone.
    diagram->replot();
    EXPECT_EQ(refreshes.loadAcquire(), counted);
    // One paint lets one refresh through: the first of the two replots counts and the second finds
    // the gate closed again.
    widget->repaint();
    diagram->replot();
    diagram->replot();
    EXPECT_EQ(refreshes.loadAcquire(), counted + 1);

    // A single shot runs once and then holds the picture, also across paints.
    QSignalSpy plotted(widget, &Widgets::DiagramWidget::singleShotPlotted);
    // Two replots follow with a paint between them, which would otherwise allow a further refresh.
    // Exactly one of them may count, so the total ends at counted + 2 and the signal comes once.
    diagram->setSingleShotPlot(true);
    diagram->replot();
    widget->repaint();
    diagram->replot();
    EXPECT_EQ(plotted.count(), 1);
    EXPECT_EQ(refreshes.loadAcquire(), counted + 2);
}

// Scans the whole image and stops at the first match; an image without pixels gives false.
bool HasReddishPixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The limits leave room for the blended shades that smoothed lines have at their
            // edges. Pure red (255, 0, 0) passes, while white, black and grey cannot, as their
            // three channels are equal.
            if (pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90)
                return true;
        }
    return false;
}

// A series taken out of the automatic scaling (markers placed at a share of the vertical axis, as
// a replay's actions) does not count for the vertical axis's data interval, but keeps its place on
// the time axis: an action after the last charge stays inside the overview.
TEST(DiagramWidget, SeriesOutOfTheAutomaticScalingLeaveOnlyTheVerticalDataInterval)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    published.table->setSamples({0, 12, 5, 50, 10, 96}, 1);
    const auto diagram = published.create("unscaled", TableDiagram(R"({
        "scalings": ["linear"], "provider": ["fixed"],
        "options": {"fixed_minimum": "0", "fixed_maximum": "1000"}})"));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    // The samples must be there first. Otherwise an interval of 0 to 0 could simply mean that
    // nothing has been loaded yet.
    ASSERT_TRUE(TableLoaded(widget));
    const auto series = widget->getSeriesByAxis(QwtPlot::yLeft);
    ASSERT_EQ(series.size(), 1);
    // The attribute is set directly on the Qwt item, and the interval is asked for without a
    // replot, so the widget has to look at the attribute when it is asked.
    series.first()->getPlotItem()->setItemAttribute(QwtPlotItem::AutoScale, false);
    // With its only series left out, the vertical interval is 0 to 0 instead of 12 to 96; the
    // earlier interval is not kept.
    const QwtInterval data = widget->getSeriesInterval(QwtPlot::yLeft);
    EXPECT_EQ(data.minValue(), 0.0);
    EXPECT_EQ(data.maxValue(), 0.0);
    EXPECT_DOUBLE_EQ(widget->getSeriesInterval(QwtPlot::xBottom).maxValue(), 10.0);
}

TEST(DiagramWidget, CanvasFrameAndSeriesColourFollowTheirAttributes)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    // The line climbs from 10 to 90 and falls back, so it crosses most of the 0 to 100 scale and
    // leaves plenty of pixels to find once it is coloured.
    published.table->setSamples({0, 10, 5, 90, 10, 10}, 1);
    const auto diagram = published.create("looks", TableDiagram(R"({
        "scalings": ["linear"], "provider": ["fixed"],
        "options": {"fixed_minimum": "0", "fixed_maximum": "100"}})"));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    widget->resize(300, 200);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    // TableLoaded() would not succeed with these samples, whose extremes are 10 and 90; a valid
    // bounding rectangle is enough to know that data have arrived.
    ASSERT_TRUE(Testing::WaitUntil([&] { return widget->getSeriesBoundingRect().isValid(); }));
    // QwtPlot hands out its canvas as a plain QWidget, so the cast is needed to reach the frame
    // style and is checked before use.
    auto *canvas = qobject_cast<QwtPlotCanvas *>(widget->getPlot()->canvas());
    ASSERT_NE(canvas, nullptr);
    // Samples the outermost left pixel at half height, where a frame is drawn. The line starts at
    // 10 of 100, well below that point, so it does not colour the pixel itself.
    const auto edge = [canvas] {
        const QImage image = canvas->grab().toImage();
        return image.pixelColor(0, image.height() / 2);
    };
    // Taken before the attribute is written, as the reference for the comparison after the frame
    // has changed.
    const QColor before = edge();

    // The attribute holds the frame shape and its shadow combined in one integer, the same form
    // that frameStyle() returns.
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(),
                                        published.instancePath("looks", {"shape"}),
                                        int(QFrame::Box | QFrame::Plain)));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return canvas->frameStyle() == int(QFrame::Box | QFrame::Plain); }));
    EXPECT_NE(edge(), before);

    // Without this check the wait below could succeed on red that was there before the colour was
    // written, and would prove nothing.
    EXPECT_FALSE(HasReddishPixel(canvas->grab().toImage()));
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(),
                                        published.instancePath("looks", {"series", "s", "color"}),
                                        QColor(Qt::red)));
    EXPECT_TRUE(Testing::WaitUntil([&] { return HasReddishPixel(canvas->grab().toImage()); }));
    // The attribute holds the key under which the series stands in the specification.
    EXPECT_EQ(
        Testing::ReadAttribute(Testing::AppConfig(),
                               published.instancePath("looks", {"series", "s", "identification"})),
        QVariant("s"));
}

// Arguments outside what the diagram takes change nothing; without tools every axis may change.
TEST(DiagramWidget, CanvasColourFollowsItsAttributeAndOtherRequestsChangeNothing)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    const auto diagram = published.create(
        "others", TableDiagram(R"({"scalings": ["linear"], "provider": ["fixed"]})"));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    // A null axis is refused, and the number of providers stays at the two from the specification,
    // bottom and left.
    EXPECT_FALSE(widget->addAxis(nullptr));
    EXPECT_EQ(widget->findChildren<ToolsProvider::AxisProvider *>().size(), 2);
    // The numbers in use are 2 for adding and 3 for removing, as in the test of grouped answers.
    // Other numbers are refused although the argument is a well-formed JSON object.
    for (const int type : {0, 1, 4})
        EXPECT_FALSE(diagram->handleElementRequest(type, QString("{}"))) << type;
    EXPECT_TRUE(diagram->queryToolProviders(0, QVariant(int(QwtPlot::yLeft))));

    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(),
                                        published.instancePath("others", {"background_color"}),
                                        QColor(Qt::darkGreen)));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return widget->getPlot()->canvasBackground().color() == QColor(Qt::darkGreen); }));
    // Only ids of one element, or "series" with two more, are taken.
    for (const QStringList &id :
         {QStringList{"background_color", "x"}, QStringList{"series", "background_color"},
          QStringList{"series", "nobody", "color"}})
        ASSERT_TRUE(QMetaObject::invokeMethod(widget, "onHandlePropertyChange",
                                              Q_ARG(QStringList, id),
                                              Q_ARG(QVariant, QColor(Qt::yellow))));
    // invokeMethod() reports only that the slot was called, not what it did with its arguments.
    // From the widget's own thread the call is direct, so a wrongly accepted yellow would already
    // be visible here and no wait is needed.
    EXPECT_EQ(widget->getPlot()->canvasBackground().color(), QColor(Qt::darkGreen));
}

// Each kind of series takes its orientation, legend entry and layout from its specification;
// the colour a bar series mirrors is its symbol's brush.
TEST(DiagramWidget, SeriesKindsAreSetUpFromTheirSpecifications)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    QJsonObject specification = TableDiagram(R"({"scalings": ["linear"], "provider": ["fixed"]})");
    // insert() replaces the value of an existing key, so these five series take the place of the
    // single series "s" that TableDiagram() supplies.
    specification.insert("series", JsonObjectFromText(R"({
        "hidden": {"title": {"default": "hidden"}, "x_axis": "bottom", "y_axis": "left", "data": {"provider": "table"},
                   "options": {"exclude_from_legend": true}},
        "shown": {"title": {"default": "shown"}, "x_axis": "bottom", "y_axis": "left", "data": {"provider": "table"},
                  "options": {"exclude_from_legend": false}},
        "plain": {"title": {"default": "plain"}, "x_axis": "bottom", "y_axis": "left", "data": {"provider": "table"}},
        "up": {"title": {"default": "up"}, "x_axis": "bottom", "y_axis": "left", "type": "vertical_bar",
               "data": {"provider": "table"}, "pen": {"color": "#0000ff"},
               "symbol": {"style": "box", "brush": {"color": "#ff0000", "style": "solid"}},
               "options": {"fixed_width": 4.5}},
        "across": {"title": {"default": "across"}, "x_axis": "bottom", "y_axis": "left", "type": "horizontal_bar",
                   "data": {"provider": "table"}}
    })"));
    const auto diagram = published.create("kinds", specification);
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    // Finds a plot item by its title, which is why each series in the specification is titled like
    // its key. Returns null for an unknown title.
    const auto item = [&](const char *title) -> QwtPlotItem * {
        for (QwtPlotItem *plotted : widget->getPlot()->itemList())
            if (plotted->title().text() == QLatin1String(title))
                return plotted;
        return nullptr;
    };
    // "plain" says nothing about the legend and is expected to appear in it, so being listed is
    // the default.
    const struct
    {
        const char *id;
        bool legend;
    } legends[] = {{"hidden", false}, {"shown", true}, {"plain", true}};
    for (const auto &row : legends) {
        SCOPED_TRACE(row.id);
        ASSERT_NE(item(row.id), nullptr);
        EXPECT_EQ(item(row.id)->testItemAttribute(QwtPlotItem::Legend), row.legend);
    }
    // Plot items are no QObjects, so dynamic_cast tells whether the series became a bar chart; it
    // gives null for another kind of item.
    auto *up = dynamic_cast<QwtPlotBarChart *>(item("up"));
    auto *across = dynamic_cast<QwtPlotBarChart *>(item("across"));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(up->orientation(), Qt::Vertical);
    EXPECT_EQ(across->orientation(), Qt::Horizontal);
    // A fixed_width of 4.5 selects the fixed sample size and becomes its layout hint. A bar series
    // without that option keeps the policy that adjusts the bars to the space.
    EXPECT_EQ(up->layoutPolicy(), QwtPlotAbstractBarChart::FixedSampleSize);
    EXPECT_DOUBLE_EQ(up->layoutHint(), 4.5);
    EXPECT_EQ(across->layoutPolicy(), QwtPlotAbstractBarChart::AutoAdjustSamples);
    // Pen and brush have different colours, blue and red, so the value shows which of the two the
    // attribute mirrors.
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(),
                                     published.instancePath("kinds", {"series", "up", "color"})),
              QVariant(QColor(Qt::red)));
}

// The attribute "add" serves both directions: a JSON object written to it is the request, and the
// text read from it afterwards is the answer. "remove" works alike, with uuids as the request.
TEST(DiagramWidget, AddRequestsAnswerWithUuidsAndRefuseWhatIsNoJsonObject)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    const auto diagram = published.create(
        "requests", TableDiagram(R"({"scalings": ["linear"], "provider": ["fixed"]})"));
    ASSERT_TRUE(diagram);
    const QString add = published.instancePath("requests", {"add"});
    const auto answer = [&] {
        return Testing::ReadAttribute(Testing::AppConfig(), add).toString();
    };
    // It starts empty, which lets the first wait below recognise an answer by any text at all.
    EXPECT_EQ(answer(), "");

    Testing::LogCapture capture;
    const QString request =
        R"({"marker": {"m1": {"style": "HLine", "y_axis_assigned": "left", "icon": ""}}})";
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), add, request));
    ASSERT_TRUE(Testing::WaitUntil([&] { return !answer().isEmpty(); }));
    // The answer names the uuid that the tool's attribute holds.
    const QString uuid = QJsonDocument::fromJson(answer().toUtf8())
                             .object()
                             .value("marker")
                             .toObject()
                             .value("m1")
                             .toObject()
                             .value("uuid")
                             .toString();
    // The opening brace also rules out an empty string, which a missing key in the answer would
    // have given.
    EXPECT_TRUE(uuid.startsWith('{'));
    // Compares the whole text, so the answer must be compact JSON and hold nothing beyond the one
    // marker and its uuid.
    EXPECT_EQ(answer(), QString(R"({"marker":{"m1":{"uuid":"%1"}}})").arg(uuid));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return Testing::ReadAttribute(
                   Testing::AppConfig(),
                   published.instancePath("requests", {"marker", "m1", "uuid"})) == uuid;
    }));

    QTemporaryDir folder;
    // The file holds a request that would be valid as text. If its path were opened, marker m2
    // would appear, so a refusal cannot be put down to bad content.
    const QString file = folder.filePath("request.json");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(R"({"marker": {"m2": {"style": "VLine"}}})");
    written.close();
    // The array parses, so the document is neither empty nor null, just no object. The path does
    // not parse at all, which leaves an empty null document.
    const struct
    {
        QString value;
        const char *warning;
    } refused[] = {
        {"[1,2]", "AddElementAttribute::write() invalid json document received, document is "
                  "empty=0 is null=0 is object=0"},
        // Text is JSON only, never the path of a file to open.
        {file, "AddElementAttribute::write() invalid json document received, document is empty=1 "
               "is null=1 is object=0"},
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(row.value.toStdString());
        // Cleared for each row, so that a warning from an earlier write cannot satisfy the check.
        capture.clear();
        EXPECT_FALSE(Testing::WriteAttribute(Testing::AppConfig(), add, row.value));
        EXPECT_TRUE(capture.contains(row.warning));
    }
    // Includes of local files are not read either.
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), add,
                                        QString(R"({"marker": {"m2-file": "%1"}})").arg(file)));
    // The write is accepted because the text is a JSON object, but nothing comes of it: the answer
    // is an empty object and no attribute for m2 exists.
    ASSERT_TRUE(Testing::WaitUntil([&] { return answer() == "{}"; }));
    EXPECT_FALSE(Testing::AppConfig()->getAttributesQueryInterface()->getAttribute(
        published.instancePath("requests", {"marker", "m2", "uuid"})));

    // A tool the diagram has is not added again.
    capture.clear();
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), add, request));
    // The answer is already "{}" from the request before, so waiting for that text would end at
    // once. The log message is the sign that this request has been handled.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return capture.contains(
            "DiagramWidget::addTool() the tool marker with the id m1 already exists!");
    }));
    EXPECT_EQ(answer(), "{}");

    // Removing the last marker removes its provider and its attributes.
    const QString remove = published.instancePath("requests", {"remove"});
    // The uuid is wrapped in a tab and spaces to show that surrounding white space does not become
    // part of it.
    ASSERT_TRUE(
        Testing::WriteAttribute(Testing::AppConfig(), remove, QString(" \t%1  ").arg(uuid)));
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return Testing::ReadAttribute(Testing::AppConfig(), remove).toString() ==
               QString(R"({"marker":{"m1":{"uuid":"%1"}}})").arg(uuid);
    }));
    // The answer can be stored before the marker's attributes are gone.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return !Testing::AppConfig()->getAttributesQueryInterface()->getAttribute(
            published.instancePath("requests", {"marker", "m1", "uuid"}));
    }));
    // The marker must also leave the plot, not just the attributes, so the plot is asked for its
    // remaining marker items.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return WidgetOf(diagram)->getPlot()->itemList(QwtPlotItem::Rtti_PlotMarker).isEmpty();
    }));
}

// Removed tools are answered per kind; the last tool of a provider takes the provider along, so
// the same tool added again is a new one.
TEST(DiagramWidget, RemoveAnswersGroupToolsByKindAndTheLastToolTakesItsProvider)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    const auto diagram = published.create(
        "grouped", TableDiagram(R"({"scalings": ["linear"], "provider": ["fixed"]})"));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    // Both spies are connected before the first request, as the counts below include every answer
    // from then on.
    QSignalSpy added(widget, &Widgets::DiagramWidget::addElementReceived);
    QSignalSpy removed(widget, &Widgets::DiagramWidget::removeElementReceived);
    // Gives an empty string if the attribute holds no text, which the checks use as the sign that
    // no tool is registered under that name.
    const auto uuidOf = [&](const char *tool) {
        return Testing::ReadAttribute(Testing::AppConfig(),
                                      published.instancePath("grouped", {"marker", tool, "uuid"}))
            .toString();
    };
    const QString markers = R"({"marker": {"a": {"style": "HLine", "icon": ""},
                                           "b": {"style": "VLine", "icon": ""}}})";
    ASSERT_TRUE(diagram->handleElementRequest(2, markers));
    const QString a = uuidOf("a");
    const QString b = uuidOf("b");
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());

    // A provider the repository does not know is answered with an empty object.
    ASSERT_TRUE(diagram->handleElementRequest(2, QString(R"({"nosuch": {"x": {}}})")));
    // Each accepted request is answered by one signal, even if it adds nothing: the two markers
    // together gave the first, the unknown provider the second.
    ASSERT_EQ(added.count(), 2);
    EXPECT_EQ(added.last().first().toString(), "{}");

    // An empty list is refused without any answer, unlike a list that holds an unknown uuid.
    EXPECT_FALSE(diagram->handleElementRequest(3, QStringList()));
    EXPECT_EQ(removed.count(), 0);
    // The uuids come in the order b, unknown, a. The unknown one is skipped, one answer covers the
    // whole list, and its entries read a before b because QJsonObject keeps its keys sorted.
    ASSERT_TRUE(diagram->handleElementRequest(3, QStringList{b, "{nobody}", a}));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.last().first().toString(),
              QString(R"({"marker":{"a":{"uuid":"%1"},"b":{"uuid":"%2"}}})").arg(a, b));
    EXPECT_TRUE(widget->getPlot()->itemList(QwtPlotItem::Rtti_PlotMarker).isEmpty());
    // The attributes can go after the answer.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return !Testing::AppConfig()->getAttributesQueryInterface()->getAttribute(
            published.instancePath("grouped", {"marker"}));
    }));

    // Sent only after the whole marker branch has gone; otherwise uuidOf("a") could still return
    // the old uuid and the comparison below would fail.
    ASSERT_TRUE(diagram->handleElementRequest(2, markers));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !uuidOf("a").isEmpty(); }));
    EXPECT_NE(uuidOf("a"), a);
    EXPECT_EQ(widget->getPlot()->itemList(QwtPlotItem::Rtti_PlotMarker).size(), 2);
}

TEST(RemoveElementAttribute, SplitsAtWhiteSpaceAndRefusesAnEmptyValue)
{
    // White space of any kind and length separates uuids and leaves no empty entries. Text of
    // white space alone is accepted and yields an empty list, whereas an empty string or an
    // invalid variant is refused.
    const struct
    {
        QVariant value;
        bool accepted;
        QStringList uuids;
    } rows[] = {{QString("{a}\t  {b}"), true, {"{a}", "{b}"}},
                {QString(" \n "), true, {}},
                {QString(), false, {}},
                {QVariant(), false, {}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value.toString().toStdString());
        ::utils::RemoveElementAttribute attribute;
        QSignalSpy requested(&attribute, &::utils::RemoveElementAttribute::removeElementRequested);
        // Created for each row, so a warning belongs to the write of that row alone.
        Testing::LogCapture capture;
        QVariant stored;
        EXPECT_EQ(attribute.write(stored, row.value), row.accepted);
        // The count must stop the test if it is wrong, because first() on a spy without signals is
        // not allowed.
        ASSERT_EQ(requested.count(), row.accepted ? 1 : 0);
        if (row.accepted) {
            EXPECT_EQ(requested.first().first().toStringList(), row.uuids);
        }
        EXPECT_EQ(capture.contains("RemoveElementAttribute::write() the provided uuids are empty"),
                  !row.accepted);
    }
}

TEST(MarkerProvider, BoundCoordinateMovesAtTheNextRefreshOnly)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    const QString bound = SorvindTesting::PathOf(published.context, 0, {"marker_y"});
    // The attribute exists with its value before the diagram is created, so the marker can stand
    // at 2.5 from the start.
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), bound, 2.5));
    QJsonObject specification = TableDiagram(R"({"scalings": ["linear"], "provider": ["fixed"]})");
    // Built from objects instead of literal text because the path of the bound attribute is known
    // only at run time.
    specification.insert(
        "tools",
        QJsonObject{
            {"marker",
             QJsonObject{{"m", QJsonObject{
                                   {"style", "HLine"},
                                   {"enabled", true},
                                   {"icon", ""},
                                   {"y_axis_assigned", "left"},
                                   {"options",
                                    QJsonObject{{"y_value_appconfig", bound},
                                                {"label_text", QJsonObject{{"default", "Limit"}}}}},
                               }}}}});
    const auto diagram = published.create("marker", specification);
    ASSERT_TRUE(diagram);
    const auto markers = diagram->getPlot()->itemList(QwtPlotItem::Rtti_PlotMarker);
    ASSERT_EQ(markers.size(), 1);
    // The list holds nothing but items of the marker type, which makes the static cast valid. The
    // pointer is used to the end of the test, so the marker must not be removed meanwhile.
    const auto *marker = static_cast<const QwtPlotMarker *>(markers.first());
    EXPECT_DOUBLE_EQ(marker->yValue(), 2.5);
    EXPECT_EQ(marker->label().text(), "Limit");
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(),
                                     published.instancePath("marker", {"marker", "m", "enabled"})),
              QVariant(true));

    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), bound, 3.0));
    // Writing the attribute does not move the marker by itself; the new value waits for the next
    // refresh.
    EXPECT_DOUBLE_EQ(marker->yValue(), 2.5);
    // The widget is not shown in this test, so no paint can be relied on to let a replot through.
    // A single shot asks for exactly one refresh.
    diagram->setSingleShotPlot(true);
    diagram->replot();
    EXPECT_DOUBLE_EQ(marker->yValue(), 3.0);
    // An attribute that holds no number keeps the marker where it is.
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), bound, QStringLiteral("high")));
    // Set again, because the earlier single shot has been used up and holds the picture since.
    diagram->setSingleShotPlot(true);
    diagram->replot();
    EXPECT_DOUBLE_EQ(marker->yValue(), 3.0);

    // The enabled attribute shows and hides it.
    ASSERT_TRUE(Testing::WriteAttribute(
        Testing::AppConfig(), published.instancePath("marker", {"marker", "m", "enabled"}), false));
    // Visibility follows the attribute without a replot, in contrast to the coordinate.
    EXPECT_TRUE(Testing::WaitUntil([&] { return !marker->isVisible(); }));
}

} // namespace
} // namespace SorvindTests
