// Replay through the importer: an evaluated fake PD device is recorded in real time into a
// temporary data folder once, and every case opens the file again, selects spans and takes its
// periods and voltage scopes; the overview providers draw the loaded recording.
#include "Recording/RecordingTestSupport.h"
#include "Storages/SqliteTestStorage.h"

#include <CommonDRELM/Entries/Recording/PdReplayActionV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h>
#include <CommonDRELM/Entries/Recording/PdTimeNavigationElementV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Importer/PdReplayEntryLoader.h>
#include <CommonDRELM/Importer/PdReplayFileLoader.h>
#include <CommonDRELM/Importer/PdReplayImporter.h>
#include <CommonDRELM/SeriesDataProvider/ActionOverviewAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/QtUtOverviewAppDataProvider.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

#include <Testing/Helpers.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace TrastorTests {
namespace {

using CommonDRELM::Entries::Recording::PdTimeNavigationElementV1;
using CommonDRELM::Entries::Results::Space2D::PeriodBlockV1;
using CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr;
using CommonDRELM::Importer::PdReplayFileLoader;
using CommonDRELM::Importer::PdReplayImporter;
using Span = Shared::Interval<unsigned int>;

// The property holds a whole SignalValueV1 entry rather than a number, so the variant is unpacked
// first and the figure is read from that entry's own "Value".
double ReplayQiecOf(const PdTimeNavigationElementV1 &time)
{
    return time.get("Qiec")
        .value<CommonDRELM::Entries::Results::Space1D::SignalValueV1>()
        .get("Value")
        .toDouble();
}

// A null pointer reads as -1, so a missing period shows up as a mismatch in a compared list of
// start times instead of ending the test run.
qint64 ReplayStartOf(const PeriodV2Ptr &period)
{
    return period ? period->get("StartTime").toLongLong() : -1;
}

} // namespace

// The recording is made once because it takes real time, and the cases share it through the static
// members. Loader and importer are made anew for each case: the loader keeps the spans and speed
// factors of the channels, so a shared one would carry a selection from one case into the next.
class PdReplayImporterTest : public ::testing::Test
{
protected:
    // 12 s of data from two evaluated channels, fed one 3 s block at a time.
    static void SetUpTestSuite()
    {
        // A failed assertion leaves this function at once. If the storage is missing, s_device
        // stays null and the check in SetUp stops each case before it touches the device.
        ASSERT_TRUE(SqliteStorageLoaded());
        s_device = new RecordingDevice(QStringLiteral("replay_import"), 2);
        ASSERT_TRUE(s_device->evaluate());
        s_file = s_device->filePath(QStringLiteral("import.pdr"));
        s_device->start(s_file);
        ASSERT_TRUE(s_device->waitForStatus(QStringLiteral("recording_active")));
        s_device->feed(4, true);
        // Four blocks of 3 s make the "12" waited for here. The lambda needs no capture because
        // s_device is static.
        ASSERT_TRUE(Testing::WaitUntil(
            [] {
                return ReadAttribute(s_device->recordingPath(
                                         QStringLiteral("recording_file_duration_changed")))
                           .toString() == QLatin1String("12");
            },
            20000));
        // The announced duration and the blocks in the file are waited for separately, and the
        // stop command follows only after both. The cases count on exactly four blocks, so
        // stopping earlier could leave them with fewer.
        ASSERT_TRUE(s_device->waitForRecordedBlocks(s_file, 4));
        s_device->command(QStringLiteral("{\"start\":false}"));
        // Waiting for the inactive status keeps the first case from opening the file while the
        // device is still recording.
        ASSERT_TRUE(s_device->waitForStatus(QStringLiteral("recording_inactive")));
    }
    static void TearDownTestSuite()
    {
        // Deleting a null pointer does nothing, so this also holds when the setup ended before the
        // device was made.
        delete s_device;
        s_device = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_device);
        m_loader = std::make_shared<PdReplayFileLoader>();
        // The loader of the case before may still be closing the file.
        ASSERT_TRUE(
            Testing::WaitUntil([&] { return m_loader->setFileInformation(QFileInfo(s_file)); }));
    }
    void TearDown() override
    {
        // The importer shares ownership of the loader, so it goes first; the second reset then
        // gives up the fixture's own reference with no importer left using it.
        m_importer.reset();
        m_loader.reset();
    }

    // The importer of the loaded and indexed recording.
    void open()
    {
        // The order matters: parsing starts a load that finishes later, the wait sees it reach
        // Loaded, and only then can the index be built. Spans and periods are refused until that
        // last step. An assertion that fails here returns from open() alone, which is why the
        // cases wrap the call in ASSERT_NO_FATAL_FAILURE.
        m_importer = std::make_unique<PdReplayImporter>(m_loader);
        ASSERT_TRUE(m_importer->parseReplayFile());
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return m_loader->getLoadStatus() == CommonDRELM::Importer::Loaded; }, 20000));
        ASSERT_TRUE(m_loader->buildReplayFileIndex());
    }
    QString channelName(const int &channel) const
    {
        return s_device->identification + QStringLiteral("_#") + QString::number(channel);
    }
    // The recorded span in whole seconds: that of the overview's time stamps, or the last recorded second when the recording
    // goes on beyond it.
    unsigned int recordedSeconds(const int &channel) const
    {
        // Read from the file itself and not through the importer, so the expected span does not
        // depend on the code under test.
        const auto stamps = RecordingFile(s_file).timeStamps(
            QStringLiteral("pd_replay_qtut_overview"), channelName(channel));
        const auto range = std::minmax_element(stamps.cbegin(), stamps.cend());
        // Minimum and maximum are searched, so the stamps need not be sorted. The emptiness check
        // comes before either iterator is dereferenced. The division drops a started second: a
        // distance of 11900 gives 11.
        const unsigned int overview =
            stamps.isEmpty() ? 0u : quint32(*range.second - *range.first) / 1000u;
        const int seconds = recordedTimes(channelName(channel)).size();
        // Seconds count from 0, so 13 entries mean a last second of 12. The inner maximum keeps an
        // empty list from turning -1 into a huge unsigned number.
        return std::max(overview, unsigned(std::max(seconds - 1, 0)));
    }
    QList<PdTimeNavigationElementV1> recordedTimes(const QString &name) const
    {
        // The position in this list serves the cases as the second itself: at(3) is taken as
        // second 3 of the recording.
        QList<PdTimeNavigationElementV1> result;
        for (const auto &time : RecordingFile(s_file).values<PdTimeNavigationElementV1>(
                 QStringLiteral("pd_time_navigation_element"), name))
            result.append(time.second);
        return result;
    }
    // The start times of the periods of the recorded blocks, block after block.
    QList<QList<qint64>> recordedPeriods(const int &channel) const
    {
        // One inner list per block is kept instead of one flat list, because a second's
        // "PeriodOffset" counts within its block.
        QList<QList<qint64>> result;
        for (const auto &block : RecordingFile(s_file).values<PeriodBlockV1>(
                 QStringLiteral("pd_replay_period_blocks"), channelName(channel))) {
            QList<qint64> starts;
            for (const auto &period : block.second.get("Periods").value<QVector<PeriodV2Ptr>>())
                starts.append(ReplayStartOf(period));
            result.append(starts);
        }
        return result;
    }
    // Takes periods until the end of the span; their start times.
    QList<qint64> replayToTheEnd(const int &channel)
    {
        // The limit of 100 ends the loop after the 101st period. A replay that never reported its
        // end would then fail the caller's comparison instead of hanging the test.
        QList<qint64> starts;
        PeriodV2Ptr period;
        while (m_importer->extractNextPeriod(channel, period)) {
            starts.append(ReplayStartOf(period));
            if (starts.size() > 100)
                break;
        }
        return starts;
    }

    static RecordingDevice *s_device;
    static QString s_file;
    // Held by shared pointer because importers keep it too; one case puts two importers on the
    // same loader.
    std::shared_ptr<PdReplayFileLoader> m_loader;
    std::unique_ptr<PdReplayImporter> m_importer;
};

RecordingDevice *PdReplayImporterTest::s_device = nullptr;
QString PdReplayImporterTest::s_file;

TEST_F(PdReplayImporterTest, ParsingFollowsTheLoaderUntilTheIndexIsBuilt)
{
    const PdReplayImporter empty(nullptr);
    EXPECT_FALSE(empty.hasValidHandle());

    PdReplayImporter importer(m_loader);
    EXPECT_TRUE(importer.hasValidHandle());
    EXPECT_EQ(importer.getLoader(), m_loader);
    // The spy is attached before parsing starts, so it also catches the first status.
    QSignalSpy progress(&importer, &PdReplayImporter::loadingProgressChanged);
    ASSERT_TRUE(importer.parseReplayFile());
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return m_loader->getLoadStatus() == CommonDRELM::Importer::Loaded; }, 20000));
    // Without an index there are no channels yet.
    Span span;
    PeriodV2Ptr period;
    EXPECT_FALSE(importer.getReplaySpan(0, span));
    EXPECT_FALSE(importer.extractNextPeriod(0, period));
    EXPECT_FALSE(importer.setReplaySpeedFactor(0, 2.0));
    ASSERT_TRUE(m_loader->buildReplayFileIndex());
    // Once built, parsing answers from the status without loading again.
    EXPECT_TRUE(importer.parseReplayFile());
    QList<int> statuses;
    for (const auto &status : progress)
        statuses.append(status.first().toInt());
    // The repeated values count as well: a status announced once too often or left out fails just
    // like a wrong order. Nothing waits between the second parse and this comparison, so all six
    // signals must have arrived by then.
    EXPECT_EQ(statuses, (QList<int>{1, 1, 2, 3, 4, 4}));
    EXPECT_EQ(m_loader->getLoadStatus(), CommonDRELM::Importer::IndexBuilt);
    EXPECT_TRUE(importer.getReplaySpan(0, span));
}

TEST_F(PdReplayImporterTest, SpansAreCutToTheRecordingAndStartAtTheirSecondsQiec)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const unsigned int full = recordedSeconds(0);
    // Recorded in real time for about 9 s, its periods last 13 s: the span reaches the last.
    const auto seconds = recordedTimes(channelName(0));
    // Thirteen entries cover the seconds 0 to 12, which is what allows the rows below to look up
    // second 3 or second full - 1 = 11 by index.
    ASSERT_EQ(seconds.size(), 13);
    ASSERT_EQ(full, 12u);
    Span span;
    EXPECT_TRUE(m_importer->getReplaySpan(0, span));
    EXPECT_EQ(span, (Span{0u, full, 0}));

    QSignalSpy qiec(m_importer.get(), &PdReplayImporter::initialQiecValueChanged);
    // The rows run in order on one importer, and a refused request leaves the span of an earlier
    // row in force, so moving a row changes what its neighbours must expect. A request of 11 to
    // 300 is cut to 11 to 12, while {0, 0} lifts the selection and brings back 0 to 12. A
    // qiecSecond of -1 means that no signal may come.
    const struct
    {
        const char *name;
        Span requested;
        bool result;
        Span inForce;
        int qiecSecond;
    } rows[] = {
        {"beyond the recording", {20u, 30u, 0}, false, {0u, full, 0}, -1},
        {"inside", {3u, 6u, 0}, true, {3u, 6u, 0}, 3},
        {"beyond keeps the selection", {20u, 30u, 0}, false, {3u, 6u, 0}, -1},
        {"empty", {6u, 3u, 0}, false, {3u, 6u, 0}, -1},
        {"reaching past the end", {full - 1, 300u, 0}, true, {full - 1, full, 0}, int(full) - 1},
        {"excluded bounds", {2u, 5u, Span::ExcludeUpper}, true, {2u, 5u, Span::ExcludeUpper}, 2},
        {"nothing selected", {0u, 0u, 0}, true, {0u, full, 0}, -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The spy collects across rows, so it is emptied for the count to belong to this request
        // alone.
        qiec.clear();
        EXPECT_EQ(m_importer->setReplaySpan(0, row.requested), row.result);
        EXPECT_TRUE(m_importer->getReplaySpan(0, span));
        EXPECT_EQ(span, row.inForce);
        if (row.qiecSecond < 0) {
            EXPECT_EQ(qiec.count(), 0);
            continue;
        }
        ASSERT_EQ(qiec.count(), 1);
        EXPECT_EQ(qiec.first().at(0).toInt(), 0);
        // The signal carries the channel and then the value, which must be the one recorded for
        // the second the span starts at, not the first of the recording.
        EXPECT_DOUBLE_EQ(qiec.first().at(1).toDouble(), ReplayQiecOf(seconds.at(row.qiecSecond)));
    }
    // The other channel keeps its whole recording.
    EXPECT_TRUE(m_importer->getReplaySpan(1, span));
    EXPECT_EQ(span, (Span{0u, recordedSeconds(1), 0}));
}

TEST_F(PdReplayImporterTest, PeriodsComeInRecordedOrderEndOnceThenStartAgain)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const auto blocks = recordedPeriods(1);
    ASSERT_EQ(blocks.size(), 4);
    const auto seconds = recordedTimes(channelName(1));
    ASSERT_EQ(seconds.size(), 13);

    // Starts at 7 so that the 0 expected below can only come from the call, which resets the
    // position even though it returns false.
    unsigned int position = 7;
    EXPECT_FALSE(m_importer->getCurrentPosition(1, position));
    EXPECT_EQ(position, 0u);
    // Second 3 lies in the first block, at its "PeriodOffset"; second 6 ends with the second
    // block, after which the third block's second lies beyond the span.
    ASSERT_TRUE(m_importer->setReplaySpan(1, {3u, 6u, 0}));
    // The offset counts the periods of the block that come before second 3. With an offset of 2,
    // mid(2) would drop the first two start times, and the whole second block follows.
    const int offset = seconds.at(3).get("PeriodOffset").toInt();
    const QList<qint64> expected = blocks.at(0).mid(offset) + blocks.at(1);
    // The second round sets no span again: the refusal that ends the first round must itself put
    // the replay back to second 3.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PeriodV2Ptr period;
        // The first period is taken alone because the position is only reported while a replay is
        // under way; its start time is joined to the rest in the comparison below.
        ASSERT_TRUE(m_importer->extractNextPeriod(1, period));
        EXPECT_TRUE(m_importer->getCurrentPosition(1, position));
        EXPECT_EQ(position, 3u);
        EXPECT_EQ(QList<qint64>{ReplayStartOf(period)} + replayToTheEnd(1), expected);
        EXPECT_FALSE(m_importer->getCurrentPosition(1, position));
    }

    // The whole recording from its very first period, in recorded order.
    ASSERT_TRUE(m_importer->setReplaySpan(1, {0u, 0u, 0}));
    const QList<qint64> whole = replayToTheEnd(1);
    ASSERT_GE(whole.size(), 24);
    // Compared over as many periods as were delivered. If more came than the four blocks hold,
    // mid() would return the shorter list and the comparison would still fail.
    EXPECT_EQ(whole,
              (blocks.at(0) + blocks.at(1) + blocks.at(2) + blocks.at(3)).mid(0, whole.size()));
}

TEST_F(PdReplayImporterTest, TheVoltageScopeStaysUntilTheReplayReachesAnotherSecond)
{
    ASSERT_NO_FATAL_FAILURE(open());
    std::shared_ptr<CommonDRELM::Entries::Results::Space2D::VoltageScopeV1> first;
    QString uuid;
    // The scope belongs to the second being replayed, so before the first period there is neither
    // a scope nor an identifier.
    EXPECT_FALSE(m_importer->extractNextVoltageScope(0, first));
    EXPECT_FALSE(m_importer->getCurrentVoltageScopeUuid(0, uuid));

    // The recorder writes a block's periods at once, so the first seconds of a block may have no
    // scope of their own (more of them on a loaded machine): the replay starts at the first
    // second from 3 on that has one.
    PeriodV2Ptr period;
    bool found = false;
    // Each try selects a new span of 3 s and takes a single period, which moves the replay to the
    // second of that start. The last start tried is 7, giving the span 7 to 10, still inside the
    // recording.
    for (unsigned int start = 3u; start < 8u && !found; ++start) {
        ASSERT_TRUE(m_importer->setReplaySpan(0, {start, start + 3u, 0}));
        ASSERT_TRUE(m_importer->extractNextPeriod(0, period));
        found = m_importer->getCurrentVoltageScopeUuid(0, uuid);
    }
    ASSERT_TRUE(found);
    QStringList recorded;
    // The scopes are stored under the device's identification and not under a channel name, unlike
    // the periods.
    for (const auto &scope : RecordingFile(s_file).elements(
             QStringLiteral("pd_replay_voltage_scope"), s_device->identification))
        recorded.append(scope.first);
    EXPECT_TRUE(recorded.contains(uuid));
    std::shared_ptr<CommonDRELM::Entries::Results::Space2D::VoltageScopeV1> second;
    // No period is taken between the two calls, so both succeed and the identifier stays the same.
    ASSERT_TRUE(m_importer->extractNextVoltageScope(0, first));
    ASSERT_TRUE(m_importer->extractNextVoltageScope(0, second));
    QString again;
    EXPECT_TRUE(m_importer->getCurrentVoltageScopeUuid(0, again));
    EXPECT_EQ(again, uuid);
}

TEST_F(PdReplayImporterTest, ChannelsOutsideTheRecordingAreRefusedAndFactorsKeptAsGiven)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // With the channels 0 and 1 recorded, 2 is the first number past the end; -1 checks the lower
    // side.
    for (const int channel : {-1, 2, 50}) {
        SCOPED_TRACE(channel);
        unsigned int position = 0;
        Span span;
        PeriodV2Ptr period;
        std::shared_ptr<CommonDRELM::Entries::Results::Space2D::VoltageScopeV1> scope;
        double factor = 0;
        EXPECT_FALSE(m_importer->getCurrentPosition(channel, position));
        EXPECT_FALSE(m_importer->getReplaySpan(channel, span));
        EXPECT_FALSE(m_importer->setReplaySpan(channel, {0u, 1u, 0}));
        EXPECT_FALSE(m_importer->extractNextPeriod(channel, period));
        EXPECT_FALSE(m_importer->extractNextVoltageScope(channel, scope));
        EXPECT_FALSE(m_importer->setReplaySpeedFactor(channel, 2.0));
        EXPECT_FALSE(m_importer->getReplaySpeedFactor(channel, factor));
    }
    // The refused calls must not have created an entry for the numbers they asked about.
    EXPECT_EQ(m_loader->getNumberOfChannels(), 2);

    // Any factor is kept as it is, in the loader's channel status that a second importer shares.
    const PdReplayImporter second(m_loader);
    for (const double factor : {0.0, -2.0, 0.5, 5.0}) {
        EXPECT_TRUE(m_importer->setReplaySpeedFactor(0, factor));
        // Starts at a value that is not among the tested factors, so an output left untouched
        // cannot pass.
        double kept = 1.0;
        EXPECT_TRUE(second.getReplaySpeedFactor(0, kept));
        EXPECT_EQ(kept, factor);
    }
    // The channel that was never set must report 1.0; starting at 0 shows that the call wrote it.
    double other = 0;
    EXPECT_TRUE(m_importer->getReplaySpeedFactor(1, other));
    EXPECT_EQ(other, 1.0);
}

TEST_F(PdReplayImporterTest, ChannelsNumberedWithAGapAreReplayedByTheirIndex)
{
    // The copy's second channel is channel 2: the recording has the channels 0 and 2.
    const QString copy =
        ChangedRecordingCopy(s_file, QStringLiteral("gap.pdr"), [](QSqlDatabase &database) {
            // The names are changed in a copy, since the other cases still read the shared
            // recording. Every entry of the second channel is renamed, so its periods, times and
            // overview stay together.
            QSqlQuery rename(database);
            EXPECT_TRUE(rename.exec(
                QStringLiteral("UPDATE entries SET name = replace(name, '_#1', '_#2')")));
            return true;
        });
    ASSERT_FALSE(copy.isEmpty());
    // The loader from SetUp already refers to the shared recording, so open() is given a new one
    // for the copy.
    m_loader = std::make_shared<PdReplayFileLoader>();
    ASSERT_TRUE(m_loader->setFileInformation(QFileInfo(copy)));
    ASSERT_NO_FATAL_FAILURE(open());
    // The count is that of the channels present, not the highest number plus one: 0 and 2 make
    // two.
    EXPECT_EQ(m_loader->getNumberOfChannels(), 2);
    Span span;
    EXPECT_TRUE(m_importer->getReplaySpan(2, span));
    // A factor of 0.0 is stored but does not hold back the periods, which the next line still
    // receives.
    EXPECT_TRUE(m_importer->setReplaySpeedFactor(2, 0.0));
    EXPECT_FALSE(replayToTheEnd(2).isEmpty());
    EXPECT_FALSE(m_importer->getReplaySpan(1, span));
}

TEST_F(PdReplayImporterTest, OverviewProvidersDrawTheLoadedRecording)
{
    using CommonDRELM::Entries::Recording::PdReplayActionV1;
    using CommonDRELM::Entries::Recording::PdReplayQtUtOverviewV1;
    namespace Providers = CommonDRELM::SeriesDataProvider;
    ASSERT_NO_FATAL_FAILURE(open());
    const RecordingFile recording(s_file);
    // The providers look their entry up by classification and name, so the name is taken from what
    // the loader holds for channel 0. Without a monitor or an entry the result is an empty string.
    const auto loadedName = [&](const QString &classification) {
        const auto loaders =
            m_loader->getEntryMonitorsByClassificationAndChannel(classification, 0);
        const auto entry = loaders.isEmpty() ? nullptr : loaders.first()->getEntry();
        return entry ? entry->getName() : QString();
    };

    Providers::QtUtOverviewAppDataProvider qtut("qtutoverview");
    ASSERT_TRUE(qtut.initializeProvider({{"classification", PdReplayQtUtOverviewV1::Category()},
                                         {"name", loadedName(PdReplayQtUtOverviewV1::Category())},
                                         {"x_property_name", "Timestamp"},
                                         {"y_property_name", "Qiec"}}));
    const auto points = recording.values<PdReplayQtUtOverviewV1>(
        QStringLiteral("pd_replay_qtut_overview"), channelName(0));
    ASSERT_GE(points.size(), 2);
    QVector<double> samples;
    // The samples arrive some time after the provider is initialized, so it is asked again until
    // it returns as many as the file has.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return qtut.getDataSamples(samples, {}) == points.size(); }));
    // The horizontal axis is relative to the earliest point, hence the smallest must be 0. An
    // empty sample vector starts the search at -1, which fails the check below.
    double smallest = samples.value(0, -1);
    for (int index = 0; index < points.size(); ++index) {
        const QPointF point = qtut.readSamplePoint(index, samples);
        smallest = std::min(smallest, point.x());
        EXPECT_DOUBLE_EQ(point.y(), points.at(index).second.get("Qiec").toDouble());
    }
    EXPECT_EQ(smallest, 0.0);

    Providers::ActionOverviewAppDataProvider actions("actions");
    ASSERT_TRUE(actions.initializeProvider({{"classification", PdReplayActionV1::Category()},
                                            {"name", loadedName(PdReplayActionV1::Category())},
                                            {"y_value", 1}}));
    const auto stamps = recording.timeStamps(QStringLiteral("pd_replay_action"), channelName(0));
    ASSERT_GE(stamps.size(), 2);
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return actions.getDataSamples(samples, {}) == stamps.size(); }));
    // An action has no measured height, so each is drawn at the configured y_value of 1, and the
    // first lies at the origin of the time axis.
    EXPECT_EQ(actions.readSamplePoint(0, samples), QPointF(0, 1));
    // Unlike the sample points, this is the recorded time stamp itself and not a distance from the
    // first.
    EXPECT_EQ(actions.getLastDataTimeStamp(), *std::max_element(stamps.cbegin(), stamps.cend()));
}

} // namespace TrastorTests
