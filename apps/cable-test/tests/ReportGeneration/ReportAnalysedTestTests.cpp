// The report of a test of a real SQLite measurement file opened for analysis: its measure mode,
// template, sections and phases, and the editor form filled from it.
#include "../Analysis/AnalysisTestSupport.h"
#include "ReportSections.h"

#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>
#include <ReportGeneration/Generators/AbstractSectionGenerator.h>
#include <ReportGeneration/ReportGeneratorEditorFormWidget.h>
#include <ReportGeneration/ReportInformationSource.h>
#include <ReportGeneration/utils.h>

#include <Analysis/DacAnalysisContext.h>
#include <Analysis/DacAnalysisContextVisitor.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Testing/LogCapture.h>

#include <QHBoxLayout>
#include <QStackedWidget>

namespace ReportTests {
namespace {

using AnalysisTests::AppData;
using ReportGeneration::ReportInformationSource;

// What one stored test varies. The mode string is stored as Latin-1 text in the test's MeasureMode
// and the number in the cable's Topology. The two flags decide whether analysed() appends a
// location and a tester and refers to them from the configuration.
struct TestSetup
{
    const char *measureMode;
    int cableTopology;
    bool withLocation;
    bool withTester;
};

// Owns one measurement storage per test and the analysis context opened last. Each call of
// analysed() replaces that context, so an information source from an earlier call can no longer
// count on the fixture to keep its analysis alive.
class ReportAnalysedTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        storage = AnalysisTests::CreateMeasurementStorage(
            home.filePath(QStringLiteral("measurement.cdac")));
        // A fatal failure in SetUp makes googletest skip the test body, and it returns before the
        // next line uses the null storage.
        ASSERT_TRUE(storage);
        storageName = storage->getName();
    }
    void TearDown() override
    {
        // Tear down in reverse of SetUp: first the context that loaded its test from the storage,
        // then the storage by its name, and last the base class, whose SetUp ran first.
        analysis.reset();
        AppData()->getStorageInterface()->removeStorage(storageName,
                                                        Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }

    // Stores the test of the set-up, opens it for analysis and publishes it under a new name;
    // the information source of that name.
    std::unique_ptr<ReportInformationSource> analysed(const TestSetup &setup)
    {
        // Entries are appended from the inside out, because appendEntryElement() returns the
        // reference that the next one stores: cable, location and tester first, then the
        // configuration naming them, then the test that carries the configuration.
        CommonDRELM::Entries::Cable::CableV1 cable;
        cable.set(QStringLiteral("Name"), QStringLiteral("feeder 7"));
        cable.set(QStringLiteral("Topology"), setup.cableTopology);
        CommonDRELM::Entries::Test::ConfigurationV1 configuration;
        configuration.set(QStringLiteral("CableRef"),
                          Analysis::utils::appendEntryElement(storage, cable));
        if (setup.withLocation) {
            CommonDRELM::Entries::Location::LocationV1 location;
            location.set(QStringLiteral("City"), QStringLiteral("Harbour"));
            configuration.set(QStringLiteral("LocationRef"),
                              Analysis::utils::appendEntryElement(storage, location));
        }
        if (setup.withTester) {
            CommonDRELM::Entries::Person::PersonV1 tester;
            tester.set(QStringLiteral("Name"), QStringLiteral("Ada"));
            configuration.set(QStringLiteral("TesterRef"),
                              Analysis::utils::appendEntryElement(storage, tester));
        }
        CommonDRELM::Entries::Test::TestV1 test;
        test.set(QStringLiteral("MeasureMode"), QString::fromLatin1(setup.measureMode));
        // All references have to be set by now; the configuration is not appended by itself but
        // stored as a value of the test.
        test.set(QStringLiteral("Configuration"), QVariant::fromValue(configuration));
        const QString testUuid = Analysis::utils::appendEntryElement(storage, test);
        // The loaded test is named by two ids: that of the storage entry holding the tests,
        // fetched here, and that of the element just appended to it.
        const auto testEntry =
            Analysis::utils::getOrCreateStorageEntry<CommonDRELM::Entries::Test::TestV1>(
                AppData(), storage, 0, Bramlet::AppData::LoadNoData);
        // ASSERT macros need a function returning void, so the failure is recorded here and null
        // is returned; the callers stop at their own ASSERT_TRUE on the source.
        EXPECT_TRUE(testEntry);
        if (!testEntry)
            return nullptr;

        analysis = std::make_shared<Analysis::DacAnalysisContext>(context, nullptr);
        EXPECT_TRUE(
            analysis->loadTest(Analysis::DacTestInformation(
                                   storageName, testEntry->getUuid(), testUuid,
                                   std::make_shared<CommonDRELM::Entries::Test::TestV1>(test)),
                               {}));
        // Each call publishes under a name of its own, so the four rows of a table test do not
        // meet each other's attributes.
        const QString name = Testing::UniqueName(QStringLiteral("analysis"));
        // The attribute holds a weak pointer and keeps nothing alive. That is why the context is a
        // member of the fixture: as a local it could be gone before the source looks it up.
        EXPECT_TRUE(Testing::CreateAttribute(
            AnalysisTests::AppConfig(), modulesPath({"dac", "analysis", "instances", name, "ctx"}),
            QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(analysis))));
        // The source gets only the name; the check proves that it found the published context, as
        // the later expectations would mean little without one.
        auto source = std::make_unique<ReportInformationSource>(context, name);
        EXPECT_TRUE(source->getAnalysisVisitor()->hasAnalysisContext());
        return source;
    }

    // Kept apart from the storage pointer because TearDown removes the storage by name.
    QString storageName;
    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> storage;
    std::shared_ptr<Analysis::DacAnalysisContext> analysis;
};

// The expected section ids are compared as whole lists, so their order counts as well as their
// content.
const QStringList SingleSideSections = SingleSideSectionIds();
const QStringList VlfSections = VlfSectionIds();

// Shows that phases follow the topology and the rest follows the mode: topologies 0 and 1 give L1,
// 2 and 3 give L1 to L3, while dac_mode and two_side_mode have different numbers, 1 and 5, but
// share template and sections. leakage_current_mode has a number and a phase, yet neither template
// nor sections.
TEST_F(ReportAnalysedTest, MeasureModeAndCableChooseTemplateSectionsAndPhases)
{
    const QStringList onePhase{QStringLiteral("L1")};
    const QStringList threePhases{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")};
    const struct
    {
        TestSetup setup;
        int mode;
        QString templateName;
        QStringList sections;
        QStringList phases;
    } cases[] = {
        {{"dac_mode", 0, false, false},
         1,
         QStringLiteral(":/Pellwick/Report/SingleSideReport.ncr"),
         SingleSideSections,
         onePhase},
        {{"two_side_mode", 3, false, false},
         5,
         QStringLiteral(":/Pellwick/Report/SingleSideReport.ncr"),
         SingleSideSections,
         threePhases},
        {{"vlf_mode", 2, false, false},
         3,
         QStringLiteral(":/Pellwick/Report/VlfReport.ncr"),
         VlfSections,
         threePhases},
        {{"leakage_current_mode", 1, false, false}, 4, QString(), {}, onePhase},
    };
    for (const auto &row : cases) {
        // Declared inside the loop, so each source goes before the next call replaces the context
        // behind it.
        const auto source = analysed(row.setup);
        ASSERT_TRUE(source) << row.setup.measureMode;
        EXPECT_EQ(ReportGeneration::utils::GetMeasureMode(*source), row.mode)
            << row.setup.measureMode;
        EXPECT_EQ(ReportGeneration::utils::GetReportTemplateFileName(*source), row.templateName)
            << row.setup.measureMode;
        EXPECT_EQ(ReportGeneration::utils::GetSectionIds(*source), row.sections)
            << row.setup.measureMode;
        EXPECT_EQ(PhaseNamesSection(source.get()).getPhaseNames(), row.phases)
            << row.setup.measureMode;
    }
}

// Fills one form twice, from a single side test and then from a VLF test, to see that nothing of
// the first remains.
TEST_F(ReportAnalysedTest, FormShowsLocationAndTesterAndTheModesPagesAndReplacesThemLater)
{
    ReportGeneration::ReportGeneratorEditorFormWidget form(nullptr, nullptr);
    QHash<QString, QWidget *> pages;
    // Pages are made for the single side sections and for one VLF section. They have no parent at
    // first, and the test deletes them at its end while the form still lives; a deleted widget
    // takes itself out of its parent, so none is deleted twice.
    for (const QString &id : SingleSideSections + QStringList{QStringLiteral("vlfTestResult")}) {
        pages.insert(id, new ReportGeneration::AbstractSectionGeneratorEditorFormWidget(nullptr));
        form.addSectionEditorFormWidget(id, pages.value(id));
    }
    auto *row = form.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayoutTestInformation"));
    ASSERT_TRUE(row);
    QStackedWidget *stack = form.getSectionEditorContainer();

    const auto single = analysed({"dac_mode", 0, true, true});
    ASSERT_TRUE(single);
    form.setInformationSource(single.get());
    ASSERT_EQ(row->count(), 2);
    // A QPointer turns null when its widget is destroyed, which is how the deletion is seen
    // further down.
    const QPointer<QWidget> location = row->itemAt(0)->widget();
    const QPointer<QWidget> tester = row->itemAt(1)->widget();
    ASSERT_TRUE(location && tester);
    EXPECT_EQ(location->parentWidget(), &form);
    ASSERT_EQ(stack->count(), SingleSideSections.size());
    for (int i = 0; i < stack->count(); ++i)
        EXPECT_EQ(stack->widget(i), pages.value(SingleSideSections.at(i))) << i;
    // Start values that no valid range has, so a call that leaves them untouched is noticed.
    int minimum = -1, maximum = -1;
    form.getProgressRange(minimum, maximum);
    EXPECT_EQ(maximum, SingleSideSections.size());

    // A VLF test without location: only its tester is shown, the old widgets go.
    const auto vlf = analysed({"vlf_mode", 0, false, true});
    ASSERT_TRUE(vlf);
    // Capturing starts after the first filling, so the expected message must come from the second.
    Testing::LogCapture capture;
    form.setInformationSource(vlf.get());
    // Widgets given to deleteLater() go when their DeferredDelete event is delivered. No event
    // loop runs here, so the events are sent by hand before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(location);
    EXPECT_FALSE(tester);
    ASSERT_EQ(row->count(), 1);
    EXPECT_NE(row->itemAt(0)->widget(), nullptr);
    // No page for the VLF pattern section: it is left out and counted out.
    EXPECT_TRUE(capture.contains(
        QStringLiteral("ReportGeneratorEditorFormWidget::setInformationSource() no widget for "
                       "section id=vlfPatternTestResult available")));
    ASSERT_EQ(stack->count(), VlfSections.size() - 1);
    // The missing page leaves no gap in the stack: pdLocationMapping directly follows
    // vlfTestResult, at indexes 3 and 2.
    EXPECT_EQ(stack->widget(2), pages.value(QStringLiteral("vlfTestResult")));
    EXPECT_EQ(stack->widget(3), pages.value(QStringLiteral("pdLocationMapping")));
    // The progress range counts the pages in the stack, not the section ids asked for.
    form.getProgressRange(minimum, maximum);
    EXPECT_EQ(maximum, VlfSections.size() - 1);
    qDeleteAll(pages);
}

} // namespace
} // namespace ReportTests
