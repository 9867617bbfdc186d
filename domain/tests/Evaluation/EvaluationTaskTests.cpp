// Evaluation tasks, the charge-over-time worker, the device evaluator's console command and the
// whole evaluation of fake PD devices through the test host.
#include "Evaluation/EvaluationTestSupport.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/Entries/Results/Space1D/FrequencyV1.h>
#include <CommonDRELM/Entries/Results/Space1D/QmaxInformationV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space1D/VoltageV1.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h>
#include <CommonDRELM/Evaluation/EvaluationDefaults.h>
#include <CommonDRELM/Evaluation/Evaluators/DeviceEvaluator.h>
#include <CommonDRELM/Evaluation/Evaluators/PdDeviceEvaluator.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>
#include <CommonDRELM/Evaluation/Processors/QtUtWorker.h>
#include <CommonDRELM/Tasks/DeviceEvaluationTask.h>
#include <CommonDRELM/Tasks/SingleChannelEvaluationTask.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/PdTestHost.h>

#include <QSet>

#include <cmath>

namespace TrastorTests {
namespace {

using CommonDRELM::Tasks::SingleChannelEvaluationTask;
namespace Space1D = CommonDRELM::Entries::Results::Space1D;
using CommonDRELM::Entries::Results::Space2D::QtUtDataV1;
using CircularDoubles = CommonDRELM::Tools::CircularBuffer<double>;

QSet<QString> WordSet(const QString &text)
{
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    return QSet<QString>(words.cbegin(), words.cend());
}

class EvaluationTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        context = NewModulesContext(QStringLiteral("pd_tasks"));
        device = Testing::UniqueName(QStringLiteral("dev"));
    }
    QString path(const QStringList &elements) const { return ModulesPath(context, elements); }
    QString channelEvaluationPath(const QString &key) const
    {
        return path({"pd", "evaluation", "devices", device, "channels", "0", key});
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    QString device;
};

TEST_F(EvaluationTaskTest, ProcessorsFollowTheUsedEvaluatorsText)
{
    ASSERT_TRUE(CreateAttribute(channelEvaluationPath("used_evaluators"), "qiec;qmax"));
    SingleChannelEvaluationTask task(context, device, 0, {});
    EXPECT_EQ(WordSet(task.getEvaluationState().processors), (QSet<QString>{"qiec", "qmax"}));
    const struct
    {
        const char *text;
        QSet<QString> processors;
    } rows[] = {
        {"qmax", {"qmax"}},
        {"", {"none"}},
        {"qiec;;qiec", {"qiec"}},
        {"no_such;other", {"none"}},
        {"frequency;qiec", {"frequency", "qiec"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_TRUE(WriteAttribute(channelEvaluationPath("used_evaluators"), QString(row.text)));
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return WordSet(task.getEvaluationState().processors) == row.processors; }));
    }
}

TEST_F(EvaluationTaskTest, ChannelRunsWhileTheDeviceIsActiveAndTheChannelEnabled)
{
    const QString active = path({"pd", "devices", device, "active"});
    const QString enabled = path({"pd", "devices", device, "channels", "0", "enabled"});
    ASSERT_TRUE(CreateAttribute(active, false));
    ASSERT_TRUE(CreateAttribute(enabled, false));
    SingleChannelEvaluationTask task(context, device, 0, {});
    EXPECT_EQ(task.getEvaluationState().processors, "none");
    EXPECT_EQ(task.getQtUtWorker()->getUpdatePeriod(),
              SingleChannelEvaluationTask::DefaultQtUtUpdatePeriod);
    const struct
    {
        bool active, enabled;
        const char *running;
    } rows[] = {{true, false, "false"}, {true, true, "true"}, {false, true, "false"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.active ? "active" : "inactive") +
                     (row.enabled ? " enabled" : " disabled"));
        ASSERT_TRUE(WriteAttribute(active, row.active));
        ASSERT_TRUE(WriteAttribute(enabled, row.enabled));
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return task.getEvaluationState().evaluatorRunning == row.running; }));
        const auto state = task.getEvaluationState();
        EXPECT_EQ(state.deviceActivePath, active);
        EXPECT_EQ(state.deviceActive, row.active);
        EXPECT_EQ(state.channelEnabledPath, enabled);
        EXPECT_EQ(state.qtutRunning, "true");
    }
}

TEST_F(EvaluationTaskTest, DeviceEvaluatorRunsWhileAChannelIsEnabled)
{
    const QString first = path({"pd", "devices", device, "channels", "0", "enabled"});
    const QString second = path({"pd", "devices", device, "channels", "1", "enabled"});
    ASSERT_TRUE(CreateAttribute(first, true));
    ASSERT_TRUE(CreateAttribute(second, false));
    const auto evaluationContext = std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        context, QMap<Shared::GuiContexts::Type, QStringList>{
                     {Shared::GuiContexts::Modules, {"pd", "evaluation", "devices", device}}});
    CommonDRELM::Tasks::DeviceEvaluationTask task(
        evaluationContext, path({"pd", "devices", device, "channels", "*", "enabled"}), device,
        CommonDRELM::Evaluation::cDeviceEvaluationDefaults);
    // A path may stand twice (the creation can still be notified): compared as sets.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return WordSet(task.getDeviceEvaluationState().enabledChannelEvaluations) == WordSet(first);
    }));
    EXPECT_TRUE(Testing::WaitUntil([&] { return task.getDeviceEvaluator()->isRunning(); }));
    const struct
    {
        QString written;
        bool value;
        bool running;
        QString paths;
    } rows[] = {
        {second, true, true, first + " " + second},
        {first, false, true, second},
        {second, false, false, QString()},
        {first, true, true, first},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.paths.toStdString());
        ASSERT_TRUE(WriteAttribute(row.written, row.value));
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return WordSet(task.getDeviceEvaluationState().enabledChannelEvaluations) ==
                       WordSet(row.paths) &&
                   task.getDeviceEvaluator()->isRunning() == row.running;
        }));
    }
}

// Feeds Qiec elements of one channel to a charge-over-time worker and reads its windows.
class QtUtWorkerTest : public EvaluationTaskTest
{
protected:
    void SetUp() override
    {
        EvaluationTaskTest::SetUp();
        const QString name = device + "_#0";
        qiecEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            Space1D::SignalValueV1::Category(), Bramlet::AppData::Custom,
            CommonDRELM::DataEntryParserKey<Space1D::SignalValueV1>(), name, QString(),
            Bramlet::AppData::Volatile, 1000);
        ASSERT_TRUE(qiecEntry);
        voltageEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            Space1D::VoltageV1::Category(), Bramlet::AppData::Custom,
            CommonDRELM::DataEntryParserKey<Space1D::VoltageV1>(), device, QString(),
            Bramlet::AppData::Volatile, 1000);
        ASSERT_TRUE(voltageEntry);
        windows = std::make_unique<ResultCollector<QtUtDataV1>>(name);
    }
    // Appends a voltage element and waits until the worker has handled it.
    void appendVoltage(const CommonDRELM::Evaluation::Processors::QtUtWorker &worker,
                       quint64 timeStamp, double rms)
    {
        Space1D::VoltageV1 voltage;
        voltage.setRms(rms);
        const quint64 handled = worker.getHandledVoltageNotices();
        ASSERT_FALSE(voltageEntry->getManipulationInterface()
                         ->appendDataElement(timeStamp, Bramlet::AppData::parsed,
                                             QVariant::fromValue(voltage),
                                             Bramlet::Notification::PostCreate)
                         .isEmpty());
        ASSERT_TRUE(
            Testing::WaitUntil([&] { return worker.getHandledVoltageNotices() > handled; }));
    }
    // The window in the worker's output entry now (it keeps one element).
    QtUtDataV1 latestWindow() const
    {
        const auto entry =
            Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByName(
                QtUtDataV1::Category(), device + "_#0");
        const auto element = entry ? entry->getQueryInterface()->getDataElementByIndex(0) : nullptr;
        const auto data = element ? element->getQueryInterface()->getParsedData() : nullptr;
        const auto value = data ? data->value<std::shared_ptr<QtUtDataV1>>() : nullptr;
        return value ? *value : QtUtDataV1();
    }
    // Appends a Qiec element and waits until the worker has handled it; when it adds a point,
    // until the published window holds that many points.
    void appendQiec(const CommonDRELM::Evaluation::Processors::QtUtWorker &worker,
                    quint64 timeStamp, double value, int pointsAfter = -1)
    {
        Space1D::SignalValueV1 qiec;
        qiec.set("Value", value);
        const quint64 handled = worker.getHandledQiecNotices();
        ASSERT_FALSE(qiecEntry->getManipulationInterface()
                         ->appendDataElement(timeStamp, Bramlet::AppData::parsed,
                                             QVariant::fromValue(qiec),
                                             Bramlet::Notification::PostCreate)
                         .isEmpty());
        ASSERT_TRUE(Testing::WaitUntil([&] { return worker.getHandledQiecNotices() > handled; }));
        if (pointsAfter >= 0) {
            ASSERT_TRUE(Testing::WaitUntil(
                [&] { return Values(latestWindow().get("Timestamp")).size() == pointsAfter; }));
        }
    }
    static QList<double> Values(const QVariant &ring)
    {
        const auto buffer = ring.value<CircularDoubles>();
        QList<double> values;
        for (quint32 index = 0; index < buffer.size(); ++index)
            values.append(buffer.at(index));
        return values;
    }

    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> qiecEntry;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> voltageEntry;
    std::unique_ptr<ResultCollector<QtUtDataV1>> windows;
};

TEST_F(QtUtWorkerTest, WindowCapacityFollowsTheUpdatePeriod)
{
    const struct
    {
        unsigned int period, works, capacity;
    } rows[] = {{50, 100, 6000}, {200, 200, 3000}, {500, 500, 1200}, {60000, 60000, 10}};
    for (const auto &row : rows) {
        CommonDRELM::Evaluation::Processors::QtUtWorker worker(device, 0, row.period, 10);
        EXPECT_EQ(worker.getUpdatePeriod(), row.works) << row.period;
        EXPECT_EQ(worker.getWindowCapacity(), row.capacity) << row.period;
    }
}

TEST_F(QtUtWorkerTest, PointsLieOnTheUpdateGrid)
{
    const struct
    {
        const char *name;
        quint64 spacing;
        QList<bool> points; // per element
        QList<double> times;
    } rows[] = {
        {"every 100 ms: a point per second element",
         100,
         {false, false, true, false, true, false, true},
         {0, 200, 400}},
        {"every 500 ms: a point per element from the second on",
         500,
         {false, true, true, true},
         {0, 500, 1000}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        CommonDRELM::Evaluation::Processors::QtUtWorker worker(device, 0, 200, 10);
        worker.start();
        worker.setEnabled(true);
        const quint64 first = 1700000000000;
        // The first element after enabling publishes the empty window.
        appendQiec(worker, first, 0);
        ASSERT_TRUE(
            Testing::WaitUntil([&] { return latestWindow().get("SampleRate").toUInt() == 200u; }));
        EXPECT_EQ(Values(latestWindow().get("Timestamp")), QList<double>());
        appendVoltage(worker, first, 12.5);
        int points = 0;
        for (int index = 1; index < row.points.size(); ++index) {
            points += row.points.at(index) ? 1 : 0;
            appendQiec(worker, first + index * row.spacing, index,
                       row.points.at(index) ? points : -1);
        }
        const auto last = latestWindow();
        EXPECT_EQ(Values(last.get("Timestamp")), row.times);
        EXPECT_EQ(Values(last.get("Voltage")), QVector<double>(row.times.size(), 12.5).toList());
        EXPECT_EQ(last.get("SampleRate").toUInt(), 200u);
        // An older element changes nothing; a later one adds its point.
        appendQiec(worker, first, 99);
        appendQiec(worker, first + row.points.size() * row.spacing + 1000, 5, row.times.size() + 1);
        EXPECT_EQ(Values(latestWindow().get("Qiec")).last(), 5.0);
    }
}

TEST_F(QtUtWorkerTest, EnablingAgainStartsWithAnEmptyWindow)
{
    CommonDRELM::Evaluation::Processors::QtUtWorker worker(device, 0, 100, 10);
    worker.start();
    worker.start();
    ASSERT_TRUE(windows->waitUntilWatching());
    worker.setEnabled(true);
    const quint64 first = 1700000000000;
    appendQiec(worker, first, 1);
    appendVoltage(worker, first, 3.0);
    appendQiec(worker, first + 100, 1, 1);
    appendQiec(worker, first + 200, 1, 2);
    worker.setEnabled(false);
    appendQiec(worker, first + 1000, 1);
    EXPECT_EQ(Values(latestWindow().get("Qiec")).size(), 2);
    const int before = windows->count();
    worker.setEnabled(true);
    appendQiec(worker, first + 2000, 1, 0);
    ASSERT_TRUE(windows->waitForCount(before + 1));
    EXPECT_EQ(windows->timeStampAt(before), first + 200);
    // The voltage went with the window: the next points wait for one and come with it.
    appendQiec(worker, first + 2100, 2);
    appendQiec(worker, first + 2200, 3);
    EXPECT_EQ(Values(latestWindow().get("Qiec")), QList<double>());
    appendVoltage(worker, first + 2200, 4.0);
    ASSERT_TRUE(Testing::WaitUntil([&] { return Values(latestWindow().get("Qiec")).size() == 2; }));
    appendQiec(worker, first + 2300, 5, 3);
    const auto last = latestWindow();
    EXPECT_EQ(Values(last.get("Qiec")), (QList<double>{2, 3, 5}));
    EXPECT_EQ(Values(last.get("Voltage")), (QList<double>{4, 4, 4}));
    EXPECT_EQ(Values(last.get("Timestamp")), (QList<double>{0, 100, 200}));
}

// The channel's Qiec entry keeps one element: notices that come in a burst each read the newest
// element. One element adds at most one point, also after a long gap.
TEST_F(QtUtWorkerTest, AnElementReadAgainAddsNoPoint)
{
    CommonDRELM::Evaluation::Processors::QtUtWorker worker(device, 0, 200, 10);
    worker.start();
    worker.setEnabled(true);
    const quint64 first = 1700000000000;
    appendQiec(worker, first, 0);
    appendVoltage(worker, first, 2.0);
    appendQiec(worker, first + 600, 1, 1);
    const auto newest = qiecEntry->getQueryInterface()->getDataElementByIndex(
        int(qiecEntry->getQueryInterface()->getNumberOfDataElements(
            Bramlet::AppData::AllElements)) -
        1);
    ASSERT_TRUE(newest);
    for (int again = 0; again < 2; ++again) {
        const quint64 handled = worker.getHandledQiecNotices();
        worker.onQiecElementAdded(newest->getUuid());
        ASSERT_EQ(worker.getHandledQiecNotices(), handled + 1);
    }
    EXPECT_EQ(Values(latestWindow().get("Timestamp")), QList<double>{0});
    // The time the gap left over still counts: the next element adds its point.
    appendQiec(worker, first + 620, 2, 2);
    EXPECT_EQ(Values(latestWindow().get("Timestamp")), (QList<double>{0, 20}));
}

// A point goes with the voltage stamped at or before its charge, whichever came last; a voltage
// that comes after the charges of its time re-pairs them.
TEST_F(QtUtWorkerTest, PointsGoWithTheVoltageOfTheirTime)
{
    CommonDRELM::Evaluation::Processors::QtUtWorker worker(device, 0, 100, 10);
    worker.start();
    worker.setEnabled(true);
    const quint64 first = 1700000000000;
    appendQiec(worker, first, 1);
    appendVoltage(worker, first, 1.0);
    appendVoltage(worker, first + 250, 2.0);
    for (int point = 1; point <= 4; ++point)
        appendQiec(worker, first + point * 100, 1, point);
    EXPECT_EQ(Values(latestWindow().get("Voltage")), (QList<double>{1, 1, 2, 2}));
    appendVoltage(worker, first + 350, 3.0);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return Values(latestWindow().get("Voltage")) == QList<double>{1, 1, 2, 3};
    })) << Values(latestWindow().get("Voltage")).size();
}

// The device's voltage processor publishes a burst of voltages into its single-element entry,
// each replacing the last before the worker hears of it: every point still goes with the voltage
// of its time.
TEST_F(QtUtWorkerTest, PointsGoWithEachVoltageOfABurst)
{
    device = Testing::UniqueName(QStringLiteral("burst"));
    qiecEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        Space1D::SignalValueV1::Category(), Bramlet::AppData::Custom,
        CommonDRELM::DataEntryParserKey<Space1D::SignalValueV1>(), device + "_#0", QString(),
        Bramlet::AppData::Volatile, 1000);
    ASSERT_TRUE(qiecEntry);
    const CommonDRELM::Devices::PdDeviceChannelEvaluationContextVisitor visitor(context, device, 0);
    const auto processor =
        CommonDRELM::Evaluation::Processors::ProcessorsFactory::getInstance()
            ->createDeviceProcessor(QStringLiteral("voltage"), visitor.getDeviceContext(), device);
    ASSERT_TRUE(processor);
    CommonDRELM::Evaluation::Processors::QtUtWorker worker(device, 0, 100, 10);
    worker.start();
    worker.setEnabled(true);
    const quint64 first = 1700000000000;
    appendQiec(worker, first, 0);
    constexpr int voltages = 200;
    for (int index = 0; index < voltages; ++index)
        ASSERT_TRUE(processor->evaluate(SineVoltageScope(index + 1.0, true, first + 100 * index)));
    QList<double> expected;
    for (int index = 1; index < voltages; ++index) {
        appendQiec(worker, first + 100 * index, index, index);
        expected.append((index + 1.0) / std::sqrt(2.0));
    }
    QList<double> shown;
    const bool paired = Testing::WaitUntil([&] {
        shown = Values(latestWindow().get("Voltage"));
        return shown.size() == expected.size() &&
               std::equal(shown.cbegin(), shown.cend(), expected.cbegin(),
                          [](const double &kv, const double &rms) {
                              return std::abs(kv - rms) < 1e-3 * rms;
                          });
    });
    QStringList texts;
    for (const double kv : qAsConst(shown))
        texts.append(QString::number(kv));
    EXPECT_TRUE(paired) << texts.join(", ").toStdString();
}

// The channel's Qiec processor publishes a burst of charges into its single-element entry, each
// replacing the last before the worker hears of it: the window still gets a point every period.
TEST_F(QtUtWorkerTest, PointsComeFromEachChargeOfABurst)
{
    device = Testing::UniqueName(QStringLiteral("charges"));
    voltageEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        Space1D::VoltageV1::Category(), Bramlet::AppData::Custom,
        CommonDRELM::DataEntryParserKey<Space1D::VoltageV1>(), device, QString(),
        Bramlet::AppData::Volatile, 1000);
    ASSERT_TRUE(voltageEntry);
    const CommonDRELM::Devices::PdDeviceChannelEvaluationContextVisitor visitor(context, device, 0);
    const auto processor =
        CommonDRELM::Evaluation::Processors::ProcessorsFactory::getInstance()
            ->createSingleChannelProcessor(QStringLiteral("qiec"), visitor.getDeviceContext(),
                                           visitor.getChannelContext(), device, 0);
    ASSERT_TRUE(processor);
    CommonDRELM::Evaluation::Processors::QtUtWorker worker(device, 0, 100, 10);
    worker.start();
    worker.setEnabled(true);
    const quint64 first = 1700000000000;
    appendVoltage(worker, first, 2.0);
    // A period every 20 ms for 4 s, handed over back to back.
    constexpr int periods = 201;
    for (int index = 0; index < periods; ++index)
        ASSERT_TRUE(processor->evaluate(first + 20 * quint64(index), PreparedPeriod({1.0})));
    QList<double> expected;
    for (int point = 0; point < 40; ++point)
        expected.append(100.0 * point);
    QList<double> shown;
    EXPECT_TRUE(Testing::WaitUntil([&] {
        shown = Values(latestWindow().get("Timestamp"));
        return shown == expected;
    })) << shown.size()
        << " points, the last at " << (shown.isEmpty() ? -1.0 : shown.last());
}

const QString EvaluationCommandUsage = QStringLiteral(
    "usage: evaluation [device|channel] [<channelIndex>]\r\n"
    "       device: query the device evaluation status\r\n"
    "       channel <channelIndex>: query the evaluation status for the given channel\r\n");

TEST_F(EvaluationTaskTest, ConsoleCommandsAnswerWithTheirTexts)
{
    Testing::PdTestHost host(context);
    host.addFakeDevice(device, 2);
    const auto evaluator = host.evaluator(device);
    const QString supported = QStringLiteral("the following commands are supported: evaluation");
    const struct
    {
        const char *command;
        QStringList arguments;
        QString answer;
    } rows[] = {
        {"evaluation", {}, "missing sub-command\r\n" + EvaluationCommandUsage},
        {"evaluation", {"status"}, "invalid command syntax\r\n" + EvaluationCommandUsage},
        {"evaluation", {"channel", "7"}, "invalid channel index=7"},
        {"help", {}, supported},
        {"help", {"evaluation"}, EvaluationCommandUsage},
        {"help", {"device"}, supported},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.command + (" " + row.arguments.join(' ')).toStdString());
        const bool help = QLatin1String(row.command) == QLatin1String("help");
        EXPECT_EQ(help ? evaluator->handleHelpCommand(row.command, row.arguments)
                       : evaluator->handleConsoleCommand(row.command, row.arguments),
                  row.answer);
    }
    EXPECT_EQ(evaluator->handleHelpCommand("evaluation", {}), QString());

    const QString devicePath = path({"pd", "devices", device});
    // The threads run before the task has made the channel's processors.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        const QString overview = evaluator->handleConsoleCommand("evaluation", {"channel", "1"});
        return overview.contains("Running (evaluator|qtut) = true|true") &&
               !overview.endsWith("[none]\r\n");
    }));
    const QString channel = evaluator->handleConsoleCommand("evaluation", {"channel", "1"});
    const QString expectedStart = "Channel 1 evaluation overview:\r\n  Device Active Path = " +
                                  JoinPath({devicePath, "active"}) +
                                  "\r\n  Device Active = true\r\n  Channel Enabled Path = " +
                                  JoinPath({devicePath, "channels", "1", "enabled"}) +
                                  "\r\n  Channel Enabled = true\r\n  Running (evaluator|qtut) = "
                                  "true|true\r\n  Processors = [";
    EXPECT_TRUE(channel.startsWith(expectedStart)) << channel.toStdString();
    EXPECT_TRUE(channel.endsWith("]\r\n"));
    EXPECT_EQ(WordSet(channel.mid(expectedStart.size()).chopped(3)),
              (QSet<QString>{"displayed_period", "frequency", "qiec", "pattern", "qmax"}));
    for (const QStringList &arguments : {QStringList{"channel"}, QStringList{"channel", "x"}})
        EXPECT_TRUE(evaluator->handleConsoleCommand("evaluation", arguments)
                        .startsWith("Channel 0 evaluation overview:\r\n"));

    const QStringList enabledPaths{JoinPath({devicePath, "channels", "0", "enabled"}),
                                   JoinPath({devicePath, "channels", "1", "enabled"})};
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return evaluator->handleConsoleCommand("evaluation", {"device"})
                   .contains(enabledPaths.at(0)) &&
               evaluator->handleConsoleCommand("evaluation", {"device"})
                   .contains(enabledPaths.at(1));
    }));
    const QString overview = evaluator->handleConsoleCommand("evaluation", {"device", "ignored"});
    const QStringList lines = overview.split("\r\n");
    ASSERT_EQ(lines.size(), 5) << overview.toStdString();
    EXPECT_EQ(lines.at(0), "Device evaluation overview:");
    EXPECT_TRUE(lines.at(1).startsWith("  Available processors = ") && lines.at(1).endsWith(" "));
    EXPECT_EQ(WordSet(lines.at(1).mid(25)), (QSet<QString>{"voltage", "voltage_scope"}));
    EXPECT_EQ(WordSet(lines.at(2).mid(32)),
              QSet<QString>(enabledPaths.cbegin(), enabledPaths.cend()));
    const QString classPath = JoinPath({"pd", "evaluation"});
    EXPECT_EQ(lines.at(3), "  Enabled evaluation channels = 0#" + classPath + " 1#" + classPath);
    EXPECT_EQ(lines.at(4), "");

    const QString empty = Testing::UniqueName("empty");
    host.addFakeDevice(empty, 0);
    EXPECT_TRUE(host.evaluator(empty)
                    ->handleConsoleCommand("evaluation", {"device"})
                    .endsWith("  Enabled evaluation channels = \r\n"));
}

TEST_F(EvaluationTaskTest, PropertiesArePublishedAsConfigurationTexts)
{
    const QString deviceKey = path({"pd", "evaluation", "devices", device, "used_evaluators"});
    ASSERT_TRUE(CreateAttribute(deviceKey, "old"));
    Testing::PdTestHost host(context);
    host.addFakeDevice(device, 1, {}, {{"used_evaluators", QStringList{"a", "b"}}},
                       {{"used_evaluators", QStringList{}}, {"qtut_update_rate", 300u}});
    // Written with every update point: the write may complete after the call.
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(deviceKey).toString() == "a;b"; }));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ReadAttribute(channelEvaluationPath("qtut_update_rate")).toUInt() == 300u; }));
    // The empty list is published as an empty text, also written with every update point.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        const QVariant channelList = ReadAttribute(channelEvaluationPath("used_evaluators"));
        return channelList.userType() == int(QMetaType::QString) && channelList.toString() == "";
    })) << ReadAttribute(channelEvaluationPath("used_evaluators")).typeName();
}

TEST_F(EvaluationTaskTest, FourFakeChannelsGiveTheKnownResults)
{
    Testing::PdTestHost host(context);
    Testing::FakePdDevice::Settings settings;
    settings.scopeAmplitude = 20.0;
    const unsigned int channels = 4;
    const auto fake = host.addFakeDevice(device, channels, settings);
    const auto evaluator = host.evaluator(device);
    // The device evaluator runs, with its processors, once a channel is enabled.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        const QString state = evaluator->handleConsoleCommand("evaluation", {"device"});
        return state.contains("voltage_scope") && !state.contains("evaluations = \r\n");
    }));
    // Running, and with the processors of the published "used_evaluators".
    for (unsigned int channel = 0; channel < channels; ++channel)
        ASSERT_TRUE(Testing::WaitUntil([&] {
            const QString state = evaluator->handleConsoleCommand(
                "evaluation", {"channel", QString::number(channel)});
            return state.contains("Running (evaluator|qtut) = true|true") &&
                   state.contains("qiec") && state.contains("qmax") &&
                   state.contains("frequency") && state.contains("displayed_period");
        }));
    QList<std::shared_ptr<ResultCollector<Space1D::FrequencyV1>>> frequencies;
    QList<std::shared_ptr<ResultCollector<Space1D::QmaxInformationV1>>> maxima;
    QList<std::shared_ptr<ResultCollector<Space1D::SignalValueV1>>> charges;
    for (unsigned int channel = 0; channel < channels; ++channel) {
        const QString name = device + "_#" + QString::number(channel);
        frequencies.append(std::make_shared<ResultCollector<Space1D::FrequencyV1>>(name));
        maxima.append(std::make_shared<ResultCollector<Space1D::QmaxInformationV1>>(name));
        charges.append(std::make_shared<ResultCollector<Space1D::SignalValueV1>>(name));
    }
    ResultCollector<Space1D::VoltageV1> voltages(device);
    fake->feed(20, 1700000000000, {{10.0, 90.0}, {-4.0, 270.0}}, false);
    for (unsigned int channel = 0; channel < channels; ++channel) {
        SCOPED_TRACE(channel);
        ASSERT_TRUE(frequencies.at(channel)->waitForCount(1, 20000));
        EXPECT_DOUBLE_EQ(frequencies.at(channel)->at(0).get("Value").toDouble(), 50.0);
        ASSERT_TRUE(maxima.at(channel)->waitForCount(1, 20000));
        const auto qmax = maxima.at(channel)->at(0);
        EXPECT_DOUBLE_EQ(qmax.get("AbsoluteMaximumValue").toDouble(), 10.0);
        EXPECT_DOUBLE_EQ(qmax.get("AbsoluteMinimumValue").toDouble(), 4.0);
        EXPECT_EQ(qmax.get("Unit").toString(), "pC");
        // The quasi-peak charge rises towards the largest charge.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                const int count = charges.at(channel)->count();
                return count > 0 &&
                       charges.at(channel)->at(count - 1).get("Value").toDouble() > 1.0;
            },
            20000));
        EXPECT_LT(charges.at(channel)->at(charges.at(channel)->count() - 1).get("Value").toDouble(),
                  10.0);
    }
    // A voltage-scope time-out before or after the feed publishes an empty element.
    Space1D::VoltageV1 voltage;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            for (int index = 0; index < voltages.count(); ++index) {
                voltage = voltages.at(index);
                if (voltage.get("Rms").toDouble() > 0)
                    return true;
            }
            return false;
        },
        20000));
    EXPECT_NEAR(voltage.get("Rms").toDouble(), 20.0 / std::sqrt(2.0), 20.0 / 10000);
    EXPECT_EQ(voltage.get("Unit").toString(), "kV");
}

TEST(EvaluationDefaults, TablesHoldTheirValueTypes)
{
    using namespace CommonDRELM::Evaluation;
    EXPECT_EQ(cChannelEvaluationDefaults.size(), 13);
    EXPECT_EQ(cChannelEvaluationReducedDefaults.size(), 7);
    EXPECT_EQ(cDacAnalysisDefaults.size(), 14);
    EXPECT_EQ(cPatternDefaults.size(), 8);
    EXPECT_EQ(cChannelEvaluationDefaults.value("used_evaluators").toStringList(),
              cChannelEvaluators);
    EXPECT_EQ(cChannelEvaluators,
              (QStringList{"displayed_period", "frequency", "qiec", "pattern", "qmax"}));
    EXPECT_FALSE(cChannelEvaluationReducedDefaults.contains("qiec_tau1"));
    // A channel starts unipolar although the pattern's own default is bipolar.
    EXPECT_FALSE(cChannelEvaluationDefaults.value("bipolar").toBool());
    EXPECT_TRUE(cPatternDefaults.value("bipolar").toBool());
    const struct
    {
        const QHash<QString, QVariant> *table;
        const char *key;
        int type;
    } rows[] = {
        {&cDeviceEvaluationDefaults, "voltage_scope_publishing_time", QMetaType::LongLong},
        {&cDeviceEvaluationReducedDefaults, "voltage_scope_publishing_time", QMetaType::LongLong},
        {&cPatternDefaults, "pattern_dimension_x", QMetaType::UInt},
        {&cChannelEvaluationDefaults, "pattern_dimension_y", QMetaType::UInt},
        {&cPatternDefaults, "background_color", qMetaTypeId<Qt::GlobalColor>()},
        {&cChannelEvaluationDefaults, "used_evaluators", QMetaType::QStringList},
        {&cDacAnalysisDefaults, "upsampling_offset", QMetaType::Int},
        {&cChannelEvaluationDefaults, "qiec_tau1", QMetaType::Double},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.table->value(row.key).userType(), row.type) << row.key;
    EXPECT_EQ(cPatternDefaults.value("background_color").value<Qt::GlobalColor>(), Qt::white);
    EXPECT_EQ(cDeviceEvaluationReducedDefaults.value("voltage_scope_publishing_time").toLongLong(),
              5000);
}

} // namespace
} // namespace TrastorTests
