// The typed accessors of the entries against raw data stored before they existed: written through
// them an entry makes the same bytes, and stored raw data reads back the values it holds.
#include "Entries/ParserRoundTrip.h"

#include <CommonDRELM/Entries/Calibration/DacCalibrationAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Recording/PdGlobalNavigationElementV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayActionV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h>
#include <CommonDRELM/Entries/Recording/PdTimeNavigationElementV1.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/LeakageCurrentOverTimeV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>
#include <CommonDRELM/Entries/Test/VlfResultV1.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace StoredKeyEntries = CommonDRELM::Entries;

QByteArray StoredFixture(const char *name)
{
    QFile file(QStringLiteral(TRASTOR_TEST_FIXTURES_DIR "/entries/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct StoredEntryRow
{
    const char *fixture;
    // The entry with the fixture's values, written through the typed accessors.
    std::function<QByteArray()> write;
    // Checks the typed accessors of the entry read from the fixture.
    std::function<void(const QByteArray &)> read;
};

void CheckStoredEntries(const std::vector<StoredEntryRow> &rows)
{
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fixture);
        const QByteArray stored = StoredFixture(row.fixture);
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_EQ(row.write(), stored);
        row.read(stored);
    }
}

StoredKeyEntries::Device::DacDeviceV1 StoredDevice()
{
    StoredKeyEntries::Device::DacDeviceV1 device;
    device.setSerialNumber(QStringLiteral("DAC-00417"));
    device.setDeviceType(QStringLiteral("DAC 80"));
    device.setInductance(0.85);
    return device;
}

StoredKeyEntries::Test::ShotV1 StoredShot()
{
    StoredKeyEntries::Results::Space1D::DacEnvironmentConditionV1 environment;
    environment.setTemperature(QStringLiteral("21.5"));
    environment.setPressure(QStringLiteral("1013"));
    environment.setHumidity(QStringLiteral("48"));
    StoredKeyEntries::Results::Space2D::DacRawDataReferenceV1 link;
    link.setRawDataRef(QStringLiteral("raw-7"));
    link.setRawDataEntryRef(QStringLiteral("entry-3"));
    StoredKeyEntries::Test::ShotV1 shot;
    shot.setEnvironment(environment);
    shot.setTargetVoltage(12.5);
    shot.setGain(3);
    shot.setMeasurementType(2);
    shot.setDevice(StoredDevice());
    shot.setCoreName(QStringLiteral("L2"));
    shot.setTestRef(QStringLiteral("test-9"));
    shot.setPdCalibrations({});
    shot.setRawData(QVariant::fromValue(link));
    return shot;
}

TEST(EntryStoredKeys, ShotEntriesKeepTheirStoredNamesAndTypes)
{
    CheckStoredEntries({
        {"dac_shot_v1.bin", [] { return TrastorTests::WriteThroughParser(StoredShot()); },
         [](const QByteArray &stored) {
             const auto shot =
                 TrastorTests::ReadThroughParser<StoredKeyEntries::Test::ShotV1>(stored);
             ASSERT_TRUE(shot);
             EXPECT_EQ(shot->coreName(), QStringLiteral("L2"));
             EXPECT_EQ(shot->testRef(), QStringLiteral("test-9"));
             EXPECT_EQ(shot->targetVoltage(), 12.5);
             EXPECT_EQ(shot->gain(), 3);
             EXPECT_EQ(shot->measurementType(), 2);
             EXPECT_TRUE(shot->pdCalibrations().isEmpty());
             EXPECT_EQ(shot->device().serialNumber(), QStringLiteral("DAC-00417"));
             const auto environment = shot->environment();
             EXPECT_EQ(environment.temperature(), QStringLiteral("21.5"));
             EXPECT_EQ(environment.pressure(), QStringLiteral("1013"));
             EXPECT_EQ(environment.humidity(), QStringLiteral("48"));
             ASSERT_TRUE(shot->hasRawDataReference());
             const auto link =
                 shot->rawData().value<StoredKeyEntries::Results::Space2D::DacRawDataReferenceV1>();
             EXPECT_EQ(link.rawDataRef(), QStringLiteral("raw-7"));
             EXPECT_EQ(link.rawDataEntryRef(), QStringLiteral("entry-3"));
         }},
        {"dac_test_shot_reference_v1.bin",
         [] {
             StoredKeyEntries::Test::TestShotReferenceV1 reference;
             reference.setShotDataRef(QStringLiteral("shot-5"));
             reference.setTestRef(QStringLiteral("test-9"));
             return TrastorTests::WriteThroughParser(reference);
         },
         [](const QByteArray &stored) {
             const auto reference =
                 TrastorTests::ReadThroughParser<StoredKeyEntries::Test::TestShotReferenceV1>(
                     stored);
             ASSERT_TRUE(reference);
             EXPECT_EQ(reference->shotDataRef(), QStringLiteral("shot-5"));
             EXPECT_EQ(reference->testRef(), QStringLiteral("test-9"));
         }},
    });
}

TEST(EntryStoredKeys, DeviceEntryKeepsItsStoredNamesAndTypes)
{
    CheckStoredEntries({
        {"dac_device_v1.bin", [] { return TrastorTests::WriteThroughParser(StoredDevice()); },
         [](const QByteArray &stored) {
             const auto device =
                 TrastorTests::ReadThroughParser<StoredKeyEntries::Device::DacDeviceV1>(stored);
             ASSERT_TRUE(device);
             EXPECT_EQ(device->serialNumber(), QStringLiteral("DAC-00417"));
             EXPECT_EQ(device->deviceType(), QStringLiteral("DAC 80"));
             EXPECT_EQ(device->inductance(), 0.85);
             EXPECT_EQ(device->adcResolution(), 0);
             EXPECT_TRUE(device->gainFactors().isEmpty());
         }},
    });
}

// The fixtures hold "<prefix> <n>" in each property, n counting on across the three entries in
// their declaration order.
template<typename Entry>
StoredEntryRow TextEntryRow(
    const char *fixture, const char *prefix, const int first,
    const std::vector<std::pair<QString (Entry::*)() const, void (Entry::*)(const QString &)>>
        &accessors)
{
    const auto text = [prefix, first](const int index) {
        return QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(first + index);
    };
    return {fixture,
            [accessors, text] {
                Entry entry;
                for (int index = 0; index < int(accessors.size()); ++index)
                    (entry.*accessors.at(index).second)(text(index));
                return TrastorTests::WriteThroughParser(entry);
            },
            [accessors, text](const QByteArray &stored) {
                const auto entry = TrastorTests::ReadThroughParser<Entry>(stored);
                ASSERT_TRUE(entry);
                for (int index = 0; index < int(accessors.size()); ++index)
                    EXPECT_EQ(((*entry).*accessors.at(index).first)(), text(index));
            }};
}

TEST(EntryStoredKeys, CustomerEntryKeepsItsStoredNames)
{
    using StoredKeyEntries::Customer::CustomerV1;
    CheckStoredEntries(
        {TextEntryRow<CustomerV1>("customer_v1.bin", "customer", 1,
                                  {{&CustomerV1::description, &CustomerV1::setDescription},
                                   {&CustomerV1::company, &CustomerV1::setCompany},
                                   {&CustomerV1::address, &CustomerV1::setAddress},
                                   {&CustomerV1::contactPerson, &CustomerV1::setContactPerson},
                                   {&CustomerV1::contactDetails, &CustomerV1::setContactDetails},
                                   {&CustomerV1::reference, &CustomerV1::setReference}})});
}

TEST(EntryStoredKeys, LocationEntryKeepsItsStoredNames)
{
    using StoredKeyEntries::Location::LocationV1;
    CheckStoredEntries(
        {TextEntryRow<LocationV1>("location_v1.bin", "location", 7,
                                  {{&LocationV1::location, &LocationV1::setLocation},
                                   {&LocationV1::subStationNear, &LocationV1::setSubStationNear},
                                   {&LocationV1::subStationFar, &LocationV1::setSubStationFar},
                                   {&LocationV1::city, &LocationV1::setCity},
                                   {&LocationV1::postalCode, &LocationV1::setPostalCode},
                                   {&LocationV1::country, &LocationV1::setCountry},
                                   {&LocationV1::gpsPosition, &LocationV1::setGpsPosition},
                                   {&LocationV1::comment, &LocationV1::setComment}})});
}

TEST(EntryStoredKeys, PersonEntryKeepsItsStoredNames)
{
    using StoredKeyEntries::Person::PersonV1;
    CheckStoredEntries(
        {TextEntryRow<PersonV1>("person_v1.bin", "person", 15,
                                {{&PersonV1::name, &PersonV1::setName},
                                 {&PersonV1::company, &PersonV1::setCompany},
                                 {&PersonV1::address, &PersonV1::setAddress},
                                 {&PersonV1::contactDetails, &PersonV1::setContactDetails}})});
}

// An entry of type T written with the fixture's values, and the check of those values read back.
template<typename T>
StoredEntryRow TypedEntryRow(const char *fixture, const std::function<void(T &)> &write,
                             const std::function<void(const T &)> &read)
{
    return {fixture,
            [write] {
                T entry;
                write(entry);
                return TrastorTests::WriteThroughParser(entry);
            },
            [read](const QByteArray &stored) {
                const auto entry = TrastorTests::ReadThroughParser<T>(stored);
                ASSERT_TRUE(entry);
                read(*entry);
            }};
}

TEST(EntryStoredKeys, RecordingElementsKeepTheirStoredNamesAndTypes)
{
    namespace Recording = StoredKeyEntries::Recording;
    CheckStoredEntries({
        TypedEntryRow<Recording::PdTimeNavigationElementV1>(
            "pd_time_navigation_element_v1.bin",
            [](Recording::PdTimeNavigationElementV1 &element) {
                StoredKeyEntries::Results::Space1D::SignalValueV1 qiec;
                qiec.set(QStringLiteral("Value"), 2.5e-12);
                qiec.set(QStringLiteral("Unit"), QStringLiteral("C"));
                element.setStartingSecond(12);
                element.setPeriodBlockUuid(QStringLiteral("block-2"));
                element.setPeriodOffset(7);
                element.setIndex(4);
                element.setQiec(qiec);
                element.setGlobalIndex(30);
            },
            [](const Recording::PdTimeNavigationElementV1 &element) {
                EXPECT_EQ(element.startingSecond(), 12U);
                EXPECT_EQ(element.periodBlockUuid(), QStringLiteral("block-2"));
                EXPECT_EQ(element.periodOffset(), 7U);
                EXPECT_EQ(element.index(), 4U);
                EXPECT_EQ(element.qiec().get(QStringLiteral("Value")).toDouble(), 2.5e-12);
                EXPECT_EQ(element.globalIndex(), 30U);
            }),
        TypedEntryRow<Recording::PdReplayAnnotationV1>(
            "pd_replay_annotation_v1.bin",
            [](Recording::PdReplayAnnotationV1 &annotation) {
                annotation.setName(QStringLiteral("patternImage"));
                annotation.setValue(QStringLiteral("snapshot"));
            },
            [](const Recording::PdReplayAnnotationV1 &annotation) {
                EXPECT_EQ(annotation.name(), QStringLiteral("patternImage"));
                EXPECT_EQ(annotation.value(), QVariant(QStringLiteral("snapshot")));
            }),
        TypedEntryRow<Recording::PdReplayActionV1>(
            "pd_replay_action_v1.bin",
            [](Recording::PdReplayActionV1 &action) {
                action.setPath(QStringLiteral("pd/channel1/gain"));
                action.setNewValue(3);
                action.setOldValue(2);
            },
            [](const Recording::PdReplayActionV1 &action) {
                EXPECT_EQ(action.path(), QStringLiteral("pd/channel1/gain"));
                EXPECT_EQ(action.newValue(), QVariant(3));
                EXPECT_EQ(action.oldValue(), QVariant(2));
            }),
        TypedEntryRow<Recording::PdGlobalNavigationElementV1>(
            "pd_global_navigation_element_v1.bin",
            [](Recording::PdGlobalNavigationElementV1 &element) {
                element.setType(Recording::ConfigChangeElement);
                element.setClassification(QStringLiteral("pd_channel"));
                element.setName(QStringLiteral("Channel 1"));
                element.setEntryUuid(QStringLiteral("entry-1"));
                element.setElementUuid(QStringLiteral("element-6"));
            },
            [](const Recording::PdGlobalNavigationElementV1 &element) {
                EXPECT_EQ(element.type(), Recording::ConfigChangeElement);
                EXPECT_EQ(element.classification(), QStringLiteral("pd_channel"));
                EXPECT_EQ(element.name(), QStringLiteral("Channel 1"));
                EXPECT_EQ(element.entryUuid(), QStringLiteral("entry-1"));
                EXPECT_EQ(element.elementUuid(), QStringLiteral("element-6"));
            }),
        TypedEntryRow<Recording::PdReplayQtUtOverviewV1>(
            "pd_replay_qtut_overview_v1.bin",
            [](Recording::PdReplayQtUtOverviewV1 &point) {
                point.setVoltage(1200.0);
                point.setQiec(3.5e-12);
                point.setTimestamp(42.0);
                point.setSampleRate(100000000U);
            },
            [](const Recording::PdReplayQtUtOverviewV1 &point) {
                EXPECT_EQ(point.voltage(), 1200.0);
                EXPECT_EQ(point.qiec(), 3.5e-12);
                EXPECT_EQ(point.timestamp(), 42.0);
                EXPECT_EQ(point.sampleRate(), 100000000U);
            }),
    });
}

TEST(EntryStoredKeys, ProcedureEntryKeepsItsStoredNamesAndTypes)
{
    using StoredKeyEntries::Procedure::ProcedureV1;
    CheckStoredEntries({TypedEntryRow<ProcedureV1>(
        "dac_procedure_v1.bin",
        [](ProcedureV1 &procedure) {
            procedure.setName(QStringLiteral("ramp"));
            procedure.setType(QStringLiteral("absolute"));
            procedure.setSteps({0.5, 1.0, 1.5});
        },
        [](const ProcedureV1 &procedure) {
            EXPECT_EQ(procedure.name(), QStringLiteral("ramp"));
            EXPECT_EQ(procedure.type(), QStringLiteral("absolute"));
            EXPECT_EQ(procedure.steps(), QVector<double>({0.5, 1.0, 1.5}));
        })});
}

TEST(EntryStoredKeys, CalibrationEntriesKeepTheirStoredNamesAndTypes)
{
    namespace Calibration = StoredKeyEntries::Calibration;
    CheckStoredEntries({
        TypedEntryRow<Calibration::DacTdrCalibrationV1>(
            "dac_tdr_calibration_v1.bin",
            [](Calibration::DacTdrCalibrationV1 &calibration) {
                calibration.setPdHardwareCorrection(1.25);
                calibration.setSampleRate(100000000.0);
                calibration.setGain(5);
                calibration.setSaturation(87.5);
                calibration.setFlags(3);
            },
            [](const Calibration::DacTdrCalibrationV1 &calibration) {
                EXPECT_EQ(calibration.pdHardwareCorrection(), 1.25);
                EXPECT_EQ(calibration.sampleRate(), 100000000.0);
                EXPECT_EQ(calibration.gain(), 5U);
                EXPECT_EQ(calibration.saturation(), 87.5);
                EXPECT_TRUE(calibration.isFlagSet(
                    Calibration::DacTdrCalibrationV1::RecalculatedFromCurrentTdr));
                EXPECT_EQ(calibration.calibrationData().getGuid(),
                          StoredKeyEntries::Results::Space2D::SampleInformationV1::Guid());
                EXPECT_EQ(
                    calibration.dampingCurve().getGuid(),
                    StoredKeyEntries::Results::Space2D::DacTdrDampingCurveInformationV1::Guid());
                EXPECT_EQ(calibration.peakDataSignal().getGuid(),
                          StoredKeyEntries::Results::Space2D::DacPeakInformationV1::Guid());
            }),
        TypedEntryRow<Calibration::DacPdCalibrationV1>(
            "dac_pd_calibration_v1.bin",
            [](Calibration::DacPdCalibrationV1 &calibration) {
                calibration.setCalibrationData({1.0, 2.0});
                calibration.setSampleRate(25000000.0);
                calibration.setPdHardwareCorrection(1.1);
                calibration.setPdCalibration(2.2);
                calibration.setGain(4);
                calibration.setCalibrationStatus(QStringLiteral("valid"));
                calibration.setSignalInputLevel(QStringLiteral("ok"));
                calibration.setSaturation(55.0);
                calibration.setAbsoluteMaximumValue(0.75);
            },
            [](const Calibration::DacPdCalibrationV1 &calibration) {
                EXPECT_EQ(calibration.calibrationData(), QVector<double>({1.0, 2.0}));
                EXPECT_EQ(calibration.sampleRate(), 25000000.0);
                EXPECT_EQ(calibration.pdHardwareCorrection(), 1.1);
                EXPECT_EQ(calibration.pdCalibration(), 2.2);
                EXPECT_EQ(calibration.gain(), 4U);
                EXPECT_EQ(calibration.calibrationStatus(), QStringLiteral("valid"));
                EXPECT_EQ(calibration.signalInputLevel(), QStringLiteral("ok"));
                EXPECT_EQ(calibration.saturation(), 55.0);
                EXPECT_EQ(calibration.absoluteMaximumValue(), 0.75);
                EXPECT_TRUE(calibration.peakData().isEmpty());
            }),
        TypedEntryRow<Calibration::DacCalibrationAnalysisRequestV1>(
            "dac_calibration_analysis_request_v1.bin",
            [](Calibration::DacCalibrationAnalysisRequestV1 &request) {
                // Kinds without a name are stored as written before: as texts.
                request.set(QStringLiteral("CalibrationAnalysisSourceType"), QStringLiteral("pd"));
                request.set(QStringLiteral("CalibrationAnalysisDestinationType"),
                            QStringLiteral("tdr"));
                request.setElementUuid(QStringLiteral("element-3"));
                request.setDataEntryName(QStringLiteral("drelm_dac_shot"));
            },
            [](const Calibration::DacCalibrationAnalysisRequestV1 &request) {
                EXPECT_EQ(request.elementUuid(), QStringLiteral("element-3"));
                EXPECT_EQ(request.dataEntryName(), QStringLiteral("drelm_dac_shot"));
                EXPECT_EQ(int(request.source()), 0);
            }),
    });
}

StoredKeyEntries::Test::MetaInformationV1 StoredMetaInformation()
{
    StoredKeyEntries::Test::MetaInformationV1 meta;
    meta.setCreated(QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC));
    meta.setStart(QDateTime(QDate(2026, 3, 4), QTime(10, 5), Qt::UTC));
    meta.setEnd(QDateTime(QDate(2026, 3, 4), QTime(11, 30), Qt::UTC));
    meta.setStatus(2);
    meta.setComment(QStringLiteral("dry weather"));
    meta.setInfoText(QStringLiteral("second attempt"));
    meta.setFlags(StoredKeyEntries::Test::MetaInformationV1::ImportedMeasurement);
    return meta;
}

void CheckStoredMetaInformation(const StoredKeyEntries::Test::MetaInformationV1 &meta)
{
    EXPECT_EQ(meta.created(), QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(meta.start(), QDateTime(QDate(2026, 3, 4), QTime(10, 5), Qt::UTC));
    EXPECT_EQ(meta.end(), QDateTime(QDate(2026, 3, 4), QTime(11, 30), Qt::UTC));
    EXPECT_EQ(meta.status(), 2);
    EXPECT_EQ(meta.comment(), QStringLiteral("dry weather"));
    EXPECT_EQ(meta.infoText(), QStringLiteral("second attempt"));
    EXPECT_TRUE(meta.testFlag(StoredKeyEntries::Test::MetaInformationV1::ImportedMeasurement));
}

StoredKeyEntries::Test::ConfigurationV1 StoredConfiguration()
{
    StoredKeyEntries::Test::ConfigurationV1 configuration;
    configuration.setCableRef(QStringLiteral("cable-1"));
    configuration.setLocationRef(QStringLiteral("location-2"));
    configuration.setCustomerRef(QStringLiteral("customer-3"));
    configuration.setTesterRef(QStringLiteral("person-4"));
    configuration.setProcedureRef(QStringLiteral("procedure-5"));
    return configuration;
}

void CheckStoredConfiguration(const StoredKeyEntries::Test::ConfigurationV1 &configuration)
{
    EXPECT_EQ(configuration.cableRef(), QStringLiteral("cable-1"));
    EXPECT_EQ(configuration.locationRef(), QStringLiteral("location-2"));
    EXPECT_EQ(configuration.customerRef(), QStringLiteral("customer-3"));
    EXPECT_EQ(configuration.testerRef(), QStringLiteral("person-4"));
    EXPECT_EQ(configuration.procedureRef(), QStringLiteral("procedure-5"));
}

TEST(EntryStoredKeys, TestEntriesKeepTheirStoredNamesAndTypes)
{
    namespace Test = StoredKeyEntries::Test;
    CheckStoredEntries({
        TypedEntryRow<Test::MetaInformationV1>(
            "dac_test_meta_v1.bin",
            [](Test::MetaInformationV1 &meta) { meta = StoredMetaInformation(); },
            CheckStoredMetaInformation),
        TypedEntryRow<Test::ConfigurationV1>(
            "dac_test_configuration_v1.bin",
            [](Test::ConfigurationV1 &configuration) { configuration = StoredConfiguration(); },
            CheckStoredConfiguration),
        TypedEntryRow<Test::TestV1>(
            "dac_test_v1.bin",
            [](Test::TestV1 &test) {
                test.setMetaData(StoredMetaInformation());
                test.setConfiguration(StoredConfiguration());
                test.setUsedDevices({QStringLiteral("DAC-00417")});
                test.setMeasureMode(QStringLiteral("DAC"));
            },
            [](const Test::TestV1 &test) {
                CheckStoredMetaInformation(test.metaData());
                CheckStoredConfiguration(test.configuration());
                EXPECT_EQ(test.usedDevices(), QStringList{QStringLiteral("DAC-00417")});
                EXPECT_EQ(test.measureMode(), QStringLiteral("DAC"));
            }),
    });
}

TEST(EntryStoredKeys, ResultAndOverTimeEntriesKeepTheirStoredNamesAndTypes)
{
    namespace Test = StoredKeyEntries::Test;
    namespace ResultNames = Test::TestPropertyNames::Result;
    CheckStoredEntries({
        TypedEntryRow<Test::DacResultV1>(
            "dac_result_v1.bin",
            [](Test::DacResultV1 &result) {
                WriteEntryProperty(result, ResultNames::ShotDataRef, QStringLiteral("shot-5"));
                WriteEntryProperty(result, ResultNames::VoltageSamples, {1.0, -1.0});
                WriteEntryProperty(result, ResultNames::TargetVoltage, 12.5);
                WriteEntryProperty(result, ResultNames::QMax, 3e-10);
                WriteEntryProperty(result, ResultNames::QNoiseLevel, 2e-12);
                WriteEntryProperty(result, ResultNames::RawNoiseLevel, 17);
                WriteEntryProperty(result, ResultNames::Capacitance, 4.5e-7);
                WriteEntryProperty(result, ResultNames::DampingFactor, 0.02);
                WriteEntryProperty(result, ResultNames::TanDeltaCable, 0.003);
                WriteEntryProperty(result, ResultNames::Frequency, 250.0);
                WriteEntryProperty(result, ResultNames::Offset, 0.5);
                WriteEntryProperty(result, ResultNames::ZeroCrossings, {3, 9});
            },
            [](const Test::DacResultV1 &result) {
                EXPECT_EQ(result.targetVoltage(), 12.5);
                EXPECT_EQ(result.qMax(), 3e-10);
                EXPECT_EQ(result.frequency(), 250.0);
                EXPECT_EQ(result.offset(), 0.5);
                EXPECT_EQ(result.zeroCrossings(), QVector<int>({3, 9}));
                EXPECT_EQ(ReadEntryProperty(result, ResultNames::RawNoiseLevel), 17);
            }),
        TypedEntryRow<Test::VlfResultV1>(
            "vlf_result_v1.bin",
            [](Test::VlfResultV1 &result) {
                result.setShotDataRef(QStringLiteral("shot-6"));
                result.setVoltageSamples({2.0});
                result.setTargetVoltage(18.0);
                result.setQMax(1e-10);
                result.setFrequency(0.1);
            },
            [](const Test::VlfResultV1 &result) {
                EXPECT_EQ(result.shotDataRef(), QStringLiteral("shot-6"));
                EXPECT_EQ(result.voltageSamples(), QVector<double>({2.0}));
                EXPECT_EQ(result.targetVoltage(), 18.0);
                EXPECT_EQ(result.qMax(), 1e-10);
                EXPECT_EQ(result.frequency(), 0.1);
            }),
        TypedEntryRow<Test::VlfVoltageOverTimeV1>(
            "vlf_voltage_over_time_v1.bin",
            [](Test::VlfVoltageOverTimeV1 &samples) {
                samples.setTestRef(QStringLiteral("test-9"));
                samples.setCoreName(QStringLiteral("L1"));
                samples.setSamples({1.5, 2.5});
            },
            [](const Test::VlfVoltageOverTimeV1 &samples) {
                EXPECT_EQ(samples.testRef(), QStringLiteral("test-9"));
                EXPECT_EQ(samples.coreName(), QStringLiteral("L1"));
                EXPECT_EQ(samples.samples(), QVector<double>({1.5, 2.5}));
            }),
        TypedEntryRow<Test::LeakageCurrentOverTimeV1>(
            "leakage_current_over_time_v1.bin",
            [](Test::LeakageCurrentOverTimeV1 &samples) {
                samples.setTestRef(QStringLiteral("test-9"));
                samples.setCoreName(QStringLiteral("L3"));
                samples.setSamples({0.001});
            },
            [](const Test::LeakageCurrentOverTimeV1 &samples) {
                EXPECT_EQ(samples.testRef(), QStringLiteral("test-9"));
                EXPECT_EQ(samples.coreName(), QStringLiteral("L3"));
                EXPECT_EQ(samples.samples(), QVector<double>({0.001}));
            }),
        TypedEntryRow<Test::DacStatisticsContainerV1>(
            "dac_statistics_container_v1.bin",
            [](Test::DacStatisticsContainerV1 &statistics) {
                statistics = Test::DacStatisticsContainerV1::FromSamples({{0.0, 1.0}, {1.0, 3.0}});
            },
            [](const Test::DacStatisticsContainerV1 &statistics) {
                EXPECT_EQ(statistics.average(), 2.0);
                EXPECT_EQ(statistics.minimum(), 1.0);
                EXPECT_EQ(statistics.maximum(), 3.0);
                EXPECT_EQ(statistics.samples().size(), 2);
            }),
    });
}

} // namespace
