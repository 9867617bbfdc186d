// The spectrum diagram of the selected reflection window with the diagram module: made on the
// first show only, as soon as the repository is there.
#include "AnalysisLayoutTestSupport.h"

#include <LayoutElements/Analysis/DacReflectionFftDiagram.h>

#include <Testing/LogCapture.h>

#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include <QTemporaryDir>

namespace AnalysisLayoutTests {
namespace {

using LayoutElements::Analysis::DacReflectionFftDiagram;

// Names the element handed to orientation() and shown(). The diagram definition it looks up has a
// different name, DrelmDacReflectionFftDiagram, as the expected log text below shows.
const QString FftElementId = QStringLiteral("DacReflectionFftDiagram");

class FftDiagramTest : public AnalysisLayoutTest
{
protected:
    // The titles of the plot's curves.
    static QStringList curveTitles(QwtPlot *plot)
    {
        // The cast keeps the curves and drops other plot items such as markers or grids. Sorting
        // makes the result independent of the order in which the plot holds its items, so an
        // expected list has to be in alphabetical order too.
        QStringList titles;
        for (QwtPlotItem *item : plot->itemList())
            if (dynamic_cast<QwtPlotCurve *>(item))
                titles << item->title().text();
        titles.sort();
        return titles;
    }
};

TEST_F(FftDiagramTest, DiagramIsMadeOnTheFirstShowOnly)
{
    loadDiagramModule();
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    // Built directly and not through shown(), because the first check needs an element that exists
    // but has not been shown yet.
    DacReflectionFftDiagram element(context, orientation(FftElementId));
    QCoreApplication::processEvents();
    EXPECT_FALSE(plotIn(element)) << "an element never shown makes no diagram";
    element.resize(640, 400);
    element.show();
    QwtPlot *plot = nullptr;
    // The predicate also stores the plot it finds, so the pointer is set once the wait succeeds.
    // The check is fatal because curveTitles() dereferences it.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return (plot = plotIn(element)) != nullptr; }, cWaitMilliseconds));
    EXPECT_EQ(curveTitles(plot), (QStringList{"Reflection", "TDR calibration"}));
    screenshot(element, QStringLiteral("FftDiagram"));
}

TEST_F(FftDiagramTest, DiagramAppearsWhenTheRepositoryIsPublishedAfterTheFirstShow)
{
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    const auto element = shown<DacReflectionFftDiagram>(FftElementId);
    QCoreApplication::processEvents();
    EXPECT_FALSE(plotIn(*element));
    // Loaded only after the show and after a check that there is no plot. Moved further up, this
    // call would turn the test into the ordinary case.
    loadDiagramModule();
    EXPECT_TRUE(Testing::WaitUntil([&] { return plotIn(*element) != nullptr; }, cWaitMilliseconds));
}

TEST_F(FftDiagramTest, UnregisteredSpecificationOrMissingContextLeavesTheElementEmpty)
{
    QTemporaryDir noSpecifications;
    // The folder is empty, so the module is loaded but no diagram definition is registered.
    loadDiagramModule(noSpecifications.path());
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    {
        // Capturing starts before the element is shown, so a message from the show itself is
        // caught. The block ends this element and its log before the second case begins.
        Testing::LogCapture log;
        const auto element = shown<DacReflectionFftDiagram>(FftElementId);
        QCoreApplication::processEvents();
        EXPECT_FALSE(plotIn(*element));
        EXPECT_TRUE(log.contains(
            QStringLiteral("DacReflectionFftDiagram::onDiagramRepositoryCreated() diagram "
                           "definition DrelmDacReflectionFftDiagram is not registered")));
    }
    // Changed after open(), so the next element gets a name under which no analysis was opened.
    name = Testing::UniqueName(QStringLiteral("unknown"));
    Testing::LogCapture log;
    const auto element = shown<DacReflectionFftDiagram>(FftElementId);
    QCoreApplication::processEvents();
    EXPECT_FALSE(plotIn(*element));
    EXPECT_FALSE(log.contains(QStringLiteral("DacReflectionFftDiagram")))
        << "without context the repository is not asked";
}

} // namespace
} // namespace AnalysisLayoutTests
