/*
 * Tests the series items (curves, bars and rasters) with providers that the tests control. A
 * refresh compares the provider's stamp, fetches samples when they are new, reduces them to what
 * the plot's scales show and swaps them in; the tests then read the kept points, the extent, the
 * pixels drawn or the log. With attribute 3 set on a curve the load finishes inside the refresh,
 * otherwise it runs in the global thread pool and is steered through the latch of TableProvider. A
 * plot's scales have to be in place before the refresh, because they decide which samples are
 * kept.
 */
#include "SeriesTestSupport.h"

#include <Series/Bar.h>
#include <Series/BarData.h>
#include <Series/Curve.h>
#include <Series/CurveData.h>
#include <Series/EllipticCurve.h>
#include <Series/Raster.h>
#include <Series/RasterData.h>
#include <SeriesDataProvider/CsvFileDataProvider.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesRasterDataProvider.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>

#include <qwt_color_map.h>
#include <qwt_plot_curve.h>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using SorvindTesting::ShownPlot;
using SorvindTesting::TableProvider;

// A CSV provider that counts how often a series asks it for samples.
class SeriesTestsCountingCsv : public SeriesDataProvider::CsvFileDataProvider
{
public:
    SeriesTestsCountingCsv() : CsvFileDataProvider(QStringLiteral("csvfile")) {}
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &region) const override
    {
        // Counts before forwarding to the real reader; the counter is mutable because this
        // override is const.
        ++requests;
        return CsvFileDataProvider::getDataSamples(samples, region);
    }
    mutable int requests = 0;
};

std::shared_ptr<SeriesTestsCountingCsv> SeriesTestsCsv(const QTemporaryDir &dir, const char *text)
{
    // A name of its own for each file lets the cases of one test share a directory.
    const QString name = dir.filePath(Testing::UniqueName("series") + ".csv");
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    // Closing flushes the text, which must be on disk before the provider opens the file.
    file.close();
    auto provider = std::make_shared<SeriesTestsCountingCsv>();
    provider->initializeProvider({{"file_name", name}});
    return provider;
}

QVector<QPointF> SeriesTestsPoints(const QwtSeriesData<QPointF> *data)
{
    QVector<QPointF> points;
    // A null data pointer gives an empty list instead of a crash.
    for (size_t index = 0; data && index < data->size(); ++index)
        points << data->sample(index);
    return points;
}

// A curve on the shown plot that loads in the refreshing thread.
std::unique_ptr<Series::Curve> SeriesTestsDirectCurve(
    ShownPlot &shown,
    const Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterfacePtr &provider)
{
    auto curve = std::make_unique<Series::Curve>(QStringLiteral("curve"), provider,
                                                 Shared::Diagrams::MinMaxFilter);
    // Attached before the first refresh, since the load needs the plot's scales to choose the
    // samples.
    curve->attach(&shown.plot);
    // With attribute 3 on, the new points are in place when refreshSeriesData() returns, so
    // callers can check them at once.
    EXPECT_TRUE(curve->setSeriesAttribute(3, true));
    return curve;
}

} // namespace

TEST(SeriesItems, CurveOverACsvFileKeepsWhatTheCanvasShows)
{
    ShownPlot shown;
    QTemporaryDir dir;
    // The extent is written as left, largest y, width, height, and it covers the whole file, not
    // just the kept points. In the last case only x = 1 lies within 0 to 10; -1 and 12 are kept as
    // its neighbours and -2 and 13 are dropped, yet the extent still runs from -2 over a width of
    // 15.
    const struct
    {
        const char *name;
        const char *csv;
        QVector<QPointF> points;
        QRectF extent;
    } cases[] = {
        {"x = 5 everywhere: the x extent includes 0",
         "5;10\n5;20\n5;30\n",
         {{5, 10}, {5, 20}, {5, 30}},
         QRectF(0, 30, 5, 20)},
        {"everything right of the scale: the nearest sample and its neighbour",
         "100;1\n101;2\n102;3\n",
         {{100, 1}, {101, 2}},
         QRectF(100, 3, 2, 2)},
        {"everything left of the scale: the nearest sample and its neighbour",
         "-102;1\n-101;2\n-100;3\n",
         {{-101, 2}, {-100, 3}},
         QRectF(-102, 3, 2, 2)},
        {"a run inside the scale keeps one neighbour on each side",
         "-2;1\n-1;2\n1;3\n12;4\n13;5\n",
         {{-1, 2}, {1, 3}, {12, 4}},
         QRectF(-2, 5, 15, 4)},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const auto provider = SeriesTestsCsv(dir, row.csv);
        // A new curve and provider for each case, so the request count starts at zero; the curve
        // detaches from the shared plot when it goes out of scope.
        const auto curve = SeriesTestsDirectCurve(shown, provider);
        EXPECT_TRUE(curve->refreshSeriesData({}));
        EXPECT_EQ(SeriesTestsPoints(curve->data()), row.points);
        EXPECT_EQ(curve->boundingRect(), row.extent);
        // The stamp of a CSV file never changes: no second request for samples.
        EXPECT_FALSE(curve->refreshSeriesData({}));
        // The refused refresh must not even have asked the provider.
        EXPECT_EQ(provider->requests, 1);
    }
}

TEST(SeriesItems, ALongCurveKeepsItsNeighboursNearestSampleAndExtents)
{
    // 2000 samples: more than a load reads at once, so runs and the nearest sample lie in
    // later parts of the series.
    ShownPlot shown;
    const auto provider = std::make_shared<TableProvider>();
    const auto curve = SeriesTestsDirectCurve(shown, provider);
    const int count = 2000;

    // x from -6 to 13.99 in steps of 0.01 over the x scale 0 to 10, y = 50 throughout.
    QVector<double> run;
    // Index 600 lies at x = 0 and index 1999 at 13.99, so both ends of the visible run lie inside
    // the series.
    for (int index = 0; index < count; ++index)
        run << (index - 600) * 0.01 << 50.0;
    provider->setSamples(run, 1);
    ASSERT_TRUE(curve->refreshSeriesData({}));
    const QVector<QPointF> points = SeriesTestsPoints(curve->data());
    ASSERT_GE(points.size(), 4);
    // Turns an x value back into its index, for example 0.01 into 601; rounding absorbs the error
    // of the multiplication.
    const auto indexOf = [](const QPointF &point) { return qRound(point.x() * 100.0) + 600; };
    // One neighbour outside the scale on each side of the kept run.
    EXPECT_LT(points.first().x(), 0.0);
    // Consecutive indexes show that the outer point is the direct neighbour of the run and not
    // some earlier sample, although the filter may thin out the run itself.
    EXPECT_EQ(indexOf(points.at(1)) - indexOf(points.first()), 1);
    EXPECT_GT(points.last().x(), 10.0);
    EXPECT_EQ(indexOf(points.last()) - indexOf(points.at(points.size() - 2)), 1);
    // A constant y of 50 stretches the extent to 0, as the constant x does in the CSV test, hence
    // a height of 50 instead of 0.
    EXPECT_EQ(curve->boundingRect(), QRectF(-6.0, 50.0, 19.99, 50.0));

    // Everything right of the scale, x = 100 + |index - 1100|: the nearest sample and both its
    // neighbours.
    QVector<double> away;
    // x falls from 1200 at index 0 to 100 at index 1100 and rises again to 999, so the nearest
    // sample lies in the middle of the series and has a neighbour on each side.
    for (int index = 0; index < count; ++index)
        away << 100.0 + std::abs(index - 1100) << double(index);
    // The stamp has to differ from the last one, or the refresh would keep the old points.
    provider->setSamples(away, 2);
    ASSERT_TRUE(curve->refreshSeriesData({}));
    EXPECT_EQ(SeriesTestsPoints(curve->data()),
              (QVector<QPointF>{{101, 1099}, {100, 1100}, {101, 1101}}));
    // The extent spans x from 100 to 1200 and y from 0 to 1999, although three points are kept.
    EXPECT_EQ(curve->boundingRect(), QRectF(100.0, 1999.0, 1100.0, 1999.0));
}

// A zoom, a resize and the export of a live curve whose provider has moved on show the samples
// the curve draws, not the provider's newer ones; the next refresh takes those.
TEST(SeriesItems, ZoomResizeAndExportShowTheSamplesTheCurveDraws)
{
    ShownPlot shown;
    // Leaves a margin around the values 0 to 100, so no sample lies on the edge of the canvas.
    shown.plot.setAxisScale(QwtPlot::yLeft, -10.0, 110.0);
    shown.plot.replot();
    const auto provider = std::make_shared<TableProvider>(true);
    const auto curve = SeriesTestsDirectCurve(shown, provider);
    // 20,000 samples over the x scale 0 to 10, y jumping between 0 and 100.
    const int count = 20000;
    QVector<double> samples;
    QVector<QPointF> drawn;
    for (int index = 0; index < count; ++index) {
        // 7919 leaves 41 when divided by 101, so y runs 0, 41, 82, 22 and so on. Neighbours differ
        // widely, which gives the filter real extremes in each pixel column. The largest product,
        // about 158 million, fits an int.
        drawn << QPointF(index * 0.0005, double((index * 7919) % 101));
        samples << drawn.last().x() << drawn.last().y();
    }
    provider->setSamples(samples, 1);
    ASSERT_TRUE(curve->refreshSeriesData({}));
    // Confirms that the filter has reduced the points; otherwise the checks after the zoom and the
    // resize would prove little.
    EXPECT_LT(int(curve->data()->size()), count / 4);
    const QVector<double> newer{1.0, 5.0, 2.0, 6.0};
    // The provider moves on without a refresh, so the curve still stands on the samples of stamp
    // 1.
    provider->setSamples(newer, 2);
    // Remembered here and compared after the zoom, the resize and the export, none of which may
    // ask the provider again.
    const int asked = provider->sampleRequests();

    // Samples 10000 to 10039 inside the zoomed scale, and one neighbour on each side.
    shown.plot.setAxisScale(QwtPlot::xBottom, 4.99975, 5.01975);
    shown.plot.replot();
    // The bounds lie half a step beside the samples, at 9999.5 and 10039.5 steps, so rounding
    // cannot change which ones are inside. These 40 and two neighbours make 42, few enough to be
    // kept unreduced.
    EXPECT_EQ(SeriesTestsPoints(curve->data()), drawn.mid(9999, 42));
    shown.plot.setAxisScale(QwtPlot::xBottom, 0.0, 10.0);
    shown.plot.replot();
    const int reduced = int(curve->data()->size());
    shown.plot.resize(900, 300);
    // A wider canvas has more pixel columns, so the filter keeps more points. The resize alone
    // must bring this about, as the test calls no replot after it.
    EXPECT_GT(int(curve->data()->size()), reduced);
    // The export gives the full 20,000 samples behind the reduced points.
    EXPECT_EQ(curve->getCurveData()->getAllSamples(), drawn);
    EXPECT_EQ(curve->getCurveData()->getRawSampleCount(), count);
    EXPECT_EQ(provider->sampleRequests(), asked);

    // Only now is stamp 2 noticed and the newer pair of samples taken over.
    ASSERT_TRUE(curve->refreshSeriesData({}));
    EXPECT_EQ(curve->getCurveData()->getAllSamples(), (QVector<QPointF>{{1.0, 5.0}, {2.0, 6.0}}));
}

// A thin line of far more points than pixel columns is drawn through its column outline: the
// plot shows the pixels of Qwt's own curve drawing every point, and the curve still holds every
// point.
TEST(SeriesItems, ALongLineShowsThePixelsOfEveryPoint)
{
    const int count = 60000;
    // A fixed seed gives the same curve in each run, so a pixel difference can be reproduced.
    quint32 noise = 7;
    const auto random = [&noise] {
        // Unsigned arithmetic wraps around by definition, which the generator relies on. The upper
        // 24 bits divided by 2 to the power of 24 give a value from 0 to just below 1.
        noise = noise * 1664525u + 1013904223u;
        return double(noise >> 8) / double(1u << 24);
    };
    // The noisy curve stays between 6 and 94, inside the y scale. The peaks of the spiky one lie
    // between -54 and 126, so they can leave the scale at either end; they come at every 997th
    // sample, 61 in total.
    QVector<double> noisy, circling, spiky;
    for (int index = 0; index < count; ++index) {
        const double x = index * (10.0 / count);
        noisy << x << 50.0 + 40.0 * std::sin(x * 3.0) + 8.0 * (random() - 0.5);
        // Back and forth across the canvas: runs of a column are not contiguous.
        circling << 5.0 + 4.5 * std::cos(index * 0.001) << 50.0 + 45.0 * std::sin(index * 0.0013);
        // Mostly flat, with rare single-sample peaks beyond the y scale.
        spiky << x << (index % 997 == 0 ? 180.0 * (random() - 0.3) : 20.0 + random());
    }
    const struct
    {
        const char *name;
        const QVector<double> &samples;
        QwtInterval xScale;
        double penWidth;
    } cases[] = {
        {"noise on a sine", noisy, QwtInterval(0.0, 10.0), 1.0},
        {"zoomed in: most points beyond the canvas", noisy, QwtInterval(4.0, 4.6), 1.0},
        {"back and forth", circling, QwtInterval(0.0, 10.0), 1.0},
        {"peaks beyond the scale", spiky, QwtInterval(0.0, 10.0), 1.0},
        {"a wide pen", noisy, QwtInterval(0.0, 10.0), 3.0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        ShownPlot shown;
        ShownPlot reference;
        // Both plots need the same scale, or their pixels could not be compared.
        for (QwtPlot *plot : {&shown.plot, &reference.plot})
            plot->setAxisScale(QwtPlot::xBottom, row.xScale.minValue(), row.xScale.maxValue());
        const auto provider = std::make_shared<TableProvider>();
        provider->setSamples(row.samples, 1);
        Series::Curve curve(QStringLiteral("curve"), provider, Shared::Diagrams::PassThroughFilter);
        curve.attach(&shown.plot);
        ASSERT_TRUE(curve.setSeriesAttribute(3, true));
        curve.setPen(QPen(Qt::darkBlue, row.penWidth));
        // Applies the new x scale before the load, which picks its samples by the visible range.
        shown.plot.replot();
        ASSERT_TRUE(curve.refreshSeriesData({}));
        const QVector<QPointF> points = SeriesTestsPoints(curve.data());
        // Makes sure there are far more points than columns. Even the zoomed case holds about 3600
        // of the 60,000 points, against a canvas narrower than 400 pixels.
        ASSERT_GT(points.size(), 4 * shown.plot.canvas()->width());
        QwtPlotCurve drawn;
        drawn.setPen(curve.pen());
        // The reference draws exactly the points the curve holds, so a difference can only come
        // from the drawing.
        drawn.setSamples(points);
        drawn.attach(&reference.plot);
        reference.plot.replot();
        const QImage image = shown.plot.grab().toImage();
        const QImage everyPoint = reference.plot.grab().toImage();
        // The loops below read both images with the bounds of the first, so equal sizes are
        // required.
        ASSERT_EQ(image.size(), everyPoint.size());
        // The stroker may set a pixel more or less where a line turns.
        int differing = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                differing += image.pixel(x, y) != everyPoint.pixel(x, y) ? 1 : 0;
        }
        // One pixel in 2000 may differ, which is 60 for an image of 400 by 300.
        EXPECT_LE(differing, image.width() * image.height() / 2000);
        // Drawing by outline must not replace the points that the curve hands out.
        EXPECT_EQ(SeriesTestsPoints(curve.data()), points);
        drawn.detach();
    }
}

TEST(SeriesItems, ProviderStampAndRefreshSignalDecideAReload)
{
    ShownPlot shown;
    const auto provider = std::make_shared<TableProvider>(true);
    const auto curve = SeriesTestsDirectCurve(shown, provider);
    QSignalSpy changed(curve.get(), &Series::Curve::curveChanged);
    // Three samples as x, y pairs under stamp 7.
    provider->setSamples({1, 10, 2, 20, 3, 30}, 7);
    EXPECT_TRUE(curve->refreshSeriesData({}));
    EXPECT_EQ(curve->data()->size(), 3u);
    // The stamp is still 7 and no signal has come, so nothing is reloaded and the request count
    // stays at 1.
    EXPECT_FALSE(curve->refreshSeriesData({}));
    EXPECT_EQ(provider->sampleRequests(), 1);

    // The signal alone marks the points as outdated: the samples set next carry the same stamp 7
    // and must be loaded nevertheless.
    provider->triggerRefresh();
    EXPECT_GE(changed.count(), 1);
    provider->setSamples({4, 40}, 7);
    EXPECT_TRUE(curve->refreshSeriesData({}));
    EXPECT_EQ(SeriesTestsPoints(curve->data()), QVector<QPointF>{QPointF(4, 40)});

    // No samples at all clear the points; the stamp is taken all the same.
    provider->setSamples({}, 8);
    EXPECT_TRUE(curve->refreshSeriesData({}));
    EXPECT_EQ(curve->data()->size(), 0u);
    // Had the empty load not recorded stamp 8, this refresh would load again.
    EXPECT_FALSE(curve->refreshSeriesData({}));
}

TEST(SeriesItems, ALoadAskedForDuringALoadRunsWhenTheRunningOneHasSwapped)
{
    ShownPlot shown;
    const auto provider = std::make_shared<TableProvider>();
    // Attribute 3 is left unset, so the load runs in another thread and can be held there while
    // this one goes on.
    Series::Curve curve(QStringLiteral("curve"), provider, Shared::Diagrams::PassThroughFilter);
    curve.attach(&shown.plot);
    provider->setSamples({1, 10, 2, 20}, 1);
    // Closed before the refresh, so that the load stops at its first sample point, after it has
    // already copied the samples of stamp 1.
    provider->closeLatch();
    ASSERT_TRUE(curve.refreshSeriesData({}));
    // From here on the load is known to be in progress, so the next refresh really overlaps it.
    ASSERT_TRUE(provider->waitUntilLatched());

    provider->setSamples({3, 30, 4, 40, 5, 50}, 2);
    // The overlapping request is accepted, not refused, although its load cannot start yet.
    EXPECT_TRUE(curve.refreshSeriesData({}));
    // Just one reading is ever held: the latch leaves its closed state as soon as a reading stops
    // at it, so the second load passes straight through.
    provider->openLatch();
    const QVector<QPointF> second{{3, 30}, {4, 40}, {5, 50}};
    // Checked repeatedly for up to 5 seconds, as the points of the first load may appear before
    // those of the second.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return SeriesTestsPoints(curve.data()) == second; }, 5000));
    // The raw count must belong to the second load too, three samples instead of two.
    EXPECT_EQ(curve.getCurveData()->getRawSampleCount(), 3);
}

TEST(SeriesItems, ALoadOutlivingItsCurveDropsItsResult)
{
    auto shown = std::make_unique<ShownPlot>();
    const auto provider = std::make_shared<TableProvider>();
    auto curve = std::make_unique<Series::Curve>(QStringLiteral("curve"), provider,
                                                 Shared::Diagrams::MaxFilter);
    curve->attach(&shown->plot);
    provider->setSamples({1, 10, 2, 20}, 1);
    provider->closeLatch();
    ASSERT_TRUE(curve->refreshSeriesData({}));
    ASSERT_TRUE(provider->waitUntilLatched());
    // The curve goes before the plot. A QwtPlot deletes the items still attached to it by default,
    // and this one belongs to the unique_ptr; destroying it first detaches it.
    curve.reset();
    shown.reset();
    // Needed for the bound below: a held reading gives up by itself only after 10 seconds, longer
    // than the 5 seconds the pool is given.
    provider->openLatch();
    // The task ends on its own; the pool runs dry within the bound.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
}

TEST(SeriesItems, KindsReportTheirTypesAndWarnWithoutProviderOrSamples)
{
    Testing::LogCapture capture;
    const auto provider = std::make_shared<TableProvider>();
    provider->setSamples({}, 1);
    Series::Curve curve(QStringLiteral("c"), nullptr, 0);
    Series::EllipticCurve elliptic(QStringLiteral("e"), nullptr, 0);
    // The one kind here with a provider. It returns no samples, so its warning comes from storing
    // them and not from a missing provider.
    Series::Bar vertical(QStringLiteral("v"), provider, Qt::Vertical);
    Series::Bar horizontal(QStringLiteral("h"), nullptr, Qt::Horizontal);
    Series::Raster raster(QStringLiteral("r"), nullptr);
    const struct
    {
        const char *name;
        Shared::Diagrams::Interfaces::SeriesInterface *series;
        int rtti;
        const char *warning;
    } cases[] = {
        {"curve", &curve, 1001,
         "Curve::refreshSeriesData() called with invalid series data provider"},
        {"elliptic curve", &elliptic, 1005,
         "EllipticCurve::refreshSeriesData() called with invalid series data provider"},
        {"vertical bars", &vertical, 1003,
         "Bar::setSeriesData() the provided samples are empty, no data to add."},
        {"horizontal bars", &horizontal, 1004,
         "Bar::refreshSeriesData() called with invalid series data provider"},
        {"raster", &raster, 1002,
         "Raster::refreshSeriesData() called with invalid series data provider"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Emptied for each row, so a warning of an earlier kind cannot satisfy the check.
        capture.clear();
        EXPECT_EQ(row.series->getPlotItem()->rtti(), row.rtti);
        row.series->refreshSeriesData({});
        EXPECT_TRUE(capture.contains(row.warning));
        // A series that has never held data reports a null rectangle.
        EXPECT_EQ(row.series->boundingRect(), QRectF());
    }
    // Handing over an empty list directly is refused as well and logs a warning of its own.
    EXPECT_TRUE(curve.setSeriesData({}, 0) == false);
    EXPECT_TRUE(capture.contains("Curve::setSeriesData() the provided samples are empty, no data "
                                 "to add."));
}

TEST(SeriesItems, BarsWithoutSamplesReportInfiniteExtents)
{
    ShownPlot shown;
    const auto provider = std::make_shared<TableProvider>();
    Series::Bar bars(QStringLiteral("bars"), provider, Qt::Vertical);
    bars.attach(&shown.plot);
    ASSERT_TRUE(bars.setSeriesAttribute(3, true));
    provider->setSamples({1, 10, 2, 20}, 1);
    ASSERT_TRUE(bars.refreshSeriesData({}));
    // x from 1 to 2 and y from 10 to 20, written with the largest y as top.
    EXPECT_EQ(bars.boundingRect(), QRectF(1, 20, 1, 10));
    provider->setSamples({}, 2);
    // Losing the samples counts as a successful refresh. The extents then become infinite, unlike
    // the null rectangle of the bars in KindsReportTheirTypesAndWarnWithoutProviderOrSamples,
    // which had no samples before.
    ASSERT_TRUE(bars.refreshSeriesData({}));
    EXPECT_TRUE(std::isinf(bars.boundingRect().width()));
    EXPECT_TRUE(std::isinf(bars.boundingRect().height()));
}

TEST(SeriesAttributes, StoreOnlyWhatTheKindAccepts)
{
    Series::Curve curve(QStringLiteral("c"), nullptr, 0);
    Series::Bar bars(QStringLiteral("b"), nullptr, Qt::Vertical);
    Series::Raster raster(QStringLiteral("r"), nullptr);
    // An attribute that was never set reads as an invalid QVariant, not as a default.
    EXPECT_FALSE(curve.getSeriesAttribute(1).isValid());

    EXPECT_TRUE(curve.setSeriesAttribute(1, 2.5));
    // A point is no number, so it is refused and the 2.5 stored before must survive.
    EXPECT_FALSE(curve.setSeriesAttribute(1, QVariant::fromValue(QPointF(1, 1))));
    EXPECT_EQ(curve.getSeriesAttribute(1), QVariant(2.5));
    // Storing the attribute also has to reach the Qwt curve itself.
    EXPECT_EQ(curve.baseline(), 2.5);
    EXPECT_TRUE(curve.setSeriesAttribute(1, 4.0));
    EXPECT_EQ(curve.getSeriesAttribute(1), QVariant(4.0));

    // A value that is no colour: the curve takes an invalid pen colour, the bars refuse it.
    EXPECT_TRUE(curve.setSeriesAttribute(0, QVariant::fromValue(QPointF(1, 1))));
    EXPECT_FALSE(curve.pen().color().isValid());
    EXPECT_TRUE(bars.setSeriesAttribute(0, QColor(Qt::red)));
    EXPECT_FALSE(bars.setSeriesAttribute(0, QVariant::fromValue(QPointF(1, 1))));
    EXPECT_EQ(bars.getSeriesAttribute(0), QVariant(QColor(Qt::red)));
    // The bars' colour is passed on to the symbol that draws them.
    EXPECT_EQ(bars.symbol()->palette().color(QPalette::Window), QColor(Qt::red));

    for (int key = 0; key < 4; ++key)
        EXPECT_FALSE(raster.setSeriesAttribute(key, true)) << key;
    // The raster takes key 4 and refuses 0 to 3; a refused value leaves nothing behind, so key 2
    // still reads as invalid.
    EXPECT_TRUE(raster.setSeriesAttribute(4, QStringLiteral("specification")));
    EXPECT_FALSE(raster.getSeriesAttribute(2).isValid());
    EXPECT_FALSE(curve.setSeriesAttribute(5, 1));
}

namespace {

// Hands out a fixed image over x 0..w and y -h..0.
class SeriesTestsImageProvider
    : public Utilities::Diagrams::SeriesDataProvider::utils::SeriesRasterDataProvider
{
public:
    explicit SeriesTestsImageProvider(const QImage &image)
        : SeriesRasterDataProvider(QStringLiteral("image"), false), m_image(image)
    {}
    bool initializeProvider(const QMap<QString, QVariant> &) override { return true; }
    bool isValid() const override { return true; }
    // A constant stamp makes the second refresh of a raster report nothing new.
    quint64 getLastDataTimeStamp() const override { return 1; }
    Shared::Diagrams::QwtRegion getRasterData(QImage &image,
                                              const Shared::Diagrams::QwtRegion &) const override
    {
        image = m_image;
        // The region describes the whole image, whatever region was asked for. A 4 by 3 image
        // spans x from 0 to 4 and y from -3 to 0, one unit a cell.
        return {QwtInterval(0, m_image.width()), QwtInterval(-m_image.height(), 0)};
    }

private:
    QImage m_image;
};

} // namespace

TEST(RasterSeries, ShowsTheFirstImageRowAtTheTopOfItsInterval)
{
    QImage image(4, 3, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
    image.fill(0);
    // Marks two opposite corners, top left with index 1 and bottom right with index 2, so a
    // flipped axis would show up.
    image.setPixel(0, 0, 1);
    image.setPixel(3, 2, 2);
    Series::Raster raster(QStringLiteral("r"), std::make_shared<SeriesTestsImageProvider>(image));
    ASSERT_TRUE(raster.refreshSeriesData({}));
    EXPECT_FALSE(raster.refreshSeriesData({}));
    const Series::RasterData *data = raster.getRasterData();
    ASSERT_TRUE(data);
    // y = -0.5 lies just below the upper end 0 and so in the first image row; x = 3.5 with y =
    // -2.5 is column 3 of row 2.
    EXPECT_EQ(data->value(0.5, -0.5), 1.0);
    EXPECT_EQ(data->value(3.5, -2.5), 2.0);
    EXPECT_EQ(data->value(1.5, -1.5), 0.0);
    // The right end x = 4 and the upper end y = 0 belong to no cell; NaN is the mark for no value.
    EXPECT_TRUE(std::isnan(data->value(4.0, -0.5)));
    EXPECT_TRUE(std::isnan(data->value(0.5, 0.0)));
    EXPECT_EQ(raster.boundingRect(), QRectF(0, 0, 4, 3));
    // The value is itself the index into the colour table. A 9 lies outside the table of four
    // colours and falls back to index 0.
    EXPECT_EQ(raster.colorMap()->colorIndex(QwtInterval(0, 3), 2.0), 2);
    EXPECT_EQ(raster.colorMap()->colorIndex(QwtInterval(0, 3), 9.0), 0);
}

// A cell position that no int holds has no value; it is never handed to the image as a row.
TEST(RasterSeries, APositionBeyondAnyRowHasNoValue)
{
    QImage image(4, 360, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    // With 1 in each cell, a wrongly read cell would give 1 and not NaN.
    image.fill(1);
    Series::RasterData data;
    data.setImage(image);
    data.setInterval(Qt::XAxis, QwtInterval(0.0, 4.0));
    // An interval without a finite lower end has an infinite height, so no finite row can be
    // derived for a position. Converting such a value to int would be undefined behaviour.
    data.setInterval(Qt::YAxis, QwtInterval(-std::numeric_limits<double>::infinity(), 360.0));
    EXPECT_TRUE(std::isnan(data.value(0.5, 10.0)));
    data.setInterval(Qt::YAxis, QwtInterval(0.0, 360.0));
    EXPECT_EQ(data.value(0.5, 10.0), 1.0);
    // Positions just short of the right and upper ends must still find the last column and the
    // first row.
    EXPECT_EQ(data.value(3.999999999999, 359.999999999999), 1.0);
}

// Rendered onto fewer pixels than the image has cells, every lit cell shows in one pixel of its
// own with its index, wherever it lies; outside a rendering each position shows its own cell.
TEST(RasterSeries, EveryLitCellShowsWhenThePixelsAreCoarserThanTheCells)
{
    QImage image(720, 720, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)});
    image.fill(0);
    QList<QPoint> lit;
    // Columns run from 72 to 394 and rows from 14 to 681, no two lit cells sharing either. The
    // column is divisible by 4 at even levels, so 12 cells get index 2 and 12 get index 1.
    for (int level = 0; level < 24; ++level)
        lit.append(QPoint(72 + 14 * level, 14 + 29 * level));
    for (const QPoint &cell : qAsConst(lit))
        image.setPixel(cell, cell.x() % 4 ? 1 : 2);
    Series::RasterData data;
    data.setImage(image);
    // A cell is half a unit wide and 200 / 720, about 0.28, units high.
    data.setInterval(Qt::XAxis, QwtInterval(0.0, 360.0));
    data.setInterval(Qt::YAxis, QwtInterval(-100.0, 100.0));
    const QRectF area(0.0, -100.0, 360.0, 200.0);
    // On 400 by 210 pixels about six cells share one pixel, so reading just the cell under the
    // pixel centre would miss many lit ones.
    const struct
    {
        const char *name;
        QSize raster;
    } rows[] = {{"a small canvas", {400, 210}},
                {"fewer rows only", {720, 150}},
                {"one pixel a cell", {720, 720}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Tells the data how many pixels will be read; it has to precede the value() calls of a
        // rendering, and discardRaster() ends it.
        data.initRaster(area, row.raster);
        const double width = area.width() / row.raster.width();
        const double height = area.height() / row.raster.height();
        QMap<int, int> shown;
        for (int x = 0; x < row.raster.width(); ++x) {
            for (int y = 0; y < row.raster.height(); ++y) {
                // Reads at the pixel centre, as a position on the border between two pixels could
                // fall to either.
                const double value = data.value((x + 0.5) * width, area.top() + (y + 0.5) * height);
                if (value > 0.0)
                    ++shown[int(value)];
            }
        }
        data.discardRaster();
        // Exactly 12 of each index means that no lit cell is lost and none appears in two pixels.
        EXPECT_EQ(shown.value(1), 12);
        EXPECT_EQ(shown.value(2), 12);
    }
    // Outside a rendering the cell at the position: the first lit cell and its neighbour.
    const auto at = [&](const QPoint &cell) {
        // The centre of a cell in axis units, with rows counted down from 100: the first lit cell,
        // column 72 and row 14, lies at x = 36.25 and y of about 95.97.
        return data.value((cell.x() + 0.5) / 2.0, 100.0 - (cell.y() + 0.5) * 200.0 / 720.0);
    };
    EXPECT_EQ(at(lit.first()), 2.0);
    // With the rendering ended, the lit cell no longer spreads to the one beside it.
    EXPECT_EQ(at(lit.first() + QPoint(1, 0)), 0.0);
}

} // namespace SorvindTests
