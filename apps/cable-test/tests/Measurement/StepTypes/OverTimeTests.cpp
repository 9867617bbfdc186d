// Curves of a value over time: the moving average, the time-data containers of the leakage
// current and the VLF voltage (in simulated time, stored in a real measurement file) and the
// evaluation steps that feed them.
#include "StepTypeTestSupport.h"

#include <Measurement/StepTypes/utils/TimeDataContainer.h>

#include <CommonDRELM/Entries/Test/LeakageCurrentOverTimeV1.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>
#include <CommonDRELM/MovingAverageCalculator.h>

#include <Testing/LogCapture.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QDateTime>

#include <functional>

namespace PellwickStepTypeTests {
namespace {

using Measurement::StepTypes::utils::LeakageCurrentTimeDataContainer;
using Measurement::StepTypes::utils::TimeDataContainer;
using Measurement::StepTypes::utils::VlfTimeDataContainer;

// Milliseconds since the epoch that the test moves on.
struct SimulatedClock
{
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    std::function<qint64()> function()
    {
        return [this] { return now; };
    }
};

// The first element of the entry; null when there is none.
std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>
FirstElement(const QString &classification, const QString &name)
{
    const auto entry =
        Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByName(
            classification, name);
    return entry ? entry->getQueryInterface()->getDataElementByIndex(0) : nullptr;
}

// The record an element value holds; null for another value.
CommonDRELM::DataEntryConstPtr Record(const std::shared_ptr<QVariant> &value)
{
    if (!value)
        return nullptr;
    if (const auto record = value->value<CommonDRELM::DataEntryPtr>())
        return record;
    if (value->canConvert<CommonDRELM::Entries::Test::VlfVoltageOverTimeV1Ptr>())
        return value->value<CommonDRELM::Entries::Test::VlfVoltageOverTimeV1Ptr>();
    if (value->canConvert<CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1Ptr>())
        return value->value<CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1Ptr>();
    return nullptr;
}

QVector<double> Samples(const CommonDRELM::DataEntryConstPtr &record, const QString &property)
{
    return record ? record->get(property).value<QVector<double>>() : QVector<double>();
}

// The samples the element of the entry holds, read back from its storage.
QVector<double> StoredSamples(const QString &classification, const QString &name,
                              const QString &property)
{
    const auto element = FirstElement(classification, name);
    if (!element)
        return {};
    element->getManipulationInterface()->performCommand(Bramlet::AppData::Unload);
    return Samples(Record(element->getQueryInterface()->getParsedData()), property);
}

// The stored samples once they satisfy done, or the last read after the time-out: publications
// do not wait for their storage (those of one thread are stored in their order). Each is stored
// as it was published, one write after the other, so the last of a loop of hundreds of them in
// simulated time reaches the file well after the loop ended.
QVector<double> StoredSamplesOnce(const QString &classification, const QString &name,
                                  const QString &property,
                                  const std::function<bool(const QVector<double> &)> &done)
{
    QVector<double> samples;
    Testing::WaitUntil(
        [&] {
            samples = StoredSamples(classification, name, property);
            return done(samples);
        },
        60000);
    return samples;
}

QVector<double> Times(const QVector<double> &pairs)
{
    QVector<double> times;
    for (int index = 0; index + 1 < pairs.size(); index += 2)
        times.append(pairs.at(index));
    return times;
}

// Seven runs of one instance of the evaluation step, publishing every millisecond.
QString SevenRuns(const QString &typeName)
{
    QString steps;
    for (int run = 1; run <= 7; ++run)
        steps +=
            QStringLiteral(R"("%1": { "typeName": "%3",
            "typeParameters": { "detailed_publishing_time": "1ms" }%2 },)")
                .arg(run == 1 ? QStringLiteral("first") : QStringLiteral("run%1").arg(run))
                .arg(run == 7
                         ? QString()
                         : QStringLiteral(R"(, "nextSteps": { "NEXT": "run%1" })").arg(run + 1))
                .arg(typeName);
    steps.chop(1);
    return QStringLiteral("{") + steps + QStringLiteral("}");
}

TEST(MovingAverage, AveragesTheLastFiveValuesOnceFiveCameIn)
{
    CommonDRELM::MovingAverageCalculator<double> average(5);
    const struct
    {
        double value;
        double average;
        bool valid;
    } rows[] = {{1, 0, false}, {2, 0, false},   {3, 0, false},  {4, 0, false},
                {5, 3, true},  {10, 4.8, true}, {10, 6.4, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        bool valid = !row.valid;
        EXPECT_DOUBLE_EQ(average.add(row.value, &valid), row.average);
        EXPECT_EQ(valid, row.valid);
    }
}

class TimeDataRun : public StepTypeCase
{
protected:
    void SetUp() override
    {
        StepTypeCase::SetUp();
        if (HasFatalFailure())
            return;
        UseApplicationConversions();
        // The curves are rewritten hundreds of times in simulated time, each a durable write:
        // flushed to the disk, they would measure the disk of a busy machine.
        storage = CreateMeasurementStorage(QStringLiteral("pragma_synchronous=OFF"));
        ASSERT_FALSE(storage.isEmpty()) << "no SQLite storage (Lindquar) in this process";
        test = Testing::UniqueName(QStringLiteral("test"));
    }
    QString storage;
    QString test;
    SimulatedClock clock;
};

TEST_F(TimeDataRun, LeakageDetailedCurveKeepsOneSamplePerIntervalForTheLastMinute)
{
    using CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1;
    const QString classification = LeakageCurrentOverTimeV1::Category() + "_detailed";
    LeakageCurrentTimeDataContainer detailed(500, 120, false);
    detailed.setClock(clock.function());
    ASSERT_TRUE(detailed.createNewDataElement(storage, classification, test, test, "L1"));
    const qint64 start = clock.now;
    int published = 0;
    // Two minutes of samples every 100 ms: the first after each 500 ms is taken.
    for (int step = 1; step <= 1200; ++step) {
        clock.now = start + step * 100;
        published += detailed.addSample(step) ? 1 : 0;
    }
    EXPECT_EQ(published, 200);
    const QVector<double> samples =
        StoredSamplesOnce(classification, test, QStringLiteral("LeakageCurrentOverTimeSamples"),
                          [&](const QVector<double> &read) { return read == detailed.samples(); });
    ASSERT_EQ(samples.size(), 240) << "the last 120 pairs";
    EXPECT_EQ(samples, detailed.samples());
    EXPECT_DOUBLE_EQ(samples.last(), 1200.0);
    EXPECT_DOUBLE_EQ(samples.at(samples.size() - 2), double(start + 120000));
    EXPECT_DOUBLE_EQ(samples.at(2) - samples.at(0), 600.0);

    LeakageCurrentTimeDataContainer overview(30000, 0, true);
    overview.setClock(clock.function());
    ASSERT_TRUE(overview.createNewDataElement(
        storage, LeakageCurrentOverTimeV1::Category() + "_overview", test, test, "L1"));
    EXPECT_TRUE(overview.addSample(1.0)) << "the first sample goes out at once";
    clock.now += 1000;
    EXPECT_FALSE(overview.addSample(2.0));
    clock.now += 30000;
    EXPECT_TRUE(overview.addSample(3.0));
}

TEST_F(TimeDataRun, LiveVlfCurveDrawsEachPolarityChangeHalfAPeriodAfterThePreviousFlank)
{
    VlfTimeDataContainer live(100, 600, false, 5.0, 10000.0);
    live.setClock(clock.function());
    ASSERT_TRUE(live.createNewDataElement(QString(), "live_vlf_test", test, test, "L1"));
    clock.now += 200;
    ASSERT_TRUE(live.addSample(20.0));
    clock.now += 200;
    ASSERT_TRUE(live.addSample(-20.0)); // the first flank
    const qint64 flank = qint64(live.samples().at(live.samples().size() - 2));
    // However late the next change comes, it is drawn 5000 ms after the previous flank.
    clock.now += 1234;
    ASSERT_TRUE(live.addSample(20.0));
    const QVector<double> samples = live.samples();
    ASSERT_GE(samples.size(), 4);
    EXPECT_EQ(samples.mid(samples.size() - 4),
              QVector<double>({double(flank + 4995), -20.0, double(flank + 5000), 20.0}));
    // A sample of the same polarity taken before that flank is placed on it.
    clock.now += 200;
    ASSERT_TRUE(live.addSample(20.0));
    EXPECT_DOUBLE_EQ(live.samples().at(live.samples().size() - 2), double(flank + 5000));
}

TEST_F(TimeDataRun, VlfCurveWithoutFlanksKeepsTheRealMonotonicTimesOfAFewMinutesOfReadings)
{
    using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;
    const QString classification = VlfVoltageOverTimeV1::Category() + "_overview";
    VlfTimeDataContainer stored(500, 0, true, -1.0, -1.0);
    stored.setClock(clock.function());
    ASSERT_TRUE(stored.createNewDataElement(storage, classification, test, test, "L1"));
    const qint64 start = clock.now;
    QVector<qint64> readings;
    int published = 0;
    // Three minutes, a reading every 100 ms, the polarity turning every 5 s; the wall clock
    // steps back by 2 s once.
    for (int step = 0; step <= 1800; ++step) {
        clock.now = start + step * 100 - (step >= 900 ? 2000 : 0);
        const double value = (step / 50) % 2 == 0 ? 20.0 : -20.0;
        const int pairs = stored.samples().size();
        published += stored.addSample(value) ? 1 : 0;
        if (stored.samples().size() > pairs)
            readings.append(qint64(stored.samples().at(pairs)));
    }
    stored.flush();
    const QVector<double> samples =
        StoredSamplesOnce(classification, test, QStringLiteral("VoltageOverTimeSamples"),
                          [&](const QVector<double> &read) { return read == stored.samples(); });
    ASSERT_EQ(samples, stored.samples()) << "everything recorded reached the file";
    const QVector<double> times = Times(samples);
    ASSERT_EQ(times.size(), readings.size());
    for (int index = 1; index < times.size(); ++index)
        ASSERT_LE(times.at(index - 1), times.at(index)) << "at pair " << index;
    EXPECT_DOUBLE_EQ(times.first(), double(start));
    EXPECT_DOUBLE_EQ(times.last(), double(start + 178000))
        << "the real end of the run, not a square wave of 10 s periods";
    // Polarity changes are recorded when they come but written with the next interval.
    EXPECT_GT(times.size(), published);
    EXPECT_LE(published, 180000 / 500 + 2);
}

TEST_F(TimeDataRun, PublishedRecordStaysAsItWasWhileTheContainerGoesOn)
{
    // The repository serialises a publication and hands it to readers after the publishing call
    // returned: what it got must not change with the samples that come later.
    using CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1;
    using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;
    const struct
    {
        const char *name;
        bool stored;
        QString classification;
        QString property;
        qint64 interval;
        std::function<std::unique_ptr<TimeDataContainer>()> make;
    } rows[] = {
        {"leakage overview", true, LeakageCurrentOverTimeV1::Category() + "_overview",
         "LeakageCurrentOverTimeSamples", 30000,
         [] { return std::make_unique<LeakageCurrentTimeDataContainer>(30000, 0, true); }},
        {"stored VLF curve", true, VlfVoltageOverTimeV1::Category() + "_detailed",
         "VoltageOverTimeSamples", 500,
         [] { return std::make_unique<VlfTimeDataContainer>(500, 0, true, 5.0, 10000.0); }},
        {"live VLF square wave", false, "live_vlf_test", "VoltageOverTimeSamples", 100,
         [] { return std::make_unique<VlfTimeDataContainer>(100, 600, false, 5.0, 10000.0); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = test + "_" + row.name;
        const auto container = row.make();
        container->setClock(clock.function());
        ASSERT_TRUE(container->createNewDataElement(row.stored ? storage : QString(),
                                                    row.classification, name, test, "L1"));
        // The record the element holds once the update of the publication ran; null when the
        // sample was not published or the element never got it.
        const auto publish = [&](double value) -> CommonDRELM::DataEntryConstPtr {
            clock.now += row.interval + 1;
            if (!container->addSample(value))
                return nullptr;
            CommonDRELM::DataEntryConstPtr record;
            Testing::WaitUntil([&] {
                const auto element = FirstElement(row.classification, name);
                record = element ? Record(element->getQueryInterface()->getParsedData()) : nullptr;
                return Samples(record, row.property) == container->samples();
            });
            return Samples(record, row.property) == container->samples() ? record : nullptr;
        };
        const auto held = publish(20.0);
        ASSERT_TRUE(held);
        const QVector<double> first = container->samples();
        ASSERT_TRUE(publish(30.0));
        ASSERT_TRUE(publish(40.0));
        ASSERT_GT(container->samples().size(), first.size());
        EXPECT_EQ(Samples(held, row.property), first);
    }
}

TEST_F(TimeDataRun, PublishingTimeOfZeroIsRefusedAndTheDefaultUsed)
{
    Testing::LogCapture log;
    ASSERT_TRUE(Write(DevicePath({"catalog", "test", "current"}), QString()));
    for (const char *typeName :
         {"Pellwick.VLF.EvaluateVlf", "Pellwick.LeakageCurrent.EvaluateLeakageCurrent"}) {
        SCOPED_TRACE(typeName);
        EXPECT_EQ(RunToEnd(StepContainer(SingleStep(typeName, R"({"detailed_publishing_time": "0ms",
                                    "overview_publishing_time": "0s"})"))),
                  QStringLiteral("NEXT"));
    }
    EXPECT_TRUE(log.contains("refused detailed_publishing_time=0ms"));
    EXPECT_TRUE(log.contains("refused overview_publishing_time=0s"));
}

// The test's stored detailed curve is the square wave of the live one: each polarity change is a
// 5 ms flank half a period after the previous one, whatever the real time between them. The
// first samples, before the moving average is full, show the negative held target.
TEST_F(TimeDataRun, VlfStepStoresTheTestCurveAsSquareWave)
{
    using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;
    ASSERT_TRUE(Write(DevicePath({"catalog", "test", "current"}), test));
    ASSERT_TRUE(Write(DevicePath({"catalog", "current_dac_storage"}), storage));
    ASSERT_TRUE(Write(DevicePath({"cable_core_name"}), QStringLiteral("L1")));
    ASSERT_TRUE(Write(DevicePath({"response", "target_voltage"}), QStringLiteral("20 kV")));
    ASSERT_TRUE(Write(DevicePath({"response", "device_status", "voltage"}), 20.0));
    ASSERT_TRUE(Write(DevicePath({"start_stop_test"}), true));
    ASSERT_TRUE(Write(DevicePath({"request", "start_acquisition"}), true));
    // One instance, seven runs: the first creates the curves, the fifth has the moving average
    // of the voltage full.
    EXPECT_EQ(RunToEnd(StepContainer(SevenRuns("Pellwick.VLF.EvaluateVlf"))),
              QStringLiteral("NEXT"));
    const QVector<double> samples = StoredSamplesOnce(
        VlfVoltageOverTimeV1::Category() + "_detailed", test,
        QStringLiteral("VoltageOverTimeSamples"),
        [](const QVector<double> &read) { return read.size() >= 2 && read.last() > 0.0; });
    ASSERT_TRUE(Write(DevicePath({"start_stop_test"}), false));
    ASSERT_TRUE(Write(DevicePath({"request", "start_acquisition"}), false));
    ASSERT_TRUE(Write(DevicePath({"catalog", "test", "current"}), QString()));
    int negative = -1;
    int positive = -1;
    for (int index = 1; index < samples.size(); index += 2) {
        if (negative < 0 && samples.at(index) < 0.0)
            negative = index - 1;
        if (negative >= 0 && samples.at(index) > 0.0) {
            positive = index - 1;
            break;
        }
    }
    ASSERT_GT(negative, 0) << "no negative half";
    ASSERT_GT(positive, negative) << "no positive half after it";
    EXPECT_DOUBLE_EQ(samples.at(negative + 1), -20.0);
    EXPECT_DOUBLE_EQ(samples.at(positive + 1), 20.0);
    EXPECT_DOUBLE_EQ(samples.at(positive) - samples.at(positive - 2), 5.0) << "the flank";
    EXPECT_DOUBLE_EQ(samples.at(positive) - samples.at(negative), 5000.0) << "half a period";
}

TEST_F(TimeDataRun, LeakageStepStartsTheCurvesOfTheTestAndSamplesInAmperes)
{
    using CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1;
    ASSERT_TRUE(Write(DevicePath({"catalog", "test", "current"}), test));
    ASSERT_TRUE(Write(DevicePath({"catalog", "current_dac_storage"}), storage));
    ASSERT_TRUE(Write(DevicePath({"cable_core_name"}), QStringLiteral("L2")));
    ASSERT_TRUE(Write(DevicePath({"start_stop_test"}), true));
    ASSERT_TRUE(Write(DevicePath({"request", "start_acquisition"}), true));
    ASSERT_TRUE(Write(DevicePath({"response", "device_status", "leakage_current"}), 12.5));
    // One instance, seven runs: the first creates the curves.
    EXPECT_EQ(RunToEnd(StepContainer(SevenRuns("Pellwick.LeakageCurrent.EvaluateLeakageCurrent"))),
              QStringLiteral("NEXT"));
    ASSERT_TRUE(Write(DevicePath({"start_stop_test"}), false));
    ASSERT_TRUE(Write(DevicePath({"request", "start_acquisition"}), false));

    const auto overview =
        StoredSamplesOnce(LeakageCurrentOverTimeV1::Category() + "_overview", "drelm",
                          QStringLiteral("LeakageCurrentOverTimeSamples"),
                          [](const QVector<double> &read) { return read.size() >= 2; });
    ASSERT_GE(overview.size(), 2);
    EXPECT_DOUBLE_EQ(overview.at(1), 1.25e-05) << "12.5 microamperes, at once";
}

} // namespace
} // namespace PellwickStepTypeTests
