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
#include <CommonDRELM/Entries/Test/ResultValueNames.h>

#include <Testing/LogCapture.h>

#include <QThread>

#include <atomic>
#include <cmath>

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
namespace StatisticsQuantities = CommonDRELM::Entries::Test::ResultValues;

// A shot with the temperature text the test set reported ("" before its first reading).
ShotV1 CoreShot(const QString &core, double targetVoltage,
                const QString &temperature = QStringLiteral("20.0"))
{
    ShotV1 shot;
    shot.set(QStringLiteral("CoreName"), core);
    shot.set(QStringLiteral("TargetVoltage"), targetVoltage);
    CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1 environment;
    environment.set(QStringLiteral("Temperature"), temperature);
    // fromValue() copies the environment as it is now, so the temperature has to be set before
    // this line.
    shot.set(QStringLiteral("Environment"), QVariant::fromValue(environment));
    return shot;
}

CommonDRELM::Entries::Test::DacResultV1Ptr Result(double capacitance, double qMax)
{
    // Two quantities are set and the rest keep the values of a new result. The tests rely on this:
    // DampingFactor, TanDeltaCable, Frequency and QNoiseLevel are expected as samples of 0.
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
        // The device has to be named before the attributes are created, because catalogPath()
        // builds its paths from it. A unique name also gives each test its own summary entry.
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
        // The entry is found by category and device, not through a calculator. A test that makes
        // several calculators in turn therefore finds their summaries in one entry, which is why
        // the helpers look at its last element.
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
        // The uuid of the entry is written before the element that lies in it, so whoever reacts
        // to the change of "current" can already look up the matching entry. The tests that need a
        // cable call this before they make their calculator.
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
                // An empty uuid appends no summary, so there is no TestRef to wait for and the
                // dropped samples are the sign of the reset. With a calculator that holds no
                // samples yet, this condition is true at once.
                return uuid.isEmpty()
                           ? calculator->getNumberOfSamples() == 0
                           : lastSummary().get(QStringLiteral("TestRef")).toString() == uuid;
            },
            PellwickTests::cWaitMilliseconds));
    }
    DacTestSummaryV1 lastSummary() const
    {
        const auto elements = Elements(summaryEntry());
        // Before the first summary exists a default one is returned, so the waiting conditions can
        // compare its fields without a check of their own.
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
        // A failed ASSERT leaves just this helper and the calling test goes on. A caller that must
        // stop has to wrap the call in ASSERT_NO_FATAL_FAILURE, as the comparison with the rebuilt
        // summary does.
        ASSERT_TRUE(calculator->calculateStatistics(shot, result, time, index));
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                const auto elements = Elements(summaryEntry());
                // The number of steps alone is not enough: a shot that replaces the record at
                // index 2 of five leaves it at 5, and the time stamp moving from 50 to 60 is what
                // shows the new summary. Give each shot of a test its own time stamp, or an older
                // summary could satisfy the wait.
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
        // EXPECT and not ASSERT, since ASSERT needs a function returning void. After a timeout the
        // last summary read is returned, with the failure already noted.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                summary = lastSummary();
                // The parameter hides the member function steps(), so the size is spelled out
                // here.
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
    // Modes 0 and 1 keep one statistic per quantity, 2 and 3 add one for each core, and 4 keeps
    // none. The names stand in alphabetical order because the keys of a QMap come out sorted.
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
        // The three steps are expected in every mode: with mode 4 the shots are still listed in
        // the procedure although no statistics are made of them.
        const DacTestSummaryV1 summary = summaryOf(3);
        EXPECT_EQ(summary.get(QStringLiteral("Topology")).toULongLong(), row.mode);
        const auto statistics = summary.get(QStringLiteral("Statistics")).value<Statistics>();
        QStringList capacitance;
        for (const QString &name : statistics.keys())
            if (name.startsWith(QLatin1String("Capacitance")))
                capacitance << name;
        EXPECT_EQ(capacitance, row.names);
        if (!row.names.isEmpty()) {
            // The statistic without a core name collects the shots of all cores, three samples
            // here, while the one of L2 holds its own shot, with the target voltage as x and the
            // value as y.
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
    // The rows build on each other within one test. After the shot at 0.3 the voltage-bound
    // quantities have no sample and the others one; the shot at 0.5 raises this to one and two.
    // The limit of 0.5 therefore belongs to the sampled side.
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
        // The time stamp doubles as the number of shots so far, 1 and then 2, so it can serve as
        // the number of steps to wait for.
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
    // The averages show that an empty text is skipped and not read as 0: 21 and 23 give 22,
    // whereas two added zeros would pull the average down to 11 and the minimum to 0.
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
        // The shots themselves are recorded with or without a reading; the missing temperature
        // costs no sample of another quantity.
        EXPECT_EQ(statistics.value(QStringLiteral("QMax")).samples().size(),
                  row.temperatures.size());
        const auto found = statistics.constFind(QStringLiteral("Temperature"));
        // Without any reading the key is missing from the map altogether, not present with an
        // empty container, and the text for display becomes "n/a". Code that reads the map has to
        // expect the missing key.
        if (row.samples == 0) {
            EXPECT_EQ(found, statistics.cend());
            EXPECT_EQ(summary.statisticText(context, StatisticsQuantities::Temperature,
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
    // Out of order on purpose. The summary keeps the order of recording and does not sort by time
    // stamp, so 30 has to stay in front of 10. Each shot also carries its time as QMax, which
    // makes its sample recognisable.
    const quint64 times[] = {30, 10, 20, 40, 50};
    for (const quint64 time : times)
        record(calculator, CoreShot(QStringLiteral("L1"), 1.0), Result(1.0, double(time)), time);
    // The index is passed by pointer because a null pointer means "append". Index 2 names the
    // third record, the one of time 20, and the number of samples stays at 5.
    const int two = 2;
    record(calculator, CoreShot(QStringLiteral("L1"), 1.0), Result(1.0, 99.0), 60, &two);
    EXPECT_EQ(calculator->getNumberOfSamples(), 5);
    // With five records the valid indexes are 0 to 4. Both 5 and -1 fall outside and are treated
    // like no index: the shots are appended and the count rises to 7.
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
    // The third record had a QMax of 20. Finding 99 in its place shows that the sample was
    // exchanged where it stood, not added at the end.
    EXPECT_EQ(qMax.samples().at(2), QPointF(1.0, 99.0)) << "the replaced record leaves no trace";
}

// A shot of a table row: its core, target voltage, results, time stamp and, when not -1, the
// index of the record it replaces.
struct SummaryShot
{
    QString core;
    double voltage;
    double capacitance;
    double qMax;
    quint64 time;
    // Rows are brace-initialised in the order of these fields, and a row that appends its shot
    // simply leaves the last one out.
    int index = -1;
};

// The summary as the calculator once made it for every shot: steps and statistics rebuilt from
// all records in their order.
QPair<QList<quint64>, Statistics> RebuiltSummary(const QList<SummaryShot> &records,
                                                 const quint64 &mode)
{
    // A deliberately simple second implementation to compare with: it starts from nothing on each
    // call, so no state of an earlier shot can slip into the expected values.
    QList<quint64> steps;
    Statistics statistics;
    for (const SummaryShot &record : records) {
        steps << record.time;
        const auto sample = [&](const QString &quantity, const double value) {
            const QVector<QPointF> point{QPointF(record.voltage, value)};
            // Modes above 3 make no statistics, though the step has been listed already. From mode
            // 2 on the value goes in twice, once under the quantity and once under quantity and
            // core, such as QMax and QMaxL2.
            if (mode > 3)
                return;
            statistics[quantity].addSamples(point);
            if (mode >= 2)
                statistics[quantity + record.core].addSamples(point);
        };
        if (record.voltage >= 0.5) {
            sample(QStringLiteral("Capacitance"), record.capacitance);
            // Result() does not set these three, so the calculator samples them as 0. They must be
            // listed, because the test compares the sets of keys as well.
            for (const char *unset : {"DampingFactor", "TanDeltaCable", "Frequency"})
                sample(QString::fromLatin1(unset), 0.0);
        }
        sample(QStringLiteral("QMax"), record.qMax);
        sample(QStringLiteral("QNoiseLevel"), 0.0);
    }
    return {steps, statistics};
}

// Shot by shot, the statistics and steps of the summary equal those rebuilt from all records.
TEST_F(StatisticsCalculatorTest, SummaryEqualsTheOneRebuiltFromAllRecords)
{
    const auto shots = [](const int count, const QStringList &cores) {
        QList<SummaryShot> made;
        // The voltage runs through 0, 0.25, 0.5 up to 2.0 and starts again, so of 14 shots those
        // with n = 0, 1, 9 and 10 lie below 0.5. QMax goes up and down (10, 17.3, 13.6), which
        // keeps minimum and maximum from simply being the first and last value.
        for (int n = 0; n < count; ++n)
            made.append({cores.at(n % cores.size()), 0.25 * (n % 9), 1e-7 * (1.0 + 0.37 * n),
                         10.0 + std::fmod(7.3 * n, 11.0), quint64(1000 + 10 * n)});
        return made;
    };
    // The shot for index 3 also changes the core: the record was made for L1 at 0.75 and becomes
    // one of L2, so its samples have to leave the statistics of L1 and enter those of L2. The one
    // for index 0 stays below 0.5 before and after. Appended shots in between check that the
    // calculator goes on correctly after a replacement.
    QList<SummaryShot> replaced = shots(8, {"L1", "L2", "L3"});
    replaced.append({QStringLiteral("L2"), 1.5, 3e-7, 42.0, 2000, 3});
    replaced.append({QStringLiteral("L3"), 2.0, 4e-7, 43.0, 2010});
    replaced.append({QStringLiteral("L1"), 0.25, 5e-7, 44.0, 2020, 0});
    replaced.append({QStringLiteral("L2"), 1.75, 6e-7, 45.0, 2030});
    replaced.append({QStringLiteral("L3"), 1.0, 7e-7, 46.0, 2040});
    const struct
    {
        const char *name;
        quint64 mode;
        QList<SummaryShot> shots;
    } rows[] = {{"one core, voltages below and above 0.5", 0, shots(14, {"L1"})},
                {"three cores", 2, shots(15, {"L1", "L2", "L3"})},
                {"shots recorded again at their index", 2, replaced}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        setCable(row.mode);
        const auto calculator = makeCalculator();
        selectTest(Testing::UniqueName(QStringLiteral("test")), calculator);
        QList<SummaryShot> records;
        for (const SummaryShot &shot : row.shots) {
            if (shot.index >= 0)
                records[shot.index] = shot;
            else
                records.append(shot);
            // The temperature is left empty because RebuiltSummary() makes no Temperature
            // statistic; a reading would add a key it does not know.
            ASSERT_NO_FATAL_FAILURE(record(calculator, CoreShot(shot.core, shot.voltage, ""),
                                           Result(shot.capacitance, shot.qMax), shot.time,
                                           shot.index >= 0 ? &shot.index : nullptr));
            // Compared after each shot and not just at the end, so a wrong intermediate summary is
            // caught at the shot that caused it.
            const DacTestSummaryV1 summary = summaryOf(records.size());
            const auto expected = RebuiltSummary(records, row.mode);
            QList<quint64> steps;
            for (const auto &step : summary.get(QStringLiteral("TestProcedureLive"))
                                        .value<QList<DacTestProcedureEntryV1>>())
                steps << step.get(QStringLiteral("Timestamp")).toULongLong();
            EXPECT_EQ(steps, expected.first) << "after the shot of " << shot.time;
            const auto statistics = summary.get(QStringLiteral("Statistics")).value<Statistics>();
            // ASSERT, because value() returns an empty container for a missing key and the loop
            // below would then report many failures that follow from this one.
            ASSERT_EQ(statistics.keys(), expected.second.keys())
                << "after the shot of " << shot.time;
            for (auto it = expected.second.cbegin(); it != expected.second.cend(); ++it) {
                const DacStatisticsContainerV1 made = statistics.value(it.key());
                EXPECT_EQ(made.samples(), it.value().samples()) << qPrintable(it.key());
                // Bit for bit: the samples go in in the same order.
                EXPECT_EQ(made.average(), it.value().average()) << qPrintable(it.key());
                EXPECT_EQ(made.minimum(), it.value().minimum()) << qPrintable(it.key());
                EXPECT_EQ(made.maximum(), it.value().maximum()) << qPrintable(it.key());
            }
        }
    }
}

// A summary read from the element keeps its steps and statistics while later shots, appended or
// recorded again, change the summary the calculator writes.
TEST_F(StatisticsCalculatorTest, SummaryReadEarlierKeepsItsValues)
{
    setCable(2);
    const auto calculator = makeCalculator();
    selectTest(Testing::UniqueName(QStringLiteral("test")), calculator);
    quint64 time = 100;
    for (const char *core : {"L1", "L2", "L3"})
        record(calculator, CoreShot(QString::fromLatin1(core), 5.0), Result(1e-7, 10.0), time++);
    const DacTestSummaryV1 earlier = summaryOf(3);
    const auto earlierStatistics = earlier.get(QStringLiteral("Statistics")).value<Statistics>();
    const int first = 0;
    // Replacing index 0 is the hard case: it changes a sample the earlier summary also holds. If
    // both shared their data, the 10.0 in the copy would turn into 90.0.
    record(calculator, CoreShot(QStringLiteral("L1"), 5.0), Result(9e-7, 90.0), time++, &first);
    for (const char *core : {"L1", "L2", "L3", "L1"})
        record(calculator, CoreShot(QString::fromLatin1(core), 6.0), Result(2e-7, 20.0), time++);
    // Three shots and four appended ones make seven, the replacement adding none. This confirms
    // that the calculator's summary has moved on before the old copy is checked.
    ASSERT_EQ(steps(summaryOf(7)), 7);

    EXPECT_EQ(steps(earlier), 3);
    const auto statistics = earlier.get(QStringLiteral("Statistics")).value<Statistics>();
    EXPECT_EQ(statistics.keys(), earlierStatistics.keys());
    EXPECT_EQ(statistics.value(QStringLiteral("QMax")).samples(),
              (QVector<QPointF>{{5.0, 10.0}, {5.0, 10.0}, {5.0, 10.0}}));
    EXPECT_EQ(statistics.value(QStringLiteral("QMaxL1")).samples(),
              QVector<QPointF>{QPointF(5.0, 10.0)});
    // The replaced shot brought a QMax of 90, so a maximum still at 10 shows that the derived
    // values were kept as well as the samples.
    EXPECT_EQ(statistics.value(QStringLiteral("QMax")).maximum(), 10.0);
}

TEST_F(StatisticsCalculatorTest, SummaryInstancesFollowTheCurrentTest)
{
    const auto calculator = makeCalculator();
    // The entry exists as soon as the calculator is made, before a test is selected or a shot
    // recorded.
    ASSERT_TRUE(summaryEntry());
    const QString test = Testing::UniqueName(QStringLiteral("test"));
    selectTest(test, calculator);
    // A missing result is refused with false. That differs from the shots without a core or with
    // time stamp 0 further down, which return true and yet are not recorded, so the return value
    // does not tell whether a sample was added.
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
    // A reset would have brought the count back to 0, so 1 shows that the recorded shot was kept.
    EXPECT_EQ(calculator->getNumberOfSamples(), 1);

    // Shots without core, or with time stamp 0, are not recorded.
    EXPECT_TRUE(
        calculator->calculateStatistics(CoreShot(QString(), 1.0), Result(1, 1), 6, nullptr));
    EXPECT_TRUE(calculator->calculateStatistics(CoreShot("L1", 1.0), Result(1, 1), 0, nullptr));
    EXPECT_EQ(calculator->getNumberOfSamples(), 1);

    // An empty uuid resets the state and appends nothing; the next shot starts a new summary.
    selectTest(QString(), calculator);
    // The reset leaves the summary of the finished test in place as the last element.
    EXPECT_EQ(lastSummary().get(QStringLiteral("TestRef")).toString(), test);
    // No test is selected now, so the summary started by this shot has an empty TestRef. The count
    // of 1 afterwards is this shot alone, not added to the one recorded before the reset.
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
    // Written directly, since selectTest() needs a calculator to wait for and here the test has to
    // be selected before one exists. No later change announces it, so the calculator must read the
    // current value when it is made.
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
    // Atomic because the recording thread sets it while the loop below reads it.
    std::atomic<bool> done{false};
    std::unique_ptr<QThread> recorder(QThread::create([&] {
        // Calls the calculator directly: record() would wait for each summary to be written and so
        // slow the shots to a crawl between the resets. Time stamps start at 1, since a shot with
        // 0 is not recorded.
        for (quint64 time = 1; time <= 200; ++time)
            calculator->calculateStatistics(CoreShot("L1", 1.0), Result(1, 1), time, nullptr);
        done = true;
    }));
    recorder->start();
    // Up to twenty changes, each to a different uuid, because selecting the same test again does
    // not reset anything. The loop ends early once the recording is over.
    for (int i = 0; i < 20 && !done; ++i)
        EXPECT_TRUE(Testing::WriteAttribute(AppConfig(), catalogPath("test", "current"),
                                            QStringLiteral("test-%1").arg(i)));
    // The thread works on local variables captured by reference, so it has to be finished before
    // they go out of scope.
    ASSERT_TRUE(recorder->wait(PellwickTests::cWaitMilliseconds));
    // How many samples remain depends on where the last reset fell among the 200 shots, so the
    // count is held against limits and not against one number.
    EXPECT_LE(calculator->getNumberOfSamples(), 200);
    EXPECT_GE(calculator->getNumberOfSamples(), 1);
}

TEST_F(StatisticsCalculatorTest, LiveReflectionCalculatorsOfOneDeviceShareTheirEntry)
{
    using CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1;
    const auto responses = [&] {
        // The wildcard stands for the category, so entries of this device are found whatever their
        // category. The device name is unique to the test, which keeps those of others out of the
        // count.
        return AppData()->getDataEntryInterface()->queryDataEntries(
            AppConfig()->getPathFromPathElements({QStringLiteral("*"), device}));
    };
    {
        Analysis::Calculators::DacLiveReflectionCalculator first(context, device, nullptr);
        // Made while the first is still alive, with the same device: the second has to take the
        // existing entry instead of creating another, which would raise the count to 2.
        Analysis::Calculators::DacLiveReflectionCalculator second(context, device, nullptr);
        const auto entry = AppData()->getDataEntryInterface()->getDataEntryByName(
            DacAnalysisResponseV1::Category(), device);
        ASSERT_TRUE(entry);
        EXPECT_EQ(responses().size(), 1);
    }
}

} // namespace
} // namespace AnalysisTests
