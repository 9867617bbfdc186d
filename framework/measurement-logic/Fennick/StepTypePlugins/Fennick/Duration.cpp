#include "Duration.h"

#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>
#include <Shared/Conversion/TimeStringConversion.h>
#include <Shared/Logging/Log.h>
#include <Utilities/MeasurementLogic/BaseStepTypeProvider.h>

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

std::shared_ptr<QTimer> WatchThreadInterruption(QObject *receiver,
                                                const std::function<void()> &onInterrupted)
{
    QThread *const thread = QThread::currentThread();
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(ThreadInterruptionWatchInterval);
    QObject::connect(timer.get(), &QTimer::timeout, receiver, [thread, onInterrupted] {
        if (thread->isInterruptionRequested())
            onInterrupted();
    });
    timer->start();
    return timer;
}

} // namespace StepTypePlugins::Fennick
