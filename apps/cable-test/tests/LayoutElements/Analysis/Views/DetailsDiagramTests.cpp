// The details of an opened test: the four views chosen with their buttons, one diagram per
// registered specification with its own instance, a test without analysis.
#include "AnalysisViewsTestSupport.h"

#include <LayoutElements/Analysis/Views/DacDetailsDiagram.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace AnalysisViewsTests {
namespace {

using LayoutElements::Analysis::DacDetailsDiagram;

// Button, page and specification of each view, in the order of the buttons.
const struct
{
    // Object name for findChild(), so it has to match the widget's name exactly, case included.
    const char *button;
    const char *page;
    // Key under which the diagram is asked of the repository; the damping one is also a top-level
    // key of Details.diagram, which the lone specification test relies on.
    const char *specification;
} DetailsRows[] = {
    {"btnCapacitance", "pageCapacitance", "DrelmDacResultsDetailsDiagramCapacitance"},
    {"btnFrequency", "pageFrequency", "DrelmDacResultsDetailsDiagramFrequency"},
    {"btnDamping", "pageDamping", "DrelmDacResultsDetailsDiagramDamping"},
    {"btnTanDelta", "pageTanDelta", "DrelmDacResultsDetailsDiagramTanDelta"},
};

// The helpers read the element from outside, through its child widgets' object names, so the tests
// judge the state the operator gets and not the element's internals.
class DetailsDiagramTest : public AnalysisViewsTest
{
protected:
    std::unique_ptr<DacDetailsDiagram> shownDetails()
    {
        return shown<DacDetailsDiagram>(QStringLiteral("DacDetailsDiagram"), QSize(640, 320));
    }
    // Joins the names of all checked buttons, so comparing with one name also proves that the
    // other three are unchecked: two checked buttons would give "btnCapacitance,btnDamping", none
    // an empty string.
    static QString checkedButtons(const QWidget &element)
    {
        QStringList checked;
        for (const auto &row : DetailsRows)
            if (element.findChild<QPushButton *>(QString::fromLatin1(row.button))->isChecked())
                checked << QString::fromLatin1(row.button);
        return checked.join(',');
    }
    // Compares by name and not by index, so the order of the pages in the stack does not matter.
    static QString currentPage(const QWidget &element)
    {
        return element.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))
            ->currentWidget()
            ->objectName();
    }
    // The page holds a diagram.
    static bool hasDiagram(const QWidget &element, const char *page)
    {
        // A page without a layout counts as empty, and a second diagram in the same page fails as
        // well, since the count must be exactly 1. An unknown page name also gives false, so the
        // negative checks depend on correct names.
        const auto *widget = element.findChild<QWidget *>(QString::fromLatin1(page));
        return widget && widget->layout() && widget->layout()->count() == 1;
    }
};

// Runs without the diagram module: the buttons have to switch pages even when no page has a
// diagram.
TEST_F(DetailsDiagramTest, ButtonsShowTheirPageAndStayCheckedWhenClickedAgain)
{
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    const auto element = shownDetails();
    EXPECT_EQ(checkedButtons(*element), QStringLiteral("btnCapacitance"));
    EXPECT_EQ(currentPage(*element), QStringLiteral("pageCapacitance"));
    for (const auto &row : DetailsRows) {
        SCOPED_TRACE(row.button);
        auto *button = element->findChild<QPushButton *>(QString::fromLatin1(row.button));
        // The second click hits a button that is already checked. An ordinary checkable button
        // would switch off there and leave no view chosen.
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(checkedButtons(*element), QString::fromLatin1(row.button));
            EXPECT_EQ(currentPage(*element), QString::fromLatin1(row.page));
        }
        EXPECT_EQ(button->property("subStyle").toString(), QStringLiteral("flat24IconStyle"));
        EXPECT_FALSE(button->icon().isNull());
    }
    // Something that is none of the four buttons changes nothing.
    QPushButton other;
    // Called directly because no click on a button outside the element would reach this slot. The
    // last row clicked was btnTanDelta, so that one has to stay checked.
    element->selectView(&other);
    EXPECT_EQ(checkedButtons(*element), QStringLiteral("btnTanDelta"));
}

TEST_F(DetailsDiagramTest, EachRegisteredSpecificationFillsItsPageWithAnInstanceOfItsOwn)
{
    // Comes before the element is shown, so that the recorder is already in place when the
    // diagrams are asked for. A fatal failure inside the helper only leaves the helper; the macro
    // ends the test too.
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    const auto element = shownDetails();
    QStringList instances;
    for (const auto &row : DetailsRows) {
        SCOPED_TRACE(row.specification);
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return hasDiagram(*element, row.page); }, cWaitMilliseconds));
        const DiagramCreation creation = lastCreation(QString::fromLatin1(row.specification));
        instances << creation.instanceId;
        // Placeholders are texts, so "6" would not match here.
        EXPECT_EQ(creation.placeholders.value("%DETAILS_DIAGRAM_SYMBOL_WIDTH%"), "6.0");
        EXPECT_EQ(creation.placeholders.value("%NAME_ID%"), information.getTestUuid());
        // The diagram receives the path of the selection and not its value, which ties it to this
        // instance's attribute.
        EXPECT_EQ(creation.placeholders.value("%PHASE_SELECTION_PATH%"),
                  instancePath({"cable_core_name"}));
    }
    // Four ids are left only if all differ; two views sharing one instance id would leave three.
    instances.removeDuplicates();
    EXPECT_EQ(instances.size(), 4);
    viewScreenshot(*element, QStringLiteral("Details"));
}

TEST_F(DetailsDiagramTest, LoneDampingSpecificationFillsOnlyItsPage)
{
    // The specification is cut out of the module's own resource, so this test follows changes made
    // to it.
    QFile resource(QStringLiteral(":/Diagrams/Pellwick/Details.diagram"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QJsonObject all = QJsonDocument::fromJson(resource.readAll()).object();
    const QString damping = QStringLiteral("DrelmDacResultsDetailsDiagramDamping");
    ASSERT_TRUE(all.contains(damping));
    // Deletes its folder when it goes out of scope; declared before the element, it outlives it.
    QTemporaryDir specifications;
    QFile lone(specifications.filePath(QStringLiteral("Damping.diagram")));
    ASSERT_TRUE(lone.open(QIODevice::WriteOnly));
    lone.write(QJsonDocument(QJsonObject{{damping, all.value(damping)}}).toJson());
    // QFile buffers its writes; closing puts the JSON on disk before the module reads the folder.
    lone.close();
    ASSERT_NO_FATAL_FAILURE(loadViewsModule(specifications.path()));
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    const auto element = shownDetails();
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return hasDiagram(*element, "pageDamping"); }, cWaitMilliseconds));
    // Checked only after the damping diagram has arrived, so the pages are not empty merely
    // because nothing was built yet.
    for (const char *page : {"pageCapacitance", "pageFrequency", "pageTanDelta"})
        EXPECT_FALSE(hasDiagram(*element, page)) << page;
}

TEST_F(DetailsDiagramTest, WithoutAnalysisContextNoDiagramIsMade)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    // The context was opened under the previous name. Changing the name before the element is
    // shown points it to an instance that has none.
    name = Testing::UniqueName(QStringLiteral("unknown"));
    const auto element = shownDetails();
    // There is no change to wait for, so pending events are delivered once to let a queued
    // creation show up before the checks.
    QCoreApplication::processEvents();
    for (const auto &row : DetailsRows) {
        EXPECT_FALSE(hasDiagram(*element, row.page)) << row.page;
        // An empty page alone could also mean a failed creation; the recorder shows that none was
        // even asked for.
        EXPECT_TRUE(recorder->creationsOf(QString::fromLatin1(row.specification)).isEmpty());
    }
    QTest::mouseClick(element->findChild<QPushButton *>(QStringLiteral("btnDamping")),
                      Qt::LeftButton);
    EXPECT_EQ(currentPage(*element), QStringLiteral("pageDamping"));
}

} // namespace
} // namespace AnalysisViewsTests
