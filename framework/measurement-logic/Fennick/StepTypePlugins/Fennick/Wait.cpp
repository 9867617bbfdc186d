#include "Wait.h"

#include <StepTypePlugins/Fennick/Duration.h>

#include <Shared/Logging/Log.h>

#include <Utilities/MeasurementLogic/StepTypeSelfRegistration.h>

#include <algorithm>

namespace StepTypePlugins::Fennick {
namespace {

const Utilities::MeasurementLogic::StepTypeSelfRegistration<Wait> WaitRegistration(
    {QStringLiteral("fennick.wait")},
    Shared::Singleton<Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance());

} // namespace

Wait::Wait()
{
    DeclareDurationStep(*this);
    connect(&m_progressTimer, &QTimer::timeout, this, &Wait::countDownFinished);
    m_waitTimer.setSingleShot(true);
    connect(&m_waitTimer, &QTimer::timeout, this, [this] { finishResult(Success); });
}

Wait::~Wait() = default;

QRegExp Wait::getParameterRegExp(const QString &parameterName) const
{
    return DurationParameterRegExp(parameterName, Q_FUNC_INFO);
}

QString Wait::executeStep(const StepExecutionContainer &container)
{
    // A short wait heeds no abort (see below) and, without progress to show, has nothing for the
    // event loop to do: it sleeps (the raw-data loop waits 50 ms twenty times a second). A text
    // not converted before goes the general way, which converts it or fails with its message.
    if (!isExecuting() && m_duration <= ThreadInterruptionWatchInterval &&
        !m_durationText.isEmpty() &&
        container.typeParameters.value(QStringLiteral("duration")).toString() == m_durationText) {
        m_progress.captureProgressTarget(container);
        if (!m_progress.hasProgressWidget())
            return sleepForResult(container, m_duration, [this] { finishResult(Success); });
    }
    return EventLoopStepTypeProvider::executeStep(container);
}

bool Wait::executeStepInternal(
    const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    // A wait in a loop has the same text at every pass: it is converted when it changes (an
    // empty text never converts).
    const QString text = container.typeParameters.value(QStringLiteral("duration")).toString();
    if (text.isEmpty() || text != m_durationText) {
        if (!ReadDuration(container, m_duration))
            return false;
        m_durationText = text;
    }

    // A wait no longer than the watch's interval ends before a watch that looks would look (the
    // raw-data loop waits 50 ms, twenty times a second): no watch for it.
    if (m_duration > ThreadInterruptionWatchInterval)
        m_interruptionWatch.start(this, [this] { finishResult(Aborted); });
    m_progress.captureProgressTarget(container);
    m_waitTimer.start(m_duration);
    if (m_progress.hasProgressWidget()) {
        m_startTime = QDateTime::currentDateTimeUtc();
        m_endTime = QDateTime::currentDateTimeUtc().addMSecs(m_duration);
        m_progressTimer.start(50);
    }
    return true;
}

void Wait::countDownFinished()
{
    const qint64 remaining = QDateTime::currentDateTimeUtc().msecsTo(m_endTime);
    const qint64 span = m_startTime.msecsTo(m_endTime);
    const qint64 percent = span > 0 ? 100 - (std::max<qint64>(remaining, 0) * 100) / span : 100;
    m_progress.reportProgress(static_cast<int>(percent));
    if (remaining <= 0) {
        m_progressTimer.stop();
        m_progress.reportProgress(100);
    }
}

void Wait::finishResult(AcceptType eResult)
{
    // Whatever ends the wait stops both timers, so no later tick or timeout overwrites the
    // final result.
    m_waitTimer.stop();
    m_interruptionWatch.stop();
    const bool counting = m_progressTimer.isActive();
    m_progressTimer.stop();
    QString result;
    switch (eResult) {
    case Success:
        if (counting)
            m_progress.reportProgress(100);
        result = QStringLiteral("SUCCESS");
        break;
    case Aborted:
        result = QStringLiteral("ABORTED");
        break;
    default:
        result = QStringLiteral("UNKOWN");
        break;
    }
    setResult(result, true);
}

} // namespace StepTypePlugins::Fennick
