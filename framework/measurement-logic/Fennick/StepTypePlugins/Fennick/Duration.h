#pragma once

#include <QObject>
#include <QRegExp>
#include <QVariant>

#include <functional>
#include <memory>

class QThread;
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
// How often the watch below looks for an interruption in a thread nobody tells of one, in
// milliseconds.
constexpr int ThreadInterruptionWatchInterval = 50;
// Calls onInterrupted in the receiver once an interruption of the thread that started the watch
// is requested (an aborted execution), so a wait does not outlast its execution. A thread served
// by a Utilities::MeasurementLogic::ThreadInterruption (a sub-execution's) is told at once; any
// other is looked at every ThreadInterruptionWatchInterval ms. One watch object serves one wait
// after the other, for one receiver; its connection to a thread's interruption stays from one
// wait to the next.
class ThreadInterruptionWatch
{
public:
    ThreadInterruptionWatch();
    ~ThreadInterruptionWatch();
    ThreadInterruptionWatch(const ThreadInterruptionWatch &) = delete;
    ThreadInterruptionWatch &operator=(const ThreadInterruptionWatch &) = delete;

    // Ends the watch before, if one runs.
    void start(QObject *receiver, const std::function<void()> &onInterrupted);
    void stop();

private:
    // Calls onInterrupted while the watch runs and the interruption is requested.
    void onRequest(QThread *thread) const;

    QMetaObject::Connection m_connection;
    // What the connection is made to; a connection whose sender went is no longer valid.
    const QObject *m_connectedTo = nullptr;
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_onInterrupted;
    bool m_running = false;
};

} // namespace StepTypePlugins::Fennick
