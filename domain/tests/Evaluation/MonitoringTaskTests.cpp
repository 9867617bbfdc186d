// The monitoring tasks: the layout entries of PD devices, a device's GPIO and temperature, and the
// copier of pattern settings.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/DeviceLayoutEntryIdentifier.h>
#include <CommonDRELM/Tasks/DeviceGPIOMonitoringTask.h>
#include <CommonDRELM/Tasks/DeviceTemperatureMonitoringTask.h>
#include <CommonDRELM/Tasks/PDChannelPatternMonitoringTask.h>
#include <CommonDRELM/Tasks/PDDeviceMonitoringTask.h>

#include <Utilities/Layout/LayoutInstanceList.h>
#include <Utilities/NotificationWrapper.h>

#include <Testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QRegExp>
#include <QTemporaryDir>

#include <memory>

namespace TrastorTests {
namespace {

using CommonDRELM::Tasks::DeviceGPIOMonitoringTask;
using CommonDRELM::Tasks::DeviceTemperatureMonitoringTask;
using CommonDRELM::Tasks::PDChannelPatternMonitoringTask;
using CommonDRELM::Tasks::PDDeviceMonitoringTask;

constexpr const char *MonitoredLayoutName = "pdlayout";
// The task puts the separator in itself: device A with channel index 0 becomes "pfx_A#0".
constexpr const char *MonitoredEntryPrefix = "pfx";
// One entry per channel: identifier template id + "#" + channel index; the name shows the
// other placeholders.
constexpr const char *MonitoredEntryTemplate =
    R"({"%TEMPLATE_ID%": {"tag": "%CHANNEL_INDEX%", "order": %CHANNEL_NUMBER%,
        "name": {"default": "%DEVICE_IDENTIFICATION% %SERIAL% %CHANNEL_NUMBER% %RECORDING_REPLAY_INFORMATION_ELEMENT%"}}})";

// Lets a test set the same path repeatedly: the first call creates the attribute and later ones
// write it.
bool SetMonitoredAttribute(const QString &path, const QVariant &value)
{
    return AttributeExists(path) ? WriteAttribute(path, value) : CreateAttribute(path, value);
}

// An existing file is replaced, and a short write counts as a failure just like a file that cannot
// be opened.
bool WriteMonitoringFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

// A live layout of the PD application below a modules context of its own, with the template
// file in a temporary folder; counts the entries added to the layout.
class MonitoredLayout
{
public:
    explicit MonitoredLayout(const QByteArray &templateText = MonitoredEntryTemplate)
        : context(NewModulesContext(QStringLiteral("pd_monitoring")))
        , list(new Utilities::Layout::LayoutInstanceList(context, MonitoredLayoutName),
               [](Utilities::Layout::LayoutInstanceList *object) { object->deleteLater(); })
    {
        templateFile = folder.filePath("entry.json");
        WriteMonitoringFile(templateFile, templateText);
        // The receiver is the context of the connection, so the counting ends with this object
        // even though the list itself is deleted later. Every addition counts, also that of an
        // entry which was there before, so a needless second addition shows up in the number.
        QObject::connect(list.get(), &Utilities::Layout::LayoutInstanceList::newEntryAdded,
                         &receiver, [this] { ++addRequests; });
    }

    QString path(const QStringList &elements) const { return ModulesPath(context, elements); }

    // A device without gating status: an attribute made just before the task watches it may
    // still report its creation to the task, which would show the entry of channel index 1.
    void publishDevice(const QString &device, int channels, bool replay = false)
    {
        const QStringList devicePath{"pd", "devices", device};
        // The assertions return from this function only; the calling test goes on and fails in its
        // later waits.
        ASSERT_TRUE(
            SetMonitoredAttribute(path(devicePath + QStringList{"is_replay_device"}), replay));
        ASSERT_TRUE(
            SetMonitoredAttribute(path(devicePath + QStringList{"number_of_channels"}), channels));
        // The serial number differs from the device name (device A has "S-A"), so a test can tell
        // which of the two an identifier or a name was built from.
        ASSERT_TRUE(
            SetMonitoredAttribute(path(devicePath + QStringList{"serial_number"}), "S-" + device));
    }
    QString gatingPath(const QString &device, int channel) const
    {
        // The gating status lies below "evaluation", apart from the device attributes that
        // publishDevice() sets.
        return path({"pd", "evaluation", "devices", device, "channels", QString::number(channel),
                     "gating_status"});
    }
    bool setAvailable(const QString &devices)
    {
        // The device names are separated by semicolons. The attribute does not exist until the
        // first call, so a task made before it starts without devices.
        return SetMonitoredAttribute(path({"pd", "devices", "available"}), devices);
    }

    std::unique_ptr<PDDeviceMonitoringTask> makeTask(const QJsonObject &options)
    {
        return std::make_unique<PDDeviceMonitoringTask>(context, MonitoredLayoutName, templateFile,
                                                        MonitoredEntryPrefix, options);
    }

    // Sorted: the layout takes the entries in the order in which their writes complete.
    QStringList identifiers() const
    {
        QStringList result;
        for (const auto &entry : list->entries())
            result << entry->getIdentification();
        result.sort();
        return result;
    }
    Shared::Layout::LayoutApplicationEntryConstPtr entry(const QString &identifier) const
    {
        // Null means that the layout has no such entry; callers check for it before they use the
        // result.
        for (const auto &entry : list->entries())
            if (entry->getIdentification() == identifier)
                return entry;
        return nullptr;
    }
    bool waitForIdentifiers(const QStringList &expected) const
    {
        // The whole list is compared, so an extra entry fails too, and the expected identifiers
        // must be given in sorted order.
        return Testing::WaitUntil([&] { return identifiers() == expected; });
    }

    QTemporaryDir folder;
    QString templateFile;
    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    std::shared_ptr<Utilities::Layout::LayoutInstanceList> list;
    QObject receiver;
    int addRequests = 0;
};

// Lets what is on its way reach the layout, for cases that expect nothing more to happen.
void SettleLayout()
{
    // The condition never holds, so this takes the full 200 ms.
    Testing::WaitUntil([] { return false; }, 200);
}

class DeviceMonitoringTaskTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a repository.
    void SetUp() override { ASSERT_TRUE(ConfigurationRepositoryLoaded()); }
    void TearDown() override
    {
        // The layout lists are released with deleteLater() when the locals of a test go, which is
        // before this call. Sending the pending deletions now keeps a list from living on into the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Testing::LogCapture capture;
};

TEST_F(DeviceMonitoringTaskTest, EntriesFollowTheAvailableDevices)
{
    MonitoredLayout layout;
    layout.publishDevice("A", 2);
    layout.publishDevice("B", 4);
    // A device without channels is available like the others but must not yield an entry.
    layout.publishDevice("Z", 0);
    // The task is made after the devices are published and before any is available, so each change
    // of the list below is seen by a running task.
    const auto task = layout.makeTask({{"live", true}});

    ASSERT_TRUE(layout.setAvailable("A"));
    ASSERT_TRUE(layout.waitForIdentifiers({"pfx_A#0", "pfx_A#1"}));

    // The empty item between the two semicolons must be skipped, and A, still in the list, must
    // keep its entries.
    ASSERT_TRUE(layout.setAvailable("A;;B;Z"));
    ASSERT_TRUE(layout.waitForIdentifiers(
        {"pfx_A#0", "pfx_A#1", "pfx_B#0", "pfx_B#1", "pfx_B#2", "pfx_B#3"}));
    for (int channel = 0; channel < 4; ++channel) {
        SCOPED_TRACE(channel);
        const auto entry = layout.entry("pfx_B#" + QString::number(channel));
        ASSERT_NE(entry, nullptr);
        // The placeholders in turn: device, serial number, channel number counted from 1, and the
        // element for a live device. Channel index 0 of B gives "B S-B 1 PDRecordControl".
        EXPECT_EQ(entry->getNameTranslation("en_US"),
                  QString("B S-B %1 PDRecordControl").arg(channel + 1));
        EXPECT_EQ(entry->getOrder(), channel + 1);
    }

    ASSERT_TRUE(layout.setAvailable("B;Z"));
    ASSERT_TRUE(layout.waitForIdentifiers({"pfx_B#0", "pfx_B#1", "pfx_B#2", "pfx_B#3"}));
    SettleLayout();
    // Two entries for A and four for B. A higher number would mean that entries of a device that
    // stayed were added again.
    EXPECT_EQ(layout.addRequests, 6);
}

// The calibration entry of each channel is named so that the channel control's query finds it.
TEST_F(DeviceMonitoringTaskTest, CalibrationEntriesAreFoundByTheCalibrationQuery)
{
    MonitoredLayout layout(R"({"%TEMPLATE_ID%": {"tag": "%CHANNEL_INDEX%", "order": 1},
        "%CALIBRATION_TEMPLATE_ID%": {"tag": "%CHANNEL_INDEX%", "order": 2}})");
    layout.publishDevice("A", 2);
    const auto task = layout.makeTask({{"live", true}});
    ASSERT_TRUE(layout.setAvailable("A"));
    // Two channels with two templates each make four entries.
    ASSERT_TRUE(Testing::WaitUntil([&] { return layout.identifiers().size() == 4; }));
    const QStringList identifiers = layout.identifiers();
    for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel);
        // The pattern is built from the serial number and the channel index, not from the device
        // name, and is matched as a wildcard against the whole identifier.
        const QRegExp query(CommonDRELM::CalibrationLayoutEntryPattern("S-A", channel),
                            Qt::CaseSensitive, QRegExp::Wildcard);
        QStringList found;
        for (const QString &identifier : identifiers) {
            if (query.exactMatch(identifier))
                found << identifier;
        }
        // Exactly one match per channel: neither the plain entry "pfx_A#0" nor the calibration
        // entry of the other channel may fit the pattern.
        EXPECT_EQ(found, QStringList{QString("pfxCalibration_S-A#%1").arg(channel)});
    }
    ASSERT_TRUE(layout.setAvailable(""));
    // The calibration entries must go as well, although their identifiers hold the serial number
    // and not the device name.
    EXPECT_TRUE(layout.waitForIdentifiers({}));
}

// One device name is the beginning of the other, so a removal that compared only the start of the
// identifier would take the entry of A12 along with that of A1.
TEST_F(DeviceMonitoringTaskTest, LeavingDeviceRemovesTheEntriesOfExactlyThatDevice)
{
    MonitoredLayout layout;
    layout.publishDevice("A1", 1);
    layout.publishDevice("A12", 1);
    const auto task = layout.makeTask({{"live", true}});
    ASSERT_TRUE(layout.setAvailable("A1;A12"));
    // An entry of the device that some other part added.
    ASSERT_TRUE(
        WriteAttribute(layout.path({"layouts", MonitoredLayoutName, "layout", "entries", "add"}),
                       R"({"other_A1": {"tag": "5", "order": 9}})"));
    // The two entries of the task and the one added by hand.
    ASSERT_TRUE(Testing::WaitUntil([&] { return layout.identifiers().size() == 3; }));

    ASSERT_TRUE(layout.setAvailable("A12"));
    // The entry "other_A1" goes as well: what counts is the device in the identifier, not the
    // prefix of the task.
    ASSERT_TRUE(layout.waitForIdentifiers({"pfx_A12#0"}));
    SettleLayout();
    // Checked again after a pause, since a removal still on its way could take the remaining entry
    // later.
    EXPECT_EQ(layout.identifiers(), QStringList{"pfx_A12#0"});
}

TEST_F(DeviceMonitoringTaskTest, GatingInUseHidesTheEntryOfChannelIndexOne)
{
    MonitoredLayout layout;
    layout.publishDevice("A", 3);
    const auto task = layout.makeTask({{"live", true}});
    ASSERT_TRUE(layout.setAvailable("A"));
    ASSERT_TRUE(layout.waitForIdentifiers({"pfx_A#0", "pfx_A#1", "pfx_A#2"}));

    // Whichever channel reports: the entry of channel index 1 follows.
    const struct
    {
        // Each row gives the status to write, the channel index that reports it, and whether the
        // entry of channel index 1 is expected afterwards.
        const char *status;
        int channel;
        bool shown;
    } rows[] = {
        {"active", 2, false},   {"deactivated", 2, true},         {"enabled", 0, false},
        {"no status", 0, true}, {"active_and_enabled", 1, false}, {"unknown", 1, true},
    };
    // The rows build on each other and alternate between hidden and shown, so each wait needs a
    // real change and cannot pass on the state left by the row before.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.status);
        // The first status of a channel creates its attribute and the second one overwrites it, so
        // both ways of reporting are covered.
        ASSERT_TRUE(SetMonitoredAttribute(layout.gatingPath("A", row.channel), row.status));
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return layout.identifiers().contains("pfx_A#1") == row.shown; }));
    }
    const auto entry = layout.entry("pfx_A#1");
    ASSERT_NE(entry, nullptr);
    // The entry was removed and added again three times by now and must still carry the name it
    // had at first.
    EXPECT_EQ(entry->getNameTranslation("en_US"), "A S-A 2 PDRecordControl");

    // A shown entry is not added again.
    ASSERT_TRUE(SetMonitoredAttribute(layout.gatingPath("A", 0), "deactivated"));
    SettleLayout();
    // Three entries at the start and three returns of the hidden one. The last status found the
    // entry shown and added nothing.
    EXPECT_EQ(layout.addRequests, 6);
}

TEST_F(DeviceMonitoringTaskTest, OptionsSelectLiveAndReplayDevices)
{
    const struct
    {
        const char *name;
        QJsonObject options;
        bool templatePresent;
        QStringList identifiers;
    } rows[] = {
        {"live", {{"live", true}}, true, {"pfx_L#0"}},
        {"replay", {{"replay", true}}, true, {"pfx_R#0"}},
        {"both", {{"live", true}, {"replay", true}}, true, {"pfx_L#0", "pfx_R#0"}},
        {"none", {}, true, {}},
        {"without template", {{"live", true}, {"replay", true}}, false, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a layout in a modules context of its own, so no entries or devices carry
        // over from the row before.
        MonitoredLayout layout;
        // Removed before the task is made, so the task never finds a template.
        if (!row.templatePresent)
            QFile::remove(layout.templateFile);
        layout.publishDevice("L", 1);
        layout.publishDevice("R", 1, true);
        const auto task = layout.makeTask(row.options);
        ASSERT_TRUE(layout.setAvailable("L;R"));
        // Where no entries are expected this holds at once; only the pause after it gives a wrong
        // entry the time to appear.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return layout.identifiers().size() == row.identifiers.size(); }));
        SettleLayout();
        EXPECT_EQ(layout.identifiers(), row.identifiers);
        // Rows without the replay entry skip this check. Where it exists, its name must show the
        // replay element in place of the record one.
        if (const auto replayEntry = layout.entry("pfx_R#0")) {
            EXPECT_EQ(replayEntry->getNameTranslation("en_US"), "R S-R 1 PDReplayControl");
        }
    }
}

class DeviceStateTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        // Each test gets a context of its own, so the attribute names below can repeat from test
        // to test.
        context = NewModulesContext(QStringLiteral("device_state"));
        ASSERT_TRUE(folder.isValid());
    }

    QString path(const QString &key) const { return ModulesPath(context, {key}); }

    // The sensor files with the given contents; a null text leaves the file out.
    void writeSensor(const char *raw, const char *offset, const char *scale)
    {
        const QList<QPair<const char *, const char *>> files{
            {"in_temp0_raw", raw}, {"in_temp0_offset", offset}, {"in_temp0_scale", scale}};
        for (const auto &[name, content] : files) {
            const QString file = folder.filePath(name);
            // Removed first, so that a file left by an earlier call does not stand in for one that
            // is to be missing.
            QFile::remove(file);
            if (content) {
                ASSERT_TRUE(WriteMonitoringFile(file, content));
            }
        }
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    QTemporaryDir folder;
    Testing::LogCapture capture;
};

// The task appends the sensor folder, so a test can tell the warnings for its own folder from
// others.
constexpr const char *TemperatureWarning =
    "DeviceTemperatureMonitoringTask::readTemperature() failed to read raw data from: ";

TEST_F(DeviceStateTaskTest, TemperatureIsReadFromTheSensorFiles)
{
    ASSERT_TRUE(CreateAttribute(path("temperature"), QVariant()));
    // The two kinds of failure differ. A missing file or folder sets the temperature to 0 and logs
    // a warning, while a text that is no number leaves the caller's value alone and logs nothing.
    const struct
    {
        const char *name;
        const char *raw, *offset, *scale;
        bool folderPresent;
        bool ok;
        // The good row works out as (raw + offset) * scale / 1000: (2500 - 2219) * 123 / 1000 =
        // 34.563. The line ends in the files do not matter.
        double temperature;
        bool warned;
    } rows[] = {
        {"sensor", "2500\n", "-2219\n", "123.0\n", true, true, 34.563, false},
        {"no folder", "2500", "-2219", "123.0", false, false, 0.0, true},
        {"no raw", nullptr, "-2219", "123.0", true, false, 0.0, true},
        {"no scale", "2500", "-2219", nullptr, true, false, 0.0, true},
        {"raw no number", "hot", "-2219", "123.0", true, false, 99.0, false},
        {"scale no number", "2500", "-2219", "", true, false, 99.0, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeSensor(row.raw, row.offset, row.scale);
        const QString sensorFolder = row.folderPresent ? folder.path() : folder.filePath("absent");
        // The long interval keeps repeated polls out of the test, which calls readTemperature()
        // itself.
        const DeviceTemperatureMonitoringTask task(context, sensorFolder, 3600000);
        // Cleared after the task is made, so only what is logged from here on counts for the row.
        capture.clear();
        // A value that no row computes: if it is still there after the call, the task did not
        // touch it.
        double temperature = 99.0;
        EXPECT_EQ(task.readTemperature(temperature), row.ok);
        EXPECT_NEAR(temperature, row.temperature, 1e-9);
        EXPECT_EQ(capture.contains(TemperatureWarning + sensorFolder), row.warned);
    }
}

TEST_F(DeviceStateTaskTest, EveryTemperaturePollIsPublished)
{
    writeSensor("2500", "-2219", "123.0");
    ASSERT_TRUE(CreateAttribute(path("temperature"), 0.0));
    // With an interval this short, the file changes below are picked up by later polls of the same
    // task.
    const DeviceTemperatureMonitoringTask task(context, folder.path(), 20);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return qAbs(ReadAttribute(path("temperature")).toDouble() - 34.563) < 1e-9; }));

    // Gives (3219 - 2219) * 50 / 1000 = 50.
    writeSensor("3219", "-2219", "50");
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return qFuzzyCompare(ReadAttribute(path("temperature")).toDouble(), 50.0); }));

    // A missing file publishes an invalid value and warns at every poll.
    writeSensor("3219", "-2219", nullptr);
    EXPECT_TRUE(Testing::WaitUntil([&] { return !ReadAttribute(path("temperature")).isValid(); }));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        int warnings = 0;
        for (const auto &message : capture.messages())
            warnings += message.level == Shared::Logging::WARNING &&
                        message.text == TemperatureWarning + folder.path();
        // Two equal warnings show that the task goes on polling after a failure and reports it
        // each time.
        return warnings >= 2;
    }));
}

TEST_F(DeviceStateTaskTest, GpioIsPublishedOnEveryChange)
{
    // The published values leave out repeats: 5, 5, 7 gives 5 and 7. In the second row the leading
    // reads with all bits set are not published, so 3 comes first.
    const struct
    {
        const char *name;
        QList<unsigned int> reads;
        QList<unsigned int> published;
    } rows[] = {
        {"edges", {5, 5, 7}, {5, 7}},
        {"all bits first", {0xFFFFFFFFu, 0xFFFFFFFFu, 3}, {3}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto gpioContext = NewModulesContext(QStringLiteral("gpio"));
        const QString gpio = ModulesPath(gpioContext, {"gpio"});
        QList<unsigned int> published;
        // Set up before the attribute exists, so that the creation itself reaches the handler and
        // can be waited for.
        Utilities::NotificationWrapper watcher(gpio, true, true);
        watcher.connectUpdateHandler<unsigned int>(
            [&published](const unsigned int &value) { published << value; });
        // The creation is reported too: wait for it, so that only the task's writes follow.
        ASSERT_TRUE(CreateAttribute(gpio, 0u));
        ASSERT_TRUE(Testing::WaitUntil([&] { return published == QList<unsigned int>{0}; }));
        // Drops the 0 of the creation; the list then holds only what the task writes.
        published.clear();
        // Reads run through the list and then repeat its last value.
        int reads = 0;
        // The index stops at the last element while the count goes on: for 5, 5, 7 the fourth read
        // gives 7 again.
        const auto reader = [&] { return row.reads.at(qMin(reads++, row.reads.size() - 1)); };

        // Declared after the reader and its counter, so it is destroyed before them and cannot
        // call a reader that is gone.
        const DeviceGPIOMonitoringTask task(gpioContext, reader, 5);
        // For three listed reads this waits for at least six, so the last value was read several
        // times and a repeated publication would have had its chance.
        ASSERT_TRUE(Testing::WaitUntil([&] { return reads > row.reads.size() + 2; }));
        ASSERT_TRUE(Testing::WaitUntil([&] { return published.size() >= row.published.size(); }));
        // Waits 100 ms for late notifications before the exact comparison.
        Testing::WaitUntil([] { return false; }, 100);
        EXPECT_EQ(published, row.published);
        EXPECT_EQ(ReadAttribute(gpio).toUInt(), row.published.last());
    }
}

TEST_F(DeviceStateTaskTest, PatternSettingsAreCopiedToEveryTarget)
{
    const QString scale = path("axis_maximum");
    const QString symmetric = path("symmetric_axis");
    // The first two targets share one source, and the third has another one of a different type.
    const QStringList targets{path("pattern_scale_y"), path("pattern_scale_y_copy"),
                              path("bipolar")};
    ASSERT_TRUE(CreateAttribute(scale, 100.0));
    ASSERT_TRUE(CreateAttribute(symmetric, false));
    for (const QString &target : targets)
        ASSERT_TRUE(CreateAttribute(target, QVariant()));

    // One task handles all three copies, each registered by its own call.
    PDChannelPatternMonitoringTask task(nullptr);
    task.monitorPatternProperty(scale, targets.at(0));
    task.monitorPatternProperty(scale, targets.at(1));
    task.monitorPatternProperty(symmetric, targets.at(2));

    // Both sources change after the registration, and the new values differ from the initial 100.0
    // and false, so a target can match only through a copied change.
    ASSERT_TRUE(WriteAttribute(scale, 250.5));
    ASSERT_TRUE(WriteAttribute(symmetric, true));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return ReadAttribute(targets.at(0)) == QVariant(250.5) &&
               ReadAttribute(targets.at(1)) == QVariant(250.5) &&
               ReadAttribute(targets.at(2)) == QVariant(true);
    }));
    ASSERT_TRUE(WriteAttribute(scale, 12.0));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return ReadAttribute(targets.at(0)) == QVariant(12.0) &&
               ReadAttribute(targets.at(1)) == QVariant(12.0);
    }));
    // A second change of the scale leaves the target of the other source as it was.
    EXPECT_EQ(ReadAttribute(targets.at(2)), QVariant(true));
}

} // namespace
} // namespace TrastorTests
