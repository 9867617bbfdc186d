// The measurement road end to end: the real modules, loaded as the main program loads them, run
// a single-side DAC test of three procedure steps on the fake test set into a measurement file,
// which is then opened again on its own.
#include "MeasurementRoad.h"

#include <DacDeviceHardwareMapping.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/DataEntryProperty.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Testing/Helpers.h>
#include <Testing/Repositories.h>

#include <QDateTime>
#include <QtEndian>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace PellwickMeasurementRoadTests {
namespace {

namespace Entries = CommonDRELM::Entries;
using MeasurementRoadSupport::EntryPtr;
using MeasurementRoadSupport::Road;

// Releases the modules while the framework core still runs, as the main program does before it
// unloads the core; registered after the core's own environment, so torn down first.
class RoadEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { MeasurementRoadSupport::ReleaseRoad(); }
};

[[maybe_unused]] ::testing::Environment *const RoadEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new RoadEnvironment);

using Testing::AppData;

// The record of an element as its storage parses it.
template<typename Record> Record RecordOf(const EntryPtr &entry, const QString &uuid)
{
    const auto element = entry ? entry->getQueryInterface()->getDataElementByUuid(uuid) : nullptr;
    const auto value = element ? element->getQueryInterface()->getParsedData() : nullptr;
    if (!value)
        return Record();
    if (value->canConvert<std::shared_ptr<Record>>() && value->value<std::shared_ptr<Record>>())
        return *value->value<std::shared_ptr<Record>>();
    return value->value<Record>();
}

QStringList ElementUuids(const EntryPtr &entry)
{
    QStringList uuids;
    const auto query = entry->getQueryInterface();
    const auto count = query->getNumberOfDataElements(Bramlet::AppData::AllElements);
    for (quint64 index = 0; index < count; ++index)
        uuids << query->getDataElementByIndex(index)->getUuid();
    return uuids;
}

// The analysis result of the shot in the device's live result entry, null until it is there.
Entries::Test::DacResultV1Ptr LiveResult(const QString &serial, const QString &shotUuid)
{
    const auto entry = AppData()->getDataEntryInterface()->getDataEntryByName(
        Entries::Test::DacResultV1::Category(), serial);
    if (!entry)
        return nullptr;
    for (const QString &uuid : ElementUuids(entry)) {
        const auto value = entry->getQueryInterface()
                               ->getDataElementByUuid(uuid)
                               ->getQueryInterface()
                               ->getParsedData();
        const auto result = value ? value->value<Entries::Test::DacResultV1Ptr>() : nullptr;
        if (result && result->get(QStringLiteral("ShotDataRef")).toString() == shotUuid)
            return result;
    }
    return nullptr;
}

// The entry of the classification that the storage holds, named "drelm".
EntryPtr StoredEntry(const QString &storage, const QString &classification)
{
    QHash<QString, QPair<QString, QString>> information;
    AppData()
        ->getStorageInterface()
        ->getStorage(storage)
        ->getQueryInterface()
        ->getDataEntriesInformation(information);
    for (auto it = information.cbegin(); it != information.cend(); ++it)
        if (it.value().first == classification && it.value().second == QLatin1String("drelm"))
            return AppData()->getDataEntryInterface()->getDataEntryByUuid(it.key());
    return nullptr;
}

TEST(MeasurementRoad, SingleSideTestOfThreeProcedureStepsLandsInTheMeasurementFile)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Testing::FakeTestSet testSet;
    const Testing::FakeTestSet::Shot synthetic;
    testSet.setShot(synthetic);
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();
    ASSERT_TRUE(road.selectCatalog({1.0, 2.0, 3.0})) << road.failure().toStdString();
    ASSERT_TRUE(road.openMeasurementFile(QStringLiteral("road.tdac")))
        << road.failure().toStdString();
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();
    ASSERT_TRUE(road.beginTest()) << road.failure().toStdString();
    const QString test = road.runningTest();

    QList<Entries::Test::DacResultV1Ptr> results;
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(road.takeShot()) << road.failure().toStdString();
        const QString shot = ElementUuids(road.measurementEntry(QStringLiteral("shot"))).last();
        Entries::Test::DacResultV1Ptr result;
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return (result = LiveResult(road.serial(), shot)) != nullptr; }, 15000));
        results << result;
        if (step < 3) {
            ASSERT_TRUE(road.nextProcedureStep()) << road.failure().toStdString();
        }
    }
    // The device's live statistics follow the running test: its summary lists every shot.
    const auto summaries = AppData()->getDataEntryInterface()->getDataEntryByName(
        Entries::Test::DacTestSummaryV1::Category(), road.serial());
    ASSERT_TRUE(summaries);
    Entries::Test::DacTestSummaryV1 summary;
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            const QStringList uuids = ElementUuids(summaries);
            summary = uuids.isEmpty()
                          ? Entries::Test::DacTestSummaryV1()
                          : RecordOf<Entries::Test::DacTestSummaryV1>(summaries, uuids.last());
            return summary.get(QStringLiteral("TestRef")).toString() == test &&
                   summary.get(QStringLiteral("TestProcedureLive"))
                           .value<QList<Entries::Test::DacTestProcedureEntryV1>>()
                           .size() == 3;
        },
        15000))
        << "live summary of test \""
        << qPrintable(summary.get(QStringLiteral("TestRef")).toString()) << "\" with "
        << summary.get(QStringLiteral("TestProcedureLive"))
               .value<QList<Entries::Test::DacTestProcedureEntryV1>>()
               .size()
        << " shots, running test " << qPrintable(test);
    ASSERT_TRUE(road.finishTest()) << road.failure().toStdString();
    ASSERT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();

    // The file, opened again in a storage of its own.
    const QString reopened = Testing::UniqueName(QStringLiteral("road_reopened"));
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::ReadOnly;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = road.filePath();
    ASSERT_TRUE(AppData()->getStorageInterface()->createStorage(
        QStringLiteral("sqlite"), reopened, options, Bramlet::Notification::PostCreate, QString()));

    // The storage reads its entries and their elements in the background.
    EntryPtr tests;
    EntryPtr shots;
    EntryPtr rawData;
    const auto loaded = [&] {
        tests = StoredEntry(reopened, Entries::Test::TestV1::Category());
        shots = StoredEntry(reopened, Entries::Test::ShotV1::Category());
        rawData = StoredEntry(reopened, Entries::Results::Space2D::DacRawDataV1::Category());
        return tests && shots && rawData && !ElementUuids(tests).isEmpty() &&
               ElementUuids(shots).size() >= 3 && ElementUuids(rawData).size() >= 3;
    };
    ASSERT_TRUE(Testing::WaitUntil(loaded, 15000));
    ASSERT_EQ(ElementUuids(tests), QStringList{test});
    const auto testRecord = RecordOf<Entries::Test::TestV1>(tests, test);
    const auto configuration =
        testRecord.get(QStringLiteral("Configuration")).value<Entries::Test::ConfigurationV1>();
    const auto selection = road.selection();
    EXPECT_EQ(configuration.get(QStringLiteral("CableRef")).toString(), selection.cable);
    EXPECT_EQ(configuration.get(QStringLiteral("LocationRef")).toString(), selection.location);
    EXPECT_EQ(configuration.get(QStringLiteral("CustomerRef")).toString(), selection.customer);
    EXPECT_EQ(configuration.get(QStringLiteral("TesterRef")).toString(), selection.tester);
    EXPECT_EQ(configuration.get(QStringLiteral("ProcedureRef")).toString(), selection.procedure);
    EXPECT_FALSE(testRecord.get(QStringLiteral("MeasureMode")).toString().isEmpty());
    const auto meta =
        testRecord.get(QStringLiteral("MetaData")).value<Entries::Test::MetaInformationV1>();
    EXPECT_TRUE(meta.get(QStringLiteral("End")).toDateTime().isValid()) << "the test was finished";

    const QStringList shotUuids = ElementUuids(shots);
    ASSERT_EQ(shotUuids.size(), 3);
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const auto shot = RecordOf<Entries::Test::ShotV1>(shots, shotUuids.at(index));
        EXPECT_EQ(shot.get(QStringLiteral("TestRef")).toString(), test);
        const auto reference = shot.get(QStringLiteral("RawData"))
                                   .value<Entries::Results::Space2D::DacRawDataReferenceV1>();
        const auto data = RecordOf<Entries::Results::Space2D::DacRawDataV1>(
            rawData, reference.get(QStringLiteral("RawDataRef")).toString());
        QVector<Entries::Results::Space2D::SampleData> tv;
        ASSERT_TRUE(data.get(QStringLiteral("SamplesTv"))
                        .value<Entries::Results::Space2D::SampleInformationV1>()
                        .getSampleData(tv));
        ASSERT_EQ(tv.size(), synthetic.samples);
        int differing = 0;
        for (int sample = 0; sample < tv.size(); ++sample) {
            const double t = sample / synthetic.sampleRateHz;
            const double expected =
                std::round(synthetic.amplitude * std::exp(-synthetic.decayPerSecond * t) *
                           std::sin(2 * M_PI * synthetic.frequencyHz * t));
            differing += tv.at(sample).value == int(expected) ? 0 : 1;
        }
        EXPECT_EQ(differing, 0) << "samples that differ from the test set's";

        // The damped sine's frequency on the test set's time base (a period of sampleRateHz /
        // frequencyHz samples at the rate the raw data records), and the capacitance that it makes
        // with the inductance of the shot's device.
        const auto &result = results.at(index);
        EXPECT_EQ(result->get(QStringLiteral("ShotDataRef")).toString(), shotUuids.at(index));
        const double expectedFrequency =
            data.sampleRate() * synthetic.frequencyHz / synthetic.sampleRateHz;
        EXPECT_NEAR(result->get(QStringLiteral("Frequency")).toDouble(), expectedFrequency,
                    expectedFrequency * 0.01);
        const double expectedCapacitance =
            1.0 / (std::pow(2 * M_PI * expectedFrequency, 2) *
                   CommonDRELM::DAC::utils::ExtractDeviceInductanceFromShot(shot));
        EXPECT_NEAR(result->get(QStringLiteral("Capacitance")).toDouble(), expectedCapacitance,
                    expectedCapacitance * 0.01);
    }
    EXPECT_TRUE(AppData()->getStorageInterface()->removeStorage(reopened,
                                                                Bramlet::Notification::PostDelete));
}

// Opens the file as the analysis does: its entries are loaded when asked for, their data when read.
std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface>
OpenLikeTheAnalysis(const QString &filePath)
{
    const QString name = Testing::UniqueName(QStringLiteral("road_analysis"));
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::Create;
    options.loadDataHint = Bramlet::AppData::LoadNoData;
    options.connectionData = filePath;
    const auto storages = AppData()->getStorageInterface();
    if (!storages->createStorage(QStringLiteral("sqlite"), name, options,
                                 Bramlet::Notification::PostCreate, QString()))
        return nullptr;
    const auto storage = storages->getStorage(name);
    Testing::WaitUntil(
        [&] { return storage->getLoadStatus() != Bramlet::AppData::CurrentlyLoading; }, 15000);
    return storage;
}

EntryPtr
AnalysisEntry(const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
              const QString &classification)
{
    const auto entries = CommonDRELM::DAC::utils::GetDataEntriesFromStorageByClassificationName(
        storage, classification, QStringLiteral("drelm"), 5000, Bramlet::AppData::LoadNoData);
    return entries.isEmpty() ? nullptr : entries.first();
}

TEST(MeasurementRoad, StoredShotsKeepTheirResultsAndReadBackForTheAnalysis)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Testing::FakeTestSet testSet;
    const Testing::FakeTestSet::Shot synthetic;
    testSet.setShot(synthetic);
    testSet.setInductance(QStringLiteral("0.70"));
    testSet.setEnvironment(101300, 45.0, 23.1);
    testSet.setMeasurementPdPeak(3000, 300);
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();
    // The keep-alive asks for one environment reading a minute unless told otherwise. It hears
    // only an interval written after its start, and behind a device of an earlier case the
    // connection may read ready before this device's keep-alive runs: written until heard.
    qint64 interval = 50;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            interval = interval == 50 ? 51 : 50;
            return road.write(road.devicePath({"environment_request_timeout"}),
                              QVariant::fromValue(interval)) &&
                   !road.read(road.devicePath({"response", "environment_status", "temperature"}))
                        .toString()
                        .isEmpty();
        },
        15000));
    ASSERT_TRUE(road.selectCatalog({1.0, 2.0})) << road.failure().toStdString();
    ASSERT_TRUE(road.openMeasurementFile(QStringLiteral("stored.tdac")))
        << road.failure().toStdString();
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();
    ASSERT_TRUE(road.beginTest()) << road.failure().toStdString();

    QHash<QString, double> liveFrequencies;
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(road.takeShot()) << road.failure().toStdString();
        const QString shot = ElementUuids(road.measurementEntry(QStringLiteral("shot"))).last();
        Entries::Test::DacResultV1Ptr result;
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return (result = LiveResult(road.serial(), shot)) != nullptr; }, 15000));
        liveFrequencies.insert(shot, result->get(QStringLiteral("Frequency")).toDouble());
        if (step < 2) {
            ASSERT_TRUE(road.nextProcedureStep()) << road.failure().toStdString();
        }
    }
    ASSERT_TRUE(road.finishTest()) << road.failure().toStdString();
    ASSERT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();

    const auto storage = OpenLikeTheAnalysis(road.filePath());
    ASSERT_TRUE(storage);
    const EntryPtr shots = AnalysisEntry(storage, Entries::Test::ShotV1::Category());
    ASSERT_TRUE(shots);
    const QStringList shotUuids = ElementUuids(shots);
    ASSERT_EQ(shotUuids.size(), 2);
    for (const QString &uuid : shotUuids) {
        SCOPED_TRACE(uuid.toStdString());
        ASSERT_TRUE(liveFrequencies.contains(uuid));
        const double live = liveFrequencies.value(uuid);
        const auto shot = RecordOf<Entries::Test::ShotV1>(shots, uuid);
        // The raw data are read through the shot's reference, from an entry not loaded yet.
        const double sampleRate = CommonDRELM::DAC::utils::ShotRawData(shot).sampleRate();
        EXPECT_NE(sampleRate, 105000000.0) << "the fallback rate, not the recorded one";
        QVector<double> voltages;
        QVector<int> zeroCrossings;
        double frequency = 0.0;
        double decay = 0.0;
        double offset = 0.0;
        EXPECT_TRUE(CommonDRELM::DAC::utils::ExtractTestVoltageFromShot(
            shot, true, voltages, zeroCrossings, frequency, decay, offset,
            CommonDRELM::Analysis::FirstPeriodByZeroCrossings, nullptr));
        EXPECT_NEAR(frequency, live, live * 0.01) << "frequency analysed from the file";
        // The test set's damped sine on the time base of the recorded rate.
        const double expected = sampleRate * synthetic.frequencyHz / synthetic.sampleRateHz;
        EXPECT_NEAR(frequency, expected, expected * 0.01) << "frequency analysed from the file";
        int charge = 0;
        for (const auto &sample : CommonDRELM::DAC::utils::ShotRawData(shot).sampleData(
                 Entries::Results::Space2D::RawDataPropertyNames::SamplesPd))
            charge = std::max(charge, std::abs(sample.value));
        EXPECT_GT(charge, 0) << "largest PD sample read from the file";
        EXPECT_DOUBLE_EQ(CommonDRELM::DAC::utils::ExtractDeviceInductanceFromShot(shot), 0.70);
        double temperature = 0.0;
        EXPECT_TRUE(CommonDRELM::DAC::utils::ExtractEnvironmentConditionValue(
            road.context(), shot, QStringLiteral("Temperature"),
            QStringLiteral("DrelmTemperatureConversion"), temperature));
        CommonDRELM::DataEntryProperty stored;
        shot.findNestedProperty({QStringLiteral("Environment"), QStringLiteral("Temperature")},
                                stored);
        EXPECT_NEAR(temperature, 23.1, 0.05)
            << "stored temperature " << stored.getValue().toString().toStdString();
    }

    // One stored result per shot, with the values shown live.
    const EntryPtr results = AnalysisEntry(storage, Entries::Test::DacResultV1::Category());
    ASSERT_TRUE(results) << "no result entry in the file";
    const QStringList resultUuids = ElementUuids(results);
    ASSERT_EQ(resultUuids.size(), 2);
    for (const QString &uuid : resultUuids) {
        const auto result = RecordOf<Entries::Test::DacResultV1>(results, uuid);
        const QString shot = result.get(QStringLiteral("ShotDataRef")).toString();
        SCOPED_TRACE(shot.toStdString());
        ASSERT_TRUE(liveFrequencies.contains(shot));
        const double frequency = result.get(QStringLiteral("Frequency")).toDouble();
        EXPECT_DOUBLE_EQ(frequency, liveFrequencies.value(shot));
        EXPECT_GT(result.get(QStringLiteral("QMax")).toDouble(), 0.0);
        const double capacitance = 1.0 / (std::pow(2 * M_PI * frequency, 2) * 0.70);
        EXPECT_NEAR(result.get(QStringLiteral("Capacitance")).toDouble(), capacitance,
                    capacitance * 0.01);
        for (const char *name : {"DampingFactor", "TanDeltaCable"})
            EXPECT_TRUE(result.get(QLatin1String(name)).isValid()) << name;
    }
    EXPECT_TRUE(AppData()->getStorageInterface()->removeStorage(storage->getName(),
                                                                Bramlet::Notification::PostDelete));
}

// One shot of the test set, taken in a test of one procedure step into the file; the file is then
// opened as the analysis opens it: its storage and its shot.
void TakeOneShotIntoFile(Testing::FakeTestSet &testSet, const QString &fileName,
                         std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
                         Entries::Test::ShotV1 &shot)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();
    ASSERT_TRUE(road.selectCatalog({1.0})) << road.failure().toStdString();
    ASSERT_TRUE(road.openMeasurementFile(fileName)) << road.failure().toStdString();
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();
    ASSERT_TRUE(road.beginTest()) << road.failure().toStdString();
    ASSERT_TRUE(road.takeShot()) << road.failure().toStdString();
    ASSERT_TRUE(road.finishTest()) << road.failure().toStdString();
    ASSERT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
    storage = OpenLikeTheAnalysis(road.filePath());
    ASSERT_TRUE(storage);
    const EntryPtr shots = AnalysisEntry(storage, Entries::Test::ShotV1::Category());
    ASSERT_TRUE(shots);
    const QStringList shotUuids = ElementUuids(shots);
    ASSERT_EQ(shotUuids.size(), 1);
    shot = RecordOf<Entries::Test::ShotV1>(shots, shotUuids.first());
}

// A shot of many compression blocks per channel (its images are deflated block by block on the
// pool) reads back from the file through the analysis, and its stored images through qUncompress
// alone, as every earlier reader reads them: the same samples, those the test set sent.
TEST(MeasurementRoad, ShotOfManyCompressionBlocksReadsBackThroughTheAnalysisAndQUncompress)
{
    Testing::FakeTestSet testSet;
    Testing::FakeTestSet::Shot synthetic;
    // 1.2 MB of 32-bit samples per channel: ten blocks of 128 KiB.
    synthetic.samples = 300000;
    testSet.setShot(synthetic);
    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> storage;
    Entries::Test::ShotV1 shot;
    ASSERT_NO_FATAL_FAILURE(
        TakeOneShotIntoFile(testSet, QStringLiteral("blocks.tdac"), storage, shot));
    const auto rawData = CommonDRELM::DAC::utils::ShotRawData(shot);
    for (const auto &channel : {Entries::Results::Space2D::RawDataPropertyNames::SamplesPd,
                                Entries::Results::Space2D::RawDataPropertyNames::SamplesTv}) {
        SCOPED_TRACE(channel.rawName());
        const auto analysed = rawData.sampleData(channel);
        ASSERT_EQ(analysed.size(), synthetic.samples);
        const auto information = rawData.samples(channel);
        ASSERT_TRUE(information);
        const QVariant stored = information->get(QStringLiteral("Samples"));
        ASSERT_EQ(stored.userType(), int(QMetaType::QByteArray))
            << "the image as the file holds it";
        const QByteArray image = qUncompress(stored.toByteArray());
        ASSERT_EQ(image.size(), synthetic.samples * int(sizeof(qint32)));
        for (int sample = 0; sample < synthetic.samples; ++sample) {
            const qint32 value = qFromLittleEndian<qint32>(image.constData() + 4 * sample);
            ASSERT_EQ(value, analysed.at(sample).value) << "sample " << sample;
        }
    }
    // The test voltage is the test set's damped sine.
    const auto tv = rawData.sampleData(Entries::Results::Space2D::RawDataPropertyNames::SamplesTv);
    for (int sample = 0; sample < tv.size(); sample += 997) {
        const double t = sample / synthetic.sampleRateHz;
        const double expected = synthetic.amplitude * std::exp(-synthetic.decayPerSecond * t) *
                                std::sin(2 * M_PI * synthetic.frequencyHz * t);
        ASSERT_NEAR(tv.at(sample).value, expected, 1.0) << "sample " << sample;
    }
    EXPECT_TRUE(AppData()->getStorageInterface()->removeStorage(storage->getName(),
                                                                Bramlet::Notification::PostDelete));
}

// The shot of the FakeTestSet program carries its PD pulse where the analysis of the first period
// finds it: the stored shot analyses to a charge above zero.
TEST(MeasurementRoad, TheFakeProgramsShotAnalysesToAChargeFromTheFile)
{
    Testing::FakeTestSet testSet;
    testSet.setProgramShot(355.5);
    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> storage;
    Entries::Test::ShotV1 shot;
    ASSERT_NO_FATAL_FAILURE(
        TakeOneShotIntoFile(testSet, QStringLiteral("charge.tdac"), storage, shot));
    QVector<double> voltages;
    QVector<int> zeroCrossings;
    double frequency = 0.0;
    double decay = 0.0;
    double offset = 0.0;
    ASSERT_TRUE(CommonDRELM::DAC::utils::ExtractTestVoltageFromShot(
        shot, true, voltages, zeroCrossings, frequency, decay, offset,
        CommonDRELM::Analysis::FirstPeriodByZeroCrossings, nullptr));
    ASSERT_GT(zeroCrossings.size(), 2);
    const auto pd = CommonDRELM::DAC::utils::ShotRawData(shot).sampleData(
        Entries::Results::Space2D::RawDataPropertyNames::SamplesPd);
    const auto pulse = std::max_element(pd.cbegin(), pd.cend(), [](const auto &a, const auto &b) {
        return std::abs(a.value) < std::abs(b.value);
    });
    ASSERT_NE(pulse, pd.cend());
    EXPECT_GT(pulse->value, 0);
    const int position = int(pulse - pd.cbegin());
    EXPECT_TRUE(zeroCrossings.at(0) <= position && position < zeroCrossings.at(2))
        << "PD pulse at sample " << position << ", first period " << zeroCrossings.at(0) << " to "
        << zeroCrossings.at(2);

    const EntryPtr results = AnalysisEntry(storage, Entries::Test::DacResultV1::Category());
    ASSERT_TRUE(results) << "no result entry in the file";
    const QStringList resultUuids = ElementUuids(results);
    ASSERT_EQ(resultUuids.size(), 1);
    const auto result = RecordOf<Entries::Test::DacResultV1>(results, resultUuids.first());
    EXPECT_GT(result.get(QStringLiteral("QMax")).toDouble(), 0.0) << "charge of the stored shot";
    EXPECT_TRUE(AppData()->getStorageInterface()->removeStorage(storage->getName(),
                                                                Bramlet::Notification::PostDelete));
}

} // namespace
} // namespace PellwickMeasurementRoadTests
