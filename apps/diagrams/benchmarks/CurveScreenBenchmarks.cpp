// How long the GUI thread stands still while a shown curve of 4x10^6 raw samples is zoomed and
// resized: counter stall_ms, the longest gap of a 5 ms timer on that thread (its waits for a
// processor left out), from the zoom or resize until the curve has loaded the points of the new
// scales and the plot has painted them (the run's time). The curve is drawn as the raw-data
// diagram draws a shot's channel: lines, the pass-through filter, point i = (i, sample i), a
// damped oscillation with noise. As the diagram widget does, the curve's change replots.
// CurveScreenZoom: the x scale zoomed in to a tenth, then out to the whole record again.
// CurveScreenResize: the plot made larger.
#include "Testing/EventLoopStall.h"

#include <Series/Curve.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr int cvCurveScreenSamples = 4000000;

// A shot's channel: y = sample i, x = i.
class CurveScreenProvider
    : public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
public:
    CurveScreenProvider() : SeriesCurveDataProvider(QStringLiteral("curvescreen"), false)
    {
        m_samples.resize(cvCurveScreenSamples);
        quint32 noise = 12345;
        for (int index = 0; index < cvCurveScreenSamples; ++index) {
            noise = noise * 1664525u + 1013904223u;
            const double time = index / double(cvCurveScreenSamples);
            m_samples[index] = std::exp(-3.0 * time) * std::sin(2.0 * M_PI * 40.0 * time) +
                               0.05 * (double(noise >> 8) / double(1u << 24) - 0.5);
        }
    }

    bool initializeProvider(const QMap<QString, QVariant> &options) override
    {
        setOptions(options);
        return true;
    }
    bool isValid() const override { return true; }
    quint64 getLastDataTimeStamp() const override { return 1; }
    int getDataSamples(QVector<double> &samples, const Shared::Diagrams::QwtRegion &) const override
    {
        samples = m_samples;
        return samples.size();
    }
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override
    {
        return QPointF(index, samples.at(index));
    }

private:
    QVector<double> m_samples;
};

// Serves events until the condition holds (at most a minute).
bool CurveScreenServeUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Serves events for that long.
void CurveScreenServe(int milliseconds)
{
    QElapsedTimer served;
    served.start();
    CurveScreenServeUntil([&] { return served.elapsed() >= milliseconds; });
}

// A shown plot with the curve, loaded and painted.
struct CurveScreenPlot
{
    QwtPlot plot;
    std::shared_ptr<CurveScreenProvider> provider = std::make_shared<CurveScreenProvider>();
    Series::Curve curve{QStringLiteral("Pd"), provider, Shared::Diagrams::PassThroughFilter};
    int changes = 0;
    int paints = 0;
    // The paints before the last change's replot.
    int paintsAtChange = 0;

    bool open()
    {
        plot.setAxisScale(QwtPlot::xBottom, 0.0, cvCurveScreenSamples);
        plot.setAxisScale(QwtPlot::yLeft, -1.1, 1.1);
        plot.resize(1000, 600);
        curve.attach(&plot);
        QObject::connect(&curve, &Series::Curve::curveChanged, &plot, [this] {
            ++changes;
            paintsAtChange = paints;
            plot.replot();
        });
        plot.canvas()->installEventFilter(&paintCounter);
        paintCounter.paints = &paints;
        plot.show();
        plot.activateWindow();
        if (!QTest::qWaitForWindowActive(&plot))
            return false;
        plot.replot();
        return curve.refreshSeriesData({}) && settled(0);
    }

    // The curve's load after the given number of changes has swapped in, and the plot has
    // painted since.
    bool settled(int changesBefore)
    {
        return CurveScreenServeUntil(
            [&] { return changes > changesBefore && paints > paintsAtChange; });
    }

    struct PaintCounter : QObject
    {
        int *paints = nullptr;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++*paints;
            return false;
        }
    } paintCounter;
};

// Each step changes the shown plot, in a turn of its own as a user's gestures come, and is
// measured until the curve shows it; after each iteration the plot is restored, unmeasured.
void CurveScreenMeasure(benchmark::State &state,
                        const QList<std::function<void(CurveScreenPlot &)>> &steps,
                        const std::function<void(CurveScreenPlot &)> &restore)
{
    CurveScreenPlot shown;
    if (!shown.open()) {
        state.SkipWithError("the curve was not shown");
        return;
    }
    qint64 longest = 0;
    for (auto _ : state) {
        Testing::EventLoopStallMeter meter;
        for (const auto &step : steps) {
            CurveScreenServe(50);
            const int before = shown.changes;
            step(shown);
            if (!shown.settled(before)) {
                state.SkipWithError("the changed curve was not shown");
                return;
            }
        }
        longest = qMax(longest, meter.longestStallMs());
        state.PauseTiming();
        const int restored = shown.changes;
        restore(shown);
        shown.settled(restored);
        state.ResumeTiming();
    }
    state.counters["stall_ms"] = double(longest);
    state.counters["points"] = double(shown.curve.dataSize());
}

void CurveScreenZoomTo(CurveScreenPlot &shown, const double width)
{
    shown.plot.setAxisScale(QwtPlot::xBottom, 0.0, width);
    shown.plot.replot();
}

void CurveScreenZoom(benchmark::State &state)
{
    CurveScreenMeasure(
        state,
        {[](CurveScreenPlot &shown) { CurveScreenZoomTo(shown, cvCurveScreenSamples / 10.0); },
         [](CurveScreenPlot &shown) { CurveScreenZoomTo(shown, cvCurveScreenSamples); }},
        [](CurveScreenPlot &) {});
}

void CurveScreenResize(benchmark::State &state)
{
    CurveScreenMeasure(state, {[](CurveScreenPlot &shown) { shown.plot.resize(1400, 800); }},
                       [](CurveScreenPlot &shown) { shown.plot.resize(1000, 600); });
}

BENCHMARK(CurveScreenZoom)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CurveScreenResize)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The plot needs a QApplication: this main stands in for the shared one, which the linker then
// leaves in its static library.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
