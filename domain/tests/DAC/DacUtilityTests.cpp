// The DAC utilities: typed reads of shots with their fallbacks, and the lookup and creation of
// data entries by classification and name.
#include "Storages/SqliteTestStorage.h"

#include <CommonDRELM/DAC/CableCoreUtilities.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QUuid>
#include <QVersionNumber>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace TrastorTests {
namespace {

namespace DacUtils = CommonDRELM::DAC::utils;
using CommonDRELM::Entries::Device::DacDeviceV1;
using CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1;
using CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1;
using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Results::Space2D::SampleData;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
using CommonDRELM::Entries::Test::ShotV1;
namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
namespace DeviceNames = CommonDRELM::Entries::Device::DevicePropertyNames;

// The stored form of samples: the compressed image of little-endian 32-bit values.
SampleInformationV1 DacUtilitySamples(const QVector<qint32> &values)
{
    QByteArray image(values.size() * 4, '\0');
    for (int index = 0; index < values.size(); ++index)
        qToLittleEndian(values.at(index), image.data() + 4 * index);
    SampleInformationV1 information;
    information.set("Count", qulonglong(values.size()));
    information.set("Samples", qCompress(image));
    return information;
}

QVector<qint32> DacUtilityValues(const QVector<SampleData> &samples)
{
    QVector<qint32> values;
    for (const SampleData &sample : samples)
        values.append(sample.value);
    return values;
}

DacRawDataV1 DacUtilityRawData()
{
    DacRawDataV1 rawData;
    rawData.set("SampleRate", 2.5e8);
    rawData.set("TvCalibration", 3.0);
    rawData.set("TvHardwareCorrection", 0.5);
    rawData.set("SamplesTv", QVariant::fromValue(DacUtilitySamples({7, -3, 2147483647})));
    return rawData;
}

ShotV1 DacUtilityShot(const QVariant &rawData, const DacDeviceV1 &device = DacDeviceV1())
{
    ShotV1 shot;
    shot.set("RawData", rawData);
    shot.set("Device", QVariant::fromValue(device));
    shot.set("Gain", 3U);
    return shot;
}

DacDeviceV1 DacUtilityDevice(const QVariant &adcResolution, const QString &fpgaVersion)
{
    DacDeviceV1 device;
    device.set("SerialNumber", "e12v34");
    device.set("AdcResolution", adcResolution);
    device.set("Device_SoftwareVersion", "2.10.1");
    device.set("Device_FPGAVersion", fpgaVersion);
    return device;
}

// A raw-data reference to an element that a volatile entry of the repository holds.
QVariant DacUtilityStoredReference(const DacRawDataV1 &rawData)
{
    const auto repository = Utilities::GetAppDataRepositoryInterface();
    if (!repository)
        return QVariant();
    const auto entry = repository->getDataEntryInterface()->addDataEntry(
        QString(), QStringLiteral("dac_utility_tests"),
        Testing::UniqueName(QStringLiteral("raw_data")), Bramlet::AppData::Custom,
        CommonDRELM::DataEntryParserKey<DacRawDataV1>(), Bramlet::AppData::Volatile);
    if (!entry)
        return QVariant();
    const QString element = entry->getManipulationInterface()->appendDataElement(
        1, Bramlet::AppData::parsed, QVariant::fromValue(std::make_shared<DacRawDataV1>(rawData)),
        Bramlet::Notification::PostCreate);
    DacRawDataReferenceV1 reference;
    reference.set("RawDataEntryRef", entry->getUuid());
    reference.set("RawDataRef", element);
    return QVariant::fromValue(reference);
}

TEST(DacShotData, EmptyShotGivesEveryFallbackWithoutALogLine)
{
    Testing::LogCapture capture;
    const ShotV1 shot;
    const DacRawDataV1 rawData = DacUtils::ShotRawData(shot);
    EXPECT_EQ(rawData.sampleRate(), 105000000.0);
    EXPECT_EQ(rawData.tvCalibration(), 1.0);
    EXPECT_EQ(rawData.pdHardwareCorrection(), 1.0);
    EXPECT_EQ(shot.adcResolution(), 14);
    EXPECT_EQ(shot.gain(), 0);
    EXPECT_FALSE(rawData.samples(RawDataNames::SamplesTv));
    EXPECT_TRUE(rawData.sampleData(RawDataNames::SamplesTv).isEmpty());
    EXPECT_EQ(DacUtils::ExtractSampleRateFromShot(shot), 105000000.0);
    EXPECT_EQ(DacUtils::ExtractCalibrationFactorFromShot(shot, RawDataNames::TvCalibration), 1.0);
    EXPECT_EQ(DacUtils::ExtractHardwareCorrectionFromShot(shot, RawDataNames::PdHardwareCorrection),
              1.0);
    EXPECT_FALSE(DacUtils::ExtractSampleInformationFromShot(shot, RawDataNames::SamplesTv));
    EXPECT_TRUE(DacUtils::ExtractSampleDataFromShot(shot, RawDataNames::SamplesTv).isEmpty());
    EXPECT_EQ(DacUtils::ExtractAdcResolutionFromShot(shot), 14);
    EXPECT_EQ(DacUtils::ExtractGainFromShot(shot), 0u);
    EXPECT_TRUE(DacUtils::ExtractSerialNumberFromShot(shot).isEmpty());
    EXPECT_TRUE(DacUtils::ExtractDeviceVersionFromShot(shot).isNull());
    EXPECT_EQ(DacUtils::ExtractSampleStatusFromShot(shot), CommonDRELM::DAC::SamplesMalformed);
    double value = -1.0;
    EXPECT_FALSE(
        DacUtils::ExtractEnvironmentConditionValue(nullptr, shot, "Temperature", "", value));
    EXPECT_EQ(value, -1.0);
    EXPECT_TRUE(capture.messages().isEmpty()) << capture.lines().join('\n').toStdString();
}

TEST(DacShotData, ShotReadsItsRawDataHeldOrReferencedInTheRepository)
{
    ASSERT_TRUE(Utilities::GetAppDataRepositoryInterface()) << "the framework core is not loaded";
    const DacRawDataV1 rawData = DacUtilityRawData();
    const QVariant reference = DacUtilityStoredReference(rawData);
    ASSERT_TRUE(reference.isValid());
    const struct
    {
        const char *name;
        ShotV1 shot;
    } rows[] = {{"held", DacUtilityShot(QVariant::fromValue(rawData))},
                {"referenced", DacUtilityShot(reference)}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::LogCapture capture;
        EXPECT_EQ(row.shot.hasRawDataReference(), std::string(row.name) == "referenced");
        const DacRawDataV1 read = DacUtils::ShotRawData(row.shot);
        EXPECT_EQ(read.sampleRate(), 2.5e8);
        EXPECT_EQ(read.tvCalibration(), 3.0);
        EXPECT_EQ(read.tvHardwareCorrection(), 0.5);
        const auto information = read.samples(RawDataNames::SamplesTv);
        ASSERT_TRUE(information);
        EXPECT_EQ(information->get("Count").toULongLong(), 3u);
        EXPECT_EQ(DacUtilityValues(read.sampleData(RawDataNames::SamplesTv)),
                  (QVector<qint32>{7, -3, 2147483647}));
        EXPECT_EQ(row.shot.gain(), 3);
        // The same through the shot's named reads.
        EXPECT_EQ(DacUtils::ExtractSampleRateFromShot(row.shot), 2.5e8);
        EXPECT_EQ(DacUtils::ExtractCalibrationFactorFromShot(row.shot, RawDataNames::TvCalibration),
                  3.0);
        EXPECT_EQ(DacUtils::ExtractHardwareCorrectionFromShot(row.shot,
                                                              RawDataNames::TvHardwareCorrection),
                  0.5);
        const auto named =
            DacUtils::ExtractSampleInformationFromShot(row.shot, RawDataNames::SamplesTv);
        ASSERT_TRUE(named);
        EXPECT_EQ(named->get("Count").toULongLong(), 3u);
        EXPECT_EQ(DacUtilityValues(
                      DacUtils::ExtractSampleDataFromShot(row.shot, RawDataNames::SamplesTv)),
                  (QVector<qint32>{7, -3, 2147483647}));
        EXPECT_EQ(DacUtils::ExtractGainFromShot(row.shot), 3u);
        EXPECT_TRUE(capture.messages().isEmpty()) << capture.lines().join('\n').toStdString();
    }
}

TEST(DacShotData, UnreadableValuesFallBackWithTheirWarning)
{
    DacRawDataV1 unreadable = DacUtilityRawData();
    unreadable.set("SampleRate", QStringLiteral("fast"));
    unreadable.set("TvCalibration", QStringLiteral("strong"));
    unreadable.set("PdHardwareCorrection", QStringLiteral("high"));
    SampleInformationV1 damaged = DacUtilitySamples({1, 2});
    damaged.set("Samples", qCompress(QByteArray(10, '\1')));
    unreadable.set("SamplesPd", QVariant::fromValue(damaged));
    unreadable.set("SamplesTv", QStringLiteral("none"));
    DacRawDataReferenceV1 unknownEntry;
    unknownEntry.set("RawDataEntryRef", QUuid::createUuid().toString());
    unknownEntry.set("RawDataRef", QUuid::createUuid().toString());

    const ShotV1 unknownShot = DacUtilityShot(QVariant::fromValue(unknownEntry));
    const ShotV1 unreadableShot = DacUtilityShot(QVariant::fromValue(unreadable));
    const struct
    {
        const char *name;
        std::function<bool()> fallback;
        QString warning;
    } rows[] = {
        {"sample rate", [&] { return unreadable.sampleRate() == 105000000.0; },
         "DacRawDataV1: SampleRate is no number: fast"},
        {"named sample rate",
         [&] { return DacUtils::ExtractSampleRateFromShotRawData(unreadable) == 105000000.0; },
         "CommonDRELM::DAC::utils::ExtractSampleRateFromShotRawData() failed getting sample rate"},
        {"named sample rate of an unknown referenced entry",
         [&] { return DacUtils::ExtractSampleRateFromShot(unknownShot) == 105000000.0; },
         "CommonDRELM::DAC::utils::ExtractSampleRateFromShotRawData() failed getting sample rate"},
        {"named calibration factor",
         [&] {
             return DacUtils::ExtractCalibrationFactorFromShot(unreadableShot,
                                                               RawDataNames::TvCalibration) == 1.0;
         },
         "CommonDRELM::DAC::utils::ExtractCalibrationFactorFromShotRawData() failed get "
         "calibration factor from property=TvCalibration"},
        {"named hardware correction",
         [&] {
             return DacUtils::ExtractHardwareCorrectionFromShotRawData(
                        unreadable, RawDataNames::PdHardwareCorrection) == 1.0;
         },
         "CommonDRELM::DAC::utils::ExtractHardwareCorrectionFromShotRawData() failed get hw "
         "correction from property=PdHardwareCorrection"},
        {"named samples of raw data",
         [&] {
             return DacUtils::ExtractSampleDataFromShotRawData(unreadable, RawDataNames::SamplesPd)
                 .isEmpty();
         },
         "CommonDRELM::DAC::utils::ExtractSampleDataFromShotRawData() failed getting sample data"},
        {"named samples of a shot",
         [&] {
             return DacUtils::ExtractSampleDataFromShot(unreadableShot, RawDataNames::SamplesTv)
                 .isEmpty();
         },
         "DAC::utils::ExtractSampleDataFromShot() failed getting sample data"},
        {"raw data of an unknown referenced entry",
         [&] {
             return DacUtils::ShotRawData(DacUtilityShot(QVariant::fromValue(unknownEntry)))
                        .sampleRate() == 105000000.0;
         },
         "CommonDRELM::DAC::utils::ShotRawData() found no raw data of the shot"},
        {"calibration factor", [&] { return unreadable.tvCalibration() == 1.0; },
         "DacRawDataV1: TvCalibration is no number: strong"},
        {"hardware correction", [&] { return unreadable.pdHardwareCorrection() == 1.0; },
         "DacRawDataV1: PdHardwareCorrection is no number: high"},
        {"samples of no whole number of values",
         [&] { return unreadable.sampleData(RawDataNames::SamplesPd).isEmpty(); },
         "DacRawDataV1: failed getting sample data of SamplesPd"},
        {"samples of a channel that holds no samples",
         [&] {
             return DacUtils::ShotRawData(DacUtilityShot(QVariant::fromValue(unreadable)))
                 .sampleData(RawDataNames::SamplesTv)
                 .isEmpty();
         },
         "DacRawDataV1: failed getting sample data of SamplesTv"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::LogCapture capture;
        EXPECT_TRUE(row.fallback());
        EXPECT_TRUE(capture.contains(row.warning)) << capture.lines().join('\n').toStdString();
        // A named read says it once, in its own words.
        if (row.warning.contains(QLatin1String("utils::Extract"))) {
            EXPECT_FALSE(capture.contains("DacRawDataV1:"))
                << capture.lines().join('\n').toStdString();
        }
    }
    EXPECT_FALSE(unreadable.samples(RawDataNames::SamplesTv));
}

TEST(DacShotData, DeviceValuesOfTheShot)
{
    const struct
    {
        const char *name;
        QVariant device;
        quint8 adcResolution;
        QString serialNumber;
        QVersionNumber fpgaVersion;
        bool validSamples;
    } rows[] = {
        {"current device", QVariant::fromValue(DacUtilityDevice(quint8(16), "4.6")), 16, "e12v34",
         QVersionNumber(4, 6), true},
        {"resolution as text", QVariant::fromValue(DacUtilityDevice("12", "4.10")), 12, "e12v34",
         QVersionNumber(4, 10), true},
        {"resolution that does not convert", QVariant::fromValue(DacUtilityDevice("fine", "4.5.9")),
         0, "e12v34", QVersionNumber(4, 5, 9), false},
        {"no FPGA version", QVariant::fromValue(DacUtilityDevice(quint8(14), "")), 14, "e12v34",
         QVersionNumber(), false},
        {"device without the properties",
         QVariant::fromValue(CommonDRELM::Entries::Cable::CableCoreV1()), 14, "", QVersionNumber(),
         false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ShotV1 shot;
        shot.set("Device", row.device);
        EXPECT_EQ(shot.adcResolution(), row.adcResolution);
        EXPECT_EQ(shot.device().serialNumber(), row.serialNumber);
        EXPECT_EQ(QVersionNumber::fromString(shot.device().value(DeviceNames::FpgaVersion)),
                  row.fpgaVersion);
        EXPECT_EQ(shot.device().deliversValidSamples(), row.validSamples);
        EXPECT_EQ(DacUtils::ExtractAdcResolutionFromShot(shot), row.adcResolution);
        EXPECT_EQ(DacUtils::ExtractSerialNumberFromShot(shot), row.serialNumber);
        EXPECT_EQ(DacUtils::ExtractFpgaVersionFromShot(shot), row.fpgaVersion);
        EXPECT_EQ(DacUtils::ExtractSampleStatusFromShot(shot),
                  row.validSamples ? CommonDRELM::DAC::SamplesValid
                                   : CommonDRELM::DAC::SamplesMalformed);
    }
    const ShotV1 shot = DacUtilityShot(QVariant(), DacUtilityDevice(quint8(16), "4.6"));
    EXPECT_EQ(QVersionNumber::fromString(shot.device().value(DeviceNames::SoftwareVersion)),
              QVersionNumber(2, 10, 1));
    EXPECT_EQ(DacUtils::ExtractDeviceVersionFromShot(shot), QVersionNumber(2, 10, 1));
}

TEST(DacShotData, GainThatIsNoNumberGivesZero)
{
    const struct
    {
        QVariant gain;
        quint32 expected;
    } rows[] = {{5U, 5}, {QStringLiteral("7"), 7}, {QStringLiteral("high"), 0}, {QVariant(), 0}};
    for (const auto &row : rows) {
        ShotV1 shot;
        shot.set("Gain", row.gain);
        shot.set("TargetVoltage", 1.0);
        EXPECT_EQ(DacUtils::ExtractGainFromShot(shot), row.expected)
            << row.gain.toString().toStdString();
    }
}

TEST(DacShotData, EnvironmentConditionIsParsedInTheCurrentLanguage)
{
    ASSERT_TRUE(Utilities::GetAppConfigRepositoryInterface()) << "the framework core is not loaded";
    const auto context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{
        QStringLiteral("trastor_tests"), Testing::UniqueName(QStringLiteral("environment"))});
    Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
        context, {QStringLiteral(TRASTOR_TEST_CONVERSIONS_DIR)});
    QCoreApplication::instance()->setProperty("current_language", QLocale(QLocale::German));
    DacEnvironmentConditionV1 environment;
    environment.set("Temperature", QString::fromUtf8("21,5 \u00b0C"));
    ShotV1 shot;
    shot.set("Environment", QVariant::fromValue(environment));

    double value = -1.0;
    EXPECT_TRUE(DacUtils::ExtractEnvironmentConditionValue(context, shot, "Temperature",
                                                           "DrelmTemperatureConversion", value));
    EXPECT_DOUBLE_EQ(value, 21.5);
    // The number alone, as the test set reports it and the shot stores it.
    environment.set("Temperature", QStringLiteral("23,1"));
    shot.set("Environment", QVariant::fromValue(environment));
    value = -1.0;
    EXPECT_TRUE(DacUtils::ExtractEnvironmentConditionValue(context, shot, "Temperature",
                                                           "DrelmTemperatureConversion", value));
    EXPECT_DOUBLE_EQ(value, 23.1);
    value = -1.0;
    EXPECT_FALSE(DacUtils::ExtractEnvironmentConditionValue(context, shot, "Wind",
                                                            "DrelmTemperatureConversion", value));
    EXPECT_EQ(value, -1.0);
    // A request not answered yet leaves an empty text: no reading rather than 0.
    for (const char *text : {"", "  ", "warm"}) {
        environment.set("Temperature", QString::fromLatin1(text));
        shot.set("Environment", QVariant::fromValue(environment));
        value = -1.0;
        EXPECT_FALSE(DacUtils::ExtractEnvironmentConditionValue(
            context, shot, "Temperature", "DrelmTemperatureConversion", value))
            << '"' << text << '"';
        EXPECT_EQ(value, -1.0) << '"' << text << '"';
    }
    QCoreApplication::instance()->setProperty("current_language", QVariant());
}

TEST(DacShotData, SerialNumbersCompareInUpperCaseWithEAndVAsZero)
{
    const struct
    {
        const char *serial;
        const char *normalised;
    } rows[] = {{"e12v34", "012034"}, {"EV-ve", "00-00"}, {"ab1", "AB1"}, {"", ""}};
    for (const auto &row : rows)
        EXPECT_EQ(DacUtils::CheckAndFixDacSerialNumberFormat(row.serial), row.normalised)
            << row.serial;
}

TEST(DacCableCores, TopologyNeedsOneOrThreeCores)
{
    const struct
    {
        int topology;
        int cores;
    } rows[] = {{0, 1}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 1}};
    for (const auto &row : rows)
        EXPECT_EQ(DacUtils::GetNumberOfRequiredCableCoresForCableTopology(
                      CommonDRELM::DAC::DacCableTopology(row.topology)),
                  row.cores)
            << row.topology;
}

TEST(DacDataEntryLookup, EntriesAreFoundByClassificationAndNameAndMadeOnlyWhenMissing)
{
    ASSERT_TRUE(SqliteStorageLoaded());
    EXPECT_TRUE(
        DacUtils::GetDataEntryUuidsFromStorageByClassificationName(nullptr, "a", "b").isEmpty());
    EXPECT_TRUE(
        DacUtils::GetDataEntriesFromStorageByClassificationName(
            std::shared_ptr<const Bramlet::AppData::Interfaces::StorageInterface>(), "a", "b")
            .isEmpty());

    const auto repository = Utilities::GetAppDataRepositoryInterface();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("lookup.tdac"));
    const QString storageName = Testing::UniqueName(QStringLiteral("lookup"));
    ASSERT_TRUE(OpenSqliteStorage(storageName, file, Bramlet::AppData::Storages::Create));
    const auto storage = repository->getStorageInterface()->getStorage(storageName);
    ASSERT_TRUE(storage);
    const auto create = [&](const QString &name, const QString &inStorage) {
        return DacUtils::CreateDataEntryWithFullInformation(
            "dac_lookup", Bramlet::AppData::Custom, CommonDRELM::DataEntryParserKey<ShotV1>(), name,
            inStorage,
            inStorage.isEmpty() ? Bramlet::AppData::Volatile : Bramlet::AppData::Persistent, 0);
    };

    const auto first = create("first", storageName);
    ASSERT_TRUE(first);
    ASSERT_TRUE(create("second", storageName));
    const auto again = create("first", storageName);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getUuid(), first->getUuid());
    EXPECT_EQ(
        DacUtils::GetDataEntryUuidsFromStorageByClassificationName(storage, "dac_lookup", "second")
            .size(),
        1);
    EXPECT_EQ(first->getStorageName(), storageName);
    EXPECT_EQ(
        DacUtils::GetDataEntryUuidsFromStorageByClassificationName(storage, "dac_lookup", "first"),
        QStringList{first->getUuid()});
    EXPECT_TRUE(
        DacUtils::GetDataEntryUuidsFromStorageByClassificationName(storage, "dac_lookup", "third")
            .isEmpty());

    // An entry that is not loaded is asked for and waited for.
    const QString uuid = first->getUuid();
    ASSERT_TRUE(storage->getManipulationInterface()->unloadDataEntry(uuid));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return !repository->getDataEntryInterface()->getDataEntryByUuid(uuid); }));
    const auto loaded = DacUtils::GetDataEntriesFromStorageByClassificationName(
        storage, "dac_lookup", "first", 10000, Bramlet::AppData::LoadData);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.first()->getUuid(), uuid);
    const auto constStorage =
        std::shared_ptr<const Bramlet::AppData::Interfaces::StorageInterface>(storage);
    EXPECT_EQ(DacUtils::GetDataEntriesFromStorageByClassificationName(constStorage, "dac_lookup",
                                                                      "second")
                  .size(),
              1);

    // Without a storage of the name, the repository's entry of classification and name.
    const QString volatileName = Testing::UniqueName(QStringLiteral("volatile"));
    const auto made = create(volatileName, QString());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getPersistence(), Bramlet::AppData::Volatile);
    const auto byName =
        repository->getDataEntryInterface()->getDataEntryByName("dac_lookup", volatileName);
    ASSERT_TRUE(byName);
    const int entryCount = repository->getDataEntryInterface()->queryDataEntries("*").size();
    const auto found = create(volatileName, QString());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getUuid(), byName->getUuid());
    EXPECT_EQ(repository->getDataEntryInterface()->queryDataEntries("*").size(), entryCount);
    EXPECT_TRUE(RemoveSqliteStorage(storageName, file));
}

} // namespace
} // namespace TrastorTests
