#pragma once

#include <StepTypePlugins/Fennick/Duration.h>
#include <StepTypePlugins/Fennick/StepProgress.h>

#include <Utilities/MeasurementLogic/EventLoopStepTypeProvider.h>

#include <QDateTime>
#include <QTimer>

namespace StepTypePlugins::Fennick {

// Waits for "duration" in the executing thread's local event loop and ends with SUCCESS;
// reports the elapsed share every 50 ms when the host shows progress. A wait no longer than the
// interruption watch's interval that shows no progress sleeps instead, once its duration text
// has been converted.
class Wait : public Utilities::MeasurementLogic::EventLoopStepTypeProvider
{
    Q_OBJECT

public:
    enum AcceptType : int { Success = 0, Aborted = 1 };
    Q_ENUM(AcceptType)

    Wait();
    ~Wait() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;
    QString executeStep(const StepExecutionContainer &container) override;

private Q_SLOTS:
    void finishResult(AcceptType eResult);
    void countDownFinished();

private:
    bool executeStepInternal(
        const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container) override;

    int m_duration = 0;
    // The text m_duration was converted from.
    QString m_durationText;
    QTimer m_waitTimer;
    ThreadInterruptionWatch m_interruptionWatch;
    StepProgress m_progress;
    QDateTime m_startTime;
    QDateTime m_endTime;
    QTimer m_progressTimer;
};

} // namespace StepTypePlugins::Fennick
