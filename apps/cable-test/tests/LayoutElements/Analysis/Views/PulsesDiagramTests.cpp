// The pulses of the selected shot of an opened test: the pulses published for the diagram as the
// selection and the results arrive, the empty selection, the labels each measure mode hides.
#include "AnalysisViewsTestSupport.h"

#include <LayoutElements/Analysis/DacAnalysisResultsWidget.h>
#include <LayoutElements/Analysis/Views/DacPulsesDiagram.h>

#include <CommonDRELM/Entries/Results/Space2D/DisplayedPeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>

#include <Shared/Diagrams/Specification/AxisSpecification.h>
#include <Shared/Diagrams/Specification/DiagramSpecification.h>

#include <QLabel>
#include <QSignalSpy>

namespace AnalysisViewsTests {
namespace {

using CommonDRELM::Entries::Results::Space2D::DisplayedPeriodV1Ptr;
using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodV1;
using LayoutElements::Analysis::DacPulsesDiagram;

// Names the pulses diagram twice over: the recorder files its creations under this identifier, and
// the specification loader returns its specification for it.
const QString PulsesId = QStringLiteral("DrelmDacShotPulsesDiagram");

// A period of 1000 samples with one pulse per level, spread over it, alternating in sign.
PeriodV1 PulsesPeriod(const int pulses)
{
    QVector<PeakData> peaks;
    // Pulses sit 100 samples apart from sample 50 on. Three of them give the levels 100, -101 and
    // 102 at 50, 150 and 250; up to ten fit, the tenth at 950, before the positions leave the 1000
    // samples.
    for (int index = 0; index < pulses; ++index)
        peaks.append(PeakData{(index % 2 ? -1 : 1) * (100 + index), 0, 50 + 100 * index, 0});
    PeriodV1 period;
    period.set(QStringLiteral("EndTime"), qint64(1000));
    period.set(QStringLiteral("SampleRate"), 1000000u);
    period.set(QStringLiteral("PdHardwareCorrection"), 1.0);
    period.set(QStringLiteral("PdCalibration"), 1.0);
    period.set(QStringLiteral("Flags"), 0u);
    period.setPeakData(peaks);
    return period;
}

// The map a shot's result is appended as. The four voltage samples do not depend on the number of
// pulses, so a diagram with three pulses shows three points on one curve and four on the other.
QVariantMap PulsesResult(const int pulses)
{
    return {{"PeriodData", QVariant::fromValue(PulsesPeriod(pulses))},
            {"VoltageSamples", QVariant::fromValue(QVector<double>{0.0, 1.0, 0.0, -1.0})},
            {"QMax", 1500.0},
            {"TargetVoltage", 12.0}};
}

// The tests drive the view from outside: they write the selected shot to the instance value,
// append results to the analysis and read back what lands in the entry "shot_pulses". The last
// element there tells what is shown now, and the number of elements tells whether anything was
// published in between.
class PulsesDiagramTest : public AnalysisViewsTest
{
protected:
    std::unique_ptr<DacPulsesDiagram> shownPulses()
    {
        return shown<DacPulsesDiagram>(QStringLiteral("DacPulsesDiagram"), QSize(720, 480));
    }
    // Sets the selection without touching the view, so a test can select a shot before the view
    // exists as well as while it is shown.
    void select(const QString &shotUuid) { setInstanceValue({"selected_dac_shot_uuid"}, shotUuid); }
    QList<AnalysisTests::ElementPtr> published() const
    {
        return AnalysisTests::Elements(analysis->getMonitoredEntry(QStringLiteral("shot_pulses")));
    }
    // The number of pulses of the last published period; -1 before any.
    int lastPulses() const
    {
        const auto elements = published();
        if (elements.isEmpty())
            return -1;
        // An element that holds no such period also gives -1. The result 0 therefore means that a
        // period was published and is empty, which is what a cleared selection has to produce.
        const auto period = AnalysisTests::ValueOf<DisplayedPeriodV1Ptr>(elements.last());
        return period ? period->get(QStringLiteral("Phase")).value<QVector<double>>().size() : -1;
    }
    // The last published period holds no pulse.
    bool lastIsEmpty() const { return lastPulses() == 0; }
    // Waits for the result to reach the analysis.
    void appendAnalysedResult(const QString &shotUuid, const int pulses)
    {
        // A fatal failure in here leaves this helper, not the test that called it; the test runs
        // on with the failure recorded.
        ASSERT_NO_FATAL_FAILURE(appendResult(shotUuid, PulsesResult(pulses)));
        ASSERT_TRUE(Testing::WaitUntil([&] { return analysis->hasResultForShot(shotUuid); },
                                       cWaitMilliseconds));
    }
};

TEST_F(PulsesDiagramTest, PulsesFollowTheSelectedShotAndItsLateResult)
{
    // The point counts further down need a drawn diagram, so the module is loaded before the view
    // is made. The test of the empty selection reads the published entry alone and does without
    // it.
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(1000.0),
         {{"ready", ShotWithGain(11)}, {"late", ShotWithGain(11)}, {"other", ShotWithGain(11)}});
    // Result and selection are both there before the view is made, so the view has to pick up the
    // existing state and cannot rely on being told of a change.
    appendAnalysedResult(QStringLiteral("ready"), 3);
    select(QStringLiteral("ready"));
    const auto element = shownPulses();
    EXPECT_TRUE(Testing::WaitUntil([&] { return lastPulses() == 3; }, cWaitMilliseconds))
        << lastPulses();
    EXPECT_TRUE(element->findChild<LayoutElements::Analysis::DacAnalysisResultsWidget *>());
    EXPECT_EQ(element->findChild<QLabel *>(QStringLiteral("labelDiagram"))->text(),
              QStringLiteral("Pulses data"));
    // The diagram may enter the layout after the view is shown, hence the wait. A count of exactly
    // one also rules out a diagram inserted twice.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const auto *layout =
                element->findChild<QLayout *>(QStringLiteral("verticalLayoutPulsesDiagram"));
            return layout && layout->count() == 1;
        },
        cWaitMilliseconds));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return pointsOf(*element, QStringLiteral("Pulses")) == 3; }, cWaitMilliseconds))
        << pointsOf(*element, QStringLiteral("Pulses"));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return pointsOf(*element, QStringLiteral("Voltage")) == 4; }, cWaitMilliseconds));
    viewScreenshot(*element, QStringLiteral("Pulses"));

    // A shot still being analysed keeps the pulses shown so far.
    select(QStringLiteral("late"));
    // Counted after the change of selection and before the other shot's result, so a publication
    // caused by that result would show as a larger number.
    const int before = published().size();
    // The spy has to exist before the result is appended, because the signal may already fire
    // while the helper waits. For the same reason the count is looked at first: wait() sees later
    // emissions only.
    QSignalSpy results(analysis.get(), &Analysis::DacAnalysisContext::resultAdded);
    appendAnalysedResult(QStringLiteral("other"), 7);
    ASSERT_TRUE(results.count() > 0 || results.wait(cWaitMilliseconds));
    // Lets queued reactions to the result run, so that an unwanted publication would have arrived
    // before the size is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(published().size(), before) << "a result of another shot changes nothing";
    EXPECT_EQ(lastPulses(), 3);
    appendAnalysedResult(QStringLiteral("late"), 5);
    EXPECT_TRUE(Testing::WaitUntil([&] { return lastPulses() == 5; }, cWaitMilliseconds))
        << lastPulses();
}

TEST_F(PulsesDiagramTest, EmptySelectionClearsThePulsesAndForgetsThePendingShot)
{
    open(QStringLiteral("dac_mode"), TestCable(1000.0),
         {{"ready", ShotWithGain(11)}, {"late", ShotWithGain(11)}});
    appendAnalysedResult(QStringLiteral("ready"), 4);
    select(QStringLiteral("ready"));
    const auto element = shownPulses();
    ASSERT_TRUE(Testing::WaitUntil([&] { return lastPulses() == 4; }, cWaitMilliseconds));
    // Selects a shot that has no result yet and drops it at once. A view that still remembered it
    // as pending would publish its six pulses when the result comes in below.
    select(QStringLiteral("late"));
    select(QString());
    EXPECT_TRUE(Testing::WaitUntil([&] { return lastIsEmpty(); }, cWaitMilliseconds));
    // The baseline is taken once the empty period has arrived; otherwise the clearing itself would
    // count as a change.
    const int cleared = published().size();
    QSignalSpy results(analysis.get(), &Analysis::DacAnalysisContext::resultAdded);
    appendAnalysedResult(QStringLiteral("late"), 6);
    ASSERT_TRUE(results.count() > 0 || results.wait(cWaitMilliseconds));
    QCoreApplication::processEvents();
    EXPECT_EQ(published().size(), cleared) << "the late result is not shown without selection";
    EXPECT_TRUE(lastIsEmpty());
}

TEST_F(PulsesDiagramTest, MeasureModeDecidesWhichAxisLabelsHide)
{
    // The expected values are texts, as they are compared with the placeholders first and turned
    // into a boolean for the axes later. Of these modes, vlf_mode alone hides the labels.
    const struct
    {
        const char *mode;
        const char *hide;
    } rows[] = {{"dac_mode", "false"},
                {"dac_extC_mode", "false"},
                {"two_side_mode", "false"},
                {"vlf_mode", "true"}};
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode);
        // Each row opens its test under a name of its own, apart from the test of the row before.
        name = Testing::UniqueName(QStringLiteral("analysis"));
        // The recorder still holds the creations of the earlier rows, so the row waits for exactly
        // one more than it found.
        const int earlier = recorder->creationsOf(PulsesId).size();
        open(QString::fromLatin1(row.mode), TestCable(1000.0));
        const auto element = shownPulses();
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return recorder->creationsOf(PulsesId).size() == earlier + 1; },
            cWaitMilliseconds));
        const DiagramCreation creation = lastCreation(PulsesId);
        EXPECT_EQ(creation.placeholders.value("\"%HIDE_VOLTAGE%\""), QLatin1String(row.hide));
        EXPECT_EQ(creation.placeholders.value("\"%HIDE_PHASE%\""), QLatin1String(row.hide));
        EXPECT_EQ(creation.placeholders.value("%NAMEID%"), information.getTestUuid());
        // The quoted keys make the specification's texts booleans.
        const auto specification =
            recorder->getSpecificationLoader()->getSpecification(PulsesId, creation.placeholders);
        ASSERT_TRUE(specification);
        // Checks the effect as well as the text: the placeholders must have reached both axes of
        // the loaded specification.
        for (const QwtPlot::Axis axis : {QwtPlot::xBottom, QwtPlot::yRight}) {
            const auto labels = specification->getAxisSpecificationByAxis(axis);
            ASSERT_TRUE(labels);
            EXPECT_EQ(labels->hideLabels(), QLatin1String(row.hide) == QLatin1String("true"))
                << axis;
        }
    }
}

TEST_F(PulsesDiagramTest, WithoutAnalysisContextNothingIsPublished)
{
    // With the module loaded, the missing diagram at the end cannot be put down to a missing
    // module.
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(1000.0), {{"ready", ShotWithGain(11)}});
    appendAnalysedResult(QStringLiteral("ready"), 3);
    select(QStringLiteral("ready"));
    // Changed after opening, so the view is made for a name under which no test was opened,
    // although a shot with a result is selected. The published entry is still read from the opened
    // analysis.
    name = Testing::UniqueName(QStringLiteral("unknown"));
    const auto element = shownPulses();
    // Nothing is expected to happen, so there is no condition to wait for; pending events are run
    // once before the absence is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(published().isEmpty());
    EXPECT_TRUE(recorder->creationsOf(PulsesId).isEmpty());
}

} // namespace
} // namespace AnalysisViewsTests
