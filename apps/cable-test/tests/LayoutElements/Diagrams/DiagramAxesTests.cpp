// The axes of the module's diagrams as the operator reads them: before data arrive an axis that
// scales itself to its data shows no numbers, a fixed axis keeps its configured scale, and once
// readings arrive the labels carry their unit.
#include "OverTimeTestSupport.h"

#include <CommonDRELM/Entries/Test/LeakageCurrentOverTimeV1.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <Testing/Helpers.h>

#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>

namespace PellwickOverTimeTests {
namespace {

using CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1;

// The labels drawn at the major ticks; none while the axis draws no labels.
QStringList AxisLabels(const QwtPlot &plot, const int axis)
{
    QStringList labels;
    const QwtScaleDraw *draw = plot.axisScaleDraw(axis);
    // A disabled axis and an enabled one without the Labels component both give an empty list, so
    // an axis that shows no numbers can be compared with an empty QStringList.
    if (!plot.axisEnabled(axis) || !draw->hasComponent(QwtAbstractScaleDraw::Labels))
        return labels;
    // The texts come from the axis's own scale draw, so units and time formats are part of them. A
    // tick whose label is blank still adds an empty string. The tick positions are those of the
    // plot's last axis update, so a plot has to be replotted before it is read.
    for (const double tick : plot.axisScaleDiv(axis).ticks(QwtScaleDiv::MajorTick))
        labels << draw->label(tick).text();
    return labels;
}

// Gives the repository that creates the module's diagrams, or null without a live view context or
// when the repository does not arrive within the wait. Callers have to check the result.
Shared::Diagrams::Interfaces::DiagramRepositoryInterfacePtr DiagramRepository()
{
    static std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> monitor;
    const auto context = LiveViewContext();
    if (!context)
        return nullptr;
    // The monitor is static, so the first call that finds a context sets it up and later calls
    // reuse it.
    if (!monitor) {
        monitor = std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>();
        EXPECT_TRUE(monitor->initializeDiagramRepositoryMonitor(context));
    }
    EXPECT_TRUE(Testing::WaitUntil([&] { return bool(monitor->getRepository()); }));
    return std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
        monitor->getRepository());
}

// A diagram of the specification without data, shown in a window of its own.
struct EmptyDiagram
{
    // On failure the constructor leaves diagram null and does not show the window; each test
    // asserts diagram before it reads a plot.
    explicit EmptyDiagram(const QString &id)
    {
        auto *layout = new QVBoxLayout(&window);
        window.resize(640, 400);
        // A fresh UUID per call keeps two diagrams of the same specification apart, as when the
        // table below uses one id for two axes.
        if (const auto repository = DiagramRepository())
            diagram = repository->createDiagram(&window, id, QUuid::createUuid().toString(),
                                                {{"%HIDE_VOLTAGE%", "false"}});
        if (!diagram)
            return;
        layout->addWidget(diagram->getWidget());
        window.show();
        // The replot brings the scale divisions up to date, and processing the events lets the
        // shown window lay itself out before labels are read or a screenshot is taken.
        diagram->replot();
        QCoreApplication::processEvents();
    }
    // Members are destroyed in reverse order, so the diagram pointer is released before the window
    // that was passed as the diagram's parent. Keep this order.
    QWidget window;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr diagram;
};

TEST(DiagramAxes, BeforeDataAnAxisThatScalesToItsDataShowsNoNumbers)
{
    const QStringList none;
    const struct
    {
        const char *id;
        QwtPlot::Axis axis;
        // The complete list in tick order, units included; an empty list means that no numbers are
        // expected.
        QStringList labels;
    } rows[] = {
        {"DrelmDacLeakageCurrentOverTime", QwtPlot::xBottom, none},
        {"DrelmDacLeakageCurrentOverTime", QwtPlot::yLeft, none},
        {"DrelmDacVlfVoltageOverTime", QwtPlot::xBottom, none},
        {"DrelmDacMeasurementPeriodDataDiagram", QwtPlot::xBottom, none},
        {"DrelmDacMeasurementPeriodDataDiagram", QwtPlot::yLeft, none},
        {"DrelmDacResultsDetailsDiagramCapacitance", QwtPlot::yLeft, none},
        {"DrelmDacResultsDetailsDiagramCapacitance", QwtPlot::xBottom, none},
        {"DrelmDacPdCalibrationDiagram", QwtPlot::xBottom, none},
        {"DrelmDacTdrDiagram", QwtPlot::xBottom, none},
        // Fixed scales are what the diagram is configured to show, data or not.
        {"DrelmDacTdrDiagram",
         QwtPlot::xTop,
         {"0 m", "20.000 km", "40.000 km", "60.000 km", "80.000 km", "100.000 km"}},
        {"DrelmDacResultsDetailsDiagramCapacitanceL1",
         QwtPlot::xBottom,
         {"0.0", "10.0", "20.0", "30.0", "40.0", "50.0", "60.0", "70.0", "80.0", "90.0", "100.0"}},
        {"DrelmDacPatternDiagram",
         QwtPlot::xBottom,
         {"0 °", "50 °", "100 °", "150 °", "200 °", "250 °", "300 °", "350 °"}},
    };
    // Each row builds its own diagram, so nothing carries over from one axis check to the next.
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.id) + " axis " + std::to_string(row.axis));
        EmptyDiagram empty(QLatin1String(row.id));
        ASSERT_TRUE(empty.diagram);
        EXPECT_EQ(AxisLabels(*empty.diagram->getPlot(), row.axis), row.labels);
        LiveViewScreenshot(empty.window, QStringLiteral("empty_") + QLatin1String(row.id));
    }
}

// No empty diagram of the module shows the same number twice on one axis (as a time axis over
// a default second did, "00:00:00" at every tick).
TEST(DiagramAxes, NoEmptyDiagramRepeatsALabel)
{
    const auto repository = DiagramRepository();
    ASSERT_TRUE(repository);
    const QStringList ids = repository->getSpecificationIds();
    // Guards the loop: with an empty or badly shortened list of specifications the test would
    // otherwise pass without checking much.
    ASSERT_GT(ids.size(), 30);
    for (const QString &id : ids) {
        SCOPED_TRACE(id.toStdString());
        EmptyDiagram empty(id);
        ASSERT_TRUE(empty.diagram);
        for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
            QStringList labels = AxisLabels(*empty.diagram->getPlot(), axis);
            // Ticks with blank labels show no number, so several of them do not count as a
            // repetition.
            labels.removeAll(QString());
            // The set drops duplicates, so the sizes differ exactly when a label repeats: three
            // ticks reading "00:00:00" give a set of 1 against a list of 3.
            EXPECT_EQ(QSet<QString>(labels.cbegin(), labels.cend()).size(), labels.size())
                << "axis " << axis << ": " << labels.join(QStringLiteral(" | ")).toStdString();
        }
    }
}

TEST(DiagramAxes, LeakageCurrentReadingsBringTimesAndCurrentsWithTheirUnit)
{
    const auto element =
        MakeElementWidget(QStringLiteral("DacLeakageCurrentOverTimeDiagram"),
                          {{"serial_number", Testing::UniqueName("AXES")}}, QSize(640, 480));
    ASSERT_TRUE(element);
    const QList<QwtPlot *> detailed = PlotsIn(*element, QStringLiteral("layoutDetail"));
    ASSERT_EQ(detailed.size(), 1);
    // The reference stays valid only while element lives, which is until the end of the test.
    QwtPlot &plot = *detailed.first();
    // The state before the readings is checked first, so the labels awaited further down can only
    // come from the appended entry.
    EXPECT_EQ(AxisLabels(plot, QwtPlot::xBottom), QStringList());
    EXPECT_EQ(AxisLabels(plot, QwtPlot::yLeft), QStringList());
    LiveViewScreenshot(*element, QStringLiteral("leakage_current_before_readings"));

    // Ten minutes of readings, one a minute, rising from 1 mA.
    QVector<double> samples;
    // Milliseconds since the epoch for 10:00 local time. The pattern for the time labels below
    // expects the hour 10, so the axis has to show local time too.
    const double start = double(QDateTime(QDate(2026, 3, 4), QTime(10, 0)).toMSecsSinceEpoch());
    // Time and current alternate in one flat list: 11 pairs, 22 numbers. The currents are in
    // ampere, from 0.001 at minute 0 to 0.001 * (1.0 + 0.1 * 10) = 0.002 at minute 10.
    for (int minute = 0; minute <= 10; ++minute)
        samples << start + 60000.0 * minute << 1.0e-3 * (1.0 + 0.1 * minute);
    auto readings = std::make_shared<LeakageCurrentOverTimeV1>();
    readings->set(QStringLiteral("LeakageCurrentOverTimeSamples"), QVariant::fromValue(samples));
    const auto entry =
        EntryNamed(LeakageCurrentOverTimeV1::Category() + "_detailed",
                   LeakageCurrentOverTimeV1::Category() + "_" + LeakageCurrentOverTimeV1::Version(),
                   QStringLiteral("drelm"));
    ASSERT_FALSE(
        AppendValue(entry, QVariant::fromValue(CommonDRELM::DataEntryPtr(readings))).isEmpty());

    // The readings reach the plot some time after the append, so the test polls until both axes
    // have at least two labels.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return AxisLabels(plot, QwtPlot::xBottom).size() > 1 &&
               AxisLabels(plot, QwtPlot::yLeft).size() > 1;
    }));
    const QStringList times = AxisLabels(plot, QwtPlot::xBottom);
    EXPECT_EQ(QSet<QString>(times.cbegin(), times.cend()).size(), times.size())
        << times.join(QStringLiteral(" | ")).toStdString();
    // The readings span 10:00 to 10:10, so a tick outside the hour 10 would mean a wrong time zone
    // or a scale that does not follow the data.
    for (const QString &time : times)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^10:\\d\\d:\\d\\d$")).match(time).hasMatch())
            << time.toStdString();
    // Only the final letter is checked, so a prefixed unit such as mA passes as well.
    for (const QString &current : AxisLabels(plot, QwtPlot::yLeft))
        EXPECT_TRUE(current.endsWith(QStringLiteral("A"))) << current.toStdString();
    // One point for each pair of numbers: minutes 0 to 10 inclusive make 11, not 10 and not 22.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        const QList<QwtPlotCurve *> curves = CurvesOf(plot);
        return !curves.isEmpty() && curves.first()->dataSize() == 11;
    }));
    plot.replot();
    LiveViewScreenshot(*element, QStringLiteral("leakage_current_with_readings"));
}

} // namespace
} // namespace PellwickOverTimeTests
