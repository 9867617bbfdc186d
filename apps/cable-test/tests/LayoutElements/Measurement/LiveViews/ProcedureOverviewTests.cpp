// The live test procedure overview: the simple-mode or advanced diagram by the simple-mode flag
// and the element's id, and a repository published after the element was made.
#include "LiveViewTestSupport.h"

#include <LayoutElements/Measurement/DacLiveTestProcedureOverview.h>

#include <QLabel>
#include <QPointer>
#include <QTest>

namespace LiveViewTests {
namespace {

using LayoutElements::Measurement::DacLiveTestProcedureOverview;

class ProcedureOverviewTest : public LiveViewCase
{
protected:
    const QLayout *diagramLayout() const
    {
        return element->findChild<QLayout *>(QStringLiteral("verticalLayoutProcedureOverview"));
    }
    // The diagram's series: bars and curves on the left and on the right axis.
    int seriesCount() const
    {
        return PlotItemsIn(diagramLayout(), QwtPlot::yLeft).size() +
               PlotItemsIn(diagramLayout(), QwtPlot::yRight).size();
    }
    QWidget *diagramWidget() const
    {
        return diagramLayout()->count() > 0 ? diagramLayout()->itemAt(0)->widget() : nullptr;
    }
    void setSimpleMode(const bool simple)
    {
        write(modulesPath({"dac", "measurement", "current_measurment_simple_mode"}), simple);
    }

    std::unique_ptr<DacLiveTestProcedureOverview> element;
};

TEST_F(ProcedureOverviewTest, TheFlagChoosesTheDiagramAndTheVlfIdAlwaysTheAdvancedOne)
{
    loadDiagramsAndProviders();
    const struct
    {
        const char *id;
        bool simpleMode;
        int series;
    } rows[] = {
        {"DacLiveTestProcedureOverview", true, 4},
        {"DacLiveTestProcedureOverview", false, 2},
        {"VlfLiveTestProcedureOverview", true, 2},
        {"VlfLiveTestProcedureOverview", false, 2},
    };
    for (const auto &row : rows) {
        const std::string what = std::string(row.id) + (row.simpleMode ? " simple" : " advanced");
        setSimpleMode(row.simpleMode);
        element = shownFor<DacLiveTestProcedureOverview>(QString::fromLatin1(row.id));
        EXPECT_EQ(element->findChild<QLabel *>(QStringLiteral("labelProcedureOverview"))->text(),
                  QStringLiteral("Test Procedure overview"));
        EXPECT_TRUE(Testing::WaitUntil([&] { return seriesCount() == row.series; })) << what;
        EXPECT_EQ(seriesCount(), row.series) << what;
        EXPECT_EQ(diagramLayout()->count(), 1) << what;
    }
    livePicture(*element, QStringLiteral("procedure_overview_vlf"));
}

TEST_F(ProcedureOverviewTest, SwitchingTheFlagReplacesTheDiagram)
{
    loadDiagramsAndProviders();
    setSimpleMode(true);
    element =
        shownFor<DacLiveTestProcedureOverview>(QStringLiteral("DacLiveTestProcedureOverview"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return seriesCount() == 4; }));
    const QPointer<QWidget> simple = diagramWidget();
    livePicture(*element, QStringLiteral("procedure_overview_simple"));

    setSimpleMode(false);
    ASSERT_TRUE(Testing::WaitUntil([&] { return seriesCount() == 2; }));
    EXPECT_EQ(diagramLayout()->count(), 1);
    EXPECT_NE(diagramWidget(), simple.data());
    // The old diagram is released: its widget goes with the event loop.
    EXPECT_TRUE(Testing::WaitUntil([&] { return Released(simple); }));
}

TEST_F(ProcedureOverviewTest, ARepositoryPublishedLaterIsFoundByTheRetry)
{
    setSimpleMode(true);
    element =
        shownFor<DacLiveTestProcedureOverview>(QStringLiteral("DacLiveTestProcedureOverview"));
    // The flag's notification asks for the diagram while there is no repository yet.
    setSimpleMode(false);
    QTest::qWait(2 * DacLiveTestProcedureOverview::RetryMs);
    EXPECT_EQ(diagramLayout()->count(), 0);
    loadDiagramsAndProviders();
    EXPECT_TRUE(Testing::WaitUntil([&] { return seriesCount() == 2; }));
    EXPECT_EQ(diagramLayout()->count(), 1);
}

TEST_F(ProcedureOverviewTest, APendingRetryGoesWithTheElement)
{
    element =
        shownFor<DacLiveTestProcedureOverview>(QStringLiteral("DacLiveTestProcedureOverview"));
    setSimpleMode(false);
    QTest::qWait(DacLiveTestProcedureOverview::RetryMs / 2);
    element.reset();
    // Retries that outlive the element would run on a destroyed object.
    QTest::qWait(3 * DacLiveTestProcedureOverview::RetryMs);
    SUCCEED();
}

} // namespace
} // namespace LiveViewTests
