// Replay of recording files: a fake PD device is recorded into a temporary data folder, and the
// file is opened read-only again and indexed per channel.
#include "Recording/RecordingTestSupport.h"
#include "Storages/SqliteTestStorage.h"

#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>
#include <CommonDRELM/Entries/Recording/PdTimeNavigationElementV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Importer/DeviceReplayStatusContainer.h>
#include <CommonDRELM/Importer/PdReplayEntryLoader.h>
#include <CommonDRELM/Importer/PdReplayFileLoader.h>

#include <Testing/Attributes.h>
#include <Testing/Helpers.h>

#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <functional>
#include <limits>

namespace TrastorTests {
namespace {

using CommonDRELM::Entries::Recording::PdTimeNavigationElementV1;
using CommonDRELM::Importer::PdReplayEntryLoader;
using CommonDRELM::Importer::PdReplayFileLoader;

struct ReplayEntryNameCase
{
    const char *entryName;
    PdReplayEntryLoader::Type type;
    const char *name;
    int channel;
};

TEST(PdReplayEntryLoader, ReadsDeviceAndChannelFromTheEntryName)
{
    const ReplayEntryNameCase cases[] = {
        {"dev_#2", PdReplayEntryLoader::ChannelSpecific, "dev", 2},
        {"dev", PdReplayEntryLoader::ChannelSpecific, "", -1},
        {"dev_#1_#2", PdReplayEntryLoader::ChannelSpecific, "", -1},
        {"dev_#x", PdReplayEntryLoader::ChannelSpecific, "", -1},
        {"dev_#2", PdReplayEntryLoader::DeviceSpecific, "dev_#2", -1},
        {"pd_replay_header", PdReplayEntryLoader::FileSpecific, "", -1},
    };
    for (const auto &row : cases) {
        const PdReplayEntryLoader loader(QStringLiteral("{uuid}"), QStringLiteral("c"),
                                         QString::fromLatin1(row.entryName), row.type);
        EXPECT_EQ(loader.getName(), QString::fromLatin1(row.name)) << row.entryName;
        EXPECT_EQ(loader.getChannelIndex(), row.channel) << row.entryName;
        EXPECT_TRUE(loader.isValid());
    }
    EXPECT_FALSE(PdReplayEntryLoader(QString(), QStringLiteral("c"), QStringLiteral("n"),
                                     PdReplayEntryLoader::DeviceSpecific)
                     .isValid());
}

// Adds a copy of each element of the first entry of the classification, with a new uuid, to
// the entry with the given database id.
bool CopyElementsOfClassification(QSqlDatabase &database, const QString &classification,
                                  const QVariant &targetEntry)
{
    QSqlQuery select(database);
    select.prepare(QStringLiteral(
        "SELECT entry, timestamp, data, active FROM elements WHERE entry = (SELECT id FROM "
        "entries WHERE classification = ? ORDER BY id LIMIT 1) ORDER BY id"));
    select.addBindValue(classification);
    if (!select.exec())
        return false;
    QList<QVariantList> rows;
    while (select.next())
        rows.append({targetEntry.isValid() ? targetEntry : select.value(0), select.value(1),
                     select.value(2), select.value(3)});
    for (const auto &row : rows) {
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral(
            "INSERT INTO elements (guid, entry, timestamp, data, active) VALUES (?, ?, ?, ?, ?)"));
        insert.addBindValue(QUuid::createUuid().toString());
        for (const auto &value : row)
            insert.addBindValue(value);
        if (!insert.exec())
            return false;
    }
    return !rows.isEmpty();
}

// Exposes the global navigation of a second.
class GlobalNavigationProbe : public PdReplayFileLoader
{
public:
    using PdReplayFileLoader::extractGlobalNavigationInformation;
};

} // namespace

class PdReplayFileLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SqliteStorageLoaded());
        m_device = std::make_unique<RecordingDevice>(QStringLiteral("replayed"), 2);
        m_file = m_device->filePath(QStringLiteral("replay.pdr"));
        m_device->start(m_file);
        ASSERT_TRUE(m_device->waitForStatus(QStringLiteral("recording_active")));
        m_device->feed(4);
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return ReadAttribute(m_device->recordingPath(
                                         QStringLiteral("recording_file_duration_changed")))
                           .toString() == QLatin1String("12");
            },
            20000));
        ASSERT_TRUE(m_device->waitForRecordedBlocks(m_file, 4));
        m_device->command(QStringLiteral("{\"start\":false}"));
        ASSERT_TRUE(m_device->waitForStatus(QStringLiteral("recording_inactive")));
    }
    void TearDown() override { m_device.reset(); }

    // Loads the recording's entries.
    void open(PdReplayFileLoader &loader, const QString &file)
    {
        ASSERT_TRUE(loader.setFileInformation(QFileInfo(file)));
        QSignalSpy finished(&loader, &PdReplayFileLoader::fileLoadingFinished);
        ASSERT_TRUE(loader.loadReplayFile());
        ASSERT_TRUE(finished.count() > 0 || finished.wait(20000));
        ASSERT_EQ(loader.getLoadStatus(), CommonDRELM::Importer::Loaded);
    }
    // Loads the recording and builds its index.
    void load(PdReplayFileLoader &loader, const QString &file = QString())
    {
        ASSERT_NO_FATAL_FAILURE(open(loader, file.isEmpty() ? m_file : file));
        ASSERT_TRUE(loader.buildReplayFileIndex());
    }

    std::unique_ptr<RecordingDevice> m_device;
    QString m_file;
};

TEST_F(PdReplayFileLoaderTest, LoadsTheRecordingAndIndexesEveryChannel)
{
    PdReplayFileLoader loader;
    QSignalSpy states(&loader, &PdReplayFileLoader::loadingStateChanged);
    QSignalSpy indexProgress(&loader, &PdReplayFileLoader::indexBuildingProgress);
    ASSERT_NO_FATAL_FAILURE(load(loader));
    EXPECT_EQ(loader.getLoadStatus(), CommonDRELM::Importer::IndexBuilt);
    QList<int> stateValues;
    for (const auto &state : states)
        stateValues.append(state.first().toInt());
    EXPECT_EQ(stateValues, (QList<int>{1, 1, 2, 3, 4}));
    int last = 0;
    for (const auto &progress : indexProgress) {
        EXPECT_GE(progress.first().toInt(), last);
        last = progress.first().toInt();
    }
    EXPECT_EQ(last, 100);

    ASSERT_TRUE(loader.getHeader());
    EXPECT_EQ(loader.getSerialNumber(), m_device->identification);
    EXPECT_EQ(loader.getDeviceIdentification(),
              loader.getInstanceIdentification() + m_device->identification);

    // Entry names, as the storage shows them behind the loader's own prefix: channel entries
    // name the device and their channel, the rest keep theirs.
    const auto blocks =
        loader.getEntryMonitorsByClassification(QStringLiteral("pd_replay_period_blocks"));
    ASSERT_EQ(blocks.size(), 2);
    QList<int> channels;
    for (const auto &entry : blocks) {
        EXPECT_EQ(entry->getName(), loader.getDeviceIdentification());
        channels.append(entry->getChannelIndex());
    }
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(channels, (QList<int>{0, 1}));
    const auto global =
        loader.getEntryMonitorsByClassification(QStringLiteral("pd_global_navigation_element"));
    ASSERT_EQ(global.size(), 1);
    EXPECT_EQ(global.first()->getName(), loader.getDeviceIdentification());
    EXPECT_EQ(global.first()->getChannelIndex(), -1);

    const RecordingFile recording(m_file);
    ASSERT_EQ(loader.getNumberOfChannels(), 2);
    for (int channel = 0; channel < 2; ++channel) {
        const QString name =
            m_device->identification + QStringLiteral("_#") + QString::number(channel);
        const auto times = recording.values<PdTimeNavigationElementV1>(
            QStringLiteral("pd_time_navigation_element"), name);
        const auto storedBlocks =
            recording.elements(QStringLiteral("pd_replay_period_blocks"), name);
        ASSERT_EQ(storedBlocks.size(), 4);
        const auto status = loader.getChannelReplayStatus(channel);
        // The recorded span comes from the Qt/Ut overview, which this recording leaves empty,
        // and reaches the last recorded second all the same.
        EXPECT_EQ(recording.elements(QStringLiteral("pd_replay_qtut_overview"), name).size(), 0);
        EXPECT_EQ(status->spanStatus->fullSpan,
                  (Shared::Interval<unsigned int>{0u, unsigned(times.size() - 1), 0}));
        EXPECT_EQ(status->spanStatus->selectedSpan, (Shared::Interval<unsigned int>{0u, 0u, 0}));
        ASSERT_EQ(status->timeNavigation.size(), times.size());
        for (int second = 0; second < times.size(); ++second) {
            const auto record = status->timeNavigation.value(second);
            ASSERT_TRUE(record) << "second " << second;
            const auto &time = times.at(second).second;
            EXPECT_EQ(record->firstIndex, time.get("Index").toInt());
            EXPECT_EQ(record->firstGlobalIndex, time.get("GlobalIndex").toInt());
            EXPECT_EQ(record->lastIndex, second + 1 < times.size()
                                             ? times.at(second + 1).second.get("Index").toInt() - 1
                                             : -1);
            EXPECT_DOUBLE_EQ(record->qiec,
                             time.get("Qiec")
                                 .value<CommonDRELM::Entries::Results::Space1D::SignalValueV1>()
                                 .get("Value")
                                 .toDouble());
            if (!record->voltageScopeUuid.isEmpty()) {
                EXPECT_TRUE(loader.getVoltageScopeByUuid(channel, record->voltageScopeUuid));
            }
        }
        // The blocks are chained in recorded order.
        ASSERT_EQ(status->nextPeriodBlocks.size(), 3);
        for (int block = 0; block + 1 < storedBlocks.size(); ++block)
            EXPECT_EQ(status->nextPeriodBlocks.value(storedBlocks.at(block).first),
                      storedBlocks.at(block + 1).first);
        EXPECT_TRUE(loader.getPeriodBlockByUuid(channel, storedBlocks.first().first));
        EXPECT_FALSE(loader.getPeriodBlockByUuid(7, storedBlocks.first().first));
    }
}

TEST_F(PdReplayFileLoaderTest, PeriodsComeInRecordedOrderThenEndOnceAndStartAgain)
{
    PdReplayFileLoader loader;
    ASSERT_NO_FATAL_FAILURE(load(loader));
    const RecordingFile recording(m_file);
    const QString name = m_device->identification + QStringLiteral("_#1");
    const auto storedBlocks = recording.elements(QStringLiteral("pd_replay_period_blocks"), name);
    ASSERT_EQ(storedBlocks.size(), 4);

    const auto status = loader.getChannelReplayStatus(1);
    const auto position = loader.getChannelReplayPosition(1);
    // The whole recording, seconds 0 to 12.
    status->spanStatus->selectedSpan = Shared::Interval<unsigned int>{0u, 12u, 0};
    for (int round = 0; round < 2; ++round) {
        QList<QPair<QString, int>> walked;
        while (loader.updatePeriodInformationForChannelTimePosition(status, position)) {
            walked.append({position->periodBlockUuid, position->periodIndex});
            EXPECT_EQ(position->periodCount, 12);
            ASSERT_LE(walked.size(), 48);
        }
        QList<QPair<QString, int>> expected;
        for (const auto &block : storedBlocks)
            for (int period = 0; period < 12; ++period)
                expected.append({block.first, period});
        EXPECT_EQ(walked, expected) << "round " << round;
        EXPECT_EQ(position->second, -1);
        EXPECT_FALSE(position->periodBlock);
    }

    // A selected span starts at its first second and ends with the block of its last one.
    status->spanStatus->selectedSpan = Shared::Interval<unsigned int>{3u, 6u, 0};
    const auto times = recording.values<PdTimeNavigationElementV1>(
        QStringLiteral("pd_time_navigation_element"), name);
    ASSERT_TRUE(loader.updatePeriodInformationForChannelTimePosition(status, position));
    EXPECT_EQ(position->second, 3);
    EXPECT_EQ(position->periodBlockUuid, times.at(3).second.get("PeriodBlockUuid").toString());
    EXPECT_EQ(position->periodIndex, times.at(3).second.get("PeriodOffset").toInt());
    int periods = 1;
    while (loader.updatePeriodInformationForChannelTimePosition(status, position))
        ASSERT_LE(++periods, 48);
    // Period 11 of the first block and the whole second block, which reaches second 6.
    EXPECT_EQ(periods, 13);
}

TEST_F(PdReplayFileLoaderTest, AFileOpenAlreadyOrMissingIsRefused)
{
    PdReplayFileLoader missing;
    EXPECT_FALSE(missing.setFileInformation(QFileInfo(m_device->filePath("none.pdr"))));
    EXPECT_TRUE(missing.getFileInformation().filePath().isEmpty());
    EXPECT_FALSE(missing.loadReplayFile());

    auto first = std::make_unique<PdReplayFileLoader>();
    // Refused only once the file is open.
    EXPECT_TRUE(first->setFileInformation(QFileInfo(m_file)));
    ASSERT_NO_FATAL_FAILURE(load(*first));
    EXPECT_TRUE(first->loadReplayFile());
    PdReplayFileLoader second;
    EXPECT_FALSE(second.setFileInformation(QFileInfo(m_file)));
    EXPECT_TRUE(second.getFileInformation().filePath().isEmpty());
    first.reset();
    EXPECT_TRUE(Testing::WaitUntil([&] { return second.setFileInformation(QFileInfo(m_file)); }));
}

TEST_F(PdReplayFileLoaderTest, DamagedFilesEndTheLoadingAsFailed)
{
    QFile recordingFile(m_file);
    ASSERT_TRUE(recordingFile.open(QIODevice::ReadOnly));
    const QByteArray recording = recordingFile.readAll();
    ASSERT_GT(recording.size(), 4096);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } rows[] = {{"empty", QByteArray()},
                {"no database", QByteArray(8192, 'x')},
                {"cut after the header", recording.left(100)},
                {"cut in the middle", recording.left(recording.size() / 2)}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString copy = m_device->filePath(QStringLiteral("%1.pdr").arg(row.name));
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(row.bytes), row.bytes.size());
        file.close();
        PdReplayFileLoader loader;
        ASSERT_TRUE(loader.setFileInformation(QFileInfo(copy)));
        QSignalSpy failed(&loader, &PdReplayFileLoader::fileLoadingFailed);
        loader.loadReplayFile();
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return loader.getLoadStatus() != CommonDRELM::Importer::Loading; }, 20000));
        EXPECT_EQ(loader.getLoadStatus(), CommonDRELM::Importer::LoadingFailed);
        EXPECT_EQ(failed.count(), 1);
    }
    // A database that is no recording.
    const QString other = ChangedRecordingCopy(m_file, QStringLiteral("other.pdr"), [](auto &db) {
        QSqlQuery query(db);
        return query.exec(QStringLiteral("DELETE FROM elements")) &&
               query.exec(QStringLiteral("DELETE FROM entries"));
    });
    ASSERT_FALSE(other.isEmpty());
    PdReplayFileLoader loader;
    ASSERT_TRUE(loader.setFileInformation(QFileInfo(other)));
    loader.loadReplayFile();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return loader.getLoadStatus() != CommonDRELM::Importer::Loading; }, 20000));
    EXPECT_EQ(loader.getLoadStatus(), CommonDRELM::Importer::LoadingFailed);
}

TEST_F(PdReplayFileLoaderTest, LoadingProgressStepsOncePerEntryAndPerLoaderReport)
{
    PdReplayFileLoader loader;
    QSignalSpy fileProgress(&loader, &PdReplayFileLoader::fileLoadingProgress);
    QSignalSpy indexProgress(&loader, &PdReplayFileLoader::indexBuildingProgress);
    QSignalSpy failed(&loader, &PdReplayFileLoader::fileLoadingFailed);
    ASSERT_NO_FATAL_FAILURE(load(loader));
    EXPECT_TRUE(failed.isEmpty());

    const auto entries = RecordingFile(m_file).entries();
    QSet<QString> classifications;
    for (const auto &entry : entries)
        classifications.insert(entry.first);
    int loaders = 0;
    for (const QString &classification : classifications)
        loaders += loader.getEntryMonitorsByClassification(classification).size();
    ASSERT_GT(loaders, 1);

    // Opening the storage; one step per entry while the loaders are made (entries of other
    // classifications get none); then one step per report of the loaders still loading, but
    // the last, which finishes. How many loaders report while they are made varies.
    using Stages = CommonDRELM::Importer::DeviceReplayStatusContainer;
    Stages stages;
    QList<int> expected{stages.switchStage(Stages::OpeningStorage, 1)};
    ASSERT_EQ(expected.first(), 15);
    stages.switchStage(Stages::CreatingEntryLoaders, entries.size());
    for (int made = 0; made < loaders; ++made)
        expected.append(stages.advanceInCurrentStage());
    QList<int> reported;
    for (const auto &progress : fileProgress)
        reported.append(progress.first().toInt());
    ASSERT_GE(reported.size(), expected.size());
    const int stillLoading = reported.size() - expected.size() + 1;
    EXPECT_LE(stillLoading, loaders);
    stages.switchStage(Stages::LoadingEntries, stillLoading);
    for (int report = 1; report < stillLoading; ++report)
        expected.append(stages.advanceInCurrentStage());
    EXPECT_EQ(reported, expected);
    EXPECT_LT(reported.last(), 60);

    // The index follows in the stages above 60.
    ASSERT_FALSE(indexProgress.isEmpty());
    EXPECT_GT(indexProgress.first().first().toInt(), 60);
    EXPECT_EQ(indexProgress.last().first().toInt(), 100);
}

TEST_F(PdReplayFileLoaderTest, AHeaderEntryWithTwoElementsGivesNoHeader)
{
    const QString file =
        ChangedRecordingCopy(m_file, QStringLiteral("two_headers.pdr"), [](QSqlDatabase &base) {
            return CopyElementsOfClassification(base, QStringLiteral("pd_replay_header"),
                                                QVariant());
        });
    ASSERT_FALSE(file.isEmpty());
    PdReplayFileLoader loader;
    QSignalSpy failed(&loader, &PdReplayFileLoader::fileLoadingFailed);
    ASSERT_NO_FATAL_FAILURE(open(loader, file));
    EXPECT_TRUE(failed.isEmpty());
    ASSERT_EQ(loader.getEntryMonitorsByClassification(QStringLiteral("pd_replay_header")).size(),
              1);
    EXPECT_FALSE(loader.getHeader());
    EXPECT_TRUE(loader.getSerialNumber().isEmpty());
    EXPECT_TRUE(loader.getDeviceIdentification().isEmpty());
}

TEST_F(PdReplayFileLoaderTest, TwoGlobalNavigationEntriesGiveNoNavigation)
{
    const QString global = QStringLiteral("pd_global_navigation_element");
    const QString file = ChangedRecordingCopy(
        m_file, QStringLiteral("two_navigations.pdr"), [&global](QSqlDatabase &base) {
            QSqlQuery entry(base);
            entry.prepare(QStringLiteral(
                "INSERT INTO entries (guid, type, name, classification) SELECT ?, type, name || "
                "'_copy', classification FROM entries WHERE classification = ?"));
            entry.addBindValue(QUuid::createUuid().toString());
            entry.addBindValue(global);
            return entry.exec() && entry.numRowsAffected() == 1 &&
                   CopyElementsOfClassification(base, global, entry.lastInsertId());
        });
    ASSERT_FALSE(file.isEmpty());

    // A second reaching over every global navigation element, the recorded scopes among them.
    const RecordingFile recording(m_file);
    int scopes = 0;
    for (const auto &entry : recording.entries())
        if (entry.first == QLatin1String("pd_replay_voltage_scope"))
            scopes += recording.elements(entry.first, entry.second).size();
    ASSERT_GT(scopes, 0);
    const auto wholeRecording = [] {
        auto navigation = std::make_shared<CommonDRELM::Importer::ChannelTimeNavigation>();
        navigation->second = 0;
        navigation->firstGlobalIndex = 0;
        navigation->lastGlobalIndex = std::numeric_limits<int>::max();
        return navigation;
    };
    GlobalNavigationProbe single;
    ASSERT_NO_FATAL_FAILURE(load(single));
    const auto singleStatus = single.getChannelReplayStatus(0);
    const auto navigation = wholeRecording();
    EXPECT_TRUE(single.extractGlobalNavigationInformation(singleStatus, navigation));
    EXPECT_FALSE(navigation->voltageScopeUuid.isEmpty());
    EXPECT_FALSE(single.extractGlobalNavigationInformation(nullptr, navigation));
    EXPECT_FALSE(single.extractGlobalNavigationInformation(singleStatus, nullptr));

    GlobalNavigationProbe doubled;
    ASSERT_NO_FATAL_FAILURE(load(doubled, file));
    ASSERT_EQ(doubled.getEntryMonitorsByClassification(global).size(), 2);
    const auto untouched = wholeRecording();
    EXPECT_FALSE(
        doubled.extractGlobalNavigationInformation(doubled.getChannelReplayStatus(0), untouched));
    EXPECT_TRUE(untouched->voltageScopeUuid.isEmpty());
    EXPECT_TRUE(untouched->actions.isEmpty());
}

TEST_F(PdReplayFileLoaderTest, AChannelsConfigurationChangesComeBackForThatChannelOnly)
{
    const QString file = m_device->filePath(QStringLiteral("changes.pdr"));
    m_device->start(file);
    ASSERT_TRUE(m_device->waitForStatus(QStringLiteral("recording_active")));
    const auto channelPath = [this](const int &channel, const QString &name) {
        return ModulesPath(m_device->context, {QStringLiteral("pd"), QStringLiteral("devices"),
                                               m_device->identification, QStringLiteral("channels"),
                                               QString::number(channel), name});
    };
    const QString shifted = channelPath(1, QStringLiteral("phase_shift"));
    ASSERT_TRUE(WriteAttribute(shifted, 30));
    m_device->feed(2);
    ASSERT_TRUE(m_device->waitForRecordedBlocks(file, 2));
    // Notifications of two attributes come in either order: the stop waits for the change to be
    // in the file (after the channel's "recording_active").
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return RecordingFile(file)
                       .elements(QStringLiteral("pd_replay_action"),
                                 m_device->identification + QStringLiteral("_#1"))
                       .size() >= 2;
        },
        20000));
    m_device->command(QStringLiteral("{\"start\":false}"));
    ASSERT_TRUE(m_device->waitForStatus(QStringLiteral("recording_inactive")));

    GlobalNavigationProbe loader;
    ASSERT_NO_FATAL_FAILURE(load(loader, file));
    QHash<int, QHash<QString, QVariant>> changes;
    for (const int channel : {0, 1}) {
        auto navigation = std::make_shared<CommonDRELM::Importer::ChannelTimeNavigation>();
        navigation->firstGlobalIndex = 0;
        navigation->lastGlobalIndex = std::numeric_limits<int>::max();
        ASSERT_TRUE(loader.extractGlobalNavigationInformation(
            loader.getChannelReplayStatus(channel), navigation));
        changes.insert(channel, navigation->actions);
    }
    EXPECT_EQ(changes.value(1).value(shifted).toInt(), 30);
    EXPECT_FALSE(changes.value(0).contains(shifted));
    EXPECT_FALSE(changes.value(0).contains(channelPath(0, QStringLiteral("phase_shift"))));
}

TEST_F(PdReplayFileLoaderTest, TheEndOfTheBlockChainOrOfTheSpanResetsThePosition)
{
    PdReplayFileLoader loader;
    ASSERT_NO_FATAL_FAILURE(load(loader));
    const auto status = loader.getChannelReplayStatus(0);
    const auto position = loader.getChannelReplayPosition(0);
    const struct
    {
        const char *name;
        unsigned int begin;
        unsigned int end;
    } spans[] = {{"last block without successor", 0u, 12u}, {"span ends before a block", 3u, 6u}};
    for (const auto &span : spans) {
        SCOPED_TRACE(span.name);
        status->spanStatus->selectedSpan = Shared::Interval<unsigned int>{span.begin, span.end, 0};
        int periods = 0;
        while (loader.updatePeriodInformationForChannelTimePosition(status, position))
            ASSERT_LE(++periods, 48);
        EXPECT_GT(periods, 12);
        EXPECT_EQ(position->second, -1);
        EXPECT_EQ(position->navigationIndex, -1);
        EXPECT_EQ(position->globalIndex, -1);
        EXPECT_TRUE(position->periodBlockUuid.isEmpty());
        EXPECT_EQ(position->periodIndex, 0);
        EXPECT_FALSE(position->periodBlock);
        EXPECT_EQ(position->periodCount, 0);
        // The next step starts the span again.
        ASSERT_TRUE(loader.updatePeriodInformationForChannelTimePosition(status, position));
        EXPECT_EQ(position->second, int(span.begin));
        *position = CommonDRELM::Importer::ChannelTimePosition();
    }
}

TEST_F(PdReplayFileLoaderTest, ABlockThatDoesNotReadIsPassedOverInTheReplay)
{
    const RecordingFile recording(m_file);
    const QString name = m_device->identification + QStringLiteral("_#1");
    const auto storedBlocks = recording.elements(QStringLiteral("pd_replay_period_blocks"), name);
    ASSERT_EQ(storedBlocks.size(), 4);
    const QString broken = storedBlocks.at(1).first;
    const QString copy =
        ChangedRecordingCopy(m_file, QStringLiteral("broken-block.pdr"), [&](auto &db) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("UPDATE elements SET data = ? WHERE guid = ?"));
            query.addBindValue(QByteArray("not a block"));
            query.addBindValue(broken);
            return query.exec() && query.numRowsAffected() == 1;
        });
    ASSERT_FALSE(copy.isEmpty());
    PdReplayFileLoader loader;
    ASSERT_NO_FATAL_FAILURE(load(loader, copy));
    const auto status = loader.getChannelReplayStatus(1);
    const auto position = loader.getChannelReplayPosition(1);
    status->spanStatus->selectedSpan = Shared::Interval<unsigned int>{0u, 12u, 0};
    QStringList walked;
    while (loader.updatePeriodInformationForChannelTimePosition(status, position)) {
        if (walked.isEmpty() || walked.last() != position->periodBlockUuid)
            walked.append(position->periodBlockUuid);
        ASSERT_LE(walked.size(), 4);
    }
    EXPECT_EQ(walked, (QStringList{storedBlocks.at(0).first, storedBlocks.at(2).first,
                                   storedBlocks.at(3).first}));
}

} // namespace TrastorTests
