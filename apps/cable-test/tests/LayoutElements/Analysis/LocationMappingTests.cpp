// The location mapping of an opened test with the diagram module: the instance scaled to the
// cable, the single-core specification, the point picked with Ctrl and the left mouse button.
#include "AnalysisLayoutTestSupport.h"

#include <LayoutElements/Analysis/DacLocationMappingDiagram.h>

#include <Testing/LogCapture.h>

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_text.h>

#include <QTemporaryDir>
#include <QTest>

namespace AnalysisLayoutTests {
namespace {

using LayoutElements::Analysis::DacLocationMappingDiagram;

const QString MappingId = QStringLiteral("DrelmDacLocationMapping");

class LocationMappingTest : public AnalysisLayoutTest
{
protected:
    std::unique_ptr<DacLocationMappingDiagram> shownMapping()
    {
        return shown<DacLocationMappingDiagram>(QStringLiteral("DacLocationMappingDiagram"));
    }
    // Returns an invalid QVariant while the instance has no such path. That converts to 0 and
    // false, so a check for false also passes on a missing value; wait for a positive value first,
    // as the cable test does with the bottom maximum.
    QVariant instanceValue(const QStringList &elements) const
    {
        const QString path = diagramInstancePath(MappingId, elements);
        return path.isEmpty() ? QVariant() : PellwickTests::Read(path);
    }
    // Returns the first curve with exactly this title, or nullptr, which lets callers poll until
    // the curve has been made. The plot keeps ownership.
    static QwtPlotCurve *curveTitled(QwtPlot *plot, const QString &title)
    {
        for (QwtPlotItem *item : plot->itemList())
            if (auto *curve = dynamic_cast<QwtPlotCurve *>(item);
                curve && curve->title().text() == title)
                return curve;
        return nullptr;
    }
    // The click goes to the canvas and not to the plot, so the position is in canvas pixels, the
    // same system that canvasMap() yields.
    static void ctrlClick(QwtPlot *plot, const QPoint &position)
    {
        QTest::mouseClick(plot->canvas(), Qt::LeftButton, Qt::ControlModifier, position);
    }
    // The stored pick as text, the index and the series title joined by a colon, for example
    // "4:L1". Without a picked point it is "-1:".
    QString selection() const
    {
        return PellwickTests::Read(instancePath({"analysis", "manual_reflection_selection_index"}))
            .toString();
    }
};

struct CableRow
{
    // Becomes the suffix of the test's name through the generator below, so it must be unique and
    // may hold only characters that GoogleTest accepts in names.
    const char *name;
    double length;
    int topology;
    // The exact double that the scaling yields, because it is compared with ==. For 1500 that is
    // 1650.0000000000002; a rounded 1650 would never match.
    double bottomMaximum;
    // Expected state of both the legend and the cable-length marker, which are on for the
    // three-core row and off for the single-core one.
    bool multiCore;
};

class LocationMappingCableTest : public LocationMappingTest,
                                 public ::testing::WithParamInterface<CableRow>
{};

TEST_P(LocationMappingCableTest, InstanceIsScaledToTheCableAndSingleCoreCablesGetTheirSpecification)
{
    const CableRow &row = GetParam();
    loadDiagramModule();
    open(QStringLiteral("dac_mode"), TestCable(row.length, row.topology));
    // Written before the element is shown. The marker check at the end looks for this value on the
    // plot.
    setInstanceValue({"analysis", "cable_length"}, row.length);
    const auto mapping = shownMapping();
    QwtPlot *plot = nullptr;
    ASSERT_TRUE(Testing::WaitUntil([&] { return (plot = plotIn(*mapping)) != nullptr; },
                                   cWaitMilliseconds));
    // Has to come before the checks that follow, which read the instance once without waiting and
    // rely on it being filled by then.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return instanceValue({"axes", "bottom", "maximum"}).toDouble() == row.bottomMaximum;
        },
        cWaitMilliseconds))
        << instanceValue({"axes", "bottom", "maximum"}).toString().toStdString();
    // Does not depend on the cable: both rows expect the same value, which is what 100 * 1.1 gives
    // in double arithmetic.
    EXPECT_EQ(instanceValue({"axes", "top", "maximum"}).toDouble(), 110.00000000000001);
    EXPECT_EQ(instanceValue({"legend", "legend", "enabled"}).toBool(), row.multiCore);
    // The single-core placeholder switches the specification's tools off.
    EXPECT_EQ(instanceValue({"marker", "cable-length-marker", "enabled"}).toBool(), row.multiCore);
    // The stored maximum was checked above; this waits until the drawn axis has followed it.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return plot->axisInterval(QwtPlot::xBottom).maxValue() == row.bottomMaximum; },
        cWaitMilliseconds))
        << plot->axisInterval(QwtPlot::xBottom).maxValue();
    if (row.multiCore) {
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                // Asking for this item type only is what makes the static_cast valid.
                for (QwtPlotItem *item : plot->itemList(QwtPlotItem::Rtti_PlotMarker))
                    if (static_cast<QwtPlotMarker *>(item)->xValue() == row.length)
                        return true;
                return false;
            },
            cWaitMilliseconds))
            << "the cable-length marker stands at the instance's cable length";
    }
    // The topology tells the two images apart, as LocationMapping_3 and LocationMapping_0. A
    // further row with the same topology would overwrite one of them.
    screenshot(*mapping, QStringLiteral("LocationMapping_%1").arg(row.topology));
}

INSTANTIATE_TEST_SUITE_P(
    Cables, LocationMappingCableTest,
    ::testing::Values(CableRow{"ThreeCore2000m", 2000.0, 3, 2200.0, true},
                      CableRow{"SingleCore1500m", 1500.0, 0, 1650.0000000000002, false}),
    [](const ::testing::TestParamInfo<CableRow> &info) { return std::string(info.param.name); });

TEST_F(LocationMappingTest, CtrlClickWritesTheIndexAndCoreOfTheNearestPoint)
{
    loadDiagramModule();
    open(QStringLiteral("dac_mode"), TestCable(2000.0, 3));
    // Starts from an empty selection, so that a value read later can only come from a click.
    setInstanceValue({"analysis", "manual_reflection_selection_index"}, QString());
    QVector<double> points;
    // Six x and y pairs in one flat vector, from 100 and 1e-9 to 600 and 6e-9. The wait below
    // therefore expects 6 samples, not 12.
    for (int index = 0; index < 6; ++index)
        points << 100.0 * (index + 1) << 1e-9 * (index + 1);
    writeVector(QStringLiteral("drelm_dac_location_mapping_L1"), points);
    writeVector(QStringLiteral("drelm_dac_location_mapping_L1_noise"), {1500.0, 3e-9});
    const auto mapping = shownMapping();
    QwtPlot *plot = nullptr;
    ASSERT_TRUE(Testing::WaitUntil([&] { return (plot = plotIn(*mapping)) != nullptr; },
                                   cWaitMilliseconds));
    QwtPlotCurve *l1 = nullptr;
    QwtPlotCurve *noise = nullptr;
    // Clicks are computed from the axis maps, so both curves must hold their points and both axes
    // must have their final range first. A position taken before the rescaling would point
    // somewhere else on the canvas.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            l1 = curveTitled(plot, QStringLiteral("L1"));
            noise = curveTitled(plot, QStringLiteral("L1 Noise"));
            return l1 && l1->dataSize() == 6 && noise && noise->dataSize() == 1 &&
                   plot->axisInterval(QwtPlot::xBottom).maxValue() == 2200.0 &&
                   plot->axisInterval(QwtPlot::yLeft).maxValue() >= 6e-9;
        },
        cWaitMilliseconds));
    // Brings the axes up to date before canvasMap() is used to turn points into pixels.
    plot->replot();
    // Converts a point to canvas pixels and moves 2 to the right and 1 down. The click thus lands
    // beside the point, and the element has to find the nearest one instead of an exact hit.
    const auto pixelOf = [plot](const QPointF &point) {
        return QPoint(qRound(plot->canvasMap(QwtPlot::xBottom).transform(point.x())) + 2,
                      qRound(plot->canvasMap(QwtPlot::yLeft).transform(point.y())) + 1);
    };
    // Sample 4 is the fifth point, at 500 and 5e-9, so the index written is 4: it counts from
    // zero.
    ctrlClick(plot, pixelOf(l1->sample(4)));
    EXPECT_TRUE(Testing::WaitUntil([&] { return selection() == "4:L1"; }, cWaitMilliseconds))
        << selection().toStdString();

    // A point of another series names that series, which is no cable core.
    ctrlClick(plot, pixelOf(noise->sample(0)));
    EXPECT_TRUE(Testing::WaitUntil([&] { return selection() == "0:L1 Noise"; }, cWaitMilliseconds))
        << selection().toStdString();

    // The upper right corner, near 2200 on the bottom axis, while the points furthest to the right
    // are at 600 for L1 and 1500 for the noise. With no point near, the index becomes -1 and the
    // series stays empty.
    ctrlClick(plot, QPoint(plot->canvas()->width() - 3, 3));
    EXPECT_TRUE(Testing::WaitUntil([&] { return selection() == "-1:"; }, cWaitMilliseconds))
        << selection().toStdString();
}

TEST_F(LocationMappingTest, WithoutAnalysisContextStaysEmpty)
{
    loadDiagramModule();
    open(QStringLiteral("dac_mode"), TestCable(2000.0, 3));
    // Renamed after open(), so the mapping is made for a name without an analysis.
    name = Testing::UniqueName(QStringLiteral("unknown"));
    const auto mapping = shownMapping();
    QCoreApplication::processEvents();
    EXPECT_FALSE(plotIn(*mapping));
    EXPECT_TRUE(diagramInstancePath(MappingId, {}).isEmpty()) << "nothing is written";
}

TEST_F(LocationMappingTest, UnregisteredSpecificationIsLoggedAndLeavesTheElementEmpty)
{
    QTemporaryDir noSpecifications;
    loadDiagramModule(noSpecifications.path());
    open(QStringLiteral("dac_mode"), TestCable(2000.0, 3));
    // Created before the mapping, because the message is expected from showing it.
    Testing::LogCapture log;
    const auto mapping = shownMapping();
    QCoreApplication::processEvents();
    EXPECT_FALSE(plotIn(*mapping));
    EXPECT_TRUE(log.contains(
        QStringLiteral("Diagram definition DrelmDacLocationMapping is not registered")));
}

} // namespace
} // namespace AnalysisLayoutTests
