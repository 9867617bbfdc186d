// Shots in real sequences on the fake test set: the data request has the raw-data retrieval
// fetch the samples, stores the shot (a high-voltage shot into the measurement file) and the
// PD calibration evaluates calibration shots.
#include "StepTypeTestSupport.h"

#include <Devices/Device.h>
#include <Measurement/DacMeasurementStorageController.h>
#include <Measurement/StepTypes/General/DacRequestDataHandler.h>
#include <Measurement/StepTypes/utils/NormalDeviates.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/LogHandler.h>

#include <Testing/ChildProcess.h>
#include <Testing/LogCapture.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Interfaces/DataEntryMemoryStrategyInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <tuple>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace PellwickStepTypeTests {
namespace {

namespace DacEntries = CommonDRELM::Entries;
using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
using Testing::FakeTestSet;

EntryPtr EntryNamed(const QString &classification, const QString &name)
{
    return Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByName(
        classification, name);
}

template<typename Record> EntryPtr FileEntry(const QString &storage)
{
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        Record::Category(), Bramlet::AppData::Custom,
        QStringLiteral("%1_%2").arg(Record::Category(), Record::Version()), QStringLiteral("drelm"),
        storage, Bramlet::AppData::Persistent, 0);
}

// The element's record as the storage parses it anew.
template<typename Record> Record Reloaded(const EntryPtr &entry, const QString &uuid)
{
    const auto element = entry ? entry->getQueryInterface()->getDataElementByUuid(uuid) : nullptr;
    if (!element)
        return Record();
    element->getManipulationInterface()->performCommand(Bramlet::AppData::Unload);
    const auto value = element->getQueryInterface()->getParsedData();
    if (value && value->canConvert<std::shared_ptr<Record>>() &&
        value->value<std::shared_ptr<Record>>())
        return *value->value<std::shared_ptr<Record>>();
    return value ? value->value<Record>() : Record();
}

class ShotRun : public ShotRunCase
{
protected:
    // A new measurement file, opened as the measurement storage opens it, with the shot,
    // raw-data and test-link entries the device's catalogue attributes name, and a current test.
    void openMeasurementFile(QString *filePath = nullptr)
    {
        const QString storage = CreateMeasurementStorage(
            Measurement::DacMeasurementStorageController::WritingConnection(QString()).query(),
            filePath);
        ASSERT_FALSE(storage.isEmpty());
        m_shots = FileEntry<DacEntries::Test::ShotV1>(storage);
        m_rawData = FileEntry<DacEntries::Results::Space2D::DacRawDataV1>(storage);
        m_links = FileEntry<DacEntries::Test::TestShotReferenceV1>(storage);
        ASSERT_TRUE(m_shots && m_rawData && m_links);
        ASSERT_TRUE(Write(DevicePath({"catalog", "shot", "entry"}), m_shots->getUuid()));
        ASSERT_TRUE(Write(DevicePath({"catalog", "raw_data", "entry"}), m_rawData->getUuid()));
        ASSERT_TRUE(
            Write(DevicePath({"catalog", "test_shot_reference", "entry"}), m_links->getUuid()));
        m_test = Testing::UniqueName(QStringLiteral("test"));
        ASSERT_TRUE(Write(DevicePath({"catalog", "test", "current"}), m_test));
        // No repeat is pending (an earlier case may have left one).
        ASSERT_TRUE(Write(provider().getResponsePathForParameter("procedure_navigation"),
                          QStringLiteral("{}")));
    }
    // Shot n of a test stored by a sequence of its own; the sequence's end.
    QString runShot(const int shot)
    {
        const QString steps = QStringLiteral(R"({ "first": {
            "typeName": "Pellwick.DacLogicPlainDummy", "nextSteps": { "NEXT": "start%1" } },)")
                                  .arg(shot) +
                              shotSteps(shot, shot, QStringLiteral("measurement"), QString()) +
                              QStringLiteral("}");
        return RunToEnd(StepContainer(steps), 60000);
    }
    static int count(const EntryPtr &entry)
    {
        return int(
            entry->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements));
    }

    EntryPtr m_shots;
    EntryPtr m_rawData;
    EntryPtr m_links;
    QString m_test;
};

TEST_F(ShotRun, SingleSideSequenceOfThreeShotsStoresThemWithResultsInTheMeasurementFile)
{
    ASSERT_NO_FATAL_FAILURE(openMeasurementFile());
    const EntryPtr shots = m_shots;
    const EntryPtr rawData = m_rawData;
    const EntryPtr links = m_links;
    const QString test = m_test;

    const QString steps = QStringLiteral(R"({
        "first": { "typeName": "Pellwick.SingleSide.InitializeSingleSideMeasurement",
                   "nextSteps": { "NEXT": "start1" } },)") +
                          shotSteps(1, 3, QStringLiteral("measurement"), QString()) +
                          QStringLiteral("}");
    EXPECT_EQ(RunToEnd(StepContainer(steps), 60000), QStringLiteral("NEXT"));

    ASSERT_EQ(shots->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements),
              3);
    EXPECT_EQ(rawData->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements),
              3);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return links->getQueryInterface()->getNumberOfDataElements(
                       Bramlet::AppData::AllElements) == 3;
        },
        5000));

    // The test set's synthetic shot: a damped 100 Hz sine of 20000 counts at 100 kHz.
    const FakeTestSet::Shot synthetic;
    QStringList shotUuids;
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const auto element = shots->getQueryInterface()->getDataElementByIndex(index);
        ASSERT_TRUE(element);
        shotUuids << element->getUuid();
        const auto shot = Reloaded<DacEntries::Test::ShotV1>(shots, element->getUuid());
        EXPECT_EQ(shot.get("MeasurementType").toInt(), 2);
        EXPECT_EQ(shot.get("TestRef").toString(), test);
        ASSERT_TRUE(shot.hasRawDataReference());
        const auto reference =
            shot.get("RawData").value<DacEntries::Results::Space2D::DacRawDataReferenceV1>();
        EXPECT_EQ(reference.get("RawDataEntryRef").toString(), rawData->getUuid());
        const auto data = Reloaded<DacEntries::Results::Space2D::DacRawDataV1>(
            rawData, reference.get("RawDataRef").toString());
        QVector<DacEntries::Results::Space2D::SampleData> tv;
        ASSERT_TRUE(data.get("SamplesTv")
                        .value<DacEntries::Results::Space2D::SampleInformationV1>()
                        .getSampleData(tv));
        ASSERT_EQ(tv.size(), synthetic.samples);
        for (int sample = 0; sample < tv.size(); sample += 97) {
            const double t = sample / synthetic.sampleRateHz;
            const double expected = synthetic.amplitude * std::exp(-synthetic.decayPerSecond * t) *
                                    std::sin(2 * M_PI * synthetic.frequencyHz * t);
            ASSERT_NEAR(tv.at(sample).value, expected, 1.0) << "sample " << sample;
        }
    }
    QStringList linked;
    for (int index = 0; index < 3; ++index) {
        const auto link = Reloaded<DacEntries::Test::TestShotReferenceV1>(
            links, links->getQueryInterface()->getDataElementByIndex(index)->getUuid());
        EXPECT_EQ(link.get("TestRef").toString(), test);
        linked << link.get("ShotDataRef").toString();
    }
    EXPECT_EQ(linked, shotUuids);

    // The analysis result of the last shot, with the frequency of the synthetic shot.
    const auto results =
        EntryNamed(DacEntries::Test::DacResultV1::Category(), Device()->identification);
    ASSERT_TRUE(results);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const auto element = results->getQueryInterface()->getDataElementByIndex(
                results->getQueryInterface()->getNumberOfDataElements(
                    Bramlet::AppData::AllElements) -
                1);
            const auto value = element ? element->getQueryInterface()->getParsedData() : nullptr;
            const auto result = value ? value->value<DacEntries::Test::DacResultV1Ptr>() : nullptr;
            return result && result->get("ShotDataRef").toString() == shotUuids.last();
        },
        5000));
}

// The shot and raw-data entries of a measurement file keep as many of the newest shots loaded
// as the module's setting says; the others stay in the file, unloaded.
TEST_F(ShotRun, EntriesKeepTheSettingsNumberOfNewestShotsLoaded)
{
    ASSERT_NO_FATAL_FAILURE(openMeasurementFile());
    const QString kept = AppConfig()->getPathFromPathElements(
        Device()->context->getGuiContextByType(Shared::GuiContexts::Modules) +
        QStringList{"dac", "measurement",
                    Measurement::StepTypes::General::DacRequestDataHandler::KeptShotsSetting});
    ASSERT_TRUE(Write(kept, 2));
    const QString steps = QStringLiteral(R"({
        "first": { "typeName": "Pellwick.SingleSide.InitializeSingleSideMeasurement",
                   "nextSteps": { "NEXT": "start1" } },)") +
                          shotSteps(1, 4, QStringLiteral("measurement"), QString()) +
                          QStringLiteral("}");
    EXPECT_EQ(RunToEnd(StepContainer(steps), 60000), QStringLiteral("NEXT"));
    ASSERT_TRUE(
        Write(kept, int(Measurement::StepTypes::General::DacRequestDataHandler::DefaultKeptShots)));

    for (const EntryPtr &entry : {m_shots, m_rawData}) {
        ASSERT_EQ(count(entry), 4);
        QString type;
        EXPECT_TRUE(entry->getMemoryStrategyInterface()->hasMemoryStrategy(&type));
        EXPECT_EQ(type, QStringLiteral("last"));
        const auto loaded = [&entry] {
            QList<bool> each;
            for (int index = 0; index < 4; ++index)
                each << entry->getQueryInterface()
                            ->getDataElementByIndex(index)
                            ->getQueryInterface()
                            ->performQueryCommand(Bramlet::AppData::IsLoaded);
            return each;
        };
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                return loaded() == QList<bool>({false, false, true, true});
            },
            5000))
            << entry->getName().toStdString();
    }
}

TEST_F(ShotRun, PdCalibrationOfSyntheticPulsesGivesTheFactorOnlyWithinTheSaturationWindow)
{
    const double target =
        Utilities::Conversion::NamedConverter(
            Device()->context, QStringLiteral("DrelmQiecConversion"), [] { return QLocale::c(); },
            qMakePair(QStringLiteral("bestFit"), QVariant()), nullptr)
            .parseString(QStringLiteral("100.0 pC"), 0.0, nullptr);
    ASSERT_GT(target, 0.0);
    // The shots' scale comes from the test set's hardware parameters, which a case before may
    // have had read anew: complete before the first shot.
    ASSERT_TRUE(Testing::WaitUntil(
        [] {
            const auto dacDevice = Devices::utils::GetDevice(Device()->path);
            const auto hardware = dacDevice ? dacDevice->getHardwareParameter() : nullptr;
            return hardware && hardware->isValid();
        },
        10000));
    Device()->testSet->setCalibration(FakeTestSet::Calibration::PdPulses);
    const struct
    {
        double height;
        bool calibrated;
    } rows[] = {
        {4000, true},  // 48.8 % of 8192
        {8000, false}, // 97.7 %: over-saturated
        {1000, false}, // 12.2 %: too weak
    };
    // One calibration shot, fetched, stored and evaluated; the evaluation appended.
    const auto evaluate = [&] {
        EXPECT_EQ(RunToEnd(StepContainer(QStringLiteral(R"({ "first": {
                                                                 "typeName": "Pellwick.DacLogicPlainDummy",
                                                                 "nextSteps": { "NEXT": "start1" } },)") +
                                         shotSteps(1, 1, QStringLiteral("calibration"),
                                                   QStringLiteral("evaluate")) +
                                         QStringLiteral("}")),
                           30000),
                  QStringLiteral("NEXT"));
        const auto entry = EntryNamed(DacEntries::Calibration::DacPdCalibrationV1::LiveCategory(),
                                      Device()->identification);
        EXPECT_TRUE(entry);
        if (!entry)
            return DacEntries::Calibration::DacPdCalibrationV1();
        const auto element = entry->getQueryInterface()->getDataElementByIndex(
            entry->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements) - 1);
        EXPECT_TRUE(element);
        if (!element)
            return DacEntries::Calibration::DacPdCalibrationV1();
        return element->getQueryInterface()
            ->getParsedData()
            ->value<DacEntries::Calibration::DacPdCalibrationV1>();
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.height);
        Device()->testSet->setPdPulses(row.height, 100);
        const auto calibration = evaluate();
        // Pulse heights in counts times the hardware correction of the 14-bit test set.
        const double correction = calibration.get("PdHardwareCorrection").toDouble();
        EXPECT_NEAR(correction, 3824.0 / 16384.0, 1e-12);
        EXPECT_NEAR(calibration.get("AbsoluteMaximumValue").toDouble(), row.height * correction,
                    1e-9);
        EXPECT_EQ(calibration.get("CalibrationStatus").toString(),
                  row.calibrated ? QStringLiteral("calibrated") : QStringLiteral("not calibrated"));
        EXPECT_NEAR(calibration.get("PdCalibration").toDouble(),
                    row.calibrated ? target / (row.height * correction) : 1.0, 1e-9);
        EXPECT_EQ(calibration.get("DacPeakData")
                      .value<QList<DacEntries::Results::Space2D::DacPeakInformationV1>>()
                      .size(),
                  2);
        EXPECT_NEAR(calibration.get("Saturation").toDouble(), row.height / 8192 * 100, 1e-9);
        EXPECT_EQ(calibration.get("SignalInputLevel").toString(), QStringLiteral("100.0 pC"));
    }

    // A decimation factor of 0 is refused, not divided by.
    ASSERT_TRUE(Write(provider().getResponsePathForParameter("decimation_factor"), 0));
    Testing::LogCapture log;
    const auto undecimated = evaluate();
    EXPECT_TRUE(log.contains("refused decimation_factor=0"));
    EXPECT_TRUE(std::isfinite(undecimated.get("SampleRate").toDouble()));
    EXPECT_EQ(undecimated.get("CalibrationStatus").toString(), QStringLiteral("not calibrated"));
    ASSERT_TRUE(Write(provider().getResponsePathForParameter("decimation_factor"), 1));
}

// The data request waits for the answer to its own request: answers to an earlier request and
// answers that are neither finished nor failed leave it waiting; a failed one ends it. At its
// first run it takes the device's gating ranges that have both ends.
TEST_F(ShotRun, DataRequestEndsOnlyAtTheFinalAnswerToItsOwnRequest)
{
    const QStringList gating{"response", "hardware_status", "gating_phase_ranges"};
    const auto manipulation = AppConfig()->getAttributesManipulationInterface();
    const auto removeGating = qScopeGuard([&] {
        for (const char *end : {"zz_a.from", "zz_a.to", "zz_a", "zz_b.from", "zz_b"})
            manipulation->deleteAttribute(DevicePath(gating + QString::fromLatin1(end).split('.')),
                                          Bramlet::Notification::PostDelete);
    });
    // Beside the ranges the test set reported.
    ASSERT_TRUE(Write(DevicePath(gating + QStringList{"zz_a", "from"}), 10));
    ASSERT_TRUE(Write(DevicePath(gating + QStringList{"zz_a", "to"}), 20));
    ASSERT_TRUE(Write(DevicePath(gating + QStringList{"zz_b", "from"}), 300));
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG);
    const auto logLevel =
        qScopeGuard([] { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG); });
    Testing::LogCapture log;

    // The test answers in place of the device's raw-data retrieval.
    m_retrieval->requestAbort();
    m_retrieval->waitForResult();
    const QString responsePath = provider().getResponsePathForParameter("retrieve_data");
    const QString steps = SingleStep("Pellwick.General.DacRequestDataHandler");
    const auto answer = [&](const QString &id, const char *status) {
        ASSERT_TRUE(Write(
            responsePath,
            QString::fromUtf8(
                QJsonDocument(QJsonObject{{"id", id}, {"status", status}, {"data_uuid", "{x}"}})
                    .toJson())));
    };
    // The identifier of the request the step placed, taken as the retrieval takes it.
    const auto requested = [&] {
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return provider().hasRequestPendingForParameter("retrieve_data"); }, 10000));
        return Shared::ConvertVariantToJsonDocument(
                   provider().getRequestForParameter("retrieve_data").getRequestValue())
            .object()
            .value("id")
            .toString();
    };
    QString earlier;
    {
        RunningSequence run(StepContainer(steps));
        ASSERT_TRUE(run.started());
        earlier = requested();
        answer(earlier, "failed");
        EXPECT_EQ(run.waitForResult(), QStringLiteral("NEXT"));
    }
    EXPECT_TRUE(log.contains("QPair(10,20)) path="));
    EXPECT_FALSE(log.contains("QPair(300,")) << "a range without its end";
    RunningSequence run(StepContainer(steps));
    const QString current = requested();
    ASSERT_NE(current, earlier) << "every run asks anew";
    for (const auto &[id, status] : {std::pair{earlier, "finished"}, std::pair{current, "busy"},
                                     std::pair{QString(), "failed"}}) {
        SCOPED_TRACE(status);
        answer(id, status);
        EXPECT_EQ(run.waitForResult(200), QStringLiteral("<not finished>"));
    }
    answer(current, "failed");
    EXPECT_EQ(run.waitForResult(), QStringLiteral("NEXT"));
}

TEST_F(ShotRun, RepeatOverwritesTheLastShotWithoutLinkingItAgain)
{
    ASSERT_NO_FATAL_FAILURE(openMeasurementFile());
    const QString simpleMode = AppConfig()->getPathFromPathElements(
        Device()->context->getGuiContextByType(Shared::GuiContexts::Modules) +
        QStringList{"dac", "measurement", "current_measurment_simple_mode"});
    ASSERT_TRUE(Write(simpleMode, true));
    const QString gates = DevicePath({"response", "device_status", "status_bits"});
    ASSERT_TRUE(Write(gates, QVariant(QJsonObject{{"gate", false}})));
    const QString navigation = provider().getResponsePathForParameter("procedure_navigation");
    ASSERT_TRUE(Write(navigation, QStringLiteral("{}")));
    // Two shots, then the gate, then repeats of the shot of the given procedure position.
    const QString steps =
        shotSteps(1, 2, QStringLiteral("measurement"), QString(), QStringLiteral("gate")) +
        QStringLiteral(R"(, "gate": { "typeName": "Pellwick.General.DacStatusCheck",
            "typeParameters": { "next_condition": "gate=1", "repeat_condition": "gate=0" },
            "nextSteps": { "WAIT": "gate", "NEXT": "start3" } },)") +
        shotSteps(3, 4, QStringLiteral("measurement"), QString());
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG);
    Testing::LogCapture log;
    RunningSequence run(StepContainer(QStringLiteral(R"({ "first": {
        "typeName": "Pellwick.DacLogicPlainDummy", "nextSteps": { "NEXT": "start1" } },)") +
                                      steps + QStringLiteral("}")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return count(m_links) == 2; }, 30000));
    const QString secondShot = m_shots->getQueryInterface()->getDataElementByIndex(1)->getUuid();

    // Repeats at the second position (index 1, a sample exists) and past the two samples.
    ASSERT_TRUE(Write(navigation, QStringLiteral(R"({"repeat": true, "current_shot": 2})")));
    ASSERT_TRUE(Write(gates, QVariant(QJsonObject{{"gate", true}})));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return log.contains("isRepeatRequest=1, currentStepIndex=1"); }, 30000));
    ASSERT_TRUE(Write(navigation, QStringLiteral(R"({"repeat": true, "current_shot": 3})")));
    EXPECT_EQ(run.waitForResult(60000), QStringLiteral("NEXT"));
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG);

    EXPECT_TRUE(log.contains("isRepeatRequest=1, currentStepIndex=2"));
    EXPECT_EQ(count(m_shots), 2) << "repeats overwrite the last shot";
    EXPECT_EQ(count(m_rawData), 2);
    EXPECT_EQ(count(m_links), 2) << "a repeat is not linked again";
    EXPECT_EQ(m_shots->getQueryInterface()->getDataElementByIndex(1)->getUuid(), secondShot);
    ASSERT_TRUE(Write(simpleMode, false));
}

// A shot of which the file refuses one element (its raw data, its link to the test) is not
// stored at all, in the repository or in the file, and not reported; the shots before and after
// it are stored whole, each with its raw data and its link to the test.
TEST_F(ShotRun, RefusedElementOfAShotFailsThatShotAndKeepsTheOthers)
{
    for (const char *refused : {"raw data", "test link"}) {
        SCOPED_TRACE(refused);
        QString file;
        ASSERT_NO_FATAL_FAILURE(openMeasurementFile(&file));
        const QString refusing =
            (QLatin1String(refused) == QLatin1String("raw data") ? m_rawData : m_links)->getUuid();
        QSqlDatabase database = QSqlDatabase::addDatabase(
            QStringLiteral("QSQLITE"), Testing::UniqueName(QStringLiteral("refusing")));
        database.setDatabaseName(file);
        ASSERT_TRUE(database.open());
        QSqlQuery rows(database);
        for (int shot = 1; shot <= 3; ++shot) {
            SCOPED_TRACE(shot);
            // The file refuses every element of the entry while the second shot is stored.
            if (shot == 2) {
                ASSERT_TRUE(rows.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON "
                                                     "elements WHEN NEW.entry = (SELECT id FROM "
                                                     "entries WHERE guid = '%1') BEGIN SELECT "
                                                     "RAISE(FAIL, 'refused'); END")
                                          .arg(refusing)))
                    << rows.lastError().text().toStdString();
            }
            EXPECT_EQ(runShot(shot), QStringLiteral("NEXT"));
            if (shot == 2) {
                ASSERT_TRUE(rows.exec(QStringLiteral("DROP TRIGGER refuse")));
            }
        }

        EXPECT_EQ(count(m_rawData), 2);
        ASSERT_EQ(count(m_shots), 2) << "the shot refused in part is not stored";
        EXPECT_EQ(count(m_links), 2);
        QStringList shots;
        for (int index = 0; index < 2; ++index) {
            SCOPED_TRACE(index);
            const QString uuid =
                m_shots->getQueryInterface()->getDataElementByIndex(index)->getUuid();
            shots << uuid;
            const auto shot = Reloaded<DacEntries::Test::ShotV1>(m_shots, uuid);
            const auto reference =
                shot.get("RawData").value<DacEntries::Results::Space2D::DacRawDataReferenceV1>();
            EXPECT_TRUE(m_rawData->getQueryInterface()->getDataElementByUuid(
                reference.get("RawDataRef").toString()));
            const auto link = Reloaded<DacEntries::Test::TestShotReferenceV1>(
                m_links, m_links->getQueryInterface()->getDataElementByIndex(index)->getUuid());
            EXPECT_EQ(link.get("ShotDataRef").toString(), uuid);
        }
        // The file holds the two stored shots and nothing of the refused one.
        const auto storedIn = [&](const EntryPtr &entry) {
            QStringList uuids;
            EXPECT_TRUE(rows.exec(QStringLiteral("SELECT elements.guid FROM elements JOIN "
                                                 "entries ON elements.entry = entries.id WHERE "
                                                 "entries.guid = '%1' ORDER BY elements.id")
                                      .arg(entry->getUuid())));
            while (rows.next())
                uuids << rows.value(0).toString();
            return uuids;
        };
        EXPECT_EQ(storedIn(m_shots), shots);
        EXPECT_EQ(storedIn(m_rawData).size(), 2);
        EXPECT_EQ(storedIn(m_links).size(), 2);
        rows.clear();
        database.close();
    }
}

// The child of the kill test: shots into a new measurement file, one after the other. It prints
// the file, then each shot's uuid once the data request has reported it stored.
TEST_F(ShotRun, DISABLED_StoresShotsUntilKilled)
{
    QString file;
    ASSERT_NO_FATAL_FAILURE(openMeasurementFile(&file));
    std::printf("file %s\n", qPrintable(file));
    std::fflush(stdout);
    for (int shot = 1; shot <= 100; ++shot) {
        ASSERT_EQ(runShot(shot), QStringLiteral("NEXT"));
        const int shots = count(m_shots);
        ASSERT_EQ(shots, shot);
        std::printf(
            "stored %s\n",
            qPrintable(m_shots->getQueryInterface()->getDataElementByIndex(shots - 1)->getUuid()));
        std::fflush(stdout);
    }
}

// kill -9 while shots are stored: the file opens, and every shot reported stored is in it with its
// link to the test.
TEST(ShotKill, FileOfAKilledRunHoldsEveryReportedShotWithItsTestLink)
{
    const QString shotCategory = DacEntries::Test::ShotV1::Category();
    const QString linkCategory = DacEntries::Test::TestShotReferenceV1::Category();
    int reportedInAll = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments(
            {QStringLiteral("--gtest_also_run_disabled_tests"),
             QStringLiteral("--gtest_filter=ShotRun.DISABLED_StoresShotsUntilKilled")});
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start();
        ASSERT_TRUE(child.waitForStarted(20000));
        QString file;
        QStringList reported;
        // Killed right after the first, second or third report.
        while (reported.size() < 1 + round % 3) {
            const QString line = Testing::ReadChildLine(child, 60000);
            ASSERT_FALSE(line.isEmpty()) << "the child ended or stalled";
            if (line.startsWith(QLatin1String("file ")))
                file = line.mid(5);
            else if (line.startsWith(QLatin1String("stored ")))
                reported << line.mid(7);
        }
        child.kill();
        ASSERT_TRUE(Testing::WaitForChildEnd(child, 20000));
        ASSERT_FALSE(file.isEmpty());
        reportedInAll += reported.size();

        QSet<QString> shots;
        QSet<QString> linked;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(
                QStringLiteral("QSQLITE"), Testing::UniqueName(QStringLiteral("killed")));
            database.setDatabaseName(file);
            ASSERT_TRUE(database.open());
            QSqlQuery query(database);
            ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next());
            EXPECT_EQ(query.value(0).toString(), QStringLiteral("ok"));
            ASSERT_TRUE(query.exec(QStringLiteral(
                "SELECT entries.classification, elements.guid, elements.data FROM elements JOIN "
                "entries ON elements.entry = entries.id")));
            while (query.next()) {
                if (query.value(0).toString() == shotCategory) {
                    shots.insert(query.value(1).toString());
                } else if (query.value(0).toString() == linkCategory) {
                    const auto link =
                        CommonDRELM::DataEntryParser<DacEntries::Test::TestShotReferenceV1>()
                            .convertFromRawData(query.value(2).toByteArray())
                            ->value<DacEntries::Test::TestShotReferenceV1Ptr>();
                    if (link)
                        linked.insert(link->get("ShotDataRef").toString());
                }
            }
            database.close();
        }
        for (const QString &uuid : qAsConst(reported)) {
            EXPECT_TRUE(shots.contains(uuid)) << uuid.toStdString();
            EXPECT_TRUE(linked.contains(uuid)) << "shot without test link " << uuid.toStdString();
        }
        // A shot is in the file whole or not at all, reported or not.
        EXPECT_EQ(shots, linked);
        QFileInfo(file).dir().removeRecursively();
    }
    EXPECT_GE(reportedInAll, 24);
}

TEST(ShotStatistics, RepeatReplacesOnlyASampleTheCalculatorHolds)
{
    using Measurement::StepTypes::General::DacRequestDataHandler;
    const struct
    {
        bool repeat;
        int stepIndex;
        int samples;
        int used;
    } rows[] = {
        {true, 1, 3, 1},  {true, 0, 1, 0},   {true, 2, 2, -1}, // one past the samples: none
        {true, 3, 2, -1}, {true, -1, 2, -1}, {false, 1, 3, -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stepIndex);
        EXPECT_EQ(DacRequestDataHandler::StatisticsIndexFor(row.repeat, row.stepIndex, row.samples),
                  row.used);
    }
}

// The gating's noise: a normal distribution of mean 0 and deviation 0.5, its tails included.
TEST(ShotGating, NoiseFollowsTheNormalDistribution)
{
    std::mt19937 generator(7);
    Measurement::StepTypes::utils::NormalDeviates noise(generator, 0.0, 0.5);
    constexpr int draws = 2000000;
    const struct
    {
        double deviations;
        double within;
    } rows[] = {
        {1.0, 0.682689}, {2.0, 0.954500}, {3.0, 0.997300}, {3.5, 0.999535}, {4.0, 0.999937}};
    int counts[std::size(rows)] = {};
    double sum = 0.0;
    double squares = 0.0;
    int positive = 0;
    for (int draw = 0; draw < draws; ++draw) {
        const double value = noise();
        sum += value;
        squares += value * value;
        positive += value > 0.0;
        for (size_t row = 0; row < std::size(rows); ++row)
            counts[row] += std::abs(value) < rows[row].deviations * 0.5;
    }
    EXPECT_NEAR(sum / draws, 0.0, 0.002);
    EXPECT_NEAR(std::sqrt(squares / draws), 0.5, 0.002);
    EXPECT_NEAR(double(positive) / draws, 0.5, 0.002);
    for (size_t row = 0; row < std::size(rows); ++row) {
        SCOPED_TRACE(rows[row].deviations);
        // Five standard errors of the share outside.
        const double outside = 1.0 - rows[row].within;
        EXPECT_NEAR(1.0 - double(counts[row]) / draws, outside,
                    5.0 * std::sqrt(outside * rows[row].within / draws));
    }
}

// Zero crossings at 0, 100, ..., 400 give the periods (0, 200) and (200, 400); the noise window
// is the samples 0 to 399. Every sample is 1000 and every deviate 0.25, so a sample gated once
// becomes 250, and one whose source was gated before becomes 63.
TEST(ShotGating, RangesReplaceTheirPhaseSamplesOfEveryPeriod)
{
    using Measurement::StepTypes::General::DacRequestDataHandler;
    using Span = std::tuple<int, int, qint32>;
    const struct
    {
        const char *name;
        QVector<int> crossings;
        QList<QPair<int, int>> ranges;
        QList<Span> gated;
    } rows[] = {
        {"quarter period", {0, 100, 200, 300, 400}, {{0, 90}}, {{0, 50, 250}, {200, 250, 250}}},
        {"reversed range", {0, 100, 200, 300, 400}, {{300, 20}}, {{11, 167, 250}, {211, 367, 250}}},
        {"limited to 0 and 360",
         {0, 100, 200, 300, 400},
         {{-5, 400}},
         {{0, 199, 250}, {200, 200, 63}, {201, 399, 250}, {400, 400, 63}}},
        {"two crossings", {0, 100}, {{0, 90}}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QVector<CommonDRELM::Entries::Results::Space2D::SampleData> samples(1000, {1000});
        EXPECT_EQ(
            DacRequestDataHandler::GateSamples(samples, row.crossings, row.ranges, {0, 0.25, 0.0}),
            !row.gated.isEmpty());
        QVector<qint32> expected(samples.size(), 1000);
        for (const auto &[first, last, value] : row.gated)
            std::fill(expected.begin() + first, expected.begin() + last + 1, value);
        QVector<qint32> values;
        for (const auto &sample : std::as_const(samples))
            values.append(sample.value);
        EXPECT_EQ(values, expected);
    }
}

// The gating in one walk as it is described, for records large enough to be split: every
// deviate 0.25, ranges that overlap each other and reach into the noise window, so that sources
// are read after they were gated, in the window and from outside it.
TEST(ShotGating, SplitGatingMatchesTheWalkInItsOrder)
{
    using CommonDRELM::Entries::Results::Space2D::SampleData;
    using Measurement::StepTypes::General::DacRequestDataHandler;
    const QVector<int> crossings{0, 50000, 100000, 150000, 200000, 250000, 299000};
    const QList<QPair<int, int>> ranges{{0, 200}, {150, 360}, {350, 20}, {340, 360}};
    QVector<SampleData> samples(310000);
    for (int index = 0; index < samples.size(); ++index)
        samples[index].value = 1000 + index % 7919;
    QVector<SampleData> walked = samples;
    {
        const int last = crossings.last();
        const int window = qMin(last, 5000);
        for (const auto &range : ranges) {
            const int from = qMax(0, qMin(qMin(range.first, range.second), 360));
            const int end = qMax(0, qMin(qMax(range.first, range.second), 360));
            for (int period = 0; period + 2 < crossings.size(); period += 2) {
                const double perDegree = (crossings[period + 2] - crossings[period]) / 360.0;
                const int first = qMin(last, crossings[period] + qRound(from * perDegree));
                const int stop = qMin(last, crossings[period] + qRound(end * perDegree));
                for (int index = first; index <= stop; ++index)
                    walked[index].value =
                        qRound(walked[last - window + index % window].value * 0.25);
            }
        }
    }
    ASSERT_TRUE(DacRequestDataHandler::GateSamples(samples, crossings, ranges, {0, 0.25, 0.0}));
    int differing = 0;
    for (int index = 0; index < samples.size(); ++index)
        differing += samples[index] != walked[index];
    EXPECT_EQ(differing, 0);
}

// The deviates are the seed's, whatever the number of threads that share the work; another seed
// gives other noise, of mean 0 and standard deviation 0.5.
TEST(ShotGating, NoiseIsTheSeedsOnAnyNumberOfThreads)
{
    using CommonDRELM::Entries::Results::Space2D::SampleData;
    using Measurement::StepTypes::General::DacRequestDataHandler;
    const QVector<int> crossings{0, 100000, 200000, 300000, 400000};
    const QVector<SampleData> samples(400001, {1000});
    const auto gated = [&](const quint32 seed, const int threads) {
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        QVector<SampleData> result = samples;
        DacRequestDataHandler::GateSamples(result, crossings, {{0, 360}}, {seed, 0.0, 0.5});
        return result;
    };
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    const QVector<SampleData> alone = gated(5, 1);
    const QVector<SampleData> shared = gated(5, 8);
    const QVector<SampleData> other = gated(6, 8);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    EXPECT_TRUE(alone == shared);
    EXPECT_FALSE(other == shared);
    // Samples outside the window are 1000 times a deviate, rounded.
    double sum = 0.0;
    double squares = 0.0;
    for (int index = 0; index < 390000; ++index) {
        const double deviate = other[index].value / 1000.0;
        sum += deviate;
        squares += deviate * deviate;
    }
    EXPECT_NEAR(sum / 390000, 0.0, 0.005);
    EXPECT_NEAR(std::sqrt(squares / 390000), 0.5, 0.005);
}

#if defined(__GLIBC__)
// A shot's block freed before a smaller one of the next shot is made: the smaller one is mapped
// too, so that freeing it hands it back instead of leaving it with the allocator's heap.
TEST(ShotMemory, BlocksOfShotsAreMappedAfterALargerOneWasFreed)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator takes the place of glibc's";
#endif
    const Measurement::StepTypes::General::DacRequestDataHandler handler;
    constexpr size_t channel = 16 * 1024 * 1024;
    // What earlier cases left free at the heap's top goes back first: a block served from it
    // says nothing of the threshold, which decides only when the heap would have to grow.
    malloc_trim(0);
    void *volatile first = std::malloc(channel);
    ASSERT_NE(first, nullptr);
    std::free(first);
    const size_t mapped = mallinfo2().hblkhd;
    void *volatile next = std::malloc(channel / 2);
    ASSERT_NE(next, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, mapped + channel / 2);
    std::free(next);
}
#endif

} // namespace
} // namespace PellwickStepTypeTests
