/*
 * Checks how rows, plots, widgets and comments travel into an NCReport report. A section fills a
 * row source and a renderer's list in the same order; the report then steps through the source,
 * and the renderer uses the source's current record to pick what it paints. Cursor moves, axis
 * fitting and painting are tested on their own first, and the section tests join them. Painting is
 * judged in two ways: by looking for a non-white pixel in a small image, or by running an inline
 * template to PDF and searching its text. The IDs set on sources and renderers must match those
 * written in the templates, or the report cannot connect them.
 */
#include "PdfText.h"
#include "ReportSections.h"

#include <ReportGeneration/AbstractDataSource.h>
#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>
#include <ReportGeneration/Generators/AbstractSectionGenerator.h>
#include <ReportGeneration/ReportDataSourceQwtPlotRenderer.h>
#include <ReportGeneration/ReportDataSourceWidgetRenderer.h>
#include <ReportGeneration/ReportPlotAxes.h>
#include <ReportGeneration/utils.h>
#include <RichTextEditor/MRichTextEdit.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <NCReport.h>
#include <NCReportGraphRenderer.h>
#include <NCReportOutput.h>
#include <Testing/LogCapture.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_histogram.h>
#include <qwt_text.h>

#include <gtest/gtest.h>

namespace ReportTests {
namespace {

// One record of the test source. The pointers are only handed on and never deleted here, so the
// plots and widgets must outlive the source's use. A default row is enough where a renderer needs
// only the record number.
struct DfRow
{
    QwtPlot *plot = nullptr;
    QString description;
    QWidget *otherWidget = nullptr; // read from the plot column in place of the plot when set
};

// A section source with the columns Plot and SectionDescription, as the sections build them.
class DfSource : public ReportGeneration::AbstractDataSource<DfRow>
{
public:
    explicit DfSource(const QString &sectionId) : AbstractDataSource<DfRow>(sectionId, nullptr) {}
    int columnIndexByName(const QString &column) const override
    {
        // The position in this list is the column index, and the section id is part of each name.
        // For the id dfAnalysis, "dfAnalysisPlot" gives 0 and "dfAnalysisSectionDescription" gives
        // 1, while the bare "Plot" gives -1.
        const QStringList columns{sectionId + QStringLiteral("Plot"),
                                  sectionId + QStringLiteral("SectionDescription")};
        return columns.indexOf(column);
    }
    // Resolves the name and leaves the reading to the index overload, so both ways return the same
    // value. An unknown name ends here with an invalid variant, and ok may be null.
    QVariant value(const QString &column, bool *ok, int role) const override
    {
        const int index = columnIndexByName(column);
        if (index < 0) {
            if (ok)
                *ok = false;
            return QVariant();
        }
        return value(index, ok, role);
    }
    QVariant value(int column, bool *ok, int) const override
    {
        // Success is assumed first and withdrawn at the end for an index other than 0 or 1. An
        // empty description or a null plot therefore still counts as a successful read.
        if (ok)
            *ok = true;
        const DfRow row = currentData();
        // The two branches carry different pointer types: a QWidget* when otherWidget is set, a
        // QwtPlot* otherwise. This lets a test offer the renderer a plot column that holds no
        // plot.
        if (column == 0)
            return row.otherWidget ? QVariant::fromValue(row.otherWidget)
                                   : ReportGeneration::PlotValue(row.plot);
        if (column == 1)
            return row.description;
        if (ok)
            *ok = false;
        return QVariant();
    }
    // This and the two flag readers expose the cursor state inherited from the base, so tests can
    // check where a move ended and not just what it returned.
    int record() const { return recno; }
    bool begins() const { return flagBegin; }
    bool ends() const { return flagEnd; }
};

TEST(ReportDataSource, StepsThroughItsRowsAsTheReportExpects)
{
    DfSource source(QStringLiteral("dfAnalysis"));
    EXPECT_EQ(source.dataSourceType(), NCReportDataSource::Custom);
    EXPECT_EQ(source.locationType(), NCReportDataSource::Static);
    source.rows = {DfRow{nullptr, QStringLiteral("a")}, DfRow{nullptr, QStringLiteral("b")},
                   DfRow{nullptr, QStringLiteral("c")}};
    ASSERT_TRUE(source.open());
    EXPECT_TRUE(source.isOpened());

    // Every record inside the rows is valid, the first included.
    for (int record : {0, 1, 2}) {
        // Each description is the letter at the record's offset from 'a', so record 1 must read
        // "b"; a cursor that is off by one shows up as a wrong letter.
        ASSERT_TRUE(source.seek(record));
        EXPECT_TRUE(source.isValid()) << record;
        EXPECT_EQ(source.value(1, nullptr, -1).toString(), QString(QChar('a' + record)));
    }
    // The loop left the cursor on record 2, the last one. A refused next() and refused seeks to
    // either side of the range must leave it there.
    EXPECT_FALSE(source.hasNext());
    EXPECT_FALSE(source.next());
    EXPECT_EQ(source.record(), 2);
    EXPECT_TRUE(source.ends());
    EXPECT_FALSE(source.seek(3));
    EXPECT_FALSE(source.seek(-1));
    EXPECT_EQ(source.record(), 2);

    source.first();
    EXPECT_TRUE(source.hasNext());
    // Stepping back from the first record reports success, yet the cursor stays at 0 and the begin
    // flag is raised. This differs from next() at the last record, which returns false.
    EXPECT_TRUE(source.previous());
    EXPECT_EQ(source.record(), 0);
    EXPECT_TRUE(source.begins());
    EXPECT_TRUE(source.next());
    EXPECT_FALSE(source.begins());
    // The cursor stands on record 1 here, so reading 0 afterwards shows that close() also rewinds.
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
    // With no rows the last record is -1, which isValid() must reject.
    source.last();
    EXPECT_EQ(source.record(), -1);
    EXPECT_FALSE(source.isValid());
    // Starts as false so that the read itself has to set it. Without a valid record the source
    // reads an empty row, and a known column of that row is still a successful read.
    bool ok = false;
    EXPECT_EQ(source.value(QStringLiteral("dfAnalysisSectionDescription"), &ok, -1).toString(),
              QString());
    EXPECT_TRUE(ok);
}

TEST(ReportDataSource, ColumnsAreFoundByTheSectionPrefixedName)
{
    QwtPlot plot;
    DfSource source(QStringLiteral("dfAnalysis"));
    source.rows = {DfRow{&plot, QStringLiteral("description")}};
    ASSERT_TRUE(source.open());

    const QVariant byName = source.value(QStringLiteral("dfAnalysisPlot"), nullptr, -1);
    // The stored type is checked as well as the address, because the renderer has to get a plot
    // out of this variant.
    EXPECT_STREQ(byName.typeName(), "QwtPlot*");
    EXPECT_EQ(byName.value<QwtPlot *>(), &plot);
    EXPECT_EQ(source.value(0, nullptr, -1).value<QwtPlot *>(), &plot);

    // Starts as true so that the failed lookup has to clear it. The index overload sets it to true
    // again before it rejects column 7, so the second check does not merely see the old value.
    bool ok = true;
    EXPECT_FALSE(source.value(QStringLiteral("Plot"), &ok, -1).isValid());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(source.value(7, &ok, -1).isValid());
    EXPECT_FALSE(ok);
    EXPECT_EQ(source.columnIndexByName(QStringLiteral("dfAnalysisSectionDescription")), 1);
    EXPECT_EQ(source.columnIndexByName(QStringLiteral("SectionDescription")), -1);
}

// Paints with a renderer into a white image; true when anything was painted.
bool PaintsSomething(NCReportGraphRenderer &renderer, int outputKind,
                     const QString &itemData = QString())
{
    // An item that paints nothing but pure white counts as having painted nothing, so callers need
    // content with some other colour.
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        // The kind arrives as a plain number, so a test can run through output kinds in a table.
        NCReportOutput output(static_cast<NCReportOutput::OutputType>(outputKind));
        // With empty item data the renderer takes the entry of its own list at the source's
        // current record; otherwise the text names the column to read the plot from.
        renderer.paintItem(&painter, &output, QRectF(0, 0, 120, 80), itemData);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// One detail with two graph items that share a renderer. The left one has no text and so prints
// from the renderer's list; the right one names the column dfAnalysisPlot. Each row can thus print
// two plots.
QByteArray PlotTemplate()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<NCReport version=\"2.12.2\" name=\"Plots\" type=\"report\"><options/>"
        "<datasources><datasource id=\"dfAnalysisDS\" type=\"custom\" source=\"static\">"
        "dfAnalysisDS</datasource></datasources><variables/>"
        "<pageheader height=\"5\"/><pagefooter height=\"5\"/><reportheader height=\"0\"/>"
        "<details><detail id=\"Plots\" datasource=\"dfAnalysisDS\" height=\"45\"><items>"
        "<graph classID=\"dfAnalysisPlotRenderer\" posX=\"0\" posY=\"0\" width=\"80\" "
        "height=\"40\"/><graph classID=\"dfAnalysisPlotRenderer\" posX=\"90\" posY=\"0\" "
        "width=\"80\" height=\"40\">dfAnalysisPlot</graph></items>"
        "<groups><group id=\"Group0\" groupExp=\"\"><groupheader height=\"0\"/>"
        "<groupfooter height=\"0\"/></group></groups></detail></details></NCReport>");
}

TEST(ReportPlotRenderer, PaintsThePlotOfTheRowOrOfTheNamedColumn)
{
    QTemporaryDir folder;
    NCReport report;
    QBuffer definition;
    // The data must be set before the buffer is opened, because QBuffer ignores setData() while it
    // is open.
    definition.setData(PlotTemplate());
    definition.open(QIODevice::ReadOnly);
    report.setReportDefinition(definition);

    // Four rows, three listed plots: the fourth row has no listed plot. Every row's column
    // holds the column plot.
    QwtPlot listed[3];
    QwtPlot column;
    column.setTitle(QStringLiteral("COLUMNPLOT"));
    DfSource source(QStringLiteral("dfAnalysis"));
    // This id ties the source to the template's datasource, while the column names keep the
    // section id dfAnalysis as their prefix.
    source.setID(QStringLiteral("dfAnalysisDS"));
    ReportGeneration::ReportDataSourceQwtPlotRenderer renderer;
    renderer.setDataSource(&source);
    renderer.setID(QStringLiteral("dfAnalysisPlotRenderer"));
    // The order of adding decides the row: the plot added at position n is painted for record n.
    for (int index = 0; index < 3; ++index) {
        listed[index].setTitle(QStringLiteral("LISTEDPLOT%1").arg(index));
        renderer.addPlot(&listed[index]);
    }
    for (int row = 0; row < 4; ++row)
        source.rows.append(DfRow{&column, QString()});
    report.addCustomDataSource(&source);
    report.addGraphItemRenderer(&renderer);

    const QString pdf = folder.filePath(QStringLiteral("plots.pdf"));
    ASSERT_TRUE(report.runReportToPDF(pdf)) << report.lastErrorMsg().toStdString();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(InOrder(text, {QStringLiteral("LISTEDPLOT0"), QStringLiteral("LISTEDPLOT1"),
                               QStringLiteral("LISTEDPLOT2")}))
        << text.toStdString();
    // Records 0 to 2 find a listed plot and record 3 finds none, which gives 3 listed titles. The
    // column item prints on all 4 rows.
    EXPECT_EQ(text.count(QStringLiteral("LISTEDPLOT")), 3);
    EXPECT_EQ(text.count(QStringLiteral("COLUMNPLOT")), 4);

    // Without a data source, past the list or with a column that holds no plot: nothing.
    ReportGeneration::ReportDataSourceQwtPlotRenderer unbound;
    // The list has an entry, but without a source there is no current record to choose it by.
    unbound.addPlot(&listed[0]);
    EXPECT_FALSE(PaintsSomething(unbound, NCReportOutput::Pdf));
    // Record 3 lies past the listed plots 0 to 2, so the list paints nothing while the column of
    // the same row still does.
    ASSERT_TRUE(source.seek(3));
    EXPECT_FALSE(PaintsSomething(renderer, NCReportOutput::Pdf));
    EXPECT_TRUE(PaintsSomething(renderer, NCReportOutput::Pdf, QStringLiteral("dfAnalysisPlot")));
    QLabel notAPlot;
    // Changes the row the cursor stands on, so the next paint reads a label from the plot column.
    // The column is found and holds a value, but not a plot.
    source.rows[3].otherWidget = &notAPlot;
    EXPECT_FALSE(PaintsSomething(renderer, NCReportOutput::Pdf, QStringLiteral("dfAnalysisPlot")));
    EXPECT_FALSE(PaintsSomething(renderer, NCReportOutput::Pdf, QStringLiteral("dfAnalysisNone")));
}

// The log names every printed plot with the points of its shown series: a plot printed empty
// can be told from one that drew its data.
TEST(ReportPlotRenderer, LogsThePointsOfEachPrintedPlot)
{
    QwtPlot drawn;
    drawn.setTitle(QStringLiteral("drawn"));
    // Attached items belong to the plot, which deletes them with itself, so the raw pointers here
    // need no delete.
    auto *curve = new QwtPlotCurve();
    // These 3 points and the 2 bars below make up the 5 points expected in the log; the hidden
    // curve's 2 points must not be counted.
    curve->setSamples(QVector<QPointF>{{0, 1}, {1, 2}, {2, 3}});
    curve->attach(&drawn);
    auto *bars = new QwtPlotHistogram();
    bars->setSamples(QVector<QwtIntervalSample>{{4, 0, 1}, {5, 1, 2}});
    bars->attach(&drawn);
    auto *hidden = new QwtPlotCurve();
    hidden->setSamples(QVector<QPointF>{{0, 1}, {1, 2}});
    hidden->setVisible(false);
    hidden->attach(&drawn);
    // Its grid is not a series and its curve has no samples, so the expected count is 0. The grid
    // lines still leave pixels on the image.
    QwtPlot empty;
    empty.setTitle(QStringLiteral("empty"));
    (new QwtPlotGrid())->attach(&empty);
    (new QwtPlotCurve())->attach(&empty);

    DfSource source(QStringLiteral("dfAnalysis"));
    source.setID(QStringLiteral("dfAnalysisDS"));
    source.rows = {DfRow{&drawn, QString()}, DfRow{&empty, QString()}};
    ASSERT_TRUE(source.open());
    ReportGeneration::ReportDataSourceQwtPlotRenderer renderer;
    renderer.setDataSource(&source);
    renderer.addPlot(&drawn);
    renderer.addPlot(&empty);
    Testing::LogCapture log;
    const struct
    {
        int row;
        const char *line;
    } rows[] = {
        {0, "prints the plot \"drawn\" of data source id=dfAnalysisDS, current row=0 with 5 "
            "points"},
        {1, "prints the plot \"empty\" of data source id=dfAnalysisDS, current row=1 with 0 "
            "points"},
    };
    for (const auto &row : rows) {
        // Moves the source to the record whose number the log line must carry; the renderer picks
        // the plot by the same number.
        ASSERT_TRUE(source.seek(row.row));
        EXPECT_TRUE(PaintsSomething(renderer, NCReportOutput::Pdf)) << row.row;
        EXPECT_TRUE(log.contains(QLatin1String(row.line))) << log.lines().join('\n').toStdString();
    }
}

// A printed range holds its data and spans at most three times their extent; data that hardly
// vary span about a tenth of their magnitude, positive data do not run below zero.
TEST(ReportPlotAxes, FittedRangesHoldTheirDataWithinThreeTimesTheirExtent)
{
    // The last number is the widest range allowed. For 0.5..2.0 the extent is 1.5, so 3 * 1.5 =
    // 4.5. For 103..103 the extent is zero and a tenth of the magnitude takes its place: 3 * 10.3
    // = 30.9. For 0..0 there is no magnitude either, and the range may be up to 3 wide.
    const struct
    {
        double from;
        double to;
        double widest;
    } cases[] = {
        {0.5, 2.0, 4.5},     {8.0, 16.0, 24.0},     {940.0, 1140.0, 600.0},
        {-5.0, 5.0, 30.0},   {103.0, 103.0, 30.9},  {-16.3677, -16.3675, 4.92},
        {0.0, 0.0, 3.0},     {0.001, 0.0012, 6e-4}, {1e-7, 1.2e-7, 6e-8},
        {-1e6, -2e5, 2.4e6},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(row.from).arg(row.to).toStdString());
        const ReportGeneration::FittedReportScale scale =
            ReportGeneration::FittedReportInterval(row.from, row.to);
        EXPECT_LE(scale.from, row.from);
        EXPECT_GE(scale.to, row.to);
        EXPECT_LE(scale.to - scale.from, row.widest);
        // Equal ends would give an axis no length, which matters for the cases whose data are a
        // single value.
        EXPECT_GT(scale.to - scale.from, 0.0);
        // Zero counts as non-negative data, so 0..0 must not be widened downwards.
        if (row.from >= 0.0) {
            EXPECT_GE(scale.from, 0.0);
        }
        EXPECT_GT(scale.step, 0.0);
    }
}

// A wider least share spans data that hardly vary over that share of their magnitude.
TEST(ReportPlotAxes, DataThatHardlyVarySpanTheLeastShareOfTheirMagnitude)
{
    for (const double least : {0.1, 0.2, 0.4, 0.8}) {
        SCOPED_TRACE(least);
        // Both ends are 0.1, so the width comes from the share alone. With a share of 0.4 it must
        // lie between 0.1 * 0.4 = 0.04 and three times that, 0.12.
        const ReportGeneration::FittedReportScale scale =
            ReportGeneration::FittedReportInterval(0.1, 0.1, least);
        EXPECT_LE(scale.from, 0.1);
        EXPECT_GE(scale.to, 0.1);
        EXPECT_GE(scale.to - scale.from, 0.1 * least);
        EXPECT_LE(scale.to - scale.from, 0.1 * least * 3.0);
    }
}

// The renderer scales the axes a plot asks for to the data of its shown series, and no other.
TEST(ReportPlotRenderer, ScalesTheMarkedAxesToTheirSeries)
{
    QwtPlot plot;
    // Both axes start with fixed scales far wider than the data, so a later change can only come
    // from the fitting.
    plot.setAxisScale(QwtPlot::xBottom, 0.0, 100.0);
    plot.setAxisScale(QwtPlot::yLeft, 0.0, 1e6);
    auto *curve = new QwtPlotCurve();
    curve->setSamples(QVector<QPointF>{{0.5, 0.0011}, {2.0, 0.0013}});
    curve->attach(&plot);
    // If this hidden point were counted, the left axis would have to reach 9e5 and the bottom axis
    // 50.
    auto *hidden = new QwtPlotCurve();
    hidden->setSamples(QVector<QPointF>{{50.0, 9e5}});
    hidden->setVisible(false);
    hidden->attach(&plot);
    // Only the left axis is marked, so the bottom one must keep 0..100. The visible values span
    // 0.0002, which allows a width of 3 * 0.0002 = 6e-4.
    ReportGeneration::FitReportAxesWhenPrinted(&plot, {QwtPlot::yLeft});
    ReportGeneration::FitMarkedReportAxes(&plot, QSizeF(600, 400));
    EXPECT_EQ(plot.axisInterval(QwtPlot::xBottom), QwtInterval(0.0, 100.0));
    const QwtInterval left = plot.axisInterval(QwtPlot::yLeft);
    EXPECT_LE(left.minValue(), 0.0011);
    EXPECT_GE(left.maxValue(), 0.0013);
    EXPECT_LE(left.width(), 6e-4);

    // No series uses the right axis, so marking it also covers an axis without data to fit. The
    // bottom data span 1.5, which allows a width of 4.5.
    ReportGeneration::FitReportAxesWhenPrinted(&plot, {QwtPlot::xBottom, QwtPlot::yRight});
    ReportGeneration::FitMarkedReportAxes(&plot, QSizeF(600, 400));
    const QwtInterval bottom = plot.axisInterval(QwtPlot::xBottom);
    EXPECT_LE(bottom.minValue(), 0.5);
    EXPECT_GE(bottom.maxValue(), 2.0);
    EXPECT_LE(bottom.width(), 4.5);
}

TEST(ReportRenderers, PaintOnlyForPrinterPdfAndPreview)
{
    QwtPlot plot;
    DfSource source(QStringLiteral("dfAnalysis"));
    source.rows.append(DfRow{&plot, QString()});
    // Opening places the cursor on record 0, so both renderers paint their first entry. The widget
    // renderer needs only the record number, not the row's plot.
    ASSERT_TRUE(source.open());
    ReportGeneration::ReportDataSourceQwtPlotRenderer plotRenderer;
    plotRenderer.setDataSource(&source);
    plotRenderer.addPlot(&plot);
    ReportGeneration::ReportDataSourceWidgetRenderer widgetRenderer;
    widgetRenderer.setDataSource(&source);
    widgetRenderer.addWidget(new QLabel(QStringLiteral("widget")));

    // Both renderers must agree for each kind: painting for 0, 2 and 3, and leaving the image
    // white for the others.
    const struct
    {
        int kind;
        bool paints;
    } kinds[] = {{0, true}, {1, false}, {2, true}, {3, true}, {4, false}, {7, false}};
    for (const auto &kind : kinds) {
        EXPECT_EQ(PaintsSomething(plotRenderer, kind.kind), kind.paints) << kind.kind;
        EXPECT_EQ(PaintsSomething(widgetRenderer, kind.kind), kind.paints) << kind.kind;
    }
}

// Records whether the widget was ever shown on the screen.
class ShowWatcher : public QObject
{
public:
    // Install it on widgets only, since the watched object is cast to QWidget without a check.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            ++shows;
            // Sticky: one show without the attribute marks the widget as having been on the
            // screen, whatever later shows look like.
            onScreen =
                onScreen || !static_cast<QWidget *>(object)->testAttribute(Qt::WA_DontShowOnScreen);
        }
        // Returning false passes the event on, so watching does not change how the widget is
        // shown.
        return false;
    }
    int shows = 0;
    bool onScreen = false;
};

TEST(ReportWidgetRenderer, HiddenWidgetIsPaintedWithoutAppearingAndVisibleOneStays)
{
    DfSource source(QStringLiteral("testSetup"));
    // Two default rows, one for each widget added below; only their positions matter.
    source.rows = {DfRow{}, DfRow{}};
    ASSERT_TRUE(source.open());
    ReportGeneration::ReportDataSourceWidgetRenderer renderer;
    renderer.setDataSource(&source);
    auto *hidden = new QLabel(QStringLiteral("hidden cable"));
    auto *visible = new QLabel(QStringLiteral("visible cable"));
    // Shown before the watcher is installed on it, so this show is not counted.
    visible->show();
    renderer.addWidget(hidden);
    renderer.addWidget(visible);
    ShowWatcher watcher;
    hidden->installEventFilter(&watcher);

    EXPECT_TRUE(PaintsSomething(renderer, NCReportOutput::Pdf));
    // The hidden label gets one show event while it is painted, but with the attribute that keeps
    // it off the screen. Afterwards it is hidden again and the attribute stays set.
    EXPECT_EQ(watcher.shows, 1);
    EXPECT_FALSE(watcher.onScreen);
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_TRUE(hidden->testAttribute(Qt::WA_DontShowOnScreen));

    ASSERT_TRUE(source.next());
    visible->installEventFilter(&watcher);
    EXPECT_TRUE(PaintsSomething(renderer, NCReportOutput::Pdf));
    // Still the one show from the hidden label: a widget that is already visible is painted as it
    // is, without being shown again or losing its place on the screen.
    EXPECT_EQ(watcher.shows, 1);
    EXPECT_TRUE(visible->isVisible());
    EXPECT_FALSE(visible->testAttribute(Qt::WA_DontShowOnScreen));

    // Cleared widgets are gone: nothing to paint, and they are deleted.
    const QPointer<QLabel> guard(hidden);
    renderer.clearWidgets();
    // Returns to the record that painted the hidden label before, so a blank image now means the
    // list is empty.
    source.first();
    EXPECT_FALSE(PaintsSomething(renderer, NCReportOutput::Pdf));
    // The widgets are deleted through a deferred event, and no event loop runs in the test, so the
    // event is delivered by hand before the guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST(ReportUtilities, MeasureModesChooseTemplateAndSectionOrder)
{
    const QStringList singleSide = SingleSideSectionIds();
    const QStringList vlf = VlfSectionIds();
    // Modes 1 and 5 share one template and section order and mode 3 has its own. Modes 0, 2 and 4
    // yield an empty name and no sections.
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
        // A new capture for each mode, so a warning from an earlier row cannot satisfy a later
        // one.
        Testing::LogCapture capture;
        EXPECT_EQ(ReportGeneration::utils::GetReportTemplateFileName(row.mode), row.templateName)
            << row.mode;
        EXPECT_EQ(ReportGeneration::utils::GetSectionIds(row.mode), row.sections) << row.mode;
        const QString warning =
            QStringLiteral("ReportGeneration::utils::GetReportTemplateFileName() no report file "
                           "template for measuremode=") +
            CommonDRELM::DAC::utils::ConvertDacDeviceModeToString(
                static_cast<CommonDRELM::DAC::DacDeviceMode>(row.mode));
        // Compares both ways: the warning must appear when there is no template and must stay away
        // when there is one.
        EXPECT_EQ(capture.contains(warning), row.templateName.isEmpty()) << row.mode;
    }
}

// A section with rows and a plot renderer, as the DF analysis section builds them.
class RowsSection : public ReportGeneration::Generators::AbstractSectionGenerator
{
public:
    // Takes at most two descriptions, because each one uses an entry of the plots array. The
    // report is given the address of the section's source, so the section must outlive any run of
    // that report.
    RowsSection(NCReport *report, const QString &sectionId, const QStringList &descriptions)
        : AbstractSectionGenerator(report, nullptr, sectionId, nullptr)
        , source(sectionId)
        , descriptions(descriptions)
    {}
    QString getTitle() const override { return QStringLiteral("Rows"); }
    // Reads the comment from the editor page at the time of the call, so text typed before
    // generate() reaches the report.
    QString getComment() override
    {
        return static_cast<ReportGeneration::AbstractSectionGeneratorEditorFormWidget *>(
                   getEditorWidget())
            ->getCommentHtml();
    }

    DfSource source;
    ReportGeneration::ReportDataSourceQwtPlotRenderer renderer;
    QwtPlot plots[2];
    int clears = 0;

protected:
    bool generateDetail() override
    {
        // The id is derived from the section id: dfAnalysis becomes dfAnalysisDS, the name the
        // template's detail asks for. The renderer likewise becomes dfAnalysisPlotRenderer.
        source.setID(getSectionId() + QStringLiteral("DS"));
        registerPlotRenderer(&renderer, &source, QStringLiteral("PlotRenderer"));
        for (const QString &description : descriptions) {
            // The row count before the append is the index of the new row. Plot, row and renderer
            // entry therefore share one number, which the renderer relies on when it paints by
            // record.
            QwtPlot *plot = &plots[source.rows.size()];
            // The prefix and upper case tell the plot's title apart from the description field in
            // the PDF text.
            plot->setTitle(QStringLiteral("PLOT ") + description.toUpper());
            source.rows.append(DfRow{plot, description});
            renderer.addPlot(plot);
        }
        getReport()->addCustomDataSource(&source);
        return !getReport()->hasError();
    }
    // Rows and plots must be cleared together. If the rows stayed, a second generation would index
    // past the two plots; if the renderer's list stayed, old entries would remain in it.
    void clearData() override
    {
        ++clears;
        source.rows.clear();
        renderer.clearPlots();
    }

private:
    QStringList descriptions;
};

// The detail prints a description and a plot for each row. The comment sits in the group footer as
// a report parameter, so it follows the last row and prints once.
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
    // A second request must return the same page, or the text typed into it would be lost to the
    // section.
    EXPECT_EQ(section.getEditorWidget(), page);
    page->getEditor()->setHtml(QStringLiteral("<p>operator <b>remark</b></p>"));

    ASSERT_TRUE(section.generate());
    ASSERT_TRUE(section.generate()); // a second generation starts from empty rows
    EXPECT_EQ(section.clears, 2);
    // Two rows rather than four show that the second generation did not add to the first.
    EXPECT_EQ(section.source.rows.size(), 2);
    EXPECT_EQ(section.renderer.id(), QStringLiteral("dfAnalysisPlotRenderer"));
    EXPECT_EQ(report.parameter(QStringLiteral("dfAnalysisComment")).toString(),
              page->getCommentHtml());

    const QString pdf = folder.filePath(QStringLiteral("section.pdf"));
    ASSERT_TRUE(report.runReportToPDF(pdf)) << report.lastErrorMsg().toStdString();
    // Each row's description comes before its plot, and the comment comes last. Its bold tag must
    // be rendered and not printed, so that "operator remark" reads as plain text.
    EXPECT_TRUE(
        InOrder(PdfText(pdf), {QStringLiteral("first row"), QStringLiteral("PLOT FIRST ROW"),
                               QStringLiteral("second row"), QStringLiteral("PLOT SECOND ROW"),
                               QStringLiteral("operator remark")}))
        << PdfText(pdf).toStdString();
}

TEST(ReportSectionGenerator, FailingPhaseIsLoggedWithTheReportError)
{
    NCReport report;
    // A file that does not exist puts the report into an error state before the section starts.
    report.setReportFile(QStringLiteral("/nonexistent/template.ncr"));
    ASSERT_TRUE(report.hasError());
    RowsSection section(&report, QStringLiteral("dfAnalysis"), {QStringLiteral("row")});
    // Created after the failed load, so the single message expected below comes from generate()
    // alone.
    Testing::LogCapture capture;

    EXPECT_FALSE(section.generate());
    const QList<Testing::LogCapture::Message> messages = capture.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first().text,
              QStringLiteral("AbstractSectionGenerator::generate() - section dfAnalysis header "
                             "generation failed: ") +
                  report.lastErrorMsg());
    EXPECT_EQ(messages.first().context.module, QStringLiteral("Pellwick"));
    // The header phase fails first, so generateDetail() has added no rows and the comment has not
    // been set either.
    EXPECT_TRUE(section.source.rows.isEmpty());
    EXPECT_FALSE(report.parameter(QStringLiteral("dfAnalysisComment")).isValid());
}

TEST(ReportSectionGenerator, EmptyCommentIsStillAdded)
{
    NCReport report;
    RowsSection section(&report, QStringLiteral("conclusion"), {QStringLiteral("row")});
    ASSERT_TRUE(section.generate());
    const QVariant comment = report.parameter(QStringLiteral("conclusionComment"));
    // The type separates a comment without text from a missing parameter, which would give an
    // invalid variant.
    EXPECT_EQ(comment.userType(), QMetaType::QString);
    EXPECT_FALSE(comment.toString().contains(QStringLiteral("remark")));
}

} // namespace
} // namespace ReportTests
