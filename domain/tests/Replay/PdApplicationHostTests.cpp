// The PD application host with its replays: a recording of an evaluated fake PD device and a
// legacy RUD file are opened as the file opener does, through the connect attribute of the
// legacy replay series, and replayed on the replay device at the speeds of the replay control.
#include "Evaluation/EvaluationTestSupport.h"
#include "Recording/RecordingTestSupport.h"
#include "Replay/RudTestFile.h"
#include "Storages/SqliteTestStorage.h"

#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>
#include <CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space1D/VoltageV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h>
#include <CommonDRELM/Importer/Legacy/RUDImporter.h>
#include <CommonDRELM/PD/PdApplicationHost.h>
#include <CommonDRELM/PD/Recording/RecordingControlCommand.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Testing/LogCapture.h>
#include <Testing/SshServer.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <limits>

namespace TrastorTests {
namespace {

// The one header the replay device shows; null unless there is exactly one.
std::shared_ptr<const CommonDRELM::Entries::Recording::PdReplayHeaderV2>
HostShownHeader(const QString &device)
{
    const auto header =
        Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByName(
            QStringLiteral("pd_replay_header"), device + QStringLiteral("pd_replay_header"));
    if (!header)
        return nullptr;
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    const auto elements =
        std::const_pointer_cast<const Bramlet::AppData::Interfaces::DataEntryInterface>(header)
            ->getQueryInterface()
            ->getDataElements(Bramlet::AppData::AllElements,
                              Query::ConstPostProcessor(Query::PassThroughFilter()));
    return elements.size() == 1
               ? CommonDRELM::ParsedElementValue<CommonDRELM::Entries::Recording::PdReplayHeaderV2>(
                     elements.first())
               : nullptr;
}

using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodBlockV1;
using CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr;

// The charges of the blocks' periods, period after period.
QList<QVector<qint32>> HostChargesOf(const QList<PeriodBlockV1> &blocks)
{
    QList<QVector<qint32>> charges;
    for (const auto &block : blocks) {
        for (const auto &period : block.get("Periods").value<QVector<PeriodV2Ptr>>()) {
            QVector<qint32> amplitudes;
            for (const PeakData &peak : period->get("Peaks").value<QVector<PeakData>>())
                amplitudes.append(qint32(peak.amplitude));
            charges.append(amplitudes);
        }
    }
    return charges;
}

// A readable record of two periods with two pulses each.
RudTestFile::Record HostRudRecord()
{
    RudTestFile::Record record;
    record.periods = 2;
    record.periodLength = 100;
    record.chargeScale = 0.01;
    record.inputRange = 2;
    record.peakVoltage = 1000;
    record.pulses = {{10, 10, 100}, {130, 30, 50}};
    return record;
}

// A legacy file of 20 records, 5 s of periods of 1/50 s (which add up to a little less): every
// record has its own voltage, a raw peak of 100 per record number, and its last period holds
// one pulse whose charge rises with the record number. The number of periods.
int HostRecordsFile(RudTestFile::File &rud)
{
    constexpr int records = 20;
    int periods = 0;
    rud.voltageFactor = 1e5;
    for (int index = 0; index < records; ++index) {
        if (index % 5 == 0)
            rud.blocks.append(RudTestFile::Block());
        RudTestFile::Record &record = rud.blocks.last()[size_t(index % 5)];
        record = HostRudRecord();
        record.periods = qint16(index < records / 2 ? 12 : 13);
        periods += record.periods;
        record.peakVoltage = qint16(100 * (index + 1));
        record.pulses = {{qint16(100 * (record.periods - 1) + 10), qint16(10 + index), 100}};
    }
    return periods;
}

// The newest value of the device channel's single-element result entry, and its time stamp.
template<typename Entry>
std::shared_ptr<const Entry> HostNewestResult(const QString &name, quint64 *timeStamp = nullptr)
{
    const auto entry =
        Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByName(
            Entry::Category(), name);
    const auto count =
        entry ? entry->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements)
              : 0;
    const auto element =
        count > 0 ? entry->getQueryInterface()->getDataElementByIndex(int(count) - 1) : nullptr;
    if (element && timeStamp)
        *timeStamp = element->getQueryInterface()->getTimestamp();
    return element ? CommonDRELM::ParsedElementValue<Entry>(element) : nullptr;
}

class PdApplicationHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SqliteStorageLoaded());
        context = NewModulesContext(QStringLiteral("pd_host"));
        host =
            std::make_unique<CommonDRELM::PD::PdApplicationHost>(context, QStringLiteral("Suite"));
    }
    void TearDown() override { host.reset(); }

    QString path(const QStringList &elements) const { return ModulesPath(context, elements); }
    QString available() const
    {
        return ReadAttribute(path({"pd", "devices", "available"})).toString();
    }
    QString message() const { return ReadAttribute(path({"pd", "replay", "message"})).toString(); }
    // Opens the file as the opener does; the identification of its replay device.
    QString open(const QString &file)
    {
        EXPECT_TRUE(WriteAttribute(path({"classes", "pd", "pd_replay_legacy", "connect"}),
                                   QStringLiteral("rud:///%1").arg(file)));
        EXPECT_TRUE(Testing::WaitUntil([&] { return !available().isEmpty(); }, 20000))
            << message().toStdString();
        return available();
    }
    // Replays the device's recording at the factor to its end; the blocks of channel 0, and the
    // time stamp of the first, at which the run starts.
    QList<PeriodBlockV1> replay(const QString &device, const double &factor, qint64 *elapsedMs,
                                quint64 *startStamp = nullptr)
    {
        ResultCollector<PeriodBlockV1> blocks(device + QStringLiteral("_#0"));
        EXPECT_TRUE(blocks.waitUntilWatching());
        EXPECT_TRUE(WriteAttribute(
            path({"pd", "devices", device, "replay", "replay_configuration"}),
            QStringLiteral("{\"speed_factor\":%1,\"channel_index\":0}").arg(factor)));
        const QString active = path({"pd", "devices", device, "active"});
        QElapsedTimer clock;
        clock.start();
        // The device's attribute is a link: it hands the write on to the replay's tree.
        WriteAttribute(active, true);
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return blocks.count() > 0 && ReadAttribute(active) == QVariant(false); }, 30000));
        *elapsedMs = clock.elapsed();
        // The last blocks may still be on their way to the collector: until no more come.
        int seen = -1;
        QElapsedTimer quiet;
        quiet.start();
        Testing::WaitUntil(
            [&] {
                if (blocks.count() != seen) {
                    seen = blocks.count();
                    quiet.restart();
                }
                return quiet.elapsed() > 500;
            },
            20000);
        QList<PeriodBlockV1> values;
        for (int index = 0; index < blocks.count(); ++index)
            values.append(blocks.at(index));
        if (startStamp)
            *startStamp = blocks.timeStampAt(0);
        return values;
    }

    QTemporaryDir folder;
    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    std::unique_ptr<CommonDRELM::PD::PdApplicationHost> host;
};

TEST_F(PdApplicationHostTest, ARecordingIsReplayedWithItsChargesAsFastAsPossibleAndPaced)
{
    // Two blocks of 3 s of two evaluated channels, in real time: the recorder's overview points,
    // made on its own clock, span less than the blocks.
    RecordingDevice recorded(QStringLiteral("host_recording"), 2);
    recorded.fake->publishParameters();
    ASSERT_TRUE(recorded.evaluate());
    const QString file = recorded.filePath(QStringLiteral("host.pdr"));
    recorded.start(file);
    ASSERT_TRUE(recorded.waitForStatus(QStringLiteral("recording_active")));
    recorded.feed(2, true);
    ASSERT_TRUE(recorded.waitForRecordedBlocks(file, 2));
    recorded.command(QStringLiteral("{\"start\":false}"));
    ASSERT_TRUE(recorded.waitForStatus(QStringLiteral("recording_inactive")));
    QList<PeriodBlockV1> recordedBlocks;
    for (const auto &block :
         RecordingFile(file).values<PeriodBlockV1>(QStringLiteral("pd_replay_period_blocks"),
                                                   recorded.identification + QStringLiteral("_#0")))
        recordedBlocks.append(block.second);
    const auto expected = HostChargesOf(recordedBlocks);

    ASSERT_FALSE(expected.isEmpty());

    const QString device = open(file);
    ASSERT_EQ(device, QStringLiteral("REPLAY-host"));
    EXPECT_EQ(ReadAttribute(path({"pd", "devices", device, "is_replay_device"})), QVariant(true));
    EXPECT_EQ(ReadAttribute(path({"pd", "devices", device, "number_of_channels"})).toInt(), 2);
    // The replay is a device of its own, and the recording's header is its header, where the
    // overview page looks for it; its gain rows read the recorded steps.
    EXPECT_EQ(ReadAttribute(path({"pd", "devices", device, "serial_number"})).toString(), device);
    EXPECT_EQ(ReadAttribute(path({"pd", "devices", device, "instance_identification"})).toString(),
              device);
    {
        const auto shown = HostShownHeader(device);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->get("Device_SerialNumber").toString(), device);
        const auto recordedHeaders =
            RecordingFile(file).values<CommonDRELM::Entries::Recording::PdReplayHeaderV2>(
                QStringLiteral("pd_replay_header"), QStringLiteral("pd_replay_header"));
        ASSERT_EQ(recordedHeaders.size(), 1);
        EXPECT_EQ(shown->get("DateTime"), recordedHeaders.first().second.get("DateTime"));
    }
    for (const QStringList &gain : {QStringList{"min_max_gain_index"}, QStringList{"gain_levels"},
                                    QStringList{"tv_channel", "min_max_gain_index"},
                                    QStringList{"tv_channel", "gain_levels"}}) {
        SCOPED_TRACE(gain.join('/').toStdString());
        const QVariant held = ReadAttribute(ModulesPath(
            recorded.context, QStringList{"pd", "devices", recorded.identification} + gain));
        ASSERT_FALSE(held.toString().isEmpty());
        EXPECT_EQ(ReadAttribute(path(QStringList{"pd", "devices", device} + gain)).toString(),
                  held.toString());
    }
    // The replay's overview page finds the recording's overview, actions and annotations under
    // the replay's channel entry name.
    for (const char *classification :
         {"pd_replay_qtut_overview", "pd_replay_action", "pd_replay_annotation"}) {
        SCOPED_TRACE(classification);
        const QList<quint64> stamps = RecordingFile(file).timeStamps(
            QLatin1String(classification), recorded.identification + QStringLiteral("_#0"));
        const auto entry =
            Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByName(
                QLatin1String(classification), device + QStringLiteral("_#0"));
        // A recording without actions or annotations has none to show.
        if (QLatin1String(classification) != QLatin1String("pd_replay_qtut_overview") &&
            stamps.isEmpty())
            continue;
        ASSERT_FALSE(stamps.isEmpty());
        ASSERT_TRUE(entry);
        quint64 first = 0;
        quint64 last = 0;
        ASSERT_TRUE(entry->getQueryInterface()->getTimeStampRange(first, last));
        EXPECT_EQ(
            entry->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements),
            quint64(stamps.size()));
        EXPECT_EQ(first, *std::min_element(stamps.cbegin(), stamps.cend()));
        EXPECT_EQ(last, *std::max_element(stamps.cbegin(), stamps.cend()));
    }
    // The replay lasts as long as the blocks were stored over, from the first one's start.
    const QList<quint64> stored = RecordingFile(file).timeStamps(
        QStringLiteral("pd_replay_period_blocks"), recorded.identification + QStringLiteral("_#0"));
    ASSERT_EQ(stored.size(), 2);
    const int end =
        ReadAttribute(path({"pd", "devices", device, "channels", "0", "replay", "end_position"}))
            .toInt();
    EXPECT_EQ(end, int((stored.last() - stored.first() + recorded.fake->blockDurationMs()) / 1000));
    ResultCollector<CommonDRELM::Entries::Results::Space1D::SignalValueV1> charges(
        device + QStringLiteral("_#0"));
    ASSERT_TRUE(charges.waitUntilWatching());

    qint64 fast = 0;
    const auto asFastAsPossible = HostChargesOf(replay(device, 0.0, &fast));
    // The replay covers the whole recording.
    EXPECT_EQ(asFastAsPossible, expected);
    qint64 paced = 0;
    EXPECT_EQ(HostChargesOf(replay(device, 1.0, &paced)), asFastAsPossible);
    // The evaluator of the replay device publishes the charge of the replayed pulses (a burst
    // replayed as fast as possible may be over before its first evaluation; the paced one is not).
    EXPECT_TRUE(Testing::WaitUntil([&] { return charges.count() > 0; }, 20000));
    // At the recording's own speed the replay takes about the recorded span, and its bar ends
    // at the recording's length.
    EXPECT_GE(paced, 1000 * (end - 1)) << "as fast as possible took " << fast << " ms";
    EXPECT_EQ(ReadAttribute(
                  path({"pd", "devices", device, "channels", "0", "replay", "current_position"}))
                  .toInt(),
              end);
}

// A channel whose recording ends before the others' waits for them at its end: asked again, its
// recording would start from the beginning, in one burst.
TEST_F(PdApplicationHostTest, AChannelThatIsThroughFirstIsNotReplayedAgainWhileTheOthersRun)
{
    RecordingDevice recorded(QStringLiteral("uneven_recording"), 2);
    const QString file = recorded.filePath(QStringLiteral("uneven.pdr"));
    recorded.start(file);
    ASSERT_TRUE(recorded.waitForStatus(QStringLiteral("recording_active")));
    recorded.feed(2);
    ASSERT_TRUE(recorded.waitForRecordedBlocks(file, 2));
    recorded.command(QStringLiteral("{\"start\":false}"));
    ASSERT_TRUE(recorded.waitForStatus(QStringLiteral("recording_inactive")));
    QList<QList<QVector<qint32>>> expected;
    for (const int channel : {0, 1}) {
        QList<PeriodBlockV1> blocks;
        for (const auto &block : RecordingFile(file).values<PeriodBlockV1>(
                 QStringLiteral("pd_replay_period_blocks"),
                 recorded.identification + QStringLiteral("_#") + QString::number(channel)))
            blocks.append(block.second);
        expected.append(HostChargesOf(blocks));
        ASSERT_FALSE(expected.last().isEmpty());
    }
    // Channel 1's last block was stored 1.5 s after channel 0's.
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("uneven"));
        database.setDatabaseName(file);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        query.prepare(QStringLiteral(
            "UPDATE elements SET timestamp = timestamp + 1500 WHERE id = (SELECT MAX(elements.id) "
            "FROM elements JOIN entries ON elements.entry = entries.id WHERE "
            "entries.classification = ? AND entries.name = ?)"));
        query.addBindValue(QStringLiteral("pd_replay_period_blocks"));
        query.addBindValue(recorded.identification + QStringLiteral("_#1"));
        ASSERT_TRUE(query.exec());
        EXPECT_EQ(query.numRowsAffected(), 1);
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("uneven"));

    const QString device = open(file);
    ASSERT_FALSE(device.isEmpty());
    ResultCollector<PeriodBlockV1> second(device + QStringLiteral("_#1"));
    ASSERT_TRUE(second.waitUntilWatching());
    qint64 elapsed = 0;
    EXPECT_EQ(HostChargesOf(replay(device, 1.0, &elapsed)), expected.at(0));
    QList<PeriodBlockV1> secondBlocks;
    for (int index = 0; index < second.count(); ++index)
        secondBlocks.append(second.at(index));
    EXPECT_EQ(HostChargesOf(secondBlocks), expected.at(1));
}

TEST_F(PdApplicationHostTest, ADeviceIsEvaluatedAndRecordedWhileItIsAvailable)
{
    // A device whose parameter tree lies apart from its device context, as a connected one's.
    Testing::FakePdDevice fake(
        context, QStringLiteral("P7"), 1, RecordingFakeSettings(),
        {QStringLiteral("pd"), QStringLiteral("fake_devices"), QStringLiteral("P7")});
    fake.publishParameters();
    fake.setActive(true);
    fake.setChannelEnabled(0, true);
    ASSERT_TRUE(CreateAttribute(path({"pd", "settings", "data_directory"}), folder.path()));
    host->addDevice(QStringLiteral("P7"), fake.devicePath({}), {RecordingChannel(0)},
                    QStringLiteral("{connection-p7}"));
    EXPECT_EQ(available(), QStringLiteral("P7"));
    EXPECT_EQ(ReadAttribute(path({"pd", "devices", "P7", "is_replay_device"})), QVariant(false));

    // The evaluator publishes the charge of the device's pulses.
    ResultCollector<CommonDRELM::Entries::Results::Space1D::SignalValueV1> charges(
        QStringLiteral("P7_#0"));
    ASSERT_TRUE(charges.waitUntilWatching());
    // The recorder takes its commands from the device's control attribute.
    const QString status = path({"pd", "devices", "P7", "recording", "status"});
    ASSERT_TRUE(Testing::WaitUntil([&] { return AttributeExists(status); }, 20000));
    const QString file = folder.filePath(QStringLiteral("p7.pdr"));
    CommonDRELM::PD::Recording::RecordingControlCommand start;
    start.start = true;
    start.fileName = file;
    ASSERT_TRUE(
        WriteAttribute(path({"pd", "devices", "P7", "recording", "control"}), start.toJson()));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return ReadAttribute(status) == QVariant(QStringLiteral("recording_active")); },
        20000));
    fake.feed(2, 1700000000000, {{5.0, 90.0}}, false);
    EXPECT_TRUE(Testing::WaitUntil([&] { return charges.count() > 0; }, 20000));
    ASSERT_TRUE(WriteAttribute(path({"pd", "devices", "P7", "recording", "control"}),
                               QStringLiteral("{\"start\":false}")));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return ReadAttribute(status) == QVariant(QStringLiteral("recording_inactive")); },
        20000));
    EXPECT_TRUE(QFileInfo::exists(file));

    host->removeDevice(QStringLiteral("P7"));
    EXPECT_TRUE(available().isEmpty());
}

// The operator removes a closed connection: its device leaves the list and the host, and a
// device that joins later does not bring it back; a device added again names its new connection.
TEST_F(PdApplicationHostTest, ADeviceOfARemovedConnectionStaysOffTheList)
{
    // The connection to a file that is not there fails.
    const QString missing = folder.filePath(QStringLiteral("missing.rud"));
    const auto counter =
        ReadAttribute(path({"classes", "pd", "pd_replay_legacy", "active_connections"}))
            .value<CommonDRELM::Connections::ActiveConnectionsCounterPtr>();
    ASSERT_TRUE(counter);
    ASSERT_TRUE(WriteAttribute(path({"classes", "pd", "pd_replay_legacy", "connect"}),
                               QStringLiteral("rud:///%1").arg(missing)));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const auto connections = counter->getConnections();
            return connections.size() == 1 && connections.first().second == CommonDRELM::Failed;
        },
        20000));
    const QString connection = counter->getConnections().first().first;

    std::vector<std::unique_ptr<Testing::FakePdDevice>> fakes;
    const auto add = [&](const QString &device, const QString &through) {
        fakes.push_back(std::make_unique<Testing::FakePdDevice>(
            context, device, 1, RecordingFakeSettings(),
            QStringList{QStringLiteral("pd"), QStringLiteral("fake_devices"), device}));
        fakes.back()->publishParameters();
        host->addDevice(device, fakes.back()->devicePath({}), {RecordingChannel(0)}, through);
    };
    add(QStringLiteral("P8"), connection);
    ASSERT_EQ(available(), QStringLiteral("P8"));

    ASSERT_TRUE(WriteAttribute(path({"classes", "pd", "pd_replay_legacy", "remove"}), connection));
    ASSERT_TRUE(Testing::WaitUntil([&] { return available().isEmpty(); }, 20000));
    EXPECT_TRUE(Testing::WaitUntil([&] { return host->devices().isEmpty(); }, 20000))
        << host->devices().join(';').toStdString();
    add(QStringLiteral("P9"), QStringLiteral("{connection-p9}"));
    EXPECT_EQ(available(), QStringLiteral("P9"));
    EXPECT_EQ(host->devices(), QStringList{QStringLiteral("P9")});
    // Added again over another connection, the device names that one.
    host->addDevice(QStringLiteral("P9"), fakes.back()->devicePath({}), {RecordingChannel(0)},
                    QStringLiteral("{connection-p9-again}"));
    EXPECT_EQ(ReadAttribute(path({"pd", "devices", "P9", "connection"})).toString(),
              path({"drelm", "connections", "{connection-p9-again}"}));
    EXPECT_EQ(available(), QStringLiteral("P9"));
}

TEST_F(PdApplicationHostTest, ALegacyFileWithADamagedRecordReplaysTheRestAndSaysSo)
{
    const RudTestFile::Record record = HostRudRecord();
    RudTestFile::Record damaged = record;
    damaged.inputRange = 9;
    RudTestFile::File rud;
    rud.blocks = {{record, damaged, record, record, RudTestFile::Record()}};
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("legacy.rud"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(rud.bytes());
    }
    const QString device = open(file);
    ASSERT_EQ(device, QStringLiteral("REPLAY-legacy"));
    EXPECT_TRUE(message().contains(QStringLiteral("1 damaged records"))) << message().toStdString();
    // A legacy file names no device: its header, made of the file's start and comment, is the
    // replay's, where the overview page looks for it.
    EXPECT_EQ(ReadAttribute(path({"pd", "devices", device, "serial_number"})).toString(), device);
    EXPECT_EQ(ReadAttribute(path({"pd", "devices", device, "instance_identification"})).toString(),
              device);
    {
        const auto shown = HostShownHeader(device);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->get("Device_SerialNumber").toString(), device);
        EXPECT_EQ(shown->get("DateTime").toDateTime(),
                  QDateTime(QDate(rud.year, rud.month, rud.day),
                            QTime(rud.hour, rud.minute, rud.second)));
        EXPECT_EQ(shown->get("Description").toString(), QString::fromLatin1(rud.comment));
    }
    qint64 elapsed = 0;
    const auto periods = HostChargesOf(replay(device, 0.0, &elapsed));
    EXPECT_EQ(periods.size(), 6);
}

// Every run, as fast as possible or paced, replays a legacy file from its start to its end: one
// shorter than a second, and one of several seconds.
TEST_F(PdApplicationHostTest, EveryRunOfALegacyFileReplaysItWhole)
{
    for (const qint16 periodsPerRecord : {qint16(2), qint16(60)}) {
        SCOPED_TRACE(periodsPerRecord);
        RudTestFile::Record record = HostRudRecord();
        record.periods = periodsPerRecord;
        RudTestFile::File rud;
        rud.blocks = {{record, record, record, RudTestFile::Record(), RudTestFile::Record()}};
        const QString file = folder.filePath(QStringLiteral("whole%1.rud").arg(periodsPerRecord));
        ASSERT_TRUE(Testing::WriteTestFile(file, rud.bytes()));
        const QString device = QStringLiteral("REPLAY-whole%1").arg(periodsPerRecord);
        ASSERT_TRUE(WriteAttribute(path({"classes", "pd", "pd_replay_legacy", "connect"}),
                                   QStringLiteral("rud:///%1").arg(file)));
        ASSERT_TRUE(Testing::WaitUntil([&] { return available().contains(device); }, 20000))
            << message().toStdString();
        qint64 elapsed = 0;
        const auto first = HostChargesOf(replay(device, 0.0, &elapsed));
        EXPECT_EQ(first.size(), 3 * periodsPerRecord);
        for (const double factor : {0.0, 20.0, 0.0}) {
            SCOPED_TRACE(factor);
            EXPECT_EQ(HostChargesOf(replay(device, factor, &elapsed)), first);
        }
    }
}

// A legacy file of 20 records, 5 s of periods of 1/50 s (which add up to a little less), whose
// every record has its own voltage: at the end of a replay, as fast as possible and at its own
// speed, the voltage is the last record's, beside the last record's periods.
TEST_F(PdApplicationHostTest, AtTheEndOfALegacyReplayTheVoltageIsTheLastRecords)
{
    constexpr int records = 20;
    RudTestFile::File rud;
    const int periods = HostRecordsFile(rud);
    const QString file = folder.filePath(QStringLiteral("records.rud"));
    ASSERT_TRUE(Testing::WriteTestFile(file, rud.bytes()));
    const QString device = open(file);
    ASSERT_FALSE(device.isEmpty());
    // The last record's peak voltage: its raw peak times the input ratio and the file's factor.
    const double lastPeakKv = 100 * records * 9.46073793755913e-05 * rud.voltageFactor / 1e3;
    // The last period's charges as the file gives them.
    CommonDRELM::Importer::Legacy::RUDImporter reader(file);
    ASSERT_TRUE(reader.setReplaySpan(0, {0u, std::numeric_limits<unsigned int>::max(), 0}));
    PeriodV2Ptr period;
    QVector<qint32> lastCharges;
    for (int count = 0; count < periods && reader.extractNextPeriod(0, period); ++count) {
        lastCharges.clear();
        for (const PeakData &peak : period->get("Peaks").value<QVector<PeakData>>())
            lastCharges.append(qint32(peak.amplitude));
    }
    ASSERT_EQ(lastCharges.size(), 1);

    for (const double factor : {0.0, 1.0}) {
        SCOPED_TRACE(factor);
        ResultCollector<CommonDRELM::Entries::Results::Space1D::VoltageV1> voltages(device);
        ASSERT_TRUE(voltages.waitUntilWatching());
        qint64 elapsed = 0;
        const auto charges = HostChargesOf(replay(device, factor, &elapsed));
        ASSERT_EQ(charges.size(), periods);
        EXPECT_EQ(charges.last(), lastCharges);
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return voltages.count() > 0 && std::abs(voltages.at(voltages.count() - 1).peak() -
                                                        lastPeakKv) < 1e-3 * lastPeakKv;
            },
            5000))
            << voltages.at(voltages.count() - 1).peak() << " kV, the last record " << lastPeakKv
            << " kV";
    }
}

TEST_F(PdApplicationHostTest, AFileThatIsNoReplayIsRefusedWithAMessage)
{
    QTemporaryDir folder;
    const auto counter =
        ReadAttribute(path({"classes", "pd", "pd_replay_legacy", "active_connections"}))
            .value<CommonDRELM::Connections::ActiveConnectionsCounterPtr>();
    ASSERT_TRUE(counter);
    for (const char *name : {"broken.pdr", "broken.rud"}) {
        SCOPED_TRACE(name);
        const QString file = folder.filePath(QString::fromLatin1(name));
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(QByteArray(4096, 'x'));
        }
        ASSERT_TRUE(WriteAttribute(path({"classes", "pd", "pd_replay_legacy", "connect"}),
                                   QStringLiteral("rud:///%1").arg(file)));
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return message().contains(QStringLiteral("no readable PD")); }, 20000))
            << message().toStdString();
        EXPECT_TRUE(available().isEmpty());
        // Its connection is closed, so the operator can remove it.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                const auto connections = counter->getConnections();
                return !connections.isEmpty() &&
                       connections.last().second == CommonDRELM::Disconnected;
            },
            20000));
        ASSERT_TRUE(WriteAttribute(path({"pd", "replay", "message"}), QString()));
    }
}

// The storage may refuse a damaged file before the device that opens it is made (on one
// processor it mostly does): the refusal still reaches the operator, every time.
TEST_F(PdApplicationHostTest, AFileRefusedWhileItsDeviceIsMadeIsRefusedWithAMessage)
{
    QTemporaryDir folder;
    for (int number = 0; number < 10; ++number) {
        SCOPED_TRACE(number);
        const QString file = folder.filePath(QStringLiteral("broken-%1.pdr").arg(number));
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(QByteArray(4096, 'x'));
        }
        ASSERT_TRUE(WriteAttribute(path({"classes", "pd", "pd_replay_legacy", "connect"}),
                                   QStringLiteral("rud:///%1").arg(file)));
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return message().contains(QStringLiteral("no readable PD")); }, 20000))
            << message().toStdString();
        ASSERT_TRUE(WriteAttribute(path({"pd", "replay", "message"}), QString()));
    }
}

// A small legacy file of two readable records.
QByteArray HostRudBytes()
{
    RudTestFile::File rud;
    rud.blocks = {{HostRudRecord(), HostRudRecord(), RudTestFile::Record()}};
    return rud.bytes();
}

// The replay's name keeps the letters of its file; the same file opened again shows the replay
// that plays it; the device model finds the whole tree of a device in the replay's, so that
// nothing is missing (no warning) and the gain rows read a range; closing the replay's overview
// page releases it.
TEST_F(PdApplicationHostTest, AReplayIsNamedAfterItsFileOpenedOnceAndReleasedWithItsPage)
{
    // A host with a layout, in a context of its own: one connection manager per series.
    host.reset();
    context = NewModulesContext(QStringLiteral("pd_host_layout"));
    host = std::make_unique<CommonDRELM::PD::PdApplicationHost>(
        context, QStringLiteral("Suite"), QStringLiteral("PdLayout"), QString(),
        QStringLiteral("PdChannel"));
    const QString file = folder.filePath(QStringLiteral("Messung \u00fc 1.rud"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(HostRudBytes());
    }
    const Testing::LogCapture log;
    const QString device = open(file);
    EXPECT_EQ(device, QStringLiteral("REPLAY-Messung-\u00fc-1"));
    EXPECT_FALSE(log.contains(QStringLiteral("is not available")))
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(
        ReadAttribute(path({"pd", "devices", device, "min_max_gain_index"})).toString().count(';'),
        1);

    ASSERT_TRUE(WriteAttribute(path({"pd", "replay", "message"}), QString()));
    ASSERT_TRUE(WriteAttribute(path({"classes", "pd", "pd_replay_legacy", "connect"}),
                               QStringLiteral("rud:///%1").arg(file)));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return message().contains(QStringLiteral("already open")); }, 20000))
        << message().toStdString();
    EXPECT_EQ(host->devices(), QStringList{device});
    EXPECT_EQ(ReadAttribute(path({"layouts", "PdLayout", "current_entry"})).toString(),
              QStringLiteral("PdChannel_") + device + QStringLiteral("#0"));

    // The page of the replay as the layout list mirrors it, then closed.
    const QString page = path({"layouts", "PdLayout", "layout", "entries", "json",
                               QStringLiteral("PdChannel_") + device + QStringLiteral("#0")});
    ASSERT_TRUE(CreateAttribute(page, QStringLiteral("{}")));
    ASSERT_TRUE(AppConfig()->getAttributesManipulationInterface()->deleteAttribute(
        page, Bramlet::Notification::PostDelete));
    EXPECT_TRUE(Testing::WaitUntil([&] { return host->devices().isEmpty(); }, 20000));
    EXPECT_TRUE(available().isEmpty());
    const QString longName =
        folder.filePath(QStringLiteral("a very long name of a recording file.rud"));
    ASSERT_TRUE(QFile::copy(file, longName));
    EXPECT_EQ(open(longName), QStringLiteral("REPLAY-a-very-long-name-of-a-r\u2026"));
}

} // namespace
} // namespace TrastorTests

namespace TrastorTests {
namespace {

// The 20 records' file replayed as fast as possible and at its own speed, each twice: at the end
// the pulses shown are the file's last period's, its single pulse, which is the largest the replay
// showed; the charge-over-time window runs on the file's time, within its length, beside voltages
// its records hold, rising with them through the file; and the replay's overview has the
// charge-over-time points the file does not store.
TEST_F(PdApplicationHostTest, ALegacyReplayEndsOnItsLastPeriodAndRunsItsChargeOverTimeOnItsTime)
{
    RudTestFile::File rud;
    const int periods = HostRecordsFile(rud);
    const QString file = folder.filePath(QStringLiteral("timed.rud"));
    ASSERT_TRUE(Testing::WriteTestFile(file, rud.bytes()));
    const QString device = open(file);
    ASSERT_FALSE(device.isEmpty());
    const QString channel = device + QStringLiteral("_#0");
    // The file's periods last 20 ms each; its records' voltages as RMS values, and where each
    // record ends in the file (ms).
    const double fileMs = periods * 20.0;
    QList<double> recordKv;
    QList<double> recordEndMs;
    for (const auto &block : rud.blocks) {
        for (const auto &record : block) {
            recordKv.append(record.peakVoltage * 9.46073793755913e-05 * rud.voltageFactor / 1e3 /
                            M_SQRT2);
            recordEndMs.append((recordEndMs.isEmpty() ? 0.0 : recordEndMs.last()) +
                               record.periods * 20.0);
        }
    }
    using CommonDRELM::Entries::Results::Space2D::DisplayedPeriodV1;
    using CommonDRELM::Entries::Results::Space2D::QtUtDataV1;
    const struct
    {
        const char *name;
        double factor;
    } rows[] = {{"as fast as possible", 0.0},
                {"at its own speed", 1.0},
                {"as fast as possible again", 0.0},
                {"at its own speed again", 1.0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ResultCollector<DisplayedPeriodV1> displays(channel);
        ASSERT_TRUE(displays.waitUntilWatching());
        qint64 elapsed = 0;
        quint64 start = 0;
        ASSERT_EQ(HostChargesOf(replay(device, row.factor, &elapsed, &start)).size(), periods);
        double largest = 0.0;
        for (int index = 0; index < displays.count(); ++index) {
            for (const double charge : displays.at(index).signal())
                largest = std::max(largest, std::abs(charge));
        }
        const auto shown = HostNewestResult<DisplayedPeriodV1>(channel);
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->signal().size(), 1);
        EXPECT_EQ(std::abs(shown->signal().first()), largest);

        quint64 newestStamp = 0;
        const auto window = HostNewestResult<QtUtDataV1>(channel, &newestStamp);
        ASSERT_TRUE(window);
        const auto times = window->timestamp();
        const auto voltages = window->voltage();
        ASSERT_GT(times.size(), 0u);
        ASSERT_EQ(voltages.size(), times.size());
        // Its first point is at 0 and its last within the file, however long the replay took.
        EXPECT_LE(times.newest(), fileMs)
            << "the window runs beyond the file's " << fileMs << " ms";
        EXPECT_GE(times.newest(), 0.5 * fileMs) << "the window misses most of the file";
        // The window is stamped with its newest point, the points with their periods' times from
        // the run's start: each point carries its own record's voltage, also at the first and
        // the last period of a record.
        ASSERT_GE(newestStamp, start + quint64(times.newest()));
        const double firstMs = double(newestStamp - start) - times.newest();
        QStringList points;
        for (quint32 index = 0; index < voltages.size(); ++index)
            points.append(QStringLiteral("%1 ms %2 kV")
                              .arg(firstMs + times.at(index))
                              .arg(voltages.at(index)));
        const std::string shownPoints = points.join(QStringLiteral(", ")).toStdString();
        for (quint32 index = 0; index < voltages.size(); ++index) {
            const double atMs = firstMs + times.at(index);
            const auto record =
                int(std::upper_bound(recordEndMs.cbegin(), recordEndMs.cend(), atMs + 0.5) -
                    recordEndMs.cbegin());
            ASSERT_LT(record, recordKv.size()) << atMs << " ms lies beyond the file";
            EXPECT_NEAR(voltages.at(index), recordKv.at(record), 0.01 * recordKv.at(record))
                << "the point at " << atMs << " ms of record " << record << ": " << shownPoints;
        }
        const auto overview =
            Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByName(
                CommonDRELM::Entries::Recording::PdReplayQtUtOverviewV1::Category(), channel);
        ASSERT_TRUE(overview);
        EXPECT_GT(
            overview->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements),
            0u);
    }
}

} // namespace
} // namespace TrastorTests
