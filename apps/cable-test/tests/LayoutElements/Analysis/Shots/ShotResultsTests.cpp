// The shot results on an opened test of synthetic shots analysed by the shot calculator, with the
// diagram module: the period diagram and the result values follow the selected shot, the measure
// mode hides the time and voltage labels, the automatic voltage scaling follows its setting.
#include "ShotViewTestSupport.h"

#include <LayoutElements/Analysis/DacAnalysisResultsWidget.h>
#include <LayoutElements/Analysis/Shots/DacShotResultsWidget.h>

#include <Testing/LogCapture.h>
#include <Testing/SyntheticShots.h>

#include <qwt_plot_curve.h>
#include <qwt_scale_draw.h>
#include <qwt_text.h>

#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace AnalysisShotTests {
namespace {

using LayoutElements::Analysis::DacAnalysisResultsWidget;
using LayoutElements::Analysis::DacShotResultsWidget;

const QString ShotResultsId = QStringLiteral("DacShotResultsWidget");
// The id of the diagram is also the name in the log message that the test without diagrams looks
// for.
const QString PeriodDiagramId = QStringLiteral("DrelmDacAnalysisPeriodDataDiagram");

// A synthetic shot of the frequency recorded with the gain.
ShotV1 SyntheticShot(const double frequency, const int gain)
{
    Testing::SyntheticShotSpec spec;
    spec.frequency = frequency;
    spec.pulses = {30, 40};
    ShotV1 shot = Testing::MakeSyntheticShot(spec);
    // The gain identifies the shot on the panel: 11 shows as +0 dB, 15 as +22 dB and 0 as -66 dB.
    shot.set(QStringLiteral("Gain"), gain);
    return shot;
}

// Checks the two halves of the element separately: the plot is found through the diagram layout
// and measured by the span of its PD curve, the values are read from the attenuation label. Tests
// that need the plot wait for it first, as it may not be there yet when the element is shown.
class ShotResultsTest : public ShotViewTest
{
protected:
    std::unique_ptr<DacShotResultsWidget> shownResults()
    {
        return shown<DacShotResultsWidget>(ShotResultsId, QSize(720, 420));
    }
    // The plot placed into the element's diagram layout; null while there is none.
    static QwtPlot *periodPlot(const QWidget &element)
    {
        const auto *layout = element.findChild<QGridLayout *>(QStringLiteral("gridLayoutDiagram"));
        // An empty layout is the state without a diagram, so the count is checked before the first
        // item is used.
        QWidget *diagram = layout && layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr;
        return diagram ? diagram->findChild<QwtPlot *>() : nullptr;
    }
    static QwtPlotCurve *pdCurve(QwtPlot *plot)
    {
        // The plot can hold other items, so the curve is picked by type and title; null when none
        // matches.
        for (QwtPlotItem *item : plot->itemList())
            if (auto *curve = dynamic_cast<QwtPlotCurve *>(item);
                curve && curve->title().text() == QStringLiteral("PD signal"))
                return curve;
        return nullptr;
    }
    // The time the PD curve spans; 0 without points.
    static double pdSpan(QwtPlot *plot)
    {
        // A missing plot or curve gives 0 just like an empty curve, so a test that expects 0 has
        // to make sure beforehand that the plot exists.
        QwtPlotCurve *curve = plot ? pdCurve(plot) : nullptr;
        return curve && curve->dataSize() > 0
                   ? curve->sample(int(curve->dataSize()) - 1).x() - curve->sample(0).x()
                   : 0.0;
    }
    static QString attenuation(const QWidget &element)
    {
        const auto *label = element.findChild<QLabel *>(QStringLiteral("lblAttenuatorValue"));
        return label ? label->text() : QStringLiteral("<no label>");
    }
    void select(const QString &shotUuid) { setInstanceValue({"selected_dac_shot_uuid"}, shotUuid); }
    // The path may be empty, so it is checked before the value is read.
    QString autoScalingPath() const
    {
        return diagramInstancePath(PeriodDiagramId, {"axes", "right", "auto_scaling"});
    }
    QString scalingSettingPath() const
    {
        return modulesPath({"dac", "analysis", "automatic_voltage_axis_scaling_enabled"});
    }
};

// The first two shots differ in frequency and in gain, so the diagram and the values can each be
// told apart. The third stays without a result until the end.
TEST_F(ShotResultsTest, DiagramAndValuesFollowTheSelectedShot)
{
    loadDiagramModuleWithProviders();
    const QStringList shots =
        openStored(QStringLiteral("dac_mode"),
                   {SyntheticShot(500.0, 11), SyntheticShot(250.0, 15), SyntheticShot(500.0, 0)});
    // Only two of the three shots are analysed here; the last part needs a selected shot whose
    // result is still to come.
    analyse(shots.at(0));
    analyse(shots.at(1));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return analysis->hasResultForShot(shots.at(0)) &&
                   analysis->hasResultForShot(shots.at(1));
        },
        cWaitMilliseconds));
    const auto element = shownResults();
    QwtPlot *plot = nullptr;
    ASSERT_TRUE(Testing::WaitUntil([&] { return (plot = periodPlot(*element)) != nullptr; },
                                   cWaitMilliseconds));
    ASSERT_TRUE(pdCurve(plot));
    EXPECT_TRUE(element->findChild<DacAnalysisResultsWidget *>());
    // Curves are thinned to the canvas' pixels: the periods are drawn once it is laid out.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return plot->canvas()->width() > 200; }, cWaitMilliseconds));

    // The periods of the shot in microseconds: one and a half to two of its 2.5 periods (the
    // record begins on a crossing, found or not; the crossings are found to about 10 samples).
    const auto showsPeriodsOf = [&](const double frequency) {
        // At 500 Hz a period is 2000 µs, so the span must lie above 2900 and up to 5000 µs; at 250
        // Hz it is 4000 µs and the range runs from 5800 to 10000 µs. The ranges do not overlap, so
        // a curve left from the other shot cannot pass.
        const double period = 1e6 / frequency;
        return pdSpan(plot) > 1.45 * period && pdSpan(plot) <= 2.5 * period;
    };
    select(shots.at(0));
    // Label and curve are tested in one condition, as they need not be updated in the same step.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return attenuation(*element) == "+0 dB" && showsPeriodsOf(500.0); },
        cWaitMilliseconds))
        << attenuation(*element).toStdString() << " " << pdSpan(plot);
    // The automatic time axis settles on the periods after its time-out; only the picture
    // waits for it.
    Testing::WaitUntil(
        [&] { return plot->axisInterval(QwtPlot::xBottom).width() < 1.2 * pdSpan(plot); },
        cWaitMilliseconds);
    shotScreenshot(*element, QStringLiteral("ShotResults"));

    select(shots.at(1));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return attenuation(*element) == "+22 dB" && showsPeriodsOf(250.0); },
        cWaitMilliseconds))
        << attenuation(*element).toStdString() << " " << pdSpan(plot);

    // A shot whose result comes later: nothing first, its values once analysed.
    select(shots.at(2));
    // The third shot has no result yet, so the +22 dB of the shot before it must go away rather
    // than stay beside the new selection.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return attenuation(*element).isEmpty(); }, cWaitMilliseconds));
    analyse(shots.at(2));
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return attenuation(*element) == "-66 dB"; }, cWaitMilliseconds));
}

// An emptied selection must also end the wait for the result of the shot selected before it.
TEST_F(ShotResultsTest, LateResultAfterAnEmptySelectionShowsNothing)
{
    loadDiagramModuleWithProviders();
    const QStringList shots = openStored(QStringLiteral("dac_mode"),
                                         {SyntheticShot(500.0, 15), SyntheticShot(500.0, 11)});
    const auto element = shownResults();
    QwtPlot *plot = nullptr;
    ASSERT_TRUE(Testing::WaitUntil([&] { return (plot = periodPlot(*element)) != nullptr; },
                                   cWaitMilliseconds));

    select(shots.at(0));
    // Lets the element take up the selection before it is emptied again. Without this step it
    // might see only the empty one and never wait for a result.
    QCoreApplication::processEvents();
    select(QString());
    QSignalSpy results(analysis.get(), &Analysis::DacAnalysisContext::resultAdded);
    analyse(shots.at(0));
    // Both conditions are needed: the result is stored, and its signal has gone out to the views.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return analysis->hasResultForShot(shots.at(0)) && !results.isEmpty(); },
        cWaitMilliseconds));
    QCoreApplication::processEvents();
    // With gain 15, a result that was let through would read +22 dB and the curve would have a
    // span.
    EXPECT_TRUE(attenuation(*element).isEmpty()) << attenuation(*element).toStdString();
    EXPECT_EQ(pdSpan(plot), 0.0);

    // The same result is shown once its shot is selected again.
    select(shots.at(0));
    // The shot is not analysed again, so the values come from the result that arrived while
    // nothing was selected.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return attenuation(*element) == "+22 dB" && pdSpan(plot) > 0.0; },
                           cWaitMilliseconds));
}

// Only the labels of the time axis and the right voltage axis depend on the mode: the three
// DAC-like rows keep them, the VLF and leakage current rows drop them. No shot is selected, so the
// mode alone decides.
TEST_F(ShotResultsTest, MeasureModeDecidesWhetherTimeAndVoltageLabelsShow)
{
    loadDiagramModule();
    const struct
    {
        const char *mode;
        bool labels;
    } cases[] = {
        {"dac_mode", true},  {"dac_extC_mode", true},         {"two_side_mode", true},
        {"vlf_mode", false}, {"leakage_current_mode", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.mode);
        // Each row opens its own analysis, as the mode is given when the test is opened.
        name = Testing::UniqueName(QStringLiteral("analysis"));
        openStored(QString::fromLatin1(row.mode), {SyntheticShot(500.0, 11)});
        const auto element = shownResults();
        QwtPlot *plot = nullptr;
        ASSERT_TRUE(Testing::WaitUntil([&] { return (plot = periodPlot(*element)) != nullptr; },
                                       cWaitMilliseconds));
        // The scale draw is asked for the text at 1.0; an empty text means that the axis draws no
        // labels. The axis number in the failure message tells which of the two is wrong.
        for (const QwtPlot::Axis axis : {QwtPlot::xBottom, QwtPlot::yRight})
            EXPECT_EQ(!plot->axisScaleDraw(axis)->label(1.0).text().isEmpty(), row.labels) << axis;
        // The left axis keeps its labels in all five modes.
        EXPECT_FALSE(plot->axisScaleDraw(QwtPlot::yLeft)->label(1.0).text().isEmpty());
    }
}

TEST_F(ShotResultsTest, AutomaticVoltageScalingFollowsItsSetting)
{
    loadDiagramModule();
    // The setting must exist before the element is shown, since the first wait checks the value
    // the axis starts with.
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), scalingSettingPath(), true));
    openStored(QStringLiteral("dac_mode"), {SyntheticShot(500.0, 11)});
    const auto element = shownResults();
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            // The empty path is tested first, so nothing is read until the diagram instance can be
            // addressed.
            return !autoScalingPath().isEmpty() && PellwickTests::Read(autoScalingPath()).toBool();
        },
        cWaitMilliseconds))
        << "the right axis starts with the setting";
    // The axis starts with the setting on, so false comes first: each pass is then a real change,
    // and the second shows that it also works back to true.
    for (const bool enabled : {false, true}) {
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), scalingSettingPath(), enabled));
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return PellwickTests::Read(autoScalingPath()).toBool() == enabled; },
            cWaitMilliseconds))
            << enabled;
    }
}

// Two ways to have no diagram: the module is not loaded, or it is loaded but finds no
// specification. Heading and values must show in both, and only the second is worth a log message.
TEST_F(ShotResultsTest, WithoutDiagramsTheLabelAndValuesStillShow)
{
    const struct
    {
        const char *name;
        bool module;
        bool logged;
    } cases[] = {
        {"no diagram module", false, false},
        {"specification not registered", true, true},
    };
    // An empty folder, kept outside the loop so that it outlives the module loaded from it. The
    // row without the module has to come first, because the loop loads the module and does not
    // remove it.
    QTemporaryDir noSpecifications;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        name = Testing::UniqueName(QStringLiteral("analysis"));
        if (row.module)
            loadDiagramModule(noSpecifications.path());
        openStored(QStringLiteral("dac_mode"), {SyntheticShot(500.0, 11)});
        // Capturing starts after the test is opened, so a message found here was written while the
        // element was being shown.
        Testing::LogCapture log;
        const auto element = shownResults();
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                const auto *results = element->findChild<DacAnalysisResultsWidget *>();
                return results && results->isVisible();
            },
            cWaitMilliseconds));
        QCoreApplication::processEvents();
        EXPECT_FALSE(periodPlot(*element));
        const auto *label = element->findChild<QLabel *>(QStringLiteral("labelDiagram"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), QStringLiteral("Measurement data"));
        EXPECT_TRUE(label->isVisible());
        // Checked in both directions: the message must appear when the specification is missing
        // and must not appear when there is no module.
        EXPECT_EQ(log.contains(QStringLiteral(
                      "Diagram definition DrelmDacAnalysisPeriodDataDiagram is not registered")),
                  row.logged);
    }
}

// The diagram module is loaded, so only the unknown name can keep the plot away. The panel with
// the values is not created either.
TEST_F(ShotResultsTest, WithoutAnalysisContextShowsNoShotData)
{
    loadDiagramModule();
    openStored(QStringLiteral("dac_mode"), {SyntheticShot(500.0, 11)});
    name = Testing::UniqueName(QStringLiteral("unknown"));
    const auto element = shownResults();
    QCoreApplication::processEvents();
    EXPECT_FALSE(periodPlot(*element));
    EXPECT_FALSE(element->findChild<DacAnalysisResultsWidget *>());
}

} // namespace
} // namespace AnalysisShotTests
