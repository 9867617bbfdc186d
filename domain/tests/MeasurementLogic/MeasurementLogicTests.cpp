// Device step types on the result-masking bases, run in real sequences of the measurement logic
// (loaded by Quenby beside the framework core), and the provider that runs one sequence as a
// long-lived execution.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/MeasurementLogic/ResultMasking/EventLoopStepTypeProvider.h>
#include <CommonDRELM/MeasurementLogic/ResultMasking/PlainStepTypeProvider.h>
#include <CommonDRELM/MeasurementLogic/SequenceExecutionProvider.h>

#include <Utilities/MeasurementLogic/ExecutionContextVisitor.h>
#include <Utilities/MeasurementLogic/ExecutionVisitor.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>
#include <Utilities/MeasurementLogic/StepContextVisitor.h>
#include <Utilities/MeasurementLogic/StepTypeRegistrationInstance.h>

#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>

#include <Testing/LogCapture.h>

#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QTimer>

#include <atomic>

namespace TrastorTests {
namespace {

using Ambrisk::StepTypes::Interfaces::StepExecutionContainer;
using CommonDRELM::Devices::DeviceRequestResponseProvider;
using CommonDRELM::MeasurementLogic::ResultMasking::StepResult;
namespace ResultMasking = CommonDRELM::MeasurementLogic::ResultMasking;

// What the test steps saw, for the test thread; they run in the executions' threads.
struct MaskingStepRecord
{
    // The record lives as long as the process and its counters are not reset between tests, so a
    // test reads a counter first and then compares with that reading.
    std::atomic<int> holdsStarted{0};
    // Rises only for steps with a "hold"; a step that answers at its first time-out counts in
    // neither of the two.
    std::atomic<int> holdsEnded{0};
    std::atomic<int> plainRuns{0};
    // Set by the test thread and polled by a step with hold "release". A test has to clear it
    // before it starts such a step, because the value of an earlier test remains.
    std::atomic<bool> released{false};
    std::atomic<bool> abortSeenAtRelease{false};
    // Guards the provider alone; the other fields are atomic and need no lock.
    QMutex mutex;
    // Published by the step "masking.publish" at its sequence's device path.
    std::shared_ptr<DeviceRequestResponseProvider> provider;
};

MaskingStepRecord &MaskingRecord()
{
    // C++ makes this object once, at the first call, even when several execution threads come here
    // together.
    static MaskingStepRecord record;
    return record;
}

StepResult MaskingResultFromText(const QString &text)
{
    static const QMap<QString, StepResult> results{{"NEXT", ResultMasking::NEXT},
                                                   {"WAIT", ResultMasking::WAIT},
                                                   {"ABORT", ResultMasking::ABORT},
                                                   {"EXIT", ResultMasking::EXIT},
                                                   {"FAILED", ResultMasking::FAILED}};
    // A text not in the map, or a missing "result" parameter, gives the value 0.
    return results.value(text, StepResult(0));
}

// Type parameter "mask": NEXT becomes ABORT, provided the step was handed its device's
// provider; without it, an earlier mask is removed.
void MaskingInstallMask(ResultMasking::ResultMaskingStepTypeProvider &step,
                        const QMap<QString, QVariant> &parameters)
{
    // One step-type object can run several steps of a sequence, so a step without "mask" must take
    // away what an earlier one installed. As checked here, the setter answers false for an empty
    // method and true for an installed one.
    if (!parameters.value(QStringLiteral("mask")).toBool()) {
        EXPECT_FALSE(step.setStepResultOverwriteMethod({}));
        return;
    }
    EXPECT_TRUE(step.setStepResultOverwriteMethod(
        [](const std::shared_ptr<DeviceRequestResponseProvider> &provider,
           const StepResult &result) {
            // NEXT becomes ABORT and any other result, such as EXIT, passes unchanged. Without a
            // provider NEXT stays NEXT, so a masked row that ends in ABORT also shows that the
            // provider was handed over.
            return provider && result == ResultMasking::NEXT ? ResultMasking::ABORT : result;
        }));
}

// Sets the type parameter "result" and returns at once; "logic_fails" makes its logic report
// a failure after that.
class MaskingPlainStep : public ResultMasking::PlainStepTypeProvider
{
private:
    bool customStepLogic() override
    {
        // Counted before anything else, so the tests can tell a step whose logic ran from one the
        // base stopped beforehand.
        ++MaskingRecord().plainRuns;
        const auto parameters = getStepExecutionContainer().typeParameters;
        // Comes before the result is set, so that no result of this run meets the mask of an
        // earlier one.
        MaskingInstallMask(*this, parameters);
        setStepResult(MaskingResultFromText(parameters.value("result").toString()), "done");
        return !parameters.value(QStringLiteral("logic_fails")).toBool();
    }
};

// Waits (result WAIT) and sets the type parameter "result" from its time-out handler, which
// runs in the step's event loop: at once, or with "hold" set to "abort" once the execution is
// asked to abort, or with "release" once the test releases it (which ignores an abort).
// "logic_fails" sets the result and reports a failure instead of waiting.
class MaskingEventLoopStep : public ResultMasking::EventLoopStepTypeProvider
{
public:
    MaskingEventLoopStep() : EventLoopStepTypeProvider(10) {}

    // Each call does one of two things: it starts the detection again and leaves the result at
    // WAIT, or it sets the final result, which ends the waiting.
    void timeoutDetected() override
    {
        const bool holding = !m_hold.isEmpty();
        // The two holds look at different things: "abort" asks the step context, "release" only
        // the test's flag. An abort request therefore leaves a "release" step waiting. With an
        // empty hold neither applies and the first time-out brings the answer.
        const bool waitLonger = (m_hold == "abort" && !m_stepContext.isExecutionAbortRequested()) ||
                                (m_hold == "release" && !MaskingRecord().released);
        // A hold ends after 30000 ms even if nobody aborts or releases it, so a failed test does
        // not leave a sequence running for good.
        if (waitLonger && !m_waiting.hasExpired(30000)) {
            // The handler is called again only if the detection is started again; without this
            // line the step would stay in WAIT.
            startTimeoutDetection();
            return;
        }
        // Recorded before the result is set, because after that the sequence may end and the test
        // thread may read the flag.
        if (m_hold == "release")
            MaskingRecord().abortSeenAtRelease = m_stepContext.isExecutionAbortRequested();
        setStepResult(m_result, QStringLiteral("device answered"));
        if (holding)
            ++MaskingRecord().holdsEnded;
    }

private:
    bool customStepLogic() override
    {
        // A local copy that parameters refers into, so it has to stay alive until the end of this
        // method.
        const StepExecutionContainer container = getStepExecutionContainer();
        const auto &parameters = container.typeParameters;
        MaskingInstallMask(*this, parameters);
        m_result = MaskingResultFromText(parameters.value(QStringLiteral("result")).toString());
        // The result is set and the failure reported without starting the detection, so no
        // time-out follows that could replace the result.
        if (parameters.value(QStringLiteral("logic_fails")).toBool()) {
            setStepResult(m_result, QStringLiteral("failed"));
            return false;
        }
        m_hold = parameters.value(QStringLiteral("hold")).toString();
        // The container is gone when the time-out handler runs, so the step keeps its own visitor
        // to ask for the abort request later.
        m_stepContext = Utilities::MeasurementLogic::StepContextVisitor(container.stepContext);
        m_waiting.start();
        // WAIT keeps the step in its event loop after this method has returned; the handler
        // replaces it with the real result.
        setStepResult(ResultMasking::WAIT, QStringLiteral("wait for the device"));
        // Tells the test thread that the step is holding. It comes after WAIT is set, so a test
        // that sees the count rise meets a step that is already waiting.
        if (!m_hold.isEmpty())
            ++MaskingRecord().holdsStarted;
        // Stays last: the handler reads m_result, m_hold, m_stepContext and m_waiting, which all
        // have to be set by then.
        startTimeoutDetection();
        return true;
    }

    // Carries the wanted result from customStepLogic() to the handler, while the step's own result
    // is WAIT.
    StepResult m_result = StepResult(0);
    QString m_hold;
    // Holds no context until customStepLogic() sets it, which happens before the first time-out
    // can be detected.
    Utilities::MeasurementLogic::StepContextVisitor m_stepContext{nullptr};
    QElapsedTimer m_waiting;
};

// Publishes the test's provider at the sequence's device path.
class MaskingPublishStep : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    QRegExp getParameterRegExp(const QString &) const override { return QRegExp(); }

private:
    bool executeStepInternal(const StepExecutionContainer &container) override
    {
        // The path comes from the sequence's variables, where MaskingContainer() puts it under
        // this same name.
        QVariant devicePath;
        container.stepContext->getData(
            Ambrisk::StepTypes::Interfaces::StepContextInterface::SequenceScope,
            QStringLiteral("device_path"), devicePath);
        // The test thread stores the provider under this mutex, so it must not hold the lock while
        // it waits for this sequence.
        QMutexLocker locker(&MaskingRecord().mutex);
        // Must name the same place as MaskingDevice::providerPath(), since that is where the
        // device's provider is looked for.
        const bool published = CreateAttribute(
            JoinPath({devicePath.toString(), QStringLiteral("request_response_provider")}),
            QVariant::fromValue(MaskingRecord().provider));
        // The result text also picks the next step: the sequence that uses this type goes on for
        // "PUBLISHED" only, so a failed publication ends it here.
        setResult(published ? QStringLiteral("PUBLISHED") : QStringLiteral("NOT PUBLISHED"));
        return published;
    }
};

// Used both when the types are registered and when they are taken into the repository; the two
// names have to agree.
const char MaskingTestsModule[] = "TrastorMaskingTests";

// Registers the test step types into the process's step-type repository, once.
::testing::AssertionResult MaskingStepTypesRegistered()
{
    // The first call does the work and later ones return its outcome, a failure included, so no
    // type is registered twice.
    static const bool registered = []() {
        auto *instance = Shared::Singleton<
            Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance();
        // The name given here is the "typeName" by which the sequences ask for the step; the
        // function makes the object that runs it.
        instance->registerModuleProduct(MaskingTestsModule, "masking.plain",
                                        [] { return std::make_shared<MaskingPlainStep>(); });
        instance->registerModuleProduct(MaskingTestsModule, "masking.eventloop",
                                        [] { return std::make_shared<MaskingEventLoopStep>(); });
        instance->registerModuleProduct(MaskingTestsModule, "masking.publish",
                                        [] { return std::make_shared<MaskingPublishStep>(); });
        // This interface serves only to reach the step-type repository; the sequences later run
        // under interfaces with other names.
        const auto logic = Utilities::MeasurementLogic::GetMeasurementLogicInterface(
            QStringLiteral("trastor_masking_registration"));
        // A null interface gives false before it is used. The 3 is the number of step types
        // registered above and has to change along with them.
        return logic && instance->registerProductsIntoStepTypeRepository(
                            logic->getStepTypeRepository().get(), MaskingTestsModule) == 3;
    }();
    if (registered)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the measurement logic (Ambrisk) is not loaded beside Quenby";
}

// A container with the sequence "main" of the steps (JSON text) starting at "first".
QString MaskingContainer(const QString &steps, const QString &devicePath, bool withDevicePath)
{
    // Without a device path the variable is left out altogether instead of being set to an empty
    // text.
    const QString variables = withDevicePath
                                  ? QStringLiteral(R"({ "device_path": "%1" })").arg(devicePath)
                                  : QStringLiteral("{}");
    // Both texts go in with a single arg() call, which replaces the markers in one pass. With two
    // chained calls, a "%1" or "%2" inside the inserted JSON could be replaced too.
    return QStringLiteral(R"({ "name": "masking tests", "sequences": { "main": {
        "startingStep": "first", "variables": %1, "steps": %2 } } })")
        .arg(variables, steps);
}

// The step must be called "first", because MaskingContainer() starts there. It names no next
// steps, so the sequence ends with this step's result.
QString MaskingSingleStep(const QString &typeName, const QString &typeParameters)
{
    return QStringLiteral(R"({ "first": { "typeName": "%1", "typeParameters": %2 } })")
        .arg(typeName, typeParameters);
}

// A DAC device below a modules context of its own, with its provider published or not.
class MaskingDevice
{
public:
    explicit MaskingDevice(bool published)
        : m_context(NewModulesContext(QStringLiteral("masking")))
        , m_provider(std::make_shared<DeviceRequestResponseProvider>(
              m_context, QStringLiteral("D1"), QMap<QString, QString>()))
    {
        // The provider object exists in either case; unpublished means only that the device's path
        // has no attribute for it.
        if (published) {
            EXPECT_TRUE(CreateAttribute(providerPath(), QVariant::fromValue(m_provider)));
        }
    }

    QString path() const { return ModulesPath(m_context, {"dac", "devices", "D1"}); }
    QString providerPath() const { return JoinPath({path(), "request_response_provider"}); }
    // Works for an unpublished device too, which is how a test can hand the provider to the
    // publishing step later.
    std::shared_ptr<DeviceRequestResponseProvider> provider() const { return m_provider; }

private:
    // Declared before the provider because members are initialised in this order and the provider
    // is built from the context.
    std::shared_ptr<Shared::GuiContexts::GuiContexts> m_context;
    std::shared_ptr<DeviceRequestResponseProvider> m_provider;
};

// Runs the container's sequence "main" to its end; the result text of its last step, or
// "<not finished>".
QString MaskingRunToEnd(const QString &container)
{
    // A name of its own for each run keeps the runs of different tests and rows apart.
    const auto logic = Utilities::MeasurementLogic::GetMeasurementLogicInterface(
        Testing::UniqueName(QStringLiteral("trastor_masking")));
    Utilities::MeasurementLogic::ExecutionContextVisitor contexts(logic, container, {});
    QObject owner;
    const QPointer<Utilities::MeasurementLogic::ExecutionVisitor> execution =
        contexts.execute(&owner, QStringLiteral("main"), nullptr);
    // Not the name of any step result, so a sequence that did not start cannot match an expected
    // one.
    if (!execution)
        return QStringLiteral("<not started>");
    QSignalSpy finished(execution, &Utilities::MeasurementLogic::ExecutionVisitor::finished);
    // QSignalSpy::wait() looks only at signals that arrive while it waits, so a signal the spy
    // already holds has to be asked for first.
    if (finished.count() == 0 && !finished.wait(15000))
        return QStringLiteral("<not finished>");
    // After the end, the control attribute "input" still holds the result text of the last step.
    return ReadAttribute(execution->controlPath(QStringLiteral("input"))).toString();
}

// Only Published puts the provider at the device's path. NoDevicePath also keeps the path out of
// the sequence's variables, so the step does not even learn which device is meant.
enum class MaskingDeviceKind { Published, WithoutProvider, NoDevicePath };

// Runs each row as a sequence of one step, whose result is therefore the sequence's. The rows
// cover plain results, masked results, logic that fails after setting a result, and steps that
// find no provider.
TEST(ResultMaskingStepTypes, SequenceEndsWithTheMaskedResultOfItsStep)
{
    ASSERT_TRUE(ConfigurationRepositoryLoaded());
    ASSERT_TRUE(MaskingStepTypesRegistered());
    const QString notInitialized = QStringLiteral(" could not initialize the step");
    const struct
    {
        const char *name;
        const char *typeName;
        const char *typeParameters;
        MaskingDeviceKind device;
        const char *result;
        // Null means that the run must log neither of the two warnings; a text means that the step
        // could not be initialised and has to log this one.
        const char *warning;
    } cases[] = {
        {"event loop, NEXT", "masking.eventloop", R"({"result": "NEXT"})",
         MaskingDeviceKind::Published, "NEXT", nullptr},
        {"event loop, ABORT", "masking.eventloop", R"({"result": "ABORT"})",
         MaskingDeviceKind::Published, "ABORT", nullptr},
        {"event loop, EXIT", "masking.eventloop", R"({"result": "EXIT"})",
         MaskingDeviceKind::Published, "EXIT", nullptr},
        {"event loop, FAILED", "masking.eventloop", R"({"result": "FAILED"})",
         MaskingDeviceKind::Published, "FAILED", nullptr},
        {"plain, NEXT", "masking.plain", R"({"result": "NEXT"})", MaskingDeviceKind::Published,
         "NEXT", nullptr},
        {"plain, EXIT", "masking.plain", R"({"result": "EXIT"})", MaskingDeviceKind::Published,
         "EXIT", nullptr},
        {"event loop, NEXT masked", "masking.eventloop", R"({"result": "NEXT", "mask": true})",
         MaskingDeviceKind::Published, "ABORT", nullptr},
        {"plain, NEXT masked", "masking.plain", R"({"result": "NEXT", "mask": true})",
         MaskingDeviceKind::Published, "ABORT", nullptr},
        // The base's own failure result does not replace the step's.
        {"event loop, logic fails after EXIT", "masking.eventloop",
         R"({"result": "EXIT", "logic_fails": true})", MaskingDeviceKind::Published, "EXIT",
         nullptr},
        {"event loop, no device_path", "masking.eventloop", R"({"result": "NEXT"})",
         MaskingDeviceKind::NoDevicePath, "ABORT",
         "EventLoopStepTypeProvider::executeStepInternal() could not initialize the step"},
        {"plain, device without provider", "masking.plain", R"({"result": "NEXT"})",
         MaskingDeviceKind::WithoutProvider, "ABORT",
         "PlainStepTypeProvider::executeStepInternal() could not initialize the step"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const MaskingDevice device(row.device == MaskingDeviceKind::Published);
        Testing::LogCapture capture;
        // Read just before the run, because the counter includes the steps of all earlier rows and
        // tests.
        const int plainRuns = MaskingRecord().plainRuns;
        EXPECT_EQ(MaskingRunToEnd(MaskingContainer(
                                      MaskingSingleStep(row.typeName, row.typeParameters),
                                      device.path(), row.device != MaskingDeviceKind::NoDevicePath))
                      .toStdString(),
                  row.result);
        // When a step finds no provider, the base ends it with ABORT before its own logic is
        // called: the parameters ask for NEXT, but nothing reads them. The second message shows
        // that this ABORT was not put through a mask.
        if (row.warning) {
            EXPECT_TRUE(capture.contains(row.warning));
            EXPECT_TRUE(capture.contains("ResultingStepTypeProvider::overwriteStepResult() called "
                                         "without initialization, using original result=ABORT"));
            EXPECT_EQ(MaskingRecord().plainRuns, plainRuns) << "the step's logic ran";
        } else {
            EXPECT_FALSE(capture.contains(notInitialized));
            EXPECT_FALSE(capture.contains("overwriteStepResult()"));
        }
    }
}

TEST(ResultMaskingStepTypes, StepThatFoundNoProviderLooksAgainAtItsNextRun)
{
    ASSERT_TRUE(ConfigurationRepositoryLoaded());
    ASSERT_TRUE(MaskingStepTypesRegistered());
    const MaskingDevice device(false);
    {
        // The lock is given back at the end of this block. Held any longer, it would block the
        // publishing step in its own thread, and the sequence would not finish.
        QMutexLocker locker(&MaskingRecord().mutex);
        MaskingRecord().provider = device.provider();
    }
    // The same step-type object runs "first" and "again".
    const QString steps = QStringLiteral(R"({
        "first": { "typeName": "masking.plain", "typeParameters": { "result": "NEXT", "mask": true },
                   "nextSteps": { "ABORT": "publish" } },
        "publish": { "typeName": "masking.publish", "nextSteps": { "PUBLISHED": "again" } },
        "again": { "typeName": "masking.plain", "typeParameters": { "result": "EXIT" } } })");
    Testing::LogCapture capture;
    // The run goes: "first" finds no provider and gives ABORT, which leads to "publish"; its
    // PUBLISHED leads to "again", which gives EXIT. If the object remembered the failed search,
    // "again" would end the sequence with ABORT.
    EXPECT_EQ(MaskingRunToEnd(MaskingContainer(steps, device.path(), true)).toStdString(), "EXIT");
    // The mask would also turn the NEXT of "first" into ABORT; this message shows that the ABORT
    // came from the missing provider.
    EXPECT_TRUE(capture.contains(
        "PlainStepTypeProvider::executeStepInternal() could not initialize the step"));
    // Compares the pointers, so it must be the very provider of the device and not an equal one.
    EXPECT_EQ(ReadAttribute(device.providerPath())
                  .value<std::shared_ptr<DeviceRequestResponseProvider>>(),
              device.provider());
    // The record outlives the test and would otherwise keep the provider alive.
    QMutexLocker locker(&MaskingRecord().mutex);
    MaskingRecord().provider.reset();
}

// Runs the container's sequence "main" of a measurement-logic context of its own; executions
// wait for a mode before every step until they are switched to "AUTO".
class MaskingSequenceExecution : public CommonDRELM::MeasurementLogic::SequenceExecutionProvider
{
public:
    // The sequence name "main" has to match the one that MaskingContainer() writes.
    MaskingSequenceExecution(const QString &logicName, const QString &container)
        : SequenceExecutionProvider(NewModulesContext(QStringLiteral("execution")), logicName,
                                    QStringLiteral("main"))
        , m_container(container)
    {}

    int contextsCreated = 0;
    int ends = 0;

    // Waits (bounded) until the count of reported ends is reached.
    bool awaitEnds(int count)
    {
        // At least this many ends are enough, so a further end between two polls does not make the
        // wait fail.
        return Testing::WaitUntil([this, count] { return ends >= count; }, 10000);
    }
    // Ends the execution; the continuation sets the flag.
    std::shared_ptr<bool> end()
    {
        // Shared with the continuation, which may be called long after this method has returned; a
        // local flag would be gone by then.
        const auto ended = std::make_shared<bool>(false);
        endExecution([ended] { *ended = true; });
        return ended;
    }

    Utilities::MeasurementLogic::ExecutionVisitor *execution() const
    {
        // The execution is found as a child object of the provider, and null means that there is
        // none at the moment.
        return findChild<Utilities::MeasurementLogic::ExecutionVisitor *>();
    }

protected:
    bool initializeExecutionContext() override
    {
        // The context is made at the first start and kept for later ones. Without a measurement
        // logic none is made, and the false returned below makes the start fail.
        if (!m_executionContext && m_measurementLogic) {
            // Mode "STEP" makes a new execution wait before its first step, so a step that runs
            // shows that startExecution() switched the mode to "AUTO".
            m_executionContext =
                std::make_shared<Utilities::MeasurementLogic::ExecutionContextVisitor>(
                    m_measurementLogic, m_container,
                    QMap<QString, QVariant>{{"mode", QStringLiteral("STEP")}});
            ++contextsCreated;
        }
        return m_executionContext != nullptr;
    }

    void onFinished() override
    {
        // The base takes in the end first. Only then does the count rise, so a test that waits for
        // it can start the sequence again at once.
        SequenceExecutionProvider::onFinished();
        ++ends;
    }

private:
    QString m_container;
};

QString MaskingHoldContainer(const QString &hold, const MaskingDevice &device)
{
    return MaskingContainer(
        MaskingSingleStep("masking.eventloop",
                          QStringLiteral(R"({"result": "EXIT", "hold": "%1"})").arg(hold)),
        device.path(), true);
}

// Returns once the step is holding, so the caller acts on a sequence that is really running. The
// result EXIT comes only when the hold ends.
std::unique_ptr<MaskingSequenceExecution> MaskingStartHolding(const QString &hold,
                                                              const MaskingDevice &device)
{
    auto provider = std::make_unique<MaskingSequenceExecution>(
        Testing::UniqueName(QStringLiteral("trastor_hold")), MaskingHoldContainer(hold, device));
    // Read before the start: the step runs in another thread and could be counted before a later
    // reading, and the wait below would then miss it.
    const int started = MaskingRecord().holdsStarted;
    provider->startExecution();
    EXPECT_TRUE(
        Testing::WaitUntil([started] { return MaskingRecord().holdsStarted > started; }, 10000));
    return provider;
}

TEST(SequenceExecutionProviders, StartTheirSequenceInAutoModeAgainAfterEachEnd)
{
    ASSERT_TRUE(ConfigurationRepositoryLoaded());
    ASSERT_TRUE(MaskingStepTypesRegistered());
    const MaskingDevice device(true);
    const QString container = MaskingContainer(
        MaskingSingleStep("masking.plain", R"({"result": "NEXT"})"), device.path(), true);

    MaskingSequenceExecution unnamed(QStringLiteral("trastor_unnamed"), container);
    // The constructor gave it the name "main"; taking the name away must be enough to make the
    // provider invalid.
    unnamed.setExecutionSequenceName(QString());
    EXPECT_FALSE(unnamed.isValid());

    {
        Testing::LogCapture capture;
        // The empty logic name leaves the provider without a measurement logic, so
        // initializeExecutionContext() returns false and the start is refused.
        MaskingSequenceExecution withoutLogic(QString(), container);
        withoutLogic.startExecution();
        EXPECT_TRUE(capture.contains("SequenceExecutionProvider::startExecution() could not "
                                     "initialize the execution context"));
        // The flag is read straight after the call, without the event loop turning, so the
        // continuation must already have been called inside endExecution().
        EXPECT_TRUE(*withoutLogic.end()) << "nothing runs: ended at once";
    }

    {
        // A sequence that cannot start (a step type nobody registered) runs nothing: there is
        // nothing to wait for, and the next start tries again.
        Testing::LogCapture capture;
        MaskingSequenceExecution unstartable(
            Testing::UniqueName(QStringLiteral("trastor_unstartable")),
            MaskingContainer(MaskingSingleStep("masking.unregistered", "{}"), device.path(), true));
        // A refused start must not leave an execution behind, or the second start would find one
        // and not try again.
        for (int start = 1; start <= 2; ++start) {
            unstartable.startExecution();
            EXPECT_EQ(unstartable.execution(), nullptr);
        }
        int refused = 0;
        // Compares the whole text and counts it. Two starts must give exactly two messages, so
        // neither a silent refusal nor a doubled message passes.
        for (const auto &message : capture.messages())
            refused += message.text == QLatin1String("SequenceExecutionProvider::startExecution() "
                                                     "could not start the sequence main")
                           ? 1
                           : 0;
        EXPECT_EQ(refused, 2) << "each start tries again";
        EXPECT_TRUE(*unstartable.end()) << "nothing runs: ended at once";
    }

    MaskingSequenceExecution provider(Testing::UniqueName(QStringLiteral("trastor_run")),
                                      container);
    EXPECT_TRUE(provider.isValid());
    EXPECT_EQ(provider.getExecutionSequenceName(), "main");
    const int runs = MaskingRecord().plainRuns;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        provider.startExecution();
        // The execution must exist as soon as the start returns, although its step may still have
        // to run.
        ASSERT_NE(provider.execution(), nullptr);
        // The step runs only once the execution is in mode "AUTO".
        EXPECT_TRUE(provider.awaitEnds(start));
        // The count rises by one with each start, so the second start runs the sequence anew and
        // does not merely report an end.
        EXPECT_EQ(MaskingRecord().plainRuns, runs + start);
    }
    // Both starts used the same execution context.
    EXPECT_EQ(provider.contextsCreated, 1);
    EXPECT_TRUE(*provider.end()) << "an ended run is ended at once";
}

TEST(SequenceExecutionProviders, RunningSequenceIsResumedNotStartedAgainAndEndsOnAbort)
{
    ASSERT_TRUE(ConfigurationRepositoryLoaded());
    ASSERT_TRUE(MaskingStepTypesRegistered());
    const MaskingDevice device(true);
    const auto provider = MaskingStartHolding(QStringLiteral("abort"), device);
    auto *execution = provider->execution();
    ASSERT_NE(execution, nullptr);
    const QString mode = execution->controlPath(QStringLiteral("mode"));
    const QString abortRequested = execution->controlPath(QStringLiteral("abort_requested"));
    // Puts the running execution back into "STEP" by hand, so an "AUTO" read later can only come
    // from the second start. The holding step has already begun and goes on waiting.
    ASSERT_TRUE(WriteAttribute(mode, QStringLiteral("STEP")));

    // The provider's write returns before the value is stored.
    provider->startExecution();
    EXPECT_TRUE(Testing::WaitUntil([&mode] { return ReadAttribute(mode) == "AUTO"; }, 10000));
    // Still a single execution, so the second start resumed the running one instead of adding
    // another.
    EXPECT_EQ(provider->findChildren<Utilities::MeasurementLogic::ExecutionVisitor *>().size(), 1);

    const int ended = MaskingRecord().holdsEnded;
    // The step sees the request at its next time-out, sets its result and lets the sequence end;
    // the end report then raises the count awaited here.
    provider->abortExecution();
    EXPECT_TRUE(provider->awaitEnds(1));
    EXPECT_EQ(MaskingRecord().holdsEnded, ended + 1);
    EXPECT_EQ(ReadAttribute(abortRequested), true);
    // An abort with nothing running must do no harm, and ending after it must still be answered at
    // once.
    provider->abortExecution();
    EXPECT_TRUE(*provider->end()) << "nothing runs after the abort";
}

// Ending returns at once while the sequence runs on; the continuation comes once the aborted
// sequence has ended, from the event loop (the provider may be deleted there), and a start made
// meanwhile runs nothing. A provider deleted while its sequence runs still has it aborted.
TEST(SequenceExecutionProviders, EndAbortsTheSequenceAndContinuesOnceItHasEnded)
{
    ASSERT_TRUE(ConfigurationRepositoryLoaded());
    ASSERT_TRUE(MaskingStepTypesRegistered());
    const MaskingDevice device(true);
    auto provider = MaskingStartHolding(QStringLiteral("abort"), device);
    // Read while the step is holding, so it already includes this run: any increase later would
    // come from the start made in the handler below.
    const int started = MaskingRecord().holdsStarted;
    const int ended = MaskingRecord().holdsEnded;
    Testing::LogCapture capture;
    // Runs right after the provider has taken in the end report.
    auto *raw = provider.get();
    // Starts at 0, which is not the expected 1, so the check below also fails if the handler was
    // not called.
    int executionsAfterStart = 0;
    // Qt calls the slots of a signal in the order of their connection, and the provider connected
    // its own when it started the execution. The start below thus falls between the end report and
    // the continuation.
    QObject::connect(
        provider->execution(), &Utilities::MeasurementLogic::ExecutionVisitor::finished, raw,
        [raw, &executionsAfterStart] {
            raw->startExecution();
            executionsAfterStart =
                raw->findChildren<Utilities::MeasurementLogic::ExecutionVisitor *>().size();
        });
    bool turned = false;
    // Fires at the next turn of the event loop, so turned is still false for anything called
    // inside endExecution() itself.
    QTimer::singleShot(0, [&turned] { turned = true; });
    bool turnedFirst = false;
    // Notes whether the event loop has turned and then deletes the provider from within its own
    // continuation, so the provider must not touch itself after the call.
    provider->endExecution([&] {
        turnedFirst = turned;
        provider.reset();
    });
    // The pointer is cleared only by the continuation, so a provider still present means that the
    // continuation has not been called yet.
    EXPECT_TRUE(provider) << "the sequence still runs: not ended at once";
    ASSERT_TRUE(Testing::WaitUntil([&provider] { return !provider; }, 15000));
    EXPECT_TRUE(turnedFirst) << "the event loop turned while the end was awaited";
    EXPECT_EQ(MaskingRecord().holdsEnded, ended + 1);
    // The one execution counted is the one that has just ended, which is still a child of the
    // provider at that moment.
    EXPECT_EQ(executionsAfterStart, 1) << "the start after the end made no execution";
    EXPECT_EQ(MaskingRecord().holdsStarted, started);
    EXPECT_FALSE(capture.contains("ExecutionVisitor::~ExecutionVisitor()"))
        << "the execution was deleted while it still ran";

    auto dropped = MaskingStartHolding(QStringLiteral("abort"), device);
    // Nothing asks for an end here; deleting the provider alone has to request the abort.
    dropped.reset();
    // The count was read before both runs ended, hence + 2: one for the run ended by the
    // continuation and one for this run.
    EXPECT_TRUE(
        Testing::WaitUntil([ended] { return MaskingRecord().holdsEnded == ended + 2; }, 10000))
        << "a deleted provider's sequence is aborted";
}

TEST(SequenceExecutionProviders, SequenceThatDoesNotEndInTimeIsAbortedAndLogged)
{
    ASSERT_TRUE(ConfigurationRepositoryLoaded());
    ASSERT_TRUE(MaskingStepTypesRegistered());
    const MaskingDevice device(true);
    // Must be cleared before the step starts; if it were still true, the step would answer at its
    // first time-out and nothing would be held.
    MaskingRecord().released = false;
    // A step with this hold ignores the abort, so the sequence cannot end by itself while the test
    // waits.
    const auto provider = MaskingStartHolding(QStringLiteral("release"), device);
    Testing::LogCapture capture;
    QElapsedTimer waited;
    waited.start();
    const auto ended = provider->end();
    EXPECT_FALSE(*ended);
    // The continuation has to come even though the sequence is still running, because
    // endExecution() stops waiting after its limit.
    EXPECT_TRUE(Testing::WaitUntil([ended] { return *ended; }, 15000));
    // Leaves 100 ms below the limit of 10000 ms for a timer that fires a little early, and still
    // shows that the continuation did not come much sooner.
    EXPECT_GE(waited.elapsed(), 9900);
    EXPECT_TRUE(capture.contains("SequenceExecutionProvider::endExecution() sequence main did "
                                 "not finish within 10000 ms, its abort is requested"));

    // Lets the step finish at its next time-out, so that no sequence is left holding after the
    // test.
    MaskingRecord().released = true;
    // Whether the sequence is still running or has ended by the time of this call, the
    // continuation must come; waiting for it also makes sure that the step has stored the flag
    // read below.
    const auto endedAfterRelease = provider->end();
    EXPECT_TRUE(Testing::WaitUntil([endedAfterRelease] { return *endedAfterRelease; }, 10000));
    // The step found the abort requested when it was released, which confirms that the time-out
    // did request it and did not only log it.
    EXPECT_TRUE(MaskingRecord().abortSeenAtRelease);
}

} // namespace
} // namespace TrastorTests
