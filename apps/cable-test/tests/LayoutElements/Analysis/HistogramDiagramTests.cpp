// The reflection histogram of an opened test with the diagram module: its distance axis ends
// 10 % beyond the cable and follows changes of the cable.
#include "AnalysisLayoutTestSupport.h"

#include <LayoutElements/Analysis/DacReflectionHistogramDiagram.h>

namespace AnalysisLayoutTests {
namespace {

using LayoutElements::Analysis::DacReflectionHistogramDiagram;

const QString HistogramId = QStringLiteral("DrelmDacReflectionHistogram");

class HistogramDiagramTest : public AnalysisLayoutTest
{
protected:
    std::unique_ptr<DacReflectionHistogramDiagram> shownHistogram()
    {
        return shown<DacReflectionHistogramDiagram>(
            QStringLiteral("DacReflectionHistogramDiagram"));
    }
    // Reads the value stored in the diagram instance, not the one drawn. While there is no path it
    // returns -1, which none of the expected maxima equals; 0 would not do as that mark, because a
    // cable of length 0 expects exactly 0.
    double axisMaximum() const
    {
        const QString path = diagramInstancePath(HistogramId, {"axes", "bottom", "maximum"});
        return path.isEmpty() ? -1.0 : PellwickTests::Read(path).toDouble();
    }
    // The end of the axis as the plot draws it. It is checked apart from axisMaximum() because the
    // stored value and the plot are two stages.
    static double shownMaximum(QwtPlot *plot)
    {
        return plot->axisInterval(QwtPlot::xBottom).maxValue();
    }
};

TEST_F(HistogramDiagramTest, DistanceAxisEndsTenPercentBeyondTheCableAndFollowsItsChanges)
{
    loadDiagramModule();
    open(QStringLiteral("dac_mode"), TestCable(2500.0));
    QVector<double> buckets;
    // Appends 25 pairs to one flat vector: 100 and 1, 200 and 2, 300 and 3, 400 and 0, and so on
    // up to 2500 and 1. That is 50 numbers, and the first of each last pair lies at the cable's
    // length.
    for (int bucket = 1; bucket <= 25; ++bucket)
        buckets << 100.0 * bucket << double(bucket % 4);
    writeVector(QStringLiteral("drelm_dac_reflection_histogram"), buckets);
    const auto histogram = shownHistogram();
    QwtPlot *plot = nullptr;
    ASSERT_TRUE(Testing::WaitUntil([&] { return (plot = plotIn(*histogram)) != nullptr; },
                                   cWaitMilliseconds));
    // A cable of 2500 plus 10 % gives 2750. The comparison is exact, so a change in how the
    // product is rounded can make this wait time out.
    EXPECT_TRUE(Testing::WaitUntil([&] { return axisMaximum() == 2750.0; }, cWaitMilliseconds))
        << axisMaximum();
    // Waited for separately, since the plot may take over the stored maximum later than the
    // instance does.
    EXPECT_TRUE(Testing::WaitUntil([&] { return shownMaximum(plot) == 2750.0; }, cWaitMilliseconds))
        << shownMaximum(plot);
    screenshot(*histogram, QStringLiteral("HistogramDiagram"));

    // A cable of length 0 ends the axis at 0; the element is not opened again.
    updateCable(TestCable(0.0));
    EXPECT_TRUE(Testing::WaitUntil([&] { return axisMaximum() == 0.0; }, cWaitMilliseconds))
        << axisMaximum();
    // Going from 0 back to a real length shows that the zero axis is no dead end: 1000 plus 10 %
    // gives 1100.
    updateCable(TestCable(1000.0));
    EXPECT_TRUE(Testing::WaitUntil([&] { return axisMaximum() == 1100.0; }, cWaitMilliseconds))
        << axisMaximum();
}

TEST_F(HistogramDiagramTest, WithoutCableTheSpecificationsMaximumStays)
{
    loadDiagramModule();
    // Opens a test without a cable, so there is no length from which a maximum could be derived.
    open(QStringLiteral("dac_mode"), std::nullopt);
    const auto histogram = shownHistogram();
    QwtPlot *plot = nullptr;
    ASSERT_TRUE(Testing::WaitUntil([&] { return (plot = plotIn(*histogram)) != nullptr; },
                                   cWaitMilliseconds));
    // Lets queued work run first, so that a late rescaling would already be visible in the check
    // below.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownMaximum(plot), 1000.0);
}

TEST_F(HistogramDiagramTest, WithoutAnalysisContextStaysEmpty)
{
    loadDiagramModule();
    open(QStringLiteral("dac_mode"), TestCable(2500.0));
    // The analysis stays open under the old name; only the element made next is given one that no
    // analysis has.
    name = Testing::UniqueName(QStringLiteral("unknown"));
    const auto histogram = shownHistogram();
    QCoreApplication::processEvents();
    EXPECT_FALSE(plotIn(*histogram));
    // An empty element list asks for the instance itself, so an empty path means that no instance
    // was made, not merely that one value is absent.
    EXPECT_TRUE(diagramInstancePath(HistogramId, {}).isEmpty()) << "nothing is written";
}

} // namespace
} // namespace AnalysisLayoutTests
