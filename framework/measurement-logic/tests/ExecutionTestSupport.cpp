/*
 * Provides step types whose results and timing a test can steer, and the fixture that runs them on
 * a measurement logic of its own. Steps and tests meet in process-wide tables of gates and
 * watches, found by name and guarded by mutexes, because steps run in other threads than the test.
 * Entries are never removed, so a gate once opened stays open and each test needs names of its
 * own. SetUp registers the step types before it makes the logic, and createContext then takes a
 * container from JSON text to a context with its settings written.
 */
#include "ExecutionTestSupport.h"
#include "FixtureStepType.h"
#include "SequenceContainerJson.h"

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextRepositoryInterface.h>
#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryInterface.h>
#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>
#include <Ambrisk/StepTypes/utils/StepTypeRepositoryProvider.h>

#include <Utilities/CoreLibrary.h>

#include "Testing/Helpers.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QWaitCondition>

namespace AmbriskTesting {
namespace {

using Ambrisk::StepTypes::Interfaces::StepContextInterface;
using Ambrisk::StepTypes::Interfaces::StepExecutionContainer;

// The count runs on for the whole process and is never reset, so a test has to compare it with an
// earlier reading.
QAtomicInt &ExecutionTestCountedObjects()
{
    static QAtomicInt count;
    return count;
}

// One mutex guards both sets, and one condition serves all gates.
struct ExecutionTestGates
{
    QMutex mutex;
    QWaitCondition opened;
    QSet<QString> open;
    QSet<QString> entered;
};

ExecutionTestGates &ExecutionTestGateTable()
{
    static ExecutionTestGates gates;
    return gates;
}

class ExecutionTestResultStep : public FixtureStepType
{
public:
    QString executeStep(const StepExecutionContainer &container) override
    {
        // The input stands in only when the parameter is missing; a "result" that is present but
        // empty is answered as it is.
        return container.typeParameters.value(QStringLiteral("result"), container.input).toString();
    }
};

class ExecutionTestEmptyStep : public FixtureStepType
{
public:
    QString executeStep(const StepExecutionContainer &) override { return QString(); }
};

// False when the gate stayed closed.
bool ExecutionTestPassGate(const QString &gate)
{
    auto &gates = ExecutionTestGateTable();
    QMutexLocker locker(&gates.mutex);
    // The arrival is recorded before the wait, so that a test can see the step standing at a
    // closed gate.
    gates.entered.insert(gate);
    // One deadline covers the whole wait of 20 s; wake-ups meant for other gates do not lengthen
    // it.
    const QDeadlineTimer deadline(20000);
    // The opening of any gate wakes this thread, so it has to look for its own name again. A gate
    // opened beforehand is passed without waiting.
    while (!gates.open.contains(gate)) {
        // The wait releases the mutex, which lets OpenGate and GateEntered in meanwhile.
        if (!gates.opened.wait(&gates.mutex, deadline))
            return false;
    }
    return true;
}

class ExecutionTestGateStep : public FixtureStepType
{
public:
    QString executeStep(const StepExecutionContainer &container) override
    {
        return ExecutionTestPassGate(
                   container.typeParameters.value(QStringLiteral("gate")).toString())
                   ? QStringLiteral("OPENED")
                   : QString();
    }
};

// Launches sequences into its own execution as a call step does, from the step's thread.
class ExecutionTestLaunchStep : public FixtureStepType
{
public:
    QString executeStep(const StepExecutionContainer &container) override
    {
        // The step finds its own execution through the global data: the path of the context and
        // the name of the execution in it.
        QVariant contextPath;
        QVariant executionName;
        container.stepContext->getData(StepContextInterface::GlobalScope,
                                       QStringLiteral("execution_context_path"), contextPath);
        container.stepContext->getData(StepContextInterface::GlobalScope,
                                       QStringLiteral("execution_id"), executionName);
        QVariant value;
        Utilities::GetAppConfigRepositoryInterface()
            ->getAttributesQueryInterface()
            ->readAttributeValue(contextPath.toString(), value, 0);
        // The attribute holds the interface pointer itself; a missing value or one of another type
        // gives null.
        const auto context =
            value.value<Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterfacePtr>();
        if (!context)
            return QString();
        const QString gate = container.typeParameters.value(QStringLiteral("gate")).toString();
        // The wait comes before the launches, so a test can choose the moment at which they
        // happen.
        if (!gate.isEmpty() && !ExecutionTestPassGate(gate))
            return QString();
        QStringList launched;
        // "a;b" launches two sequences. Without the parameter the split still gives one element,
        // an empty name.
        for (const QString &sequence : container.typeParameters.value(QStringLiteral("sequences"))
                                           .toString()
                                           .split(QLatin1Char(';'))) {
            launched << context->execute(executionName.toString(), sequence,
                                         container.parentWidget);
        }
        // An empty identifier stands for a launch that failed. One is enough for an empty answer,
        // although the other sequences have been launched by then.
        if (launched.contains(QString()))
            return QString();
        if (!container.typeParameters.value(QStringLiteral("wait"), true).toBool())
            return QStringLiteral("LAUNCHED");
        QStringList results;
        // Waiting starts only after all launches, and the results keep the order of the names,
        // whichever sequence ends first.
        for (const QString &id : qAsConst(launched))
            results << context->waitForResult(executionName.toString(), id);
        return results.join(QLatin1Char('+'));
    }
};

// What a watch learned about the end of an execution and of its worker thread.
struct ExecutionTestWorkerWatch
{
    QMutex mutex;
    QWaitCondition changed;
    bool workerFinishing = false;
    bool workerEnded = false;
    bool executionGone = false;
    bool goneWhileWorkerFinishing = false;
};

// Step and test may ask for a name in either order: the first to come makes the watch and both get
// the same one. The mutex here guards the map only; the flags have the watch's own mutex.
std::shared_ptr<ExecutionTestWorkerWatch> ExecutionTestWatch(const QString &name)
{
    static QMutex mutex;
    static QMap<QString, std::shared_ptr<ExecutionTestWorkerWatch>> watches;
    QMutexLocker locker(&mutex);
    auto &watch = watches[name];
    if (!watch)
        watch = std::make_shared<ExecutionTestWorkerWatch>();
    return watch;
}

// Watches the execution it runs in: the execution is the parent of the worker thread that
// hosts the step's loop object. The worker's end, in the worker, waits a while for the
// execution to go, so that an execution that does not wait for its worker goes meanwhile.
class ExecutionTestWatchWorkerStep : public FixtureStepType
{
public:
    QString executeStep(const StepExecutionContainer &container) override
    {
        // The current thread is the step's own. Asking that QThread object for its thread gives
        // the one it lives in, which is the worker.
        const QThread *worker = QThread::currentThread()->thread();
        const QObject *execution = worker ? worker->parent() : nullptr;
        if (!execution)
            return QString();
        const auto watch =
            ExecutionTestWatch(container.typeParameters.value(QStringLiteral("watch")).toString());
        // Connected without a receiver object, both functions run directly in the thread that
        // emits the signal. They hold the watch by shared pointer, so they need neither the step
        // object nor the map.
        QObject::connect(execution, &QObject::destroyed, [watch] {
            QMutexLocker locker(&watch->mutex);
            watch->executionGone = true;
            // This keeps the state of that moment, because workerFinishing is cleared again once
            // the worker's wait is over.
            watch->goneWhileWorkerFinishing = watch->workerFinishing;
            watch->changed.wakeAll();
        });
        QObject::connect(worker, &QThread::finished, [watch] {
            QMutexLocker locker(&watch->mutex);
            // Set before the wait, which releases the mutex, so that the function above can run in
            // between and see it.
            watch->workerFinishing = true;
            const QDeadlineTimer deadline(2000);
            // If the execution waits for its worker, it cannot go before this function returns:
            // the 2 s run out and goneWhileWorkerFinishing stays false. If it does not wait, its
            // end wakes this loop early and the flag is true.
            while (!watch->executionGone && watch->changed.wait(&watch->mutex, deadline)) {
            }
            watch->workerFinishing = false;
            watch->workerEnded = true;
        });
        return QStringLiteral("WATCHED");
    }
};

} // namespace

// The "*" entries lead on whatever the result is; C has no next steps, so the sequence ends with
// it.
const char StraightLineSteps[] = R"({
    "A": { "typeName": "tests.exec.result", "typeParameters": { "result": "RA" },
           "nextSteps": { "*": "B" } },
    "B": { "typeName": "tests.exec.result", "typeParameters": { "result": "RB" },
           "nextSteps": { "*": "C" } },
    "C": { "typeName": "tests.exec.result", "typeParameters": { "result": "RC" } } })";

void RegisterExecutionTestStepTypes()
{
    // A static local is initialised once, even with concurrent callers, so every SetUp may call
    // this without registering a type twice.
    static const bool registered = [] {
        auto *registry = Ambrisk::StepTypes::utils::StepTypeRepositoryProvider::getInstance();
        registry->registerStepTypeByName(QStringLiteral("tests.exec.result"), [] {
            return std::make_shared<ExecutionTestResultStep>();
        });
        registry->registerStepTypeByName(QStringLiteral("tests.exec.empty"),
                                         [] { return std::make_shared<ExecutionTestEmptyStep>(); });
        registry->registerStepTypeByName(QStringLiteral("tests.exec.counted"), [] {
            // Counted when the object is made, not when the step runs: an object that runs twice
            // counts once.
            ExecutionTestCountedObjects().ref();
            return std::make_shared<ExecutionTestResultStep>();
        });
        registry->registerStepTypeByName(QStringLiteral("tests.exec.gate"),
                                         [] { return std::make_shared<ExecutionTestGateStep>(); });
        registry->registerStepTypeByName(QStringLiteral("tests.exec.launch"), [] {
            return std::make_shared<ExecutionTestLaunchStep>();
        });
        registry->registerStepTypeByName(QStringLiteral("tests.exec.watchworker"), [] {
            return std::make_shared<ExecutionTestWatchWorkerStep>();
        });
        return true;
    }();
    Q_UNUSED(registered)
}

int CountedStepTypes()
{
    return ExecutionTestCountedObjects().loadAcquire();
}

void OpenGate(const QString &gate)
{
    auto &gates = ExecutionTestGateTable();
    QMutexLocker locker(&gates.mutex);
    gates.open.insert(gate);
    // Steps at different gates share the condition. Waking only one could pick a step of another
    // gate and leave the right one asleep.
    gates.opened.wakeAll();
}

bool GateEntered(const QString &gate)
{
    auto &gates = ExecutionTestGateTable();
    QMutexLocker locker(&gates.mutex);
    // The name stays in the set, so this remains true after the step has moved on.
    return gates.entered.contains(gate);
}

bool WatchedExecutionGone(const QString &watch)
{
    // Asking before the step has run makes an empty watch, so the answer is false, not an error.
    const auto state = ExecutionTestWatch(watch);
    QMutexLocker locker(&state->mutex);
    return state->executionGone;
}

bool WatchedExecutionWentWhileItsWorkerRan(const QString &watch)
{
    const auto state = ExecutionTestWatch(watch);
    QMutexLocker locker(&state->mutex);
    // False also as long as the execution lives, so it tells something only once
    // WatchedExecutionGone is true.
    return state->goneWhileWorkerFinishing;
}

bool WatchedWorkerEnded(const QString &watch)
{
    const auto state = ExecutionTestWatch(watch);
    QMutexLocker locker(&state->mutex);
    // Becomes true only after the worker's wait for the execution is over, so a test may have to
    // allow those 2 s.
    return state->workerEnded;
}

QString ContainerJson(const QString &startingStep, const QString &steps,
                      const QString &furtherSequences, const QString &variables)
{
    // The order differs from this function's own parameters: variables come before the further
    // sequences here.
    return MeasurementLogicTesting::SequenceContainerJson(
        QStringLiteral("execution tests"), startingStep, steps, variables, furtherSequences);
}

void ExecutionTest::SetUp()
{
    // The base class comes first, since it fetches the repository that the other helpers use.
    RepositoryTest::SetUp();
    RegisterExecutionTestStepTypes();
    m_logic = std::make_shared<Ambrisk::AmbriskImplementation>(QStringLiteral("tests"),
                                                               UniqueName(QStringLiteral("logic")));
}

QString ExecutionTest::loadContainer(const QString &json) const
{
    return m_logic->getSequenceRepository()->getManipulationInterface()->loadSequenceContainer(
        json);
}

Ambrisk::Sequences::Interfaces::SequenceInterface::Ptr
ExecutionTest::sequence(const QString &containerId, const QString &name) const
{
    const auto container =
        m_logic->getSequenceRepository()->getQueryInterface()->getSequenceContainerById(
            containerId);
    // An unknown container gives null.
    return container ? container->getQueryInterface()->getSequenceByName(name) : nullptr;
}

Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterfacePtr
ExecutionTest::createContext(const QString &json, const QVariantMap &settings) const
{
    const auto contexts = m_logic->getExecutionContextRepository();
    // A refused container passes on an empty identifier; whether a context came of it shows in the
    // lookup below.
    const QString uuid =
        contexts->getManipulationInterface()->createExecutionContext(loadContainer(json));
    const auto context = contexts->getQueryInterface()->getExecutionContextByUuid(uuid);
    if (!context)
        return nullptr;
    // The settings lie below the context's own path, so they can be written only once it exists.
    // Key "x" goes to "settings.x" there. All are stored before the caller gets the context and
    // can start anything in it; the first write that fails gives null instead.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        if (!write(join({context->getContextPath(), QStringLiteral("settings"), it.key()}),
                   it.value()))
            return nullptr;
    }
    return context;
}

bool ExecutionTest::write(const QString &path, const QVariant &value) const
{
    return Testing::WriteAttribute(repository(), path, value);
}

bool ExecutionTest::waitForTrue(const QString &path, int timeoutMs) const
{
    return Testing::WaitForTrue(repository(), path, timeoutMs);
}

} // namespace AmbriskTesting
