// The test summary of the measurement statistics calculator, over the repositories of the
// framework core: statistics per quantity and core, procedure steps, summary instances.
#include "AnalysisTestSupport.h"

#include <Analysis/Calculators/DacLiveReflectionCalculator.h>
#include <Analysis/Calculators/DacMeasurementStatisticsCalculator.h>

#include <Catalog/CatalogAttributes.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>

#include <Testing/LogCapture.h>

#include <QThread>

#include <atomic>

namespace AnalysisTests {
namespace {

using Analysis::Calculators::DacMeasurementStatisticsCalculator;
using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Entries::Test::DacResultV1;
using CommonDRELM::Entries::Test::DacStatisticsContainerV1;
using CommonDRELM::Entries::Test::DacTestProcedureEntryV1;
using CommonDRELM::Entries::Test::DacTestSummaryV1;
using CommonDRELM::Entries::Test::ShotV1;
using Statistics = QMap<QString, DacStatisticsContainerV1>;

// A shot with the temperature text the test set reported ("" before its first reading).
ShotV1 CoreShot(const QString &core, double targetVoltage,
                const QString &temperature = QStringLiteral("20.0"))
{
    ShotV1 shot;
    shot.set(QStringLiteral("CoreName"), core);
    shot.set(QStringLiteral("TargetVoltage"), targetVoltage);
    CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1 environment;
    environment.set(QStringLiteral("Temperature"), temperature);
    shot.set(QStringLiteral("Environment"), QVariant::fromValue(environment));
    return shot;
}

CommonDRELM::Entries::Test::DacResultV1Ptr Result(double capacitance, double qMax)
{
    auto result = std::make_shared<DacResultV1>();
    result->set(QStringLiteral("Capacitance"), capacitance);
    result->set(QStringLiteral("QMax"), qMax);
    return result;
}

class StatisticsCalculatorTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        device = Testing::UniqueName(QStringLiteral("device"));
        for (const char *name : {"test", "cable"})
            ASSERT_TRUE(
                Testing::CreateAttribute(AppConfig(), catalogPath(name, "current"), QString()));
        ASSERT_TRUE(
            Testing::CreateAttribute(AppConfig(), catalogPath("cable", "entry"), QString()));
    }

    // The device's running test and copy of the cable selection, where its result handler and
    // storage controller write them.
    QString catalogPath(const char *kind, const char *name) const
    {
        return Catalog::DeviceSelectionPath(
            CommonDRELM::Devices::DacDeviceContextVisitor(context, device).getDeviceContext(),
            QString::fromLatin1(kind), QString::fromLatin1(name));
    }
    std::shared_ptr<DacMeasurementStatisticsCalculator> makeCalculator() const
    {
        return std::make_shared<DacMeasurementStatisticsCalculator>(context, device, nullptr);
    }
    EntryPtr summaryEntry() const
    {
        return AppData()->getDataEntryInterface()->getDataEntryByName(DacTestSummaryV1::Category(),
                                                                      device);
    }
    // Makes the catalogue's current cable one of that topology mode.
    void setCable(const quint64 &topology) const
    {
        CableV1 cable;
        cable.set(QStringLiteral("Topology"), topology);
        cable.set(QStringLiteral("U0"), 12.0);
        EntryPtr entry;
        const QString element =
            AppendVolatile(Testing::UniqueName(QStringLiteral("cable")), cable, &entry);
        ASSERT_TRUE(
            Testing::WriteAttribute(AppConfig(), catalogPath("cable", "entry"), entry->getUuid()));
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), catalogPath("cable", "current"), element));
    }
    // Selects the test and waits until the calculator has taken it: a summary instance of the
    // test, or for an empty uuid the reset.
    void selectTest(const QString &uuid,
                    const std::shared_ptr<DacMeasurementStatisticsCalculator> &calculator) const
    {
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), catalogPath("test", "current"), uuid));
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return uuid.isEmpty()
                           ? calculator->getNumberOfSamples() == 0
                           : lastSummary().get(QStringLiteral("TestRef")).toString() == uuid;
            },
            PellwickTests::cWaitMilliseconds));
    }
    DacTestSummaryV1 lastSummary() const
    {
        const auto elements = Elements(summaryEntry());
        return elements.isEmpty() ? DacTestSummaryV1() : ValueOf<DacTestSummaryV1>(elements.last());
    }
    static int steps(const DacTestSummaryV1 &summary)
    {
        return summary.get(QStringLiteral("TestProcedureLive"))
            .value<QList<DacTestProcedureEntryV1>>()
            .size();
    }
    // Records the shot and waits until its summary is written: updates of the summary element
    // arrive asynchronously and, sent back to back, in no fixed order.
    void record(const std::shared_ptr<DacMeasurementStatisticsCalculator> &calculator,
                const ShotV1 &shot, const CommonDRELM::Entries::Test::DacResultV1Ptr &result,
                const quint64 &time, const int *index = nullptr) const
    {
        ASSERT_TRUE(calculator->calculateStatistics(shot, result, time, index));
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                const auto elements = Elements(summaryEntry());
                return !elements.isEmpty() &&
                       elements.last()->getQueryInterface()->getTimestamp() == time &&
                       steps(lastSummary()) == calculator->getNumberOfSamples();
            },
            PellwickTests::cWaitMilliseconds))
            << "the summary of time stamp " << time << " was not written";
    }
    // The summary once it lists that many procedure steps (its update arrives asynchronously).
    DacTestSummaryV1 summaryOf(const int &steps) const
    {
        DacTestSummaryV1 summary;
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                summary = lastSummary();
                return summary.get(QStringLiteral("TestProcedureLive"))
                           .value<QList<DacTestProcedureEntryV1>>()
                           .size() == steps;
            },
            PellwickTests::cWaitMilliseconds));
        return summary;
    }

    QString device;
};

TEST_F(StatisticsCalculatorTest, TopologyNamesTheStatisticsOfEveryCore)
{
    const struct
    {
        quint64 mode;
        QStringList names;
    } rows[] = {
        {0, {"Capacitance"}},
        {1, {"Capacitance"}},
        {2, {"Capacitance", "CapacitanceL1", "CapacitanceL2", "CapacitanceL3"}},
        {3, {"Capacitance", "CapacitanceL1", "CapacitanceL2", "CapacitanceL3"}},
        {4, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode);
        setCable(row.mode);
        const auto calculator = makeCalculator();
        selectTest(Testing::UniqueName(QStringLiteral("test")), calculator);
        quint64 time = 100;
        for (const char *core : {"L1", "L2", "L3"})
            record(calculator, CoreShot(QString::fromLatin1(core), 5.0), Result(1e-7, 10.0),
                   time++);
        const DacTestSummaryV1 summary = summaryOf(3);
        EXPECT_EQ(summary.get(QStringLiteral("Topology")).toULongLong(), row.mode);
        const auto statistics = summary.get(QStringLiteral("Statistics")).value<Statistics>();
        QStringList capacitance;
        for (const QString &name : statistics.keys())
            if (name.startsWith(QLatin1String("Capacitance")))
                capacitance << name;
        EXPECT_EQ(capacitance, row.names);
        if (!row.names.isEmpty()) {
            EXPECT_EQ(statistics.value(QStringLiteral("Capacitance")).samples().size(), 3);
        }
        if (row.names.size() > 1) {
            EXPECT_EQ(statistics.value(QStringLiteral("CapacitanceL2")).samples(),
                      QVector<QPointF>{QPointF(5.0, 1e-7)});
        }
    }
}

TEST_F(StatisticsCalculatorTest, LowVoltageShotsSampleOnlyTheAlwaysSampledQuantities)
{
    setCable(0);
    const auto calculator = makeCalculator();
    selectTest(Testing::UniqueName(QStringLiteral("test")), calculator);
    const struct
    {
        double targetVoltage;
        int voltageBoundSamples;
        int alwaysSamples;
    } rows[] = {{0.3, 0, 1}, {0.5, 1, 2}};
    quint64 time = 1;
    for (const auto &row : rows) {
        record(calculator, CoreShot(QStringLiteral("L1"), row.targetVoltage), Result(2e-7, 7.0),
               time);
        const auto statistics =
            summaryOf(int(time++)).get(QStringLiteral("Statistics")).value<Statistics>();
        for (const char *name : {"Capacitance", "DampingFactor", "TanDeltaCable", "Frequency"})
            EXPECT_EQ(statistics.value(QString::fromLatin1(name)).samples().size(),
                      row.voltageBoundSamples)
                << name << " at " << row.targetVoltage;
        for (const char *name : {"QMax", "Temperature", "QNoiseLevel"})
            EXPECT_EQ(statistics.value(QString::fromLatin1(name)).samples().size(),
                      row.alwaysSamples)
                << name << " at " << row.targetVoltage;
    }
    // A quantity the result lacks is sampled as 0.
    const auto statistics = summaryOf(2).get(QStringLiteral("Statistics")).value<Statistics>();
    EXPECT_EQ(statistics.value(QStringLiteral("QNoiseLevel")).samples().last(), QPointF(0.5, 0.0));
}

// The test set's environment is read only after the first minute: the shots before hold an
// empty temperature, which is no reading.
TEST_F(StatisticsCalculatorTest, ShotsWithoutATemperatureReadingAddNoTemperatureSample)
{
    setCable(0);
    const struct
    {
        QStringList temperatures;
        int samples;
        double minimum;
        double maximum;
        double average;
    } rows[] = {{{"", "", "21.0", "23.0"}, 2, 21.0, 23.0, 22.0}, {{"", ""}, 0, 0.0, 0.0, 0.0}};
    quint64 time = 1;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.temperatures.join('|').toStdString());
        const auto calculator = makeCalculator();
        selectTest(Testing::UniqueName(QStringLiteral("test")), calculator);
        for (const QString &temperature : row.temperatures)
            record(calculator, CoreShot(QStringLiteral("L1"), 5.0, temperature), Result(1e-7, 10.0),
                   time++);
        const DacTestSummaryV1 summary = summaryOf(row.temperatures.size());
        const auto statistics = summary.get(QStringLiteral("Statistics")).value<Statistics>();
        EXPECT_EQ(statistics.value(QStringLiteral("QMax")).samples().size(),
                  row.temperatures.size());
        const auto found = statistics.constFind(QStringLiteral("Temperature"));
        if (row.samples == 0) {
            EXPECT_EQ(found, statistics.cend());
            EXPECT_EQ(summary.getStatisicsValueString(context, QStringLiteral("Temperature"),
                                                      QStringLiteral("L1")),
                      QStringLiteral("n/a"));
            continue;
        }
        ASSERT_NE(found, statistics.cend());
        EXPECT_EQ(found->samples().size(), row.samples);
        EXPECT_DOUBLE_EQ(found->get(QStringLiteral("MinimumValue")).toDouble(), row.minimum);
        EXPECT_DOUBLE_EQ(found->get(QStringLiteral("MaximumValue")).toDouble(), row.maximum);
        EXPECT_DOUBLE_EQ(found->get(QStringLiteral("Average")).toDouble(), row.average);
    }
}

TEST_F(StatisticsCalculatorTest, IndexReplacesARecordOtherwiseShotsAreAppendedInRecordOrder)
{
    setCable(0);
    const auto calculator = makeCalculator();
    selectTest(Testing::UniqueName(QStringLiteral("test")), calculator);
    const quint64 times[] = {30, 10, 20, 40, 50};
    for (const quint64 time : times)
        record(calculator, CoreShot(QStringLiteral("L1"), 1.0), Result(1.0, double(time)), time);
    const int two = 2;
    record(calculator, CoreShot(QStringLiteral("L1"), 1.0), Result(1.0, 99.0), 60, &two);
    EXPECT_EQ(calculator->getNumberOfSamples(), 5);
    const int five = 5;
    const int minusOne = -1;
    record(calculator, CoreShot(QStringLiteral("L1"), 1.0), Result(1.0, 1.0), 70, &five);
    record(calculator, CoreShot(QStringLiteral("L1"), 1.0), Result(1.0, 1.0), 80, &minusOne);
    EXPECT_EQ(calculator->getNumberOfSamples(), 7);

    const DacTestSummaryV1 summary = summaryOf(7);
    QList<quint64> order;
    for (const auto &step :
         summary.get(QStringLiteral("TestProcedureLive")).value<QList<DacTestProcedureEntryV1>>())
        order << step.get(QStringLiteral("Timestamp")).toULongLong();
    EXPECT_EQ(order, (QList<quint64>{30, 10, 60, 40, 50, 70, 80}));
    const auto qMax = summary.get(QStringLiteral("Statistics")).value<Statistics>().value("QMax");
    EXPECT_EQ(qMax.samples().at(2), QPointF(1.0, 99.0)) << "the replaced record leaves no trace";
}

TEST_F(StatisticsCalculatorTest, SummaryInstancesFollowTheCurrentTest)
{
    const auto calculator = makeCalculator();
    ASSERT_TRUE(summaryEntry());
    const QString test = Testing::UniqueName(QStringLiteral("test"));
    selectTest(test, calculator);
    EXPECT_FALSE(calculator->calculateStatistics(CoreShot("L1", 1.0), nullptr, 5, nullptr));

    // Without a catalogue cable the summary is marked and carries no topology.
    record(calculator, CoreShot("L1", 1.0), Result(1, 1), 5);
    const DacTestSummaryV1 summary = summaryOf(1);
    EXPECT_EQ(summary.get(QStringLiteral("TestRef")).toString(), test);
    EXPECT_EQ(summary.get(QStringLiteral("TestResult")).toStringList(),
              QStringList{QStringLiteral("E:invalid_cable")});
    EXPECT_TRUE(
        summary.get(QStringLiteral("Statistics")).value<Statistics>().contains("Capacitance"));

    // The same test again changes nothing.
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), catalogPath("test", "current"), test));
    EXPECT_EQ(calculator->getNumberOfSamples(), 1);

    // Shots without core, or with time stamp 0, are not recorded.
    EXPECT_TRUE(
        calculator->calculateStatistics(CoreShot(QString(), 1.0), Result(1, 1), 6, nullptr));
    EXPECT_TRUE(calculator->calculateStatistics(CoreShot("L1", 1.0), Result(1, 1), 0, nullptr));
    EXPECT_EQ(calculator->getNumberOfSamples(), 1);

    // An empty uuid resets the state and appends nothing; the next shot starts a new summary.
    selectTest(QString(), calculator);
    EXPECT_EQ(lastSummary().get(QStringLiteral("TestRef")).toString(), test);
    record(calculator, CoreShot("L2", 1.0), Result(1, 1), 7);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return lastSummary().get(QStringLiteral("TestRef")).toString().isEmpty(); },
        PellwickTests::cWaitMilliseconds));
    EXPECT_EQ(calculator->getNumberOfSamples(), 1);
}

TEST_F(StatisticsCalculatorTest, CalculatorMadeWhileATestRunsFollowsThatTest)
{
    setCable(0);
    const QString test = Testing::UniqueName(QStringLiteral("test"));
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), catalogPath("test", "current"), test));
    const auto calculator = makeCalculator();
    record(calculator, CoreShot("L1", 1.0), Result(1, 1), 5);
    EXPECT_EQ(summaryOf(1).get(QStringLiteral("TestRef")).toString().toStdString(),
              test.toStdString());
}

// Resetting by a change of the current test while shots are recorded on another thread: the
// summary state is one unit (run under ThreadSanitizer).
TEST_F(StatisticsCalculatorTest, CurrentTestChangesWhileShotsAreRecorded)
{
    setCable(0);
    const auto calculator = makeCalculator();
    std::atomic<bool> done{false};
    std::unique_ptr<QThread> recorder(QThread::create([&] {
        for (quint64 time = 1; time <= 200; ++time)
            calculator->calculateStatistics(CoreShot("L1", 1.0), Result(1, 1), time, nullptr);
        done = true;
    }));
    recorder->start();
    for (int i = 0; i < 20 && !done; ++i)
        EXPECT_TRUE(Testing::WriteAttribute(AppConfig(), catalogPath("test", "current"),
                                            QStringLiteral("test-%1").arg(i)));
    ASSERT_TRUE(recorder->wait(PellwickTests::cWaitMilliseconds));
    EXPECT_LE(calculator->getNumberOfSamples(), 200);
    EXPECT_GE(calculator->getNumberOfSamples(), 1);
}

TEST_F(StatisticsCalculatorTest, LiveReflectionCalculatorsOfOneDeviceShareTheirEntry)
{
    using CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1;
    const auto responses = [&] {
        return AppData()->getDataEntryInterface()->queryDataEntries(
            AppConfig()->getPathFromPathElements({QStringLiteral("*"), device}));
    };
    {
        Analysis::Calculators::DacLiveReflectionCalculator first(context, device, nullptr);
        Analysis::Calculators::DacLiveReflectionCalculator second(context, device, nullptr);
        const auto entry = AppData()->getDataEntryInterface()->getDataEntryByName(
            DacAnalysisResponseV1::Category(), device);
        ASSERT_TRUE(entry);
        EXPECT_EQ(responses().size(), 1);
    }
}

} // namespace
} // namespace AnalysisTests
