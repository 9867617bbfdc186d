#pragma once

#include "AmbriskTestSupport.h"

#include <Ambrisk/AmbriskImplementation.h>
#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextInterface.h>
#include <Ambrisk/Sequences/Interfaces/SequenceInterface.h>

#include <QVariantMap>

namespace AmbriskTesting {

// The step types that the execution tests run, registered once per process:
//  tests.exec.result   answers with its parameter "result", else with its input;
//  tests.exec.empty    answers with empty text;
//  tests.exec.counted  like tests.exec.result, counting the objects made (CountedStepTypes);
//  tests.exec.gate     waits until the gate named by its parameter "gate" opens (OpenGate);
//  tests.exec.launch   launches the sequences of its parameter "sequences" (";"-separated) into
//                      its own execution and answers with their results joined by "+", or with
//                      LAUNCHED without waiting when its parameter "wait" is false; with a
//                      parameter "gate" it first waits at that gate.
//  tests.exec.watchworker  answers WATCHED and watches its execution under the name of its
//                      parameter "watch": when the execution goes, and whether it went while
//                      its worker thread was still ending (the worker's end waits up to 2 s
//                      for the execution to go).
void RegisterExecutionTestStepTypes();
int CountedStepTypes();
void OpenGate(const QString &gate);
// True once a step waits at the gate (or has passed it).
bool GateEntered(const QString &gate);
bool WatchedExecutionGone(const QString &watch);
bool WatchedExecutionWentWhileItsWorkerRan(const QString &watch);
bool WatchedWorkerEnded(const QString &watch);

// Steps A, B and C of type tests.exec.result, run in that order, answering RA, RB and RC.
extern const char StraightLineSteps[];

// A container with one sequence "main" of the given steps (JSON text of the "steps" object)
// starting at the given step, with the given further sequences (JSON text of name: sequence).
QString ContainerJson(const QString &startingStep, const QString &steps,
                      const QString &furtherSequences = QString(),
                      const QString &variables = QStringLiteral("{}"));

// Runs on a measurement-logic context of its own.
class ExecutionTest : public RepositoryTest
{
protected:
    void SetUp() override;

    const std::shared_ptr<Ambrisk::AmbriskImplementation> &logic() const { return m_logic; }
    // Lets the measurement logic go, as before the core stops.
    void releaseLogic() { m_logic.reset(); }
    // The loaded container's identifier; empty when it was refused.
    QString loadContainer(const QString &json) const;
    Ambrisk::Sequences::Interfaces::SequenceInterface::Ptr sequence(const QString &containerId,
                                                                    const QString &name) const;
    // A new execution context holding the container's sequences, its settings written.
    Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterfacePtr
    createContext(const QString &json, const QVariantMap &settings = {}) const;
    // Waits for the value to be stored.
    bool write(const QString &path, const QVariant &value) const;
    // True when the boolean attribute became true within the time-out.
    bool waitForTrue(const QString &path, int timeoutMs = 10000) const;

private:
    std::shared_ptr<Ambrisk::AmbriskImplementation> m_logic;
};

} // namespace AmbriskTesting
