// The calibration thread with recording calibration components, and the voltage increase
// checker sampling the status attributes of a device.
#include "DeviceTestSupport.h"

#include <Calibration/ThreadedCalibrationAnalysisProvider.h>
#include <DacUtils/DacVoltageIncreaseChecker.h>

#include <CommonDRELM/Calibration/Interfaces/CalibrationInterface.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProviderPtr.h>

#include <Testing/LogCapture.h>

#include <QDeadlineTimer>
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>

namespace PellwickDeviceTests {
namespace {

using Calibration::ThreadedCalibrationAnalysisProvider;
using CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1;
namespace Analysis = CommonDRELM::Analysis;

// Builds a request with source shot and device D1, so tests vary only the uuid and the
// destination. The destination decides which entry of the provider's component map is looked up.
// An empty uuid makes a request that the provider refuses.
std::shared_ptr<DacCalibrationAnalysisRequestV1>
CalibrationRequest(const QString &uuid, Analysis::CalibrationAnalysisDestinationType destination =
                                            Analysis::CalibrationAnalysisDestinationTdr)
{
    auto request = std::make_shared<DacCalibrationAnalysisRequestV1>();
    request->setSource(Analysis::CalibrationAnalysisSourceShot);
    request->setDestination(destination);
    request->setElementUuid(uuid);
    request->setDataEntryName(QStringLiteral("D1"));
    return request;
}

// Records the uuids it analyses, in order. The uuid "slow" holds its analysis until the
// provider is being destroyed and then tries to queue one more request.
class RecordingCalibration : public CommonDRELM::Calibration::Interfaces::CalibrationInterface
{
public:
    // Called by the provider for each request whose destination maps to this component, on another
    // thread than the test's. Any uuid but "slow" is recorded and returns at once. "slow" is
    // recorded first too, so it shows up in uuids() even though its analysis has not finished.
    bool analyseCalibration(const Analysis::CalibrationAnalysisSourceType &,
                            const QString &elementUuid, const QString &) override
    {
        {
            // The lock covers the append only. Held through the wait below, it would block a test
            // that calls uuids() while "slow" is still running.
            QMutexLocker locker(&mutex);
            analysed << elementUuid;
        }
        if (elementUuid != QLatin1String("slow"))
            return true;
        // Tells the test that this analysis has begun, so whatever it queues from now on lies
        // behind "slow".
        entered.release();
        // The wait ends after five seconds even if no interruption is requested, so a provider
        // that fails to stop makes the test fail instead of hang.
        QDeadlineTimer deadline(5000);
        while (!provider->isInterruptionRequested() && !deadline.hasExpired())
            QThread::msleep(1);
        // Made while the provider is being torn down, from inside its own analysis. The test
        // expects the answer to be false.
        lateRequestAccepted = provider->analyzeCalibration(CalibrationRequest("late"));
        return true;
    }
    // Returns a copy taken under the lock, so tests can poll it while the calibration thread is
    // still appending.
    QStringList uuids()
    {
        QMutexLocker locker(&mutex);
        return analysed;
    }

    // Not owned. It has to be set before "slow" is queued, because that branch dereferences it
    // without a check; the other uuids never touch it.
    ThreadedCalibrationAnalysisProvider *provider = nullptr;
    // Counts the "slow" analyses that have started and that no test has taken yet.
    QSemaphore entered;
    // Starts as true, so the test's check for false holds only if the late request was really made
    // and refused.
    bool lateRequestAccepted = true;

private:
    QMutex mutex;
    QStringList analysed;
};

class CalibrationThreadTest : public ModulesFixture
{
protected:
    // Owned by the fixture as well as by the map handed to the provider. This keeps the recorded
    // uuids readable after the provider has been destroyed.
    std::shared_ptr<RecordingCalibration> component = std::make_shared<RecordingCalibration>();
    // Maps the TDR destination only. A PD request therefore finds no component, which one of the
    // tests relies on.
    ThreadedCalibrationAnalysisProvider::Components components() const
    {
        return {{Analysis::CalibrationAnalysisDestinationTdr, component}};
    }
};

TEST_F(CalibrationThreadTest, QueuedRequestsAreAnalysedInOrder)
{
    // Construction needs no explicit start: the first accepted request is enough to get the
    // analysis going.
    ThreadedCalibrationAnalysisProvider provider(context, components());
    const QStringList uuids{"a", "b", "c", "d"};
    for (const QString &uuid : uuids)
        ASSERT_TRUE(provider.analyzeCalibration(CalibrationRequest(uuid)));
    // Analysis runs on another thread, so the test waits for the fourth uuid before it compares
    // the order. Comparing at once could see a shorter list.
    ASSERT_TRUE(Testing::WaitUntil([&] { return component->uuids().size() == uuids.size(); }));
    EXPECT_EQ(component->uuids(), uuids);

    // A request after the thread has gone idle is taken by a later pass.
    ASSERT_TRUE(provider.analyzeCalibration(CalibrationRequest("e")));
    // Four uuids from the first pass plus "e" make five.
    EXPECT_TRUE(Testing::WaitUntil([&] { return component->uuids().size() == 5; }));
}

TEST_F(CalibrationThreadTest, NullAndInvalidRequestsAreRefused)
{
    // Created before the provider so that both refusal messages below are captured.
    Testing::LogCapture log;
    // No components are passed, as both requests have to be refused before a component would
    // matter.
    ThreadedCalibrationAnalysisProvider provider(context);
    EXPECT_FALSE(provider.analyzeCalibration(nullptr));
    EXPECT_TRUE(log.contains("ThreadedCalibrationAnalysisProvider::analyzeCalibration() provided "
                             "request is a nullptr"));
    // An empty uuid is enough for a refusal although source, destination and device name are set.
    // The logged text then shows nothing after "uuid=".
    EXPECT_FALSE(provider.analyzeCalibration(CalibrationRequest(QString())));
    EXPECT_TRUE(log.contains("provided invalid data: source=1 destination=1 uuid= device "
                             "identification=D1"));
    EXPECT_FALSE(provider.isRunning()) << "nothing was queued";
}

TEST_F(CalibrationThreadTest, RequestWithoutComponentIsAcceptedAndNotAnalysed)
{
    Testing::LogCapture log;
    ThreadedCalibrationAnalysisProvider provider(context, components());
    ASSERT_TRUE(provider.analyzeCalibration(
        CalibrationRequest("pd", Analysis::CalibrationAnalysisDestinationPd)));
    // A later request of a known destination is analysed: the PD one went through the queue
    // before it, unanalysed.
    ASSERT_TRUE(provider.analyzeCalibration(CalibrationRequest("tdr")));
    // Size one is reached when "tdr" is recorded. Had the PD request been analysed as well, the
    // list would start with "pd" and the next comparison would fail.
    ASSERT_TRUE(Testing::WaitUntil([&] { return component->uuids().size() == 1; }));
    EXPECT_EQ(component->uuids(), QStringList{"tdr"});
    // Skipping a request for want of a component is not reported in the log.
    EXPECT_FALSE(log.contains("ThreadedCalibrationAnalysisProvider"));
}

TEST_F(CalibrationThreadTest, DestructionStopsAfterTheRunningAnalysis)
{
    auto provider = std::make_unique<ThreadedCalibrationAnalysisProvider>(context, components());
    // Set before the request is queued, since the analysis uses the pointer as soon as it starts.
    component->provider = provider.get();
    ASSERT_TRUE(provider->analyzeCalibration(CalibrationRequest("slow")));
    // Makes sure that "slow" is running before more is queued. Without this the provider could be
    // destroyed before any analysis began, and the list would be empty.
    ASSERT_TRUE(component->entered.tryAcquire(1, 5000));
    ASSERT_TRUE(provider->analyzeCalibration(CalibrationRequest("queued")));

    // Capturing starts here, so the last check covers only what is logged during destruction.
    Testing::LogCapture log;
    // Destruction requests the interruption that "slow" waits for. The members of the component
    // are read without further waiting once this returns, so the analysis has to be over by then.
    provider.reset();
    EXPECT_EQ(component->uuids(), QStringList{"slow"}) << "queued requests are not analysed";
    EXPECT_FALSE(component->lateRequestAccepted);
    EXPECT_FALSE(log.contains("ThreadedCalibrationAnalysisProvider")) << "refused silently";
}

// One status of the device: its flags and voltage.
struct CheckerStatus
{
    bool idle;
    bool done;
    bool charging;
    bool triggering;
    double voltage;
};
// Each of these statuses has exactly one flag set. The table below treats a status with two flags
// as no sample.
const CheckerStatus StatusIdle{true, false, false, false, 0.0};
const CheckerStatus StatusDone{false, true, false, false, 12.0};
const CheckerStatus StatusCharging{false, false, true, false, 8.0};
const CheckerStatus StatusTriggering{false, false, false, true, 12.0};

class VoltageCheckerTest : public ModulesFixture
{
protected:
    // Writes the five attributes one after another and stops at the first failure, so true means
    // that the whole status is stored.
    bool writeStatus(const CheckerStatus &status)
    {
        // Prefixes the status path of device D1: {"status_bits", "idle"} becomes response,
        // device_status, status_bits, idle below the device.
        const auto path = [&](const QStringList &elements) {
            return devicePath("D1", QStringList{"response", "device_status"} + elements);
        };
        return write(path({"status_bits", "idle"}), status.idle) &&
               write(path({"status_bits", "done"}), status.done) &&
               write(path({"status_bits", "charging"}), status.charging) &&
               write(path({"status_bits", "triggering"}), status.triggering) &&
               write(path({"voltage"}), status.voltage);
    }
};

TEST_F(VoltageCheckerTest, FirstVerdictAfterChargingDecides)
{
    // Only samples after the first charging one can give a verdict: done confirms, idle denies,
    // triggering leaves it open. In the third row the leading done is skipped, charging arms the
    // check, triggering is passed over and the last done confirms. In the second row idle comes
    // right after charging, so the later done no longer counts.
    const struct
    {
        const char *name;
        QList<CheckerStatus> statuses;
        bool confirmed;
    } rows[] = {
        {"charging then done", {StatusCharging, StatusCharging, StatusDone}, true},
        {"idle first after charging", {StatusCharging, StatusIdle, StatusDone}, false},
        {"done before charging is ignored",
         {StatusDone, StatusCharging, StatusTriggering, StatusDone},
         true},
        {"never charging", {StatusIdle, StatusTriggering, StatusDone}, false},
        {"done at once", {StatusDone}, false},
        {"two flags are no sample", {{false, false, true, true, 5.0}, StatusDone}, false},
        {"negative voltage is no sample", {{false, false, true, false, -1.0}, StatusDone}, false},
        {"no status attributes", {}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The framework has already run the set-up once before the body. Each row repeats it
        // before building its own checker.
        SetUp();
        DacUtils::DacVoltageIncreaseChecker checker(context, "D1", 5);
        // The sampling timer is reached as a child object of the checker, which lets the test
        // count its ticks without an accessor.
        QTimer *timer = checker.findChild<QTimer *>();
        ASSERT_TRUE(timer);
        QSignalSpy ticks(timer, &QTimer::timeout);
        ASSERT_TRUE(checker.setAcquisitionRunning(true));
        for (const CheckerStatus &status : row.statuses) {
            ASSERT_TRUE(writeStatus(status));
            // The count is taken after the status is written, so the wait ends with a tick that
            // came later than the write. More ticks may pass, so a status can be sampled several
            // times without changing the expected verdict.
            const int before = ticks.size();
            ASSERT_TRUE(Testing::WaitUntil([&] { return ticks.size() > before; }));
        }
        // Without statuses the loop above never waits, so one tick is awaited here to let the
        // checker meet the missing attributes.
        if (row.statuses.isEmpty()) {
            ASSERT_TRUE(ticks.wait(5000));
        }
        // Returns true because sampling was running. The verdict is read only after the stop.
        ASSERT_TRUE(checker.setAcquisitionRunning(false));
        EXPECT_EQ(checker.isVoltageIncreaseConfirmed(), row.confirmed);
        EXPECT_FALSE(timer->isActive());
    }
}

TEST_F(VoltageCheckerTest, SamplingStartsOnceAndKeepsItsSamplesUntilTheNextStart)
{
    DacUtils::DacVoltageIncreaseChecker checker(context, "D1", 5);
    QSignalSpy ticks(checker.findChild<QTimer *>(), &QTimer::timeout);
    // The return value tells whether the call changed the state, so a stop without a start gives
    // false.
    EXPECT_FALSE(checker.setAcquisitionRunning(false)) << "not sampling";
    ASSERT_TRUE(checker.setAcquisitionRunning(true));
    for (const CheckerStatus &status : {StatusCharging, StatusDone}) {
        ASSERT_TRUE(writeStatus(status));
        const int before = ticks.size();
        ASSERT_TRUE(Testing::WaitUntil([&] { return ticks.size() > before; }));
    }
    // Refused while sampling, and without clearing the charging and done samples collected so far.
    EXPECT_FALSE(checker.setAcquisitionRunning(true)) << "already sampling";
    ASSERT_TRUE(checker.setAcquisitionRunning(false));
    EXPECT_TRUE(checker.isVoltageIncreaseConfirmed()) << "the second start kept the samples";

    // A new start forgets the last acquisition.
    ASSERT_TRUE(checker.setAcquisitionRunning(true));
    // The attributes still hold the done status from above. Even if it were sampled again, done
    // without charging before it confirms nothing.
    ASSERT_TRUE(checker.setAcquisitionRunning(false));
    EXPECT_FALSE(checker.isVoltageIncreaseConfirmed());

    // Text that is not a voltage yields -1.0.
    EXPECT_EQ(checker.setTargetVoltage(QStringLiteral("no voltage")), -1.0);
}

TEST_F(VoltageCheckerTest, LossOfTheDeviceStopsSampling)
{
    const QString connection = modulesPath({"drelm", "connections", "c1"});
    const QString status = AppConfig()->getPathFromPathElements({connection, "status"});
    ASSERT_TRUE(write(status, "1:established"));
    // Links D1 to connection c1, whose status attribute is changed further down to cut the device
    // off.
    ASSERT_TRUE(write(devicePath("D1", {"connection"}), connection));
    const auto provider = std::make_shared<CommonDRELM::Devices::DeviceRequestResponseProvider>(
        context, "D1", QMap<QString, QString>());
    // Done before the provider is published in the device's attribute, so that readers find it set
    // up.
    provider->initializeDeviceParameter({}, QString());
    ASSERT_TRUE(
        write(devicePath("D1", {"request_response_provider"}), QVariant::fromValue(provider)));

    DacUtils::DacVoltageIncreaseChecker checker(context, "D1", 5);
    const QTimer *timer = checker.findChild<QTimer *>();
    ASSERT_TRUE(checker.setAcquisitionRunning(true));
    ASSERT_TRUE(write(status, "2:disconnected"));
    // The timer has to stop by itself here, as the test has not called for the end of the
    // acquisition.
    ASSERT_TRUE(Testing::WaitUntil([&] { return !timer->isActive(); }));
    // The loss has already ended the acquisition, so this stop finds nothing to do. No charging
    // was ever written, hence no confirmation either.
    EXPECT_FALSE(checker.setAcquisitionRunning(false)) << "already stopped";
    EXPECT_FALSE(checker.isVoltageIncreaseConfirmed());
}

} // namespace
} // namespace PellwickDeviceTests
