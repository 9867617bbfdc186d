#pragma once

#include <QRegExp>
#include <QVariant>

#include <functional>
#include <memory>

class QObject;
class QTimer;

namespace Ambrisk::StepTypes::Interfaces {
struct StepExecutionContainer;
}
namespace Utilities::MeasurementLogic {
class BaseStepTypeProvider;
}

namespace StepTypePlugins::Fennick {

// The milliseconds of a wait step's "duration": a plain number is milliseconds, otherwise a
// number with a time unit ("1.5 s", "250ms"). False, with a warning, for a text that is neither
// or a duration outside 0 to 2147483647 ms.
bool DurationToMilliseconds(const QVariant &duration, int &milliseconds);

// What the wait steps declare: the mandatory "duration" and their four results.
void DeclareDurationStep(Utilities::MeasurementLogic::BaseStepTypeProvider &step);
// The expression of the "duration" parameter; another name is logged as the caller's mistake.
QRegExp DurationParameterRegExp(const QString &parameterName, const char *caller);
// The container's "duration" in milliseconds; false when it is missing or not a duration.
bool ReadDuration(const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container,
                  int &milliseconds);
// How often the watch below looks for an interruption, in milliseconds.
constexpr int ThreadInterruptionWatchInterval = 50;
// A running timer of the calling thread that calls onInterrupted in the receiver once an
// interruption of that thread is requested (an aborted execution), so a wait does not outlast
// its execution.
std::shared_ptr<QTimer> WatchThreadInterruption(QObject *receiver,
                                                const std::function<void()> &onInterrupted);

} // namespace StepTypePlugins::Fennick
