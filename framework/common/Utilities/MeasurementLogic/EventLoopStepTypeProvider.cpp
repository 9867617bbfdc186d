#include "EventLoopStepTypeProvider.h"

#include <Shared/Logging/Log.h>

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
    }
    if (finished)
        Q_EMIT executionFinished();
}

EventLoopStepTypeProvider::StepExecutionContainer
EventLoopStepTypeProvider::getStepExecutionContainer() const
{
    return m_stepExecutionContainer;
}

bool EventLoopStepTypeProvider::isExecuting() const
{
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
