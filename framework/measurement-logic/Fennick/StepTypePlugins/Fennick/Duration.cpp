#include "Duration.h"

#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>
#include <Shared/Conversion/TimeStringConversion.h>
#include <Shared/Logging/Log.h>
#include <Utilities/MeasurementLogic/BaseStepTypeProvider.h>
#include <Utilities/MeasurementLogic/ThreadInterruption.h>

#include <QThread>
#include <QTimer>

#include <cmath>
#include <limits>

namespace StepTypePlugins::Fennick {

bool DurationToMilliseconds(const QVariant &duration, int &milliseconds)
{
    const QString text = duration.toString();
    bool isNumber = false;
    double value = text.toDouble(&isNumber);
    if (!isNumber) {
        const Shared::Conversion::TimeStringConversion conversion(text);
        isNumber = conversion.isValid();
        value = conversion.toMilliSeconds();
    }
    // The duration is kept in 32 bits: longer, negative or non-finite values cannot be waited.
    if (!isNumber || !std::isfinite(value) || value < 0.0 ||
        value >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0) {
        MODULE_LOG().warning() << "Wait::executeStep() can not convert the provided duration value="
                               << text;
        return false;
    }
    milliseconds = static_cast<int>(value);
    return true;
}

void DeclareDurationStep(Utilities::MeasurementLogic::BaseStepTypeProvider &step)
{
    step.setMandatoryTypeParameters({{QStringLiteral("duration"), QVariant(QVariant::String)}});
    step.setObtainableResults(step.getObtainableResults()
                              << QStringLiteral("SUCCESS") << QStringLiteral("ABORTED")
                              << QStringLiteral("ERROR") << QStringLiteral("UNKOWN"));
}

QRegExp DurationParameterRegExp(const QString &parameterName, const char *caller)
{
    if (parameterName == QLatin1String("duration"))
        return QRegExp(QStringLiteral("^([0-9]+)(ns|us|ms|s|m|h|d|a*)$"));
    MODULE_LOG().critical() << caller << " Required parameterName is not provided";
    return QRegExp();
}

bool ReadDuration(const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container,
                  int &milliseconds)
{
    const auto duration = container.typeParameters.constFind(QStringLiteral("duration"));
    return duration != container.typeParameters.constEnd() &&
           DurationToMilliseconds(duration.value(), milliseconds);
}

ThreadInterruptionWatch::ThreadInterruptionWatch() = default;

ThreadInterruptionWatch::~ThreadInterruptionWatch()
{
    stop();
    QObject::disconnect(m_connection);
}

void ThreadInterruptionWatch::onRequest(QThread *thread) const
{
    if (m_running && thread->isInterruptionRequested())
        m_onInterrupted();
}

void ThreadInterruptionWatch::start(QObject *receiver, const std::function<void()> &onInterrupted)
{
    stop();
    m_onInterrupted = onInterrupted;
    m_running = true;
    QThread *const thread = QThread::currentThread();
    if (auto *const interruption = Utilities::MeasurementLogic::ThreadInterruption::current()) {
        if (interruption != m_connectedTo || !m_connection) {
            QObject::disconnect(m_connection);
            m_connection = QObject::connect(
                interruption, &Utilities::MeasurementLogic::ThreadInterruption::interrupted,
                receiver, [this, thread] { onRequest(thread); });
            m_connectedTo = interruption;
        }
        // Told before the watch began: told again, once the step has started.
        if (thread->isInterruptionRequested())
            QMetaObject::invokeMethod(interruption,
                                      &Utilities::MeasurementLogic::ThreadInterruption::interrupt,
                                      Qt::QueuedConnection);
        return;
    }
    // A timer runs in the thread that made it.
    if (!m_timer || m_timer->thread() != thread) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(ThreadInterruptionWatchInterval);
    }
    if (m_connectedTo != m_timer.get() || !m_connection) {
        QObject::disconnect(m_connection);
        m_connection = QObject::connect(m_timer.get(), &QTimer::timeout, receiver,
                                        [this, thread] { onRequest(thread); });
        m_connectedTo = m_timer.get();
    }
    m_timer->start();
}

void ThreadInterruptionWatch::stop()
{
    m_running = false;
    if (m_timer)
        m_timer->stop();
}

} // namespace StepTypePlugins::Fennick
