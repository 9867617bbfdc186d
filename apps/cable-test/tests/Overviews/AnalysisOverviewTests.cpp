// The single-side and the VLF analysis overview on tests opened from a real SQLite measurement
// file: pages and shot list driven by the display attribute, the navigation buttons, the
// reflection progress, the report page and the element without an analysis context.
#include "../LayoutElements/Analysis/AnalysisLayoutTestSupport.h"

#include "Testing/FormTree.h"

#include <Overviews/DacSingleSideAnalysisOverview.h>
#include <Overviews/DacVlfAnalysisOverview.h>

#include <LayoutElements/Analysis/Procedure/DacVlfDiagram.h>
#include <LayoutElements/Analysis/Reflection/DacReflectionDiagram.h>
#include <LayoutElements/Analysis/Views/DacCableTdrCalibrations.h>
#include <LayoutElements/Analysis/Views/DacDetailsDiagram.h>
#include <LayoutElements/Analysis/Views/DacPatternDiagram.h>
#include <ReportGeneration/Generators/ReportGenerator.h>
#include <ReportGeneration/ReportGeneratorEditorFormWidget.h>

#include <DacUtils/SeriesDataProviderRegistration.h>

#include <CommonDRELM/Entries/Results/DacResultProgressV1.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <functional>

namespace AnalysisOverviewTests {
namespace {

using AnalysisLayoutTests::EntryPtr;
using CommonDRELM::Entries::Results::DacResultProgressV1;
using LayoutElements::Analysis::AnalysisOverview;
using LayoutElements::Analysis::DacSingleSideAnalysisOverview;
using LayoutElements::Analysis::DacVlfAnalysisOverview;

// Passed to each screenshot of these tests, so that their pictures are filed under one name.
const QString OverviewsBinary = QStringLiteral("PellwickAnalysisOverviewTests");

// One line of a display table: the text written to the display attribute, the object name of the
// page that must then be current, and whether the shot list must be shown beside it.
struct DisplayRow
{
    const char *value;
    const char *page;
    bool shotList;
};

// What an overview's form holds beyond the tree both forms share.
struct OverviewForm
{
    // Also names the holder of the outer layout in the object tree, so one text checks the
    // widget's name and its place in the tree.
    const char *objectName;
    // The two overviews name this layout differently, which is why the shared tree cannot spell it
    // out.
    const char *outerLayout;
    // Object names from left to right. There have to be eight of them, because the spacer behind
    // them is looked for at index 8.
    QStringList buttons;
    // Object names in the order of the stack, starting with the pending page at index 0.
    QStringList pages;
    std::vector<Testing::FormObject> ownObjects;
};

// The overview holds its form: tree, navigation row, page order, sizes, margins and stretches.
void CheckOverviewForm(const QWidget &element, const OverviewForm &form)
{
    EXPECT_EQ(element.objectName().toStdString(), form.objectName);
    EXPECT_EQ(element.windowTitle(), QStringLiteral("Form"));
    // Each entry gives an object's name, its class and the name of the widget or layout that holds
    // it. The first two entries take their holder from the form, and the rest down to the report
    // page is the same for both overviews.
    std::vector<Testing::FormObject> objects{
        {form.outerLayout, "QVBoxLayout", form.objectName},
        {"wDisplayButtons", "QWidget", form.outerLayout},
        {"horizontalLayoutNavigation", "QHBoxLayout", "wDisplayButtons"},
        {"layoutCableCores", "QHBoxLayout", "horizontalLayoutNavigation"},
        {"horizontalLayoutContent", "QHBoxLayout", form.outerLayout},
        {"wAvailableShots", "QWidget", "horizontalLayoutContent"},
        {"layoutShotList", "QVBoxLayout", "wAvailableShots"},
        {"overviewPages", "QStackedWidget", "horizontalLayoutContent"},
        {"gridLayoutPendingPage", "QGridLayout", "pendingPage"},
        {"lblPendingInformation", "QLabel", "gridLayoutPendingPage"},
        {"horizontalLayoutReflections", "QHBoxLayout", "reflectionPage"},
        {"swReflections", "QStackedWidget", "horizontalLayoutReflections"},
        {"gridLayoutWaitforreflectionResults", "QGridLayout", "pageWaitForReflectionResults"},
        {"lblWaitForResults", "QLabel", "gridLayoutWaitforreflectionResults"},
        {"pbCurrentProgress", "QProgressBar", "gridLayoutWaitforreflectionResults"},
        {"verticalLayoutReflectionResults", "QVBoxLayout", "pageReflectionResults"},
        {"layoutOverview", "QVBoxLayout", "overviewPage"},
        {"layoutShotResults", "QGridLayout", "shotsPage"},
        {"layoutPulses", "QGridLayout", "pulsePage"},
        {"gridLayoutReport", "QGridLayout", "reportPage"}};
    // The form's own objects are added before the check, so that a failure lists the missing
    // objects of both groups together.
    objects.insert(objects.end(), form.ownObjects.begin(), form.ownObjects.end());
    // The helper answers the entries it did not find in place, so comparing with an empty list
    // makes a failure name each of them.
    EXPECT_EQ(Testing::FormObjectsNotHeld(element, objects), QStringList());

    // The buttons in table order, then the spacer (item 8, stretch 1), then the cable cores.
    const auto *navigation =
        element.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayoutNavigation"));
    // With eight buttons this is ten items: the buttons at 0 to 7, the spacer at 8 and the layout
    // of the cable cores at 9. It is fatal because the loop below uses the items without checking
    // that they exist.
    ASSERT_EQ(navigation->count(), form.buttons.size() + 2);
    for (int index = 0; index < form.buttons.size(); ++index) {
        // Gives null for an item that is a layout or spacer as well as for a widget of another
        // class, so the check after it covers both.
        const auto *button = qobject_cast<QPushButton *>(navigation->itemAt(index)->widget());
        ASSERT_NE(button, nullptr) << index;
        EXPECT_EQ(button->objectName(), form.buttons.at(index));
        EXPECT_TRUE(button->isFlat() && button->isCheckable()) << index;
        EXPECT_EQ(button->iconSize(), QSize(24, 24)) << index;
        EXPECT_FALSE(button->icon().isNull()) << index;
        EXPECT_EQ(button->property("subStyle").toString(), QStringLiteral("flat24IconStyle"));
    }
    EXPECT_NE(navigation->itemAt(8)->spacerItem(), nullptr);
    // The spacer takes the free width, which keeps the buttons together at the left and the cable
    // cores at the right.
    EXPECT_EQ(navigation->stretch(8), 1);
    const QMargins navigationMargins = navigation->contentsMargins();
    // The bottom margin is replaced by 0 and so left out of the comparison; left, top and right
    // must be 0.
    EXPECT_EQ(
        QMargins(navigationMargins.left(), navigationMargins.top(), navigationMargins.right(), 0),
        QMargins());
    EXPECT_EQ(
        element.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayoutContent"))->stretch(1), 1);
    EXPECT_EQ(element.layout()->contentsMargins(), QMargins());
    EXPECT_EQ(element.findChild<QLayout *>(QStringLiteral("layoutShotList"))->contentsMargins(),
              QMargins(0, 9, 0, 0));
    EXPECT_EQ(element.findChild<QLayout *>(QStringLiteral("layoutPulses"))->contentsMargins(),
              QMargins(0, 9, 0, 0));
    const QMargins shots =
        element.findChild<QLayout *>(QStringLiteral("layoutShotResults"))->contentsMargins();
    // Here the top margin is the one left out; the other three must be 0.
    EXPECT_EQ(QMargins(shots.left(), 0, shots.right(), shots.bottom()), QMargins());

    const auto *pages = element.findChild<QStackedWidget *>(QStringLiteral("overviewPages"));
    QStringList order;
    // The names are gathered first and compared as one list, so a failure shows the whole order
    // and not just the first page that is out of place.
    for (int index = 0; index < pages->count(); ++index)
        order << pages->widget(index)->objectName();
    EXPECT_EQ(order, form.pages);

    const auto *wait =
        element.findChild<QGridLayout *>(QStringLiteral("gridLayoutWaitforreflectionResults"));
    // With these stretches the middle column gets two of four parts: 200 of 400 px, with 100 px on
    // each side, as long as no minimum width forbids it.
    EXPECT_EQ(QList<int>({wait->columnStretch(0), wait->columnStretch(1), wait->columnStretch(2)}),
              QList<int>({1, 2, 1}));
    EXPECT_FALSE(
        element.findChild<QProgressBar *>(QStringLiteral("pbCurrentProgress"))->isTextVisible());
    for (const char *name : {"lblPendingInformation", "lblWaitForResults"}) {
        const QFont font = element.findChild<QLabel *>(QString::fromLatin1(name))->font();
        EXPECT_TRUE(font.bold() && font.pointSize() == 10) << name;
    }
}

// The base fixture opens the test and shows an element in its context. This class adds what the
// overview tests share: waiting for the first page, reading the state of the form from outside and
// driving it through the display attribute.
class AnalysisOverviewTest : public AnalysisLayoutTests::AnalysisLayoutTest
{
protected:
    // Opens a test with the given measure mode and shows the overview on it. A test that has to
    // prepare entries between the two steps opens its data itself and calls showOverview()
    // afterwards.
    template<typename Overview> std::unique_ptr<Overview> openOverview(const QString &mode)
    {
        open(mode, AnalysisLayoutTests::TestCable(1000.0));
        return showOverview<Overview>();
    }
    // The caller owns the element, so it is destroyed at the end of the test body, while the
    // fixture and its context still exist. The wait uses EXPECT because a fatal assertion cannot
    // be used in a function that returns a value.
    template<typename Overview> std::unique_ptr<Overview> showOverview()
    {
        auto element = shown<Overview>(QStringLiteral("analysisView"), QSize(898, 620));
        // The element writes "overview" once its interface is built.
        EXPECT_TRUE(Testing::WaitUntil([&] { return currentPage(*element) == "overviewPage"; },
                                       AnalysisLayoutTests::cWaitMilliseconds));
        return element;
    }
    // Gives an empty text while the stack does not exist or has no page, so the waits can poll it
    // before the interface is built.
    static QString currentPage(const QWidget &element)
    {
        const auto *pages = element.findChild<QStackedWidget *>(QStringLiteral("overviewPages"));
        return pages && pages->currentWidget() ? pages->currentWidget()->objectName() : QString();
    }
    // Asks whether the list would be visible if the overview were, so the answer depends on what
    // the overview hides and not on the state of the window around it.
    static bool shotListShown(const QWidget &element)
    {
        return element.findChild<QWidget *>(QStringLiteral("wAvailableShots"))
            ->isVisibleTo(&element);
    }
    // The search goes through all descendants, and the pages have buttons of their own. Only
    // buttons with a "data" property are counted, which sets the navigation buttons apart from the
    // rest.
    static QStringList checkedButtons(const QWidget &element)
    {
        QStringList checked;
        for (const auto *button : element.findChildren<QPushButton *>())
            if (button->property("data").isValid() && button->isChecked())
                checked << button->objectName();
        return checked;
    }
    // Reads the stored attribute and not the form, so a test can see what the overview itself has
    // written.
    QString displayValue() const
    {
        return PellwickTests::Read(instancePath({"current_analysis_display"})).toString();
    }

    // Each value written from outside shows its page, with the shot list as the row says and
    // only the button of the value checked.
    void checkDisplayRows(QWidget &element, const QList<DisplayRow> &rows)
    {
        for (const DisplayRow &row : rows) {
            // Names the row in each failure, as all rows run through the same lines.
            SCOPED_TRACE(row.value);
            setInstanceValue({"current_analysis_display"}, QString::fromLatin1(row.value));
            ASSERT_TRUE(Testing::WaitUntil(
                [&] {
                    // Both conditions must hold in the same poll, because the page and the shot
                    // list need not change in one step.
                    return currentPage(element) == QLatin1String(row.page) &&
                           shotListShown(element) == row.shotList;
                },
                AnalysisLayoutTests::cWaitMilliseconds))
                << currentPage(element).toStdString();
            const QStringList checked = checkedButtons(element);
            // A value the overview has no page for leads to the pending page, and the button of
            // the page before must not stay checked. For a known value exactly one button may be
            // checked, so the former one has to be released.
            if (QLatin1String(row.page) == QLatin1String("pendingPage"))
                EXPECT_TRUE(checked.isEmpty()) << checked.join(',').toStdString();
            else
                EXPECT_EQ(checked.size(), 1) << checked.join(',').toStdString();
        }
    }

    // The progress entry of the opened test, as the reflection analysis keeps it.
    EntryPtr progressEntry() const
    {
        // The entry's name is category and version joined by an underscore. The call of arg() with
        // two texts fills both places in one pass, so a percent sign in the first text would not
        // be replaced again. The uuid ties the entry to the opened test.
        return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            DacResultProgressV1::Category(), Bramlet::AppData::CategoryType(1),
            QStringLiteral("%1_%2").arg(DacResultProgressV1::Category(),
                                        DacResultProgressV1::Version()),
            information.getTestUuid(), QString(), Bramlet::AppData::PersistenceType(2), 0);
    }
    // Makes a new entry object at each call, so an element added earlier is not changed by a later
    // step. Without responses the list is empty, as for an analysis that is still running.
    static QVariant Progress(const bool finished, const double percent,
                             const QStringList &responses = {})
    {
        auto progress = std::make_shared<DacResultProgressV1>();
        progress->set(QStringLiteral("Finished"), finished);
        progress->set(QStringLiteral("Progress"), percent);
        progress->set(QStringLiteral("ResponseUuids"), responses);
        return QVariant::fromValue(progress);
    }
    // The stack inside the reflection page, which changes apart from the outer pages. It is used
    // without a null check, so call it only once the interface is built.
    static QString reflectionPage(const QWidget &element)
    {
        const auto *pages = element.findChild<QStackedWidget *>(QStringLiteral("swReflections"));
        return pages->currentWidget()->objectName();
    }
};

TEST_F(AnalysisOverviewTest, SingleSideDisplayValuesChoosePageAndShotList)
{
    auto element = openOverview<DacSingleSideAnalysisOverview>(QStringLiteral("dac_mode"));
    // Checked before any value is written from outside: the overview itself has stored "overview"
    // and checked the button that belongs to it.
    EXPECT_EQ(displayValue(), QStringLiteral("overview"));
    EXPECT_EQ(checkedButtons(*element), QStringList{QStringLiteral("btnOverview")});
    AnalysisLayoutTests::AnalysisLayoutTest::screenshot(*element, "single-side-overview",
                                                        OverviewsBinary);
    // "trend" has a page in the VLF overview only and the empty value has none, so both must lead
    // to the pending page here. The last row shows that the overview finds its way back from
    // there.
    checkDisplayRows(*element, {{"shots", "shotsPage", true},
                                {"tdrcalibration", "tdrCalibrationPage", false},
                                {"pattern", "patternPage", true},
                                {"pulses", "pulsePage", true},
                                {"reflection", "reflectionPage", true},
                                {"details", "detailsPage", false},
                                {"report", "reportPage", false},
                                {"trend", "pendingPage", false},
                                {"", "pendingPage", false},
                                {"overview", "overviewPage", false}});
}

TEST_F(AnalysisOverviewTest, VlfDisplayValuesChoosePageAndShotList)
{
    auto element = openOverview<DacVlfAnalysisOverview>(QStringLiteral("vlf_mode"));
    // Both edges get their own pattern diagram.
    EXPECT_EQ(element->findChildren<LayoutElements::Analysis::DacPatternDiagram *>().size(), 2);
    // The reverse of the single-side table: "trend" has a page of its own here, while "details"
    // leads to the pending page.
    checkDisplayRows(*element, {{"trend", "trendPage", false},
                                {"details", "pendingPage", false},
                                {"pattern", "patternPage", true},
                                {"reflection", "reflectionPage", true},
                                {"report", "reportPage", false}});
    // The table ends on the report page, so the pattern page is chosen again and waited for before
    // the picture is taken.
    setInstanceValue({"current_analysis_display"}, QStringLiteral("pattern"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return currentPage(*element) == "patternPage"; },
                                   AnalysisLayoutTests::cWaitMilliseconds));
    AnalysisLayoutTests::AnalysisLayoutTest::screenshot(*element, "vlf-pattern", OverviewsBinary);
}

TEST_F(AnalysisOverviewTest, ButtonClickWritesDisplayValueAndReportPageHoldsGeneratorForm)
{
    auto element = openOverview<DacSingleSideAnalysisOverview>(QStringLiteral("dac_mode"));
    // The test does not write the attribute itself, so the value read after the wait can only come
    // from the button. The page then follows the attribute as it does for a value from outside.
    QTest::mouseClick(element->findChild<QPushButton *>(QStringLiteral("btnReportGeneration")),
                      Qt::LeftButton);
    ASSERT_TRUE(Testing::WaitUntil([&] { return currentPage(*element) == "reportPage"; },
                                   AnalysisLayoutTests::cWaitMilliseconds));
    EXPECT_EQ(displayValue(), QStringLiteral("report"));
    EXPECT_FALSE(shotListShown(*element));
    const QWidget *reportPage = element->findChild<QWidget *>(QStringLiteral("reportPage"));
    // One form exactly: a second one would mean that the report page was filled twice.
    EXPECT_EQ(
        reportPage->findChildren<ReportGeneration::ReportGeneratorEditorFormWidget *>().size(), 1);
    AnalysisLayoutTests::AnalysisLayoutTest::screenshot(*element, "single-side-report",
                                                        OverviewsBinary);
}

using DiagramPtr = Shared::Diagrams::Interfaces::DiagramInterfacePtr;

// Every diagram key of both overviews' report providers.
const QStringList &ReportDiagramKeys()
{
    // A key added to a report provider has to be added here as well. Otherwise its diagram is not
    // compared, and a provider that answers it in the wrong overview goes unnoticed.
    static const QStringList keys{"DacPatternDiagram",
                                  "DacPulsesDiagram",
                                  "DacLocationMappingDiagram",
                                  "DacReflectionDiagram",
                                  "DacCableTdrCalibrations",
                                  "DacDetailsDiagramFrequency",
                                  "DacDetailsDiagramCapacitance",
                                  "DacDetailsDiagramDamping",
                                  "DacDetailsDiagramTanDelta",
                                  "DacVlfDetailsDiagram",
                                  "DacVlfOverviewDiagram"};
    return keys;
}

// The overview's report generator gathers, for each key, the diagram of the child that
// "expected" reads and nothing for the other keys; the keys of "unmade" name diagrams that the
// fixture's test gives its children no data for. The children make their diagrams through the
// diagram module, so they are waited for.
void CheckReportDiagrams(QWidget &element,
                         const std::function<QMap<QString, DiagramPtr>()> &expected,
                         const QStringList &unmade = {})
{
    // Declared outside the wait, so that the failure message and the comparison below both use the
    // diagrams of the last poll.
    QMap<QString, DiagramPtr> diagrams;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            // The children are asked again at each poll, because a diagram that was null before
            // may have been made since.
            diagrams = expected();
            return std::all_of(diagrams.cbegin(), diagrams.cend(),
                               [](const DiagramPtr &diagram) { return bool(diagram); });
        },
        AnalysisLayoutTests::cWaitMilliseconds))
        << [&] {
               // Runs only when the wait has failed, and names the keys whose diagram is still
               // null.
               QStringList missing;
               for (auto it = diagrams.cbegin(); it != diagrams.cend(); ++it)
                   if (!it.value())
                       missing << it.key();
               return missing.join(',').toStdString();
           }();
    auto *generator = element.findChild<ReportGeneration::Generators::ReportGenerator *>();
    ASSERT_TRUE(generator);
    auto *source = generator->getInformationSource();
    // Gathers the diagrams from the children, so it has to come after the wait; done earlier, the
    // source could have found children without a diagram.
    source->updateDiagramsAndWidgets();
    for (const QString &key : ReportDiagramKeys()) {
        SCOPED_TRACE(key.toStdString());
        // These keys are left out altogether: neither a diagram nor its absence is a failure.
        if (unmade.contains(key))
            continue;
        // For the VLF overview, for example, "DacVlfDetailsDiagram" is in the map and must give
        // the trend child's own object, while "DacReflectionDiagram" is not and must give null.
        // Pointers are compared, so an equal diagram from another child would fail.
        if (diagrams.contains(key)) {
            EXPECT_EQ(source->getDiagram(key), diagrams[key]);
        } else {
            EXPECT_FALSE(source->getDiagram(key));
        }
    }
}

TEST_F(AnalysisOverviewTest, SingleSideReportProvidersGiveEachKeyTheDiagramOfItsChild)
{
    using namespace LayoutElements::Analysis;
    // The module has to be there before the overview is built, as the children make their diagrams
    // through it. The wrapper is needed because a fatal failure inside the helper ends only the
    // helper, not this test.
    ASSERT_NO_FATAL_FAILURE(loadDiagramModuleWithProviders());
    auto element = openOverview<DacSingleSideAnalysisOverview>(QStringLiteral("dac_mode"));
    // These two children are looked up once, while their diagrams are asked for at each poll of
    // the check.
    const auto *reflection = element->findChild<DacReflectionDiagram *>();
    const auto *details = element->findChild<DacDetailsDiagram *>();
    ASSERT_TRUE(reflection && details);
    // The pulses and the location mapping need shot and reflection data that this test lacks.
    CheckReportDiagrams(
        *element,
        [&]() -> QMap<QString, DiagramPtr> {
            // The details element keeps capacitance, frequency, damping, tan delta.
            const auto &four = details->getDiagrams();
            // The indices follow the order in the details element and not that of the key list:
            // frequency is the first of the four keys but stands at index 1, behind capacitance.
            return {{"DacPatternDiagram", element->findChild<DacPatternDiagram *>()->getDiagram()},
                    {"DacReflectionDiagram", reflection->getDiagram()},
                    {"DacCableTdrCalibrations",
                     element->findChild<DacCableTdrCalibrations *>()->getDiagram()},
                    {"DacDetailsDiagramCapacitance", four[0]},
                    {"DacDetailsDiagramFrequency", four[1]},
                    {"DacDetailsDiagramDamping", four[2]},
                    {"DacDetailsDiagramTanDelta", four[3]}};
        },
        {"DacPulsesDiagram", "DacLocationMappingDiagram"});
}

TEST_F(AnalysisOverviewTest, VlfReportProvidersGiveOnlyTheVlfDiagrams)
{
    using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;
    ASSERT_NO_FATAL_FAILURE(loadDiagramModuleWithProviders());
    // The trend diagrams are made for the test's voltage entries only.
    Analysis::DacTestDataInformation data;
    // The two entries hold the same samples and differ only in the ending of the category they are
    // filed under, one for each trend diagram.
    for (const char *kind : {"_overview", "_detailed"}) {
        VlfVoltageOverTimeV1 vlf;
        // One flat list with two values for each sample: 10.0 goes with 1.7e12, and 11.0 with the
        // value 1000 above it.
        vlf.set(QStringLiteral("VoltageOverTimeSamples"),
                QVariant::fromValue(QVector<double>{1.7e12, 10.0, 1.7e12 + 1000.0, 11.0}));
        AnalysisTests::EntryPtr entry;
        // The entry is handed back through the last argument; its uuid is needed to link it to the
        // test, so a missing entry ends the case.
        AnalysisTests::AppendVolatile(Testing::UniqueName(QStringLiteral("vlf")), vlf, &entry);
        ASSERT_TRUE(entry);
        data.addCategoryEntry(VlfVoltageOverTimeV1::Category() + QLatin1String(kind),
                              entry->getUuid());
    }
    CommonDRELM::Entries::Test::TestV1 test;
    test.set(QStringLiteral("MeasureMode"), QStringLiteral("vlf_mode"));
    // The data entries are already linked when the test is opened, and the overview is shown only
    // after that, so its trend child finds them when it is built.
    openTest(test, data);
    auto element = showOverview<DacVlfAnalysisOverview>();
    const auto *trend = element->findChild<LayoutElements::Analysis::DacVlfDiagram *>();
    ASSERT_TRUE(trend);
    // No key is excused here, so the other nine of the eleven must give nothing. That includes the
    // pattern key, although this overview does have pattern diagrams.
    CheckReportDiagrams(*element, [&]() -> QMap<QString, DiagramPtr> {
        return {{"DacVlfDetailsDiagram", trend->getDetailedDiagram()},
                {"DacVlfOverviewDiagram", trend->getOverviewDiagram()}};
    });
}

TEST_F(AnalysisOverviewTest, ProgressSwitchesReflectionPageAndFinishedUpdateEmitsOnce)
{
    // The reflection analysis keeps its progress entry from the opening of the test on.
    open(QStringLiteral("dac_mode"), AnalysisLayoutTests::TestCable(1000.0));
    // Taken between opening the test and showing the overview, so the entry exists before anyone
    // listens to it.
    const EntryPtr entry = progressEntry();
    ASSERT_TRUE(entry);
    auto element = showOverview<DacSingleSideAnalysisOverview>();
    // Attached before the first element is added, so an emission at any later step would be
    // counted.
    QSignalSpy finished(element.get(), &AnalysisOverview::analysisFinished);

    // Added already finished: the results page, nothing emitted.
    entry->getManipulationInterface()->appendDataElement(
        quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
        Progress(true, 100.0, {QStringLiteral("r0")}), Bramlet::Notification::PostCreate);
    // The uuid of the running element is kept, because the same element is updated to finished
    // further down.
    const QString running = entry->getManipulationInterface()->appendDataElement(
        quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
        Progress(false, 37.9), Bramlet::Notification::PostCreate);
    const auto *bar = element->findChild<QProgressBar *>(QStringLiteral("pbCurrentProgress"));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            // 37.9 percent must show as 37: the value is cut off, not rounded. The page must also
            // come back from the results to the waiting page, as the newer element is not
            // finished.
            return reflectionPage(*element) == "pageWaitForReflectionResults" && bar->value() == 37;
        },
        AnalysisLayoutTests::cWaitMilliseconds))
        << bar->value();
    EXPECT_FALSE(bar->isTextVisible());
    // The waiting page lies inside the reflection page, so that page has to be current before the
    // picture shows it.
    setInstanceValue({"current_analysis_display"}, QStringLiteral("reflection"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return currentPage(*element) == "reflectionPage"; },
                                   AnalysisLayoutTests::cWaitMilliseconds));
    AnalysisLayoutTests::AnalysisLayoutTest::screenshot(*element, "single-side-waiting",
                                                        OverviewsBinary);
    // Neither the element that was added as finished nor the running one may emit; the signal
    // belongs to the change from running to finished.
    EXPECT_EQ(finished.count(), 0);

    // Updated to finished: the results page and one emission with the responses.
    const auto element0 = entry->getQueryInterface()->getDataElementByUuid(running);
    ASSERT_TRUE(element0);
    element0->getManipulationInterface()->updateElement(
        Bramlet::AppData::parsed, Progress(true, 100.0, {QStringLiteral("a"), QStringLiteral("b")}),
        quint64(QDateTime::currentMSecsSinceEpoch()), true, Bramlet::Notification::PostUpdate);
    // The spy's wait sees only emissions that arrive while it waits. If the update has already
    // emitted before this line, the wait runs out and the count decides instead.
    ASSERT_TRUE(finished.wait(AnalysisLayoutTests::cWaitMilliseconds) || finished.count() == 1);
    EXPECT_EQ(reflectionPage(*element), QStringLiteral("pageReflectionResults"));
    ASSERT_EQ(finished.count(), 1);
    // The first argument of the first emission. It holds the responses of the updated element, "a"
    // and "b", and not "r0" of the element added at the start.
    EXPECT_EQ(finished.first().first().toStringList(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(AnalysisOverviewTest, SingleSideHoldsItsFormTree)
{
    auto element = openOverview<DacSingleSideAnalysisOverview>(QStringLiteral("dac_mode"));
    // Name, outer layout, eight buttons, nine pages and the layouts that only this overview has.
    // The order of buttons and pages counts, the order of the own objects does not.
    CheckOverviewForm(*element,
                      {"LayoutElements__Analysis__DacSingleSideAnalysisOverview",
                       "verticalLayoutContent",
                       {"btnOverview", "btnShots", "btnTdrCalibrations", "btnPattern", "btnPulses",
                        "btnReflections", "btnDetails", "btnReportGeneration"},
                       {"pendingPage", "overviewPage", "shotsPage", "patternPage", "reflectionPage",
                        "pulsePage", "tdrCalibrationPage", "detailsPage", "reportPage"},
                       {{"layoutPattern", "QGridLayout", "patternPage"},
                        {"layoutTdr", "QVBoxLayout", "tdrCalibrationPage"},
                        {"layoutDetails", "QGridLayout", "detailsPage"}}});
    AnalysisLayoutTests::AnalysisLayoutTest::screenshot(*element, "single-side-form",
                                                        OverviewsBinary);
}

TEST_F(AnalysisOverviewTest, VlfHoldsItsFormTree)
{
    auto element = openOverview<DacVlfAnalysisOverview>(QStringLiteral("vlf_mode"));
    // Compared with the single-side form there is a trend button, placed before the reflections,
    // in place of the details button, and a trend page where the details page would be. The
    // pattern page has a label and a layout for each edge.
    CheckOverviewForm(*element,
                      {"LayoutElements__Analysis__DacVlfAnalysisOverview",
                       "layoutContent",
                       {"btnOverview", "btnShots", "btnTdrCalibrations", "btnPattern", "btnPulses",
                        "btnTrend", "btnReflections", "btnReportGeneration"},
                       {"pendingPage", "overviewPage", "shotsPage", "patternPage", "reflectionPage",
                        "pulsePage", "tdrCalibrationPage", "trendPage", "reportPage"},
                       {{"gridLayout", "QGridLayout", "patternPage"},
                        {"labelFallingEdge", "QLabel", "gridLayout"},
                        {"labelRisingEdge", "QLabel", "gridLayout"},
                        {"layoutVlfFallingPattern", "QGridLayout", "gridLayout"},
                        {"layoutVlfRisingPattern", "QGridLayout", "gridLayout"},
                        {"layoutTdr", "QGridLayout", "tdrCalibrationPage"},
                        {"layoutTrend", "QGridLayout", "trendPage"}}});
    const auto *pattern = qobject_cast<QGridLayout *>(
        element->findChild<QWidget *>(QStringLiteral("patternPage"))->layout());
    // Fatal, because the layout is used in the lines below; the cast gives null if the page has a
    // layout of another kind.
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->objectName(), QStringLiteral("gridLayout"));
    // The row with the patterns takes the free height, so the row of labels above keeps its own.
    EXPECT_EQ(pattern->rowStretch(1), 1);
    // Rows come first: row 1, column 0 is the falling pattern at the left, and the label in row 0,
    // column 1 stands above the rising one at the right.
    EXPECT_EQ(pattern->itemAtPosition(1, 0)->layout()->objectName(),
              QStringLiteral("layoutVlfFallingPattern"));
    EXPECT_EQ(pattern->itemAtPosition(0, 1)->widget()->objectName(),
              QStringLiteral("labelRisingEdge"));
    AnalysisLayoutTests::AnalysisLayoutTest::screenshot(*element, "vlf-form", OverviewsBinary);
}

// The reflection page in a window of 1440 px as the main window holds it (the navigation column
// at the left, the page in a scroll area): it fits without scrolling and "Find Reflections" is in
// sight, with the location mapping and with the histogram below the reflections.
TEST_F(AnalysisOverviewTest, ReflectionPageFitsA1440PixelWindowWithFindReflectionsInSight)
{
    // The navigation column takes 250 of the 1440 px, which leaves 1190 px for the scroll area
    // with the page.
    constexpr int cWindowWidth = 1440;
    constexpr int cNavigationWidth = 250;
    ASSERT_NO_FATAL_FAILURE(loadDiagramModuleWithProviders());
    open(QStringLiteral("dac_mode"), AnalysisLayoutTests::TestCable(8500.0));
    // The window lives on the stack and owns the widgets put into its layout, and the scroll area
    // owns the overview, so the plain pointers below need no delete.
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    // Margins and spacing have to be zero, or the page would get less than the 1190 px the test is
    // about.
    row->setContentsMargins(QMargins());
    row->setSpacing(0);
    auto *navigation = new QWidget();
    navigation->setFixedWidth(cNavigationWidth);
    row->addWidget(navigation);
    auto *area = new QScrollArea();
    area->setFrameShape(QFrame::NoFrame);
    // Lets the overview follow the width of the area. It then has to be scrolled sideways only if
    // its minimum width is larger than the area's viewport.
    area->setWidgetResizable(true);
    row->addWidget(area, 1);
    // Made directly and not through the fixture's helper, because it has to sit inside the scroll
    // area.
    auto *element =
        new DacSingleSideAnalysisOverview(context, orientation(QStringLiteral("analysisView")));
    area->setWidget(element);
    window.resize(cWindowWidth, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The display value is written only after the interface is built; the overview writes
    // "overview" at that point and could otherwise overwrite the choice.
    ASSERT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }));
    setInstanceValue({"current_analysis_display"}, QStringLiteral("reflection"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return currentPage(*element) == "reflectionPage"; },
                                   AnalysisLayoutTests::cWaitMilliseconds));
    auto *find = element->findChild<QPushButton *>(QStringLiteral("btnPerformAnalysis"));
    ASSERT_TRUE(find);
    // No progress was added here, so the results page must be the current one; on the waiting page
    // the checks below would measure the wrong content.
    ASSERT_EQ(reflectionPage(*element), QStringLiteral("pageReflectionResults"));
    // The two buttons choose what stands below the reflections. Each choice can change the minimum
    // width and the height that is left, so the page is measured after both.
    for (const char *lower : {"btnSelectLocationMapping", "btnSelectReflectionHistogram"}) {
        SCOPED_TRACE(lower);
        auto *select = element->findChild<QPushButton *>(QString::fromLatin1(lower));
        ASSERT_TRUE(select);
        QTest::mouseClick(select, Qt::LeftButton);
        // Layout changes are posted as events, and handling one can post the next. A few rounds
        // let them settle before positions are read.
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        AnalysisLayoutTests::AnalysisLayoutTest::screenshot(
            window, QStringLiteral("reflections-at-1440-%1").arg(QLatin1String(lower)),
            OverviewsBinary);
        // A maximum of 0 means that there is nothing to scroll sideways. If it fails, the message
        // sets the width the page needs against the width it has.
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
            << "the page needs " << element->minimumSizeHint().width() << " px of "
            << area->viewport()->width();
        // The button's rectangle in the coordinates of the viewport, which is the part of the page
        // that can be seen.
        const QRect button(find->mapTo(area->viewport(), QPoint()), find->size());
        // Says only that the button is not hidden; it could still lie outside the viewport. The
        // check after it therefore asks for the whole button within the visible part.
        EXPECT_TRUE(find->isVisible());
        EXPECT_TRUE(area->viewport()->rect().contains(button))
            << button.x() << "," << button.y() << " " << button.width() << "x" << button.height()
            << " in " << area->viewport()->width() << "x" << area->viewport()->height();
    }
}

TEST_F(AnalysisOverviewTest, WithoutAnalysisContextShowsPendingPage)
{
    // No test opened: the reference names no analysis context.
    auto single = shown<DacSingleSideAnalysisOverview>(QStringLiteral("analysisView"));
    auto vlf = shown<DacVlfAnalysisOverview>(QStringLiteral("analysisView"));
    // The list needs one common type, so both overviews are taken as plain widgets.
    for (QWidget *element :
         {static_cast<QWidget *>(single.get()), static_cast<QWidget *>(vlf.get())}) {
        // No wait is needed: without an analysis context the pending page has to be there as soon
        // as the element is shown, with the shot list and the navigation row hidden.
        EXPECT_EQ(currentPage(*element), QStringLiteral("pendingPage"));
        EXPECT_FALSE(shotListShown(*element));
        EXPECT_FALSE(
            element->findChild<QWidget *>(QStringLiteral("wDisplayButtons"))->isVisibleTo(element));
    }
    AnalysisLayoutTests::AnalysisLayoutTest::screenshot(*single, "without-context",
                                                        OverviewsBinary);
}

} // namespace
} // namespace AnalysisOverviewTests
