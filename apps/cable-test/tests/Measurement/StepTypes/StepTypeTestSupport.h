#pragma once

// What the step-type cases share: the module's step types in the measurement logic's repository,
// one DAC device announced by the device protocol module for the fake test set, and sequences
// run to their end on that device.
#include "../../DeviceTestSupport.h"

#include <DacUtils/DacControllerData.h>
#include <Devices/Device.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <FakeTestSet/FakeTestSet.h>

#include <Ambrisk/StepTypes/Interfaces/StepTypeInterface.h>

namespace PellwickStepTypeTests {

using PellwickDeviceTests::AppConfig;

// The device every case uses; it lives for the whole process.
struct StepTypeDevice
{
    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    std::unique_ptr<Testing::FakeTestSet> testSet;
    QString identification;
    QString path;
    std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> provider;
};

// Null (with a failure) when the device could not be set up.
StepTypeDevice *Device();
// A device of protocol version 3 in the same context: one measure mode, no "set_measure_mode".
StepTypeDevice *OlderDevice();
// True once the module's step types are known to the measurement logic.
::testing::AssertionResult StepTypesRegistered();
// A new instance made by the measurement logic's step-type repository; null for an unknown name.
std::shared_ptr<Ambrisk::StepTypes::Interfaces::StepTypeInterface>
CreateStepType(const QString &name);

// A container whose sequence "main" runs the steps (JSON text) from "first" on the device
// (Device() when none), with further variables (JSON members).
QString StepContainer(const QString &steps, const QString &variables = QString(),
                      const StepTypeDevice *device = nullptr);
QString SingleStep(const QString &typeName, const QString &typeParameters = QStringLiteral("{}"));
// The result of the last step of "main", "<not finished>" or "<not started>".
QString RunToEnd(const QString &container, int timeoutMs = 15000);

// A sequence "main" that runs while the test looks at what it does.
class RunningSequence
{
public:
    explicit RunningSequence(const QString &container);
    // Asks a run that has not ended to abort and waits a while for its end.
    ~RunningSequence();
    bool started() const;
    void requestAbort();
    // The result of the last step, "<not finished>" when it did not end in time.
    QString waitForResult(int timeoutMs = 15000);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QString DevicePath(const QStringList &elements);
QVariant Read(const QString &path);
// Creates the attribute when it is missing; returns once the value is stored.
bool Write(const QString &path, const QVariant &value);

// The controller records of the device.
DacUtils::DacRequestControllerData ControllerRequest();
void SetControllerRequest(const DacUtils::DacRequestControllerData &request);
// A response that is pending for the execution mode, or idle when the mode is empty; keepsTest
// when the switch lets a running test go on.
void SetControllerResponse(const QString &executionMode, bool keepsTest = false);

// The application's unit specifications for the device's context, numbers in the C locale: for
// cases whose step types convert values.
void UseApplicationConversions();

// A new SQLite measurement file in a temporary folder, opened as storage; its storage name
// (empty when it could not be made). The query holds connection options ("pragma_..."); the
// file's path goes to the last argument when given.
QString CreateMeasurementStorage(const QString &connectionQuery = QString(),
                                 QString *filePath = nullptr);

// The frames of the code the test set received since the given count of all frames.
QList<Testing::FakeTestSet::Frame> FramesSince(int first, quint8 code);

// A case on the device with idle controller records.
class StepTypeCase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AppConfig()) << "the framework core (Bramlet) is not loaded";
        ASSERT_TRUE(Device());
        ASSERT_TRUE(StepTypesRegistered());
        SetControllerResponse(QString());
        SetControllerRequest(DacUtils::DacRequestControllerData());
    }
    int frameCount() const { return Device()->testSet->receivedFrames().size(); }
};

// A case whose device takes shots: the measurement parameters in its requests and responses, the
// module's device object published, the device record the shots copy and the device's raw-data
// retrieval loop running.
class ShotRunCase : public StepTypeCase
{
protected:
    void SetUp() override;
    void TearDown() override;
    static CommonDRELM::Devices::DeviceRequestResponseProvider &provider();
    // The device record the shots copy, in the catalogue's device entry.
    static void publishDeviceRecord();
    // The steps "start<n>", "data<n>", ("<evaluate><n>") and "stop<n>" of the shots first to
    // last; the last stop leads to the step then (none when empty).
    static QString shotSteps(int first, int last, const QString &measureType,
                             const QString &afterData, const QString &then = QString());

    Devices::DevicePtr m_device;
    std::unique_ptr<RunningSequence> m_retrieval;
};

} // namespace PellwickStepTypeTests
