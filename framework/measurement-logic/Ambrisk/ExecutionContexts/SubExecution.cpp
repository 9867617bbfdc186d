#include "SubExecution.h"

#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>
#include <Ambrisk/StepTypes/utils/StepTypeRepositoryProvider.h>

#include <Shared/Logging/Log.h>

#include <Utilities/MeasurementLogic/ThreadInterruption.h>

#include <QStringBuilder>

namespace Ambrisk::ExecutionContexts {
namespace {

QString SubExecutionResultMessage(const int &result)
{
    switch (result) {
    case SubExecution::Finished:
        return QStringLiteral("Execution finished successfully.");
    case SubExecution::Aborted:
        return QStringLiteral("Execution aborted.");
    case SubExecution::Failed:
        return QStringLiteral("Execution failed with error.");
    default:
        return QStringLiteral("Execution ended with unknown result.");
    }
}

} // namespace

SubExecution::SubExecution(const Sequences::Interfaces::SequenceInterface::Ptr &sequence,
                           const QPointer<QWidget> &parentWidget, const QString &id,
                           const SubExecutionControl::Ptr &control, const ExecutionData::Ptr &data)
    : QThread(nullptr)
    , m_sequence(sequence)
    , m_parentWidget(parentWidget)
    , m_id(id)
    , m_control(control)
    , m_data(data)
{
    m_control->setStepAndInput(m_sequence->getStartingStep(), QString());
}

SubExecution::~SubExecution()
{
    // The control may be deleted in another thread as soon as this lets go of it: no connection
    // between the two outlives this body, or this object's end would reach into a deleted one.
    disconnect(this, nullptr, m_control.get(), nullptr);
    m_control->disconnect(this);
}

void SubExecution::run()
{
    Q_EMIT executionStarted(m_id);
    {
        // A step waiting in this thread's event loop hears of an abort at once. It goes before
        // the end is reported: that end may let go of the control in another thread at once.
        Utilities::MeasurementLogic::ThreadInterruption interruption;
        connect(m_control.get(), &SubExecutionControl::abortRequested, &interruption,
                &Utilities::MeasurementLogic::ThreadInterruption::interrupt, Qt::QueuedConnection);
        const ExecutionResult result = executeSequenceInternal();
        Q_EMIT message(SubExecutionResultMessage(result));
    }
    Q_EMIT executionFinished(m_id);
}

bool SubExecution::isAbortRequested() const
{
    // The control block knows of a request before the interruption reaches this thread.
    return isInterruptionRequested() || m_control->isAbortRequested();
}

SubExecution::ExecutionResult SubExecution::executeSequenceInternal()
{
    StepTypes::utils::StepTypeRepositoryProvider::getInstance();
    LoopState state;
    state.signature = QString::fromLatin1(Q_FUNC_INFO);
    // The step is read once a pass, and again after a wait for a mode change.
    for (QString stepName = m_control->getStep(); !stepName.isEmpty();
         stepName = m_control->getStep()) {
        const int seenModeChanges = m_control->getModeChangeCount();
        if (isAbortRequested())
            return Aborted;
        const int maxHistoryCount = m_control->getMaxHistoryCount();
        const int historyCounter = maxHistoryCount > 0
                                       ? (state.historyCounter + 1) % maxHistoryCount
                                       : state.historyCounter + 1;
        if (historyCounter != state.historyCounter || state.historyId.isEmpty())
            state.historyId = QString::number(historyCounter);
        state.historyCounter = historyCounter;

        int mode = m_control->getMode();
        if (mode != SubExecutionControl::AutoMode) {
            Q_EMIT message(QStringLiteral("Waiting for mode change before step '%1'.")
                               .arg(m_control->getStep()));
            mode = m_control->waitForModeChange(seenModeChanges + 1);
            if (isAbortRequested())
                return Aborted;
            stepName = m_control->getStep();
        }

        const QString sequenceName = m_sequence->getName();
        const QString input = m_control->getInput();
        const auto steps = m_sequence->getStepsQueryInterface();
        const auto step = steps ? steps->getStepByName(stepName) : nullptr;
        if (!step) {
            Q_EMIT message(
                QStringLiteral("Unknown Step '%1' in sequence '%2'.").arg(stepName, sequenceName));
            return Failed;
        }

        if (mode != state.mode || state.modeText.isEmpty()) {
            state.mode = mode;
            state.modeText = QString::number(mode);
        }
        m_control->setPassHistory(state.historyId, state.previousHistoryId, stepName,
                                  state.modeText, input);

        switch (mode) {
        case SubExecutionControl::AutoMode:
        case SubExecutionControl::StepMode:
            if (const auto result = executeStep(state, step, stepName, sequenceName, input))
                return *result;
            break;
        case SubExecutionControl::SkipMode:
            skipStep(state, step, stepName);
            break;
        case SubExecutionControl::BackMode:
            stepBack(state);
            break;
        default:
            Q_EMIT message(QStringLiteral("Execution mode '%1' is invalid.").arg(mode));
            return Failed;
        }
    }
    return Finished;
}

std::optional<SubExecution::ExecutionResult>
SubExecution::executeStep(LoopState &state, const Sequences::Interfaces::StepInterface::Ptr &step,
                          const QString &stepName, const QString &sequenceName,
                          const QString &input)
{
    const QString typeName = step->getTypeName();
    // A step's type instance and records, found again by its name alone while its type name and
    // history identifier stay.
    KeptStep &kept = state.steps[stepName];
    if (!kept.stepType || kept.typeName != typeName) {
        auto stepType = state.stepTypes.value(typeName);
        if (!stepType) {
            stepType =
                StepTypes::utils::StepTypeRepositoryProvider::getInstance()->createStepTypeByName(
                    typeName);
            if (!stepType) {
                MODULE_LOG().critical()
                    << state.signature << " could not create step type with name=" << typeName;
                return Failed;
            }
            state.stepTypes.insert(typeName, stepType);
        }
        kept.stepType = stepType;
        kept.records.reset();
    }
    const auto stepType = kept.stepType;
    if (!kept.records || kept.typeName != typeName || kept.historyId != state.historyId) {
        kept.typeName = typeName;
        kept.historyId = state.historyId;
        kept.records = m_data->makeStepPass(m_id, stepName, typeName, state.historyId);
    }
    const auto records = kept.records;
    if (!records) {
        m_data->setLocalData(m_id, state.historyId);
        MODULE_LOG().critical() << state.signature << " could not create step context";
        return Failed;
    }
    m_data->setLocalData(*records);
    // The step's own container: its parts are shared with the step's last pass.
    StepTypes::Interfaces::StepExecutionContainer &container = kept.container;
    container.parentWidget = m_parentWidget;
    container.input = input;
    container.typeParameters = step->getTypeParameters();
    container.stepContext = records->context;
    container.stepName = stepName;
    container.sequenceName = sequenceName;

    Q_EMIT message(kept.executing.of(stepName, input, [&]() -> QString {
        return QLatin1String("Executing step '") % stepName % QLatin1String("' with input '") %
               input % QLatin1String("'.");
    }));
    const QString result = stepType->executeStep(container);
    m_data->incrementExecutionCounts(*records);
    if (result.isEmpty()) {
        Q_EMIT message(
            QStringLiteral("Critical error in step '%1', check the log for reason.").arg(stepName));
        return Failed;
    }
    Q_EMIT message(kept.finished.of(stepName, result, [&]() -> QString {
        return QLatin1String("Finished step '") % stepName % QLatin1String("' with result: '") %
               result % QLatin1Char('\'');
    }));
    moveOn(state, step, result);
    return std::nullopt;
}

void SubExecution::skipStep(LoopState &state, const Sequences::Interfaces::StepInterface::Ptr &step,
                            const QString &stepName)
{
    const QString skipReturnValue = step->getSkipReturnValue();
    if (skipReturnValue.isEmpty()) {
        Q_EMIT message(
            QStringLiteral("Cannot skip step '%1' without skipReturnValue.").arg(stepName));
        return;
    }
    Q_EMIT message(
        QStringLiteral("Skipping step '%1', skipReturnValue '%2'.").arg(stepName, skipReturnValue));
    moveOn(state, step, skipReturnValue);
}

void SubExecution::stepBack(LoopState &state)
{
    if (state.previousHistoryId.isEmpty()) {
        Q_EMIT message(QStringLiteral("Cannot step back from first step."));
        return;
    }
    const QString input =
        m_control->getHistoryValue(state.previousHistoryId, QStringLiteral("input"));
    const QString stepName =
        m_control->getHistoryValue(state.previousHistoryId, QStringLiteral("step"));
    Q_EMIT message(QStringLiteral("Stepping back to '%1'.").arg(stepName));
    state.previousHistoryId = m_control->getHistoryValue(
        state.previousHistoryId, QStringLiteral("previous_step_history_id"));
    m_control->setStepAndInput(stepName, input);
}

void SubExecution::moveOn(LoopState &state, const Sequences::Interfaces::StepInterface::Ptr &step,
                          const QString &result)
{
    m_control->setStepAndInput(step->getNextStep(result), result);
    state.previousHistoryId = state.historyId;
}

} // namespace Ambrisk::ExecutionContexts
