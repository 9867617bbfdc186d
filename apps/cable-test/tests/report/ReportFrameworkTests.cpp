/*
 * Exercises the report framework on three levels: a data source stepped and read without a report,
 * the choice of template and section order by measure mode, and a section generated into an
 * NCReport and printed to PDF. DfSource holds the rows, NamedRenderer paints the row its source
 * stands on, and RowsSection registers both with the report. They meet the template only through
 * names that begin with the section id, so SectionTemplate and RowsSection have to change
 * together. The printed result is read back as text, which needs the pdftotext tool on the
 * machine.
 */
#include "PdfText.h"

#include <ReportGeneration/AbstractDataSource.h>
#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>
#include <ReportGeneration/Generators/AbstractSectionGenerator.h>
#include <ReportGeneration/utils.h>
#include <RichTextEditor/MRichTextEdit.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <NCReport.h>
#include <NCReportGraphRenderer.h>
#include <Testing/LogCapture.h>

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <qwt_plot.h>

#include <gtest/gtest.h>

namespace ReportTests {
namespace {

struct DfRow
{
    // Not owned: the column test points it at a plot on its own stack. The section tests leave it
    // null, which works because NamedRenderer does not read it.
    QwtPlot *plot = nullptr;
    QString description;
};

// A section source with the columns Plot and SectionDescription, as the sections build them.
class DfSource : public ReportGeneration::AbstractDataSource<DfRow>
{
public:
    explicit DfSource(const QString &sectionId) : AbstractDataSource<DfRow>(sectionId, nullptr) {}
    int columnIndexByName(const QString &column) const override
    {
        // The position in this list is the column number that value(int) switches on, so both must
        // keep the same order. For the section "dfAnalysis", "dfAnalysisPlot" gives 0, and a bare
        // "Plot" gives -1.
        const QStringList columns{sectionId + QStringLiteral("Plot"),
                                  sectionId + QStringLiteral("SectionDescription")};
        return columns.indexOf(column);
    }
    QVariant value(const QString &column, bool *ok, int role) const override
    {
        const int index = columnIndexByName(column);
        // An unknown name ends here with an invalid value. Callers may pass a null ok, hence the
        // check before the write.
        if (index < 0) {
            if (ok)
                *ok = false;
            return QVariant();
        }
        return value(index, ok, role);
    }
    QVariant value(int column, bool *ok, int) const override
    {
        // Success is assumed first and taken back at the end for a column other than 0 and 1. Only
        // the column decides: a missing row still counts as ok.
        if (ok)
            *ok = true;
        // Copies the current row. Without rows this is expected to be a default DfRow, with a null
        // plot and an empty description.
        const DfRow row = currentData();
        if (column == 0)
            return ReportGeneration::PlotValue(row.plot);
        if (column == 1)
            return row.description;
        if (ok)
            *ok = false;
        return QVariant();
    }
    // These three expose the base class's position and boundary flags, so a test can tell a
    // refused step from one that moved.
    int record() const { return recno; }
    bool begins() const { return flagBegin; }
    bool ends() const { return flagEnd; }
};

TEST(ReportDataSource, StepsThroughItsRowsAsTheReportExpects)
{
    DfSource source(QStringLiteral("dfAnalysis"));
    EXPECT_EQ(source.dataSourceType(), NCReportDataSource::Custom);
    EXPECT_EQ(source.locationType(), NCReportDataSource::Static);
    // Rows have to be in place before open(), which is expected to fail on an empty source.
    source.rows = {DfRow{nullptr, QStringLiteral("a")}, DfRow{nullptr, QStringLiteral("b")},
                   DfRow{nullptr, QStringLiteral("c")}};
    ASSERT_TRUE(source.open());
    EXPECT_TRUE(source.isOpened());

    // Every record inside the rows is valid, the first included.
    for (int record : {0, 1, 2}) {
        ASSERT_TRUE(source.seek(record));
        EXPECT_TRUE(source.isValid()) << record;
        // The descriptions follow the record number: record 1 must read 'a' + 1, which is "b".
        // DfSource ignores the role, so -1 has no effect here.
        EXPECT_EQ(source.value(1, nullptr, -1).toString(), QString(QChar('a' + record)));
    }
    // The loop left the source on record 2, the last one. A refused next() and seeks to either
    // side of the range 0 to 2 must not move it from there.
    EXPECT_FALSE(source.hasNext());
    EXPECT_FALSE(source.next());
    EXPECT_EQ(source.record(), 2);
    EXPECT_TRUE(source.ends());
    EXPECT_FALSE(source.seek(3));
    EXPECT_FALSE(source.seek(-1));
    EXPECT_EQ(source.record(), 2);

    source.first();
    EXPECT_TRUE(source.hasNext());
    // Stepping back from the first record is expected to return true while the record stays 0,
    // unlike next(), which returns false on the last record.
    EXPECT_TRUE(source.previous());
    EXPECT_EQ(source.record(), 0);
    EXPECT_TRUE(source.begins());
    EXPECT_TRUE(source.next());
    EXPECT_FALSE(source.begins());
    // Closing must also rewind: the source stands on record 1 before this call and on 0 after it.
    EXPECT_TRUE(source.close());
    EXPECT_EQ(source.record(), 0);
    EXPECT_FALSE(source.isOpened());
}

TEST(ReportDataSource, WithoutRowsRefusesToOpenAndReadsTheEmptyRow)
{
    DfSource source(QStringLiteral("dfAnalysis"));
    EXPECT_FALSE(source.open());
    EXPECT_EQ(source.error()->errorMsg(), QStringLiteral("No data in dfAnalysis datasource"));
    EXPECT_EQ(source.error()->errorCode(), -1);
    // With no rows there is no last record, so the position becomes -1 and the source is not
    // valid.
    source.last();
    EXPECT_EQ(source.record(), -1);
    EXPECT_FALSE(source.isValid());
    bool ok = false;
    EXPECT_EQ(source.value(QStringLiteral("dfAnalysisSectionDescription"), &ok, -1).toString(),
              QString());
    // The column name is known, so ok is true although the text comes from an empty row.
    EXPECT_TRUE(ok);
}

TEST(ReportDataSource, ColumnsAreFoundByTheSectionPrefixedName)
{
    QwtPlot plot;
    DfSource source(QStringLiteral("dfAnalysis"));
    source.rows = {DfRow{&plot, QStringLiteral("description")}};
    ASSERT_TRUE(source.open());

    const QVariant byName = source.value(QStringLiteral("dfAnalysisPlot"), nullptr, -1);
    // The stored type must be exactly QwtPlot*, because value<QwtPlot *>() in the next check asks
    // for that type.
    EXPECT_STREQ(byName.typeName(), "QwtPlot*");
    EXPECT_EQ(byName.value<QwtPlot *>(), &plot);
    EXPECT_EQ(source.value(0, nullptr, -1).value<QwtPlot *>(), &plot);

    // Starts as true so that the following check proves the failed lookup cleared it.
    bool ok = true;
    EXPECT_FALSE(source.value(QStringLiteral("Plot"), &ok, -1).isValid());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(source.value(7, &ok, -1).isValid());
    EXPECT_FALSE(ok);
    EXPECT_EQ(source.columnIndexByName(QStringLiteral("dfAnalysisSectionDescription")), 1);
    EXPECT_EQ(source.columnIndexByName(QStringLiteral("SectionDescription")), -1);
}

TEST(ReportUtilities, MeasureModesChooseTemplateAndSectionOrder)
{
    const QStringList singleSide{
        QStringLiteral("testSetup"),    QStringLiteral("tdrCalibration"),
        QStringLiteral("pdTestResult"), QStringLiteral("pdLocationMapping"),
        QStringLiteral("dfAnalysis"),   QStringLiteral("conclusion"),
        QStringLiteral("appendix")};
    const QStringList vlf{
        QStringLiteral("testSetup"),         QStringLiteral("tdrCalibration"),
        QStringLiteral("vlfTestResult"),     QStringLiteral("vlfPatternTestResult"),
        QStringLiteral("pdLocationMapping"), QStringLiteral("conclusion"),
        QStringLiteral("appendix")};
    // Modes 1 and 5 share the single side report and mode 3 has its own. Modes 0, 2 and 4 have no
    // template and must yield an empty section list as well.
    const struct
    {
        int mode;
        QString templateName;
        QStringList sections;
    } cases[] = {
        {0, QString(), {}},
        {1, QStringLiteral(":/Pellwick/Report/SingleSideReport.ncr"), singleSide},
        {2, QString(), {}},
        {3, QStringLiteral(":/Pellwick/Report/VlfReport.ncr"), vlf},
        {4, QString(), {}},
        {5, QStringLiteral(":/Pellwick/Report/SingleSideReport.ncr"), singleSide},
    };
    for (const auto &row : cases) {
        // A new capture for each row keeps the warning of one mode from being counted for the
        // next.
        Testing::LogCapture capture;
        EXPECT_EQ(ReportGeneration::utils::GetReportTemplateFileName(row.mode), row.templateName)
            << row.mode;
        EXPECT_EQ(ReportGeneration::utils::GetSectionIds(row.mode), row.sections) << row.mode;
        const QString warning =
            QStringLiteral("ReportGeneration::utils::GetReportTemplateFileName() no report file "
                           "template for measuremode=") +
            CommonDRELM::DAC::utils::ConvertDacDeviceModeToString(
                static_cast<CommonDRELM::DAC::DacDeviceMode>(row.mode));
        // Checks both directions: a mode without a template must log this warning, and a mode with
        // one must not.
        EXPECT_EQ(capture.contains(warning), row.templateName.isEmpty()) << row.mode;
    }
}

// Paints its id and the current row of its source.
class NamedRenderer : public NCReportGraphRenderer
{
public:
    // Keeps only the pointer, so the source has to outlive the renderer. In RowsSection both are
    // members of the same object.
    explicit NamedRenderer(NCReportDataSource *source) : m_source(source) {}
    void paintItem(QPainter *painter, NCReportOutput *, const QRectF &rect,
                   const QString &) override
    {
        painter->drawRect(rect);
        // The row is drawn as text so that it can be found in the PDF. The first row of the DF
        // section prints "dfAnalysisPlotRenderer row 0", which shows both the registered id and
        // the source's position while painting.
        painter->drawText(rect, Qt::AlignCenter,
                          QStringLiteral("%1 row %2").arg(id()).arg(m_source->currentRow()));
    }

private:
    NCReportDataSource *m_source;
};

// A section with rows and a plot renderer, as the DF analysis section builds them.
class RowsSection : public ReportGeneration::Generators::AbstractSectionGenerator
{
public:
    RowsSection(NCReport *report, const QString &sectionId, const QStringList &descriptions)
        : AbstractSectionGenerator(report, nullptr, sectionId, nullptr)
        , source(sectionId)
        , renderer(&source)
        , descriptions(descriptions)
    {}
    QString getTitle() const override { return QStringLiteral("Rows"); }
    QString getComment() override
    {
        // The cast is unchecked and relies on the editor widget being this form. The PDF test
        // confirms the type with qobject_cast, and also that repeated calls return the same
        // widget, so the text typed there is the text read here.
        return static_cast<ReportGeneration::AbstractSectionGeneratorEditorFormWidget *>(
                   getEditorWidget())
            ->getCommentHtml();
    }

    DfSource source;
    NamedRenderer renderer;
    // Counts the clearData() calls, one being expected per generation.
    int clears = 0;

protected:
    bool generateDetail() override
    {
        // The id must equal the datasource id in the template, "dfAnalysisDS" for the section
        // "dfAnalysis". The renderer's name gets the section id in front too, giving the graph's
        // classID "dfAnalysisPlotRenderer".
        source.setID(getSectionId() + QStringLiteral("DS"));
        registerRenderer(&renderer, QStringLiteral("PlotRenderer"));
        // Rows are appended, not replaced. Generating twice with two descriptions would leave four
        // rows if clearData() did not run in between.
        for (const QString &description : descriptions)
            source.rows.append(DfRow{nullptr, description});
        // The report receives the address of a member, so the section must stay alive while the
        // report runs.
        getReport()->addCustomDataSource(&source);
        return !getReport()->hasError();
    }
    void clearData() override
    {
        ++clears;
        source.rows.clear();
    }

private:
    QStringList descriptions;
};

// A minimal report with one detail bound to the section's source: the description on the left, the
// graph on the right. The comment parameter sits in the group footer, so it prints after the rows.
QByteArray SectionTemplate()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<NCReport version=\"2.12.2\" name=\"Section\" type=\"report\"><options/>"
        "<datasources><datasource id=\"dfAnalysisDS\" type=\"custom\" source=\"static\">"
        "dfAnalysisDS</datasource></datasources><variables/>"
        "<pageheader height=\"5\"/><pagefooter height=\"5\"/><reportheader height=\"0\"/>"
        "<details><detail id=\"DFAnalysisSection\" datasource=\"dfAnalysisDS\" height=\"20\">"
        "<items><field resource=\"datasource\" posX=\"0\" posY=\"0\" width=\"80\" height=\"6\">"
        "dfAnalysisSectionDescription</field><graph classID=\"dfAnalysisPlotRenderer\" "
        "posX=\"90\" posY=\"0\" width=\"80\" height=\"15\"/></items>"
        "<groups><group id=\"Group0\" groupExp=\"\"><groupheader height=\"0\"/>"
        "<groupfooter height=\"10\"><text resource=\"param\" posX=\"0\" posY=\"0\" width=\"150\" "
        "height=\"6\">dfAnalysisComment</text></groupfooter></group></groups></detail></details>"
        "</NCReport>");
}

TEST(ReportSectionGenerator, RowsRendererAndCommentReachTheReport)
{
    QTemporaryDir folder;
    NCReport report;
    QBuffer definition;
    definition.setData(SectionTemplate());
    definition.open(QIODevice::ReadOnly);
    report.setReportDefinition(definition);
    ASSERT_FALSE(report.hasError()) << report.lastErrorMsg().toStdString();

    RowsSection section(&report, QStringLiteral("dfAnalysis"),
                        {QStringLiteral("first row"), QStringLiteral("second row")});
    auto *page = qobject_cast<ReportGeneration::AbstractSectionGeneratorEditorFormWidget *>(
        section.getEditorWidget());
    ASSERT_TRUE(page);
    EXPECT_EQ(section.getEditorWidget(), page);
    // The comment is entered before generate(), because generation is what copies it into the
    // report parameter.
    page->getEditor()->setHtml(QStringLiteral("<p>operator <b>remark</b></p>"));

    ASSERT_TRUE(section.generate());
    ASSERT_TRUE(section.generate()); // a second generation starts from empty rows
    EXPECT_EQ(section.clears, 2);
    EXPECT_EQ(section.source.rows.size(), 2);
    EXPECT_EQ(section.renderer.id(), QStringLiteral("dfAnalysisPlotRenderer"));
    EXPECT_EQ(report.parameter(QStringLiteral("dfAnalysisComment")).toString(),
              page->getCommentHtml());

    const QString pdf = folder.filePath(QStringLiteral("section.pdf"));
    ASSERT_TRUE(report.runReportToPDF(pdf)) << report.lastErrorMsg().toStdString();
    // Each search starts behind the previous match, so renderer row 0 must print between the two
    // descriptions. "operator remark" matches only when the HTML is printed as formatted text,
    // without its tags.
    EXPECT_TRUE(InOrder(
        PdfText(pdf), {QStringLiteral("first row"), QStringLiteral("dfAnalysisPlotRenderer row 0"),
                       QStringLiteral("second row"), QStringLiteral("dfAnalysisPlotRenderer row 1"),
                       QStringLiteral("operator remark")}))
        << PdfText(pdf).toStdString();
}

TEST(ReportSectionGenerator, FailingPhaseIsLoggedWithTheReportError)
{
    NCReport report;
    report.setReportFile(QStringLiteral("/nonexistent/template.ncr"));
    // The report is already in error before the section starts, so its first phase has to fail.
    ASSERT_TRUE(report.hasError());
    RowsSection section(&report, QStringLiteral("dfAnalysis"), {QStringLiteral("row")});
    // Created after the section, right before generate(), so that the single message expected
    // below comes from the generation.
    Testing::LogCapture capture;

    EXPECT_FALSE(section.generate());
    const QList<Testing::LogCapture::Message> messages = capture.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first().text,
              QStringLiteral("AbstractSectionGenerator::generate() - section dfAnalysis header "
                             "generation failed: ") +
                  report.lastErrorMsg());
    EXPECT_EQ(messages.first().context.module, QStringLiteral("Pellwick"));
    // No rows and no comment parameter remain, so the failed header phase left nothing of the
    // later phases behind.
    EXPECT_TRUE(section.source.rows.isEmpty());
    EXPECT_FALSE(report.parameter(QStringLiteral("dfAnalysisComment")).isValid());
}

TEST(ReportSectionGenerator, EmptyCommentIsStillAdded)
{
    NCReport report;
    RowsSection section(&report, QStringLiteral("conclusion"), {QStringLiteral("row")});
    ASSERT_TRUE(section.generate());
    const QVariant comment = report.parameter(QStringLiteral("conclusionComment"));
    // An absent parameter would be an invalid QVariant with another type, so this check proves the
    // parameter was added. The text itself need not be empty; it only must not hold a remark.
    EXPECT_EQ(comment.userType(), QMetaType::QString);
    EXPECT_FALSE(comment.toString().contains(QStringLiteral("remark")));
}

} // namespace
} // namespace ReportTests
