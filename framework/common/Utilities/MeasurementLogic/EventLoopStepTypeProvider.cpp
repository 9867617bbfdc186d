#include "EventLoopStepTypeProvider.h"

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMutexLocker>
#include <QThread>

namespace Utilities::MeasurementLogic {

EventLoopStepTypeProvider::EventLoopStepTypeProvider()
{
    connect(this, &EventLoopStepTypeProvider::executionFinished, this,
            &EventLoopStepTypeProvider::onExecutionFinished);
}

EventLoopStepTypeProvider::~EventLoopStepTypeProvider() = default;

QString EventLoopStepTypeProvider::executeStep(const StepExecutionContainer &container)
{
    if (isExecuting())
        return QString();

    m_stepExecutionContainer = container;
    // One loop for every execution of the step in a thread (a loop runs in the thread it was
    // made in).
    if (!m_eventLoop || m_eventLoop->thread() != QThread::currentThread())
        m_eventLoop = std::make_unique<QEventLoop>();

    // Runs once the loop runs: one posted call, no timer to register and take down per step.
    QMetaObject::invokeMethod(this, &EventLoopStepTypeProvider::executionHandler,
                              Qt::QueuedConnection);

    m_eventLoop->exec();
    return getResult();
}

QString EventLoopStepTypeProvider::getResult() const
{
    QMutexLocker locker(&m_resultLock);
    return m_result;
}

void EventLoopStepTypeProvider::setResult(const QString &result, const bool &finished)
{
    {
        QMutexLocker locker(&m_resultLock);
        m_result = result;
        // A sleeping execution has no loop to end: the signal's queued call from another thread
        // would wait for the thread's next loop and end that one instead.
        if (finished && m_sleeping) {
            m_sleepEnded = true;
            m_sleepEnd.wakeAll();
            return;
        }
    }
    if (finished)
        Q_EMIT executionFinished();
}

QString EventLoopStepTypeProvider::sleepForResult(const StepExecutionContainer &container,
                                                  int milliseconds,
                                                  const std::function<void()> &onTimeUp)
{
    m_stepExecutionContainer = container;
    {
        QMutexLocker locker(&m_resultLock);
        m_sleeping = true;
        m_sleepEnded = false;
    }
    // One turn of the thread's events, as the loop takes them in before the step's work (a
    // report, a due timer, a watcher deleted later), without waiting for any; deferred deletes
    // posted outside any loop too, as a loop of this thread would take them.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QDeadlineTimer deadline(milliseconds);
    QMutexLocker locker(&m_resultLock);
    while (!m_sleepEnded && m_sleepEnd.wait(&m_resultLock, deadline)) {
    }
    if (!m_sleepEnded) {
        locker.unlock();
        onTimeUp();
        locker.relock();
    }
    m_sleeping = false;
    locker.unlock();
    return getResult();
}

EventLoopStepTypeProvider::StepExecutionContainer
EventLoopStepTypeProvider::getStepExecutionContainer() const
{
    return m_stepExecutionContainer;
}

bool EventLoopStepTypeProvider::isExecuting() const
{
    {
        QMutexLocker locker(&m_resultLock);
        if (m_sleeping)
            return true;
    }
    return m_eventLoop && m_eventLoop->isRunning();
}

void EventLoopStepTypeProvider::onExecutionFinished()
{
    if (m_eventLoop)
        m_eventLoop->exit(0);
}

void EventLoopStepTypeProvider::executionHandler()
{
    const StepExecutionContainer container = m_stepExecutionContainer;
    if (!executeStepInternal(container)) {
        MODULE_LOG().critical() << Q_FUNC_INFO << " failure during internal step execution";
        setResult(QStringLiteral("ERROR"), true);
    }
}

} // namespace Utilities::MeasurementLogic
