// The report of a three-core test of which two phases were measured, for a customer with a
// company: read back as text, as word positions and as page pictures, and its plots' axes as they
// were printed.
#include "MeasuredReportTestSupport.h"

#include <CommonDRELM/DAC/PeakUtilities.h>

#include <QImage>

#include <qwt_scale_engine.h>

#include <optional>

namespace ReportGeneratorTests {
namespace {

// Shots on L1 and L2 only, at rising voltages, with three pulses up to 800 pC each. The test
// voltages swing at 150 Hz to 170 Hz, so that the capacitances lie on both sides of 1 µF.
QList<ShotV1> TwoPhaseShots()
{
    QList<ShotV1> shots;
    const double frequencies[] = {150.0, 155.0, 165.0, 170.0};
    for (int index = 0; index < 4; ++index) {
        Testing::SyntheticShotSpec spec;
        spec.coreName = QStringLiteral("L%1").arg(index % 2 + 1);
        spec.targetVoltage = 8.0 + 4.0 * index;
        spec.frequency = frequencies[index];
        spec.dampingFactor = 0.076;
        spec.pulses = {400 + 50 * index, 600, 800};
        ShotV1 shot = Testing::MakeSyntheticShot(spec);
        shot.set(QStringLiteral("CoreName"), spec.coreName);
        CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1 environment;
        environment.set(QStringLiteral("Temperature"), QStringLiteral("23.1"));
        shot.set(QStringLiteral("Environment"), QVariant::fromValue(environment));
        shots << shot;
    }
    return shots;
}

// The page pictures of the PDF in the folder; their file names, page by page.
QStringList PagePictures(const QString &pdf, const QString &folder)
{
    ReportTests::RunPdfTool(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                             pdf, QDir(folder).filePath(QStringLiteral("page"))});
    QStringList pictures;
    for (const QString &name :
         QDir(folder).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name))
        pictures << QDir(folder).filePath(name);
    return pictures;
}

// The share of the picture's pixels between the heights (fractions of the page) that are not
// white.
double InkBetween(const QImage &page, const double top, const double bottom)
{
    int ink = 0;
    int all = 0;
    for (int y = int(top * page.height()); y < int(bottom * page.height()); ++y)
        for (int x = 0; x < page.width(); ++x, ++all)
            if (qGray(page.pixel(x, y)) < 200)
                ++ink;
    return all ? double(ink) / all : 0.0;
}

// The extent of the data of the visible series on the axis; none without data.
std::optional<QwtInterval> DataOnAxis(const QwtPlot &plot, int axis)
{
    const bool horizontal = axis == QwtPlot::xBottom || axis == QwtPlot::xTop;
    std::optional<QwtInterval> extent;
    for (const QwtPlotItem *item : plot.itemList()) {
        const auto *series = dynamic_cast<const QwtSeriesStore<QPointF> *>(item);
        if (!series || series->dataSize() == 0 || !item->isVisible() ||
            (horizontal ? item->xAxis() : item->yAxis()) != axis)
            continue;
        const QRectF bounds = series->data()->boundingRect();
        const QwtInterval own = horizontal ? QwtInterval(bounds.left(), bounds.right())
                                           : QwtInterval(bounds.top(), bounds.bottom());
        extent = extent ? extent->extend(own.minValue()).extend(own.maxValue()) : own;
    }
    return extent;
}

const QString Company = QStringLiteral("Nordkabel Netz AG");

class FittedReport : public MeasuredTestReport
{
protected:
    // The report of the fixture test, its text and page pictures; the pictures stay in the test
    // output folder to be looked at.
    void makeReport(const QString &mode = QStringLiteral("dac_mode"))
    {
        const bool vlf = mode == QLatin1String("vlf_mode");
        ASSERT_NO_FATAL_FAILURE(
            analyseMeasuredTest(TwoPhaseShots(), Company, QStringLiteral("Ida Brandt"), mode));
        ASSERT_NO_FATAL_FAILURE(selectCalibration());
        // What the reflection view writes: the location mappings, two events on L1 and one site
        // on L2 that two shots found, and their histogram.
        const QVector<double> first{310.0, 420.0, 125.0, 250.0};
        const QVector<double> second{402.5, 180.0, 402.5, 180.0};
        ASSERT_NO_FATAL_FAILURE(
            writeVector(QStringLiteral("drelm_dac_location_mapping_L1"), first));
        ASSERT_NO_FATAL_FAILURE(
            writeVector(QStringLiteral("drelm_dac_location_mapping_L2"), second));
        ASSERT_NO_FATAL_FAILURE(writeVector(QStringLiteral("drelm_dac_reflection_histogram"),
                                            CommonDRELM::DAC::utils::CalculateReflectionsHistogram(
                                                500.0, 25, {first, second}, 1.0)));
        if (vlf) {
            makeGenerator();
            ASSERT_NO_FATAL_FAILURE(provideVlfDiagrams(*generator->getInformationSource()));
        }
        file = generate(capture, vlf ? QStringLiteral("VLF") : QStringLiteral("DAC"));
        ASSERT_TRUE(QFileInfo::exists(file));
        text = ReportTests::PdfText(file);
        pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // A folder of each test's own: the tests run in parallel processes.
        const QString folder = Testing::BuildPath(
            QStringLiteral("test-output/PellwickMeasuredTestReportTests/FittedReport.") +
            QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile::copy(file, QDir(folder).filePath(QFileInfo(file).fileName()));
        pictures = PagePictures(file, folder);
    }

    Testing::LogCapture capture;
    QString file;
    QString text;
    QStringList pageTexts;
    QStringList pictures;
};

// The sections of the mode, each heading on a page of its own in the templates' order; the rows of
// every phase of the three-core cable, L3 without a shot too, and the "All" row last; the
// conclusion's heading also without a conclusion written; none of the lines the templates do not
// name.
TEST_F(FittedReport, EveryPhaseOfTheCableAndEverySectionOfTheModeAreShown)
{
    ASSERT_NO_FATAL_FAILURE(makeReport());
    for (const char *kind : {"Frequency", "Capacitance", "Damping Factor"})
        for (const char *phase : {"L1", "L2", "L3"})
            EXPECT_TRUE(text.contains(QStringLiteral("%1 for Phase %2").arg(kind, phase)))
                << kind << " " << phase;
    QStringList mappings;
    for (const PaintedPlot &shown : qAsConst(keeping->painted)) {
        if (shown.labelsOnly)
            continue;
        if (shown.specification.startsWith(QStringLiteral("DrelmDacLocationMappingReport")) ||
            shown.specification == QLatin1String("DrelmDacReflectionHistogram"))
            mappings << shown.specification;
        // The measured phases show their data.
        if ((shown.specification.startsWith(QStringLiteral("DrelmDacResultsDetailsDiagram")) ||
             shown.specification.startsWith(QStringLiteral("DrelmDacLocationMappingReport"))) &&
            !shown.specification.endsWith(QStringLiteral("L3"))) {
            EXPECT_GT(shown.points, 0) << shown.specification.toStdString();
        }
    }
    EXPECT_EQ(mappings, (QStringList{QStringLiteral("DrelmDacLocationMappingReportL1"),
                                     QStringLiteral("DrelmDacLocationMappingReportL2"),
                                     QStringLiteral("DrelmDacLocationMappingReportL3"),
                                     QStringLiteral("DrelmDacReflectionHistogram")}));

    // Each section's heading on a page of its own, in the template's order.
    const QStringList headings{QStringLiteral("Test info"),
                               QStringLiteral("TDR Calibration result"),
                               QStringLiteral("PD test results: PRPDA/PD detection"),
                               QStringLiteral("PD test results: PD location mapping"),
                               QStringLiteral("Damping Factor analysis"),
                               QStringLiteral("Conclusion"),
                               QStringLiteral("Appendix")};
    ASSERT_EQ(pageTexts.size(), ReportTests::PdfPageCount(file));
    const auto lines = [this](int page) { return pageTexts.at(page).split(QLatin1Char('\n')); };
    int page = 0;
    for (const QString &heading : headings) {
        while (page < pageTexts.size() && !lines(page).contains(heading))
            ++page;
        ASSERT_LT(page, pageTexts.size()) << heading.toStdString() << " in order";
        for (const QString &other : headings)
            if (other != heading) {
                EXPECT_FALSE(lines(page).contains(other))
                    << heading.toStdString() << " shares its page with " << other.toStdString();
            }
    }
    for (const QString &unlisted :
         {QStringLiteral("Company"), Company, QStringLiteral("Charge:"), QStringLiteral("Damping:"),
          QStringLiteral("Noise level"), QStringLiteral("PD locations")})
        EXPECT_FALSE(text.contains(unlisted)) << unlisted.toStdString();

    ASSERT_EQ(pictures.size(), pageTexts.size());
    for (int index = 0; index < pictures.size(); ++index) {
        const QImage picture(pictures.at(index));
        ASSERT_FALSE(picture.isNull()) << pictures.at(index).toStdString();
        // Below the page header, something is printed in the upper half of the body; the
        // conclusion's page holds its heading alone.
        if (!lines(index).contains(QStringLiteral("Conclusion"))) {
            EXPECT_GT(InkBetween(picture, 0.1, 0.5), 0.002) << pictures.at(index).toStdString();
        }
    }
}

// A template and the mode that chooses it, with the template's left margin in mm and the
// location mapping's rows on the page of its heading (the VLF template's margins of 15 mm leave
// room for three).
struct TemplateRow
{
    const char *name;
    const char *mode;
    double leftMargin;
    int mappingRowsOnItsPage;
};

class FittedTemplate : public FittedReport, public ::testing::WithParamInterface<TemplateRow>
{};

// The zones where the templates put them, read from the printed words' positions: the test
// setup's group header 47 mm high above its first row, the cable structure below its rule, the
// location mapping's rows one 54 mm detail apart with the "All" row last.
TEST_P(FittedTemplate, ZonesStandWhereTheTemplateLaysThemOut)
{
    ASSERT_NO_FATAL_FAILURE(makeReport(QString::fromLatin1(GetParam().mode)));
    const QList<QList<ReportTests::PdfWord>> pages = ReportTests::PdfWordPages(file);
    ASSERT_EQ(pages.size(), ReportTests::PdfPageCount(file));
    const auto first = [](const QList<ReportTests::PdfWord> &words, const QString &text) {
        const QList<QRectF> boxes = ReportTests::PdfWordBoxes(words, text);
        return boxes.isEmpty() ? QRectF() : boxes.first();
    };
    const double left = GetParam().leftMargin;
    const QRectF info = first(pages.first(), QStringLiteral("info"));
    const QRectF structure = first(pages.first(), QStringLiteral("structure"));
    ASSERT_FALSE(info.isNull());
    ASSERT_FALSE(structure.isNull());
    EXPECT_NEAR(structure.top() - info.top(), 35.0 - 2.0, 1.0);
    // The first cable row's phase, 10 mm into the detail, right of its drawing.
    QRectF phase;
    for (const ReportTests::PdfWord &word : pages.first())
        if (std::abs(word.box.left() - (left + 151.0)) < 1.0 && word.box.top() > structure.top() &&
            (phase.isNull() || word.box.top() < phase.top()))
            phase = word.box;
    ASSERT_FALSE(phase.isNull());
    EXPECT_NEAR(phase.top() - info.top(), 47.0 + 10.0 - 2.0, 1.0);

    // The location mapping's page: its rows' labels one detail height apart; the rows that do
    // not fit begin the next page.
    int mappingPage = -1;
    for (int index = 0; index < pages.size() && mappingPage < 0; ++index)
        if (!first(pages.at(index), QStringLiteral("mapping")).isNull())
            mappingPage = index;
    ASSERT_GE(mappingPage, 0);
    QList<QRectF> rows;
    const QStringList labels{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"),
                             QStringLiteral("All")};
    for (int index = 0; index < labels.size(); ++index) {
        const int page = mappingPage + (index < GetParam().mappingRowsOnItsPage ? 0 : 1);
        ASSERT_LT(page, pages.size());
        QRectF row;
        for (const QRectF &box : ReportTests::PdfWordBoxes(pages.at(page), labels.at(index)))
            if (std::abs(box.left() - (left + 154.0)) < 1.0)
                row = box;
        ASSERT_FALSE(row.isNull()) << labels.at(index).toStdString() << " on page " << page;
        rows << row;
    }
    for (int index = 1; index < GetParam().mappingRowsOnItsPage; ++index)
        EXPECT_NEAR(rows.at(index).top() - rows.at(index - 1).top(), 54.0, 0.5) << index;
}

INSTANTIATE_TEST_SUITE_P(Templates, FittedTemplate,
                         ::testing::Values(TemplateRow{"SingleSide", "dac_mode", 15.0, 4},
                                           TemplateRow{"Vlf", "vlf_mode", 20.0, 3}),
                         [](const ::testing::TestParamInfo<TemplateRow> &row) {
                             return std::string(row.param.name);
                         });

// Each axis of a details plot holds its data, spans at most three times their extent (data that
// hardly vary, three tenths of their magnitude) and prints distinct labels, no label over
// another; the distance axes of the location mappings run to 110 % of the cable on
// both scales and line up row by row.
TEST_F(FittedReport, AxesFitTheirDataWithDistinctLabels)
{
    ASSERT_NO_FATAL_FAILURE(makeReport());
    int fitted = 0;
    for (const auto &[specification, made] : keeping->made) {
        const DiagramPtr diagram = made.lock();
        QwtPlot *plot = diagram ? diagram->getPlot() : nullptr;
        if (!plot)
            continue;
        SCOPED_TRACE(specification.toStdString());
        if (specification.startsWith(QStringLiteral("DrelmDacLocationMappingReport"))) {
            const QwtInterval metres = plot->axisInterval(QwtPlot::xBottom);
            const QwtInterval percent = plot->axisInterval(QwtPlot::xTop);
            EXPECT_DOUBLE_EQ(metres.minValue(), 0.0);
            EXPECT_DOUBLE_EQ(percent.minValue(), 0.0);
            EXPECT_NEAR(metres.maxValue(), 550.0, 1e-9);
            EXPECT_NEAR(percent.maxValue(), 110.0, 1e-9);
            continue;
        }

        if (!specification.startsWith(QStringLiteral("DrelmDacResultsDetailsDiagram")))
            continue;
        for (const int axis : {QwtPlot::xBottom, QwtPlot::yLeft}) {
            // L3 had no shot: nothing to fit to.
            const auto data = DataOnAxis(*plot, axis);
            if (!data)
                continue;
            ++fitted;
            const QwtInterval shown = plot->axisInterval(axis);
            const double slack = 1e-9 * std::max(1.0, std::abs(shown.width()));
            EXPECT_LE(shown.minValue(), data->minValue() + slack) << axis;
            EXPECT_GE(shown.maxValue(), data->maxValue() - slack) << axis;
            const double magnitude =
                std::max(std::abs(data->minValue()), std::abs(data->maxValue()));
            const double allowed =
                3.0 * std::max({data->width(), magnitude / 10.0, magnitude > 0.0 ? 0.0 : 1.0});
            EXPECT_LE(shown.width(), allowed)
                << axis << ": " << shown.minValue() << ".." << shown.maxValue() << " for "
                << data->minValue() << ".." << data->maxValue();
            QStringList labels;
            for (const double tick : plot->axisScaleDiv(axis).ticks(QwtScaleDiv::MajorTick))
                labels << plot->axisScaleDraw(axis)->label(tick).text();
            EXPECT_EQ(QSet<QString>(labels.cbegin(), labels.cend()).size(), labels.size())
                << axis << ": " << labels.join(" / ").toStdString();
        }
    }
    for (const PaintedPlot &shown : qAsConst(keeping->painted))
        EXPECT_TRUE(shown.overlapping.isEmpty()) << shown.specification.toStdString() << ": "
                                                 << shown.overlapping.join("; ").toStdString();
    // The rows of the location mapping paint their distance axes one below the other; L3's row,
    // without a shot, is printed too.
    QList<QPair<double, double>> distances;
    QStringList rows;
    for (const PaintedPlot &shown : qAsConst(keeping->painted))
        if (!shown.labelsOnly &&
            (shown.specification.startsWith(QStringLiteral("DrelmDacLocationMappingReport")) ||
             shown.specification == QLatin1String("DrelmDacReflectionHistogram"))) {
            rows << shown.specification;
            if (shown.points > 0)
                distances.append({shown.bottomFrom, shown.bottomTo});
        }
    EXPECT_EQ(rows.size(), 4);
    ASSERT_EQ(distances.size(), 3);
    for (const auto &[from, to] : qAsConst(distances)) {
        EXPECT_NEAR(from, distances.first().first, 1.0);
        EXPECT_NEAR(to, distances.first().second, 1.0);
    }
    // Four kinds of plot on two phases, two axes each.
    EXPECT_EQ(fitted, 16);
}

// The pattern's charge axis spans the printed pulses, no more than three times their extent, as
// printed: the live diagram scales it symmetrically again once the print has let it go.
TEST_F(FittedReport, ThePatternsChargeAxisFitsItsPulses)
{
    ASSERT_NO_FATAL_FAILURE(makeReport());
    const QLatin1String pattern("DrelmDacPatternDiagram");
    std::optional<QwtInterval> data;
    for (const auto &[specification, made] : keeping->made) {
        const DiagramPtr diagram = made.lock();
        if (QwtPlot *plot = diagram ? diagram->getPlot() : nullptr;
            plot && specification == pattern)
            data = DataOnAxis(*plot, QwtPlot::yLeft);
    }
    ASSERT_TRUE(data);
    int printed = 0;
    for (const PaintedPlot &shown : qAsConst(keeping->painted)) {
        if (shown.labelsOnly || shown.specification != pattern || shown.points == 0)
            continue;
        ++printed;
        EXPECT_LE(shown.vertical.minValue(), data->minValue());
        EXPECT_GE(shown.vertical.maxValue(), data->maxValue());
        EXPECT_LE(shown.vertical.width(), 3.0 * std::max(data->width(), data->maxValue() / 10.0))
            << shown.vertical.minValue() << ".." << shown.vertical.maxValue() << " for "
            << data->minValue() << ".." << data->maxValue();
    }
    EXPECT_GT(printed, 0);
}

// The customer's contact person as the cable owner, and the PDF's title.
TEST_F(FittedReport, CarriesTheContactPersonAndTitle)
{
    ASSERT_NO_FATAL_FAILURE(makeReport());
    EXPECT_EQ(Line(text, QStringLiteral("Contact Person")), QStringLiteral("Ida Brandt"));
    const QString info = ReportTests::RunPdfTool(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(
        QStringLiteral("^Title:\\s+DAC Test Report HAR002$"), QRegularExpression::MultilineOption)))
        << info.toStdString();
}

} // namespace
} // namespace ReportGeneratorTests
