#pragma once

#include <StepTypePlugins/Fennick/Duration.h>
#include <StepTypePlugins/Fennick/StepProgress.h>

#include <Utilities/MeasurementLogic/EventLoopStepTypeProvider.h>
#include <Utilities/MeasurementLogic/WidgetHolder.h>

#include <memory>

namespace StepTypePlugins::Fennick {

// A wait that the operator sees and can cut short: a countdown dialog in the execution's parent
// widget ends the step with SUCCESS when it runs out and with ABORTED when its button is pressed.
class WaitGui : public Utilities::MeasurementLogic::EventLoopStepTypeProvider
{
    Q_OBJECT

public:
    WaitGui();
    ~WaitGui() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

public Q_SLOTS:
    void udpateProgressBar(int remainingtimeInProcent);

private Q_SLOTS:
    void finishResult(int result);
    void onWidgetOpened(Utilities::MeasurementLogic::QWidgetPtr widget);

private:
    bool executeStepInternal(
        const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container) override;
    // Ends the execution with ERROR when its dialog could not be opened or went without a result.
    void onDialogLost(int execution);

    int m_duration = 0;
    std::shared_ptr<Utilities::MeasurementLogic::WidgetHolder> m_widgetHolder;
    ThreadInterruptionWatch m_interruptionWatch;
    StepProgress m_progress;
    // Which execution the dialog on show belongs to, and whether it still waits for it.
    int m_execution = 0;
    bool m_waiting = false;
};

} // namespace StepTypePlugins::Fennick
