// The report of a measured test as the analysis screen makes it: shots with their environment,
// analysed by the module's own calculators, the generator driven through its form's buttons, the
// PDF read back with poppler, the plots' data counted as they were rendered, and the report
// opened through the desktop services.
#include "ReportGeneratorTestSupport.h"

#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>
#include <ReportGeneration/Generators/ReportGenerator.h>
#include <ReportGeneration/ReportGeneratorEditorFormWidget.h>
#include <RichTextEditor/MRichTextEdit.h>

#include <Tasks/DacShotAnalysisTask.h>

#include <Analysis/Calculators/DacPatternCalculator.h>

#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <Testing/SyntheticShots.h>

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFontMetricsF>
#include <QLabel>
#include <QPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>

#include <qwt_plot_item.h>
#include <qwt_point_3d.h>
#include <qwt_samples.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_map.h>
#include <qwt_series_store.h>
#include <qwt_text.h>

namespace ReportGeneratorTests {
namespace {

using ReportGeneration::Generators::ReportGenerator;
using DiagramPtr = Shared::Diagrams::Interfaces::DiagramInterfacePtr;

// What a plot showed when it was painted: per series its points and whether they lay within
// the series' axes.
struct PaintedPlot
{
    QString specification;
    int points = 0;
    QStringList outside;
    QStringList overlapping;
    // The record of the top and right axes' labels alone.
    bool labelsOnly = false;
};

// Drawn last on the plot it is attached to, for its two axes: notes what the plot's series show
// at that moment and where the labels of its axes are printed.
class PaintProbe : public QwtPlotItem
{
public:
    PaintProbe(const QString &specification, QList<PaintedPlot> &painted, int xAxis, int yAxis)
        : specification(specification), painted(painted)
    {
        setZ(1e9);
        setItemAttribute(QwtPlotItem::Legend, false);
        setAxes(xAxis, yAxis);
    }

    // The labels of an enabled axis that the print sets over one another, along the axis. The
    // plot renderer lays the plot out in the plot's own pixels and scales that to the page.
    QStringList overlappingLabels(int axis, const QwtScaleMap &map) const
    {
        QStringList found;
        if (!plot()->axisEnabled(axis))
            return found;
        const bool horizontal = axis == QwtPlot::xBottom || axis == QwtPlot::xTop;
        QList<QPair<double, double>> spans;
        for (const double tick : plot()->axisScaleDiv(axis).ticks(QwtScaleDiv::MajorTick)) {
            const QwtText label = plot()->axisScaleDraw(axis)->label(tick);
            if (label.isEmpty())
                continue;
            const QSizeF size = QFontMetricsF(label.font(), plot()).size(0, label.text());
            const double extent = horizontal ? size.width() : size.height();
            const double at = map.transform(tick);
            spans.append({at - extent / 2, at + extent / 2});
        }
        std::sort(spans.begin(), spans.end());
        for (int index = 1; index < spans.size(); ++index)
            if (spans.at(index).first < spans.at(index - 1).second)
                found << QStringLiteral("axis %1: %2 labels, %3 over %4")
                             .arg(axis)
                             .arg(spans.size())
                             .arg(index - 1)
                             .arg(index);
        return found;
    }

    void draw(QPainter *, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
              const QRectF &) const override
    {
        PaintedPlot shown{specification, 0, {}, {}, xAxis() != QwtPlot::xBottom};
        shown.overlapping = overlappingLabels(xAxis(), xMap) + overlappingLabels(yAxis(), yMap);
        if (shown.labelsOnly) {
            painted << shown;
            return;
        }
        // The damping axes may show 0 % to 100 % only: they enclose the data within that, and
        // span all of it when the data lie outside.
        const bool damping = specification.contains(QStringLiteral("Damping"));
        const auto within = [](const QwtInterval &axis, double from, double to) {
            const double slack = 1e-9 * std::max(1.0, std::abs(axis.width()));
            if (axis.width() <= 0.0)
                return false;
            return from >= axis.minValue() - slack && to <= axis.maxValue() + slack;
        };
        const auto limited = [&within, damping](const QwtInterval &axis, double from, double to) {
            if (!damping)
                return within(axis, from, to);
            if (to < 0.0 || from > 100.0)
                return within(axis, 0.0, 100.0) &&
                       within(QwtInterval(0.0, 100.0), axis.minValue(), axis.maxValue());
            return within(axis, std::max(from, 0.0), std::min(to, 100.0));
        };
        for (QwtPlotItem *item : plot()->itemList()) {
            const auto *series = dynamic_cast<QwtSeriesStore<QPointF> *>(item);
            if (!series || series->dataSize() == 0)
                continue;
            shown.points += int(series->dataSize());
            const QRectF data = qwtBoundingRect(*series->data());
            const QwtInterval x = plot()->axisInterval(item->xAxis());
            const QwtInterval y = plot()->axisInterval(item->yAxis());
            if (!within(x, data.left(), data.right()) || !limited(y, data.top(), data.bottom()))
                shown.outside << QStringLiteral(
                                     "%1: data x %2..%3 y %4..%5, axes x %6..%7 y %8..%9")
                                     .arg(item->title().text())
                                     .arg(data.left())
                                     .arg(data.right())
                                     .arg(data.top())
                                     .arg(data.bottom())
                                     .arg(x.minValue())
                                     .arg(x.maxValue())
                                     .arg(y.minValue())
                                     .arg(y.maxValue());
        }
        painted << shown;
    }

private:
    QString specification;
    QList<PaintedPlot> &painted;
};

// Records the creations and keeps the diagrams made, to look at their plots after the run; every
// plot carries a probe of what it showed when painted.
class KeepingDiagramRepository : public AnalysisViewsTests::RecordingDiagramRepository
{
public:
    using RecordingDiagramRepository::RecordingDiagramRepository;

    DiagramPtr createDiagram(QWidget *parent, const QString &specificationId,
                             const QString &instanceId,
                             const QMap<QString, QString> &variables) override
    {
        const DiagramPtr diagram = RecordingDiagramRepository::createDiagram(
            parent, specificationId, instanceId, variables);
        if (diagram) {
            made.append({specificationId, diagram});
            if (QwtPlot *plot = diagram->getPlot()) {
                (new PaintProbe(specificationId, painted, QwtPlot::xBottom, QwtPlot::yLeft))
                    ->attach(plot);
                (new PaintProbe(specificationId, painted, QwtPlot::xTop, QwtPlot::yRight))
                    ->attach(plot);
            }
        }
        return diagram;
    }

    QList<QPair<QString, std::weak_ptr<Shared::Diagrams::Interfaces::DiagramInterface>>> made;
    QList<PaintedPlot> painted;
};

// Takes the file URLs that the desktop services are asked to open.
class FileUrlSink : public QObject
{
    Q_OBJECT
public:
    FileUrlSink() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileUrlSink() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

// The 23.1 °C of every shot, as the temperature's unit specification prints it.
const QString MeasuredTemperature = QStringLiteral("23 °C - 23 °C (Ø 23 °C)");

// The number of points of every series of the plot.
int PlottedPoints(QwtPlot *plot)
{
    int points = 0;
    for (QwtPlotItem *item : plot->itemList()) {
        if (const auto *curve = dynamic_cast<QwtSeriesStore<QPointF> *>(item))
            points += int(curve->dataSize());
        else if (const auto *spectro = dynamic_cast<QwtSeriesStore<QwtPoint3D> *>(item))
            points += int(spectro->dataSize());
        else if (const auto *intervals = dynamic_cast<QwtSeriesStore<QwtIntervalSample> *>(item))
            points += int(intervals->dataSize());
    }
    return points;
}

class MeasuredTestReport : public ReportTestBase
{
protected:
    void SetUp() override
    {
        ReportTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadViewsModule());
        keeping = std::make_shared<KeepingDiagramRepository>(recorder);
        ASSERT_TRUE(Testing::WriteAttribute(
            AppConfig(), path(Shared::GuiContexts::Type(0), {"diagrams", "diagram_repository"}),
            QVariant::fromValue(
                Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr(keeping))));
        ASSERT_NO_FATAL_FAILURE(publishProgram(QStringLiteral("Ostrel")));
    }
    void TearDown() override
    {
        generator.reset();
        shotAnalysis.reset();
        pattern.reset();
        QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReportTestBase::TearDown();
    }

    // One shot per temperature text the test set reported, on the cores of a three-core cable in
    // turn at rising voltages; of the amplitude's test voltage.
    static QList<ShotV1> MeasuredShots(
        const double amplitude = 8000.0,
        const QStringList &temperatures = QVector<QString>(6, QStringLiteral("23.1")).toList())
    {
        QList<ShotV1> shots;
        for (int index = 0; index < temperatures.size(); ++index) {
            Testing::SyntheticShotSpec spec;
            spec.amplitude = amplitude;
            spec.coreName = QStringLiteral("L%1").arg(index % 3 + 1);
            spec.targetVoltage = 10.0 + 2.0 * index;
            spec.pulses = {400 + 50 * index, 600, 800};
            ShotV1 shot = Testing::MakeSyntheticShot(spec);
            shot.set(QStringLiteral("CoreName"), spec.coreName);
            CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1 environment;
            environment.set(QStringLiteral("Temperature"), temperatures.at(index));
            environment.set(QStringLiteral("Humidity"), QStringLiteral("40"));
            environment.set(QStringLiteral("Pressure"), QStringLiteral("1013"));
            shot.set(QStringLiteral("Environment"), QVariant::fromValue(environment));
            shots << shot;
        }
        return shots;
    }

    // Opens the measured test and analyses it as the analysis screen does.
    void analyseMeasuredTest(const QList<ShotV1> &shots)
    {
        ReportTest stored;
        stored.cable = CableWithCores(500.0, 3, {"L1", "L2", "L3"});
        stored.location = QStringLiteral("Harbour");
        stored.tester = QStringLiteral("Ada");
        stored.shots = shots;
        ASSERT_NO_FATAL_FAILURE(openStored(stored));
        pattern =
            std::make_unique<Analysis::Calculators::DacPatternCalculator>(context, name, nullptr);
        shotAnalysis = std::make_unique<Tasks::DacShotAnalysisTask>(context, name, nullptr);
        pattern->initialize();
        shotAnalysis->initialize();
        const QStringList uuids = analysis->getTestDataInformation().getShotUuids();
        ASSERT_EQ(uuids.size(), stored.shots.size());
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return std::all_of(uuids.cbegin(), uuids.cend(), [&](const QString &shot) {
                    return analysis->hasResultForShot(shot);
                });
            },
            cWaitMilliseconds));
        ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds));
        QCoreApplication::processEvents();
    }

    // The generator of the analysed test, as the overview makes it.
    void makeGenerator()
    {
        generator = std::make_unique<ReportGenerator>(context, name, QStringLiteral("header"),
                                                      QStringLiteral("footer"), nullptr);
        generator->setInformationSource(source());
    }
    // Makes the report through the form's generate button (of a new generator unless one was
    // made); the PDF's path.
    QString generate(Testing::LogCapture &capture)
    {
        if (!generator)
            makeGenerator();
        QWidget *form = generator->getEditorFormWidget();
        form->resize(800, 600);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        QPushButton *generateButton = button("generateButton");
        EXPECT_TRUE(generateButton);
        if (generateButton)
            QTest::mouseClick(generateButton, Qt::LeftButton);
        const QString file = QDir(documents() + QStringLiteral("/Ulvo/DAC Analysis Reports"))
                                 .filePath(QStringLiteral("DAC Test Report HAR002.pdf"));
        EXPECT_TRUE(QFileInfo::exists(file)) << resultText().toStdString() << "\n"
                                             << warnings(capture).toStdString();
        EXPECT_EQ(resultText(),
                  QStringLiteral("Generation of PDF DAC Test Report HAR002.pdf succeeded!"))
            << warnings(capture).toStdString();
        return file;
    }
    // The text after the label at the start of a line of the report.
    static QString Line(const QString &text, const QString &label)
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^%1: (.*)$").arg(label),
                               QRegularExpression::MultilineOption)
                .match(text);
        return match.hasMatch() ? match.captured(1) : QStringLiteral("<missing>");
    }

    // A TDR calibration of the test, viewed in the analysis.
    void selectCalibration()
    {
        using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
        QVector<qint32> echo(4096, 0);
        for (int index = 0; index < echo.size(); ++index)
            echo[index] = qint32(2000.0 * std::sin(index / 40.0) * std::exp(-index / 1500.0));
        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 samples;
        samples.setSampleData(echo);
        DacTdrCalibrationV1 calibration;
        calibration.set(QStringLiteral("CalibrationData"), QVariant::fromValue(samples));
        calibration.set(QStringLiteral("SampleRate"), 105e6);
        calibration.set(QStringLiteral("Gain"), 11u);
        calibration.set(QStringLiteral("Saturation"), 50.0);
        const EntryPtr entry = Analysis::utils::getOrCreateStorageEntry<DacTdrCalibrationV1>(
            AppData(), storage, 0, Bramlet::AppData::LoadNoData);
        ASSERT_TRUE(entry);
        const QString uuid = entry->getManipulationInterface()->appendDataElement(
            quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
            QVariant::fromValue(calibration), Bramlet::Notification::PostCreate);
        ASSERT_NO_FATAL_FAILURE(setInstanceValue({"selected_tdr_calibration_uuid"}, uuid));
    }

    QString resultText() const
    {
        const auto *label = generator->getEditorFormWidget()->findChild<QLabel *>(
            QStringLiteral("lblGenerationSuccess"));
        return label ? label->text() : QStringLiteral("<none>");
    }
    QPushButton *button(const char *objectName) const
    {
        return generator->getEditorFormWidget()->findChild<QPushButton *>(
            QLatin1String(objectName));
    }

    std::shared_ptr<KeepingDiagramRepository> keeping;
    std::unique_ptr<Analysis::Calculators::DacPatternCalculator> pattern;
    std::unique_ptr<Tasks::DacShotAnalysisTask> shotAnalysis;
    std::unique_ptr<ReportGenerator> generator;
};

TEST_F(MeasuredTestReport, PrintsTheMeasuredValuesDrawsThePlotsAndOpens)
{
    ASSERT_NO_FATAL_FAILURE(analyseMeasuredTest(MeasuredShots()));
    ASSERT_NO_FATAL_FAILURE(selectCalibration());
    FileUrlSink sink;
    Testing::LogCapture capture;
    const QString file = generate(capture);
    ASSERT_TRUE(QFileInfo::exists(file));

    // Every plot of what was measured has data at the time it was rendered; the shots hold no
    // reflections, so the reflection and location plots are empty.
    int plots = 0;
    for (const auto &[specification, made] : keeping->made) {
        const DiagramPtr diagram = made.lock();
        if (!diagram || !diagram->getPlot() ||
            specification.contains(QStringLiteral("Reflection")) ||
            specification.contains(QStringLiteral("LocationMapping")))
            continue;
        ++plots;
        EXPECT_GT(PlottedPoints(diagram->getPlot()), 0) << specification.toStdString();
    }
    EXPECT_GE(plots, 14);

    // The test setup carries the measured values, and no value that was measured is "n/a".
    const QString text = ReportTests::PdfText(file);
    EXPECT_EQ(Line(text, QStringLiteral("Measurements")).toStdString(), "6");
    EXPECT_EQ(Line(text, QStringLiteral("Temperature")).toStdString(),
              MeasuredTemperature.toStdString());
    for (const QString &label : {QStringLiteral("Capacitance"), QStringLiteral("Frequency")}) {
        const QString value = Line(text, label);
        EXPECT_FALSE(value == QStringLiteral("<missing>") || value.contains(QStringLiteral("n/a")))
            << label.toStdString() << ": " << value.toStdString();
    }
    EXPECT_EQ(text.count(QStringLiteral("n/a")), 0) << text.toStdString();
    // The synthetic test voltage swings at 500 Hz.
    const QString frequency = Line(text, QStringLiteral("Frequency"));
    const double average = QRegularExpression(QStringLiteral("\\(Ø ([0-9.]+) Hz\\)"))
                               .match(frequency)
                               .captured(1)
                               .toDouble();
    EXPECT_NEAR(average, 500.0, 5.0) << frequency.toStdString();
    const int pages = ReportTests::PdfPageCount(file);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(text.count("DAC Test Report: " + today + " | HAR002 | Pellwick v4.2.1"), pages)
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Ostrel")), 0);

    // "Open Report" hands the PDF to the desktop's handler.
    QPushButton *open = button("btnOpenReport");
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->isVisible());
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(sink.opened, QList<QUrl>{QUrl::fromLocalFile(file)});
}

// Each plot is painted once its series are loaded and its axes fitted to them, also while the
// machine's thread pool is busy with other work, with no axis label printed over another.
TEST_F(MeasuredTestReport, EveryPlotIsPaintedWithItsPointsWithinItsAxesAndReadableLabels)
{
    ASSERT_NO_FATAL_FAILURE(analyseMeasuredTest(MeasuredShots()));
    ASSERT_NO_FATAL_FAILURE(selectCalibration());
    std::atomic<bool> release{false};
    QThreadPool *pool = QThreadPool::globalInstance();
    const int busy = pool->maxThreadCount();
    for (int index = 0; index < busy; ++index)
        pool->start([&release] {
            const QDeadlineTimer bound(2000);
            while (!release && !bound.hasExpired())
                QThread::msleep(1);
        });
    Testing::LogCapture capture;
    const QString file = generate(capture);
    release = true;
    ASSERT_TRUE(QFileInfo::exists(file));

    int plots = 0;
    for (const PaintedPlot &shown : qAsConst(keeping->painted)) {
        EXPECT_TRUE(shown.overlapping.isEmpty()) << shown.specification.toStdString() << ": "
                                                 << shown.overlapping.join("; ").toStdString();
        if (shown.labelsOnly)
            continue;
        EXPECT_TRUE(shown.outside.isEmpty())
            << shown.specification.toStdString() << ": " << shown.outside.join("; ").toStdString();
        // The shots hold no reflections: the reflection and location plots are empty.
        if (shown.specification.contains(QStringLiteral("Reflection")) ||
            shown.specification.contains(QStringLiteral("LocationMapping")))
            continue;
        ++plots;
        EXPECT_GT(shown.points, 0) << shown.specification.toStdString();
    }
    EXPECT_GE(plots, 14);
}

// An operator's comment of three pages flows on over the pages of the report, every word inside
// the page bodies, in order.
TEST_F(MeasuredTestReport, ACommentOfThreePagesIsPrintedWordByWord)
{
    ASSERT_NO_FATAL_FAILURE(analyseMeasuredTest(MeasuredShots()));
    makeGenerator();
    auto *setupPage = qobject_cast<ReportGeneration::AbstractSectionGeneratorEditorFormWidget *>(
        generator->getEditorFormWidget()->getSectionEditorContainer()->widget(0));
    ASSERT_TRUE(setupPage);
    const QStringList words = ReportTests::NumberedWords(QStringLiteral("c"), 2400);
    setupPage->getEditor()->setHtml(QStringLiteral("<p>%1</p><p>%2</p>")
                                        .arg(words.mid(0, 1200).join(QLatin1Char(' ')),
                                             words.mid(1200).join(QLatin1Char(' '))));
    Testing::LogCapture capture;
    const QString file = generate(capture);
    ASSERT_TRUE(QFileInfo::exists(file));
    // The template's body: below its 5 mm margin and page header, above its page footer.
    const QStringList bodies = ReportTests::PdfBodyTexts(file, 30.0, 280.0);
    const QString text = bodies.join(QLatin1Char('\n'));
    EXPECT_EQ(ReportTests::PdfWords(text, QStringLiteral("^c\\d{4}$")).toStdString(),
              words.join(' ').toStdString());
    const int commentPages =
        int(std::count_if(bodies.cbegin(), bodies.cend(), [](const QString &body) {
            return body.contains(QRegularExpression(QStringLiteral("\\bc\\d{4}\\b")));
        }));
    EXPECT_GE(commentPages, 3);
}

// Shots whose test voltage the analysis cannot take still carry the temperature they were
// measured at.
TEST_F(MeasuredTestReport, TheStoredTemperatureIsPrintedWhereTheAnalysisFoundNoPeriod)
{
    ASSERT_NO_FATAL_FAILURE(analyseMeasuredTest(MeasuredShots(0.0)));
    Testing::LogCapture capture;
    const QString file = generate(capture);
    ASSERT_TRUE(QFileInfo::exists(file));
    const QString text = ReportTests::PdfText(file);
    EXPECT_EQ(Line(text, QStringLiteral("Temperature")).toStdString(),
              MeasuredTemperature.toStdString());
    EXPECT_EQ(Line(text, QStringLiteral("Frequency")).toStdString(), "n/a");
}

// The test set's environment is read only after the first minute, so the first shots hold an
// empty temperature: no reading, not 0 °C.
class MeasuredTestReportTemperature
    : public MeasuredTestReport,
      public ::testing::WithParamInterface<std::pair<std::vector<const char *>, const char *>>
{};

TEST_P(MeasuredTestReportTemperature, ShotsWithoutAReadingAreLeftOut)
{
    const auto &[perCore, printed] = GetParam();
    QStringList temperatures;
    for (const char *temperature : perCore)
        temperatures << temperature << temperature << temperature;
    ASSERT_NO_FATAL_FAILURE(analyseMeasuredTest(MeasuredShots(8000.0, temperatures)));
    Testing::LogCapture capture;
    const QString file = generate(capture);
    ASSERT_TRUE(QFileInfo::exists(file));
    const QString text = ReportTests::PdfText(file);
    EXPECT_EQ(Line(text, QStringLiteral("Temperature")).toStdString(), printed);
    EXPECT_EQ(Line(text, QStringLiteral("Measurements")).toStdString(),
              std::to_string(temperatures.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Readings, MeasuredTestReportTemperature,
    ::testing::Values(std::make_pair(std::vector<const char *>{"", "", "21.0", "23.0"},
                                     "21 °C - 23 °C (Ø 22 °C)"),
                      std::make_pair(std::vector<const char *>{"", ""}, "n/a")));

} // namespace
} // namespace ReportGeneratorTests

#include "MeasuredTestReportTests.moc"
