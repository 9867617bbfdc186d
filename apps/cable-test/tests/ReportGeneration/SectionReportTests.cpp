// The sections on an opened test filling the module's two report templates into PDF files.
#include "ReportSectionTestSupport.h"

#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>
#include <ReportGeneration/Generators/AppendixSectionGenerator.h>
#include <ReportGeneration/Generators/ConclusionSectionGenerator.h>
#include <ReportGeneration/Generators/DFAnalysisSectionGenerator.h>
#include <ReportGeneration/Generators/PDLocationMappingSectionGenerator.h>
#include <ReportGeneration/Generators/PDTestResultSectionGenerator.h>
#include <ReportGeneration/Generators/VlfAnalysisSectionGenerator.h>
#include <ReportGeneration/Generators/VlfPatternTestResultSectionGenerator.h>
#include <RichTextEditor/MRichTextEdit.h>

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <vector>

namespace ReportSectionTests {
namespace {

using ReportGeneration::Generators::AbstractSectionGenerator;
using ReportGeneration::Generators::AppendixSectionGenerator;
using ReportGeneration::Generators::ConclusionSectionGenerator;
using ReportGeneration::Generators::DFAnalysisSectionGenerator;
using ReportGeneration::Generators::PDLocationMappingSectionGenerator;
using ReportGeneration::Generators::PDTestResultSectionGenerator;
using ReportGeneration::Generators::VlfAnalysisSectionGenerator;
using ReportGeneration::Generators::VlfPatternTestResultSectionGenerator;

// One row for the sections built elsewhere; every column reads as its name.
class StandInSource : public ReportGeneration::AbstractDataSource<QString>
{
public:
    // Used for testSetup and tdrCalibration, whose details then have a row to print without a
    // generator. The suffix turns the section id into the template's source id, as in
    // tdrCalibrationDS.
    explicit StandInSource(const QString &sectionId)
        : AbstractDataSource<QString>(sectionId, nullptr)
    {
        setID(sectionId + QStringLiteral("DS"));
        rows << sectionId;
    }
    QVariant value(const QString &column, bool *ok, int) const override
    {
        if (ok)
            *ok = true;
        return column;
    }
    QVariant value(int, bool *ok, int) const override
    {
        if (ok)
            *ok = false;
        return QVariant();
    }
};

using SectionReportTest = ReportSectionTest;

TEST_F(SectionReportTest, SectionsFillBothTemplatesAndOnlySingleSideShowsTheAppendix)
{
    // A failed assertion inside a helper only leaves the helper, so the wrapper is needed to end
    // the test when the module doesn't load. The recorder below creates its diagram from this
    // module.
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    // One shot on each of the three cores; the expected texts further down name phases L1 and L3,
    // so the cores have to keep these names.
    open(QStringLiteral("dac_mode"), TestCable(500.0, 3), ShotsOnCores({"L1", "L2", "L3"}));
    const auto overview =
        recorder->createDiagram(nullptr, QStringLiteral("DrelmDacResultsDetailsDiagramFrequency"),
                                QUuid::createUuid().toString(), {});
    // The one diagram is offered under both keys. Later calls of informationSource return the same
    // object, so the sections of both templates work with this provider.
    informationSource()->addDiagramProvider([overview] {
        return ReportInformationSource::Diagrams{
            {QStringLiteral("DacVlfOverviewDiagram"), overview},
            {QStringLiteral("DacVlfDetailsDiagram"), overview}};
    });
    // Runs once for both reports, after the provider has been added and before the first section
    // is built.
    informationSource()->updateDiagramsAndWidgets();

    // Looked for as one ordered sequence in both reports: it must be found in the single side PDF
    // and must not be found in the VLF one.
    const QStringList appendix{QStringLiteral("Recommendations for test results"),
                               QStringLiteral("Crosslinked Polyethylene (XLPE)"),
                               QStringLiteral("100 pC"), QStringLiteral("5000 pC")};
    // The VLF case has an appendix section as well. Its generate must succeed like the others,
    // while the checks on the finished PDF show that the template prints nothing of it.
    const struct
    {
        const char *templateName;
        QList<QPair<QString, QString>> sections; // section id, heading parameter
        QStringList texts;                       // in reading order
        bool withAppendix;
        int detailsPlots; // plots with the bottom axis U/U0
    } cases[] = {
        {":/Pellwick/Report/SingleSideReport.ncr",
         {{"pdTestResult", "globalPDTestResult"},
          {"pdLocationMapping", "globalPDMappingResult"},
          {"dfAnalysis", "globalDFResult"},
          {"conclusion", "globalConclusion"},
          {"appendix", "globalAppendix"}},
         {"PD Test Results: PRPDA/PD Detection", "Analysis area from 0",
          "PD Test Results: PD Location Mapping", "Frequency for Phase L1",
          "Approx. Tan delta (Cable) for Phase L3", "Conclusion", "Appendix"},
         true,
         12},
        {":/Pellwick/Report/VlfReport.ncr",
         {{"vlfTestResult", "globalVlfTestResult"},
          {"vlfPatternTestResult", "globalVlfPatternTestResult"},
          {"pdLocationMapping", "globalPDMappingResult"},
          {"conclusion", "globalConclusion"},
          {"appendix", "globalAppendix"}},
         {"VLF Test Results: Voltage over Time Diagram", "Complete measurement overview",
          "Detailed measurement values", "VLF Test Results: PRPDA/PD Detection",
          "PD Test Results: PD Location Mapping", "Conclusion"},
         false,
         2},
    };
    QTemporaryDir folder;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.templateName);
        NCReport pdfReport;
        pdfReport.setReportFile(QString::fromLatin1(row.templateName));
        ASSERT_FALSE(pdfReport.hasError()) << pdfReport.lastErrorMsg().toStdString();
        StandInSource testSetup(QStringLiteral("testSetup"));
        StandInSource calibration(QStringLiteral("tdrCalibration"));
        pdfReport.addCustomDataSource(&testSetup);
        pdfReport.addCustomDataSource(&calibration);
        // Keeps the generators, and with them the data sources they own, alive until the PDF has
        // been written.
        std::vector<std::unique_ptr<AbstractSectionGenerator>> sections;
        for (const auto &[id, heading] : row.sections) {
            ReportInformationSource *information = informationSource();
            // The id picks the generator class. The last branch takes whatever is left, which for
            // the cases above is only vlfPatternTestResult, so a new section id needs a branch of
            // its own before it.
            if (id == QLatin1String("pdTestResult"))
                sections.push_back(std::make_unique<PDTestResultSectionGenerator>(
                    &pdfReport, information, id, nullptr));
            else if (id == QLatin1String("pdLocationMapping"))
                sections.push_back(std::make_unique<PDLocationMappingSectionGenerator>(
                    &pdfReport, information, id, nullptr));
            else if (id == QLatin1String("dfAnalysis"))
                sections.push_back(std::make_unique<DFAnalysisSectionGenerator>(
                    &pdfReport, information, id, nullptr));
            else if (id == QLatin1String("conclusion")) {
                sections.push_back(std::make_unique<ConclusionSectionGenerator>(
                    &pdfReport, information, id, nullptr));
                // An empty conclusion is left out.
                auto *page =
                    qobject_cast<ReportGeneration::AbstractSectionGeneratorEditorFormWidget *>(
                        sections.back()->getEditorWidget());
                // The cast gives null for a widget of another type, so this has to be checked
                // before the page is used.
                ASSERT_TRUE(page);
                // The text has to be in the editor before generate is called below. It isn't
                // searched for in the PDF itself; it keeps the section, and so the expected
                // heading "Conclusion", in the report.
                page->getEditor()->setHtml(QStringLiteral("<p>Fit for service.</p>"));
            } else if (id == QLatin1String("appendix"))
                sections.push_back(std::make_unique<AppendixSectionGenerator>(
                    &pdfReport, information, id, nullptr));
            else if (id == QLatin1String("vlfTestResult"))
                sections.push_back(std::make_unique<VlfAnalysisSectionGenerator>(
                    &pdfReport, information, id, nullptr));
            else
                sections.push_back(std::make_unique<VlfPatternTestResultSectionGenerator>(
                    &pdfReport, information, id, nullptr));
            // The headings come from the generators' own titles, so the expected texts below
            // change when a title does.
            pdfReport.addParameter(heading, sections.back()->getTitle());
            // Each section has to be generated before the report runs; a failure stops the test
            // and names the section.
            ASSERT_TRUE(sections.back()->generate()) << id.toStdString();
        }
        const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
        ASSERT_TRUE(pdfReport.runReportToPDF(pdf)) << pdfReport.lastErrorMsg().toStdString();
        const QString text = PdfText(pdf);
        // A copy to look at; runs in parallel may replace it.
        const QString output =
            Testing::BuildPath(QStringLiteral("test-output/PellwickReportSectionTests"));
        QDir().mkpath(output);
        // Named after the template, so the two reports don't replace each other:
        // SingleSideReport.pdf and VlfReport.pdf.
        const QString copy = output + QLatin1Char('/') +
                             QFileInfo(QString::fromLatin1(row.templateName)).baseName() +
                             QStringLiteral(".pdf");
        // QFile::copy doesn't overwrite an existing file, so an older copy has to go first.
        // Neither result is checked, so trouble with the copy doesn't fail the test.
        QFile::remove(copy);
        QFile::copy(pdf, copy);
        EXPECT_TRUE(InOrder(text, row.texts)) << text.toStdString();
        EXPECT_EQ(InOrder(text, appendix), row.withAppendix) << text.toStdString();
        // A second mark of the appendix, outside the ordered sequence, so a partly printed
        // appendix in the VLF report is noticed too.
        EXPECT_EQ(text.contains(QStringLiteral("Cable Terminal")), row.withAppendix);
        // The plots are painted: their axis titles are in the text.
        EXPECT_EQ(text.count(QStringLiteral("U/U0")), row.detailsPlots);
        // One bound serves both cases, since both have the pdLocationMapping section and the same
        // test with three cores.
        EXPECT_GE(text.count(QStringLiteral("Distance from near End")), 3);
    }
}

} // namespace
} // namespace ReportSectionTests
