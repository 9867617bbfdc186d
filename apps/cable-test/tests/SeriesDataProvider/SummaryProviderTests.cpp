// The test summary provider on summaries of a measurement file: statistics binned per 1 % of U0,
// the value of every procedure step, the phase, the summary of the named test and none of a closed
// file.
#include "ProviderTestSupport.h"

#include <SeriesDataProvider/DacTestSummaryStatisticsDataProvider.h>

#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>

#include <Testing/SignalRecorder.h>

namespace ProviderTests {
namespace {

using CommonDRELM::Entries::Test::DacStatisticsContainerV1;
using CommonDRELM::Entries::Test::DacTestProcedureEntryV1;
using CommonDRELM::Entries::Test::DacTestSummaryV1;
using SeriesDataProvider::DacTestSummaryStatisticsDataProvider;

// Topology ids: 0 one phase, 3 three-core.
DacTestSummaryV1 Summary(const QString &testRef, const double &u0, const quint64 &topology,
                         const QMap<QString, QVector<QPointF>> &statistics)
{
    QMap<QString, DacStatisticsContainerV1> containers;
    for (auto it = statistics.cbegin(); it != statistics.cend(); ++it)
        containers.insert(it.key(), DacStatisticsContainerV1::FromSamples(it.value()));
    DacTestSummaryV1 summary;
    summary.set(QStringLiteral("TestRef"), testRef);
    summary.set(QStringLiteral("U0"), u0);
    summary.set(QStringLiteral("Topology"), topology);
    summary.set(QStringLiteral("Statistics"), QVariant::fromValue(containers));
    return summary;
}

DacTestProcedureEntryV1 Step(const QString &core, const double &targetVoltage, const double &qMax)
{
    DacTestProcedureEntryV1 step;
    step.set(QStringLiteral("CoreName"), core);
    step.set(QStringLiteral("TargetVoltage"), targetVoltage);
    step.set(QStringLiteral("QMax"), qMax);
    return step;
}

class SummaryProviderTest : public ProviderTest
{
protected:
    void SetUp() override
    {
        ProviderTest::SetUp();
        summaries = fileEntry<DacTestSummaryV1>();
        ASSERT_TRUE(summaries);
        name = nameOf(summaries);
    }
    QMap<QString, QVariant> options(const QString &valueKey, const QString &valueName,
                                    const QVariant &relative,
                                    const QString &phase = QStringLiteral("L1")) const
    {
        QMap<QString, QVariant> result{
            {QStringLiteral("classification"), DacTestSummaryV1::Category()},
            {QStringLiteral("name"), name},
            {QStringLiteral("phase_selection"), phase},
            {valueKey, valueName}};
        if (relative.isValid())
            result.insert(QStringLiteral("relative_to_u0"), relative);
        return result;
    }

    // Appends a summary of the test with two L1 steps of QMax 100 and 300 and starts the
    // provider on the QMax of every step; whether it started.
    bool drawTwoStepsQMax(DacTestSummaryStatisticsDataProvider &provider)
    {
        DacTestSummaryV1 summary = Summary(name, 1.0, 0, {});
        summary.set(
            QStringLiteral("TestProcedureLive"),
            QVariant::fromValue(QList<DacTestProcedureEntryV1>{
                Step(QStringLiteral("L1"), 10.0, 100.0), Step(QStringLiteral("L1"), 30.0, 300.0)}));
        AppendTestData(summaries, summary);
        QMap<QString, QVariant> settings =
            options(QStringLiteral("property_name"), QStringLiteral("QMax"), false, QString());
        settings.insert(QStringLiteral("phase_selection_path"),
                        modulesPath({QStringLiteral("none")}));
        return provider.initializeProvider(settings);
    }

    EntryPtr summaries;
    QString name;
};

const QVector<QPointF> cFrequencies{{0.3, 1}, {0.504, 2}, {0.506, 4}, {1.0, 8}};

TEST_F(SummaryProviderTest, StatisticsAreBinnedPerPercentOfU0)
{
    struct Row
    {
        const char *name;
        double u0;
        quint64 topology;
        QString baseName;
        QVariant relative;
        QString phase;
        QMap<QString, QVector<QPointF>> statistics;
        QVector<QPointF> points;
    };
    const QList<Row> rows{
        {"two bins, low voltage left out",
         1.0,
         0,
         QStringLiteral("Frequency"),
         true,
         QStringLiteral("L1"),
         {{QStringLiteral("Frequency"), cFrequencies}},
         {{0.5, 3}, {1.0, 8}}},
        {"U0 2 halves the bins",
         2.0,
         0,
         QStringLiteral("Frequency"),
         true,
         QStringLiteral("L1"),
         {{QStringLiteral("Frequency"), cFrequencies}},
         {{0.25, 3}, {0.5, 8}}},
        {"not relative: as stored",
         1.0,
         0,
         QStringLiteral("Frequency"),
         false,
         QStringLiteral("L1"),
         {{QStringLiteral("Frequency"), cFrequencies}},
         cFrequencies},
        {"display factor of the damping",
         1.0,
         0,
         QStringLiteral("DampingFactor"),
         QVariant(),
         QStringLiteral("L1"),
         {{QStringLiteral("DampingFactor"), {{1.0, 0.02}}}},
         {{1.0, 2.0}}},
        {"three-core key with the phase",
         1.0,
         3,
         QStringLiteral("Frequency"),
         true,
         QStringLiteral("L2"),
         {{QStringLiteral("Frequency"), {{1.0, 1}}}, {QStringLiteral("FrequencyL2"), {{1.0, 5}}}},
         {{1.0, 5}}},
        {"statistic missing",
         1.0,
         0,
         QStringLiteral("Capacitance"),
         true,
         QStringLiteral("L1"),
         {{QStringLiteral("Frequency"), cFrequencies}},
         {}},
        {"a name that is no statistics quantity draws nothing",
         1.0,
         0,
         QStringLiteral("TargetVoltage"),
         false,
         QStringLiteral("L1"),
         {{QStringLiteral("TargetVoltage"), cFrequencies}},
         {}}};
    for (const Row &row : rows) {
        const EntryPtr entry = fileEntry<DacTestSummaryV1>();
        AppendTestData(entry, Summary(nameOf(entry), row.u0, row.topology, row.statistics));
        DacTestSummaryStatisticsDataProvider provider(QStringLiteral("statisticsdata"));
        QMap<QString, QVariant> settings =
            options(QStringLiteral("statistics_base_name"), row.baseName, row.relative, row.phase);
        settings.insert(QStringLiteral("name"), nameOf(entry));
        ASSERT_TRUE(provider.initializeProvider(settings)) << row.name;
        ASSERT_TRUE(provider.isValid()) << row.name;
        const QVector<QPointF> points = Points(provider);
        ASSERT_EQ(points.size(), row.points.size()) << row.name;
        for (int index = 0; index < points.size(); ++index) {
            EXPECT_DOUBLE_EQ(points.at(index).x(), row.points.at(index).x()) << row.name;
            EXPECT_DOUBLE_EQ(points.at(index).y(), row.points.at(index).y()) << row.name;
        }
        QVector<double> samples;
        EXPECT_EQ(provider.readSamplePoint(-1, samples), QPointF(0, 0)) << row.name;
        EXPECT_EQ(provider.readSamplePoint(points.size(), samples), QPointF(0, 0)) << row.name;
    }
}

TEST_F(SummaryProviderTest, ProcedureStepsOfThePhaseInOrder)
{
    DacTestSummaryV1 summary = Summary(name, 20.0, 3, {});
    summary.set(QStringLiteral("TestProcedureLive"),
                QVariant::fromValue(
                    QList<DacTestProcedureEntryV1>{Step(QStringLiteral("L1"), 10.0, 100.0),
                                                   Step(QStringLiteral("L2"), 20.0, 200.0),
                                                   Step(QStringLiteral("L1"), 30.0, 300.0)}));
    AppendTestData(summaries, summary);
    const QString phasePath = attribute(QStringLiteral("phase"), QStringLiteral("L1"));

    DacTestSummaryStatisticsDataProvider bars(QStringLiteral("testproceduredata"));
    QMap<QString, QVariant> settings =
        options(QStringLiteral("property_name"), QStringLiteral("TargetVoltage"), true);
    settings.insert(QStringLiteral("phase_selection_path"), phasePath);
    RefreshCount refreshes(bars);
    ASSERT_TRUE(bars.initializeProvider(settings));
    EXPECT_EQ(Points(bars), (QVector<QPointF>{{1, 0.5}, {2, 1.5}})) << "target voltage / U0";

    // The phase attribute chooses the steps.
    ASSERT_TRUE(write(phasePath, QStringLiteral("L2")));
    EXPECT_TRUE(Eventually([&] { return Points(bars) == QVector<QPointF>{{1, 1.0}}; }));
    EXPECT_GE(refreshes.value(), 1);

    DacTestSummaryStatisticsDataProvider lines(QStringLiteral("testproceduredata"));
    settings =
        options(QStringLiteral("property_name"), QStringLiteral("QMax"), QVariant(), QString());
    settings.insert(QStringLiteral("phase_selection_path"), modulesPath({QStringLiteral("none")}));
    ASSERT_TRUE(lines.initializeProvider(settings));
    EXPECT_EQ(Points(lines), (QVector<QPointF>{{1, 100}, {2, 200}, {3, 300}}))
        << "no phase: every step, not relative";

    DacTestSummaryStatisticsDataProvider missing(QStringLiteral("testproceduredata"));
    ASSERT_TRUE(missing.initializeProvider(
        options(QStringLiteral("property_name"), QStringLiteral("NoSuchValue"), false)));
    EXPECT_TRUE(Points(missing).isEmpty());
}

// Run under ThreadSanitizer too: a refresh computes the points again while a worker thread still
// reads those of the previous load.
TEST_F(SummaryProviderTest, PointsAreReadOnAWorkerThreadWhileARefreshComputesThemAgain)
{
    DacTestSummaryStatisticsDataProvider provider(QStringLiteral("testproceduredata"));
    ASSERT_TRUE(drawTwoStepsQMax(provider));
    QVector<double> samples;
    ASSERT_EQ(provider.getDataSamples(samples, Shared::Diagrams::QwtRegion()), 2);
    const QVector<QPointF> expected{{1, 100}, {2, 300}};
    QVector<double> reloaded;
    EXPECT_EQ(PointsReadWrongWhileRefreshing(provider, samples, expected, reloaded), 0);
    EXPECT_EQ(reloaded, samples);
}

// The summary of the named test before a newer one of another test, then every added one.
TEST_F(SummaryProviderTest, SummaryOfTheNamedTestAndEveryAddedOne)
{
    AppendTestData(summaries, Summary(name, 1.0, 0, {{QStringLiteral("Frequency"), {{1.0, 3}}}}),
                   500);
    AppendTestData(summaries, Summary(QStringLiteral("other test"), 1.0, 0,
                                      {{QStringLiteral("Frequency"), {{1.0, 1}}}}));
    DacTestSummaryStatisticsDataProvider provider(QStringLiteral("statisticsdata"));
    RefreshCount refreshes(provider);
    ASSERT_TRUE(provider.initializeProvider(
        options(QStringLiteral("statistics_base_name"), QStringLiteral("Frequency"), false)));
    EXPECT_EQ(Points(provider), (QVector<QPointF>{{1.0, 3}})) << "the named test's summary";

    AppendTestData(summaries, Summary(name, 1.0, 0, {{QStringLiteral("Frequency"), {{1.0, 7}}}}),
                   2000);
    EXPECT_TRUE(Eventually([&] { return Points(provider) == QVector<QPointF>{{1.0, 7}}; }));
    EXPECT_GE(refreshes.value(), 1);
    EXPECT_EQ(provider.getLastDataTimeStamp(), 2000u);
}

// The live procedure diagram made while a test runs: the device's entry, named by the device,
// holds the running test's summary as the statistics calculator writes it (a value, updated in
// place shot by shot); the diagram draws it at once and follows each update.
TEST_F(SummaryProviderTest, TheLiveDiagramMadeDuringATestDrawsTheRunningTest)
{
    DacTestSummaryV1 summary = Summary(QStringLiteral("running test"), 10.0, 0, {});
    summary.setTestProcedureLive({Step(QStringLiteral("L1"), 10.0, 100.0)});
    const QString uuid = summaries->getManipulationInterface()->appendDataElement(
        1000, Bramlet::AppData::parsed, QVariant::fromValue(summary),
        Bramlet::Notification::PostCreate);
    ASSERT_FALSE(uuid.isEmpty());

    DacTestSummaryStatisticsDataProvider provider(QStringLiteral("testproceduredata"));
    RefreshCount refreshes(provider);
    QMap<QString, QVariant> settings =
        options(QStringLiteral("property_name"), QStringLiteral("QMax"), false);
    settings.insert(QStringLiteral("phase_selection_path"),
                    modulesPath({QStringLiteral("cable_core_name")}));
    ASSERT_TRUE(provider.initializeProvider(settings));
    EXPECT_TRUE(Eventually([&] {
        return Points(provider) == QVector<QPointF>{{1, 100}};
    })) << "drawn when made";

    const int drawn = refreshes.value();
    summary.setTestProcedureLive(
        {Step(QStringLiteral("L1"), 10.0, 100.0), Step(QStringLiteral("L1"), 20.0, 250.0)});
    const auto element = summaries->getQueryInterface()->getDataElementByUuid(uuid);
    ASSERT_TRUE(element);
    ASSERT_TRUE(element->getManipulationInterface()->updateElement(
        Bramlet::AppData::parsed, QVariant::fromValue(summary), 2000, true,
        Bramlet::Notification::PostUpdate));
    EXPECT_TRUE(Eventually([&] {
        return Points(provider) == QVector<QPointF>{{1, 100}, {2, 250}};
    })) << "the next shot";
    EXPECT_TRUE(refreshes.reaches(drawn + 1)) << "the diagram is told to draw it";
}

// The advanced mode's procedure diagram on a new measurement file: its entry of the same name
// holds no summary yet, so nothing of the last file's test is drawn.
TEST_F(SummaryProviderTest, ANewFileDrawsNothingOfTheLastFilesTest)
{
    DacTestSummaryStatisticsDataProvider provider(QStringLiteral("testproceduredata"));
    ASSERT_TRUE(drawTwoStepsQMax(provider));
    ASSERT_EQ(Points(provider), (QVector<QPointF>{{1, 100}, {2, 300}}));
    RefreshCount refreshes(provider);

    summaries.reset();
    ASSERT_TRUE(closeStorage(storageName));
    storageName = openStorage(QStringLiteral("next.cdac"));
    ASSERT_FALSE(storageName.isEmpty());
    ASSERT_TRUE(PellwickTests::AddTestDataEntry<DacTestSummaryV1>(
        storageName, DacTestSummaryV1::Category(), name));
    EXPECT_TRUE(Eventually([&] { return !provider.isValid() && Points(provider).isEmpty(); }));
    EXPECT_GE(refreshes.value(), 1);
}

TEST_F(SummaryProviderTest, PhaseChangeDeliveredAfterTheProviderWentIsIgnored)
{
    AppendTestData(summaries, Summary(name, 1.0, 0, {}));
    const QString phasePath = attribute(QStringLiteral("phase"), QStringLiteral("L1"));
    QMap<QString, QVariant> settings =
        options(QStringLiteral("statistics_base_name"), QStringLiteral("Frequency"), true);
    settings.insert(QStringLiteral("phase_selection_path"), phasePath);
    // A watcher of our own tells when the change has been delivered.
    Utilities::NotificationWrapper watcher(phasePath, true, true);
    Testing::SignalRecorder delivered(&watcher, &Utilities::NotificationWrapper::updateSuccessful);
    {
        DacTestSummaryStatisticsDataProvider provider(QStringLiteral("statisticsdata"));
        ASSERT_TRUE(provider.initializeProvider(settings));
        ASSERT_TRUE(write(phasePath, QStringLiteral("L2")));
    }
    ASSERT_TRUE(delivered.wait(cWaitMilliseconds) || !delivered.isEmpty());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SUCCEED() << "the binding outlived its provider without calling into it";
}

TEST_F(SummaryProviderTest, IncompleteOptionsAreRefusedAndLogged)
{
    struct Row
    {
        const char *name;
        const char *source;
        QStringList dropped;
        bool logged;
    };
    const QList<Row> rows{
        {"no phase input", "statisticsdata", {QStringLiteral("phase_selection")}, true},
        {"no name", "statisticsdata", {QStringLiteral("name")}, true},
        {"no base name", "statisticsdata", {QStringLiteral("statistics_base_name")}, false},
        {"unknown source", "summarydata", {}, false}};
    for (const Row &row : rows) {
        QMap<QString, QVariant> settings =
            options(QStringLiteral("statistics_base_name"), QStringLiteral("Frequency"), true);
        for (const QString &key : row.dropped)
            settings.remove(key);
        DacTestSummaryStatisticsDataProvider provider(QString::fromLatin1(row.source));
        Testing::LogCapture log;
        EXPECT_FALSE(provider.initializeProvider(settings)) << row.name;
        EXPECT_EQ(log.contains(QStringLiteral("DacTestSummaryStatisticsDataProvider::"
                                              "initializeProvider() invalid options provided=")),
                  row.logged)
            << row.name;
        if (row.logged) {
            EXPECT_TRUE(log.contains(QStringLiteral("classification"))) << row.name;
        }
    }
}

} // namespace
} // namespace ProviderTests
