/*
 * Runs the NCReport engine end to end: templates are put together as XML text, loaded through a
 * QBuffer and run to a PDF or a preview, and the result is read back with the poppler tools
 * wrapped in PdfText.h. Small builder functions nest into each other, fields and texts into
 * details and details into a whole template, so a test states just what it varies. RowsSource
 * supplies rows and RecordingRenderer notes how it is called; both belong to the test, which
 * registers them by pointer before a run and keeps them alive during it. Further tests cover runs
 * started through the event loop, reports deleted during a run, refused templates and preview
 * pages shown after the sources are gone.
 */
#include "PdfText.h"

#include <Testing/Helpers.h>

#include <NCReport.h>
#include <NCReportDataSource.h>
#include <NCReportGraphRenderer.h>
#include <NCReportOutput.h>
#include <NCReportPreviewWindow.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>

#include <gtest/gtest.h>

namespace ReportTests {
namespace {

// Rows of text in one column "<id>Name", stepping as the section data sources do.
class RowsSource : public NCReportDataSource
{
public:
    // The id has to end in two characters that can be dropped, as in "rowsDS": the column name and
    // the error text are both built from the rest.
    RowsSource(const QString &id, const QStringList &rows) : m_rows(rows) { setID(id); }
    int rowCount() const override { return m_rows.size(); }
    // An empty list refuses to open and leaves an error that the run passes on: "dfAnalysisDS"
    // gives "No data in dfAnalysis datasource". Otherwise the source stands on row 0 right after
    // opening, without a call of next().
    bool open() override
    {
        if (m_rows.isEmpty()) {
            error()->setError(QStringLiteral("No data in %1 datasource").arg(id().chopped(2)), -1);
            return false;
        }
        recno = 0;
        setOpened(true);
        return true;
    }
    bool close() override
    {
        recno = 0;
        setOpened(false);
        return true;
    }
    bool first() override
    {
        recno = 0;
        return true;
    }
    bool last() override
    {
        recno = m_rows.size() - 1;
        return true;
    }
    // Moves first and tests afterwards. With three rows, the calls from row 0 give rows 1 and 2
    // and true; the third call goes back to row 2, sets flagEnd and returns false, so the last row
    // can still be read after the end.
    bool next() override
    {
        if (++recno < m_rows.size())
            return true;
        recno = m_rows.size() - 1;
        flagEnd = true;
        return false;
    }
    // Stays at row 0 when called there, and still returns true.
    bool previous() override
    {
        recno = qMax(0, recno - 1);
        return true;
    }
    bool hasNext() override { return recno < m_rows.size() - 1; }
    // An index out of range leaves the current row as it was.
    bool seek(int index) override
    {
        if (index < 0 || index >= m_rows.size())
            return false;
        recno = index;
        return true;
    }
    int size() const override { return m_rows.size(); }
    // ok tells whether the column exists, not whether there is a row: column 0 sets it to true
    // even when the current row is out of range and the value returned is invalid. Callers may
    // pass null for ok.
    QVariant value(int column, bool *ok, int) const override
    {
        if (ok)
            *ok = column == 0;
        return column == 0 && recno >= 0 && recno < m_rows.size() ? m_rows.at(recno) : QVariant();
    }
    // Turns the name into a column number: for the id "rowsDS" only "rowsName" is column 0.
    // Another name becomes -1, which gives an invalid value and ok false.
    QVariant value(const QString &column, bool *ok, int role) const override
    {
        return value(column == id().chopped(2) + QLatin1String("Name") ? 0 : -1, ok, role);
    }
    bool isValid() const override { return recno >= 0 && recno < m_rows.size(); }

private:
    QStringList m_rows;
};

// Records what each call received; shared so that it outlives the renderer.
struct RendererCalls
{
    // The lists grow together, one entry per paintItem() call, so equal indexes belong to the same
    // call.
    QList<QSizeF> sizesMM;
    QList<int> rows;
    QList<int> outputs;
    QStringList itemTexts;
};

// Notes size, row, output kind and item text of each call and prints "plot of" with the row
// number, so that the painted result can also be found in the PDF text.
class RecordingRenderer : public NCReportGraphRenderer
{
public:
    RecordingRenderer(const QString &id, NCReportDataSource *source,
                      std::shared_ptr<RendererCalls> calls)
        : m_source(source), m_calls(std::move(calls))
    {
        setID(id);
    }
    void paintItem(QPainter *painter, NCReportOutput *output, const QRectF &rect,
                   const QString &itemData) override
    {
        // Converts device dots to millimetres, so sizes can be compared with the template's: at
        // 254 dpi there are 10 dots per mm, and a rectangle 400 dots wide is 40 mm. The horizontal
        // resolution serves for both directions.
        const double dotsPerMM = painter->device()->logicalDpiX() / 25.4;
        m_calls->sizesMM << rect.size() / dotsPerMM;
        // Read from the source while painting, which shows whether the engine paints each row
        // before it steps on.
        m_calls->rows << m_source->currentRow();
        m_calls->outputs << output->output();
        m_calls->itemTexts << itemData;
        painter->drawText(rect, QStringLiteral("plot of %1").arg(m_source->currentRow()));
    }

private:
    // Not owned; the source has to live as long as paintItem() may be called.
    NCReportDataSource *m_source;
    std::shared_ptr<RendererCalls> m_calls;
};

// Row, group header and group footer are 8 mm high each, also when their content is empty; the
// page break test counts in these zones. The parts are inserted without XML escaping, since items,
// header and footer are themselves XML. The arg() overload with several strings replaces all
// markers in one pass, so a marker inside an inserted part is left alone.
QString Detail(const QString &id, const QString &source, const QString &attributes,
               const QString &items, const QString &header, const QString &footer)
{
    return QStringLiteral("<detail id=\"%1\" datasource=\"%2\" height=\"8\" %3>"
                          "<items>%4</items><groups><group id=\"Group0\" groupExp=\"\">"
                          "<groupheader height=\"8\">%5</groupheader>"
                          "<groupfooter height=\"8\">%6</groupfooter></group></groups></detail>")
        .arg(id, source, attributes, items, header, footer);
}

// Not escaped either, which lets a caller pass a CDATA section with rich text.
QString StaticText(const QString &text)
{
    return QStringLiteral("<text resource=\"static\" posX=\"0\" posY=\"0\" width=\"150\" "
                          "height=\"6\">%1</text>")
        .arg(text);
}

// The resource says where the name is looked up; the tests use datasource, param and sysvar. The x
// position lets two fields stand side by side, 60 mm wide each.
QString Field(const QString &resource, const QString &name, double x = 0)
{
    return QStringLiteral("<field resource=\"%1\" posX=\"%3\" posY=\"0\" width=\"60\" "
                          "height=\"6\">%2</field>")
        .arg(resource, name)
        .arg(x);
}

// An A4 template with PAGEHEAD at the top and the page number at the bottom of each page. Margins
// and page bands of 10 mm each leave a body from 20 mm to 277 mm, 257 mm high; on the first page
// the report header takes 10 mm more. Tests that cut pages or count rows depend on these numbers,
// and the refusal tests replace pieces of this text literally.
QByteArray Template(const QString &dataSources, const QString &details,
                    const QString &reportHeader = QString())
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                          "<NCReport version=\"2.12.2\" name=\"Test\" type=\"report\"><options>"
                          "<pagesize width=\"210.000\" height=\"297.000\">A4</pagesize>"
                          "<topmargin>10</topmargin><bottommargin>10</bottommargin>"
                          "<leftmargin>15</leftmargin><rightmargin>15</rightmargin>"
                          "<fontname>Arial</fontname><fontsize>10</fontsize></options>"
                          "<datasources>%1</datasources><variables/>"
                          "<pageheader height=\"10\">%4</pageheader>"
                          "<pagefooter height=\"10\">%5</pagefooter>"
                          "<reportheader height=\"10\">%3</reportheader>"
                          "<details>%2</details></NCReport>")
        .arg(dataSources, details, reportHeader, StaticText(QStringLiteral("PAGEHEAD")),
             Field(QStringLiteral("sysvar"), QStringLiteral("pageno"), 100))
        .toUtf8();
}

// Declares the source only. The rows come from an object registered under the same id with
// addCustomDataSource(); without one the detail prints nothing.
QString CustomSource(const QString &id)
{
    return QStringLiteral("<datasource id=\"%1\" type=\"custom\" openRole=\"begin\" "
                          "source=\"static\">%1</datasource>")
        .arg(id);
}

// One report and one temporary folder per test. The folder is declared first and so destroyed
// last, after the report that wrote into it.
class ReportEngineRun : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    void load(const QByteArray &definition)
    {
        // The buffer ends with this function, and the runs that follow do without it.
        QBuffer buffer;
        buffer.setData(definition);
        buffer.open(QIODevice::ReadOnly);
        m_report.setReportDefinition(buffer);
        ASSERT_FALSE(m_report.hasError()) << m_report.lastErrorMsg().toStdString();
    }
    // The same path for each run of a test, so a later run replaces the file of an earlier one.
    QString pdfPath() const { return m_folder.filePath(QStringLiteral("report.pdf")); }

    QTemporaryDir m_folder;
    NCReport m_report;
};

TEST_F(ReportEngineRun, DetailPrintsHeaderEachRowInOrderAndFooter)
{
    load(Template(CustomSource(QStringLiteral("rowsDS")),
                  Detail(QStringLiteral("Rows"), QStringLiteral("rowsDS"), QString(),
                         Field(QStringLiteral("datasource"), QStringLiteral("rowsName")),
                         StaticText(QStringLiteral("GROUPHEAD")),
                         StaticText(QStringLiteral("GROUPFOOT"))),
                  Field(QStringLiteral("param"), QStringLiteral("title"))));
    RowsSource rows(QStringLiteral("rowsDS"),
                    {QStringLiteral("alpha"), QStringLiteral("bravo"), QStringLiteral("charlie")});
    m_report.addCustomDataSource(&rows);
    m_report.addParameter(QStringLiteral("title"), QStringLiteral("first title"));
    // The same name a second time: the later value wins, and the first one must not appear in the
    // output.
    m_report.addParameter(QStringLiteral("title"), QStringLiteral("REPORTTITLE"));
    QSignalSpy progress(&m_report, &NCReport::sectionProgress);
    QSignalSpy ends(&m_report, &NCReport::reportEnds);

    ASSERT_TRUE(m_report.runReportToPDF(pdfPath())) << m_report.lastErrorMsg().toStdString();

    const QString text = PdfText(pdfPath());
    // The closing "1" is the page number in the page footer, so it has to come after the group
    // footer.
    EXPECT_TRUE(InOrder(text, {QStringLiteral("PAGEHEAD"), QStringLiteral("REPORTTITLE"),
                               QStringLiteral("GROUPHEAD"), QStringLiteral("alpha"),
                               QStringLiteral("bravo"), QStringLiteral("charlie"),
                               QStringLiteral("GROUPFOOT"), QStringLiteral("1")}))
        << text.toStdString();
    // InOrder() accepts repeated text, so a row printed twice is caught here.
    EXPECT_EQ(text.count(QStringLiteral("alpha")), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("first title")));
    // One progress signal for one detail.
    EXPECT_EQ(progress.count(), 1);
    EXPECT_EQ(ends.count(), 1);
    EXPECT_TRUE(m_report.reportDone());
    EXPECT_EQ(m_report.output()->output(), NCReportOutput::Pdf);
    // The template's Arial is a free metric-compatible face, embedded.
    const QString fonts = RunPdfTool(QStringLiteral("pdffonts"), {pdfPath()});
    // pdffonts prints a table with three yes/no columns at the end of the name, type and encoding:
    // embedded, subset and unicode. The first capture is therefore the embedded flag. The
    // multiline option lets ^ match at each line rather than at the start of the output only.
    const QRegularExpression embedded(
        QStringLiteral("^LiberationSans\\S*\\s.*\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = embedded.match(fonts);
    ASSERT_TRUE(match.hasMatch()) << fonts.toStdString();
    EXPECT_EQ(match.captured(1), QStringLiteral("yes")) << fonts.toStdString();
}

TEST_F(ReportEngineRun, MissingParameterPrintsEmpty)
{
    // Two fields side by side in the report header. The one printed proves that the header was
    // reached, so the lack of the other is no accident, and its name must not be printed in place
    // of the value.
    load(Template(QString(), QString(),
                  Field(QStringLiteral("param"), QStringLiteral("absent")) +
                      Field(QStringLiteral("param"), QStringLiteral("present"), 100)));
    m_report.addParameter(QStringLiteral("present"), QStringLiteral("THERE"));
    ASSERT_TRUE(m_report.runReportToPDF(pdfPath()));
    const QString text = PdfText(pdfPath());
    EXPECT_TRUE(text.contains(QStringLiteral("THERE")));
    EXPECT_FALSE(text.contains(QStringLiteral("absent")));
}

TEST_F(ReportEngineRun, DetailsMarkedNewPageStartPages)
{
    const QString sources =
        CustomSource(QStringLiteral("oneDS")) + CustomSource(QStringLiteral("twoDS"));
    load(Template(
        sources,
        Detail(QStringLiteral("One"), QStringLiteral("oneDS"), QStringLiteral("newPage=\"true\""),
               Field(QStringLiteral("datasource"), QStringLiteral("oneName")), {}, {}) +
            Detail(QStringLiteral("Two"), QStringLiteral("twoDS"),
                   QStringLiteral("newPage=\"true\""),
                   Field(QStringLiteral("datasource"), QStringLiteral("twoName")), {}, {}),
        StaticText(QStringLiteral("FRONT"))));
    RowsSource one(QStringLiteral("oneDS"), {QStringLiteral("ONEROW")});
    RowsSource two(QStringLiteral("twoDS"), {QStringLiteral("TWOROW")});
    m_report.addCustomDataSource(&one);
    m_report.addCustomDataSource(&two);
    ASSERT_TRUE(m_report.runReportToPDF(pdfPath()));

    // The report header keeps the first page to itself, because the first detail starts a page as
    // well; with the second detail that makes three.
    EXPECT_EQ(PdfPageCount(pdfPath()), 3);
    // pdftotext ends each page with a form feed, so three pages split into four parts, the last
    // one empty. Hence at least three are asked for, not exactly three.
    const QStringList pages = PdfText(pdfPath()).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("FRONT")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("ONEROW")));
    EXPECT_TRUE(InOrder(
        pages.at(2), {QStringLiteral("PAGEHEAD"), QStringLiteral("TWOROW"), QStringLiteral("3")}));
}

// A group footer that does not fit below the last row takes that row with it to the next page,
// and a heading that fits but not with the first row below it goes on with that row: no page
// ends with a heading or begins with a footer alone.
TEST_F(ReportEngineRun, HeadingsStayWithTheFirstRowAndFootersWithTheLast)
{
    // Below the report header a page body holds 30 zones of 8 mm.
    const struct
    {
        // With 29 rows, heading and rows fill the 30 zones and the footer no longer fits, so r29
        // goes with it to page 2. With 27 rows, heading, rows and footer take 29 zones; the one
        // left would hold BHEAD but not s01 as well, so both move on. The 30 come from 247 mm of
        // body below the report header: 30 times 8 is 240.
        int firstRows;
        bool second;
        QStringList firstPageEnd;
        QStringList secondPageStart;
    } cases[] = {
        {29, false, {"r28"}, {"PAGEHEAD", "r29", "AFOOT"}},
        {27, true, {"r27", "AFOOT"}, {"PAGEHEAD", "BHEAD", "s01"}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.firstRows);
        // A new report for each case, so no source of the case before is still registered.
        NCReport report;
        QBuffer buffer;
        buffer.setData(Template(
            CustomSource(QStringLiteral("rDS")) + CustomSource(QStringLiteral("sDS")),
            Detail(QStringLiteral("A"), QStringLiteral("rDS"), QString(),
                   Field(QStringLiteral("datasource"), QStringLiteral("rName")),
                   StaticText(QStringLiteral("AHEAD")), StaticText(QStringLiteral("AFOOT"))) +
                Detail(QStringLiteral("B"), QStringLiteral("sDS"), QString(),
                       Field(QStringLiteral("datasource"), QStringLiteral("sName")),
                       StaticText(QStringLiteral("BHEAD")), StaticText(QStringLiteral("BFOOT"))),
            StaticText(QStringLiteral("FRONT"))));
        buffer.open(QIODevice::ReadOnly);
        report.setReportDefinition(buffer);
        ASSERT_FALSE(report.hasError()) << report.lastErrorMsg().toStdString();
        QStringList first;
        // Two digits with a leading zero, r01 to r29, so no row name is part of another.
        for (int index = 1; index <= row.firstRows; ++index)
            first << QStringLiteral("r%1").arg(index, 2, 10, QLatin1Char('0'));
        RowsSource rows(QStringLiteral("rDS"), first);
        RowsSource second(QStringLiteral("sDS"), {QStringLiteral("s01")});
        report.addCustomDataSource(&rows);
        // Unregistered in the first case, which makes detail B print nothing there.
        if (row.second)
            report.addCustomDataSource(&second);
        ASSERT_TRUE(report.runReportToPDF(pdfPath())) << report.lastErrorMsg().toStdString();

        const QStringList pages = PdfText(pdfPath()).split(QLatin1Char('\f'));
        ASSERT_GE(pages.size(), 2);
        QStringList firstPage = pages.at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The page number is the last line of page 1. Without it, the list ends with the last line
        // of the body, which is what the case describes.
        firstPage.removeAll(QStringLiteral("1"));
        // Compares as many lines from the end as the case lists, and below as many from the start
        // of page 2.
        EXPECT_EQ(firstPage.mid(firstPage.size() - row.firstPageEnd.size()), row.firstPageEnd)
            << pages.at(0).toStdString();
        const QStringList secondPage = pages.at(1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(secondPage.mid(0, row.secondPageStart.size()), row.secondPageStart)
            << pages.at(1).toStdString();
    }
}

// The failed open() reaches the caller with the text the source set. The run still signals its end
// once, and no file is left at the path.
TEST_F(ReportEngineRun, SourceThatRefusesToOpenEndsTheRunWithItsError)
{
    load(Template(CustomSource(QStringLiteral("dfAnalysisDS")),
                  Detail(QStringLiteral("DF"), QStringLiteral("dfAnalysisDS"), QString(), {},
                         StaticText(QStringLiteral("DFHEAD")), {})));
    RowsSource empty(QStringLiteral("dfAnalysisDS"), {});
    m_report.addCustomDataSource(&empty);
    QSignalSpy ends(&m_report, &NCReport::reportEnds);

    EXPECT_FALSE(m_report.runReportToPDF(pdfPath()));
    EXPECT_TRUE(m_report.hasError());
    EXPECT_EQ(m_report.lastErrorMsg(), QStringLiteral("No data in dfAnalysis datasource"));
    EXPECT_EQ(ends.count(), 1);
    EXPECT_FALSE(QFile::exists(pdfPath()));
}

// Which details print when a source has nothing: hidden-when-blank details are left out whole,
// a declared source without content prints header and footer once, an unregistered custom
// source prints nothing.
TEST_F(ReportEngineRun, BlankDetailsFollowTheirDeclaration)
{
    // Three ways to have nothing: dfAnalysisDS will be registered but empty, conclusionDS is a
    // text source without text, and hipotDS is never registered.
    const QString sources = CustomSource(QStringLiteral("dfAnalysisDS")) +
                            QStringLiteral("<datasource id=\"conclusionDS\" type=\"txt\" "
                                           "source=\"static\"/>") +
                            CustomSource(QStringLiteral("hipotDS"));
    load(Template(sources, Detail(QStringLiteral("DF"), QStringLiteral("dfAnalysisDS"),
                                  QStringLiteral("hideIfBlank=\"true\" newPage=\"true\""), {},
                                  StaticText(QStringLiteral("DFHEAD")),
                                  StaticText(QStringLiteral("DFFOOT"))) +
                               Detail(QStringLiteral("Hipot"), QStringLiteral("hipotDS"), QString(),
                                      {}, StaticText(QStringLiteral("HIPOTHEAD")), {}) +
                               Detail(QStringLiteral("Conclusion"), QStringLiteral("conclusionDS"),
                                      QString(), StaticText(QStringLiteral("NOROW")),
                                      StaticText(QStringLiteral("CONCHEAD")),
                                      StaticText(QStringLiteral("CONCFOOT")))));
    RowsSource empty(QStringLiteral("dfAnalysisDS"), {});
    // The same kind of source ended the whole run with an error in the test before; here its
    // detail is marked hideIfBlank, and the run goes on.
    m_report.addCustomDataSource(&empty);
    QSignalSpy progress(&m_report, &NCReport::sectionProgress);

    ASSERT_TRUE(m_report.runReportToPDF(pdfPath())) << m_report.lastErrorMsg().toStdString();
    const QString text = PdfText(pdfPath());
    EXPECT_FALSE(text.contains(QStringLiteral("DFHEAD")));
    EXPECT_FALSE(text.contains(QStringLiteral("DFFOOT")));
    EXPECT_FALSE(text.contains(QStringLiteral("HIPOTHEAD")));
    // The item of a row, not of the header or footer: a source without content gives no row, not
    // an empty one.
    EXPECT_FALSE(text.contains(QStringLiteral("NOROW")));
    EXPECT_TRUE(InOrder(text, {QStringLiteral("CONCHEAD"), QStringLiteral("CONCFOOT")}));
    EXPECT_EQ(text.count(QStringLiteral("CONCHEAD")), 1);
    // The detail left out also had newPage set; its page break must go with it.
    EXPECT_EQ(PdfPageCount(pdfPath()), 1);
    // All three details are counted, also the two that print nothing, so progress reaches the
    // number of details in the template.
    EXPECT_EQ(progress.count(), 3);
}

// A model source reads the item model registered under its model id, or the model of the table
// view registered so.
TEST_F(ReportEngineRun, ModelSourceRowsReadColumnsByHeader)
{
    // modelID is the name under which the model is registered below, and the field name "phase" is
    // looked up among the model's horizontal header labels.
    load(Template(QStringLiteral("<datasource id=\"setupDS\" type=\"model\" modelID=\"cableModel\" "
                                 "source=\"static\"/>"),
                  Detail(QStringLiteral("Setup"), QStringLiteral("setupDS"), QString(),
                         Field(QStringLiteral("datasource"), QStringLiteral("phase")), {}, {})));
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({QStringLiteral("phase")});
    for (const QString &phase : {QStringLiteral("PHASEL1"), QStringLiteral("PHASEL2")})
        model.appendRow(new QStandardItem(phase));
    for (bool byView : {false, true}) {
        QTableView view;
        view.setModel(&model);
        // Drops the registration of the pass before, so the second pass can read its rows only
        // through the view. The template is not affected and needs no second load.
        m_report.reset();
        if (byView)
            m_report.addTableView(&view, QStringLiteral("cableModel"));
        else
            m_report.addItemModel(&model, QStringLiteral("cableModel"));
        ASSERT_TRUE(m_report.runReportToPDF(pdfPath())) << byView;
        EXPECT_TRUE(
            InOrder(PdfText(pdfPath()), {QStringLiteral("PHASEL1"), QStringLiteral("PHASEL2")}))
            << byView;
    }
}

TEST_F(ReportEngineRun, GraphItemReachesItsRendererAtItemSizeOncePerRow)
{
    // The graph's classID has to equal the renderer's id, and the text inside the element arrives
    // as itemData.
    load(Template(CustomSource(QStringLiteral("tdrDS")),
                  Detail(QStringLiteral("TDR"), QStringLiteral("tdrDS"), QString(),
                         QStringLiteral("<graph classID=\"tdrPlotRenderer\" posX=\"0\" posY=\"0\" "
                                        "width=\"169.862\" height=\"95.250\">tdrPlot</graph>"),
                         {}, {})));
    RowsSource rows(QStringLiteral("tdrDS"), {QStringLiteral("a"), QStringLiteral("b")});
    auto calls = std::make_shared<RendererCalls>();
    RecordingRenderer renderer(QStringLiteral("tdrPlotRenderer"), &rows, calls);
    m_report.addCustomDataSource(&rows);
    m_report.addGraphItemRenderer(&renderer);

    ASSERT_TRUE(m_report.runReportToPDF(pdfPath()));
    ASSERT_EQ(calls->sizesMM.size(), 2);
    for (const QSizeF &size : qAsConst(calls->sizesMM)) {
        // The size went through device dots and back to millimetres, hence the small tolerance.
        EXPECT_NEAR(size.width(), 169.862, 0.01);
        EXPECT_NEAR(size.height(), 95.250, 0.01);
    }
    // One call per row, with the source standing on the row that is being painted.
    EXPECT_EQ(calls->rows, QList<int>({0, 1}));
    EXPECT_EQ(calls->outputs, QList<int>({NCReportOutput::Pdf, NCReportOutput::Pdf}));
    EXPECT_EQ(calls->itemTexts,
              QStringList({QStringLiteral("tdrPlot"), QStringLiteral("tdrPlot")}));
    EXPECT_TRUE(
        InOrder(PdfText(pdfPath()), {QStringLiteral("plot of 0"), QStringLiteral("plot of 1")}));
}

// Rows that note the thread of every call and count the calls.
class ThreadNotingRows : public RowsSource
{
public:
    using RowsSource::RowsSource;
    // The base method runs first, as the argument of noted(), and its result passes through
    // unchanged.
    bool open() override { return noted(RowsSource::open()); }
    bool next() override { return noted(RowsSource::next()); }
    // A read by column name goes on to the overload by number, which is not overridden here, so
    // each read counts once.
    QVariant value(const QString &column, bool *ok, int role) const override
    {
        return noted(RowsSource::value(column, ok, role));
    }

    // Mutable because value() is const and has to note its calls too.
    mutable QSet<QThread *> threads;
    mutable int calls = 0;

private:
    template<typename Result> Result noted(Result result) const
    {
        threads.insert(QThread::currentThread());
        ++calls;
        return result;
    }
};

// Both forms of a run call what was handed over (sources, renderers, the progress signal) on the
// caller's thread, with the run's painter, so a renderer paints into the report as before, and
// the PDF file appears when it is written whole. Neither serves an event inside the call that
// runs it: a timer queued before a run fires only once control is back in the event loop. A
// started run returns before its first call, which the event loop serves.
TEST_F(ReportEngineRun, CallsWhatItWasHandedOnTheCallersThreadAndServesNoEventsInside)
{
    load(Template(CustomSource(QStringLiteral("rowsDS")),
                  Detail(QStringLiteral("Rows"), QStringLiteral("rowsDS"), QString(),
                         Field(QStringLiteral("datasource"), QStringLiteral("rowsName")) +
                             QStringLiteral("<graph classID=\"plotRenderer\" posX=\"80\" "
                                            "posY=\"0\" width=\"40\" height=\"6\"/>"),
                         {}, {})));
    // Adds the thread of each call to a set that belongs to the test body, so the result can be
    // compared after the run.
    class ThreadNotingRenderer : public RecordingRenderer
    {
    public:
        ThreadNotingRenderer(NCReportDataSource *source, std::shared_ptr<RendererCalls> calls,
                             QSet<QThread *> &threads)
            : RecordingRenderer(QStringLiteral("plotRenderer"), source, std::move(calls))
            , m_threads(threads)
        {}
        void paintItem(QPainter *painter, NCReportOutput *output, const QRectF &rect,
                       const QString &itemData) override
        {
            m_threads.insert(QThread::currentThread());
            RecordingRenderer::paintItem(painter, output, rect, itemData);
        }

    private:
        QSet<QThread *> &m_threads;
    };
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "started run" : "run");
        // The file of the first pass would otherwise make the check for a file during the run fail
        // in the second.
        QFile::remove(pdfPath());
        // Also lets go of the source and renderer of the pass before, which were locals of that
        // pass and no longer exist.
        m_report.reset(true);
        ThreadNotingRows rows(QStringLiteral("rowsDS"),
                              {QStringLiteral("ROWONE"), QStringLiteral("ROWTWO")});
        auto calls = std::make_shared<RendererCalls>();
        QSet<QThread *> rendererThreads;
        ThreadNotingRenderer renderer(&rows, calls, rendererThreads);
        m_report.addCustomDataSource(&rows);
        m_report.addGraphItemRenderer(&renderer);
        // Context object for the connection and the timer below: when it goes at the end of the
        // pass, both end with it, so the next run does not call a lambda holding references to
        // locals that are gone.
        const QObject connections;
        QSet<QThread *> progressThreads;
        bool fileDuringRun = false;
        QObject::connect(&m_report, &NCReport::sectionProgress, &connections, [&] {
            progressThreads.insert(QThread::currentThread());
            // Once true it stays true, so a file seen at one progress signal is not forgotten at
            // the next.
            fileDuringRun = fileDuringRun || QFile::exists(pdfPath());
        });
        QSignalSpy ends(&m_report, &NCReport::reportEnds);
        bool served = false;
        // A timer of 0 ms fires as soon as events are processed, so served tells whether that has
        // happened yet.
        QTimer::singleShot(0, &connections, [&served] { served = true; });

        if (started) {
            ASSERT_TRUE(m_report.startReportToPDF(pdfPath()));
            // Nothing has been called, signalled or served when the start returns, not even open()
            // of the source.
            EXPECT_EQ(rows.calls, 0);
            EXPECT_EQ(ends.count(), 0);
            EXPECT_FALSE(served);
            // wait() runs an event loop until the signal comes, for 30 seconds at most; in it the
            // run goes on and the timer fires.
            ASSERT_TRUE(ends.wait(30000));
            EXPECT_TRUE(served);
            ASSERT_FALSE(m_report.hasError()) << m_report.lastErrorMsg().toStdString();
        } else {
            ASSERT_TRUE(m_report.runReportToPDF(pdfPath()))
                << m_report.lastErrorMsg().toStdString();
            // The plain run is complete when it returns, while the timer still waits for the
            // processEvents() below.
            EXPECT_EQ(ends.count(), 1);
            EXPECT_FALSE(served);
            QCoreApplication::processEvents();
            EXPECT_TRUE(served);
        }
        EXPECT_TRUE(m_report.reportDone());
        // Compared as a whole set: a second thread fails the check, and so does an empty set,
        // which would mean that nothing was called.
        const QSet<QThread *> caller{QThread::currentThread()};
        EXPECT_EQ(rows.threads, caller);
        EXPECT_EQ(rendererThreads, caller);
        EXPECT_EQ(progressThreads, caller);
        // What the caller's events may look at meanwhile: the file appears whole or not at all.
        EXPECT_FALSE(fileDuringRun);
        EXPECT_EQ(calls->rows, QList<int>({0, 1}));
        // Text and plot of a row come before the next row, so painting by the renderer is not put
        // off to the end.
        EXPECT_TRUE(
            InOrder(PdfText(pdfPath()), {QStringLiteral("ROWONE"), QStringLiteral("plot of 0"),
                                         QStringLiteral("ROWTWO"), QStringLiteral("plot of 1")}))
            << PdfText(pdfPath()).toStdString();
    }
}

// A started run ends through the event loop also when it fails or has no template, with the
// error a run gives; a run asked for while one goes is refused.
TEST_F(ReportEngineRun, StartedRunEndsThroughTheEventLoopWithTheErrorsOfARun)
{
    load(Template(CustomSource(QStringLiteral("rowsDS")),
                  Detail(QStringLiteral("Rows"), QStringLiteral("rowsDS"), QString(),
                         Field(QStringLiteral("datasource"), QStringLiteral("rowsName")), {}, {})));
    // With no rows the source refuses to open, so the started run is bound to fail; the start
    // itself still returns true, because the failure is met later.
    RowsSource empty(QStringLiteral("rowsDS"), {});
    m_report.addCustomDataSource(&empty);
    QSignalSpy ends(&m_report, &NCReport::reportEnds);
    ASSERT_TRUE(m_report.startReportToPDF(pdfPath()));
    // Both kinds of second run are refused while the first is under way, and the refusal gives no
    // end signal of its own.
    EXPECT_FALSE(m_report.startReportToPDF(pdfPath()));
    EXPECT_FALSE(m_report.runReportToPreview());
    EXPECT_EQ(ends.count(), 0);
    ASSERT_TRUE(ends.wait(30000));
    EXPECT_EQ(m_report.lastErrorMsg(), QStringLiteral("No data in rows datasource"));
    EXPECT_FALSE(QFileInfo::exists(pdfPath()));
    // Not only the report is missing: no unfinished file under another name is left either.
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());

    // Starting without a template is accepted as well; the error comes with the end signal and not
    // from the start call.
    NCReport untemplated;
    QSignalSpy untemplatedEnds(&untemplated, &NCReport::reportEnds);
    ASSERT_TRUE(untemplated.startReportToPreview());
    EXPECT_EQ(untemplatedEnds.count(), 0);
    ASSERT_TRUE(untemplatedEnds.wait(30000));
    EXPECT_EQ(untemplated.lastErrorMsg(), QStringLiteral("No report template"));
    EXPECT_TRUE(untemplated.reportDone());
    // The first report was in the event loop during this second wait too, and the refused runs
    // have not added another end.
    EXPECT_EQ(ends.count(), 1);
}

// A report object that goes during its run (a timer or its own progress report deletes it) makes
// no more calls into what was handed to it, and the run leaves no file; a run not started
// returns false.
TEST(ReportEngineRunEnd, ReportDestroyedDuringItsRunMakesNoMoreCallsAndWritesNoFile)
{
    // Enough rows that a run which went on after the deletion would make clearly more calls than
    // were counted before it.
    QStringList many;
    for (int row = 0; row < 200; ++row)
        many << QStringLiteral("ROW%1").arg(row);
    const struct
    {
        const char *name;
        // started chooses between startReportToPDF() and runReportToPDF(), fromProgress whether
        // the report is deleted inside its own signal or by a timer. A plain run serves no events,
        // so there is no case with a timer for it.
        bool started;
        bool fromProgress;
    } cases[] = {
        {"started, deleted by a timer", true, false},
        {"started, deleted from its progress report", true, true},
        {"run, deleted from its progress report", false, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        // A detail ahead of the noted one: its progress signal comes before the second source has
        // been touched.
        RowsSource first(QStringLiteral("firstDS"), {QStringLiteral("FIRST")});
        ThreadNotingRows rows(QStringLiteral("rowsDS"), many);
        // On the heap, since it is deleted in the middle of its own run.
        auto *report = new NCReport;
        {
            QBuffer buffer;
            buffer.setData(Template(
                CustomSource(QStringLiteral("firstDS")) + CustomSource(QStringLiteral("rowsDS")),
                Detail(QStringLiteral("First"), QStringLiteral("firstDS"), QString(),
                       Field(QStringLiteral("datasource"), QStringLiteral("firstName")), {}, {}) +
                    Detail(QStringLiteral("Rows"), QStringLiteral("rowsDS"), QString(),
                           Field(QStringLiteral("datasource"), QStringLiteral("rowsName")), {},
                           {})));
            buffer.open(QIODevice::ReadOnly);
            report->setReportDefinition(buffer);
        }
        report->addCustomDataSource(&first);
        report->addCustomDataSource(&rows);
        // -1 means not deleted yet; the lambda uses it as a guard and the wait below as a sign.
        int callsAtDeletion = -1;
        const auto deleteReport = [&] {
            if (callsAtDeletion >= 0)
                return;
            // Counted just before the deletion, so a call made during or after it shows as a
            // difference.
            callsAtDeletion = rows.calls;
            delete report;
        };
        const QObject connections;
        if (row.fromProgress)
            QObject::connect(report, &NCReport::sectionProgress, &connections, deleteReport);
        else
            QTimer::singleShot(0, &connections, deleteReport);
        const QString pdf = folder.filePath(QStringLiteral("gone.pdf"));
        if (row.started) {
            ASSERT_TRUE(report->startReportToPDF(pdf));
        } else {
            // The call returns into this test although its object was deleted meanwhile, and false
            // says that no report was made. The pointer must not be used from here on.
            EXPECT_FALSE(report->runReportToPDF(pdf));
        }
        // The run's unfinished file goes when its thread has painted to the end.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return callsAtDeletion >= 0 && QDir(folder.path()).isEmpty(); }, 30000));
        // First, no call since the deletion; then fewer calls than rows, which shows that the run
        // was really cut short.
        EXPECT_EQ(rows.calls, callsAtDeletion);
        EXPECT_LT(rows.calls, many.size());
        if (row.fromProgress) {
            // Deleted at the progress signal of the first detail, before the second source was
            // even opened.
            EXPECT_EQ(rows.calls, 0);
        }
    }
}

TEST_F(ReportEngineRun, ResetClearsErrorAndRegistrationsAndOptionallyParameters)
{
    load(Template(CustomSource(QStringLiteral("rowsDS")),
                  Detail(QStringLiteral("Rows"), QStringLiteral("rowsDS"), QString(),
                         Field(QStringLiteral("datasource"), QStringLiteral("rowsName")), {}, {}),
                  Field(QStringLiteral("param"), QStringLiteral("title"))));
    RowsSource empty(QStringLiteral("rowsDS"), {});
    m_report.addCustomDataSource(&empty);
    m_report.addParameter(QStringLiteral("title"), QStringLiteral("KEPTTITLE"));
    // Fails on purpose, to give reset() an error, a finished run and a registered source to clear.
    EXPECT_FALSE(m_report.runReportToPDF(pdfPath()));

    // Keeps the parameters and the template, as the next run shows: it prints KEPTTITLE without
    // either being set again.
    m_report.reset(false);
    EXPECT_FALSE(m_report.hasError());
    EXPECT_FALSE(m_report.reportDone());
    // The refusing source is gone: the declared custom source has nothing to print now.
    ASSERT_TRUE(m_report.runReportToPDF(pdfPath()));
    EXPECT_TRUE(PdfText(pdfPath()).contains(QStringLiteral("KEPTTITLE")));

    // With true the parameters go as well, and the title field prints empty while the template is
    // still in place.
    m_report.reset(true);
    ASSERT_TRUE(m_report.runReportToPDF(pdfPath()));
    EXPECT_FALSE(PdfText(pdfPath()).contains(QStringLiteral("KEPTTITLE")));
}

TEST_F(ReportEngineRun, PrintsEmbeddedImagesButNoFilesThatRichTextNames)
{
    // The same picture is used twice: saved as a file that the rich text names by URL, and as
    // base64 PNG inside the template.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = m_folder.filePath(QStringLiteral("outside.png"));
    ASSERT_TRUE(picture.save(file));
    QByteArray embedded;
    QBuffer buffer(&embedded);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    // CDATA keeps the HTML out of the template's own XML. The words around the image show that the
    // text itself is printed although its picture is not.
    load(Template(QString(), QString(),
                  StaticText(QStringLiteral("<![CDATA[<p>before<img src=\"%1\" width=\"40\" "
                                            "height=\"40\"/>after</p>]]>")
                                 .arg(QUrl::fromLocalFile(file).toString())) +
                      QStringLiteral("<image posX=\"0\" posY=\"8\" width=\"10\" "
                                     "height=\"10\">%1</image>")
                          .arg(QString::fromLatin1(embedded.toBase64()))));
    ASSERT_TRUE(m_report.runReportToPDF(pdfPath()));
    EXPECT_TRUE(InOrder(PdfText(pdfPath()), {QStringLiteral("before"), QStringLiteral("after")}));
    // Of the pictures in the file only the embedded one has its size.
    const QStringList images =
        RunPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath()})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .filter(QRegularExpression(QStringLiteral("^\\s*1\\s+\\d+\\s+image\\s+16\\s+16\\s")));
    // Each line of the pdfimages list starts with page, number, type, width and height; the filter
    // has kept the images of 16 by 16 on page 1.
    EXPECT_EQ(images.size(), 1) << images.join(QLatin1Char('\n')).toStdString();
}

// A generator sets its template before every run: the same text keeps the template parsed from
// it, another text takes its place, and a refused text leaves none until a good one comes.
TEST_F(ReportEngineRun, TemplateSetAgainPrintsWhatItsTextSays)
{
    // Two templates that differ in one word, so the printed word tells which of them was used.
    const QByteArray first =
        Template(QString(), QString(), StaticText(QStringLiteral("FIRSTTEXT")));
    const QByteArray second =
        Template(QString(), QString(), StaticText(QStringLiteral("SECONDTEXT")));
    const struct
    {
        // The order matters: the first text is repeated directly, the second is set before and
        // after a refused one, and the first returns at the end, when it is no longer the template
        // set last.
        const char *name;
        QByteArray definition;
        const char *printed; // null: refused
    } steps[] = {
        {"first", first, "FIRSTTEXT"},
        {"first again", first, "FIRSTTEXT"},
        {"second", second, "SECONDTEXT"},
        {"refused", second.left(second.size() - 12), nullptr},
        {"second after the refused", second, "SECONDTEXT"},
        {"first after the second", first, "FIRSTTEXT"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        // Clears the error of a refused step, so that the next step is judged by its own result.
        m_report.reset(true);
        QBuffer buffer;
        buffer.setData(step.definition);
        buffer.open(QIODevice::ReadOnly);
        m_report.setReportDefinition(buffer);
        // The run must fail as well, although a good template was set in the step before: a
        // refused text does not fall back on it.
        if (!step.printed) {
            EXPECT_TRUE(m_report.hasError());
            EXPECT_FALSE(m_report.runReportToPDF(pdfPath()));
            continue;
        }
        ASSERT_TRUE(m_report.runReportToPDF(pdfPath())) << m_report.lastErrorMsg().toStdString();
        const QString text = PdfText(pdfPath());
        EXPECT_TRUE(text.contains(QLatin1String(step.printed))) << text.toStdString();
        // The two bool results add up to exactly 1 when one word is printed and the other is not.
        EXPECT_EQ(text.contains(QStringLiteral("FIRSTTEXT")) +
                      text.contains(QStringLiteral("SECONDTEXT")),
                  1)
            << text.toStdString();
    }
}

TEST(ReportEngineTemplate, TemplatesOutsideTheFormatAreRefused)
{
    // Each case below is this template with a single change, so what is refused is that change.
    // replace() does nothing when its search text is not found: if the text built by Template()
    // changes, a case would stay valid and fail the hasError() check.
    const QByteArray valid = Template(QString(), QString());
    const struct
    {
        const char *name;
        // Cutting 12 characters takes the closing NCReport tag, which has 11, and the last
        // character of the details tag before it.
        QByteArray definition;
    } cases[] = {
        {"malformed XML", valid.left(valid.size() - 12)},
        {"script element", QByteArray(valid).replace("<variables/>", "<script>run()</script>")},
        {"query data source",
         QByteArray(valid).replace("<datasources></datasources>",
                                   "<datasources><datasource id=\"q\" type=\"sql\" "
                                   "source=\"static\">select 1</datasource></datasources>")},
        {"file data source",
         QByteArray(valid).replace("<datasources></datasources>",
                                   "<datasources><datasource id=\"f\" type=\"txt\" "
                                   "source=\"file\">/etc/passwd</datasource></datasources>")},
        {"image without embedded PNG",
         QByteArray(valid).replace("<reportheader height=\"10\">",
                                   "<reportheader height=\"10\"><image posX=\"0\" posY=\"0\" "
                                   "width=\"5\" height=\"5\">logo.png</image>")},
        {"detail of an undeclared source",
         QByteArray(valid).replace(
             "<details></details>",
             Detail(QStringLiteral("X"), QStringLiteral("nowhereDS"), QString(), {}, {}, {})
                 .toUtf8()
                 .prepend("<details>")
                 .append("</details>"))},
    };
    for (const auto &row : cases) {
        NCReport report;
        QBuffer buffer;
        buffer.setData(row.definition);
        buffer.open(QIODevice::ReadOnly);
        report.setReportDefinition(buffer);
        EXPECT_TRUE(report.hasError()) << row.name;
        // Each reason is reported behind the same prefix, which sets a refused template apart from
        // having none.
        EXPECT_TRUE(report.lastErrorMsg().startsWith(QStringLiteral("Invalid report template")))
            << row.name << ": " << report.lastErrorMsg().toStdString();
        QSignalSpy ends(&report, &NCReport::reportEnds);
        EXPECT_FALSE(report.runReportToPreview()) << row.name;
        // A run without a usable template returns false but still signals its end, so a caller
        // waiting for the signal is not left hanging.
        EXPECT_EQ(ends.count(), 1) << row.name;
    }
}

// The pages of a preview are kept after the run and painted again later; this test destroys
// everything the run used before it looks at them.
TEST(ReportEnginePreview, PagesShowWithoutTheSourcesAndRenderersOfTheRun)
{
    QTemporaryDir folder;
    NCReport report;
    {
        QBuffer buffer;
        buffer.setData(
            Template(CustomSource(QStringLiteral("rowsDS")),
                     Detail(QStringLiteral("Rows"), QStringLiteral("rowsDS"),
                            QStringLiteral("newPage=\"true\""),
                            Field(QStringLiteral("datasource"), QStringLiteral("rowsName")) +
                                QStringLiteral("<graph classID=\"plotRenderer\" "
                                               "posX=\"80\" posY=\"0\" width=\"40\" "
                                               "height=\"6\"/>"),
                            {}, {}),
                     StaticText(QStringLiteral("FRONT"))));
        buffer.open(QIODevice::ReadOnly);
        report.setReportDefinition(buffer);
    }
    auto calls = std::make_shared<RendererCalls>();
    {
        // Source and renderer live only in this block, so window and printer below have to manage
        // without them.
        RowsSource rows(QStringLiteral("rowsDS"), {QStringLiteral("PREVIEWROW")});
        RecordingRenderer renderer(QStringLiteral("plotRenderer"), &rows, calls);
        report.addCustomDataSource(&rows);
        report.addGraphItemRenderer(&renderer);
        ASSERT_TRUE(report.runReportToPreview()) << report.lastErrorMsg().toStdString();
    }
    // The renderer ran once, during the run and with the preview output. The record is still there
    // because the test shares its ownership.
    ASSERT_EQ(calls->outputs, QList<int>({NCReportOutput::Preview}));

    NCReportPreviewWindow window(nullptr, {}, QString(), QString());
    window.setOutput(report.output());
    EXPECT_EQ(window.pageCount(), 2);
    int paints = 0;
    QObject::connect(&window, &QPrintPreviewDialog::paintRequested, [&paints] { ++paints; });
    window.show();
    // The dialog asks for its pages some time after it is shown, so the test waits for the first
    // request.
    EXPECT_TRUE(Testing::WaitUntil([&paints] { return paints > 0; }));
    window.close();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString replay = folder.filePath(QStringLiteral("preview.pdf"));
    printer.setOutputFileName(replay);
    // Paints the same pages into a PDF, where their content can be read with the text tools.
    window.paintPages(&printer);
    // Still the one call of the run: the plot was replayed, not drawn anew.
    EXPECT_EQ(calls->outputs.size(), 1);
    EXPECT_EQ(PdfPageCount(replay), 2);
    EXPECT_TRUE(InOrder(PdfText(replay), {QStringLiteral("FRONT"), QStringLiteral("PREVIEWROW"),
                                          QStringLiteral("plot of 0")}))
        << PdfText(replay).toStdString();
}

// A comment of three pages and a table longer than a page flow on: every word, in order, once,
// inside the page bodies; the table's first row heads each of its pages.
TEST_F(ReportEngineRun, LongTextAndTablesFlowAcrossPages)
{
    // Numbered words show loss, repetition and wrong order alike when the text is compared as a
    // whole.
    const QStringList words = NumberedWords(QStringLiteral("w"), 2400);
    QString cells = QStringLiteral("<cell row=\"0\" col=\"0\" resource=\"static\" "
                                   "fontWeight=\"bold\">HEADCELL</cell>");
    const QStringList rows = NumberedWords(QStringLiteral("r"), 70);
    // Row 0 of the table is the heading, so the words go into rows 1 to 70.
    for (int row = 0; row < rows.size(); ++row)
        cells += QStringLiteral("<cell row=\"%1\" col=\"0\" resource=\"static\">%2</cell>")
                     .arg(row + 1)
                     .arg(rows.at(row));
    // Declared 6 mm high and starting at 2 mm, with the table at 10 mm: the text has to grow far
    // beyond its height and push the table down rather than run into it.
    const QString comment = QStringLiteral("<text resource=\"param\" posX=\"0\" posY=\"2\" "
                                           "width=\"150\" height=\"6\">comment</text>");
    const QString table = QStringLiteral("<table posX=\"0\" posY=\"10\" width=\"60\" "
                                         "rowHeight=\"6\" columnWidths=\"60\">%1</table>")
                              .arg(cells);
    // Text and table are in the group footer, which prints once even though this source has no
    // rows.
    load(Template(QStringLiteral("<datasource id=\"notesDS\" type=\"txt\" source=\"static\"/>"),
                  Detail(QStringLiteral("Notes"), QStringLiteral("notesDS"), QString(), {},
                         StaticText(QStringLiteral("NOTESHEAD")), comment + table)));
    // Three paragraphs of 800 words each; mid(1600) takes the rest.
    m_report.addParameter(QStringLiteral("comment"),
                          QStringLiteral("<p>%1</p><p>%2</p><p>%3</p>")
                              .arg(words.mid(0, 800).join(QLatin1Char(' ')),
                                   words.mid(800, 800).join(QLatin1Char(' ')),
                                   words.mid(1600).join(QLatin1Char(' '))));
    ASSERT_TRUE(m_report.runReportToPDF(pdfPath())) << m_report.lastErrorMsg().toStdString();

    // The page bodies only: between the page header and the page footer of Template.
    const QStringList bodies = PdfBodyTexts(pdfPath(), 20.0, 277.0);
    // Three pages of comment, the table after it.
    EXPECT_GE(bodies.size(), 4);
    const QString text = bodies.join(QLatin1Char('\n'));
    // The pattern matches whole words of w and four digits, so a word cut at a page edge drops out
    // and the comparison fails. Heads and page numbers are not matched.
    EXPECT_EQ(PdfWords(text, QStringLiteral("^w\\d{4}$")).toStdString(),
              words.join(' ').toStdString());
    EXPECT_EQ(PdfWords(text, QStringLiteral("^r\\d{4}$")).toStdString(),
              rows.join(' ').toStdString());
    int tablePages = 0;
    for (const QString &body : bodies) {
        // Pages that hold only comment text have no row word and are not counted as pages of the
        // table.
        if (!body.contains(QRegularExpression(QStringLiteral("\\br\\d{4}\\b"))))
            continue;
        ++tablePages;
        EXPECT_TRUE(InOrder(body, {QStringLiteral("HEADCELL"), QStringLiteral("r")}))
            << body.toStdString();
    }
    // 70 rows of 6 mm are 420 mm, more than a body of 257 mm, so the table cannot fit on one page.
    EXPECT_GE(tablePages, 2);
    // As many headings as table pages: one on each, and none on a page without rows.
    EXPECT_EQ(text.count(QStringLiteral("HEADCELL")), tablePages);
}

} // namespace
} // namespace ReportTests
