// The period curve providers on a stored test: the window between zero crossings, PD in percent
// of the converter range, the test voltage scaled to the target voltage, the microsecond axis,
// the reduction of long windows and the analysis context's late results.
#include "ProviderTestSupport.h"

#include <SeriesDataProvider/DacAnalysisPeriodDataProvider.h>
#include <SeriesDataProvider/DacMeasurementPeriodDataProvider.h>

#include <Analysis/DacAnalysisContext.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Testing/SignalRecorder.h>

#include <cmath>

namespace ProviderTests {
namespace {

using CommonDRELM::Entries::Test::DacResultV1;
using CommonDRELM::Entries::Test::ShotV1;
using SeriesDataProvider::DacAnalysisPeriodDataProvider;
using SeriesDataProvider::DacMeasurementPeriodDataProvider;

// A shot of the given channels, 100 MHz and a 14-bit converter.
ShotV1 ShotOf(const QVector<qint32> &tv, const QVector<qint32> &pd)
{
    using namespace CommonDRELM::Entries;
    Results::Space2D::SampleInformationV1 voltage;
    voltage.setSampleData(tv);
    Results::Space2D::SampleInformationV1 discharges;
    discharges.setSampleData(pd);
    Results::Space2D::DacRawDataV1 rawData;
    rawData.set(QStringLiteral("SampleRate"), 100000000.0);
    rawData.set(QStringLiteral("TvCalibration"), 1.0);
    rawData.set(QStringLiteral("TvHardwareCorrection"), 1.0);
    rawData.set(QStringLiteral("SamplesTv"), QVariant::fromValue(voltage));
    rawData.set(QStringLiteral("SamplesPd"), QVariant::fromValue(discharges));
    Device::DacDeviceV1 device;
    device.set(QStringLiteral("AdcResolution"), QVariant::fromValue(quint8(14)));
    ShotV1 shot;
    shot.set(QStringLiteral("RawData"), QVariant::fromValue(rawData));
    shot.set(QStringLiteral("Device"), QVariant::fromValue(device));
    return shot;
}

// The test voltage's largest deviation from the offset 10 lies outside the first periods
// (index 0), so the analysis scales by the whole shot (K 200) and the measurement by its window
// (K 100).
const QVector<qint32> cVoltage{210, 110, -90, 50, -30, 20, 10, 0};
const QVector<qint32> cDischarges{0, 4096, -8192, 2048, 0, 0, 0, 0};
const QVector<int> cZeroCrossings{1, 3, 5, 7};

DacResultV1 ResultFor(const QString &shotUuid, const QVector<int> &zeroCrossings)
{
    DacResultV1 result;
    result.set(QStringLiteral("ShotDataRef"), shotUuid);
    result.set(QStringLiteral("ZeroCrossings"), QVariant::fromValue(zeroCrossings));
    result.set(QStringLiteral("Offset"), 10.0);
    result.set(QStringLiteral("TargetVoltage"), 1000.0);
    return result;
}

QVector<double> Xs(const QVector<QPointF> &points)
{
    QVector<double> values;
    for (const QPointF &point : points)
        values.append(std::round(point.x() * 1000.0) / 1000.0);
    return values;
}

class PeriodProviderTest : public ProviderTest
{
protected:
    void SetUp() override
    {
        ProviderTest::SetUp();
        shots = fileEntry<ShotV1>();
        results = fileEntry<DacResultV1>();
        ASSERT_TRUE(shots && results);
        shotUuid = AppendTestData(shots, ShotOf(cVoltage, cDischarges));
        selection = attribute(QStringLiteral("shot_selection"), QString());
        shotEntryPath = attribute(QStringLiteral("shot_entry"), shots->getUuid());
    }
    QMap<QString, QVariant> measurementOptions(const QString &samples,
                                               const QVariant &periods) const
    {
        QMap<QString, QVariant> options{
            {QStringLiteral("shot_selection_path"), selection},
            {QStringLiteral("shot_entry_uuid_path"), shotEntryPath},
            {QStringLiteral("analysis_result_classification"), DacResultV1::Category()},
            {QStringLiteral("analysis_result_name"), nameOf(results)},
            {QStringLiteral("samples"), samples}};
        if (periods.isValid())
            options.insert(QStringLiteral("number_of_periods"), periods);
        return options;
    }

    // The PD curve of periods of a shot of 1200 samples whose PD sample i is i, with its result's
    // crossings.
    void rampShotPoints(const QVector<int> &zeroCrossings, const QVariant &periods,
                        QVector<QPointF> &points)
    {
        QVector<qint32> pd(1200);
        for (int index = 0; index < pd.size(); ++index)
            pd[index] = index;
        const QString shot = AppendTestData(shots, ShotOf(QVector<qint32>(1200, 1), pd));
        SeriesDataProvider::DacMeasurementPeriodDataProvider provider(
            QStringLiteral("dacmeasurementperioddata"));
        RefreshCount refreshes(provider);
        ASSERT_TRUE(provider.initializeProvider(measurementOptions(QStringLiteral("pd"), periods)));
        AppendTestData(results, ResultFor(shot, zeroCrossings));
        ASSERT_TRUE(refreshes.reaches(1));
        points = Points(provider);
    }

    // The voltage curve of one period, once it has taken a result of the shot.
    void takeVoltageResult(DacMeasurementPeriodDataProvider &provider,
                           const RefreshCount &refreshes)
    {
        ASSERT_TRUE(provider.initializeProvider(measurementOptions(QStringLiteral("tv"), 1)));
        AppendTestData(results, ResultFor(shotUuid, cZeroCrossings));
        ASSERT_TRUE(refreshes.reaches(1));
    }

    EntryPtr shots;
    EntryPtr results;
    QString shotUuid;
    QString selection;
    QString shotEntryPath;
};

TEST_F(PeriodProviderTest, MeasurementCurveSpansWholePeriodsOfTheNewestResult)
{
    struct Row
    {
        const char *name;
        QString samples;
        QVariant periods;
        QVector<double> ys;
    };
    const QList<Row> rows{
        // 14 bits: 4096 is 50 % of the range.
        {"pd in percent", QStringLiteral("pd"), 1, {50, -100, 25, 0}},
        // Window K = 100, target 1000: (x - 10) x 10.
        {"voltage to target", QStringLiteral("tv"), 1, {1000, -1000, 400, -400}},
        {"upper case is the voltage", QStringLiteral("PD"), 1, {1000, -1000, 400, -400}},
        {"fewer crossings end at the last",
         QStringLiteral("tv"),
         QStringLiteral("6"),
         {1000, -1000, 400, -400, 100, 0}},
        {"no periods: empty window", QStringLiteral("pd"), QVariant(), {}}};
    AppendTestData(results, ResultFor(shotUuid, cZeroCrossings));
    for (const Row &row : rows) {
        DacMeasurementPeriodDataProvider provider(QStringLiteral("dacmeasurementperioddata"));
        RefreshCount refreshes(provider);
        ASSERT_TRUE(provider.initializeProvider(measurementOptions(row.samples, row.periods)));
        EXPECT_FALSE(provider.isValid()) << row.name << ": no result before one is added";
        const QString result = AppendTestData(results, ResultFor(shotUuid, cZeroCrossings));
        ASSERT_TRUE(refreshes.reaches(1)) << row.name;
        ASSERT_TRUE(provider.isValid()) << row.name;
        const QVector<QPointF> points = Points(provider);
        EXPECT_EQ(Ys(points), row.ys) << row.name;
        QVector<double> times;
        for (int index = 0; index < row.ys.size(); ++index)
            times.append(index * 0.01);
        EXPECT_EQ(Xs(points), times) << row.name << ": 100 MHz is 0.01 us per sample";
        Q_UNUSED(result)
    }
}

// A shot without a test-voltage period (its target below the least test voltage, or no
// detection) has no frequency and crossings that mark only its first, middle and last sample: on
// neither channel is the whole record drawn as periods. The same crossings of a shot with a
// frequency are its periods.
TEST_F(PeriodProviderTest, ShotWithoutATestVoltagePeriodDrawsNoCurve)
{
    struct Row
    {
        const char *name;
        QString samples;
        double frequency;
        bool drawn;
    };
    // The shot's 8 samples: 0, 8 / 2 and 8 - 1.
    const QVector<int> marks{0, 4, 7};
    for (const Row &row : {Row{"voltage of a 0 kV shot", QStringLiteral("tv"), 0.0, false},
                           Row{"discharges of a 0 kV shot", QStringLiteral("pd"), 0.0, false},
                           Row{"voltage of a period", QStringLiteral("tv"), 12500000.0, true}}) {
        DacMeasurementPeriodDataProvider provider(QStringLiteral("dacmeasurementperioddata"));
        RefreshCount refreshes(provider);
        ASSERT_TRUE(provider.initializeProvider(measurementOptions(row.samples, 6)));
        DacResultV1 result = ResultFor(shotUuid, marks);
        result.set(QStringLiteral("Frequency"), row.frequency);
        AppendTestData(results, result);
        ASSERT_TRUE(refreshes.reaches(1)) << row.name;
        EXPECT_EQ(Points(provider).isEmpty(), !row.drawn) << row.name;
    }
}

// Run under ThreadSanitizer too: a refresh loads the samples again, and so sets the time axis,
// while a worker thread still reads the points of the previous load.
TEST_F(PeriodProviderTest, PointsAreReadOnAWorkerThreadWhileARefreshLoadsAgain)
{
    DacMeasurementPeriodDataProvider provider(QStringLiteral("dacmeasurementperioddata"));
    RefreshCount refreshes(provider);
    ASSERT_NO_FATAL_FAILURE(takeVoltageResult(provider, refreshes));
    QVector<double> samples;
    const int count = provider.getDataSamples(samples, Shared::Diagrams::QwtRegion());
    ASSERT_EQ(count, 4);
    // Window K = 100, target 1000: (x - 10) x 10.
    const QVector<QPointF> expected{{0, 1000}, {0.01, -1000}, {0.02, 400}, {0.03, -400}};
    QVector<double> reloaded;
    EXPECT_EQ(PointsReadWrongWhileRefreshing(provider, samples, expected, reloaded), 0);
    EXPECT_EQ(reloaded, samples);
}

TEST_F(PeriodProviderTest, MeasurementWindowReachesTheCrossingThatEndsThePeriods)
{
    // 20 crossings 50 samples apart from sample 30 on; 6 periods end at crossing 12.
    QVector<int> zeroCrossings;
    for (int index = 0; index < 20; ++index)
        zeroCrossings.append(30 + 50 * index);
    QVector<QPointF> points;
    ASSERT_NO_FATAL_FAILURE(rampShotPoints(zeroCrossings, 6u, points));
    ASSERT_EQ(points.size(), 630 - 30) << "from crossing 0 (30) to crossing 12 (630)";
    EXPECT_DOUBLE_EQ(points.first().y(), 30 * 100.0 / 8192);
    EXPECT_DOUBLE_EQ(points.last().y(), 629 * 100.0 / 8192);
}

// Crossings that run past the shot's samples: the window ends at the last sample; one that
// starts past them is empty.
TEST_F(PeriodProviderTest, MeasurementWindowEndsAtTheShotsLastSample)
{
    const struct
    {
        const char *name;
        int firstCrossing;
        int firstSample;
        int points;
    } rows[] = {{"past the end", 30, 30, 1170}, {"starts past the end", 1300, 0, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QVector<int> zeroCrossings;
        for (int index = 0; index < 40; ++index)
            zeroCrossings.append(row.firstCrossing + 50 * index);
        QVector<QPointF> points;
        ASSERT_NO_FATAL_FAILURE(rampShotPoints(zeroCrossings, 20u, points));
        ASSERT_EQ(points.size(), row.points);
        if (row.points > 0) {
            EXPECT_DOUBLE_EQ(points.first().y(), row.firstSample * 100.0 / 8192);
            EXPECT_DOUBLE_EQ(points.last().y(), 1199 * 100.0 / 8192);
        }
    }
}

// The window travels in the samples' own width, two bytes a sample when they fit: every sample
// comes back exactly, at both edges of the narrow width and past them.
TEST_F(PeriodProviderTest, MeasurementWindowGivesBackEverySampleExactly)
{
    const struct
    {
        const char *name;
        QVector<qint32> window;
    } rows[] = {{"16-bit edges", {32767, -32768, 0, 1, -1, 12345}},
                {"past 16 bits", {32768, -32769, 70000, -2000000000, 5, 2147483647}},
                {"odd count", {3, -3, 40000}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QVector<qint32> pd{7};
        pd << row.window << 9;
        const QString shot = AppendTestData(shots, ShotOf(QVector<qint32>(pd.size(), 1), pd));
        DacMeasurementPeriodDataProvider provider(QStringLiteral("dacmeasurementperioddata"));
        RefreshCount refreshes(provider);
        ASSERT_TRUE(provider.initializeProvider(measurementOptions(QStringLiteral("pd"), 1)));
        AppendTestData(results, ResultFor(shot, {1, 1 + int(row.window.size())}));
        ASSERT_TRUE(refreshes.reaches(1));
        QVector<double> expected;
        for (const qint32 value : row.window)
            expected << value * 100.0 / 8192;
        EXPECT_EQ(Ys(Points(provider)), expected);
    }
}

TEST_F(PeriodProviderTest, ReducedCurveKeepsTheLargestSampleOfEachBlockAtItsTime)
{
    // A window of 1050 samples reduced to 100 points: blocks of 10, 105 points, the last
    // incomplete block dropped; sample 3 of each block is the largest.
    QVector<qint32> pd(1100, 1);
    for (int block = 0; block < 110; ++block)
        pd[10 * block + 3] = (block % 2 ? -1 : 1) * (100 + block);
    const QString longShot = AppendTestData(shots, ShotOf(QVector<qint32>(1100, 1), pd));
    QMap<QString, QVariant> options = measurementOptions(QStringLiteral("pd"), 1);
    options.insert(QStringLiteral("downsampling_number_of_samples"), 100);
    DacMeasurementPeriodDataProvider provider(QStringLiteral("dacmeasurementperioddata"));
    RefreshCount refreshes(provider);
    ASSERT_TRUE(provider.initializeProvider(options));
    AppendTestData(results, ResultFor(longShot, {0, 1050}));
    ASSERT_TRUE(refreshes.reaches(1));
    const QVector<QPointF> points = Points(provider);
    ASSERT_EQ(points.size(), 105);
    for (int block = 0; block < 105; ++block) {
        EXPECT_DOUBLE_EQ(points.at(block).y(), (block % 2 ? -1 : 1) * (100 + block) * 100.0 / 8192)
            << block;
        // The points lie a block of 10 samples (0.1 us) apart, not one sample.
        EXPECT_NEAR(points.at(block).x(), block * 0.1, 1e-9) << block;
    }
}

TEST_F(PeriodProviderTest, MeasurementCurveFailuresDrawNothingAndSayWhy)
{
    struct Row
    {
        const char *name;
        std::function<void()> arrange;
        QString message;
    };
    DacMeasurementPeriodDataProvider provider(QStringLiteral("dacmeasurementtvperioddata"));
    RefreshCount refreshes(provider);
    ASSERT_TRUE(provider.initializeProvider(measurementOptions(QStringLiteral("tv"), 6)));
    const QList<Row> rows{
        {"result of an unknown shot",
         [&] { AppendTestData(results, ResultFor(QStringLiteral("{other}"), cZeroCrossings)); },
         QStringLiteral("could not get the shot element with uuid={other} from shot entry")},
        {"result without crossings", [&] { AppendTestData(results, ResultFor(shotUuid, {})); },
         QStringLiteral("no valid data inside the dac results")},
        {"shot without samples",
         [&] {
             const QString empty = AppendTestData(shots, ShotOf({}, {}));
             AppendTestData(results, ResultFor(empty, cZeroCrossings));
         },
         QStringLiteral("no samples available")},
        {"empty shot selection", [&] { ASSERT_TRUE(write(selection, QString())); },
         QStringLiteral("no result data available")},
        {"no shot entry",
         [&] {
             ASSERT_TRUE(write(shotEntryPath, QString()));
             AppendTestData(results, ResultFor(shotUuid, cZeroCrossings));
         },
         QStringLiteral("no result data available")}};
    for (const Row &row : rows) {
        const int before = refreshes.value();
        Testing::LogCapture log;
        row.arrange();
        const QString message =
            QStringLiteral("DacMeasurementPeriodDataProvider::getDataSamples() ") + row.message;
        EXPECT_TRUE(Eventually([&] {
            return refreshes.value() > before && Points(provider).isEmpty() &&
                   log.contains(message);
        })) << row.name
            << ": " << qPrintable(log.lines().join(QLatin1Char('\n')));
    }
}

// The selection's notifications and the results' reports arrive in no order between them: a
// clear written before the newest result may come after it. The shot the selection names then
// is drawn again; a clear that finds the shot selected again changes nothing.
TEST_F(PeriodProviderTest, MeasurementCurveFollowsTheSelectionAsItIsNow)
{
    DacMeasurementPeriodDataProvider provider(QStringLiteral("dacmeasurementperioddata"));
    RefreshCount refreshes(provider);
    ASSERT_NO_FATAL_FAILURE(takeVoltageResult(provider, refreshes));
    ASSERT_EQ(Points(provider).size(), 4);

    ASSERT_TRUE(write(selection, QString()));
    ASSERT_TRUE(Eventually([&] { return !provider.isValid(); }));
    EXPECT_TRUE(Points(provider).isEmpty());
    ASSERT_TRUE(write(selection, QStringLiteral("{another shot}")));
    ASSERT_TRUE(write(selection, shotUuid));
    EXPECT_TRUE(Eventually([&] { return provider.isValid(); }));
    EXPECT_EQ(Points(provider).size(), 4);

    // A watcher of our own, made after the provider's, tells when both writes have arrived.
    Utilities::NotificationWrapper watcher(selection, true, true);
    int delivered = 0;
    watcher.connectUpdateHandler([&delivered] { ++delivered; });
    ASSERT_TRUE(write(selection, QString()));
    ASSERT_TRUE(write(selection, shotUuid));
    ASSERT_TRUE(Eventually([&] { return delivered == 2; }));
    EXPECT_TRUE(provider.isValid());
    EXPECT_EQ(Points(provider).size(), 4);
}

TEST_F(PeriodProviderTest, IncompleteMeasurementOptionsAreRefused)
{
    for (const char *key : {"shot_selection_path", "shot_entry_uuid_path",
                            "analysis_result_classification", "analysis_result_name"}) {
        QMap<QString, QVariant> options = measurementOptions(QStringLiteral("pd"), 6);
        options.remove(QString::fromLatin1(key));
        DacMeasurementPeriodDataProvider provider(QStringLiteral("dacmeasurementperioddata"));
        EXPECT_FALSE(provider.initializeProvider(options)) << key;
        EXPECT_FALSE(provider.isValid()) << key;
    }
}

// The analysis provider reads shot and result from the analysis context of the opened test.
class AnalysisPeriodProviderTest : public PeriodProviderTest
{
protected:
    void SetUp() override
    {
        PeriodProviderTest::SetUp();
        const auto file = storage(storageName);
        CommonDRELM::Entries::Test::TestV1 test;
        const QString testUuid = Analysis::utils::appendEntryElement(file, test);
        const EntryPtr testEntry =
            Analysis::utils::getOrCreateStorageEntry<CommonDRELM::Entries::Test::TestV1>(
                PellwickTests::AppData(), file, 0, Bramlet::AppData::LoadNoData);
        ASSERT_TRUE(testEntry && !testUuid.isEmpty());
        Analysis::DacTestDataInformation data;
        data.addShot({1, shotUuid, shots->getUuid(), analysedShot()});
        analysis = std::make_shared<Analysis::DacAnalysisContext>(context, nullptr);
        ASSERT_TRUE(
            analysis->loadTest(Analysis::DacTestInformation(
                                   storageName, testEntry->getUuid(), testUuid,
                                   std::make_shared<CommonDRELM::Entries::Test::TestV1>(test)),
                               data));
        contextPath =
            attribute(QStringLiteral("ctx"),
                      QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(
                          std::const_pointer_cast<const Analysis::DacAnalysisContext>(analysis))));
    }
    void TearDown() override
    {
        analysis.reset();
        PeriodProviderTest::TearDown();
    }
    // The shot of the opened test that the results name.
    virtual ShotV1 analysedShot() { return ShotOf(cVoltage, cDischarges); }
    QMap<QString, QVariant> analysisOptions(const QString &samples) const
    {
        return {{QStringLiteral("shot_selection_path"), selection},
                {QStringLiteral("analysis_context_instance_path"), contextPath},
                {QStringLiteral("number_of_periods"), 1},
                {QStringLiteral("samples"), samples}};
    }
    QString addResult(const QString &shot)
    {
        return AppendTestData(analysis->getMonitoredEntry(QStringLiteral("results")),
                              ResultFor(shot, cZeroCrossings));
    }

    std::shared_ptr<Analysis::DacAnalysisContext> analysis;
    QString contextPath;
};

TEST_F(AnalysisPeriodProviderTest, SelectedShotIsDrawnOnceItsResultArrives)
{
    DacAnalysisPeriodDataProvider provider(QStringLiteral("dacanalysistvperioddata"));
    RefreshCount refreshes(provider);
    ASSERT_TRUE(provider.initializeProvider(analysisOptions(QStringLiteral("tv"))));
    // A watcher of the selection of our own tells when the write has been delivered.
    Utilities::NotificationWrapper watcher(selection, true, true);
    Testing::SignalRecorder delivered(&watcher, &Utilities::NotificationWrapper::updateSuccessful);
    ASSERT_TRUE(write(selection, shotUuid));
    ASSERT_TRUE(delivered.wait(cWaitMilliseconds) || !delivered.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(provider.isValid()) << "no result yet";
    EXPECT_EQ(refreshes.value(), 0);

    addResult(shotUuid);
    ASSERT_TRUE(refreshes.reaches(1));
    ASSERT_TRUE(provider.isValid());
    const QVector<QPointF> points = Points(provider);
    // The whole shot's K = 200 scales to the target voltage: (x - 10) x 5.
    EXPECT_EQ(Ys(points), (QVector<double>{500, -500, 200, -200}));
    EXPECT_EQ(Xs(points), (QVector<double>{0, 0.01, 0.02, 0.03}));

    // A cleared selection drops the curve without a refresh.
    ASSERT_TRUE(write(selection, QString()));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !provider.isValid(); }, cWaitMilliseconds));
    EXPECT_EQ(refreshes.value(), 1);
}

// The Measurements tab made while a shot is selected: that shot is drawn at once.
TEST_F(AnalysisPeriodProviderTest, AShotSelectedBeforeTheDiagramIsDrawnWhenItIsMade)
{
    addResult(shotUuid);
    ASSERT_TRUE(Testing::WaitUntil([&] { return analysis->hasResultForShot(shotUuid); },
                                   cWaitMilliseconds));
    ASSERT_TRUE(write(selection, shotUuid));
    DacAnalysisPeriodDataProvider provider(QStringLiteral("dacanalysistvperioddata"));
    RefreshCount refreshes(provider);
    ASSERT_TRUE(provider.initializeProvider(analysisOptions(QStringLiteral("tv"))));
    EXPECT_TRUE(Testing::WaitUntil([&] { return provider.isValid(); }, cWaitMilliseconds));
    EXPECT_TRUE(refreshes.reaches(1));
    EXPECT_EQ(Ys(Points(provider)), (QVector<double>{500, -500, 200, -200}));
}

TEST_F(AnalysisPeriodProviderTest, ShotWithAKnownResultIsDrawnAtOnce)
{
    addResult(shotUuid);
    ASSERT_TRUE(Testing::WaitUntil([&] { return analysis->hasResultForShot(shotUuid); },
                                   cWaitMilliseconds));
    DacAnalysisPeriodDataProvider provider(QStringLiteral("dacanalysisperioddata"));
    RefreshCount refreshes(provider);
    ASSERT_TRUE(provider.initializeProvider(analysisOptions(QStringLiteral("pd"))));
    ASSERT_TRUE(write(selection, shotUuid));
    ASSERT_TRUE(refreshes.reaches(1));
    EXPECT_EQ(Ys(Points(provider)), (QVector<double>{50, -100, 25, 0}));

    // A result of a shot the test does not hold.
    addResult(QStringLiteral("{foreign}"));
    ASSERT_TRUE(write(selection, QStringLiteral("{foreign}")));
    ASSERT_TRUE(refreshes.reaches(2));
    Testing::LogCapture log;
    EXPECT_TRUE(Points(provider).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("DacAnalysisPeriodDataProvider::getDataSamples() "
                                            "retrieved invalid shot for uuid={foreign}")));
}

TEST_F(AnalysisPeriodProviderTest, WaveletSettingOfTheAnalysisDenoisesThePdChannel)
{
    ASSERT_TRUE(Testing::CreateAttribute(PellwickTests::AppConfig(),
                                         analysis->getAttributePath(Shared::GuiContexts::Modules,
                                                                    "dac", "analysis",
                                                                    "wavelet_noise_reduction_type"),
                                         QStringLiteral("haar")));
    addResult(shotUuid);
    ASSERT_TRUE(Eventually([&] { return analysis->hasResultForShot(shotUuid); }));
    DacAnalysisPeriodDataProvider provider(QStringLiteral("dacanalysisperioddata"));
    ASSERT_TRUE(provider.initializeProvider(analysisOptions(QStringLiteral("pd"))));
    ASSERT_TRUE(write(selection, shotUuid));
    ASSERT_TRUE(Eventually([&] { return provider.isValid(); }));

    // Level 3 of the named wavelet, then the window [1, 5) in percent of 14 bits.
    QVector<double> expected;
    const auto denoised = CommonDRELM::DAC::utils::DenoiseSampleData(
        CommonDRELM::DAC::utils::ShotRawData(ShotOf(cVoltage, cDischarges))
            .sampleData(CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames::SamplesPd),
        3, QStringLiteral("haar"));
    ASSERT_EQ(denoised.size(), cDischarges.size());
    for (int index = 1; index < 5; ++index)
        expected.append(denoised.at(index).value * 100.0 / 8192);
    EXPECT_EQ(Ys(Points(provider)), expected);
    EXPECT_NE(expected, (QVector<double>{50, -100, 25, 0})) << "the denoising changes the pulses";
}

// A test whose shot's samples reach past 16 bits, the test voltage's largest deviation outside
// the first periods, and fewer samples than the crossings span.
class WideAnalysisPeriodProviderTest : public AnalysisPeriodProviderTest
{
protected:
    ShotV1 analysedShot() override { return ShotOf(cWideVoltage, cWideDischarges); }

    static inline const QVector<qint32> cWideVoltage{-3000000, 70000, -40000, 32768, -32769, 5};
    static inline const QVector<qint32> cWideDischarges{0,     40000,  -70000,
                                                        32767, -32768, 2000000000};
};

// The values the window had when the whole channel was turned into doubles first: the voltage
// less the offset, truncated and scaled by the whole shot's largest deviation to the target
// voltage; PD in percent of 14 bits.
QVector<double> WholeChannelWindow(const QVector<qint32> &channel, const bool pd, const int stop)
{
    QVector<double> values;
    for (const qint32 sample : channel)
        values.append(sample);
    double largest = 0.0;
    for (const double value : values)
        largest = std::max(largest, std::abs(value - 10.0));
    for (double &value : values)
        value = pd ? value * 100.0 / 8192 : std::trunc(value - 10.0) * (1000.0 / largest);
    return values.mid(1, std::min<int>(stop, values.size()) - 1);
}

TEST_F(WideAnalysisPeriodProviderTest, WindowHasTheValuesOfTheWholeChannelCut)
{
    const struct
    {
        const char *name;
        const char *samples;
        int periods;
        int stop;
    } rows[] = {{"voltage, first period", "tv", 1, 5},
                {"voltage, past the last sample", "tv", 6, 7},
                {"pd, first period", "pd", 1, 5},
                {"pd, past the last sample", "pd", 6, 7}};
    addResult(shotUuid);
    ASSERT_TRUE(Eventually([&] { return analysis->hasResultForShot(shotUuid); }));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const bool pd = QByteArray(row.samples) == "pd";
        QMap<QString, QVariant> options = analysisOptions(QString::fromLatin1(row.samples));
        options.insert(QStringLiteral("number_of_periods"), row.periods);
        DacAnalysisPeriodDataProvider provider(QStringLiteral("dacanalysisperioddata"));
        ASSERT_TRUE(provider.initializeProvider(options));
        ASSERT_TRUE(write(selection, QString()));
        ASSERT_TRUE(write(selection, shotUuid));
        const QVector<double> expected =
            WholeChannelWindow(pd ? cWideDischarges : cWideVoltage, pd, row.stop);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(Eventually([&] { return Ys(Points(provider)) == expected; }))
            << ::testing::PrintToString(Ys(Points(provider)));
    }
}

// A test whose shot's samples are an element of the file, as the measurement stores them and an
// opened file holds them: unloaded until a curve needs them.
class StoredSamplesAnalysisPeriodProviderTest : public AnalysisPeriodProviderTest
{
protected:
    ShotV1 analysedShot() override
    {
        using namespace CommonDRELM::Entries::Results::Space2D;
        ShotV1 shot = ShotOf(cVoltage, cDischarges);
        const EntryPtr rawEntry = Analysis::utils::getOrCreateStorageEntry<DacRawDataV1>(
            PellwickTests::AppData(), storage(storageName), 0, Bramlet::AppData::LoadData);
        if (!rawEntry)
            return shot;
        const QString rawUuid =
            AppendTestData(rawEntry, shot.get(QStringLiteral("RawData")).value<DacRawDataV1>());
        rawElement = rawEntry->getQueryInterface()->getDataElementByUuid(rawUuid);
        DacRawDataReferenceV1 reference;
        reference.setRawDataRef(rawUuid);
        reference.setRawDataEntryRef(rawEntry->getUuid());
        shot.set(QStringLiteral("RawData"), QVariant::fromValue(reference));
        return shot;
    }
    bool samplesLoaded() const
    {
        return rawElement->getQueryInterface()->performQueryCommand(Bramlet::AppData::IsLoaded);
    }

    PellwickTests::ElementPtr rawElement;
};

// Each draw reads the shot's samples from the file and lets them go: a test whose shots were
// all looked at holds none of their samples, only the drawn windows.
TEST_F(StoredSamplesAnalysisPeriodProviderTest, CurveReadsTheSamplesAndLetsThemGoAfter)
{
    ASSERT_TRUE(rawElement);
    ASSERT_TRUE(rawElement->getManipulationInterface()->performCommand(Bramlet::AppData::Unload));
    addResult(shotUuid);
    ASSERT_TRUE(Eventually([&] { return analysis->hasResultForShot(shotUuid); }));
    DacAnalysisPeriodDataProvider provider(QStringLiteral("dacanalysistvperioddata"));
    RefreshCount refreshes(provider);
    ASSERT_TRUE(provider.initializeProvider(analysisOptions(QStringLiteral("tv"))));
    ASSERT_TRUE(write(selection, shotUuid));
    ASSERT_TRUE(refreshes.reaches(1));
    for (const char *draw : {"first draw", "drawn again"}) {
        EXPECT_EQ(Ys(Points(provider)), (QVector<double>{500, -500, 200, -200})) << draw;
        EXPECT_FALSE(samplesLoaded()) << draw;
    }
    // Samples loaded before the draw (a shot the measurement keeps) stay loaded.
    ASSERT_TRUE(rawElement->getManipulationInterface()->performCommand(Bramlet::AppData::Load));
    EXPECT_EQ(Ys(Points(provider)), (QVector<double>{500, -500, 200, -200}));
    EXPECT_TRUE(samplesLoaded());
}

TEST_F(AnalysisPeriodProviderTest, MissingPathsOrContextAreHandled)
{
    DacAnalysisPeriodDataProvider provider(QStringLiteral("dacanalysisperioddata"));
    QMap<QString, QVariant> options = analysisOptions(QStringLiteral("pd"));
    options.remove(QStringLiteral("analysis_context_instance_path"));
    EXPECT_FALSE(provider.initializeProvider(options));

    // A context attribute that holds nothing: selections stay pending.
    options = analysisOptions(QStringLiteral("pd"));
    options.insert(QStringLiteral("analysis_context_instance_path"),
                   attribute(QStringLiteral("no_ctx"), QString()));
    ASSERT_TRUE(provider.initializeProvider(options));
    ASSERT_TRUE(write(selection, shotUuid));
    Testing::LogCapture log;
    EXPECT_TRUE(Points(provider).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral(
        "DacAnalysisPeriodDataProvider::getDataSamples() no result data available")));
}

} // namespace
} // namespace ProviderTests
