// The report generator on opened tests: its counter kept as a user setting, numbered PDF files
// in the reports folder, the identifier's prefix from the location, previews that take a number,
// the header and footer texts, and failures without template or cable.
#include "ReportGeneratorTestSupport.h"
#include "ReportSections.h"

#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>
#include <ReportGeneration/Generators/ReportGenerator.h>
#include <ReportGeneration/Generators/TDRCalibrationResultSectionGenerator.h>
#include <ReportGeneration/Generators/TestSetupSectionGenerator.h>
#include <ReportGeneration/ReportGeneratorEditorFormWidget.h>
#include <ReportGeneration/utils.h>
#include <RichTextEditor/MRichTextEdit.h>

#include <DacUtils/PersistentAttribute.h>

#include <NCReport.h>
#include <NCReportPreviewWindow.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>

namespace ReportGeneratorTests {
namespace {

using ReportGeneration::Generators::ReportGenerator;

// Each test starts with the base's environment, the views module and a published program, but
// without a generator: that one needs an opened test and is made by generatorFor(). Until then the
// pointer is null, so resultText(), caption() and showVlfDiagrams(), which all dereference it,
// must not be called.
class ReportGeneratorTest : public ReportTestBase
{
protected:
    void SetUp() override
    {
        ReportTestBase::SetUp();
        // A fatal assertion inside a helper returns from that helper only. The wrapper makes the
        // caller stop too, which is why the helpers of this fixture that assert are called through
        // it throughout.
        ASSERT_NO_FATAL_FAILURE(loadViewsModule());
        ASSERT_NO_FATAL_FAILURE(publishProgram(QStringLiteral("Pellwick")));
    }
    void TearDown() override
    {
        // The generator was built on the base's context, so it goes before the base is torn down.
        // Objects it released with deleteLater() wait for an event loop that no longer runs here,
        // so their deletion is delivered by hand; otherwise they would outlive the base's
        // TearDown().
        generator.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReportTestBase::TearDown();
    }

    // Gives the path only and creates nothing. QDir lists a missing folder as empty, so a test may
    // look for PDFs before any report was written.
    QDir reports() const
    {
        return QDir(documents() + QStringLiteral("/Ulvo/DAC Analysis Reports"));
    }
    QString overrideFile() const
    {
        return reports().filePath(QStringLiteral("DACReportTemplate.ncr"));
    }
    // The stored value is the last number given out, not the next one: a fresh configuration holds
    // 1 and the first report is DAC002.
    QString counterPath() const
    {
        return modulesPath({"dac", "analysis", "report_generator_counter"});
    }
    // Opens the test and makes the generator for it, as an analysis overview does.
    void generatorFor(const ReportTest &stored)
    {
        // The test is opened first, so that source() describes it when the generator gets its
        // information. A second call within one test replaces the generator; the new one is
        // constructed before the old one is destroyed.
        ASSERT_NO_FATAL_FAILURE(openStored(stored));
        generator = std::make_unique<ReportGenerator>(context, name, QStringLiteral("header"),
                                                      QStringLiteral("footer"), nullptr);
        generator->setInformationSource(source());
    }
    // The single-side template with the sections from the first one named on left out, written
    // to the file for its owner alone; by default without sections, as the reports folder's
    // template that replaces the built-in ones.
    void overrideTemplate(const QString &fileName = QString(),
                          const QString &firstLeftOut = QStringLiteral("TestSetupSection"))
    {
        QFile builtIn(QStringLiteral(":/Pellwick/Report/SingleSideReport.ncr"));
        ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(builtIn.readAll());
        // The match is greedy and its dot takes line breaks too, so it runs from the named section
        // to the last closing details tag, which the replacement puts back. Sections before the
        // named one stay. An id that is not in the template changes nothing and raises no error.
        text.replace(
            QRegularExpression(QStringLiteral("<detail id=\"%1\".*</details>").arg(firstLeftOut),
                               QRegularExpression::DotMatchesEverythingOption),
            QStringLiteral("</details>"));
        QFile file(fileName.isEmpty() ? overrideFile() : fileName);
        const QString folder = QFileInfo(file).absolutePath();
        ASSERT_TRUE(QDir().mkpath(folder));
        // Rights are set explicitly, on the folder before writing and on the file after closing
        // it, so that they do not depend on the defaults of the process. A template or folder that
        // others may write to would be refused by the generator.
        ASSERT_TRUE(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Opening for writing empties an existing file, so a call also replaces a broken template
        // left by an earlier step of the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    // Reads the label the user sees, found by its object name. If it is missing, a placeholder
    // text comes back, so the comparison fails with a readable value instead of a null pointer
    // being followed.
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
    // A test of the mode with every section's data, and its generator.
    void wholeReportFor(const QString &mode, const QStringList &cores = {"L1"})
    {
        ReportTest stored;
        stored.mode = mode;
        stored.cable = CableWithCores(500.0, cores.size() > 1 ? 3 : 0, cores);
        // One shot for each core, carrying that core's name: L1, L2 and L3 give three shots.
        for (const QString &core : cores) {
            stored.shots << ShotWithGain(11);
            stored.shots.last().set(QStringLiteral("CoreName"), core);
        }
        ASSERT_NO_FATAL_FAILURE(generatorFor(stored));
        // An empty conclusion is left out of the report.
        auto *conclusion =
            qobject_cast<ReportGeneration::AbstractSectionGeneratorEditorFormWidget *>(
                generator->getEditorFormWidget()->getSectionEditorContainer()->widget(
                    ReportGeneration::utils::GetSectionIds(*generator->getInformationSource())
                        .indexOf(QStringLiteral("conclusion"))));
        // The editor pages stand in the order of the section ids, so the position of the id is
        // also the index of the page. For a mode without a conclusion indexOf() gives -1, the
        // stack then returns null, the cast keeps it null, and the helper stops here.
        ASSERT_TRUE(conclusion);
        conclusion->getEditor()->setHtml(QStringLiteral("<p>Fit for service.</p>"));
        appendSummary(
            0, {{"Capacitance",
                 CommonDRELM::Entries::Test::DacStatisticsContainerV1::FromSamples({{1, 1e-7}})}});
        // Needs the information source that generatorFor() gave to the generator, so it cannot
        // come earlier in this method.
        ASSERT_NO_FATAL_FAILURE(showVlfDiagrams());
    }
    // The plots alive in the process.
    static int livePlots()
    {
        // Counts hidden plots and those without parent as well, so a plot that nobody shows any
        // more still turns up. Plots waiting for their deferred deletion count too; deliver those
        // events before calling this. The number may include plots not made by the generator, so
        // compare two counts rather than trusting one.
        const QWidgetList widgets = QApplication::allWidgets();
        return int(std::count_if(widgets.cbegin(), widgets.cend(), [](QWidget *widget) {
            return qobject_cast<QwtPlot *>(widget) != nullptr;
        }));
    }
    // The VLF overview's diagrams, handed to the generator as the overview hands them.
    void showVlfDiagrams() { provideVlfDiagrams(*generator->getInformationSource()); }
    static QString today() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

    std::unique_ptr<ReportGenerator> generator;
};

TEST_F(ReportGeneratorTest, AFreshConfigurationGetsTheCounterAsAUserSetting)
{
    // Without this check, the value found below could have been there before the generator was
    // made.
    ASSERT_FALSE(PellwickTests::Exists(counterPath()));
    ASSERT_NO_FATAL_FAILURE(generatorFor(ReportTest()));
    EXPECT_EQ(PellwickTests::Read(counterPath()), QVariant(qlonglong(1)));
    // A user setting is recorded under the settings' keys: the name of the entry is derived from
    // the path by PersistentAttributeKey(), and its value is the path itself. Both are checked,
    // since the name alone does not show which setting it belongs to.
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
    // This mode has no built-in template, so the replacing one has to be in place before the first
    // generation. It has no sections, which is why the preview below has a single page.
    ASSERT_NO_FATAL_FAILURE(overrideTemplate());
    ASSERT_NO_FATAL_FAILURE(generatorFor(stored));

    // A generation runs in queued steps, so the start call goes through Generated() and the file,
    // the label and the counter are looked at only after that has returned.
    ASSERT_TRUE(Generated(*generator, [&] { generator->generatePdf(); }));
    const QString first = reports().filePath(QStringLiteral("DAC Test Report DAC002.pdf"));
    ASSERT_TRUE(QFileInfo::exists(first)) << reports().entryList().join(", ").toStdString();
    EXPECT_EQ(resultText(),
              QStringLiteral("Generation of PDF DAC Test Report DAC002.pdf succeeded!"));
    // The counter moved from 1 to 2 and the file carries the same 2, so the number is raised first
    // and then used.
    EXPECT_EQ(PellwickTests::Read(counterPath()), QVariant(qlonglong(2)));
    const QString text = ReportTests::PdfText(first);
    // Header texts come first and the footer last. The footer is compared as one string, which
    // also fixes the order of title, day, identifier and program version in it.
    EXPECT_TRUE(ReportTests::InOrder(
        text, {"DAC Test Report", "DAC002", "Offline diagnostic test on feeder 7", "Ada",
               "DAC Test Report: " + today() + " | DAC002 | Pellwick v4.2.1"}))
        << text.toStdString();

    // The same generator started again has to take a new number instead of writing over its first
    // file.
    ASSERT_TRUE(Generated(*generator, [&] { generator->generatePdf(); }));
    EXPECT_TRUE(
        QFileInfo::exists(reports().filePath(QStringLiteral("DAC Test Report DAC003.pdf"))));
    EXPECT_EQ(resultText(),
              QStringLiteral("Generation of PDF DAC Test Report DAC003.pdf succeeded!"));

    // The preview, asked through the meta-object, takes number 4; the next PDF carries 5.
    ASSERT_TRUE(Generated(*generator, [&] {
        // The method is looked up by name at run time: renaming it, or making it no longer
        // invokable, still compiles and shows up here as a false result.
        EXPECT_TRUE(QMetaObject::invokeMethod(generator.get(), "generatePreview"));
    }));
    EXPECT_EQ(resultText(), QStringLiteral("Preview generation succeeded!"));
    QList<NCReportPreviewWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<NCReportPreviewWindow *>(widget);
            window && window->isVisible())
            windows << window;
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first()->pageCount(), 1);
    EXPECT_TRUE(windows.first()->isModal());
    // The list holds plain pointers that would dangle after the deletion, so a guarded one is
    // taken before closing. Closing only schedules the deletion; the event has to be delivered
    // before the pointer can turn null.
    const QPointer<NCReportPreviewWindow> window = windows.first();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);

    ASSERT_TRUE(Generated(*generator, [&] { generator->generatePdf(); }));
    EXPECT_TRUE(
        QFileInfo::exists(reports().filePath(QStringLiteral("DAC Test Report DAC005.pdf"))));
    EXPECT_FALSE(
        QFileInfo::exists(reports().filePath(QStringLiteral("DAC Test Report DAC004.pdf"))));
}

TEST_F(ReportGeneratorTest, TheLocationGivesTheIdentifiersPrefixAndNeverItsFolder)
{
    ASSERT_NO_FATAL_FAILURE(overrideTemplate());
    // The prefix comes from the first three characters of the location, in capitals, and the
    // number is the counter plus one with at least three digits: "Berlin Mitte" with 11 gives
    // BER012, "Ab" with 6 gives AB007. In "../x" the only letter stands fourth, so no prefix is
    // left, as with QString(). Only a location that is not set at all gives DAC. The counter 1233
    // shows that longer numbers are not cut.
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
        // Written after the generator was made, and still used: the stored counter is read when a
        // report is generated, not kept from the construction.
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), counterPath(), QVariant(row.counter)));
        ASSERT_TRUE(Generated(*generator, [&] { generator->generatePdf(); }));
        const QString file = QStringLiteral("DAC Test Report %1.pdf").arg(row.id);
        EXPECT_TRUE(QFileInfo::exists(reports().filePath(file)))
            << reports().entryList().join(", ").toStdString();
        EXPECT_EQ(resultText(), QStringLiteral("Generation of PDF %1 succeeded!").arg(file));
    }
    // Five runs leave four files, because the third and the fourth row both come to 007 and the
    // later report replaces the earlier one.
    EXPECT_EQ(reports().entryList({QStringLiteral("*.pdf")}).size(), 4);
    // The dots and the slash of the location "../x" must not lead the file into the parent folder.
    EXPECT_FALSE(
        QFileInfo::exists(reports().filePath(QStringLiteral("../DAC Test Report 007.pdf"))));
}

// The reports folder's template takes the place of the built-in ones only while no one but its
// owner may change it or its folder: the folder lies in the machine's public documents. The log
// names the template used.
TEST_F(ReportGeneratorTest, TheReportsFoldersTemplateReplacesTheBuiltInOnesForItsOwnerAlone)
{
    // Mode 2 has no template of its own: a report is written only with a replacing one.
    ReportTest stored;
    stored.mode = QStringLiteral("dac_extC_mode");
    ASSERT_NO_FATAL_FAILURE(generatorFor(stored));
    // Put in place after the generator was made, since the template is looked for at each
    // generation.
    ASSERT_NO_FATAL_FAILURE(overrideTemplate());
    const QFile::Permissions ownFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions ownFile = QFile::ReadOwner | QFile::WriteOwner;
    // Each row loosens the rights of one of the two, file or folder, and keeps the other strict,
    // so each check has to refuse by itself. The warning blames the path with the loose rights,
    // which for the second row is the folder and not the template in it.
    const struct
    {
        const char *name;
        QString refused; // the path named in the warning
        QFile::Permissions folder;
        QFile::Permissions file;
    } refusals[] = {
        {"file writable by its group", overrideFile(), ownFolder,
         ownFile | QFile::ReadGroup | QFile::WriteGroup},
        {"folder writable by others", reports().absolutePath(),
         ownFolder | QFile::WriteOther | QFile::ExeOther, ownFile},
    };
    Testing::LogCapture capture;
    for (const auto &row : refusals) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(QFile::setPermissions(reports().absolutePath(), row.folder));
        ASSERT_TRUE(QFile::setPermissions(overrideFile(), row.file));
        // Cleared for each row, so that a warning from the row before cannot satisfy the checks
        // below.
        capture.clear();
        ASSERT_TRUE(Generated(*generator, [&] { generator->generatePdf(); }));
        EXPECT_TRUE(
            warned(capture, overrideFile() + QStringLiteral(" is not used: ") + row.refused))
            << warnings(capture).toStdString();
        // With the replacing template refused, this mode has nothing to fall back on. The missing
        // PDF therefore shows that the template was really left alone and not used in spite of the
        // warning.
        EXPECT_TRUE(warned(capture, QStringLiteral("no report template file available")));
        EXPECT_TRUE(reports().entryList({QStringLiteral("*.pdf")}).isEmpty());
    }
    // The last row left the folder writable by others, so both rights are put back before the run
    // that has to succeed.
    ASSERT_TRUE(QFile::setPermissions(reports().absolutePath(), ownFolder));
    ASSERT_TRUE(QFile::setPermissions(overrideFile(), ownFile));
    capture.clear();
    ASSERT_TRUE(Generated(*generator, [&] { generator->generatePdf(); }));
    EXPECT_TRUE(capture.contains(
        QStringLiteral("ReportGenerator::checkReportFile() report template ") + overrideFile()))
        << capture.lines().join('\n').toStdString();
    // The two refused runs have used up 2 and 3: a failed generation keeps its number, and the
    // first success gets 4.
    EXPECT_TRUE(QFileInfo::exists(reports().filePath(QStringLiteral("DAC Test Report DAC004.pdf"))))
        << resultText().toStdString();
}

TEST_F(ReportGeneratorTest, WithoutTemplateOrCableNoPdfIsWritten)
{
    // Mode 2 has neither a template nor sections.
    ReportTest stored;
    stored.mode = QStringLiteral("dac_extC_mode");
    ASSERT_NO_FATAL_FAILURE(generatorFor(stored));
    Testing::LogCapture capture;
    ASSERT_TRUE(Generated(*generator, [&] { generator->generatePdf(); }));
    EXPECT_TRUE(warned(
        capture,
        QStringLiteral("ReportGenerator::checkReportFile() no report template file available")));
    // A failed run names the file it would have written. Its number 2 is spent all the same, so
    // the next run goes on with 3.
    EXPECT_EQ(resultText(), QStringLiteral("Generation of PDF DAC Test Report DAC002.pdf failed!"));
    EXPECT_TRUE(reports().entryList({QStringLiteral("*.pdf")}).isEmpty());
    // The form is not shown by this test, and isVisible() would then be false for any button in
    // it. isVisibleTo() tells whether the button would appear once the form is shown.
    EXPECT_FALSE(generator->getEditorFormWidget()
                     ->findChild<QWidget *>(QStringLiteral("btnOpenReportInExplorer"))
                     ->isVisibleTo(generator->getEditorFormWidget()));

    // A template of the reports folder that does not load is passed over with a warning.
    ASSERT_TRUE(QDir().mkpath(reports().absolutePath()));
    QFile broken(overrideFile());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<NCReport");
    broken.close();
    // With these rights the file passes the check of who may change it, so the run gets as far as
    // loading it and fails there.
    ASSERT_TRUE(broken.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    capture.clear();
    ASSERT_TRUE(Generated(*generator, [&] { generator->generatePdf(); }));
    EXPECT_TRUE(warned(capture, QStringLiteral("DACReportTemplate.ncr cannot be used")));
    EXPECT_TRUE(warned(capture, QStringLiteral("no report template file available")));
    EXPECT_TRUE(reports().entryList({QStringLiteral("*.pdf")}).isEmpty());

    // A test without cable fails in the header; the text names the last PDF of the generator.
    ASSERT_NO_FATAL_FAILURE(overrideTemplate());
    // A usable template is in place by now, which leaves the missing cable as the reason for the
    // failure. The generator stays the same and only gets a new information source.
    stored.cable.reset();
    ASSERT_NO_FATAL_FAILURE(openStored(stored));
    generator->setInformationSource(source());
    capture.clear();
    ASSERT_TRUE(Generated(*generator, [&] { generator->generatePdf(); }));
    EXPECT_TRUE(warned(
        capture,
        QStringLiteral("ReportGenerator::generateHeader() called without valid cable instance")));
    EXPECT_TRUE(warned(
        capture, QStringLiteral("ReportGenerator::generateReport() header generation failed:")));
    // This third run has taken number 4, as the counter below shows, yet the label still carries
    // DAC003 from the run before: the name is not renewed when the header fails.
    EXPECT_EQ(resultText(), QStringLiteral("Generation of PDF DAC Test Report DAC003.pdf failed!"));
    EXPECT_TRUE(reports().entryList({QStringLiteral("*.pdf")}).isEmpty());
    EXPECT_EQ(PellwickTests::Read(counterPath()), QVariant(qlonglong(4)));
}

TEST_F(ReportGeneratorTest, SectionCaptionNamesThePageAndRefusesOtherIndices)
{
    ReportTest stored;
    ASSERT_NO_FATAL_FAILURE(generatorFor(stored));
    int minimum = 0, maximum = 0;
    generator->getEditorFormWidget()->getProgressRange(minimum, maximum);
    // The index counts from 0 and the caption from 1, so index 1 reads "Section 2". The total in
    // the caption equals the upper end of the progress range.
    generator->onSectionEditorContainerStackIndexChanged(1);
    EXPECT_EQ(caption(), QStringLiteral("Section 2 of %1: TDR Calibration Result").arg(maximum));
    generator->onSectionEditorContainerStackIndexChanged(0);
    EXPECT_EQ(caption(), QStringLiteral("Section 1 of %1: Test Setup").arg(maximum));
    // The two nearest indices outside the range: with n sections, 0 to n - 1 are valid, so -1 and
    // n are refused.
    for (const int index : {-1, int(ReportTests::SingleSideSectionIds().size())}) {
        generator->onSectionEditorContainerStackIndexChanged(index);
        EXPECT_EQ(caption(), QStringLiteral("Invalid index provided")) << index;
    }
}

TEST_F(ReportGeneratorTest, TestSetupAndTdrCalibrationPrintTheirRowsOnPagesOfTheirOwn)
{
    ReportTest stored;
    stored.cable = CableWithCores(500.0, 3, {"L1", "L2", "L3"});
    stored.shots = {ShotWithGain(11), ShotWithGain(11)};
    ASSERT_NO_FATAL_FAILURE(openStored(stored));
    // The selected core is deliberately not the first of the cable: the second page must print the
    // selection, which L1 could not tell from the first entry of the list.
    setInstanceValue({"cable_core_name"}, QStringLiteral("L2"));
    const QString templateFile = home.filePath(QStringLiteral("two-sections.ncr"));
    // Everything from the PD section on is cut, which leaves the two sections generated below. The
    // file lies outside the reports folder because it is handed to the report by its path and must
    // not act as a replacing template.
    ASSERT_NO_FATAL_FAILURE(overrideTemplate(templateFile, QStringLiteral("PDTestResultSection")));

    NCReport report;
    report.setReportFile(templateFile);
    ASSERT_FALSE(report.hasError()) << report.lastErrorMsg().toStdString();
    ReportGeneration::ReportInformationSource information = source();
    // Both section generators keep working on the report and the information through pointers, so
    // these two are declared first and are destroyed last.
    ReportGeneration::Generators::TestSetupSectionGenerator setup(
        &report, &information, QStringLiteral("testSetup"), nullptr);
    ReportGeneration::Generators::TDRCalibrationResultSectionGenerator tdr(
        &report, &information, QStringLiteral("tdrCalibration"), nullptr);
    ASSERT_TRUE(setup.generate() && tdr.generate()) << report.lastErrorMsg().toStdString();
    const QString pdf = home.filePath(QStringLiteral("two-sections.pdf"));
    ASSERT_TRUE(report.runReportToPDF(pdf)) << report.lastErrorMsg().toStdString();
    const QString text = ReportTests::PdfText(pdf);
    EXPECT_EQ(ReportTests::PdfPageCount(pdf), 2);
    // A form feed separates the pages in the extracted text. The three cores before it belong to
    // the test setup, the L2 after it to the TDR calibration; "Measurements: 2" counts the two
    // shots stored above.
    EXPECT_TRUE(
        ReportTests::InOrder(text, {"Measurements: 2", "L1", "L2", "L3", "\f", "L2", "n/a"}))
        << text.toStdString();
}

// Every section of the mode: the headings in section order, each on a page of its own, the
// footer on every page and the appendix's table in the single-side report only.
TEST_F(ReportGeneratorTest, WholeReportsCarryTheirModesNamesTitlesAndFooterOnEveryPage)
{
    const QStringList shared{"TDR Calibration result", "PD test results: PD location mapping"};
    // The headings must be listed in page order, as the loop below accepts only rising page
    // numbers. File name and title are separate columns because the VLF report writes its
    // abbreviation in capitals in the one and not in the other.
    const struct
    {
        const char *mode;
        QString file;
        QString title;
        QString footer;
        QStringList headings;
        bool appendix;
    } cases[] = {
        {"dac_mode",
         "DAC Test Report DAC002.pdf",
         "DAC Test Report",
         "DAC Test Report: ",
         {shared.first(), "PD test results: PRPDA/PD detection", shared.last(),
          "Damping Factor analysis", "Conclusion", "Appendix"},
         true},
        {"vlf_mode",
         "VLF Test Report DAC002.pdf",
         "Vlf Test Report",
         "Vlf Test Report: ",
         {shared.first(), "VLF Test Results: Voltage over Time Diagram",
          "VLF Test Results: PRPDA/PD Detection", shared.last(), "Conclusion"},
         false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.mode);
        Testing::LogCapture capture;
        ASSERT_NO_FATAL_FAILURE(wholeReportFor(QLatin1String(row.mode)));
        // The first row leaves the counter at 2. Setting it back to 1 gives both reports the
        // identifier DAC002.
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), counterPath(), QVariant(qlonglong(1))));
        ASSERT_TRUE(Generated(*generator, [&] { generator->generatePdf(); }));
        const QString file = reports().filePath(row.file);
        ASSERT_TRUE(QFileInfo::exists(file)) << resultText().toStdString() << "\n"
                                             << warnings(capture).toStdString();
        // The progress bar ends full: every section ran, also those the template does not show.
        int minimum = 0, maximum = 0;
        generator->getEditorFormWidget()->getProgressRange(minimum, maximum);
        EXPECT_EQ(generator->getEditorFormWidget()->getProgressValue(), maximum);
        const QString text = ReportTests::PdfText(file);
        EXPECT_TRUE(ReportTests::InOrder(
            text, {row.title, "DAC002", "Offline diagnostic test on feeder 7"}))
            << text.toStdString();
        const int pages = ReportTests::PdfPageCount(file);
        // On a single page, the footer count below would say nothing about the pages that follow
        // the first.
        EXPECT_GT(pages, 1);
        EXPECT_EQ(text.count(row.footer + today() + " | DAC002 | Pellwick v4.2.1"), pages);
        // Page by page, the first page holding each heading as a line of its own.
        const QStringList pageTexts = text.split(QLatin1Char('\f'));
        // Starting at 0 and asking for a greater page keeps headings off the first page, which
        // holds the header texts, and puts each one on a later page than the heading before. A
        // heading that is not found leaves the index at the number of pages, which the second
        // check catches.
        int lastPage = 0;
        for (const QString &heading : row.headings) {
            int page = 0;
            while (page < pageTexts.size() &&
                   !pageTexts.at(page).split(QLatin1Char('\n')).contains(heading))
                ++page;
            EXPECT_GT(page, lastPage) << heading.toStdString();
            EXPECT_LT(page, pageTexts.size()) << heading.toStdString();
            lastPage = page;
        }
        // The appendix page and its table of charges, in the single-side report only.
        const auto appendix =
            std::find_if(pageTexts.cbegin(), pageTexts.cend(), [](const QString &pageText) {
                return pageText.split(QLatin1Char('\n')).contains(QStringLiteral("Appendix"));
            });
        // Stops the test on a mismatch, because the block below dereferences the iterator and may
        // do so only if the appendix was found.
        ASSERT_EQ(appendix != pageTexts.cend(), row.appendix);
        if (row.appendix) {
            for (const char *charge :
                 {"100 pC", "300 pC", "500 pC", "1000 pC", "2000 pC", "3000 pC", "5000 pC"})
                EXPECT_TRUE(appendix->split(QLatin1Char('\n')).contains(QLatin1String(charge)))
                    << charge;
        }
        // Searches the whole report, so the table cannot slip into the VLF report under another
        // heading either.
        EXPECT_EQ(text.contains(QStringLiteral("5000 pC")), row.appendix);
        QFile::remove(file);
    }
}

// Delivers the generator's queued calls (the steps of a generation) itself, so that it knows
// when one of them is under way.
class StepMarker : public QObject
{
public:
    explicit StepMarker(QObject &generator) : m_generator(generator)
    {
        // An event filter sees an event before the object itself does, which lets the marker take
        // over the delivery.
        generator.installEventFilter(this);
    }
    // The generator is used through its reference here, so it has to outlive the marker. In the
    // test below it does: the marker is a local object and the fixture holds the generator until
    // TearDown().
    ~StepMarker() override { m_generator.removeEventFilter(this); }
    bool inStep() const { return m_inStep; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Queued calls arrive as MetaCall events; all others take their usual way. A queued call
        // that arrives while a step is under way is let through as well, so that its end does not
        // clear the flag before the outer step is over.
        if (watched != &m_generator || event->type() != QEvent::MetaCall || m_inStep)
            return false;
        m_inStep = true;
        // A filter is not told when a delivery has ended. The event is therefore handled right
        // here between setting and clearing the flag, and the true returned below keeps Qt from
        // delivering it a second time.
        watched->event(event);
        m_inStep = false;
        return true;
    }

private:
    QObject &m_generator;
    bool m_inStep = false;
};

// No event is served inside a step of a generation, the run of the report included: a timer
// that fires all along fires only between the steps, also while the report is painted.
TEST_F(ReportGeneratorTest, NoEventIsServedInsideAStepOfTheGeneration)
{
    ASSERT_NO_FATAL_FAILURE(wholeReportFor(QStringLiteral("dac_mode"), {"L1", "L2"}));
    auto *report = generator->findChild<NCReport *>();
    ASSERT_TRUE(report);
    const StepMarker marker(*generator);
    bool painting = false;
    // Painting counts as under way from the first progress signal until the report ends.
    QObject::connect(report, &NCReport::sectionProgress, &marker, [&] { painting = true; });
    QObject::connect(report, &NCReport::reportEnds, &marker, [&] { painting = false; });
    int firedInside = 0;
    int firedWhilePainting = 0;
    QTimer probe;
    // With interval 0 the timer is due whenever events are processed, so any processing of events
    // inside a step would let it fire and be counted.
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        firedInside += marker.inStep() ? 1 : 0;
        firedWhilePainting += painting ? 1 : 0;
    });
    probe.start();
    ASSERT_TRUE(Generated(*generator, [&] { generator->generatePdf(); }));
    probe.stop();
    EXPECT_EQ(resultText(),
              QStringLiteral("Generation of PDF DAC Test Report DAC002.pdf succeeded!"));
    EXPECT_EQ(firedInside, 0);
    // Gives the zero above its weight: the timer did get its turns while the report was painted,
    // only not inside a step.
    EXPECT_GT(firedWhilePainting, 0);
}

// Generations one after the other, with events between them as in the running program, keep
// the diagrams of the last run only; a preview after them opens.
TEST_F(ReportGeneratorTest, RepeatedGenerationsKeepTheDiagramsOfTheLastRunOnly)
{
    ASSERT_NO_FATAL_FAILURE(wholeReportFor(QStringLiteral("dac_mode"), {"L1", "L2", "L3"}));
    int afterFirst = -1;
    for (int run = 1; run <= 10; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(Generated(*generator, [&] { generator->generatePdf(); }));
        // Run 1 gives DAC002 and run 10 gives DAC011, padded with zeros to three digits. A failed
        // run ends the test, as its count of plots could not be compared.
        ASSERT_EQ(resultText(),
                  QStringLiteral("Generation of PDF DAC Test Report DAC%1.pdf succeeded!")
                      .arg(run + 1, 3, 10, QLatin1Char('0')));
        // Pending events come first, since handling them may schedule more deletions.
        // processEvents() may leave deferred deletions waiting, so these are delivered explicitly
        // before the plots are counted.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (afterFirst < 0)
            afterFirst = livePlots();
        // The first run sets the measure. If a run left its predecessor's diagrams alive, the
        // count would grow from the second run on.
        EXPECT_EQ(livePlots(), afterFirst);
    }
    // Shows that plots were alive when counted; with none at all, the equal counts above would
    // prove nothing.
    EXPECT_GE(afterFirst, 17);
    ASSERT_TRUE(Generated(*generator, [&] {
        EXPECT_TRUE(QMetaObject::invokeMethod(generator.get(), "generatePreview"));
    }));
    EXPECT_EQ(resultText(), QStringLiteral("Preview generation succeeded!"));
    QPointer<NCReportPreviewWindow> window = ShownPreviewWindow();
    ASSERT_TRUE(window);
    EXPECT_GT(window->pageCount(), 1);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

} // namespace
} // namespace ReportGeneratorTests
