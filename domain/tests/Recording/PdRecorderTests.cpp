// The PD recorder end to end: a fake PD device's live data reach the device's recorder, which
// writes recording files into a temporary data folder; the files are read back with SQLite.
#include "Recording/RecordingTestSupport.h"
#include "Storages/SqliteTestStorage.h"

#include <CommonDRELM/Entries/Recording/PdGlobalNavigationElementV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayActionV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderProperty.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>
#include <CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h>
#include <CommonDRELM/Entries/Recording/PdTimeNavigationElementV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/PD/Recording/PdRecorder.h>
#include <CommonDRELM/PD/Recording/PdRecorderWorker.h>
#include <CommonDRELM/PD/Recording/RecordingControlCommand.h>
#include <CommonDRELM/PD/Recording/RecordingFileLocation.h>
#include <CommonDRELM/PD/Recording/RecordingNames.h>

#include <Testing/ChildProcess.h>
#include <Testing/LogCapture.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonObject>

#include <signal.h>

namespace TrastorTests {
namespace {

using CommonDRELM::Entries::Recording::PdGlobalNavigationElementV1;
using CommonDRELM::Entries::Recording::PdReplayActionV1;
using CommonDRELM::Entries::Recording::PdReplayHeaderV2;
using CommonDRELM::Entries::Recording::PdTimeNavigationElementV1;
using CommonDRELM::PD::Recording::RecordingControlCommand;
namespace HeaderKey = CommonDRELM::Entries::Recording::PdReplayHeaderProperty;

QJsonObject RecordingLimit(const QString &type, const qint64 &value)
{
    return QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("value"), value}};
}

// Channels count from 0, so channel 1 of a device "probe" is "probe_#1". The per-channel entries
// of a recording file are stored under this name, the device's own under the bare identification.
QString RecordingChannelName(const RecordingDevice &device, const int &channel)
{
    return device.identification + QStringLiteral("_#") + QString::number(channel);
}

} // namespace

class PdRecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SqliteStorageLoaded());
        m_device = std::make_unique<RecordingDevice>(QStringLiteral("recorder"), 2);
    }
    void TearDown() override { m_device.reset(); }

    // Starts a recording into the file and waits until it runs.
    void startRecording(const QString &file, const QJsonObject &details = QJsonObject())
    {
        // An ASSERT in a helper leaves only the helper. Callers therefore wrap the call in
        // ASSERT_NO_FATAL_FAILURE, or the test would go on without a running recording.
        m_device->start(file, details, QStringLiteral("a comment"));
        ASSERT_TRUE(m_device->waitForStatus(QStringLiteral("recording_active")));
    }
    void stopRecording()
    {
        // The command only asks for the end; the status reports it once the file is closed, so
        // files are read back after this wait and not before.
        m_device->command(QStringLiteral("{\"start\":false}"));
        ASSERT_TRUE(m_device->waitForStatus(QStringLiteral("recording_inactive")));
    }

    std::unique_ptr<RecordingDevice> m_device;
};

TEST(RecordingControlCommand, ParsesCommandsAndWritesCompactJson)
{
    struct Row
    {
        const char *text;
        bool valid;
        bool start;
        qint64 value;
    };
    // The rows fix two rules. Valid means a JSON object with at least one member, so {} is refused
    // and {"x":1} is not; start is true only for the JSON value true, so the text "yes" counts as
    // false.
    const Row rows[] = {
        {"stop", false, false, 0},
        {"", false, false, 0},
        {"{}", false, false, 0},
        {"[1,2]", false, false, 0},
        {"{\"x\":1}", true, false, 0},
        {"{\"start\":\"yes\"}", true, false, 0},
        {"{\"start\":true,\"filename\":\"a.pdr\",\"details\":{\"type\":\"duration\",\"value\":600}"
         "}",
         true, true, 600},
    };
    for (const Row &row : rows) {
        // Preset to the opposite of what is expected, so a constructor that does not write the
        // flag fails the row.
        bool result = !row.valid;
        const RecordingControlCommand command(QString::fromUtf8(row.text), &result);
        EXPECT_EQ(result, row.valid) << row.text;
        EXPECT_EQ(command.isValid(), row.valid) << row.text;
        EXPECT_EQ(command.start, row.start) << row.text;
        EXPECT_EQ(command.getDetailsValue(), row.value) << row.text;
    }
    RecordingControlCommand command;
    command.start = true;
    command.fileName = QStringLiteral("/data/a.pdr");
    command.comment = QStringLiteral("c");
    command.details = RecordingLimit(QStringLiteral("filesize"), 1000000);
    // QJsonObject keeps its keys sorted, hence comment, details, filename, start whatever the
    // order of assignment; the nested object follows the same rule.
    EXPECT_EQ(command.toJson(), QStringLiteral("{\"comment\":\"c\",\"details\":{\"type\":"
                                               "\"filesize\",\"value\":1000000},\"filename\":"
                                               "\"/data/a.pdr\",\"start\":true}"));
    const RecordingControlCommand parsed(command.toJson());
    EXPECT_TRUE(parsed.isFileSizeLimit());
    EXPECT_FALSE(parsed.isDurationLimit());
    EXPECT_EQ(parsed.fileName, command.fileName);
}

TEST(RecordingFileLocation, OnlyPdrFilesInsideTheDataFolderAreRecorded)
{
    const QString folder = QStringLiteral("/data/pd");
    struct Row
    {
        const char *path;
        bool allowed;
    };
    // The near misses matter: /data/pdx begins with the same characters as the folder without
    // being inside it, and the .. leaves it although the text begins with /data/pd/. The suffix is
    // compared without regard to case. A relative path is refused.
    const Row rows[] = {{"/data/pd/a.pdr", true},   {"/data/pd/sub/a b?#%.pdr", true},
                        {"/data/pd/a.PDR", true},   {"/data/pd/a.db", false},
                        {"a.pdr", false},           {"/data/pd/../x/a.pdr", false},
                        {"/data/pdx/a.pdr", false}, {"/tmp/a.pdr", false}};
    for (const Row &row : rows)
        EXPECT_EQ(
            CommonDRELM::PD::Recording::IsAllowedRecordingFile(QString::fromUtf8(row.path), folder),
            row.allowed)
            << row.path;
    const QString path = QStringLiteral("/data/pd/a.pdr");
    // The SHA-512 of the path's UTF-8 bytes, as 128 hex digits, is a name free of the separators,
    // spaces and URL characters that a path may hold.
    EXPECT_EQ(CommonDRELM::PD::Recording::RecordingStorageIdentification(path),
              QString::fromLatin1(
                  QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha512).toHex()));
}

// Each PD setting is created with the value a missing one reads as and registered as a
// preference; a value that exists is kept.
TEST(RecordingFileLocation, TheRecordingSettingsExistAndAreKeptAsPreferences)
{
    ASSERT_TRUE(ConfigurationRepositoryLoaded());
    auto context = NewModulesContext(QStringLiteral("recording_settings"));
    // A settings context unique to this run keeps preferences left by an earlier run from
    // satisfying the checks.
    context->setGuiContextByType(
        Shared::GuiContexts::Settings,
        {QStringLiteral("trastor_tests"), Testing::UniqueName(QStringLiteral("settings"))});
    const auto setting = [&](const char *name) {
        return ModulesPath(
            context, {QStringLiteral("pd"), QStringLiteral("settings"), QString::fromLatin1(name)});
    };
    // Created beforehand with true, which the rows below expect to find again: creating the
    // settings must not overwrite it.
    ASSERT_TRUE(CreateAttribute(setting("recording_comment"), true));
    CommonDRELM::PD::Recording::CreateRecordingSettings(context);
    CommonDRELM::PD::Recording::CreateRecordingSettings(context);
    const struct
    {
        const char *name;
        QVariant value;
    } rows[] = {{"data_directory", QString()},
                {"file_name_template", CommonDRELM::PD::Recording::cstrDefaultFileNameTemplate},
                {"custom_file_name_template", false},
                {"start_recording_with_measurement", false},
                {"manual_recording_size", false},
                {"recording_comment", true},
                {"synchronize_channel_layout", false}};
    // The attributes are created at any create point: each is there a moment later.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = setting(row.name);
        EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(path) == row.value; }))
            << ReadAttribute(path).toString().toStdString();
        // The preference lies in the settings context under "keys", named by the hash of the
        // attribute's path, since the path itself consists of several elements; its value is the
        // plain path, which leads back to the attribute.
        const QString key = JoinPath(
            context->getGuiContextByType(Shared::GuiContexts::Settings) +
            QStringList{
                QStringLiteral("keys"),
                QString::fromLatin1(
                    QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha512).toHex())});
        EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(key) == QVariant(path); }))
            << ReadAttribute(key).toString().toStdString();
    }
}

TEST_F(PdRecorderTest, ConstructionCreatesTheAttributesAndWritesStop)
{
    // The write is delivered by the repository's own threads.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // The word is not a JSON object, so it parses as an invalid command and starts or ends
        // nothing.
        return ReadAttribute(m_device->recordingPath(QStringLiteral("control"))).toString() ==
               QLatin1String("stop");
    }));
    EXPECT_EQ(ReadAttribute(m_device->recordingPath(QStringLiteral("recording_fileinfo_timeout")))
                  .toInt(),
              5000);
    EXPECT_EQ(
        ReadAttribute(m_device->recordingPath(QStringLiteral("qtut_overview_timeout"))).toInt(),
        250);
    EXPECT_EQ(
        ReadAttribute(m_device->recordingPath(QStringLiteral("pattern_snapshot_timeout"))).toInt(),
        30000);
    EXPECT_TRUE(AttributeExists(m_device->recordingPath(QStringLiteral("status"))));
}

TEST_F(PdRecorderTest, RecordsChannelsWithTimeAndGlobalNavigation)
{
    const QString file = m_device->filePath(QStringLiteral("two channels.pdr"));
    ASSERT_NO_FATAL_FAILURE(startRecording(file));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return ReadAttribute(m_device->recordingPath(QStringLiteral("recording_file_name"))) ==
               file;
    }));
    // One block holds 12 periods, four to a second, so it lasts 3 s; four blocks give 48 periods
    // and the 12 s awaited next.
    m_device->feed(4);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return ReadAttribute(
                       m_device->recordingPath(QStringLiteral("recording_file_duration_changed")))
                       .toString() == QLatin1String("12");
        },
        20000));
    // The duration is one figure for the whole recording, while the checks below count blocks for
    // each channel, so the file is asked as well before the stop.
    ASSERT_TRUE(m_device->waitForRecordedBlocks(file, 4));
    ASSERT_NO_FATAL_FAILURE(stopRecording());
    // Closed and whole when the status says so: no write-ahead log is left beside the file.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));

    const RecordingFile recording(file);
    ASSERT_TRUE(recording.isOpen());
    EXPECT_EQ(recording.integrity(), QStringLiteral("ok"));
    const QString device = m_device->identification;
    // Compared element by element, so the order counts too: three entries for the recording as a
    // whole, then five for each channel, 3 + 2 * 5 = 13.
    QList<QPair<QString, QString>> expected{
        {QStringLiteral("pd_global_navigation_element"), device},
        {QStringLiteral("pd_replay_header"), QStringLiteral("pd_replay_header")},
        {QStringLiteral("pd_replay_voltage_scope"), device}};
    for (int channel = 0; channel < 2; ++channel)
        for (const char *classification :
             {"pd_replay_period_blocks", "pd_time_navigation_element", "pd_replay_action",
              "pd_replay_qtut_overview", "pd_replay_annotation"})
            expected.append(
                {QString::fromLatin1(classification), RecordingChannelName(*m_device, channel)});
    EXPECT_EQ(recording.entries(), expected);

    const auto headers = recording.values<PdReplayHeaderV2>(QStringLiteral("pd_replay_header"),
                                                            QStringLiteral("pd_replay_header"));
    ASSERT_EQ(headers.size(), 1);
    const PdReplayHeaderV2 &header = headers.first().second;
    EXPECT_EQ(header.value(HeaderKey::Author), QStringLiteral("DRELM"));
    EXPECT_EQ(header.value(HeaderKey::Description), QStringLiteral("a comment"));
    EXPECT_EQ(header.value(HeaderKey::DeviceSerialNumber), device);
    // The device's published hardware options reach the header.
    EXPECT_EQ(header.value(HeaderKey::DeviceProductName), QStringLiteral("PD probe"));
    EXPECT_EQ(header.value(HeaderKey::ReplayFileVersion), QStringLiteral("V1"));
    EXPECT_EQ(header.value(HeaderKey::TessaroSoftwareVersion), QStringLiteral("Suite 1.0"));
    EXPECT_EQ(header.value(HeaderKey::FileDuration), 12u);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(header.value(HeaderKey::PDChannelEnabled), (QVector<bool>{true, true}));

    // One global list serves both channels, so its indices run across channels and the channel has
    // to be told from the element's name.
    const auto global = recording.values<PdGlobalNavigationElementV1>(
        QStringLiteral("pd_global_navigation_element"), device);
    for (int channel = 0; channel < 2; ++channel) {
        const QString name = RecordingChannelName(*m_device, channel);
        const auto blocks = recording.elements(QStringLiteral("pd_replay_period_blocks"), name);
        ASSERT_EQ(blocks.size(), 4) << name.toStdString();
        const auto times = recording.values<PdTimeNavigationElementV1>(
            QStringLiteral("pd_time_navigation_element"), name);
        // Second 0 gets an element at the start and each of the 12 seconds reached adds one.
        ASSERT_EQ(times.size(), 13) << name.toStdString();
        for (int second = 0; second < times.size(); ++second) {
            const auto &time = times.at(second).second;
            EXPECT_EQ(time.get("Index").toUInt(), unsigned(second));
            EXPECT_EQ(time.get("StartingSecond").toUInt(), unsigned(second));
            // Second 1, 2, 3 are reached at periods 3, 7, 11 of the block of second 0.
            const unsigned int offset = second == 0 ? 0u : unsigned((second * 4 - 1) % 12);
            // A second is reached with the last of its periods, counted from 0, hence the - 1.
            // Second 5 is period 5 * 4 - 1 = 19, which is offset 19 % 12 = 7.
            EXPECT_EQ(time.get("PeriodOffset").toUInt(), offset) << "second " << second;
            // The same period gives the block: 19 / 12 = 1 for second 5. Second 12 is period 47 in
            // block 3, the last one; without the - 1 it would ask for a fifth block.
            const int block = second == 0 ? 0 : (second * 4 - 1) / 12;
            EXPECT_EQ(time.get("PeriodBlockUuid").toString(), blocks.at(block).first);
            // The first element follows its block's global element without one of its own;
            // every other one is the global element at its index.
            const int globalIndex = int(time.get("GlobalIndex").toUInt());
            // The index comes out of the file, so it is checked before at() uses it; at() does not
            // accept an index past the end.
            ASSERT_LT(globalIndex, global.size());
            if (second == 0) {
                ASSERT_GT(globalIndex, 0);
                EXPECT_EQ(global.at(globalIndex - 1).second.get("ElementUuid").toString(),
                          blocks.first().first);
            } else {
                // From second 1 on the two lists point at each other: GlobalIndex leads to the
                // global element, whose ElementUuid is the identifier of the time element.
                EXPECT_EQ(global.at(globalIndex).second.get("ElementUuid").toString(),
                          times.at(second).first);
                EXPECT_EQ(global.at(globalIndex).second.get("Name").toString(), name);
            }
        }
        const auto actions =
            recording.values<PdReplayActionV1>(QStringLiteral("pd_replay_action"), name);
        // The start and the stop are written as actions themselves, first with true and last with
        // false. Parameter changes may lie between, so the number has only a lower bound.
        ASSERT_GE(actions.size(), 2);
        EXPECT_TRUE(actions.first().second.get("Path").toString().endsWith("recording_active"));
        EXPECT_EQ(actions.first().second.get("NewValue"), QVariant(true));
        EXPECT_EQ(actions.last().second.get("NewValue"), QVariant(false));
    }
    // The voltage is stored once for the device, not for each channel: four blocks fed give four
    // elements, not eight.
    EXPECT_EQ(recording.elements(QStringLiteral("pd_replay_voltage_scope"), device).size(), 4);
}

TEST_F(PdRecorderTest, EvaluatedChannelsGetQtUtOverviewPoints)
{
    ASSERT_TRUE(m_device->evaluate());
    Testing::LogCapture capture;
    const QString file = m_device->filePath(QStringLiteral("overview.pdr"));
    ASSERT_NO_FATAL_FAILURE(startRecording(file));
    m_device->feed(2, true);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return ReadAttribute(
                       m_device->recordingPath(QStringLiteral("recording_file_duration_changed")))
                       .toString() == QLatin1String("6");
        },
        20000));
    ASSERT_NO_FATAL_FAILURE(stopRecording());
    // The log is captured from before the start, so a point refused at some moment of the
    // recording shows up here.
    EXPECT_FALSE(capture.contains(QStringLiteral("failed to add qt/ut element")));
    const RecordingFile recording(file);
    for (int channel = 0; channel < 2; ++channel) {
        const QString name = RecordingChannelName(*m_device, channel);
        const auto points =
            recording.values<CommonDRELM::Entries::Recording::PdReplayQtUtOverviewV1>(
                QStringLiteral("pd_replay_qtut_overview"), name);
        EXPECT_GE(points.size(), 2) << name.toStdString();
    }
}

TEST_F(PdRecorderTest, ShortPeriodsAddUpToWholeSeconds)
{
    // 50 periods of 20 ms a block: sums of 0.02 s would stay below the second they reach.
    Testing::FakePdDevice::Settings settings;
    // 50 periods at 50 Hz make a block of exactly one second, so each second is reached with the
    // last period of a block.
    settings.frequency = 50.0;
    settings.periodsPerBlock = 50;
    RecordingDevice device(QStringLiteral("short_periods"), 1, settings);
    const QString file = device.filePath(QStringLiteral("short.pdr"));
    device.start(file);
    ASSERT_TRUE(device.waitForStatus(QStringLiteral("recording_active")));
    device.feed(20);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return ReadAttribute(
                       device.recordingPath(QStringLiteral("recording_file_duration_changed")))
                       .toString() == QLatin1String("20");
        },
        20000));
    device.command(QStringLiteral("{\"start\":false}"));
    ASSERT_TRUE(device.waitForStatus(QStringLiteral("recording_inactive")));
    const auto times = RecordingFile(file).values<PdTimeNavigationElementV1>(
        QStringLiteral("pd_time_navigation_element"), RecordingChannelName(device, 0));
    ASSERT_EQ(times.size(), 21);
    for (int second = 1; second < times.size(); ++second) {
        EXPECT_EQ(times.at(second).second.get("StartingSecond").toUInt(), unsigned(second));
        // Offset 49 is the last of periods 0 to 49. A sum just short of the second would be
        // completed only by the next block's first period, and the offset would be 0.
        EXPECT_EQ(times.at(second).second.get("PeriodOffset").toUInt(), 49u);
    }
}

TEST_F(PdRecorderTest, RefusedFilesAreNeitherMadeNorTouched)
{
    const QString existing = m_device->filePath(QStringLiteral("existing.pdr"));
    {
        // The inner scope closes the file, so its content is written out before the recorder meets
        // it.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a recording");
    }
    QTemporaryDir outside;
    struct Row
    {
        QString path;
        QString message;
    };
    const QList<Row> rows{
        {existing, QStringLiteral(". This file exists already!")},
        {outside.filePath(QStringLiteral("outside.pdr")), QStringLiteral("inside the data folder")},
        {m_device->filePath(QStringLiteral("wrong.db")), QStringLiteral("inside the data folder")},
        {QStringLiteral("relative.pdr"), QStringLiteral("inside the data folder")}};
    for (const Row &row : rows) {
        // A new capture for each row, because three rows wait for the same message and would be
        // satisfied by an earlier one.
        Testing::LogCapture capture;
        m_device->start(row.path);
        EXPECT_TRUE(Testing::WaitUntil([&] { return capture.contains(row.message); }))
            << row.path.toStdString();
        EXPECT_TRUE(capture.contains(
            "DeviceRecordingState::initialize() failed to initialize the storage for filename="))
            << row.path.toStdString();
        EXPECT_TRUE(m_device->waitForStatus(QStringLiteral("recording_refused")))
            << row.path.toStdString();
        // The status is cleared, or the next row's wait would be met at once by the refusal of
        // this one.
        WriteAttribute(m_device->recordingPath(QStringLiteral("status")), QString());
    }
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a recording"));
    EXPECT_FALSE(QFile::exists(outside.filePath(QStringLiteral("outside.pdr"))));
    EXPECT_FALSE(QFile::exists(m_device->filePath(QStringLiteral("wrong.db"))));
}

TEST_F(PdRecorderTest, FileNamesWithUrlCharactersMakeExactlyThatFile)
{
    // In an SQLite URI ? and # end the path and %20 stands for a space, so a name passed on
    // unescaped would create a different file.
    const QString file = m_device->filePath(QStringLiteral("a b?c#d%20e.pdr"));
    ASSERT_NO_FATAL_FAILURE(startRecording(file));
    m_device->feed(1);
    ASSERT_NO_FATAL_FAILURE(stopRecording());
    // The whole folder is listed, which shows both a file under a wrong name and a -wal or -shm
    // file left beside the recording.
    EXPECT_EQ(QDir(m_device->dataDirectory()).entryList(QDir::Files),
              QStringList{QStringLiteral("a b?c#d%20e.pdr")});
    EXPECT_EQ(RecordingFile(file).integrity(), QStringLiteral("ok"));
}

TEST_F(PdRecorderTest, IgnoredCommandsLeaveARecordingRunning)
{
    const QString file = m_device->filePath(QStringLiteral("running.pdr"));
    ASSERT_NO_FATAL_FAILURE(startRecording(file));
    // None of these parses as a valid command, and an invalid one must leave the state alone
    // instead of counting as a stop.
    for (const QString &text :
         {QStringLiteral("not json"), QStringLiteral("stop"), QStringLiteral("{}"), QString()})
        m_device->command(text);
    // A second start goes to no new file.
    m_device->start(m_device->filePath(QStringLiteral("second.pdr")));
    m_device->feed(1);
    // The condition never holds, so this is a plain pause that gives a wrongly obeyed command time
    // to show in the status.
    Testing::WaitUntil([] { return false; }, 200);
    EXPECT_EQ(m_device->status(), QStringLiteral("recording_active"));
    EXPECT_FALSE(QFile::exists(m_device->filePath(QStringLiteral("second.pdr"))));
    // Any other object without a true start stops.
    m_device->command(QStringLiteral("{\"x\":1}"));
    EXPECT_TRUE(m_device->waitForStatus(QStringLiteral("recording_inactive")));
}

TEST_F(PdRecorderTest, LimitsEndTheRecordingByThemselves)
{
    // Duration: one block brings 3 s.
    const QString timed = m_device->filePath(QStringLiteral("timed.pdr"));
    ASSERT_NO_FATAL_FAILURE(startRecording(timed, RecordingLimit(QStringLiteral("duration"), 3)));
    m_device->feed(1);
    ASSERT_TRUE(m_device->waitForStatus(QStringLiteral("recording_inactive")));
    const auto headers = RecordingFile(timed).values<PdReplayHeaderV2>(
        QStringLiteral("pd_replay_header"), QStringLiteral("pd_replay_header"));
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.first().second.value(HeaderKey::FileDuration), 3u);

    // File size: read at every pass.
    WriteAttribute(m_device->recordingPath(QStringLiteral("recording_fileinfo_timeout")), 0);
    // A limit of 1 is reached as soon as the file has content, so the recording ends without a
    // single block being fed.
    ASSERT_NO_FATAL_FAILURE(startRecording(m_device->filePath(QStringLiteral("sized.pdr")),
                                           RecordingLimit(QStringLiteral("filesize"), 1)));
    EXPECT_TRUE(m_device->waitForStatus(QStringLiteral("recording_inactive")));

    // Zero and below: no limit.
    for (const qint64 value : {qint64(0), qint64(-5)}) {
        ASSERT_NO_FATAL_FAILURE(
            startRecording(m_device->filePath(QStringLiteral("unlimited%1.pdr").arg(value)),
                           RecordingLimit(QStringLiteral("duration"), value)));
        // Three seconds are recorded although the limit says 0 or -5; read literally, either would
        // have been reached at once.
        m_device->feed(1);
        Testing::WaitUntil([] { return false; }, 200);
        EXPECT_EQ(m_device->status(), QStringLiteral("recording_active"));
        ASSERT_NO_FATAL_FAILURE(stopRecording());
    }
}

TEST_F(PdRecorderTest, AStartDuringTheEndGetsItsOwnFile)
{
    const QString first = m_device->filePath(QStringLiteral("first.pdr"));
    const QString second = m_device->filePath(QStringLiteral("second.pdr"));
    ASSERT_NO_FATAL_FAILURE(startRecording(first));
    m_device->feed(2);
    // The stop is not waited for, so the start that follows arrives while the first recording may
    // still be ending.
    m_device->command(QStringLiteral("{\"start\":false}"));
    m_device->start(second);
    // The file is awaited before the status, because recording_active may still be that of the
    // first recording.
    ASSERT_TRUE(Testing::WaitUntil([&] { return QFile::exists(second); }));
    ASSERT_TRUE(m_device->waitForStatus(QStringLiteral("recording_active")));
    ASSERT_NO_FATAL_FAILURE(stopRecording());
    for (const QString &file : {first, second}) {
        const RecordingFile recording(file);
        EXPECT_EQ(recording.integrity(), QStringLiteral("ok")) << file.toStdString();
        EXPECT_EQ(
            recording
                .elements(QStringLiteral("pd_replay_header"), QStringLiteral("pd_replay_header"))
                .size(),
            1)
            << file.toStdString();
    }
}

TEST_F(PdRecorderTest, WhatArrivedBeforeTheStopIsInTheFile)
{
    const QString file = m_device->filePath(QStringLiteral("late changes.pdr"));
    ASSERT_NO_FATAL_FAILURE(startRecording(file));
    // The changes go straight to the worker, not through attributes, so no delivery by the
    // repository lies between them and the stop.
    const auto worker = m_device->device->getRecorder()->getWorker();
    ASSERT_TRUE(worker);
    // Changes handed over just before the stop, faster than the recording loop takes them.
    for (int value = 1; value <= 10; ++value)
        worker->recordParameterChange(1, QStringLiteral("late"), value, value - 1);
    // Called directly as well, which puts the stop right behind the tenth change; a command could
    // arrive later and give the loop time to catch up.
    worker->stop();
    ASSERT_TRUE(m_device->waitForStatus(QStringLiteral("recording_inactive")));
    const auto actions = RecordingFile(file).values<PdReplayActionV1>(
        QStringLiteral("pd_replay_action"), RecordingChannelName(*m_device, 1));
    // The channel's actions also hold those of the recording itself, so only the ones with this
    // path are collected, in file order.
    QList<int> late;
    for (const auto &action : actions)
        if (action.second.get("Path").toString() == QLatin1String("late"))
            late.append(action.second.get("NewValue").toInt());
    // All ten in the order of handing over: neither dropped by the stop nor reordered.
    EXPECT_EQ(late, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(PdRecorderTest, DestroyingTheRecorderEndsTheRecording)
{
    const QString file = m_device->filePath(QStringLiteral("destroyed.pdr"));
    ASSERT_NO_FATAL_FAILURE(startRecording(file));
    m_device->feed(1);
    const QString name = RecordingChannelName(*m_device, 0);
    // The device releases its recorder with deleteLater, which the event loop carries out.
    m_device->device.reset();
    // Naming DeferredDelete carries out the pending deletion now, without returning to an event
    // loop, so the recorder is gone when the call returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Read without waiting: the status must be written by the time the deletion returns.
    EXPECT_EQ(m_device->status(), QStringLiteral("recording_inactive"));
    // The log beside the file may disappear later than the status changes, so it is waited for
    // before the file is read.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return !QFile::exists(file + QStringLiteral("-wal")); }, 20000));
    const RecordingFile recording(file);
    EXPECT_EQ(recording.integrity(), QStringLiteral("ok"));
    const auto actions =
        recording.values<PdReplayActionV1>(QStringLiteral("pd_replay_action"), name);
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.last().second.get("NewValue"), QVariant(false));
}

TEST_F(PdRecorderTest, AKilledRecorderProcessLeavesAWholeFile)
{
    const QString file = m_device->filePath(QStringLiteral("killed.pdr"));
    QProcess child;
    // A program of its own, since SIGKILL has to end the recorder without ending the tests.
    child.setProgram(Testing::BuildPath(QStringLiteral("bin/TrastorRecorderProcess")));
    child.setArguments({QStringLiteral("--run-child"), QStringLiteral("recorder"),
                        m_device->dataDirectory(), file});
    child.start();
    ASSERT_TRUE(child.waitForStarted(20000));
    ASSERT_EQ(Testing::ReadChildLine(child, 60000), QStringLiteral("recording"));
    // Blocks have been stored when the child reports a duration.
    ASSERT_EQ(Testing::ReadChildLine(child, 60000), QStringLiteral("recorded"));
    // SIGKILL cannot be caught, so no destructor, flush or checkpoint runs in the child; only what
    // SQLite had already committed remains.
    ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
    // After this the process is gone and with it its locks on the file.
    ASSERT_TRUE(Testing::WaitForChildEnd(child));

    // Opened read-only, as the replay opens it, with the log the killed writer left.
    const RecordingFile recording(file);
    EXPECT_EQ(recording.integrity(), QStringLiteral("ok"));
    EXPECT_EQ(
        recording.elements(QStringLiteral("pd_replay_header"), QStringLiteral("pd_replay_header"))
            .size(),
        1);
    EXPECT_GT(
        recording.elements(QStringLiteral("pd_replay_period_blocks"), QStringLiteral("KILLED_#0"))
            .size(),
        0);
    const QString name = QStringLiteral("killed_replay");
    // The file must also open as a read-only storage, without a repair or a write in between.
    ASSERT_TRUE(OpenSqliteStorage(name, file, Bramlet::AppData::Storages::ReadOnly));
    EXPECT_TRUE(RemoveSqliteStorage(name, file));
}

} // namespace TrastorTests
