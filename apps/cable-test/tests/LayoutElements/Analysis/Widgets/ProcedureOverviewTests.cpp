// The test procedure overview of an opened test with the diagram module: one diagram per named
// core, titled with it, and only the selected core's diagram visible.
#include "AnalysisWidgetTestSupport.h"

#include <LayoutElements/Analysis/Procedure/DacTestProcedureOverview.h>
#include <LayoutElements/Analysis/Procedure/DacVlfDiagram.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>

#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include <QLabel>
#include <QTemporaryDir>

#include <map>
#include <tuple>

namespace AnalysisWidgetTests {
namespace {

using LayoutElements::Analysis::DacTestProcedureOverview;

class ProcedureOverviewTest : public AnalysisWidgetTest
{
protected:
    std::unique_ptr<DacTestProcedureOverview> shownOverview()
    {
        return shown<DacTestProcedureOverview>(QStringLiteral("DacTestProcedureOverview"),
                                               QSize(500, 700));
    }
    void openThreeCores()
    {
        open(QStringLiteral("dac_mode"),
             CableWithCores(1000.0,
                            {Core("L1", {}), Core("", {}), Core("L2", {}), Core("L3", {100.0})}));
    }
    // The cores whose diagrams show, sorted.
    static QStringList visible(const DacTestProcedureOverview &overview)
    {
        QStringList names;
        const auto diagrams = overview.getDiagrams();
        for (auto diagram = diagrams.cbegin(); diagram != diagrams.cend(); ++diagram)
            if (diagram.value()->getWidget()->isVisibleTo(&overview))
                names << diagram.key();
        names.sort();
        return names;
    }
    void select(const QString &core) { setInstanceValue({"cable_core_name"}, core); }
    // Appends a summary of the opened test with the steps (core, target voltage, QMax).
    void appendSummary(const QList<std::tuple<QString, double, double>> &steps)
    {
        QList<CommonDRELM::Entries::Test::DacTestProcedureEntryV1> procedure;
        for (const auto &[core, voltage, charge] : steps) {
            CommonDRELM::Entries::Test::DacTestProcedureEntryV1 step;
            step.set(QStringLiteral("CoreName"), core);
            step.set(QStringLiteral("TargetVoltage"), voltage);
            step.set(QStringLiteral("QMax"), charge);
            procedure << step;
        }
        CommonDRELM::Entries::Test::DacTestSummaryV1 summary;
        summary.set(QStringLiteral("TestRef"), information.getTestUuid());
        summary.set(QStringLiteral("U0"), 20.0);
        summary.set(QStringLiteral("TestProcedureLive"), QVariant::fromValue(procedure));
        const auto entry = analysis->getMonitoredEntry(QStringLiteral("test_summary"));
        ASSERT_TRUE(entry);
        ASSERT_FALSE(entry->getManipulationInterface()
                         ->appendDataElement(quint64(QDateTime::currentMSecsSinceEpoch()),
                                             Bramlet::AppData::parsed, QVariant::fromValue(summary),
                                             Bramlet::Notification::PostCreate)
                         .isEmpty());
    }
    // The points of the maximum-charge line of the diagram.
    static int chargePoints(const Shared::Diagrams::Interfaces::DiagramInterfacePtr &diagram)
    {
        for (QwtPlotItem *item : diagram->getPlot()->itemList())
            if (const auto *curve = dynamic_cast<QwtPlotCurve *>(item))
                return int(curve->dataSize());
        return -1;
    }
    static int diagramCount(const QWidget &overview)
    {
        return overview.findChild<QLayout *>(QStringLiteral("verticalLayoutProcedureOverview"))
            ->count();
    }
};

TEST_F(ProcedureOverviewTest, OneTitledDiagramPerNamedCoreAndOnlyTheSelectedOneShows)
{
    // The titles in the application's language.
    const QVariant language = qApp->property("current_language");
    qApp->setProperty("current_language", QLocale(QLocale::German, QLocale::Germany));
    const std::shared_ptr<void> restoreLanguage(
        nullptr, [language](void *) { qApp->setProperty("current_language", language); });
    loadDiagramModuleWithProviders();
    openThreeCores();
    const auto overview = shownOverview();
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return overview->getDiagrams().size() == 3; }, cWaitMilliseconds));
    const auto *layout =
        overview->findChild<QLayout *>(QStringLiteral("verticalLayoutProcedureOverview"));
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->count(), 3) << "the core without name gets none";
    const QStringList order{"L1", "L2", "L3"};
    for (int index = 0; index < order.size(); ++index) {
        const auto diagram = overview->getDiagrams().value(order[index]);
        EXPECT_EQ(layout->itemAt(index)->widget(), diagram->getWidget()) << "in the cable's order";
        EXPECT_EQ(diagram->getPlot()->title().text(), "Test Prozedur " + order[index]);
    }
    EXPECT_EQ(visible(*overview), order);

    // Each diagram draws the steps of its core from the analysis' test summary.
    appendSummary({{"L1", 10.0, 100.0}, {"L2", 20.0, 200.0}, {"L1", 30.0, 300.0}});
    const QList<int> steps{2, 1, 0};
    for (int index = 0; index < order.size(); ++index) {
        SCOPED_TRACE(order[index].toStdString());
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                return chargePoints(overview->getDiagrams().value(order[index])) == steps[index];
            },
            cWaitMilliseconds));
    }
    EXPECT_EQ(overview->findChild<QLabel *>(QStringLiteral("labelProcedureOverview"))->text(),
              QStringLiteral("Test Procedure overview"));
    widgetScreenshot(*overview, QStringLiteral("TestProcedureOverview"));

    const struct
    {
        const char *selected;
        QStringList visible;
    } selections[] = {{"L2", {"L2"}}, {"L5", {}}, {"", order}, {"L1", {"L1"}}};
    for (const auto &selection : selections) {
        SCOPED_TRACE(selection.selected);
        select(QString::fromLatin1(selection.selected));
        EXPECT_TRUE(Testing::WaitUntil([&] { return visible(*overview) == selection.visible; },
                                       cWaitMilliseconds))
            << visible(*overview).join(',').toStdString();
    }
}

TEST_F(ProcedureOverviewTest, CoreSelectedBeforeTheDiagramsExistIsTheOnlyOneShown)
{
    loadDiagramModuleWithProviders();
    openThreeCores();
    select(QStringLiteral("L3"));
    const auto overview = shownOverview();
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return overview->getDiagrams().size() == 3; }, cWaitMilliseconds));
    EXPECT_EQ(visible(*overview), QStringList{"L3"});
}

TEST_F(ProcedureOverviewTest, WithoutAnalysisContextOnlyTheHeadingShows)
{
    loadDiagramModuleWithProviders();
    openThreeCores();
    name = Testing::UniqueName(QStringLiteral("unknown"));
    const auto overview = shownOverview();
    QCoreApplication::processEvents();
    EXPECT_TRUE(overview->getDiagrams().isEmpty());
    EXPECT_EQ(diagramCount(*overview), 0);
    EXPECT_EQ(overview->findChild<QLabel *>(QStringLiteral("labelProcedureOverview"))->text(),
              QStringLiteral("Test Procedure overview"));
}

TEST_F(ProcedureOverviewTest, UnregisteredSpecificationLeavesTheAreaEmpty)
{
    QTemporaryDir noSpecifications;
    loadDiagramModuleWithProviders(noSpecifications.path());
    openThreeCores();
    const auto overview = shownOverview();
    QCoreApplication::processEvents();
    EXPECT_TRUE(overview->getDiagrams().isEmpty());
    EXPECT_EQ(diagramCount(*overview), 0);
}

TEST_F(ProcedureOverviewTest, ProcedureOverviewAndVlfDiagramAreMadeByTheirIdentifiers)
{
    openThreeCores();
    const auto host = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    Shared::Layout::RegisterModuleLayoutElements(host);
    const std::map<QString, const QMetaObject *> classes{
        {QStringLiteral("DacTestProcedureOverview"), &DacTestProcedureOverview::staticMetaObject},
        {QStringLiteral("DacVlfDiagram"),
         &LayoutElements::Analysis::DacVlfDiagram::staticMetaObject}};
    for (const auto &[identifier, metaObject] : classes) {
        std::unique_ptr<QWidget> element(
            host->createProduct(identifier, context, orientation(identifier)));
        EXPECT_TRUE(element && element->metaObject() == metaObject) << identifier.toStdString();
    }
    Shared::Layout::UnregisterModuleLayoutElements(host);
}

} // namespace
} // namespace AnalysisWidgetTests
