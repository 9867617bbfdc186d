#include "PellwickTestSupport.h"

#include <Devices/Device.h>
#include <Measurement/DeviceExecutions.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/MeasurementLogic/SequenceExecutionProvider.h>

#include <Utilities/AwaitedExecutionEnds.h>
#include <Utilities/MeasurementLogic/ExecutionContextVisitor.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>
#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>
#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/LogCapture.h>

#include <QMutex>
#include <QTimer>
#include <QWaitCondition>

namespace PellwickTests {
namespace {

using Devices::ExecutionRole;

// An execution that writes what happens to it into a shared journal; it runs nothing.
class JournalExecution : public CommonDRELM::MeasurementLogic::SequenceExecutionProvider
{
public:
    // The journal is written from the constructor through to the destructor, so the list has to
    // outlive the execution. The name is copied, as it is still needed for the last line.
    JournalExecution(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const QString &name, QStringList *journal)
        : SequenceExecutionProvider(context, QStringLiteral("pellwick_tests"), name)
        , m_name(name)
        , m_journal(journal)
    {
        m_journal->append(QStringLiteral("make ") + m_name);
    }
    ~JournalExecution() override { m_journal->append(QStringLiteral("gone ") + m_name); }

    // Starting and aborting are overridden without calling the base class, so the journal line is
    // their whole effect.
    void startExecution() override { m_journal->append(QStringLiteral("start ") + m_name); }
    void abortExecution() override { m_journal->append(QStringLiteral("abort ") + m_name); }

protected:
    // No context is ever set up, so there is no running sequence whose end a device would have to
    // await.
    bool initializeExecutionContext() override { return false; }

private:
    QString m_name;
    // Not owned; it points to the fixture's list.
    QStringList *m_journal;
};

// An attachment that writes its making, binding and end into the same journal.
class JournalAttachment : public Devices::DeviceAttachment
{
public:
    explicit JournalAttachment(QStringList *journal) : m_journal(journal)
    {
        m_journal->append(QStringLiteral("attach"));
    }
    ~JournalAttachment() override { m_journal->append(QStringLiteral("detach")); }

    // Called by the device when a connection is bound; the position of this line among the "make"
    // lines is what the attachment case checks.
    void connectionBound() override { m_journal->append(QStringLiteral("bound")); }

private:
    QStringList *m_journal;
};

class DeviceExecutions : public PellwickTest
{
protected:
    // The creator captures the fixture and is kept for later reconnects, so the fixture has to
    // outlive the device. The cases satisfy this by holding their devices as locals of the test
    // body.
    Devices::ExecutionCreator journalCreator()
    {
        return [this](const ExecutionRole &role,
                      const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext)
                   -> std::unique_ptr<CommonDRELM::MeasurementLogic::SequenceExecutionProvider> {
            // The role's numeric value picks the name, so this list has to follow the order of
            // ExecutionRole. Reordering the enumeration without it would put wrong names into the
            // journal.
            static const QStringList names{"keep_alive", "global", "raw_data", "test_config"};
            // The context handed to an execution is the device's own: its Modules path already
            // ends in dac, devices and the identification, not in the fixture's root.
            EXPECT_EQ(AppConfig()->getPathFromPathElements(
                          deviceContext->getGuiContextByType(Shared::GuiContexts::Modules)),
                      modulesPath({"dac", "devices", "DAC-7"}));
            return std::make_unique<JournalExecution>(deviceContext, names.at(int(role)), &journal);
        };
    }
    Devices::AttachmentCreator journalAttachment()
    {
        return [this](const Shared::GuiContexts::ReaderInterface::ConstPtr &,
                      const QString &deviceIdentification) {
            EXPECT_EQ(deviceIdentification, QStringLiteral("DAC-7"));
            return std::make_unique<JournalAttachment>(&journal);
        };
    }
    QString devicePath(const QStringList &elements) const
    {
        return modulesPath(QStringList{"dac", "devices", "DAC-7"} + elements);
    }

    // One list for executions and attachments alike, so that their relative order can be compared.
    // The cases clear it before the step they look at.
    QStringList journal;
};

TEST_F(DeviceExecutions, BindingMakesTheDefaultsAndTheFourExecutions)
{
    const auto device = Devices::Device::Create(context, QStringLiteral("DAC-7"), journalCreator(),
                                                &Measurement::CreateDeviceAttachment);
    device->bindConnection(QStringLiteral("c7"));

    EXPECT_EQ(journal,
              (QStringList{"make keep_alive", "make global", "make raw_data", "make test_config"}))
        << "no connection: nothing started";
    // The attribute holds the full path of the connection, not the bare id "c7" that was bound.
    EXPECT_EQ(Read(devicePath({"connection"})).toString(),
              modulesPath({"drelm", "connections", "c7"}));
    EXPECT_EQ(Read(devicePath({"request_response_provider"}))
                  .value<CommonDRELM::Devices::DeviceRequestResponseProviderPtr>(),
              device->getRequestResponseProvider());
    // Walks the device's own table of defaults, so a default added there is checked here without a
    // change to this case.
    for (auto tdr = Devices::Device::TdrDefaults().cbegin();
         tdr != Devices::Device::TdrDefaults().cend(); ++tdr)
        EXPECT_EQ(Read(devicePath({"tdr", tdr.key()})), tdr.value()) << tdr.key().toStdString();
    EXPECT_EQ(Read(devicePath({"cable_core_name"})).toString(), QStringLiteral("L1"));
    // 15 is the index that the attenuator table gives for 22 dB.
    EXPECT_EQ(Read(devicePath({"cal_attenuator_index"})).toInt(), 15);

    journal.clear();
    // The name in the signal does not matter: "any" here and an empty string in later cases set
    // off the same start.
    Q_EMIT device->getRequestResponseProvider()->parameterInitialized(QStringLiteral("any"));
    EXPECT_EQ(journal, (QStringList{"start global", "start raw_data", "start test_config"}))
        << "the keep-alive execution starts itself";
}

// The same test set bound again (a reconnect, a new device for it): the measurement parameters
// it was asked for stay the requested values, never the defaults; the acquisition starts off.
TEST_F(DeviceExecutions, BoundAgainTheParametersAskedForStay)
{
    auto device = Devices::Device::Create(context, QStringLiteral("DAC-7"), journalCreator(),
                                          &Measurement::CreateDeviceAttachment);
    device->bindConnection(QStringLiteral("c7"));
    auto provider = device->getRequestResponseProvider();
    const QString attenuator = QStringLiteral("attenuator_index");
    const QString sampleTime = QStringLiteral("sample_time");
    const QString acquisition = QStringLiteral("start_acquisition");
    // The untouched request reads as 0, so the 15 written next can be told from the default.
    EXPECT_EQ(provider->getRequestForParameter(attenuator).getRequestValue().toInt(), 0);
    for (const auto &[name, value] : {std::pair{attenuator, QVariant(15)},
                                      {sampleTime, QVariant(QStringLiteral("19.0 ms"))},
                                      {acquisition, QVariant(true)}})
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            provider->getRequestPathForParameter(name), value,
            Bramlet::Notification::AnyUpdatePoint);

    // The first device is gone before the second is made. What survives must therefore come from
    // the repository, where the requests are stored under the device and not under the connection,
    // which changes from c7 to c8.
    device.reset();
    device = Devices::Device::Create(context, QStringLiteral("DAC-7"), journalCreator(),
                                     &Measurement::CreateDeviceAttachment);
    device->bindConnection(QStringLiteral("c8"));
    provider = device->getRequestResponseProvider();
    EXPECT_EQ(provider->getRequestForParameter(attenuator).getRequestValue().toInt(), 15);
    EXPECT_EQ(provider->getRequestForParameter(sampleTime).getRequestValue().toString(),
              QStringLiteral("19.0 ms"));
    // Compared as a variant and not through toBool(), since a missing value would also turn into
    // false there.
    EXPECT_EQ(provider->getRequestForParameter(acquisition).getRequestValue(), QVariant(false));
}

// Two connections in a row: the first set is aborted and gone before the second is made, so two
// executions never drive one test set; a disconnection aborts and releases them.
TEST_F(DeviceExecutions, ReplacedExecutionsAreAbortedAndGoneBeforeTheirSuccessors)
{
    const auto device = Devices::Device::Create(context, QStringLiteral("DAC-7"), journalCreator(),
                                                &Measurement::CreateDeviceAttachment);
    device->bindConnection(QStringLiteral("c7"));
    const auto provider = device->getRequestResponseProvider();

    journal.clear();
    // The provider reports a connection while executions already exist. They are taken down in the
    // reverse order of their making, each abort followed directly by that execution's end, and the
    // four new ones come after the last "gone" line.
    Q_EMIT provider->deviceConnected();
    EXPECT_EQ(journal, (QStringList{"abort test_config", "gone test_config", "abort raw_data",
                                    "gone raw_data", "abort global", "gone global",
                                    "abort keep_alive", "gone keep_alive", "make keep_alive",
                                    "make global", "make raw_data", "make test_config"}));

    journal.clear();
    // Seven lines would appear if the replaced set were still being started; three show that the
    // start reaches the new set alone.
    Q_EMIT provider->parameterInitialized(QString());
    EXPECT_EQ(journal, (QStringList{"start global", "start raw_data", "start test_config"}))
        << "each execution is started once";

    journal.clear();
    Q_EMIT provider->deviceDisconnected();
    EXPECT_EQ(journal, (QStringList{"abort test_config", "gone test_config", "abort raw_data",
                                    "gone raw_data", "abort global", "gone global",
                                    "abort keep_alive", "gone keep_alive"}));
    // The device must drop its own pointer as well, or callers would get an execution that has
    // ended.
    EXPECT_FALSE(device->getExecution(ExecutionRole::KeepAlive));
    EXPECT_FALSE(provider->hasRequestPendingForParameter(QStringLiteral("start_acquisition")));
    // The request is answered and not merely dropped, so whoever waits for the response gets one.
    EXPECT_EQ(provider->getResponseForParameter(QStringLiteral("start_acquisition")),
              QVariant(false))
        << "a waiting acquisition request is released with false";

    journal.clear();
    // The signal can still arrive after a disconnection, and it must neither start nor remake
    // anything.
    Q_EMIT provider->parameterInitialized(QString());
    EXPECT_TRUE(journal.isEmpty()) << "released executions are not started";
}

// A connection opened again may carry another test set: the executions, whose requests would go
// out to whatever answers, are made only once the link has identified this one, and then started
// once; while the link identifies, or identified another test set, none is made, whatever the
// connection's status says.
TEST_F(DeviceExecutions, ExecutionsOnAReopenedLinkWaitForThisTestSetsIdentification)
{
    // How long the link's notifications are given to make what they must not.
    constexpr int cQuietMs = 300;
    const QString state = modulesPath({"drelm", "connections", "c7", "link_state"});
    const QString serial = modulesPath({"drelm", "connections", "c7", "link_serial"});
    // The serial and the state are in place before the device is bound, so that binding finds an
    // identified link and makes the executions straight away.
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), serial, QStringLiteral("DAC-7")));
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), state, QStringLiteral("identified")));
    const auto device = Devices::Device::Create(context, QStringLiteral("DAC-7"), journalCreator(),
                                                &Measurement::CreateDeviceAttachment);
    device->bindConnection(QStringLiteral("c7"));
    const auto provider = device->getRequestResponseProvider();
    const QStringList made{"make keep_alive", "make global", "make raw_data", "make test_config"};
    EXPECT_EQ(journal, made) << "bound on the link that identified it";
    Q_EMIT provider->deviceDisconnected();
    // The state leaves "identified" before the rows begin; otherwise the first write of another
    // serial would act on a link that still counts as identified.
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), state, QStringLiteral("closed")));

    struct Link
    {
        const char *name;
        const char *state;
        const char *serial;
    };
    for (const Link &link : {Link{"identifying", "identifying", "DAC-7"},
                             Link{"another test set", "identified", "DAC-9"},
                             Link{"reopening", "reopening", "DAC-9"}}) {
        // The serial goes first and the state second. In the second row the link changes from
        // identifying DAC-7 to identified DAC-9; with the state written first, it would briefly
        // read as identified DAC-7 and the executions would be made.
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), serial, QString::fromLatin1(link.serial)));
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), state, QString::fromLatin1(link.state)));
        journal.clear();
        // Both signals that normally make and start the executions are given, so it is the link's
        // attributes alone that hold them back.
        Q_EMIT provider->deviceConnected();
        Q_EMIT provider->parameterInitialized(QString());
        // Here the expected outcome is the timeout: each row waits the full quiet period, and a
        // journal line during it ends the wait early and fails the case.
        EXPECT_FALSE(Testing::WaitUntil([&] { return !journal.isEmpty(); }, cQuietMs))
            << link.name << ": " << journal.join(", ").toStdString();
    }

    // Identified as this test set on the established connection: made and started, once.
    journal.clear();
    // No signal is emitted this time. Making and starting have to follow from the attribute
    // changes, the connection and its parameters having been reported earlier.
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), serial, QStringLiteral("DAC-7")));
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), state, QStringLiteral("identified")));
    const QStringList started =
        made + QStringList{"start global", "start raw_data", "start test_config"};
    // Seven lines are expected, four "make" and three "start". The first wait ends at seven, and
    // the quiet period after it catches an eighth, such as a second start.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return journal.size() >= started.size(); }, cWaitMilliseconds))
        << journal.join(", ").toStdString();
    EXPECT_FALSE(Testing::WaitUntil([&] { return journal.size() > started.size(); }, cQuietMs));
    EXPECT_EQ(journal, started);

    // The link gone to another test set stops them.
    journal.clear();
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), serial, QStringLiteral("DAC-9")));
    // The keep-alive execution is made first and so ends last, which makes its "gone" line the
    // mark that the whole set is down.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return journal.contains("gone keep_alive"); }, cWaitMilliseconds))
        << journal.join(", ").toStdString();
    EXPECT_FALSE(device->getExecution(ExecutionRole::GlobalSequence));
}

// The attachment is made after the device's own parts, bound after the executions are made and
// ends after they have ended, so a test that ends with them still finds the storage.
TEST_F(DeviceExecutions, AttachmentOutlivesTheExecutionsAndIsBoundAfterThem)
{
    auto device = Devices::Device::Create(context, QStringLiteral("DAC-7"), journalCreator(),
                                          journalAttachment());
    // Creating the device makes the attachment but no execution; those wait for a connection to be
    // bound.
    EXPECT_EQ(journal, QStringList{"attach"});
    device->bindConnection(QStringLiteral("c7"));
    EXPECT_EQ(journal, (QStringList{"attach", "make keep_alive", "make global", "make raw_data",
                                    "make test_config", "bound"}));

    journal.clear();
    // The test holds the last reference, so the device is destroyed inside this call and the
    // journal is complete right after it.
    device.reset();
    EXPECT_EQ(journal, (QStringList{"abort test_config", "gone test_config", "abort raw_data",
                                    "gone raw_data", "abort global", "gone global",
                                    "abort keep_alive", "gone keep_alive", "detach"}));
}

// Each device has one element in the shared volatile entry; a later complete parameter set finds
// it again instead of adding one.
TEST_F(DeviceExecutions, CompleteHardwareParametersRecordOneElementPerDevice)
{
    // An empty creator stands for a device without executions; this case needs the stored element
    // only.
    const auto first = Devices::Device::Create(context, QStringLiteral("DAC-7"), {},
                                               &Measurement::CreateDeviceAttachment);
    const auto second = Devices::Device::Create(context, QStringLiteral("DAC-8"), {},
                                                &Measurement::CreateDeviceAttachment);
    const auto uuidOf = [&](const QString &device) {
        return Read(modulesPath({"dac", "devices", device, "device_uuid"})).toString();
    };
    first->initializeDeviceDataEntry();
    second->initializeDeviceDataEntry();
    // The uuid is awaited for both devices, because the attribute may be written after
    // initializeDeviceDataEntry() has returned.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return !uuidOf("DAC-7").isEmpty() && !uuidOf("DAC-8").isEmpty(); },
                           cWaitMilliseconds));
    const QString firstUuid = uuidOf(QStringLiteral("DAC-7"));
    EXPECT_NE(uuidOf(QStringLiteral("DAC-8")), firstUuid);
    const auto entries = Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface();
    const auto entry = entries->getDataEntryByName(
        CommonDRELM::Entries::Device::DacDeviceV1::Category(), QStringLiteral("drelm"));
    ASSERT_TRUE(entry);
    // Counted once both devices are recorded and compared with the count after a repeated call.
    // The entry is shared, so the number itself depends on what else has been recorded in it, and
    // only the difference is meaningful.
    const auto count =
        entry->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::ActiveElements);
    first->initializeDeviceDataEntry();
    EXPECT_EQ(uuidOf(QStringLiteral("DAC-7")), firstUuid);
    EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::ActiveElements),
              count)
        << "the element is found again, none added";

    // The uuid in the attribute has to lead to the device's own element, so the stored value is
    // read back and its identification compared.
    const auto element = entry->getQueryInterface()->getDataElementByUuid(firstUuid);
    ASSERT_TRUE(element);
    const auto value = element->getQueryInterface()->getParsedData();
    ASSERT_TRUE(value);
    EXPECT_EQ(value->value<CommonDRELM::Entries::Device::DacDeviceV1>().getDeviceIdentification(),
              QStringLiteral("DAC-7"));
}

TEST_F(DeviceExecutions, PublishedDeviceIsFoundUntilItIsGone)
{
    qRegisterMetaType<Devices::DeviceWeakPtr>("Devices::DeviceWeakPtr");
    auto device = Devices::Device::Create(context, QStringLiteral("DAC-7"), {},
                                          &Measurement::CreateDeviceAttachment);
    // The attribute carries a weak pointer, so publishing a device does not keep it alive.
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), devicePath({}),
                                         QVariant::fromValue(Devices::DeviceWeakPtr(device))));
    EXPECT_EQ(Devices::utils::GetDevice(devicePath({})), device);
    // A path without an attribute gives null instead of an error.
    EXPECT_FALSE(Devices::utils::GetDevice(devicePath({"missing"})));
    device.reset();
    // The attribute is still there, but its weak pointer has expired, which must look the same to
    // a caller as no device at all.
    EXPECT_FALSE(Devices::utils::GetDevice(devicePath({})));
}

// A step that holds its sequence, an abort notwithstanding, until the test lets it go.
struct HeldSteps
{
    // Guards both the flag and the counter: the step runs on a thread of the measurement logic
    // while the test reads and writes them on its own.
    QMutex mutex;
    QWaitCondition change;
    // Stays set once opened, so a step that starts later passes without waiting.
    bool released = false;
    // Counts over the whole process and is never reset, so it is to be compared with an earlier
    // reading and not with a fixed number.
    int started = 0;
};

HeldSteps &HeldStepRecord()
{
    // A function-local static is initialised once even when several threads arrive together, and
    // it gives the steps and the tests the same record.
    static HeldSteps record;
    return record;
}

// True opens the gate for the steps waiting at it, false closes it for the next case. Waking on a
// close does no harm, since a waiting step checks the flag again before it goes on.
void ReleaseHeldSteps(bool released)
{
    QMutexLocker locker(&HeldStepRecord().mutex);
    HeldStepRecord().released = released;
    HeldStepRecord().change.wakeAll();
}

int HeldStepsStarted()
{
    QMutexLocker locker(&HeldStepRecord().mutex);
    return HeldStepRecord().started;
}

class HeldStep : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    QRegExp getParameterRegExp(const QString &) const override { return QRegExp(); }

private:
    bool executeStepInternal(const StepExecutionContainer &) override
    {
        QMutexLocker locker(&HeldStepRecord().mutex);
        // Counted under the lock and before the wait, so a test that sees the number rise knows
        // the step has begun and stays held while the gate is closed.
        ++HeldStepRecord().started;
        // The deadline is fixed before the loop, so repeated wake-ups do not extend it. After 60 s
        // the wait returns false and the step ends by itself, which keeps a failed test from
        // blocking a thread for good.
        QDeadlineTimer bound(60000);
        // Waiting gives up the mutex until the thread is woken, which is what lets
        // ReleaseHeldSteps() take it and set the flag.
        while (!HeldStepRecord().released &&
               HeldStepRecord().change.wait(&HeldStepRecord().mutex, bound)) {
        }
        setResult(QStringLiteral("EXIT"));
        return true;
    }
};

::testing::AssertionResult HeldStepTypeRegistered()
{
    // The static makes the registration run once per process and keeps its outcome, so later cases
    // get the same answer without registering the name again.
    static const bool registered = [] {
        const auto logic = Utilities::MeasurementLogic::GetMeasurementLogicInterface(
            QStringLiteral("pellwick_tests_held_registration"));
        // Without the measurement logic the pointer is null and the result false, which turns into
        // a readable failure in SetUp() instead of a crash. The factory makes a new step on each
        // call; what the steps share sits in the record.
        return logic && logic->getStepTypeRepository()->registerStepTypeByName(
                            QStringLiteral("pellwick_tests.hold"),
                            [] { return std::make_shared<HeldStep>(); });
    }();
    if (registered)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the measurement logic (Ambrisk) is not loaded beside Quenby";
}

// Runs one held step in the real measurement logic; its making and end go into the journal.
class HeldExecution : public CommonDRELM::MeasurementLogic::SequenceExecutionProvider
{
public:
    // The last argument to the base names the sequence to run; it has to match the "main" key of
    // the definition below.
    HeldExecution(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const QString &name, QStringList *journal)
        : SequenceExecutionProvider(context, QStringLiteral("pellwick_tests_held"),
                                    QStringLiteral("main"))
        , m_name(name)
        , m_journal(journal)
    {
        m_journal->append(QStringLiteral("make ") + m_name);
    }
    // Only the making and the end are written. An abort leaves no line of its own, so the journals
    // of these cases hold no "abort" entries.
    ~HeldExecution() override { m_journal->append(QStringLiteral("gone ") + m_name); }

protected:
    bool initializeExecutionContext() override
    {
        // An existing context is kept, so a repeated call does not replace it. Without the
        // measurement logic nothing is made and the result is false.
        if (!m_executionContext && m_measurementLogic)
            m_executionContext =
                std::make_shared<Utilities::MeasurementLogic::ExecutionContextVisitor>(
                    m_measurementLogic,
                    QVariant(QStringLiteral(R"({ "name": "held", "sequences": { "main": {
                        "startingStep": "hold", "variables": {},
                        "steps": { "hold": { "typeName": "pellwick_tests.hold" } } } } })")),
                    QMap<QString, QVariant>());
        return m_executionContext != nullptr;
    }

private:
    QString m_name;
    QStringList *m_journal;
};

// A device whose keep-alive execution runs a held step: its end comes only once the step is let
// go of (or the 10 s deadline has passed), never while the device's call runs.
class HeldDeviceExecutions : public DeviceExecutions
{
protected:
    void SetUp() override
    {
        DeviceExecutions::SetUp();
        ASSERT_TRUE(HeldStepTypeRegistered());
        // The gate belongs to the process and the previous case left it open; without closing it,
        // the held step would run straight through.
        ReleaseHeldSteps(false);
    }
    void TearDown() override
    {
        // A step may still be waiting, as after the deadline case, which never opens the gate
        // itself. Opening it here frees that thread well before its own 60 s limit.
        ReleaseHeldSteps(true);
        DeviceExecutions::TearDown();
    }

    Devices::ExecutionCreator heldCreator()
    {
        return [this](const ExecutionRole &role,
                      const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext)
                   -> std::unique_ptr<CommonDRELM::MeasurementLogic::SequenceExecutionProvider> {
            // Other roles get no execution, so the journal contains lines of the keep-alive
            // execution alone, and the device has to cope with a null result.
            if (role != ExecutionRole::KeepAlive)
                return nullptr;
            // The number rises with each execution made, so held1 is the first and held2 its
            // successor, and the journal tells them apart.
            return std::make_unique<HeldExecution>(deviceContext,
                                                   QStringLiteral("held%1").arg(++made), &journal);
        };
    }
    // Binds the device and starts its held execution.
    void bindAndHold(Devices::Device &device)
    {
        // Read before the start, as earlier cases have already raised the counter. If it stood at
        // 2, the wait below ends at 3.
        const int started = HeldStepsStarted();
        device.bindConnection(QStringLiteral("c7"));
        ASSERT_TRUE(device.getExecution(ExecutionRole::KeepAlive));
        device.getExecution(ExecutionRole::KeepAlive)->startExecution();
        // startExecution() returns before the step is reached. Without this wait, a following
        // abort could hit a sequence that is not yet held.
        ASSERT_TRUE(Testing::WaitUntil([started] { return HeldStepsStarted() > started; },
                                       cWaitMilliseconds));
    }
    // A zero timer fires: the GUI thread's event loop turns.
    static bool eventLoopTurns()
    {
        bool turned = false;
        // The timer can fire only from the event loop, so a device call that blocked this thread,
        // or a loop that stood still, would leave the flag unset.
        QTimer::singleShot(0, [&turned] { turned = true; });
        return Testing::WaitUntil([&turned] { return turned; }, cWaitMilliseconds);
    }
    bool journalHas(const QString &line) const { return journal.contains(line); }

    // Number of held executions made in this case, starting again at zero with each new fixture.
    int made = 0;
};

// A reconnect aborts the running execution and returns; the next one is made only once the old
// one has ended, the event loop turning meanwhile.
TEST_F(HeldDeviceExecutions, SuccessorIsMadeOnlyOnceTheRunningExecutionHasEnded)
{
    const auto device = Devices::Device::Create(context, QStringLiteral("DAC-7"), heldCreator());
    bindAndHold(*device);
    journal.clear();
    Q_EMIT device->getRequestResponseProvider()->deviceConnected();
    EXPECT_TRUE(journal.isEmpty()) << journal.join(", ").toStdString();
    // The device gives the old execution up at once, though it still runs: callers get null in the
    // gap and not an execution that is ending.
    EXPECT_FALSE(device->getExecution(ExecutionRole::KeepAlive));
    EXPECT_TRUE(eventLoopTurns());
    // Checked again after the loop has turned, since a successor made from a queued event would
    // not have shown in the first check.
    EXPECT_TRUE(journal.isEmpty()) << "made while the old one still ran";

    ReleaseHeldSteps(true);
    ASSERT_TRUE(Testing::WaitUntil([this] { return journalHas("make held2"); }, cWaitMilliseconds));
    // The old execution's end has to come first; the other order would mean that two of them had
    // existed for the same device at once.
    EXPECT_EQ(journal, (QStringList{"gone held1", "make held2"}));
    EXPECT_TRUE(device->getExecution(ExecutionRole::KeepAlive));
}

// A sequence that does not end is let go of after the deadline, with a warning, and the
// successor is made then.
TEST_F(HeldDeviceExecutions, DeadlineEndsAStuckExecution)
{
    const auto device = Devices::Device::Create(context, QStringLiteral("DAC-7"), heldCreator());
    bindAndHold(*device);
    journal.clear();
    Testing::LogCapture capture;
    Q_EMIT device->getRequestResponseProvider()->deviceConnected();
    // The wait of 15 s has to be longer than the 10 s deadline. The gate stays closed throughout,
    // so the successor can appear only because the device gave up waiting.
    ASSERT_TRUE(Testing::WaitUntil([this] { return journalHas("make held2"); }, 15000));
    EXPECT_EQ(journal, (QStringList{"gone held1", "make held2"}));
    // The sequence in the message is "main", the name HeldExecution passes to its base, and not
    // the journal name held1.
    EXPECT_TRUE(capture.contains("SequenceExecutionProvider::endExecution() sequence main did not "
                                 "finish within 10000 ms, its abort is requested"));
}

// A device let go of while its execution runs: the attachment goes after the execution's end,
// which the shut-down awaits; a successor for the same test set makes its attachment and
// executions only then.
TEST_F(HeldDeviceExecutions, ReleasedDeviceEndsItsExecutionsAfterItAndBeforeItsSuccessor)
{
    auto device = Devices::Device::Create(context, QStringLiteral("DAC-7"), heldCreator(),
                                          journalAttachment());
    bindAndHold(*device);
    journal.clear();
    // The device is gone for the test, but this call does not wait for the held step; the
    // execution and the attachment live on until the step ends.
    device.reset();
    bool endsDone = false;
    // Registered while an end is still outstanding, so the callback must be kept for later. Being
    // called immediately would mean that a shut-down does not wait for held1.
    Utilities::WhenAwaitedExecutionEndsDone([&endsDone] { endsDone = true; });
    EXPECT_FALSE(endsDone);

    const auto successor = Devices::Device::Create(context, QStringLiteral("DAC-7"), heldCreator(),
                                                   journalAttachment());
    // Binding is accepted while the predecessor's execution still runs, but must have no visible
    // effect yet: even the "attach" line that Create() normally writes at once is missing.
    successor->bindConnection(QStringLiteral("c8"));
    EXPECT_TRUE(eventLoopTurns());
    EXPECT_TRUE(journal.isEmpty()) << journal.join(", ").toStdString();

    ReleaseHeldSteps(true);
    ASSERT_TRUE(Testing::WaitUntil([&endsDone] { return endsDone; }, cWaitMilliseconds));
    // Opening the gate sets off the whole hand-over in order: held1 ends, its attachment goes, and
    // only then does the successor attach, make held2 and report the binding asked for earlier.
    EXPECT_EQ(journal, (QStringList{"gone held1", "detach", "attach", "make held2", "bound"}));
}

} // namespace
} // namespace PellwickTests
