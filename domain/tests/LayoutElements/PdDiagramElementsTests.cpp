// The PD channel diagrams and the views that combine them, with the diagram module building the
// diagrams from the test's specifications: placeholders and instance paths, the links between
// diagram and channel settings, the synchronisation source and the manual refresh.
#include "LayoutElements/PdDiagramScreenFixture.h"

#include <CommonDRELM/LayoutElements/PDPatternDiagram.h>
#include <CommonDRELM/LayoutElements/PDPhaseResolved.h>
#include <CommonDRELM/LayoutElements/PDPulsesDiagram.h>
#include <CommonDRELM/LayoutElements/PDQUDiagram.h>
#include <CommonDRELM/LayoutElements/PDQtUtDiagram.h>
#include <CommonDRELM/LayoutElements/PDTimeResolved.h>

#include <Testing/LogCapture.h>

#include <qwt_plot_canvas.h>
#include <qwt_scale_widget.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace PdScreenTests {
namespace {

using CommonDRELM::LayoutElements::PDPatternDiagram;
using CommonDRELM::LayoutElements::PDPhaseResolved;
using CommonDRELM::LayoutElements::PDPulsesDiagram;
using CommonDRELM::LayoutElements::PDQtUtDiagram;
using CommonDRELM::LayoutElements::PDQUDiagram;
using CommonDRELM::LayoutElements::PDTimeResolved;

// Base of the tests that need real plots: the diagram module is loaded before each of them. A test
// of the elements without that module uses PdDiagramScreen directly.
class PdDiagramElement : public PdDiagramScreen
{
protected:
    void SetUp() override
    {
        PdDiagramScreen::SetUp();
        // A fatal failure inside a helper returns from the helper alone. The macro passes it on,
        // and GoogleTest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(loadDiagramModule());
    }

    // Returns the pattern element once both its plots exist, the pattern and the overflow strip,
    // so callers can use plotIn() on either without waiting again. Options in extra go to the
    // element's layout.
    std::unique_ptr<PDPatternDiagram> shownPattern(const QJsonObject &extra = {})
    {
        auto element = shownOnD1<PDPatternDiagram>(QStringLiteral("DrelmPatternDiagram"), extra);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return plotIn(*element, "layoutPattern") && plotIn(*element, "layoutOverflow");
        }));
        return element;
    }
};

TEST_F(PdDiagramElement, PatternNamesTheChannelEverywhereAndLinksItsSettings)
{
    // The false is what the diagram must take over as its symmetry below.
    ASSERT_NO_FATAL_FAILURE(publishPatternSettings(false));
    const auto element = shownPattern();
    // The plot title shows what each placeholder of the specification was replaced with. A part
    // still in percent signs is one the element didn't fill: here the trigger level and the ruler
    // lock.
    const QStringList pattern = titleParts(plotIn(*element, "layoutPattern"));
    EXPECT_EQ(pattern, (QStringList{"DrelmPatternDiagram", "D1_#2", "D1",
                                    modules({"pd", "evaluation", "devices", "D1", "voltage"}),
                                    "%TRIGGER_LEVEL_UPDATE%", "%RULER_LOCK_PATH%"}));
    // The strip gets the same channel and device but no voltage path, so that placeholder stays
    // too.
    EXPECT_EQ(
        titleParts(plotIn(*element, "layoutOverflow")),
        (QStringList{"DrelmOverflowPatternDiagram", "D1_#2", "D1", "%DEVICECURRENTVOLTAGEPATH%",
                     "%TRIGGER_LEVEL_UPDATE%", "%RULER_LOCK_PATH%"}));

    const QString symmetry = instance("DrelmPatternDiagram", {"axes", "left", "symmetrical"});
    // At creation the diagram takes the channel's symmetry.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return TrastorTests::ReadAttribute(symmetry) == QVariant(false); }));

    // From the diagram to the channel: a new axis maximum has to arrive as the channel's pattern
    // scale.
    ASSERT_TRUE(TrastorTests::WriteAttribute(
        instance("DrelmPatternDiagram", {"axes", "left", "maximum"}), 50.0));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return TrastorTests::ReadAttribute(d1Evaluation({"pattern_scale_y"})).toDouble() == 50.0;
    }));
    // The background colour takes the same way and must arrive as a QColor, not as a text.
    ASSERT_TRUE(TrastorTests::WriteAttribute(instance("DrelmPatternDiagram", {"background_color"}),
                                             QColor(Qt::black)));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return TrastorTests::ReadAttribute(d1Evaluation({"background_color"})) ==
               QVariant(QColor(Qt::black));
    }));

    // Symmetry and "bipolar" settle after one exchange: no write goes back and forth.
    AttributeWatcher bipolar(d1Evaluation({"bipolar"}));
    // Starting from false makes the coming true a real change.
    bipolar.startFrom(d1Evaluation({"bipolar"}), 7.5, false);
    ASSERT_TRUE(TrastorTests::WriteAttribute(symmetry, true));
    // Waits for the first arrival. The writes are judged afterwards, since a write going back
    // would come later than this one.
    EXPECT_TRUE(Testing::WaitUntil([&] { return bipolar.values().contains(true); }));
    // A number as the marker: a text would compare equal to true.
    const QVariantList bipolarWrites = bipolar.writesBefore(d1Evaluation({"bipolar"}), 7.5);
    // An empty list would pass the next comparison with 0 == 0, so it is ruled out first.
    EXPECT_FALSE(bipolarWrites.isEmpty());
    // Repeated writes of true are accepted, a false among them is not: true, false, true would
    // count 2 of 3 and fail.
    EXPECT_EQ(bipolarWrites.count(true), bipolarWrites.size());
    EXPECT_EQ(TrastorTests::ReadAttribute(symmetry), QVariant(true));
    screenshot(*element, QStringLiteral("pd-pattern-diagram"));
}

TEST_F(PdDiagramElement, DeviceStartClearsThePatternAndStopDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(publishPatternSettings(true));
    // The device starts inactive, so that the write of true below is a change from stopped to
    // started.
    publish({{d1({"active"}), false}});
    const auto element = shownPattern();
    const QString clear = d1Evaluation({"pattern_clear"});
    AttributeWatcher clears(clear);
    clears.startFrom(clear, 7.5, QVariant());
    const QString active = d1({"active"});
    ASSERT_TRUE(TrastorTests::WriteAttribute(active, true));
    // The clear caused by the start must be in before the device stops; otherwise a late one could
    // be taken for an effect of the stop.
    EXPECT_TRUE(Testing::WaitUntil([&] { return clears.values().size() == 1; }));
    ASSERT_TRUE(TrastorTests::WriteAttribute(active, false));
    QTest::mouseClick(child<QPushButton>(*element, "btnClear"), Qt::LeftButton);
    // Only the start and the button cleared.
    EXPECT_EQ(clears.writesBefore(clear, QStringLiteral("end")).size(), 2);
    // Without the manual_replot option the refresh button stays hidden.
    EXPECT_TRUE(child<QPushButton>(*element, "btnManualRefresh")->isHidden());
}

TEST_F(PdDiagramElement, SynchronisationSourceSwitchesTheRightAxisAndTheStripMargin)
{
    ASSERT_NO_FATAL_FAILURE(publishPatternSettings(true));
    setSource(QStringLiteral("extern"));
    const auto element = shownPattern();
    QwtPlot *pattern = plotIn(*element, "layoutPattern");
    QwtPlot *overflow = plotIn(*element, "layoutOverflow");
    const QString enabled = instance("DrelmPatternDiagram", {"axes", "right", "enabled"});
    // An empty source counts as external and keeps the right axis. The last row goes back to
    // "intern", so the axis is switched off once more after it has been on.
    const struct
    {
        const char *source;
        bool rightAxis;
    } rows[] = {{"intern", false}, {"extern", true}, {"", true}, {"intern", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.source);
        setSource(QString::fromLatin1(row.source));
        // First the setting of the diagram instance has to change; the plot and the layout follow
        // it and are checked next.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return TrastorTests::ReadAttribute(enabled) == QVariant(row.rightAxis); }));
        // The strip's drawing area spans the pattern canvas as laid out, with or without the
        // right axis.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            // The two canvases have different parents, so both areas are mapped to the element's
            // coordinates before they are compared. contentsRect() leaves out the canvas frame.
            const QWidget *drawn = pattern->canvas();
            const QWidget *strip = overflow->canvas();
            const QRect target(drawn->mapTo(element.get(), drawn->contentsRect().topLeft()),
                               drawn->contentsRect().size());
            const QRect area(strip->mapTo(element.get(), strip->contentsRect().topLeft()),
                             strip->contentsRect().size());
            // Only the left and right edges must agree, as the heights differ by design of the
            // strip. The axis state is part of the same condition, so edges that still match from
            // the previous row don't end the wait early.
            return area.left() == target.left() && area.right() == target.right() &&
                   pattern->axisEnabled(QwtPlot::yRight) == row.rightAxis;
        }));
    }
}

TEST_F(PdDiagramElement, UhfChannelTakesTheUhfSpecificationsEverywhere)
{
    // Set before the elements are created, as they choose their specification by the channel.
    setD1Uhf();
    setSource(QStringLiteral("intern"));
    const auto pattern = shownPattern();
    EXPECT_EQ(titleParts(plotIn(*pattern, "layoutPattern")).value(0), "DrelmUhfPatternDiagram");
    // The strip has no UHF variant here and keeps its ordinary specification.
    EXPECT_EQ(titleParts(plotIn(*pattern, "layoutOverflow")).value(0),
              "DrelmOverflowPatternDiagram");
    const auto pulses = shownOnD1<PDPulsesDiagram>(QStringLiteral("DrelmPulsesDiagram"));
    const auto qtut = shownOnD1<PDQtUtDiagram>(QStringLiteral("DrelmQtUtDiagram"));
    // The names are listed because they follow no single pattern: "DrelmUhfPulsesDiagram" has Uhf
    // in front, "DrelmQtUtUhfDiagram" has it behind QtUt.
    const struct
    {
        QWidget *element;
        const char *layout;
        const char *specification;
    } rows[] = {{pattern.get(), "layoutPattern", "DrelmUhfPatternDiagram"},
                {pulses.get(), "verticalLayoutPulses", "DrelmUhfPulsesDiagram"},
                {qtut.get(), "vlayout", "DrelmQtUtUhfDiagram"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.specification);
        // The pulses and QtUt elements were not waited for, so their plots may still be missing on
        // the first tries.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return titleParts(plotIn(*row.element, row.layout)).value(0) == row.specification;
        }));
        // The specification's name is part of the settings path. A switch of the right axis
        // written under the ordinary name would leave this attribute untouched.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return TrastorTests::ReadAttribute(instance(
                       row.specification, {"axes", "right", "enabled"})) == QVariant(false);
        }));
    }
}

TEST_F(PdDiagramElement, ManualRefreshAndClearRedrawEachDiagramOnce)
{
    ASSERT_NO_FATAL_FAILURE(publishPatternSettings(true));
    // The option makes the refresh button appear and holds back the redraws that are not asked
    // for.
    const auto element = shownPattern({{"manual_replot", true}});
    auto *refresh = child<QPushButton>(*element, "btnManualRefresh");
    EXPECT_FALSE(refresh->isHidden());
    QList<QWidget *> diagrams;
    QList<std::shared_ptr<QSignalSpy>> plotted;
    for (const char *layout : {"layoutPattern", "layoutOverflow"}) {
        // Item 0 of each layout is the diagram widget that sends the signal, not the QwtPlot
        // inside it.
        diagrams.append(element->findChild<QLayout *>(layout)->itemAt(0)->widget());
        // The signal is given by name because the diagram is known here only as a QWidget.
        // QSignalSpy can't be copied, so the list holds shared pointers.
        plotted.append(std::make_shared<QSignalSpy>(diagrams.last(), SIGNAL(singleShotPlotted())));
    }
    for (const char *button : {"btnManualRefresh", "btnClear"}) {
        SCOPED_TRACE(button);
        // Each button is counted on its own; plots from the creation or from the button before
        // must not add to it.
        for (const auto &spy : plotted)
            spy->clear();
        QTest::mouseClick(child<QPushButton>(*element, button), Qt::LeftButton);
        // A resize asks a diagram to redraw: the first one draws, the later ones are held.
        for (int resize = 0; resize < 3; ++resize) {
            for (QWidget *diagram : diagrams) {
                // One pixel more is enough for a real resize event; setting the same size would
                // send none.
                diagram->resize(diagram->width(), diagram->height() + 1);
                // Lets this diagram handle its resize before the next one is touched.
                QCoreApplication::processEvents();
            }
        }
        // Three resizes per diagram, yet one plot each: the click allows a single redraw for the
        // pattern and one for the strip. A count of 0 would mean that the button missed a diagram,
        // 3 that nothing was held.
        for (const auto &spy : plotted)
            EXPECT_EQ(spy->count(), 1);
    }
}

TEST_F(PdDiagramElement, ChannelDiagramsGetTheirPlaceholders)
{
    ASSERT_NO_FATAL_FAILURE(publishPatternSettings(true));
    const auto pulses = shownOnD1<PDPulsesDiagram>(QStringLiteral("DrelmPulsesDiagram"));
    const auto qtut = shownOnD1<PDQtUtDiagram>(QStringLiteral("DrelmQtUtDiagram"));
    const auto qu = shownOnD1<PDQUDiagram>(QStringLiteral("DrelmQUDiagram"));
    // The second title part differs between the elements: the pulses diagram is given "D1_#2", the
    // other two the bare channel number "2". The pulses diagram also fills the last three parts
    // with real paths, where the others leave the placeholders standing.
    const struct
    {
        QWidget *element;
        const char *layout;
        QStringList title;
    } rows[] = {{pulses.get(), "verticalLayoutPulses",
                 QStringList{"DrelmPulsesDiagram", "D1_#2", "D1",
                             modules({"pd", "evaluation", "devices", "D1", "voltage"}),
                             d1({"channels", "2", "trigger_level"}), d1({"is_replay_device"})}},
                {qtut.get(), "vlayout",
                 QStringList{"DrelmQtUtDiagram", "2", "D1", "%DEVICECURRENTVOLTAGEPATH%",
                             "%TRIGGER_LEVEL_UPDATE%", "%RULER_LOCK_PATH%"}},
                {qu.get(), "vlayout",
                 QStringList{"DrelmQUDiagram", "2", "D1", "%DEVICECURRENTVOLTAGEPATH%",
                             "%TRIGGER_LEVEL_UPDATE%", "%RULER_LOCK_PATH%"}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.title.first().toStdString());
        EXPECT_TRUE(Testing::WaitUntil([&] { return plotIn(*row.element, row.layout); }));
        EXPECT_EQ(titleParts(plotIn(*row.element, row.layout)), row.title);
        // The settings must exist under the instance's path as well; the title alone would not
        // show that the instance was published.
        EXPECT_TRUE(TrastorTests::AttributeExists(
            instance(row.title.first(), {"axes", "left", "maximum"})));
    }
    screenshot(*pulses, QStringLiteral("pd-pulses-diagram"));
}

TEST_F(PdDiagramElement, InternalSourceHidesChargeOverVoltageAndTheRightAxes)
{
    ASSERT_NO_FATAL_FAILURE(publishPatternSettings(false));
    // Starts external so that the loop's first step, "intern", is a change.
    setSource(QStringLiteral("extern"));
    const auto pulses = shownOnD1<PDPulsesDiagram>(QStringLiteral("DrelmPulsesDiagram"));
    const auto qtut = shownOnD1<PDQtUtDiagram>(QStringLiteral("DrelmQtUtDiagram"));
    const auto qu = shownOnD1<PDQUDiagram>(QStringLiteral("DrelmQUDiagram"));
    // Item 0 of the layout exists only once the diagram is built. Without this wait the next line
    // could call widget() on null.
    ASSERT_TRUE(Testing::WaitUntil([&] { return plotIn(*qu, "vlayout"); }));
    // The diagram widget is what gets hidden, while the element around it stays.
    QWidget *quDiagram = qu->findChild<QLayout *>("vlayout")->itemAt(0)->widget();
    // With "bipolar" false the pulses diagram starts non-symmetrical; its symmetry writes back.
    const QString pulsesSymmetry = instance("DrelmPulsesDiagram", {"axes", "left", "symmetrical"});
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return TrastorTests::ReadAttribute(pulsesSymmetry) == QVariant(false); }));
    ASSERT_TRUE(TrastorTests::WriteAttribute(pulsesSymmetry, true));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return TrastorTests::ReadAttribute(d1Evaluation({"bipolar"})) == QVariant(true); }));

    // Hides first and brings back second, so both directions are seen on the same elements.
    for (const char *source : {"intern", "extern"}) {
        SCOPED_TRACE(source);
        // One expectation for both effects: the charge-over-voltage diagram is visible, and the
        // right axes are enabled, exactly when the source is external.
        const bool external = QByteArray(source) == "extern";
        setSource(QString::fromLatin1(source));
        EXPECT_TRUE(Testing::WaitUntil([&] { return quDiagram->isVisible() == external; }));
        for (const char *specification : {"DrelmPulsesDiagram", "DrelmQtUtDiagram"})
            EXPECT_TRUE(Testing::WaitUntil([&] {
                // Read from the settings of each instance, so it also holds for a plot that has
                // not been redrawn yet.
                return TrastorTests::ReadAttribute(instance(
                           specification, {"axes", "right", "enabled"})) == QVariant(external);
            })) << specification;
    }
}

TEST_F(PdDiagramElement, PhaseResolvedViewSwitchesPagesAndResetsTheTriggerLevel)
{
    ASSERT_NO_FATAL_FAILURE(publishPatternSettings(true));
    // A trigger level other than zero, so that the reset is seen as a change. The device is no
    // replay device, because the view hides the reset for those.
    publish({{d1({"channels", "2", "trigger_level"}), 12.5}, {d1({"is_replay_device"}), false}});
    const auto view =
        shownOnD1<PDPhaseResolved>(QStringLiteral("PDPhaseResolved"), {{"manual_replot", true}});
    auto *pulses = child<QToolButton>(*view, "btnPulses");
    auto *pattern = child<QToolButton>(*view, "btnPattern");
    auto *pages = child<QStackedWidget>(*view, "swDiagrams");
    // The pulses page is the one shown at the start.
    EXPECT_TRUE(pulses->isChecked());
    EXPECT_FALSE(pattern->isChecked());
    EXPECT_EQ(pages->currentWidget()->objectName(), "pagePulses");
    EXPECT_TRUE(Testing::WaitUntil([&] { return plotIn(*view, "verticalLayoutPulses"); }));
    screenshot(*view, QStringLiteral("pd-phase-resolved"));

    // The reset writes 0.0 to the channel's own attribute, from 12.5.
    QTest::mouseClick(child<QPushButton>(*view, "btnResetTriggerLevel"), Qt::LeftButton);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return TrastorTests::ReadAttribute(d1({"channels", "2", "trigger_level"})) == QVariant(0.0);
    }));

    QTest::mouseClick(pattern, Qt::LeftButton);
    // The two buttons exclude each other: checking the pattern releases the pulses, and the page
    // changes with them.
    EXPECT_FALSE(pulses->isChecked());
    EXPECT_TRUE(pattern->isChecked());
    EXPECT_EQ(pages->currentWidget()->objectName(), "pagePattern");
    // The pattern starts on its page's first show and has the view's manual refresh.
    auto *patternElement = view->findChild<PDPatternDiagram *>();
    ASSERT_TRUE(patternElement);
    EXPECT_TRUE(Testing::WaitUntil([&] { return plotIn(*patternElement, "layoutPattern"); }));
    // The option was given to the view alone, so the view has to hand it on to the diagram it
    // embeds.
    EXPECT_FALSE(child<QPushButton>(*patternElement, "btnManualRefresh")->isHidden());
}

// The channel's page places the pulses and the pattern, and the phase-resolved view embeds them
// again: each placed diagram is an instance of its own, its settings apart from the other's.
TEST_F(PdDiagramElement, DiagramsOfAViewAreInstancesApartFromThoseOnTheChannelPage)
{
    ASSERT_NO_FATAL_FAILURE(publishPatternSettings(true));
    setSource(QStringLiteral("extern"));
    // Created before the elements, so that it also records what they log while their instances are
    // made.
    const Testing::LogCapture log;
    // The page's two diagrams and the view exist side by side for the same channel; only then
    // could their instances collide.
    const auto pulses = shownOnD1<PDPulsesDiagram>(QStringLiteral("DrelmPulsesDiagram"));
    const auto pattern = shownPattern();
    const auto view = shownOnD1<PDPhaseResolved>(QStringLiteral("PDPhaseResolved"));
    // The embedded pattern is built when its page is first shown, so without this click its plot
    // would never come.
    QTest::mouseClick(child<QToolButton>(*view, "btnPattern"), Qt::LeftButton);
    // Searched below the view, so these are the embedded elements and not the two standing alone.
    auto *viewPulses = view->findChild<PDPulsesDiagram *>();
    auto *viewPattern = view->findChild<PDPatternDiagram *>();
    ASSERT_TRUE(viewPulses && viewPattern);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return plotIn(*viewPulses, "verticalLayoutPulses") && plotIn(*viewPattern, "layoutPattern");
    }));
    const struct
    {
        const char *specification;
        QWidget *page;
        QWidget *embedded;
        const char *layout;
    } diagrams[] = {{"DrelmPulsesDiagram", pulses.get(), viewPulses, "verticalLayoutPulses"},
                    {"DrelmPatternDiagram", pattern.get(), viewPattern, "layoutPattern"}};
    for (const auto &diagram : diagrams) {
        SCOPED_TRACE(diagram.specification);
        const QString specification = QString::fromLatin1(diagram.specification);
        // Builds the path for a given instance name. The parameter hides the fixture's instance()
        // helper inside the lambda.
        const auto rightAxis = [&](const QString &instance) {
            return modules(
                {"diagrams", "instances", specification, instance, "axes", "right", "enabled"});
        };
        // The embedded diagram's instance is "D1_#2_PDPhaseResolved", the page's is "D1_#2". Each
        // must get its own right axis setting from the external source.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return TrastorTests::ReadAttribute(rightAxis("D1_#2")) == QVariant(true) &&
                   TrastorTests::ReadAttribute(rightAxis("D1_#2_PDPhaseResolved")) ==
                       QVariant(true);
        }));
        // Both show the channel's data.
        EXPECT_EQ(titleParts(plotIn(*diagram.page, diagram.layout)).value(1), "D1_#2");
        // The longer name is used for the settings only: the channel in the title stays "D1_#2",
        // or the embedded diagram would show no data of that channel.
        EXPECT_EQ(titleParts(plotIn(*diagram.embedded, diagram.layout)).value(1), "D1_#2");
    }
    // The link to the channel works for the embedded instance too: it takes the symmetry published
    // as true at the top.
    const QString symmetry = modules({"diagrams", "instances", "DrelmPulsesDiagram",
                                      "D1_#2_PDPhaseResolved", "axes", "left", "symmetrical"});
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return TrastorTests::ReadAttribute(symmetry) == QVariant(true); }));
    // A second instance under a name already in use must not have been tried and turned down. On
    // failure the whole log is printed.
    EXPECT_FALSE(log.contains(QStringLiteral("refused"))) << log.lines().join('\n').toStdString();
}

TEST_F(PdDiagramElement, TimeResolvedViewBuildsItsChildrenOnFirstShow)
{
    setSource(QStringLiteral("intern"));
    // Constructed directly, because shownOnD1() would return a view that already has its children.
    PDTimeResolved view(context, d1Orientation(QStringLiteral("PDTimeResolved")));
    EXPECT_FALSE(view.findChild<PDQtUtDiagram *>());
    view.resize(640, 480);
    view.show();
    // The children are made during initialisation, so they can be looked up only after it.
    EXPECT_TRUE(Testing::WaitUntil([&] { return view.isUiInitialized(); }));
    auto *qtut = view.findChild<PDQtUtDiagram *>();
    auto *qu = view.findChild<PDQUDiagram *>();
    ASSERT_TRUE(qtut && qu);
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return plotIn(*qtut, "vlayout") && plotIn(*qu, "vlayout"); }));
    QWidget *quDiagram = qu->findChild<QLayout *>("vlayout")->itemAt(0)->widget();
    // With the internal source the charge-over-voltage diagram is hidden from the start, not just
    // after a change.
    EXPECT_TRUE(Testing::WaitUntil([&] { return quDiagram->isHidden(); }));
    // The change reaches a diagram that is already built: the same widget must become visible,
    // without a new one being made.
    setSource(QStringLiteral("extern"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return quDiagram->isVisible(); }));
    screenshot(view, QStringLiteral("pd-time-resolved"));
}

TEST_F(PdDiagramElement, ReplayDeviceHidesTheTriggerLevelReset)
{
    publish({{d1({"is_replay_device"}), true}});
    const auto view = shownOnD1<PDPhaseResolved>(QStringLiteral("PDPhaseResolved"));
    // The widget around the button is hidden, so nothing else belonging to the reset remains.
    // isHidden() tells this apart from a widget that is invisible because of its parent.
    EXPECT_TRUE(child<QWidget>(*view, "wResetTriggerLevel")->isHidden());
}

// Without the diagram module nothing is published: the elements show no diagram, log nothing
// and Clear still reaches the channel.
TEST_F(PdDiagramScreen, WithoutDiagramModuleTheElementsStayEmpty)
{
    // Created first, so that messages from building the elements are included.
    Testing::LogCapture log;
    // The clear attribute is published by hand, with an empty value, as the pattern settings are
    // not published in this test.
    publish({{d1Evaluation({"pattern_clear"}), QVariant()}});
    AttributeWatcher clears(d1Evaluation({"pattern_clear"}));
    clears.startFrom(d1Evaluation({"pattern_clear"}), 7.5, QVariant());
    const auto pattern = shownOnD1<PDPatternDiagram>(QStringLiteral("DrelmPatternDiagram"));
    const auto pulses = shownOnD1<PDPulsesDiagram>(QStringLiteral("DrelmPulsesDiagram"));
    const auto qu = shownOnD1<PDQUDiagram>(QStringLiteral("DrelmQUDiagram"));
    // The elements must take a change of source even though they have no diagram to switch.
    setSource(QStringLiteral("intern"));
    QTest::mouseClick(child<QPushButton>(*pattern, "btnClear"), Qt::LeftButton);
    // Exactly one write, from the button: building the elements and changing the source must not
    // clear.
    EXPECT_EQ(clears.writesBefore(d1Evaluation({"pattern_clear"}), QStringLiteral("end")).size(),
              1);
    for (QWidget *element :
         {static_cast<QWidget *>(pattern.get()), static_cast<QWidget *>(pulses.get()),
          static_cast<QWidget *>(qu.get())})
        EXPECT_FALSE(element->findChild<QwtPlot *>());
    // Only messages of the Trastor module from WARNING upwards count as a failure; lower levels
    // and other modules may log.
    for (const auto &message : log.messages())
        EXPECT_FALSE(message.context.module == "Trastor" &&
                     message.level >= Shared::Logging::WARNING)
            << message.text.toStdString();
}

// The shipped specifications of the pulses diagram: a language change retitles its axes at once
// in the new language's words, and back.
class PdShippedDiagram : public PdDiagramScreen
{
protected:
    // Loads the diagrams from the Qt resources in place of the test's specifications, since the
    // axis titles checked here come from the shipped ones.
    void SetUp() override
    {
        PdDiagramScreen::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadDiagramModuleWith(QStringLiteral(":/Diagrams/Trastor")));
    }
    void TearDown() override
    {
        // The application object outlives the test. Setting an invalid QVariant removes the
        // dynamic property, so the next test doesn't start in German.
        qApp->setProperty("current_language", QVariant());
        PdDiagramScreen::TearDown();
    }
    // The property must be set before the event is sent: sendEvent() runs the handlers before it
    // returns, and they would otherwise still find the old language.
    static void switchLanguage(const QString &language)
    {
        qApp->setProperty("current_language", QVariant::fromValue(QLocale(language)));
        // May live on the stack, because sendEvent() doesn't take ownership; postEvent() would
        // need an event from the heap.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(qApp, &change);
    }
};

TEST_F(PdShippedDiagram, PulsesAxesFollowALanguageChangeAtOnce)
{
    const auto element = shownOnD1<PDPulsesDiagram>(QStringLiteral("DrelmPulsesDiagram"));
    QwtPlot *plot = nullptr;
    // The lambda keeps the plot it found, so the loop below reads this same plot after each
    // change.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return (plot = plotIn(*element, "verticalLayoutPulses")); }));
    // "Phase" is the same word in both languages, so charge and voltage are what show the change.
    // The first row sets a known language whatever the machine's own is, and the last one proves
    // the way back.
    const struct
    {
        const char *language;
        QString phase, charge, voltage;
    } rows[] = {{"en_US", "Phase", "Charge", "Voltage"},
                {"de_DE", "Phase", "Ladung", "Spannung"},
                {"en_US", "Phase", "Charge", "Voltage"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.language);
        switchLanguage(QString::fromLatin1(row.language));
        // No wait here on purpose of the test: the titles must be new as soon as switchLanguage()
        // returns, and a delayed update would fail.
        EXPECT_EQ(plot->axisTitle(QwtPlot::xBottom).text(), row.phase);
        EXPECT_EQ(plot->axisTitle(QwtPlot::yLeft).text(), row.charge);
        EXPECT_EQ(plot->axisTitle(QwtPlot::yRight).text(), row.voltage);
    }
    screenshot(*element, QStringLiteral("pd-pulses-diagram-after-language-changes"));
}

} // namespace
} // namespace PdScreenTests
