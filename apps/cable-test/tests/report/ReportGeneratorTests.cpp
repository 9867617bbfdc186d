// The report generator on opened tests: its counter kept as a user setting, numbered PDF files
// in the reports folder, the identifier's prefix from the location, previews that take a number,
// the header and footer texts, and failures without template or cable.
#include "ReportGeneratorTestSupport.h"
#include "ReportSections.h"

#include <ReportGeneration/Generators/ReportGenerator.h>
#include <ReportGeneration/Generators/TDRCalibrationResultSectionGenerator.h>
#include <ReportGeneration/Generators/TestSetupSectionGenerator.h>
#include <ReportGeneration/ReportGeneratorEditorFormWidget.h>

#include <DacUtils/PersistentAttribute.h>

#include <NCReportPreviewWindow.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>

namespace ReportGeneratorTests {
namespace {

using ReportGeneration::Generators::ReportGenerator;

// Opens a stored test, runs the report generator on it and checks what comes out: PDF files read
// back as text, labels of the editor form, log warnings and the counter attribute. The base
// fixture supplies the open test; the generator is built on top of it and is destroyed first at
// the end. The numbering and prefix tests put a shortened template into the reports folder before
// they generate, because the generator looks for one there. The counter lives in the application's
// configuration, not in the generator, so it runs on when a test replaces its generator.
class ReportGeneratorTest : public ReportTestBase
{
protected:
    void SetUp() override
    {
        ReportTestBase::SetUp();
        // An ASSERT inside a helper leaves just that helper. The wrapper turns such a failure into
        // a return from here, so nothing below runs without the module.
        ASSERT_NO_FATAL_FAILURE(loadViewsModule());
        // What the main program publishes: the module's name and version.
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(), path(Shared::GuiContexts::Type(0), {"module_name"}), "Pellwick"));
        // The 4.2.1 of this file comes back in the report footer as "Pellwick v4.2.1", so a change
        // here has to go along with the footer texts expected below.
        const QString ini = home.filePath(QStringLiteral("Pellwick.vft"));
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Version]\nProductVersion=4.2.1\n");
        // Closing flushes the buffered text to disk before the version information is given the
        // path.
        file.close();
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(),
            path(Shared::GuiContexts::Type(0), {"versions", "Pellwick", "RawVersionInformation"}),
            QVariant::fromValue(
                Shared::VersionInformation::VersionInformation("Pellwick", ini, QString()))));
    }
    // The generator was built on the base fixture's context and information source, so it has to
    // go before the base takes its state down.
    void TearDown() override
    {
        generator.reset();
        // No event loop runs at this point, so objects handed to deleteLater would outlive the
        // test. The null receiver makes this call cover the pending deletions of every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReportTestBase::TearDown();
    }

    // Just builds the path and creates nothing. On a missing folder entryList() is empty, which
    // the failure tests accept as "no PDF"; code that writes here calls mkpath first.
    QDir reports() const
    {
        return QDir(documents() + QStringLiteral("/Ulvo/DAC Analysis Reports"));
    }
    // The generator creates and advances this attribute, and tests write it to choose the next
    // number. A report carries the stored value plus one.
    QString counterPath() const
    {
        return modulesPath({"dac", "analysis", "report_generator_counter"});
    }
    // Opens the test and makes the generator for it, as an analysis overview does.
    void generatorFor(const ReportTest &stored)
    {
        ASSERT_NO_FATAL_FAILURE(openReportTest(stored));
        // The new generator is constructed before the assignment destroys the previous one, so for
        // a moment both exist when a test calls this in a loop.
        generator = std::make_unique<ReportGenerator>(context, name, QStringLiteral("header"),
                                                      QStringLiteral("footer"), nullptr);
        generator->setInformationSource(source());
    }
    // The single-side template with the sections from the first one named on left out, written
    // to the file; by default without sections, as the reports folder's own template.
    void overrideTemplate(const QString &fileName = QString(),
                          const QString &firstLeftOut = QStringLiteral("TestSetupSection"))
    {
        // Starting from the built-in template keeps its header and footer, so the tests check the
        // real layout and not a copy of it.
        QFile builtIn(QStringLiteral(":/Pellwick/Report/SingleSideReport.ncr"));
        ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(builtIn.readAll());
        // The greedy match runs from the named detail to the last closing details tag, across line
        // breaks thanks to the option, and the replacement puts that tag back. With
        // "PDTestResultSection" the sections in front of it stay; with the default the cut starts
        // at the test setup. If the id is not found, the text stays as it is.
        text.replace(
            QRegularExpression(QStringLiteral("<detail id=\"%1\".*</details>").arg(firstLeftOut),
                               QRegularExpression::DotMatchesEverythingOption),
            QStringLiteral("</details>"));
        ASSERT_TRUE(QDir().mkpath(reports().absolutePath()));
        // The default name is the one the generator looks for in the reports folder; another file
        // name leaves that folder's template alone.
        QFile file(fileName.isEmpty() ? reports().filePath(QStringLiteral("DACReportTemplate.ncr"))
                                      : fileName);
        // WriteOnly truncates, so a broken template written earlier under the same name is
        // replaced completely.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    QString resultText() const
    {
        const auto *label = generator->getEditorFormWidget()->findChild<QLabel *>(
            QStringLiteral("lblGenerationSuccess"));
        return label ? label->text() : QStringLiteral("<none>");
    }
    QString caption() const
    {
        const auto *label =
            generator->getEditorFormWidget()->findChild<QLabel *>(QStringLiteral("lblSectionName"));
        return label ? label->text() : QStringLiteral("<none>");
    }
    static QString today() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

    // Null until generatorFor() has succeeded, so helpers that go through the form may be called
    // only after it.
    std::unique_ptr<ReportGenerator> generator;
};

TEST_F(ReportGeneratorTest, AFreshConfigurationGetsTheCounterAsAUserSetting)
{
    // The counter must be absent at first; otherwise the 1 below could be left over and would not
    // show that the generator created it.
    ASSERT_FALSE(PellwickTests::Exists(counterPath()));
    ASSERT_NO_FATAL_FAILURE(generatorFor(ReportTest()));
    // The counter holds the last number taken, so a fresh one at 1 makes the first report number
    // 002.
    EXPECT_EQ(PellwickTests::Read(counterPath()), QVariant(qlonglong(1)));
    // The settings list holds the counter under a 128-character key made from its path. The value
    // under that key is the path itself, which leads from the key back to the attribute.
    const QString key = path(Shared::GuiContexts::Settings,
                             {"keys", DacUtils::PersistentAttributeKey(counterPath())});
    EXPECT_EQ(DacUtils::PersistentAttributeKey(counterPath()).size(), 128);
    ASSERT_TRUE(PellwickTests::Exists(key));
    EXPECT_EQ(PellwickTests::Read(key).toString(), counterPath());
}

TEST_F(ReportGeneratorTest, PdfsAreNumberedIntoTheReportsFolderAndAPreviewTakesANumber)
{
    ReportTest stored;
    stored.mode = QStringLiteral("dac_extC_mode");
    stored.tester = QStringLiteral("Ada");
    // This mode has no template of its own, so without the override generatePdf() would fail. The
    // template has no sections, which keeps the report to one page.
    ASSERT_NO_FATAL_FAILURE(overrideTemplate());
    ASSERT_NO_FATAL_FAILURE(generatorFor(stored));

    // The number is advanced before it is used: the counter goes from 1 to 2 and the file is
    // DAC002.
    generator->generatePdf();
    const QString first = reports().filePath(QStringLiteral("DAC Test Report DAC002.pdf"));
    ASSERT_TRUE(QFileInfo::exists(first)) << reports().entryList().join(", ").toStdString();
    EXPECT_EQ(resultText(),
              QStringLiteral("Generation of PDF DAC Test Report DAC002.pdf succeeded!"));
    EXPECT_EQ(PellwickTests::Read(counterPath()), QVariant(qlonglong(2)));
    const QString text = ReportTests::PdfText(first);
    // InOrder checks the sequence as well as the presence: title, identifier, setup, tester and
    // last the footer with date, identifier and version.
    EXPECT_TRUE(ReportTests::InOrder(
        text, {"DAC Test Report", "DAC002", "Offline diagnostic test on feeder 7", "Ada",
               "DAC Test Report: " + today() + " | DAC002 | Pellwick v4.2.1"}))
        << text.toStdString();

    generator->generatePdf();
    EXPECT_TRUE(
        QFileInfo::exists(reports().filePath(QStringLiteral("DAC Test Report DAC003.pdf"))));
    EXPECT_EQ(resultText(),
              QStringLiteral("Generation of PDF DAC Test Report DAC003.pdf succeeded!"));

    // The preview, asked through the meta-object, takes number 4; the next PDF carries 5.
    ASSERT_TRUE(QMetaObject::invokeMethod(generator.get(), "generatePreview"));
    EXPECT_EQ(resultText(), QStringLiteral("Preview generation succeeded!"));
    // The generator hands out no pointer to its preview, so the window is looked up among the
    // application's top-level widgets. Hidden ones are left out.
    QList<NCReportPreviewWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<NCReportPreviewWindow *>(widget);
            window && window->isVisible())
            windows << window;
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first()->pageCount(), 1);
    EXPECT_TRUE(windows.first()->isModal());
    // A QPointer turns null when its object is destroyed, so it can be asked after the window is
    // gone, where a plain pointer would dangle.
    const QPointer<NCReportPreviewWindow> window = windows.first();
    window->close();
    // Closing merely schedules the deletion; sending the deferred events carries it out, and the
    // check below then proves that the preview does not pile up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);

    // The counter went 2, 3, 4 for the two PDFs and the preview, so this run takes 5. Number 4
    // leaves a gap because the preview wrote no file.
    generator->generatePdf();
    EXPECT_TRUE(
        QFileInfo::exists(reports().filePath(QStringLiteral("DAC Test Report DAC005.pdf"))));
    EXPECT_FALSE(
        QFileInfo::exists(reports().filePath(QStringLiteral("DAC Test Report DAC004.pdf"))));
}

TEST_F(ReportGeneratorTest, TheLocationGivesTheIdentifiersPrefixAndNeverItsFolder)
{
    ASSERT_NO_FATAL_FAILURE(overrideTemplate());
    // The prefix is the start of the location in capitals, up to three letters: "Berlin Mitte"
    // with counter 11 gives BER and 12, padded to 012. An empty location and "../x" give no
    // prefix, while a location that is not set at all gives DAC. Three digits are a minimum width,
    // so 1233 becomes 1234 uncut.
    const struct
    {
        std::optional<QString> location;
        qlonglong counter;
        QString id;
    } cases[] = {
        {QStringLiteral("Berlin Mitte"), 11, "BER012"},
        {QStringLiteral("Ab"), 6, "AB007"},
        {QString(), 6, "007"},
        {QStringLiteral("../x"), 6, "007"},
        {std::nullopt, 1233, "DAC1234"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.id.toStdString());
        ReportTest stored;
        stored.mode = QStringLiteral("dac_extC_mode");
        stored.location = row.location;
        ASSERT_NO_FATAL_FAILURE(generatorFor(stored));
        // Written after the generator exists, which shows that the number is read at generation
        // time. Without this line a row would go on from the number of the row before.
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), counterPath(), QVariant(row.counter)));
        generator->generatePdf();
        const QString file = QStringLiteral("DAC Test Report %1.pdf").arg(row.id);
        EXPECT_TRUE(QFileInfo::exists(reports().filePath(file)))
            << reports().entryList().join(", ").toStdString();
        EXPECT_EQ(resultText(), QStringLiteral("Generation of PDF %1 succeeded!").arg(file));
    }
    // Five rows leave four files, because the empty location and "../x" both end in 007 and the
    // later PDF takes the place of the earlier.
    EXPECT_EQ(reports().entryList({QStringLiteral("*.pdf")}).size(), 4);
    EXPECT_FALSE(
        QFileInfo::exists(reports().filePath(QStringLiteral("../DAC Test Report 007.pdf"))));
}

TEST_F(ReportGeneratorTest, WithoutTemplateOrCableNoPdfIsWritten)
{
    // Mode 2 has neither a template nor sections.
    ReportTest stored;
    stored.mode = QStringLiteral("dac_extC_mode");
    ASSERT_NO_FATAL_FAILURE(generatorFor(stored));
    // Capturing starts after the set-up, so the warnings found below come from generatePdf().
    Testing::LogCapture capture;
    generator->generatePdf();
    EXPECT_TRUE(warned(
        capture,
        QStringLiteral("ReportGenerator::checkReportFile() no report template file available")));
    // The failed run has taken its number all the same: the counter is now 2.
    EXPECT_EQ(resultText(), QStringLiteral("Generation of PDF DAC Test Report DAC002.pdf failed!"));
    EXPECT_TRUE(reports().entryList({QStringLiteral("*.pdf")}).isEmpty());
    // The form is not shown in this test, so isVisible() would be false in either case.
    // isVisibleTo() tells whether the button would appear once the form is shown.
    EXPECT_FALSE(generator->getEditorFormWidget()
                     ->findChild<QWidget *>(QStringLiteral("btnOpenReportInExplorer"))
                     ->isVisibleTo(generator->getEditorFormWidget()));

    // A template of the reports folder that does not load is passed over with a warning.
    ASSERT_TRUE(QDir().mkpath(reports().absolutePath()));
    QFile broken(reports().filePath(QStringLiteral("DACReportTemplate.ncr")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // An opening tag that is cut off is not well-formed XML, so loading this template must fail.
    broken.write("<NCReport");
    broken.close();
    // The first run already logged the missing template; without clearing, that old warning would
    // satisfy the second check below.
    capture.clear();
    generator->generatePdf();
    EXPECT_TRUE(warned(capture, QStringLiteral("DACReportTemplate.ncr cannot be used")));
    EXPECT_TRUE(warned(capture, QStringLiteral("no report template file available")));
    EXPECT_TRUE(reports().entryList({QStringLiteral("*.pdf")}).isEmpty());

    // A test without cable fails in the header; the text names the last PDF of the generator.
    ASSERT_NO_FATAL_FAILURE(overrideTemplate());
    stored.cable.reset();
    ASSERT_NO_FATAL_FAILURE(openReportTest(stored));
    // The same generator gets the new source. A generator made afresh through generatorFor() would
    // not remember the PDF name of the earlier run, which the result text below shows.
    generator->setInformationSource(source());
    capture.clear();
    generator->generatePdf();
    EXPECT_TRUE(warned(
        capture,
        QStringLiteral("ReportGenerator::generateHeader() called without valid cable instance")));
    EXPECT_TRUE(warned(
        capture, QStringLiteral("ReportGenerator::generateReport() header generation failed:")));
    // The run with the broken template was number 3. This one fails before it has a file name of
    // its own, so the text still says DAC003.
    EXPECT_EQ(resultText(), QStringLiteral("Generation of PDF DAC Test Report DAC003.pdf failed!"));
    EXPECT_TRUE(reports().entryList({QStringLiteral("*.pdf")}).isEmpty());
    // Three runs took the counter from 1 to 4, so the run without cable used up a number too,
    // although its text names 003.
    EXPECT_EQ(PellwickTests::Read(counterPath()), QVariant(qlonglong(4)));
}

TEST_F(ReportGeneratorTest, SectionCaptionNamesThePageAndRefusesOtherIndices)
{
    ReportTest stored;
    ASSERT_NO_FATAL_FAILURE(generatorFor(stored));
    int minimum = 0, maximum = 0;
    // The section count is taken from the form's progress bar, so the captions below need no fixed
    // total.
    generator->getEditorFormWidget()->getProgressRange(minimum, maximum);
    // The index counts from zero and the caption from one: index 1 is "Section 2". Going back to 0
    // afterwards shows that the caption follows in both directions.
    generator->onSectionEditorContainerStackIndexChanged(1);
    EXPECT_EQ(caption(), QStringLiteral("Section 2 of %1: TDR Calibration Result").arg(maximum));
    generator->onSectionEditorContainerStackIndexChanged(0);
    EXPECT_EQ(caption(), QStringLiteral("Section 1 of %1: Test Setup").arg(maximum));
    // These are the nearest indices outside the range, one below the first section and one past
    // the last.
    for (const int index : {-1, int(ReportTests::SingleSideSectionIds().size())}) {
        generator->onSectionEditorContainerStackIndexChanged(index);
        EXPECT_EQ(caption(), QStringLiteral("Invalid index provided")) << index;
    }
}

TEST_F(ReportGeneratorTest, TestSetupAndTdrCalibrationPrintTheirRowsOnPagesOfTheirOwn)
{
    using CommonDRELM::Entries::Cable::CableCoreV1;
    CableV1 cable = TestCable(500.0, 3);
    QList<CableCoreV1> cores;
    for (const char *coreName : {"L1", "L2", "L3"}) {
        CableCoreV1 core;
        core.set(QStringLiteral("Name"), QLatin1String(coreName));
        cores << core;
    }
    cable.set(QStringLiteral("Cores"), QVariant::fromValue(cores));
    ReportTest stored;
    stored.cable = cable;
    stored.shots = {ShotWithGain(11), ShotWithGain(11)};
    // The test is opened without a ReportGenerator, because the two section generators are run
    // directly on a report of their own.
    ASSERT_NO_FATAL_FAILURE(openReportTest(stored));
    setInstanceValue({"cable_core_name"}, QStringLiteral("L2"));
    const QString templateFile = home.filePath(QStringLiteral("two-sections.ncr"));
    // Cutting from the PD result on leaves the test setup and the TDR calibration. The file lies
    // in the home folder, away from the reports folder's template.
    ASSERT_NO_FATAL_FAILURE(overrideTemplate(templateFile, QStringLiteral("PDTestResultSection")));

    NCReport report;
    report.setReportFile(templateFile);
    ASSERT_FALSE(report.hasError()) << report.lastErrorMsg().toStdString();
    // Both section generators are given the address of this local, so it must be declared before
    // them and outlive them.
    ReportGeneration::ReportInformationSource information = source();
    ReportGeneration::Generators::TestSetupSectionGenerator setup(
        &report, &information, QStringLiteral("testSetup"), nullptr);
    ReportGeneration::Generators::TDRCalibrationResultSectionGenerator tdr(
        &report, &information, QStringLiteral("tdrCalibration"), nullptr);
    // Both sections have to hand over their data before the report runs. The && stops at the first
    // failure, so the message shown belongs to the section that failed.
    ASSERT_TRUE(setup.generate() && tdr.generate()) << report.lastErrorMsg().toStdString();
    const QString pdf = home.filePath(QStringLiteral("two-sections.pdf"));
    ASSERT_TRUE(report.runReportToPDF(pdf)) << report.lastErrorMsg().toStdString();
    const QString text = ReportTests::PdfText(pdf);
    EXPECT_EQ(ReportTests::PdfPageCount(pdf), 2);
    // The form feed marks the page break. L1 to L3 are the cable's cores on the first page; the L2
    // after the break is the selected core on the calibration page, and "Measurements: 2" counts
    // the two shots.
    EXPECT_TRUE(
        ReportTests::InOrder(text, {"Measurements: 2", "L1", "L2", "L3", "\f", "L2", "n/a"}))
        << text.toStdString();
}

// Needs every section of the mode; until all are built the form reports the missing ones.
TEST_F(ReportGeneratorTest, WholeReportsCarryTheirModesNamesTitlesAndFooterOnEveryPage)
{
    // The file name spells the mode "VLF" while title and footer say "Vlf", so the texts are
    // listed separately and not derived from one another.
    const struct
    {
        const char *mode;
        QString file;
        QString title;
        QString footer;
    } cases[] = {
        {"dac_mode", "DAC Test Report DAC002.pdf", "DAC Test Report", "DAC Test Report: "},
        {"vlf_mode", "VLF Test Report DAC002.pdf", "Vlf Test Report", "Vlf Test Report: "},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.mode);
        ReportTest stored;
        stored.mode = QLatin1String(row.mode);
        stored.shots = {ShotWithGain(11)};
        Testing::LogCapture capture;
        ASSERT_NO_FATAL_FAILURE(generatorFor(stored));
        appendSummary(
            0, {{"Capacitance",
                 CommonDRELM::Entries::Test::DacStatisticsContainerV1::FromSamples({{1, 1e-7}})}});
        // The plot sections need the diagram module, which this binary does not load yet.
        GTEST_SKIP() << "whole reports need the diagram module in this fixture";
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), counterPath(), QVariant(qlonglong(1))));
        generator->generatePdf();
        const QString file = reports().filePath(row.file);
        ASSERT_TRUE(QFileInfo::exists(file)) << resultText().toStdString();
        const QString text = ReportTests::PdfText(file);
        EXPECT_TRUE(ReportTests::InOrder(text, {row.title, "DAC002"})) << text.toStdString();
        const int pages = ReportTests::PdfPageCount(file);
        EXPECT_GT(pages, 1);
        EXPECT_EQ(text.count(row.footer + today() + " | DAC002 | Pellwick v4.2.1"), pages);
        QFile::remove(file);
    }
}

} // namespace
} // namespace ReportGeneratorTests
