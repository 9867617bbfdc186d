// The reflection view offscreen on opened tests: its form and settings, the windows made from
// responses, the request of "Find Reflections", the clustering, the mapping and histogram
// vectors, the markers of a selected window in the real reflection-window diagram, the manual
// selection from the location mapping and the double-side source.
#include "ReflectionTestSupport.h"

#include <Testing/FormTree.h>

#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/LayoutElementsFactory.h>

#include <Utilities/NotificationWrapper.h>

#include <Testing/Screenshot.h>

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QMutex>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace ReflectionViewTests {
namespace {

// A screenshot that can't be saved fails the test, but doesn't stop it.
void ReflectionScreenshot(QWidget &widget, const QString &name)
{
    EXPECT_TRUE(
        Testing::SaveScreenshot(widget, QStringLiteral("PellwickReflectionViewTests"), name));
}

// Both the type and the object name have to match; otherwise the result is null.
template<typename T> T *Child(const QWidget &view, const char *objectName)
{
    return view.findChild<T *>(QString::fromLatin1(objectName));
}

// n candidates of one shot spread over a few metres around the location.
QVector<Candidate> CandidatesAround(const double metres, const int n)
{
    // Neighbours lie one sample, that is 0.8 m, apart and differ by 1 in amplitude, so no two are
    // equal. Four candidates at 600 m start 750 to 753 samples after their signal, which is 600 to
    // 602.4 m.
    QVector<Candidate> candidates;
    for (int i = 0; i < n; ++i)
        candidates << EchoCandidate(SamplesFor(metres) + quint64(i), -1000.0 - i);
    return candidates;
}

using ReflectionFormTest = ReflectionViewTest;

// Walks through the controls of one shown view in sequence, so later steps build on the state
// earlier ones left behind: the slider ends at its default, the histogram page stays on top and
// simple mode is off again before the dead time is tried.
TEST_F(ReflectionFormTest, ToleranceButtonsAndModeSwitchesDriveTheControls)
{
    // Mode and double-side settings are shared by the analysis instances and are created before
    // the view, so that it starts with them instead of receiving a change later.
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), modulesPath({"dac", "analysis", "current_analysis_simple_mode"}), false));
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), modulesPath({"dac", "analysis", "current_analysis_enable_double_side"}),
        true));
    open({{"a", "L1"}});
    const QString deadTimeVisible =
        analysisSetting({"phase_bands", "reflection-dead-time", "visible"});
    // Starts as true so that the false expected at the end of the test can't be a value left over
    // from here.
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), deadTimeVisible, true));
    DacReflectionDiagram &diagram = show();
    auto *slider = Child<QSlider>(diagram, "slPeakTolerance");
    auto *label = Child<QLabel>(diagram, "labelPeakToleranceValue");
    auto *decrement = Child<QToolButton>(diagram, "btnDecrementPeakTolerance");
    auto *increment = Child<QToolButton>(diagram, "btnIncrementPeakTolerance");
    ASSERT_TRUE(slider && label && decrement && increment);
    EXPECT_EQ(label->text(), QStringLiteral("20 %"));

    // The first two rows click at the ends of the range, 1 and 100, where the value has to stay;
    // the other two move by one step from the middle.
    const struct
    {
        int start;
        QToolButton *button;
        int expected;
        const char *text;
    } rows[] = {{1, decrement, 1, "1 %"},
                {100, increment, 100, "100 %"},
                {50, decrement, 49, "49 %"},
                {50, increment, 51, "51 %"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        // Set anew in each row, so no row depends on the result of the one before.
        slider->setValue(row.start);
        QTest::mouseClick(row.button, Qt::LeftButton);
        EXPECT_EQ(slider->value(), row.expected);
        EXPECT_EQ(label->text(), QString::fromLatin1(row.text));
    }
    // The last row left the slider at 51, so the 20 below comes from the reset.
    QTest::mouseClick(Child<QToolButton>(diagram, "btnResetDefaults"), Qt::LeftButton);
    EXPECT_EQ(slider->value(), 20);

    EXPECT_FALSE(Child<QPushButton>(diagram, "btnSelectReflectionFft")->isVisible())
        << "no FFT view without the command-line option";
    // The page exists even without the option; its layout just holds nothing.
    EXPECT_EQ(diagram.findChild<QLayout *>(QStringLiteral("reflectionFftLayout"))->count(), 0);
    EXPECT_EQ(Child<QStackedWidget>(diagram, "swDiagramSwitch")->currentWidget(),
              Child<QWidget>(diagram, "pageLocationMapping"));
    EXPECT_TRUE(Child<QPushButton>(diagram, "btnSelectLocationMapping")->isChecked());
    QTest::mouseClick(Child<QPushButton>(diagram, "btnSelectReflectionHistogram"), Qt::LeftButton);
    EXPECT_EQ(Child<QStackedWidget>(diagram, "swDiagramSwitch")->currentWidget(),
              Child<QWidget>(diagram, "pageReflectionHistogram"));
    EXPECT_FALSE(Child<QPushButton>(diagram, "btnSelectLocationMapping")->isChecked());
    // The histogram page is already shown. This second click therefore toggles the button alone,
    // while the stack keeps its page.
    QTest::mouseClick(Child<QPushButton>(diagram, "btnSelectReflectionHistogram"), Qt::LeftButton);
    EXPECT_FALSE(Child<QPushButton>(diagram, "btnSelectReflectionHistogram")->isChecked())
        << "a click on the shown page's button unchecks it";
    EXPECT_EQ(Child<QStackedWidget>(diagram, "swDiagramSwitch")->currentWidget(),
              Child<QWidget>(diagram, "pageReflectionHistogram"));

    auto *doubleSide = Child<QCheckBox>(diagram, "cbSynchronizeToDoubleSide");
    EXPECT_TRUE(doubleSide->isVisible());
    ReflectionScreenshot(diagram, QStringLiteral("ReflectionView"));
    const QString simple = modulesPath({"dac", "analysis", "current_analysis_simple_mode"});
    // Switches the mode under a running view. The change reaches the widgets through a
    // notification, so the result is polled.
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), simple, true));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return !doubleSide->isVisible() &&
               !Child<QWidget>(diagram, "wAnalysisTolerance")->isVisible() &&
               !Child<QWidget>(diagram, "wEventsManipulation")->isVisible();
    }));
    // Switching back must bring the controls back as well, which shows that simple mode hides them
    // instead of removing them.
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), simple, false));
    EXPECT_TRUE(Testing::WaitUntil([&] { return doubleSide->isVisible(); }));

    auto *deadTime = Child<QCheckBox>(diagram, "cbCustomReflectionDeadTime");
    auto *resetDeadTime = Child<QToolButton>(diagram, "btnResetReflectionDeadTimeToDefault");
    EXPECT_FALSE(resetDeadTime->isVisible());
    // The reset button follows the check box: it appears with the custom dead time and goes when
    // the box is cleared.
    QTest::mouseClick(deadTime, Qt::LeftButton);
    EXPECT_TRUE(resetDeadTime->isVisible());
    QTest::mouseClick(deadTime, Qt::LeftButton);
    EXPECT_FALSE(resetDeadTime->isVisible());
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return PellwickTests::Read(deadTimeVisible) == QVariant(false); }));
}

// Covers the same controls as the test above, but with the settings in place before the view
// exists instead of changed while it runs.
TEST_F(ReflectionFormTest, FftOptionShowsTheFftButtonAndSimpleModeAtStartHidesTheControls)
{
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(),
        path(Shared::GuiContexts::Type(0), {"command_line", "u", "dac-enable-fft-view"}), true));
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), modulesPath({"dac", "analysis", "current_analysis_simple_mode"}), true));
    // Double-side is enabled on purpose: the check box must stay hidden all the same, because
    // simple mode takes precedence.
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), modulesPath({"dac", "analysis", "current_analysis_enable_double_side"}),
        true));
    open({{"a", "L1"}});
    DacReflectionDiagram &diagram = show();
    EXPECT_TRUE(diagram.isFftViewEnabled());
    EXPECT_TRUE(Child<QPushButton>(diagram, "btnSelectReflectionFft")->isVisible());
    EXPECT_FALSE(Child<QWidget>(diagram, "wAnalysisTolerance")->isVisible());
    EXPECT_FALSE(Child<QWidget>(diagram, "wEventsManipulation")->isVisible());
    EXPECT_FALSE(Child<QCheckBox>(diagram, "cbSynchronizeToDoubleSide")->isVisible());
}

// The view's widgets in their layouts, with their sizes and stretches.
TEST_F(ReflectionFormTest, FormHoldsItsWidgetsInTheirLayouts)
{
    open({{"a", "L1"}});
    DacReflectionDiagram &diagram = show();
    // The object name of the view itself, which stands for the parent of the outermost layout and
    // is checked below as well.
    const char *root = "LayoutElements__Analysis__DacReflectionDiagram";
    // Each row gives an object's name, its class and the object that holds it. For a widget placed
    // in a layout the holder is that layout, not the parent widget. Names are compared as text, so
    // a rename in the form has to be made here too.
    const std::vector<Testing::FormObject> rows = {
        {"horizontalLayoutContent", "QHBoxLayout", root},
        {"splitter", "QSplitter", "horizontalLayoutContent"},
        {"layoutWidgetReflection", "QWidget", "splitter"},
        {"reflectionLayout", "QVBoxLayout", "layoutWidgetReflection"},
        {"layoutWidgetMapping", "QWidget", "splitter"},
        {"diagramSwitchLayout", "QVBoxLayout", "layoutWidgetMapping"},
        {"swDiagramSwitch", "QStackedWidget", "diagramSwitchLayout"},
        {"pageLocationMapping", "QWidget", "swDiagramSwitch"},
        {"locationMappingLayout", "QVBoxLayout", "pageLocationMapping"},
        {"pageReflectionHistogram", "QWidget", "swDiagramSwitch"},
        {"reflectionHistogramLayout", "QVBoxLayout", "pageReflectionHistogram"},
        {"pageReflectionFft", "QWidget", "swDiagramSwitch"},
        {"reflectionFftLayout", "QVBoxLayout", "pageReflectionFft"},
        {"verticalLayoutReflectionControl", "QVBoxLayout", "horizontalLayoutContent"},
        {"wAnalysisTolerance", "QWidget", "verticalLayoutReflectionControl"},
        {"verticalLayoutAnlysisTolerance", "QVBoxLayout", "wAnalysisTolerance"},
        {"horizontalLayoutTolerance", "QHBoxLayout", "verticalLayoutAnlysisTolerance"},
        {"lblPeakTolerance", "QLabel", "horizontalLayoutTolerance"},
        {"labelPeakToleranceValue", "QLabel", "horizontalLayoutTolerance"},
        {"horizontalPeakToleranceSlider", "QHBoxLayout", "verticalLayoutAnlysisTolerance"},
        {"btnDecrementPeakTolerance", "QToolButton", "horizontalPeakToleranceSlider"},
        {"slPeakTolerance", "QSlider", "horizontalPeakToleranceSlider"},
        {"btnIncrementPeakTolerance", "QToolButton", "horizontalPeakToleranceSlider"},
        {"btnResetDefaults", "QToolButton", "horizontalPeakToleranceSlider"},
        {"lblOptions", "QLabel", "verticalLayoutAnlysisTolerance"},
        {"cbShowCalibrationInformation", "QCheckBox", "verticalLayoutAnlysisTolerance"},
        {"cbShowDampingCurveInformation", "QCheckBox", "verticalLayoutAnlysisTolerance"},
        {"cbInvertMeasurementPosition", "QCheckBox", "verticalLayoutAnlysisTolerance"},
        {"horizontalLayoutReflectionDeadTime", "QHBoxLayout", "verticalLayoutAnlysisTolerance"},
        {"cbCustomReflectionDeadTime", "QCheckBox", "horizontalLayoutReflectionDeadTime"},
        {"btnResetReflectionDeadTimeToDefault", "QToolButton",
         "horizontalLayoutReflectionDeadTime"},
        {"line", "QFrame", "verticalLayoutAnlysisTolerance"},
        {"btnPerformAnalysis", "QPushButton", "verticalLayoutReflectionControl"},
        {"cbSynchronizeToDoubleSide", "QCheckBox", "verticalLayoutReflectionControl"},
        {"horizontalLayoutSwitchDiagrams", "QHBoxLayout", "verticalLayoutReflectionControl"},
        {"btnSelectLocationMapping", "QPushButton", "horizontalLayoutSwitchDiagrams"},
        {"btnSelectReflectionHistogram", "QPushButton", "horizontalLayoutSwitchDiagrams"},
        {"btnSelectReflectionFft", "QPushButton", "horizontalLayoutSwitchDiagrams"},
        {"lblAvailableSignalEvents", "QLabel", "verticalLayoutReflectionControl"},
        {"listReflectionWindows", "QListWidget", "verticalLayoutReflectionControl"},
        {"wEventsManipulation", "QWidget", "verticalLayoutReflectionControl"},
        {"verticalLayoutEventsManipulation", "QVBoxLayout", "wEventsManipulation"},
        {"horizontalLayoutReflectionControl", "QHBoxLayout", "verticalLayoutEventsManipulation"},
        {"btnRemoveReflectionWindow", "QPushButton", "horizontalLayoutReflectionControl"},
        {"btnRestoreReflectionWindow", "QPushButton", "horizontalLayoutReflectionControl"},
        {"lblAvailableNoiseEvents", "QLabel", "verticalLayoutEventsManipulation"},
        {"listDeactivatedReflectionWindows", "QListWidget", "verticalLayoutEventsManipulation"},
        {"cbShowNoiseEvents", "QCheckBox", "verticalLayoutEventsManipulation"}};
    // The helper returns the rows that don't fit. Joining them into one text makes a failure show
    // them together, and an empty text means the form is as listed.
    EXPECT_EQ(Testing::FormObjectsNotHeld(diagram, rows).join("; ").toStdString(), "");
    EXPECT_EQ(diagram.objectName(), QLatin1String(root));
    EXPECT_EQ(Child<QWidget>(diagram, "btnResetDefaults")->minimumSize(), QSize(32, 32));
    EXPECT_EQ(Child<QWidget>(diagram, "cbCustomReflectionDeadTime")->minimumHeight(), 32);
    EXPECT_EQ(Child<QWidget>(diagram, "listDeactivatedReflectionWindows")->maximumHeight(), 150);
    EXPECT_EQ(Child<QSplitter>(diagram, "splitter")->handleWidth(), 3);
    const auto *control = Child<QVBoxLayout>(diagram, "verticalLayoutReflectionControl");
    // Index 5 counts the items of the layout from 0 in the order of the rows above: tolerance
    // panel, analysis button, double-side box, switch buttons, signal label, signal list. An item
    // inserted before the list shifts this index.
    EXPECT_EQ(control->stretch(5), 1) << "the signal events take the spare height";
}

TEST_F(ReflectionViewTest, WithoutAnAnalysisContextTheViewStaysEmpty)
{
    // Built by hand because show() would use the fixture's own name. open() isn't called, so no
    // context is published under either name.
    view = std::make_unique<DacReflectionDiagram>(context, orientation(QStringLiteral("unknown")));
    view->show();
    ASSERT_TRUE(Testing::WaitUntil([&] { return view->isUiInitialized(); }));
    // The form is set up only with a context, so the calls that follow reach a view that has no
    // controls at all.
    EXPECT_TRUE(view->findChildren<QWidget *>().isEmpty());
    view->onAnalysisFinished({});
    // The slots are called directly, as there are no buttons to click. Each has to return without
    // touching a control or a context, and the window list has to stay empty.
    view->on_btnPerformAnalysis_clicked();
    view->onBindingsChanged(QStringLiteral("manual_reflection_selection_index"), QString(),
                            QStringLiteral("0:L1"));
    view->on_cbSynchronizeToDoubleSide_clicked(true);
    view->resetReflectionDisplay();
    EXPECT_TRUE(view->getWindows().list.isEmpty());
}

// Uses 100 shots so that the shot number in the text reaches three digits.
TEST_F(ReflectionViewTest, ItemTextsNameCoreShotNumberVoltageAndLocation)
{
    QList<ShotSpec> shots;
    // The shot at index 8 has no core name, the others belong to L2. Texts count from 1, so index
    // 8 appears as #09, padded to two digits, and index 99 as #100.
    for (int i = 0; i < 100; ++i)
        shots << ShotSpec{QStringLiteral("s%1").arg(i), i == 8 ? QString() : QStringLiteral("L2")};
    open(shots);
    DacReflectionDiagram &diagram = show();
    respond(QStringLiteral("s8"), {EchoCandidate(SamplesFor(1000.0))});
    respond(QStringLiteral("s99"), {EchoCandidate(SamplesFor(1000.0))});
    ASSERT_TRUE(waitForReceived(2));
    ASSERT_EQ(diagram.getWindows().list.size(), 2);
    EXPECT_TRUE(list("listReflectionWindows")->count() == 0)
        << "windows are listed only by the clustering";
    // Works on a copy, sorted by shot, because the order in which the two responses became windows
    // is not what is tested. The copied containers still point to the same list items.
    QList<DacReflectionDiagram::ReflectionDataContainer> windows = diagram.getWindows().list;
    std::sort(windows.begin(), windows.end(),
              [](const auto &a, const auto &b) { return a.shotIndex < b.shotIndex; });
    EXPECT_EQ(windows[0].coreName, QStringLiteral("L1")) << "a shot without core is L1";
    EXPECT_TRUE(windows[0].item->text().startsWith(QStringLiteral("L1 #09 (")))
        << windows[0].item->text().toStdString();
    EXPECT_TRUE(windows[1].item->text().startsWith(QStringLiteral("L2 #100 (")))
        << windows[1].item->text().toStdString();
    EXPECT_TRUE(windows[1].item->text().contains(QStringLiteral(") Location: ")));
    EXPECT_NEAR(windows[0].location, 500.0, 0.5) << "1000 m from the near end of 1500 m";
    // The candidate was made with a signal peak of -1000 and a reflection peak of -500, so the
    // window carries the size of the signal peak without its sign.
    EXPECT_DOUBLE_EQ(windows[0].amplitude, 1000.0);
}

// The index of a shot is its position among the loaded ones, whether it is selected or not. C is
// deselected and still takes index 2.
TEST_F(ReflectionViewTest, ShotTableKeepsPositionsAndFollowsTheShotSelection)
{
    open({{"A", "L1"}, {"B", "L1"}, {"C", "L1", false}});
    DacReflectionDiagram &diagram = show();
    const auto &infos = diagram.getShotInfos();
    ASSERT_EQ(infos.size(), 3);
    EXPECT_EQ(infos.value(shotUuids["A"]).index, 0);
    EXPECT_EQ(infos.value(shotUuids["B"]).index, 1);
    EXPECT_EQ(infos.value(shotUuids["C"]).index, 2);
    EXPECT_TRUE(infos.value(shotUuids["B"]).selected);
    EXPECT_FALSE(infos.value(shotUuids["C"]).selected);

    const ElementPtr b = analysis->getTestDataInformation().getShotElement(shotUuids["B"]);
    ASSERT_TRUE(b);
    // Changes the element behind the view's back; the table takes over the new state when the view
    // is told about the shot.
    b->getManipulationInterface()->setActive(false, Bramlet::Notification::AnyUpdatePoint);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // Called again in each poll, because the new activation state may not be visible on the
        // first attempt and the table is refreshed by this call.
        diagram.onShotUpdated(shotUuids["B"]);
        return !diagram.getShotInfos().value(shotUuids["B"]).selected;
    }));
    // Deselecting a shot must not renumber it, since the item texts are built from this position.
    EXPECT_EQ(diagram.getShotInfos().value(shotUuids["B"]).index, 1);
    diagram.onShotUpdated(QStringLiteral("unknown"));
    EXPECT_EQ(diagram.getShotInfos().size(), 3) << "shots outside the table are ignored";
}

TEST_F(ReflectionViewTest, LocationFollowsModeCalculationAndInversion)
{
    // The three candidates build on one another: the first has just its peaks, the second adds a
    // calibration match, the third is also marked as placed by travel time.
    Candidate absolute;
    absolute.signalPeak = ReflectionPeak(100, 110, -500.0);
    // The reflection starts 1350 - 100 = 1250 samples after the signal, which at 0.8 m per sample
    // is 1000 m.
    absolute.reflectionPeak = ReflectionPeak(1350, 1360, -250.0);
    Candidate matched = absolute;
    matched.hasCalibration = true;
    matched.classification = 1;
    Candidate moved = matched;
    moved.travelTimeLocation = true;
    // A single-sided mode counts from the other end of the 1500 m cable, so 1000 m becomes 1500 -
    // 1000 = 500 m, and inversion undoes that. A relative calculation puts the matched candidate
    // at a cable end, 0 or 1500 m. One moved by the operator goes back to its travel time and
    // gives 500 m again.
    const struct
    {
        const char *name;
        const char *mode;
        bool relative;
        bool invert;
        Candidate candidate;
        double location;
    } rows[] = {
        {"absolute, two-sided: 1250 samples are 1000 m", "two_side_mode", false, false, absolute,
         1000.0},
        {"absolute, single-sided: from the far end", "dac_mode", false, false, absolute, 500.0},
        {"absolute, single-sided, inverted", "dac_mode", false, true, absolute, 1000.0},
        {"relative, matched, single-sided", "dac_mode", true, false, matched, 0.0},
        {"relative, matched, two-sided", "two_side_mode", true, false, matched, 1500.0},
        {"relative, matched, single-sided, inverted", "dac_mode", true, true, matched, 1500.0},
        {"relative, matched, moved by the operator", "dac_mode", true, false, moved, 500.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The old view is released before the context it works on.
        view.reset();
        analysis.reset();
        // A new instance name gives the row a setting of its own, created before open() and show()
        // with the value the row asks for.
        name = Testing::UniqueName(QStringLiteral("analysis"));
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(), analysisSetting({"use_relative_cable_position_calculation"}),
            row.relative));
        open({{"a", "L1"}}, 1500.0, QString::fromLatin1(row.mode));
        DacReflectionDiagram &diagram = show();
        // A check box reacts to clicks on its indicator and text, not on the whole widget. The
        // default target, the centre, can miss them in a wide layout, so the click goes near the
        // left edge.
        if (row.invert)
            QTest::mouseClick(Child<QCheckBox>(diagram, "cbInvertMeasurementPosition"),
                              Qt::LeftButton, {}, QPoint(5, 5));
        // Calls the calculation directly, without a response or a window; the first member of the
        // result is the location.
        const auto location = diagram.calculateReflectionLocation(row.candidate, ShotV1());
        EXPECT_NEAR(location.first, row.location, 1e-6);
    }
}

// Checks the whole path from the settings to the stored request: which shots are asked for, which
// phase ranges are searched and which options go along, and then what the click does to the
// mapping series.
TEST_F(ReflectionViewTest, FindReflectionsRequestsTheSelectedShotsOfTheCurrentCore)
{
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), analysisSetting({"cable_core_name"}),
                                         QStringLiteral("L2")));
    // The first ruler stands above the second on purpose: 120 and 80 have to arrive in the request
    // as the interval from 80 to 120.
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), analysisSetting({"phase_bands", "first", "first_ruler_pos"}), 120.0));
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), analysisSetting({"phase_bands", "first", "second_ruler_pos"}), 80.0));
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), analysisSetting({"phase_bands", "nested", "inner", "first_ruler_pos"}), 10.0));
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), analysisSetting({"phase_bands", "nested", "inner", "second_ruler_pos"}),
        30.0));
    // Of the five shots two belong in the request: l2, which is on the current core, and none,
    // which has no core name. l1 and l3 are on other cores, and off is on L2 but deselected.
    open({{"l1", "L1"}, {"l2", "L2"}, {"none", ""}, {"l3", "L3"}, {"off", "L2", false}});
    DacReflectionDiagram &diagram = show();
    // The operator asks once the screen has settled: the mapping series of every core exist.
    const auto mappingElements = [&](const char *core) {
        return AnalysisTests::Elements(AppData()->getDataEntryInterface()->getDataEntryByName(
            QStringLiteral("drelm_dac_location_mapping_%1").arg(QLatin1String(core)),
            information.getTestUuid()));
    };
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return mappingElements("L1").size() == 1 && mappingElements("L2").size() == 1 &&
               mappingElements("L3").size() == 1;
    }));
    QTest::mouseClick(Child<QPushButton>(diagram, "btnPerformAnalysis"), Qt::LeftButton);

    using CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1;
    // Declared outside the polling function so that the elements found by the last poll can be
    // examined afterwards.
    QList<ElementPtr> requests;
    ASSERT_TRUE(Testing::WaitUntil([&] {
        requests = AnalysisTests::Elements(
            analysis->getMonitoredEntry(QStringLiteral("analysis_request")));
        return !requests.isEmpty();
    })) << "the request is written without waiting";
    const auto request = AnalysisTests::ValueOf<DacAnalysisRequestV1>(requests.last());
    const QStringList shots = request.get(QStringLiteral("ShotDataRefs")).toStringList();
    // Compared as sets, since the order of the shots in the request carries no meaning here.
    EXPECT_EQ(QSet<QString>(shots.begin(), shots.end()),
              (QSet<QString>{shotUuids["l2"], shotUuids["none"]}));
    const auto ranges =
        request.get(QStringLiteral("PhaseRanges")).value<QVector<Shared::DoubleInterval>>();
    // The exact number is checked as well, so a band counted twice would show.
    ASSERT_EQ(ranges.size(), 2);
    EXPECT_TRUE(ranges.contains(Shared::DoubleInterval{80.0, 120.0, 0}));
    EXPECT_TRUE(ranges.contains(Shared::DoubleInterval{10.0, 30.0, 0}))
        << "rulers one level below the band";
    // The value of the tolerance slider, which is at its default of 20 since nothing has moved it.
    EXPECT_EQ(request.get(QStringLiteral("Ratio")).toInt(), 20);
    // No custom dead time was chosen, which the request expresses as 0.
    EXPECT_EQ(request.get(QStringLiteral("ReflectionDeadTime")).toULongLong(), 0u);

    for (const auto &[core, active] : {std::pair{"L1", false}, {"L2", true}, {"L3", false}}) {
        SCOPED_TRACE(core);
        const auto elements = mappingElements(core);
        ASSERT_EQ(elements.size(), 1);
        // The series of the other cores remain stored and are merely deactivated. The change is
        // polled, as it may come after the request.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return elements.first()->getQueryInterface()->isActive() == active; }));
    }
    // Holds although no response has arrived: the core is known from the click, not from any
    // window.
    EXPECT_EQ(diagram.getWindows().coreNames(), QStringList{QStringLiteral("L2")});
}

// Runs one analysis from responses to clusters and on to an operator's edits, with three shots of
// four windows each, twelve in total. At 600 m on a 1000 m cable the windows lie close together
// near 400 m.
TEST_F(ReflectionViewTest, ResponsesCountAsASetAndTheLastEventStartsTheClustering)
{
    open({{"a", "L1"}, {"b", "L1"}, {"c", "L1"}}, 1000.0);
    DacReflectionDiagram &diagram = show();
    const QString r1 = respond(QStringLiteral("a"), CandidatesAround(600.0, 4));
    const QString r2 = respond(QStringLiteral("b"), CandidatesAround(600.0, 4));
    ASSERT_TRUE(waitForReceived(2));
    // Lives until the end of the test, so it also covers the second log capture further down.
    const ReflectionDebugLogLevel debug;
    Testing::LogCapture log;
    // Names three responses although two have arrived. The view must notice the missing one and
    // leave the lists empty instead of clustering the eight windows it has.
    diagram.onAnalysisFinished({r1, r2, QStringLiteral("third")});
    EXPECT_TRUE(log.contains(QStringLiteral("DacReflectionDiagram::onAnalysisFinished() ignore "
                                            "request for finished, missing responses=1")));
    EXPECT_EQ(list("listReflectionWindows")->count(), 0);

    const QString r3 = respond(QStringLiteral("c"), CandidatesAround(600.0, 4));
    // Called without waiting for the third response to be received. Reception and finish may come
    // in either order, and whichever is last has to start the clustering, hence the wait below.
    diagram.onAnalysisFinished({r1, r2, r3});
    ASSERT_TRUE(Testing::WaitUntil([&] { return list("listReflectionWindows")->count() == 12; },
                                   PellwickTests::cWaitMilliseconds))
        << "the third response clusters all twelve windows";
    EXPECT_EQ(list("listDeactivatedReflectionWindows")->count(), 0);

    // A mapping vector holds two numbers per window, so twelve windows make 24.
    EXPECT_EQ(waitForVector(QStringLiteral("drelm_dac_location_mapping_L1"), 24).size(), 24);
    const auto countOf = [](const QVector<double> &histogram) {
        double count = 0.0;
        // The counts sit at the odd positions, behind the upper bound of their bucket.
        for (int i = 1; i < histogram.size(); i += 2)
            count += histogram[i];
        return count;
    };
    QVector<double> histogram;
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            // Polls the sum of the counts instead of the size, because a histogram written before
            // the clustering could have the same size with fewer windows in it.
            histogram = lastVector(QStringLiteral("drelm_dac_reflection_histogram"));
            return countOf(histogram) == 12.0;
        },
        PellwickTests::cWaitMilliseconds))
        << "all twelve windows counted";
    ASSERT_EQ(histogram.size(), 50) << "25 buckets of (upper bound, count)";
    // The buckets divide the cable evenly: 1000 m over 25 is 40 m, so the bounds run from 40 for
    // the first to 1000 for the last.
    for (int i = 0; i < 25; ++i)
        EXPECT_NEAR(histogram[2 * i], 40.0 * (i + 1), 1e-9);

    // Two windows moved to noise and one restored, as an operator does it.
    auto *signal = list("listReflectionWindows");
    signal->item(0)->setSelected(true);
    signal->item(1)->setSelected(true);
    // Started just before the click, so that it holds the messages of the removal and not those of
    // the clustering.
    Testing::LogCapture removal;
    QTest::mouseClick(Child<QPushButton>(diagram, "btnRemoveReflectionWindow"), Qt::LeftButton);
    EXPECT_EQ(signal->count(), 10);
    EXPECT_EQ(list("listDeactivatedReflectionWindows")->count(), 2);
    EXPECT_TRUE(removal.contains(QStringLiteral(
        "DacReflectionDiagram::on_btnRemoveReflectionWindow_clicked() removing item=")));
    // The two removed windows are in the noise list by now, but their series stays empty until the
    // check box below is ticked.
    EXPECT_TRUE(lastVector(QStringLiteral("drelm_dac_location_mapping_L1_noise")).isEmpty())
        << "noise events hidden";
    QTest::mouseClick(Child<QCheckBox>(diagram, "cbShowNoiseEvents"), Qt::LeftButton, {},
                      QPoint(5, 5));
    // Two noise windows with two numbers each make four.
    EXPECT_EQ(waitForVector(QStringLiteral("drelm_dac_location_mapping_L1_noise"), 4).size(), 4);
    list("listDeactivatedReflectionWindows")->item(0)->setSelected(true);
    // Brings back one of the two, so the signal list grows from 10 to 11.
    QTest::mouseClick(Child<QPushButton>(diagram, "btnRestoreReflectionWindow"), Qt::LeftButton);
    EXPECT_EQ(signal->count(), 11);
    ReflectionScreenshot(diagram, QStringLiteral("ReflectionViewClustered"));

    // Remembered before the repeated notification, as the number of windows must be the same after
    // it.
    const int windowCount = diagram.getWindows().list.size();
    diagram.onAnalysisResponseReceived(shotUuids["a"], r1);
    EXPECT_EQ(diagram.property("received-responses").toStringList().size(), 3)
        << "a response notified twice counts once";
    EXPECT_EQ(diagram.getWindows().list.size(), windowCount) << "and adds no windows";
    EXPECT_EQ(signal->count(), 11);
}

// The counterpart of the test above: nine windows lie as close together as those twelve did, yet
// are too few to form a cluster.
TEST_F(ReflectionViewTest, FewerThanTenWindowsAreAllNoise)
{
    open({{"a", "L1"}}, 1000.0);
    DacReflectionDiagram &diagram = show();
    const QString r = respond(QStringLiteral("a"), CandidatesAround(300.0, 9));
    ASSERT_TRUE(waitForReceived(1));
    // The response has already been received, so the clustering happens within this call and the
    // lists can be checked without waiting.
    diagram.onAnalysisFinished({r});
    EXPECT_EQ(list("listReflectionWindows")->count(), 0);
    EXPECT_EQ(list("listDeactivatedReflectionWindows")->count(), 9);
    // The id -2 marks these windows as noise. They stay in the window list of the view and are
    // merely shown in the other list widget.
    for (const auto &window : diagram.getWindows().list)
        EXPECT_EQ(window.clusterId, -2);
    // The series of the core holds signal windows, so with nothing but noise it has no points.
    EXPECT_TRUE(lastVector(QStringLiteral("drelm_dac_location_mapping_L1")).isEmpty());
}

// Two modes have a type of their own, far for two-sided and near for single-sided; any other mode
// in the rows, the empty one included, gives the third type. The texts are stored data and are
// compared letter by letter.
TEST_F(ReflectionViewTest, DoubleSideSourceNamesTheModeLengthAndMappingEntries)
{
    const struct
    {
        const char *mode;
        const char *type;
    } rows[] = {{"two_side_mode", "double_side_far_mode"},
                {"leakage_current_mode", "double_side_unkown_mode"},
                {"dac_mode", "double_side_near_mode"},
                {"", "double_side_unkown_mode"}};
    using Source = CommonDRELM::Entries::Results::Space2D::DacAnalysisDoubleSideDataSourceV1;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode);
        // Each row opens a test of its own, with the view released before the context and a fresh
        // name for the new instance.
        view.reset();
        analysis.reset();
        name = Testing::UniqueName(QStringLiteral("analysis"));
        open({{"a", "L1"}}, 1500.0, QString::fromLatin1(row.mode));
        DacReflectionDiagram &diagram = show();
        diagram.on_cbSynchronizeToDoubleSide_clicked(true);
        // The entry is found under a fixed name and not under the uuid of a test, so the rows
        // share it. That is why the last element is the one examined.
        const auto elements =
            AnalysisTests::Elements(AppData()->getDataEntryInterface()->getDataEntryByName(
                Source::Category(), QStringLiteral("drelm")));
        ASSERT_FALSE(elements.isEmpty());
        const auto source = AnalysisTests::ValueOf<Source>(elements.last());
        EXPECT_EQ(source.get(QStringLiteral("Type")).toString(), QString::fromLatin1(row.type));
        EXPECT_EQ(source.get(QStringLiteral("Length")).toDouble(), 1500.0);
        // Three, although the test has a single shot on L1: the view keeps a mapping series for
        // each of the cores L1, L2 and L3.
        EXPECT_EQ(source.get(QStringLiteral("Data")).toStringList().size(), 3);
        // The second click switches the element's activation.
        diagram.on_cbSynchronizeToDoubleSide_clicked(false);
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return !elements.last()->getQueryInterface()->isActive(); }));
    }
}

TEST_F(ReflectionViewTest, RegistrationCreatesTheViewUnderItsIdentifier)
{
    // Uses a factory of its own, so the registration can be undone at the end without touching
    // another one.
    const auto host = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    Shared::Layout::RegisterModuleLayoutElements(host);
    ASSERT_TRUE(host->isProductRegistered(QStringLiteral("DacReflectionDiagram")));
    open({{"a", "L1"}});
    const Shared::Layout::QWidgetPtr element =
        host->createProduct(QStringLiteral("DacReflectionDiagram"), context, orientation(name));
    ASSERT_TRUE(element);
    // The factory returns a plain widget pointer, so the cast proves that the identifier leads to
    // this class and not just to some widget.
    EXPECT_TRUE(qobject_cast<DacReflectionDiagram *>(element.data()));
    // Compares the name kept in the meta object, which includes the namespaces, so moving the base
    // class changes the expected text.
    EXPECT_STREQ(element->metaObject()->superClass()->className(),
                 "Shared::Layout::LayoutElementWidget");
    // This widget isn't held by the view member, so TearDown wouldn't release it. It goes before
    // the registration it came from is taken back.
    delete element.data();
    Shared::Layout::UnregisterModuleLayoutElements(host);
}

// With the diagram module and the view's own specification.
class ReflectionDiagramTest : public ReflectionViewTest
{
protected:
    // The window of the marker example: window [1000, 1600], signal start 1010 and peak 1020,
    // reflection start 1300 and peak 1310, search from 1100.
    static Candidate MarkerExample()
    {
        // Signal and reflection start 290 samples apart, which is 232 m, so the window joins a
        // group built around that distance.
        Candidate candidate;
        candidate.signalPeak = ReflectionPeak(1010, 1020, -800.0, 20);
        candidate.reflectionPeak = ReflectionPeak(1300, 1310, -200.0, 20);
        candidate.window = {1000, 1600, 0};
        candidate.searchRange = {1100, 1600, 0};
        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 samples;
        // One sample for each position of the window, 1600 - 1000 = 600. The value -400 is half of
        // the signal peak of -800, so the scaled curve is 0.5 throughout.
        samples.setSampleData(QVector<qint32>(600, -400));
        candidate.windowSamples = samples;
        return candidate;
    }
    QVariant analysisValue(const char *name) const
    {
        return PellwickTests::Read(analysisSetting({"analysis", QString::fromLatin1(name)}));
    }
    QVariant bandValue(const char *name) const
    {
        return PellwickTests::Read(
            analysisSetting({"phase_bands", "reflection-dead-time", QString::fromLatin1(name)}));
    }
    bool diagramShown() const
    {
        // The layout is part of the form from the start; it gets an item once the diagram has been
        // created and inserted. Without the form the answer is false.
        const auto *layout = view->findChild<QLayout *>(QStringLiteral("reflectionLayout"));
        return layout && layout->count() > 0;
    }
};

// Follows one selected window from the list into the marker attributes, the rulers and the curve,
// then moves a marker as an operator would and looks at the window again. It ends with a window
// that can't be scaled.
TEST_F(ReflectionDiagramTest, SelectedWindowWritesMarkersRulersAndCurves)
{
    loadDiagramModule();
    open({{"a", "L1"}}, 1000.0);
    DacReflectionDiagram &diagram = show();
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return diagramShown(); }, PellwickTests::cWaitMilliseconds));
    // Eleven windows around the example's 232 m (768 m from the near end) make one cluster.
    QVector<Candidate> candidates = CandidatesAround(232.0, 11);
    candidates << MarkerExample();
    // Equal to the example except for two things: the lower bound 999 keeps the search for 1000
    // from finding it, and the signal peak of 0 leaves nothing to divide by.
    Candidate flat = MarkerExample();
    flat.window.lower = 999;
    flat.signalPeak.set(QStringLiteral("PeakValue"), 0.0);
    candidates << flat;
    const QString r = respond(QStringLiteral("a"), candidates);
    ASSERT_TRUE(waitForReceived(1));
    diagram.onAnalysisFinished({r});

    // Gives the item of the first window that fits, or null. The return type is spelled out
    // because the two return statements would otherwise deduce different types.
    const auto itemOf = [&](const auto &predicate) -> QListWidgetItem * {
        for (const auto &window : diagram.getWindows().list)
            if (predicate(window))
                return window.item;
        return nullptr;
    };
    QListWidgetItem *example = itemOf([](const DacReflectionDiagram::ReflectionDataContainer &w) {
        return w.candidate.window.lower == 1000;
    });
    ASSERT_TRUE(example);
    // With 13 windows close together the example has to be among the signal events; in the noise
    // list it would mean the clustering failed.
    ASSERT_EQ(example->listWidget(), list("listReflectionWindows"));
    // The diagram's band follows the ruler attributes and may write them back: the values the
    // view wrote are recorded as they come.
    struct RulerRecord
    {
        // Guards the values because the handler may be called from another thread than the one
        // polling them.
        QMutex mutex;
        QList<double> values;
    };
    // Shared with the handler, which keeps its own reference, so the record outlives this function
    // if a late notification still arrives.
    const auto secondRulers = std::make_shared<RulerRecord>();
    const std::shared_ptr<Utilities::NotificationWrapper> rulerWatcher(
        new Utilities::NotificationWrapper(
            analysisSetting({"phase_bands", "reflection-dead-time", "second_ruler_pos"}), true,
            false),
        [](Utilities::NotificationWrapper *watcher) { watcher->deleteLater(); });
    rulerWatcher->connectUpdateHandler<double>([secondRulers](const double &value) {
        const QMutexLocker locker(&secondRulers->mutex);
        secondRulers->values << value;
    });
    // Activated after the handler is connected and before the selection, so no value written by
    // the view is missed.
    rulerWatcher->setActive(true);
    // Making the item current is what triggers the writes; the markers checked right below are set
    // within this call.
    list("listReflectionWindows")->setCurrentItem(example);
    // Markers count from the start of the window at 1000: the signal starts at 1010 - 1000 = 10,
    // the reflection at 1300 - 1000 = 300 and the search at 1100 - 1000 = 100. The x values do the
    // same with the peaks, 1020 and 1310, and give 20 and 310.
    EXPECT_EQ(analysisValue("tdr_signal_marker_value").toDouble(), 10.0);
    EXPECT_EQ(analysisValue("tdr_reflection_marker_value").toDouble(), 300.0);
    EXPECT_EQ(analysisValue("tdr_reflection_dead_time_marker_value").toULongLong(), 100u);
    EXPECT_EQ(analysisValue("signal_x_value").toDouble(), 20.0);
    EXPECT_EQ(analysisValue("reflection_x_value").toDouble(), 310.0);
    EXPECT_EQ(bandValue("first_ruler_pos").toDouble(), 0.0);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        const QMutexLocker locker(&secondRulers->mutex);
        return secondRulers->values.contains(100.0);
    })) << "the second ruler at the start of the search window";
    EXPECT_EQ(PellwickTests::Read(analysisSetting({"selected_dac_shot_uuid"})).toString(),
              shotUuids["a"]);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        const QVector<double> samples =
            lastVector(QStringLiteral("drelm_dac_shot_reflection_windows"));
        // A sample of -400 over the peak of -800 is 0.5; the 600 values match the length of the
        // window.
        return samples.size() == 600 && samples.first() == 0.5;
    })) << "each sample over the signal peak value";

    // The marker write of the selection comes back and moves nothing; a move by the operator does.
    const auto exampleWindow = [&]() -> const DacReflectionDiagram::ReflectionDataContainer & {
        for (const auto &window : diagram.getWindows().list)
            if (window.item == example)
                return window;
        return diagram.getWindows().invalid;
    };
    // Plays the operator's move. The marker is relative, so 250 has to come back as the absolute
    // start 1000 + 250 = 1250.
    ASSERT_TRUE(Testing::WriteAttribute(
        AppConfig(), analysisSetting({"analysis", "tdr_reflection_marker_value"}), 250.0));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return exampleWindow().candidate.reflectionPeak.start() == 1250u; },
        PellwickTests::cWaitMilliseconds));
    EXPECT_TRUE(exampleWindow().candidate.travelTimeLocation) << "marked as manual";

    // A window whose signal peak is 0 writes no scaled curve.
    QListWidgetItem *zero = itemOf([](const DacReflectionDiagram::ReflectionDataContainer &w) {
        // An exact comparison is enough: the flat candidate was given exactly 0, and the others
        // have negative peaks.
        return w.candidate.signalPeak.value() == 0.0;
    });
    ASSERT_TRUE(zero);
    ASSERT_EQ(zero->listWidget(), list("listReflectionWindows")) << "clustered with the others";
    zero->listWidget()->setCurrentItem(zero);
    // The curve of the example was stored before, so an empty vector shows that the selection
    // replaced it.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return lastVector(QStringLiteral("drelm_dac_shot_reflection_windows")).isEmpty(); }));
    // The y value is scaled by the signal peak too, and a peak of 0 must not turn it into a NaN.
    EXPECT_FALSE(std::isnan(analysisValue("reflection_y_value").toDouble()));
    ReflectionScreenshot(diagram, QStringLiteral("ReflectionViewSelectedWindow"));
}

// With the diagram module loaded, the phase bands also contain the dead-time band of the window
// diagram, which the earlier request test without the module doesn't have.
TEST_F(ReflectionDiagramTest, SearchCoversEveryBandBelowThePhaseBands)
{
    loadDiagramModule();
    open({{"a", "L1"}});
    DacReflectionDiagram &diagram = show();
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return diagramShown(); }, PellwickTests::cWaitMilliseconds));
    // The operator asks once the screen has settled: the mapping series of every core exist.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        for (const char *core : {"L1", "L2", "L3"})
            if (AnalysisTests::Elements(
                    AppData()->getDataEntryInterface()->getDataEntryByName(
                        QStringLiteral("drelm_dac_location_mapping_%1").arg(QLatin1String(core)),
                        information.getTestUuid()))
                    .size() != 1)
                return false;
        return true;
    }));
    // The last request's ranges, lower first; the request entry keeps its last request only.
    const auto requestedRanges = [&] {
        using CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1;
        const auto requests = AnalysisTests::Elements(
            analysis->getMonitoredEntry(QStringLiteral("analysis_request")));
        // Before the first request this is an empty list, so the comparison fails and the polling
        // goes on.
        auto ranges = requests.isEmpty()
                          ? QVector<Shared::DoubleInterval>()
                          : AnalysisTests::ValueOf<DacAnalysisRequestV1>(requests.last())
                                .get(QStringLiteral("PhaseRanges"))
                                .value<QVector<Shared::DoubleInterval>>();
        // Sorted because the order in which the bands are found isn't fixed, while the expected
        // lists are compared element by element.
        std::sort(ranges.begin(), ranges.end(),
                  [](const auto &a, const auto &b) { return a.lower < b.lower; });
        return ranges;
    };
    // Clicks once and then polls, as the request is written without waiting. An older request with
    // other ranges doesn't end the wait.
    const auto findReflectionsSearches = [&](const QVector<Shared::DoubleInterval> &expected) {
        QTest::mouseClick(Child<QPushButton>(diagram, "btnPerformAnalysis"), Qt::LeftButton);
        return Testing::WaitUntil([&] { return requestedRanges() == expected; });
    };
    // The window diagram's dead-time band lies below the phase bands as well, its rulers at 0
    // since the display was reset.
    EXPECT_TRUE(findReflectionsSearches({{0.0, 0.0, 0}})) << requestedRanges().size();
    // A band of the pattern page counts where its rulers are, lower one first.
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), analysisSetting({"phase_bands", "phase_band_1", "first_ruler_pos"}), 60.0));
    // The second ruler is again the lower one: 60 and 30 are expected as the interval from 30 to
    // 60.
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), analysisSetting({"phase_bands", "phase_band_1", "second_ruler_pos"}), 30.0));
    // Now two ranges are expected, since the new band is added to the dead-time band at 0 and
    // doesn't replace it.
    EXPECT_TRUE(findReflectionsSearches({{0.0, 0.0, 0}, {30.0, 60.0, 0}}))
        << requestedRanges().size();
}

// The attribute carries an index and a core, and the index counts the active windows of that core
// in the "point" order, not the rows of the list widget.
TEST_F(ReflectionDiagramTest, ManualSelectionIndexPicksTheActiveWindowInPointOrder)
{
    loadDiagramModule();
    open({{"a", "L1"}, {"b", "L2"}}, 1000.0);
    DacReflectionDiagram &diagram = show();
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return diagramShown(); }, PellwickTests::cWaitMilliseconds));
    // Twelve windows for each core are enough to form clusters, so both cores have signal events
    // at indices 0 to 11.
    const QString ra = respond(QStringLiteral("a"), CandidatesAround(400.0, 12));
    const QString rb = respond(QStringLiteral("b"), CandidatesAround(700.0, 12));
    ASSERT_TRUE(waitForReceived(2));
    diagram.onAnalysisFinished({ra, rb});
    // Collects the points with the view's own filter and comparator, so the expected item is taken
    // from the same order in which the index counts.
    const auto pointsOf = [&](const QString &core) {
        return diagram.collectMappingPoints(
            diagram.getWindows().list, core,
            diagram.createReflectionComparator(QStringLiteral("point")),
            DacReflectionDiagram::isActiveWindow);
    };
    // In "2:L1" the index comes before the core. 99 lies beyond the twelve windows of L1, and -1
    // names none, so both clear the selection. The empty value counts as index 0 with an empty
    // core name.
    const struct
    {
        const char *value;
        const char *core;
        int index; // -1: nothing selected
    } rows[] = {
        {"2:L1", "L1", 2}, {"7:L2", "L2", 7}, {"99:L1", "L1", -1}, {"-1", "", -1}, {"", "", 0}};
    const QString selection = analysisSetting({"analysis", "manual_reflection_selection_index"});
    auto *signal = list("listReflectionWindows");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        signal->clearSelection();
        // Selects some item first, so that an empty selection in the rows with -1 has to come from
        // the view.
        signal->item(5)->setSelected(true);
        ASSERT_TRUE(
            Testing::WriteAttribute(AppConfig(), selection, QString::fromLatin1(row.value)));
        if (row.index < 0) {
            EXPECT_TRUE(Testing::WaitUntil([&] { return signal->selectedItems().isEmpty(); }));
            // Skips the lookup below, which needs an index that exists.
            continue;
        }
        QListWidgetItem *expected = pointsOf(QString::fromLatin1(row.core)).at(row.index).item;
        // Compares the entire selection, so the item chosen beforehand must be gone unless it is
        // the expected one.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return signal->selectedItems() == QList<QListWidgetItem *>{expected}; }));
    }
}

// The module itself loads, but finds no specification in the empty folder. The view still has to
// initialise, which show() checks.
TEST_F(ReflectionDiagramTest, MissingSpecificationIsLoggedAndLeavesTheViewWithoutDiagram)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // Started before the module is loaded, so messages from the loading and from the view are both
    // caught.
    Testing::LogCapture log;
    loadDiagramModule(empty.path());
    open({{"a", "L1"}});
    show();
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return log.contains(
            QStringLiteral("Diagram definition DrelmDacReflectionWindowDiagram is not registered"));
    }));
    // Checked after the message has appeared, when the attempt to create the diagram is over;
    // earlier, the empty layout would prove nothing.
    EXPECT_FALSE(diagramShown());
}

} // namespace
} // namespace ReflectionViewTests
