// The report of a measured test as the analysis screen makes it: the PDF read back with poppler,
// the plots' data counted as they were rendered, and the report opened through the desktop
// services.
#include "MeasuredReportTestSupport.h"

#include <QDesktopServices>

#include <dlfcn.h>
#include <execinfo.h>

#include <utility>
#include <vector>

namespace ReportGeneratorTests {
namespace {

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
// The return addresses of the calling thread's stack, innermost first.
std::vector<void *> StackFrames()
{
    std::vector<void *> frames(512);
    frames.resize(std::size_t(::backtrace(frames.data(), int(frames.size()))));
    return frames;
}

// Whether a call whose stack is `served` ran inside the step whose stack was `step`: the two
// share frames of this program beyond the event loop's dispatch (a nested event loop), not only
// frames of the Qt and system libraries that dispatched both.
bool ServedInsideTheStep(const std::vector<void *> &step, const std::vector<void *> &served)
{
    auto stepFrame = step.rbegin();
    auto servedFrame = served.rbegin();
    const void *innermostShared = nullptr;
    for (; stepFrame != step.rend() && servedFrame != served.rend() && *stepFrame == *servedFrame;
         ++stepFrame, ++servedFrame)
        innermostShared = *stepFrame;
    Dl_info shared{};
    Dl_info program{};
    return innermostShared && ::dladdr(innermostShared, &shared) &&
           ::dladdr(reinterpret_cast<const void *>(&StackFrames), &program) &&
           shared.dli_fbase == program.dli_fbase;
}

// Each step of a generation is an event of its own: a call queued while a section makes its
// diagrams is served after that section's step, never from an event loop inside it.
TEST_F(MeasuredTestReport, CallsQueuedDuringAStepAreServedAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(analyseMeasuredTest(MeasuredShots()));
    ASSERT_NO_FATAL_FAILURE(selectCalibration());
    QObject receiver;
    int queued = 0;
    int served = 0;
    int servedInside = 0;
    keeping->onCreate = [&] {
        ++queued;
        QMetaObject::invokeMethod(
            &receiver,
            [&, step = StackFrames()] {
                ++served;
                if (ServedInsideTheStep(step, StackFrames()))
                    ++servedInside;
            },
            Qt::QueuedConnection);
    };
    Testing::LogCapture capture;
    ASSERT_TRUE(QFileInfo::exists(generate(capture)));
    keeping->onCreate = nullptr;
    EXPECT_GE(queued, 5);
    EXPECT_EQ(served, queued);
    EXPECT_EQ(servedInside, 0);
}

// A test handed over while a report is generated (served between two of its steps) is taken
// once the generation has ended: the steps still to run read the test they began with.
TEST_F(MeasuredTestReport, ATestHandedOverDuringAGenerationIsTakenWhenItEnds)
{
    ASSERT_NO_FATAL_FAILURE(analyseMeasuredTest(MeasuredShots()));
    ASSERT_NO_FATAL_FAILURE(selectCalibration());
    makeGenerator();
    bool handedOver = false;
    keeping->onCreate = [&] {
        if (std::exchange(handedOver, true))
            return;
        QMetaObject::invokeMethod(
            generator.get(),
            [this] {
                generator->setInformationSource(ReportGeneration::ReportInformationSource(
                    context, QStringLiteral("another analysis")));
            },
            Qt::QueuedConnection);
    };
    Testing::LogCapture capture;
    const QString file = generate(capture);
    keeping->onCreate = nullptr;
    ASSERT_TRUE(handedOver);
    EXPECT_TRUE(ReportTests::PdfText(file).contains(QStringLiteral("PD test results")));
    const auto visitor = generator->getInformationSource()->getAnalysisVisitor();
    EXPECT_FALSE(visitor && visitor->hasAnalysisContext());
}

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
