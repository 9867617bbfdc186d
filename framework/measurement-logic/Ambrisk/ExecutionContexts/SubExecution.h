#pragma once

#include <Ambrisk/ExecutionContexts/ExecutionData.h>
#include <Ambrisk/ExecutionContexts/SubExecutionControl.h>
#include <Ambrisk/Sequences/Interfaces/SequenceInterface.h>
#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>
#include <Ambrisk/StepTypes/Interfaces/StepTypeInterface.h>

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <array>
#include <optional>

namespace Ambrisk::ExecutionContexts {

// Runs one sequence of an execution step by step in its own thread, obeying the mode of its
// control block, keeping a history of the visited steps and reporting its progress as
// messages.
class SubExecution : public QThread
{
    Q_OBJECT

public:
    enum ExecutionResult { Finished = 1, Aborted = 2, Failed = 3 };

    // Sets the control block's step to the sequence's starting step and its input to empty.
    SubExecution(const Sequences::Interfaces::SequenceInterface::Ptr &sequence,
                 const QPointer<QWidget> &parentWidget, const QString &id,
                 const SubExecutionControl::Ptr &control, const ExecutionData::Ptr &data);
    // Drops its connections with the control block before its reference to it.
    ~SubExecution() override;

Q_SIGNALS:
    void message(const QString &message);
    void executionStarted(const QString &id);
    void executionFinished(const QString &id);

protected:
    void run() override;

private:
    // A pass's progress message and the two texts it was made of, made again only when one of
    // them changes: a loop that runs a step with the same input and result pass after pass
    // stores the same text.
    struct KeptMessage
    {
        template<typename Make>
        const QString &of(const QString &first, const QString &second, const Make &make)
        {
            if (text.isEmpty() || first != madeOf[0] || second != madeOf[1]) {
                madeOf = {first, second};
                text = make();
            }
            return text;
        }

        std::array<QString, 2> madeOf;
        QString text;
    };
    // What the passes of one step use, for the type name and history identifier they were
    // made for; its messages and the container handed to its type, for its names (a loop of
    // two steps, each with its own input and result, makes none of them again).
    struct KeptStep
    {
        QString typeName;
        QString historyId;
        StepTypes::Interfaces::StepTypeInterface::Ptr stepType;
        ExecutionData::StepPassPtr records;
        StepTypes::Interfaces::StepExecutionContainer container;
        KeptMessage executing;
        KeptMessage finished;
    };
    // What one run of the loop keeps between its passes.
    struct LoopState
    {
        QMap<QString, StepTypes::Interfaces::StepTypeInterface::Ptr> stepTypes;
        // By step name.
        QHash<QString, KeptStep> steps;
        int historyCounter = 0;
        // The counter's text, made again only when it changes.
        QString historyId;
        QString previousHistoryId;
        // The mode last recorded and its text, made again only when it changes.
        int mode = 0;
        QString modeText;
        // The loop's signature, which its log lines begin with.
        QString signature;
    };

    ExecutionResult executeSequenceInternal();
    // Empty when the pass goes on; otherwise the run's result.
    std::optional<ExecutionResult>
    executeStep(LoopState &state, const Sequences::Interfaces::StepInterface::Ptr &step,
                const QString &stepName, const QString &sequenceName, const QString &input);
    void skipStep(LoopState &state, const Sequences::Interfaces::StepInterface::Ptr &step,
                  const QString &stepName);
    void stepBack(LoopState &state);
    void moveOn(LoopState &state, const Sequences::Interfaces::StepInterface::Ptr &step,
                const QString &result);
    bool isAbortRequested() const;

    Sequences::Interfaces::SequenceInterface::Ptr m_sequence;
    QPointer<QWidget> m_parentWidget;
    QString m_id;
    SubExecutionControl::Ptr m_control;
    ExecutionData::Ptr m_data;
};

} // namespace Ambrisk::ExecutionContexts
