/*
 * Checks the two report templates in two ways: as text against tables of expected ids, names and
 * graph sizes, and by rendering them to PDF and reading the text back. The first test takes its
 * tables from TemplateCases and picks the template apart with a pattern search and an XML reader.
 * The second registers stub data sources and graph renderers that print their own names, so the
 * text of the PDF tells which parts of the template were reached. Stubs and template meet only
 * through ids, so an id changed in a template has to change in both tests.
 */
#include "PdfText.h"

#include <ReportGeneration/AbstractDataSource.h>

#include <NCReport.h>
#include <NCReportGraphRenderer.h>

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace ReportTests {
namespace {

// Both paths point into the Qt resources, so the resources holding the templates have to be part
// of the test program.
const QString SingleSide = QStringLiteral(":/Pellwick/Report/SingleSideReport.ncr");
const QString Vlf = QStringLiteral(":/Pellwick/Report/VlfReport.ncr");

// Returns an empty string when the file can't be opened, which the caller turns into a failed
// assertion.
QString ReadTemplate(const QString &name)
{
    QFile file(name);
    // Opened without QIODevice::Text, so the CR LF pairs reach the line end check unchanged.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Collects one attribute from the start tags of one element, in document order. A tag without the
// attribute adds nothing, so the result can be shorter than the number of elements.
QStringList Attributes(const QString &text, const QString &element, const QString &attribute)
{
    QStringList values;
    // The space after the element name keeps longer element names out, and [^>]* keeps the match
    // inside one tag, even when the tag runs over several lines. For datasource and id, the tag
    // <datasource id="testSetupDS"> gives testSetupDS.
    const QRegularExpression expression(
        QStringLiteral("<%1 [^>]*%2=\"([^\"]*)\"").arg(element, attribute));
    for (auto match = expression.globalMatch(text); match.hasNext();)
        values << match.next().captured(1);
    return values;
}

// Every graph item as "<detail id> <class id> <width>x<height> <item text>", in template order.
QStringList DetailGraphs(const QString &text)
{
    QStringList graphs;
    // Holds the id of the detail started last, and so names the detail a graph belongs to. It
    // relies on a graph coming after the start tag of its detail.
    QString detail;
    QXmlStreamReader reader(text);
    // The reader also reports the end after a parse error, so malformed XML gives a shorter list
    // and the comparison with the expected graphs fails.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("detail"))
            detail = attributes.value(QLatin1String("id")).toString();
        if (reader.name() != QLatin1String("graph"))
            continue;
        // The sizes stay text and are compared digit by digit: a width of 149.2250 would not equal
        // the expected 149.225. They are read here because readElementText below moves the reader
        // on to the end tag.
        const QString size = attributes.value(QLatin1String("width")) + QLatin1Char('x') +
                             attributes.value(QLatin1String("height"));
        const QString classId = attributes.value(QLatin1String("classID")).toString();
        // An item without text would leave a space at the end, which trimmed removes: the cable
        // renderer's line ends in 149.225x24.871. Item text, when there is some, follows the size,
        // as in "150.019x53.975 vlfTestResultPlot".
        graphs << QStringList{detail, classId, size, reader.readElementText()}
                      .join(QLatin1Char(' '))
                      .trimmed();
    }
    return graphs;
}

// What one template is expected to declare. Sources, details and graphs are compared as whole
// lists, so an extra, missing or moved entry fails; names are only looked for, so a template may
// hold more of them than are listed.
struct TemplateCase
{
    QString name;
    // The ids in the order of the datasource elements, which differs from the section order: the
    // single side template starts with conclusionDS.
    QStringList sources;
    // The ids of the detail elements in template order, which is also the order the sections are
    // printed in.
    QStringList details;
    QStringList names;
    // One line for each graph element, in the format that DetailGraphs builds.
    QStringList graphs;
};

// Names that have to be in both templates. Each case starts from its own copy and appends the
// names of its own sections, so a name belongs here only if both templates use it.
QStringList CommonNames()
{
    return {QStringLiteral("footerData"),
            QStringLiteral("pageno"),
            QStringLiteral("headerLocation"),
            QStringLiteral("headerDate"),
            QStringLiteral("headerContactMail"),
            QStringLiteral("headerContactName"),
            QStringLiteral("headerContactAddress"),
            QStringLiteral("headerMainDescription"),
            QStringLiteral("reportID"),
            QStringLiteral("globalDACTestReport"),
            QStringLiteral("globalContact"),
            QStringLiteral("globalTestInfo"),
            QStringLiteral("globalTestParameters"),
            QStringLiteral("globalCableInfo"),
            QStringLiteral("globalComments"),
            QStringLiteral("globalTDRCalibrationResult"),
            QStringLiteral("globalPDMappingResult"),
            QStringLiteral("globalConclusion"),
            QStringLiteral("testSetupDate"),
            QStringLiteral("testSetupLocation"),
            QStringLiteral("testSetupNearEnd"),
            QStringLiteral("testSetupFarEnd"),
            QStringLiteral("testSetupCableOwner"),
            QStringLiteral("testSetupTestEngineer"),
            QStringLiteral("testSetupShotCount"),
            QStringLiteral("testSetupCapacitance"),
            QStringLiteral("testSetupTemperature"),
            QStringLiteral("testSetupComments"),
            QStringLiteral("testSetupOverallCableLength"),
            QStringLiteral("testSetupOverallCableU0"),
            QStringLiteral("testSetupOverallCableTopology"),
            QStringLiteral("testSetupCablePhase"),
            QStringLiteral("testSetupCableRenderer"),
            QStringLiteral("testSetupComment"),
            QStringLiteral("tdrCalibrationRelativeMagnitude"),
            QStringLiteral("tdrCalibrationPhase"),
            QStringLiteral("tdrCalibrationGain"),
            QStringLiteral("tdrCalibrationVelocity"),
            QStringLiteral("tdrCalibrationPlotRenderer"),
            QStringLiteral("tdrCalibrationComment"),
            QStringLiteral("pdLocationMappingPhase"),
            QStringLiteral("pdLocationMappingPlotRenderer"),
            QStringLiteral("pdLocationMappingComment"),
            QStringLiteral("conclusionComment")};
}

std::vector<TemplateCase> TemplateCases()
{
    // The hipot source, detail and three graphs are part of this template, although the rendering
    // test registers no source for them. The three graphs differ in renderer as well as in item
    // text.
    TemplateCase single{
        SingleSide,
        {QStringLiteral("conclusionDS"), QStringLiteral("appendixDS"),
         QStringLiteral("testSetupDS"), QStringLiteral("dfAnalysisDS"),
         QStringLiteral("hipotTestResultDS"), QStringLiteral("pdTestResultDS"),
         QStringLiteral("tdrCalibrationDS"), QStringLiteral("pdLocationMappingDS")},
        {QStringLiteral("TestSetupSection"), QStringLiteral("TDRCalibrationResultSection"),
         QStringLiteral("HipotTestResultSection"), QStringLiteral("PDTestResultSection"),
         QStringLiteral("PDLocationMappingSection"), QStringLiteral("DFAnalysisSection"),
         QStringLiteral("ConclusionSection"), QStringLiteral("AppendixSection")},
        CommonNames(),
        {QStringLiteral("TestSetupSection testSetupCableRenderer 149.225x24.871"),
         QStringLiteral("TDRCalibrationResultSection tdrCalibrationPlotRenderer 169.862x95.250"),
         QStringLiteral("HipotTestResultSection hipotTestResultVoltagePlotRenderer 150.019x53.975 "
                        "hipotTestResultVoltagePlot"),
         QStringLiteral("HipotTestResultSection hipotTestResultChargePlotRenderer 150.019x53.975 "
                        "hipotTestResultChargePlot"),
         QStringLiteral("HipotTestResultSection hipotTestResultDampingPlotRenderer 150.019x53.975 "
                        "hipotTestResultDampingPlot"),
         QStringLiteral("PDTestResultSection pdTestResultPatternPlotRenderer 152.400x61.912"),
         QStringLiteral("PDLocationMappingSection pdLocationMappingPlotRenderer 152.400x50.006"),
         QStringLiteral("DFAnalysisSection dfAnalysisPlotRenderer 160.073x70.115")}};
    single.names << QStringLiteral("testSetupFrequency") << QStringLiteral("globalPDTestResult")
                 << QStringLiteral("globalDFResult") << QStringLiteral("globalAppendix")
                 << QStringLiteral("globalSelections") << QStringLiteral("pdTestResultPhase")
                 << QStringLiteral("pdTestResultPatternPlotRenderer")
                 << QStringLiteral("pdTestResultRegionsOfInterest")
                 << QStringLiteral("pdTestResultComment")
                 << QStringLiteral("dfAnalysisSectionDescription")
                 << QStringLiteral("dfAnalysisPlotRenderer") << QStringLiteral("dfAnalysisComment")
                 << QStringLiteral("appendixStartCaption") << QStringLiteral("appendixStart")
                 << QStringLiteral("appendixXpleCaption") << QStringLiteral("appendixXple1")
                 << QStringLiteral("appendixPilcCaption") << QStringLiteral("appendixPilc1")
                 << QStringLiteral("globalHVTestResult") << QStringLiteral("hipotTestResultPhase")
                 << QStringLiteral("hipotTestResultComment");
    // Each cell name gets the prefix appendix, so T4.1/5.1 is looked for as appendixT4.1/5.1, the
    // name the rendering test sets to Joints. The slash is part of the name; there is no separate
    // entry for T5.1.
    for (const char *cell :
         {"T1.1", "T1.2", "T1.3", "T2.1", "T3.1", "T4.1/5.1", "T4.2", "T5.2", "T6.1/7.1", "T6.2",
          "T7.2", "T8.1/9.1", "T8.2", "T9.2", "T10.1/11.1", "T10.2", "T11.2"})
        single.names << QStringLiteral("appendix") + QLatin1String(cell);
    // Here the hipot source is declared without a hipot detail, so the source list has one entry
    // more than the detail list. The two pattern graphs share a renderer id and a size, and only
    // the item text tells the falling from the rising edge.
    TemplateCase vlf{
        Vlf,
        {QStringLiteral("tdrCalibrationDS"), QStringLiteral("hipotTestResultDS"),
         QStringLiteral("pdLocationMappingDS"), QStringLiteral("testSetupDS"),
         QStringLiteral("vlfTestResultDS"), QStringLiteral("vlfPatternTestResultDS"),
         QStringLiteral("conclusionDS")},
        {QStringLiteral("TestSetupSection"), QStringLiteral("TDRCalibrationResultSection"),
         QStringLiteral("VLFTestResultSection"), QStringLiteral("VlfPatternTestResultSection"),
         QStringLiteral("PDLocationMappingSection"), QStringLiteral("ConclusionSection")},
        CommonNames(),
        {QStringLiteral("TestSetupSection testSetupCableRenderer 149.225x24.871"),
         QStringLiteral("TDRCalibrationResultSection tdrCalibrationPlotRenderer 169.862x95.250"),
         QStringLiteral("VLFTestResultSection vlfTestResultPlotRenderer 150.019x53.975 "
                        "vlfTestResultPlot"),
         QStringLiteral("VlfPatternTestResultSection vlfPatternTestResultVlfPatternPlotRenderer "
                        "70.115x61.912 vlfPatternTestResultFallingEdge"),
         QStringLiteral("VlfPatternTestResultSection vlfPatternTestResultVlfPatternPlotRenderer "
                        "70.115x61.912 vlfPatternTestResultRisingEdge"),
         QStringLiteral("PDLocationMappingSection pdLocationMappingPlotRenderer 152.400x50.006")}};
    // globalSelections is added in both cases instead of standing in CommonNames, so a change to
    // it has to be made twice.
    vlf.names << QStringLiteral("globalVlfTestResult")
              << QStringLiteral("globalVlfPatternTestResult")
              << QStringLiteral("vlfTestResultDescription") << QStringLiteral("vlfTestResultPlot")
              << QStringLiteral("vlfTestResultPlotRenderer")
              << QStringLiteral("vlfTestResultComment")
              << QStringLiteral("vlfPatternTestResultPhase")
              << QStringLiteral("vlfPatternTestResultFallingEdge")
              << QStringLiteral("vlfPatternTestResultRisingEdge")
              << QStringLiteral("vlfPatternTestResultRegionsOfInterest")
              << QStringLiteral("vlfPatternTestResultVlfPatternPlotRenderer")
              << QStringLiteral("vlfPatternTestResultComment")
              << QStringLiteral("globalSelections");
    return {single, vlf};
}

TEST(ReportTemplates, DeclareTheirSourcesDetailsAndNames)
{
    for (const TemplateCase &row : TemplateCases()) {
        const QString text = ReadTemplate(row.name);
        // An unreadable template ends the whole test here, before the checks below report a long
        // run of failures that all have the same cause.
        ASSERT_FALSE(text.isEmpty()) << row.name.toStdString();
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")));
        // The pairs are removed from a temporary copy, so text itself stays whole for the checks
        // below. Whatever line feed is left had no carriage return before it: "a\r\nb\n" becomes
        // "ab\n" and fails.
        EXPECT_FALSE(QString(text).remove(QStringLiteral("\r\n")).contains(QLatin1Char('\n')))
            << "lines end in CR LF";
        EXPECT_EQ(Attributes(text, QStringLiteral("datasource"), QStringLiteral("id")), row.sources)
            << row.name.toStdString();
        EXPECT_EQ(Attributes(text, QStringLiteral("detail"), QStringLiteral("id")), row.details)
            << row.name.toStdString();
        // A name counts only as the complete text of an element or a complete attribute value.
        // Without the delimiters, testSetupComments would also satisfy the search for
        // testSetupComment, and a missing name could go unnoticed.
        for (const QString &name : row.names)
            EXPECT_TRUE(text.contains(QLatin1Char('>') + name + QLatin1Char('<')) ||
                        text.contains(QLatin1Char('"') + name + QLatin1Char('"')))
                << row.name.toStdString() << ": " << name.toStdString();
        EXPECT_EQ(DetailGraphs(text), row.graphs) << row.name.toStdString();

        // The checks above see only text; loading the file into NCReport shows that the report
        // engine accepts the definition as well.
        NCReport report;
        report.setReportFile(row.name);
        EXPECT_FALSE(report.hasError()) << report.lastErrorMsg().toStdString();
    }
}

// One row whose every column reads "<column> value".
class OneRowSource : public ReportGeneration::AbstractDataSource<QString>
{
public:
    // Takes the bare section id and adds the suffix, so testSetup becomes testSetupDS, the id
    // under which the template declares the source. It has no parent object; the test owns it.
    explicit OneRowSource(const QString &sectionId)
        : AbstractDataSource<QString>(sectionId, nullptr)
    {
        setID(sectionId + QStringLiteral("DS"));
        // The content of the row is not read by value below. The row is there so that the source
        // has one record to print.
        rows << sectionId;
    }
    // Succeeds for whatever column is asked for, so a template can name its columns freely. The
    // flag is optional and is written only when the caller passes one.
    QVariant value(const QString &column, bool *ok, int) const override
    {
        if (ok)
            *ok = true;
        return column + QStringLiteral(" value");
    }
    // Columns are served by name only; a request by number reports failure and gives an invalid
    // value.
    QVariant value(int, bool *ok, int) const override
    {
        if (ok)
            *ok = false;
        return QVariant();
    }
};

// Draws its own id in place of a plot, so finding the id in the PDF text shows that the template
// reached this renderer.
class IdRenderer : public NCReportGraphRenderer
{
public:
    explicit IdRenderer(const QString &id) { setID(id); }
    void paintItem(QPainter *painter, NCReportOutput *, const QRectF &rect,
                   const QString &itemData) override
    {
        painter->drawRect(rect);
        // The item text follows the id, which gives for example
        // "vlfPatternTestResultVlfPatternPlotRenderer vlfPatternTestResultFallingEdge" for one of
        // the two graphs sharing that renderer.
        painter->drawText(rect, Qt::AlignCenter, QStringLiteral("%1 %2").arg(id(), itemData));
    }
};

TEST(ReportTemplates, RenderEverySectionInOrderAndOnlySingleSideHasTheAppendix)
{
    // Both cases write to the same report.pdf in this folder. That works because each case reads
    // its file before the next one replaces it.
    QTemporaryDir folder;
    const struct
    {
        QString name;
        // The sections that get a data source. Their number is also the least number of pages the
        // PDF must have.
        QStringList sections;
        QStringList renderers;
        // Heading parameters in the order in which their sections are printed, since the PDF text
        // is searched in this order.
        QStringList headings;
        bool appendix;
    } cases[] = {
        {SingleSide,
         {QStringLiteral("testSetup"), QStringLiteral("tdrCalibration"),
          QStringLiteral("pdTestResult"), QStringLiteral("pdLocationMapping"),
          QStringLiteral("dfAnalysis"), QStringLiteral("conclusion"), QStringLiteral("appendix")},
         {QStringLiteral("testSetupCableRenderer"), QStringLiteral("tdrCalibrationPlotRenderer"),
          QStringLiteral("pdTestResultPatternPlotRenderer"),
          QStringLiteral("pdLocationMappingPlotRenderer"),
          QStringLiteral("dfAnalysisPlotRenderer")},
         {QStringLiteral("globalTestInfo"), QStringLiteral("globalTDRCalibrationResult"),
          QStringLiteral("globalPDTestResult"), QStringLiteral("globalPDMappingResult"),
          QStringLiteral("globalDFResult"), QStringLiteral("globalConclusion"),
          QStringLiteral("globalAppendix")},
         true},
        {Vlf,
         {QStringLiteral("testSetup"), QStringLiteral("tdrCalibration"),
          QStringLiteral("vlfTestResult"), QStringLiteral("vlfPatternTestResult"),
          QStringLiteral("pdLocationMapping"), QStringLiteral("conclusion")},
         {QStringLiteral("testSetupCableRenderer"), QStringLiteral("tdrCalibrationPlotRenderer"),
          QStringLiteral("vlfTestResultPlotRenderer"),
          QStringLiteral("vlfPatternTestResultVlfPatternPlotRenderer"),
          QStringLiteral("pdLocationMappingPlotRenderer")},
         {QStringLiteral("globalTestInfo"), QStringLiteral("globalTDRCalibrationResult"),
          QStringLiteral("globalVlfTestResult"), QStringLiteral("globalVlfPatternTestResult"),
          QStringLiteral("globalPDMappingResult"), QStringLiteral("globalConclusion")},
         false},
    };
    for (const auto &row : cases) {
        NCReport report;
        report.setReportFile(row.name);
        // The report is handed plain pointers, while the vectors own the stubs. Both vectors
        // therefore have to live until the PDF has been written.
        std::vector<std::unique_ptr<OneRowSource>> sources;
        for (const QString &section : row.sections) {
            sources.push_back(std::make_unique<OneRowSource>(section));
            report.addCustomDataSource(sources.back().get());
        }
        std::vector<std::unique_ptr<IdRenderer>> renderers;
        for (const QString &id : row.renderers) {
            renderers.push_back(std::make_unique<IdRenderer>(id));
            report.addGraphItemRenderer(renderers.back().get());
        }
        QStringList expected;
        // The value differs from the parameter name, so finding "Heading globalTestInfo" shows
        // that the parameter was filled in and not merely printed by name.
        for (const QString &heading : row.headings) {
            report.addParameter(heading, QStringLiteral("Heading %1").arg(heading));
            expected << QStringLiteral("Heading %1").arg(heading);
        }
        report.addParameter(QStringLiteral("footerData"), QStringLiteral("Report footer"));
        // Nothing registers the hipot source: its detail prints not even its heading.
        report.addParameter(QStringLiteral("globalHVTestResult"), QStringLiteral("Hipot heading"));
        // Set for both templates, but expected only in the appendix table of the single side
        // report, where it is one of the cells searched for below.
        report.addParameter(QStringLiteral("appendixT4.1/5.1"), QStringLiteral("Joints"));

        const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
        // Without a PDF there is no text to check, so a failed run ends the test with the report's
        // own message.
        ASSERT_TRUE(report.runReportToPDF(pdf)) << report.lastErrorMsg().toStdString();
        const QString text = PdfText(pdf);
        EXPECT_TRUE(InOrder(text, expected)) << row.name.toStdString() << "\n"
                                             << text.toStdString();
        // Only the presence of each id is checked here, not its place; the order of the report is
        // covered by the headings.
        for (const QString &renderer : row.renderers)
            EXPECT_TRUE(text.contains(renderer)) << renderer.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Hipot heading"))) << row.name.toStdString();
        // The static cells of the appendix table in reading order; the spanning rows hold the
        // rest.
        bool appendix = InOrder(text, {QStringLiteral("Heading globalAppendix"),
                                       QStringLiteral("--"), QStringLiteral("100 pC"),
                                       QStringLiteral("--"), QStringLiteral("1000 pC")});
        // These cells may come in any order, so each is searched for on its own. The flag stays
        // true only if the ordered cells above and all of these are found.
        for (const QString &cell :
             {QStringLiteral("Joints"), QStringLiteral("300 pC"), QStringLiteral("500 pC"),
              QStringLiteral("2000 pC"), QStringLiteral("3000 pC"), QStringLiteral("5000 pC")})
            appendix = appendix && text.contains(cell);
        EXPECT_EQ(appendix, row.appendix) << row.name.toStdString() << "\n" << text.toStdString();
        // The flag above turns false as soon as one cell is missing, which for the VLF report
        // would still allow a partly printed table. This check demands that the 100 pC cell is
        // absent there; "1000 pC" doesn't contain "100 pC", so the larger values can't be mistaken
        // for it.
        EXPECT_EQ(text.contains(QStringLiteral("100 pC")), row.appendix);
        // The TDR and the later sections each start a page of their own.
        EXPECT_GE(PdfPageCount(pdf), int(row.sections.size()));
    }
}

} // namespace
} // namespace ReportTests
