// The report of a three-core test of which two phases were measured, for a customer with a
// company: read back as text and as page pictures, and its plots' axes as they were printed.
#include "MeasuredReportTestSupport.h"

#include <CommonDRELM/DAC/PeakUtilities.h>

#include <QImage>
#include <QPointer>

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

// The unit of an axis label: what follows its number ("nF" of "500.0 nF").
QString LabelUnit(const QString &label)
{
    return QString(label).remove(QRegularExpression(QStringLiteral("^[-+0-9.,\\s]+"))).trimmed();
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
    void makeReport()
    {
        ASSERT_NO_FATAL_FAILURE(
            analyseMeasuredTest(TwoPhaseShots(), Company, QStringLiteral("Ida Brandt")));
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
        file = generate(capture);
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

// Plots and rows for L1 and L2, none for L3 that no shot was fired on; no page holds only a
// heading or the comments label, and every page picture shows its content.
TEST_F(FittedReport, ShowsTheMeasuredPhasesOnlyAndNoPageWithoutContent)
{
    ASSERT_NO_FATAL_FAILURE(makeReport());
    for (const char *kind : {"Frequency", "Capacitance", "Damping Factor"})
        for (const char *phase : {"L1", "L2"})
            EXPECT_TRUE(text.contains(QStringLiteral("%1 for Phase %2").arg(kind, phase)))
                << kind << " " << phase;
    EXPECT_FALSE(text.contains(QStringLiteral("for Phase L3"))) << text.toStdString();
    int mappings = 0;
    for (const PaintedPlot &shown : qAsConst(keeping->painted)) {
        if (shown.labelsOnly)
            continue;
        EXPECT_FALSE(shown.specification.endsWith(QStringLiteral("L3")))
            << shown.specification.toStdString();
        if (shown.specification.startsWith(QStringLiteral("DrelmDacLocationMappingReport")))
            ++mappings;
        if (shown.specification.startsWith(QStringLiteral("DrelmDacResultsDetailsDiagram")) ||
            shown.specification.startsWith(QStringLiteral("DrelmDacLocationMappingReport"))) {
            EXPECT_GT(shown.points, 0) << shown.specification.toStdString();
        }
    }
    EXPECT_EQ(mappings, 2);
    // The report prints no plot of a row the test does not have.
    QStringList empty;
    for (const auto &message : capture.messages())
        if (message.text.contains(QStringLiteral(" with 0 points")))
            empty << message.text;
    EXPECT_TRUE(empty.isEmpty()) << empty.join('\n').toStdString();

    // What a page holds besides the page footer, the headings and the comment labels.
    const QStringList frame{QStringLiteral("Comments:"),
                            QStringLiteral("Analysis areas:"),
                            QStringLiteral("Damping Factor analysis"),
                            QStringLiteral("PD test results: PD location mapping"),
                            QStringLiteral("PD test results: PRPDA/PD detection"),
                            QStringLiteral("TDR Calibration result"),
                            QStringLiteral("Conclusion"),
                            QStringLiteral("Appendix")};
    ASSERT_EQ(pageTexts.size(), ReportTests::PdfPageCount(file));
    for (int page = 0; page < pageTexts.size(); ++page) {
        QStringList content;
        for (const QString &line : pageTexts.at(page).split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty() && !frame.contains(trimmed) &&
                !trimmed.startsWith(QStringLiteral("DAC Test Report: ")) &&
                trimmed != QString::number(page + 1))
                content << trimmed;
        }
        EXPECT_FALSE(content.isEmpty()) << "page " << page + 1 << ":\n"
                                        << pageTexts.at(page).toStdString();
    }
    // Without a conclusion written, the report has none.
    EXPECT_FALSE(text.split(QLatin1Char('\n')).contains(QStringLiteral("Conclusion")));

    ASSERT_EQ(pictures.size(), pageTexts.size());
    for (const QString &picture : qAsConst(pictures)) {
        const QImage page(picture);
        ASSERT_FALSE(page.isNull()) << picture.toStdString();
        // Below the page header, something is printed in the upper half of the body.
        EXPECT_GT(InkBetween(page, 0.1, 0.5), 0.002) << picture.toStdString();
    }
}

// Each axis of a details plot holds its data, spans at most three times their extent (data that
// hardly vary, three tenths of their magnitude) and prints distinct labels in one unit prefix, no
// label over another; the distance axes of the location mappings run to 110 % of the cable on
// both scales and line up row by row.
TEST_F(FittedReport, AxesFitTheirDataWithOnePrefixEach)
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
            const auto data = DataOnAxis(*plot, axis);
            ASSERT_TRUE(data) << axis;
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
            QSet<QString> units;
            QStringList labels;
            for (const double tick : plot->axisScaleDiv(axis).ticks(QwtScaleDiv::MajorTick)) {
                const QString label = plot->axisScaleDraw(axis)->label(tick).text();
                labels << label;
                units.insert(LabelUnit(label));
            }
            EXPECT_EQ(units.size(), 1) << axis << ": " << labels.join(" / ").toStdString();
            EXPECT_EQ(QSet<QString>(labels.cbegin(), labels.cend()).size(), labels.size())
                << axis << ": " << labels.join(" / ").toStdString();
        }
    }
    for (const PaintedPlot &shown : qAsConst(keeping->painted))
        EXPECT_TRUE(shown.overlapping.isEmpty()) << shown.specification.toStdString() << ": "
                                                 << shown.overlapping.join("; ").toStdString();
    // The rows of the location mapping paint their distance axes one below the other.
    QList<QPair<double, double>> distances;
    for (const PaintedPlot &shown : qAsConst(keeping->painted))
        if (!shown.labelsOnly &&
            (shown.specification.startsWith(QStringLiteral("DrelmDacLocationMappingReport")) ||
             shown.specification == QLatin1String("DrelmDacReflectionHistogram")))
            distances.append({shown.bottomFrom, shown.bottomTo});
    ASSERT_EQ(distances.size(), 3);
    for (const auto &[from, to] : qAsConst(distances)) {
        EXPECT_NEAR(from, distances.first().first, 1.0);
        EXPECT_NEAR(to, distances.first().second, 1.0);
    }
    // Four kinds of plot on two phases, two axes each.
    EXPECT_EQ(fitted, 16);
}

// The customer's company, the test's charge, damping and noise figures, the PD locations as
// numbers and the PDF's title.
TEST_F(FittedReport, CarriesCustomerFiguresLocationsAndTitle)
{
    ASSERT_NO_FATAL_FAILURE(makeReport());
    EXPECT_EQ(Line(text, QStringLiteral("Company")), Company);
    EXPECT_EQ(Line(text, QStringLiteral("Contact Person")), QStringLiteral("Ida Brandt"));
    EXPECT_TRUE(Line(text, QStringLiteral("Charge")).contains(QStringLiteral("800 pC")))
        << Line(text, QStringLiteral("Charge")).toStdString();
    for (const auto &[label, unit] :
         {std::make_pair("Damping", " %"), std::make_pair("Noise level", " pC")}) {
        const QString value = Line(text, QLatin1String(label));
        EXPECT_TRUE(value.contains(
            QRegularExpression(QStringLiteral("\\(Ø -?[0-9.]+%1\\)").arg(QLatin1String(unit)))))
            << label << ": " << value.toStdString();
    }
    // Along the cable, with their share of its length and their charge; a site found again is
    // counted.
    const QString locations = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    EXPECT_TRUE(locations.contains(
        QStringLiteral("PD locations: 125.0 m (25.0 %, 250 pC), 310.0 m (62.0 %, 420 pC)")))
        << text.toStdString();
    EXPECT_TRUE(locations.contains(QStringLiteral("PD locations: 402.5 m (80.5 %, 180 pC) × 2")))
        << text.toStdString();

    const QString info = ReportTests::RunPdfTool(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(
        QStringLiteral("^Title:\\s+DAC Test Report HAR002$"), QRegularExpression::MultilineOption)))
        << info.toStdString();
}

// The form's preview button shows the report in a window before any PDF is written.
TEST_F(FittedReport, ThePreviewButtonShowsTheReportBeforeAPdfIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(
        analyseMeasuredTest(TwoPhaseShots(), Company, QStringLiteral("Ida Brandt")));
    ASSERT_TRUE(click("previewButton"));
    EXPECT_EQ(resultText(), QStringLiteral("Preview generation succeeded!"));
    QPointer<NCReportPreviewWindow> window = ShownPreviewWindow();
    ASSERT_TRUE(window);
    EXPECT_GT(window->pageCount(), 3);
    const QDir reports(documents() + QStringLiteral("/Ulvo/DAC Analysis Reports"));
    EXPECT_TRUE(reports.entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

} // namespace
} // namespace ReportGeneratorTests
