#include "EventLoopStepTypeProvider.h"

#include <Shared/Logging/Log.h>

#include <QEventLoop>
#include <QMutexLocker>
#include <QTimer>

namespace Utilities::MeasurementLogic {

EventLoopStepTypeProvider::EventLoopStepTypeProvider()
{
    connect(this, &EventLoopStepTypeProvider::executionFinished, this,
            &EventLoopStepTypeProvider::onExecutionFinished);
}

EventLoopStepTypeProvider::~EventLoopStepTypeProvider() = default;

QString EventLoopStepTypeProvider::executeStep(const StepExecutionContainer &container)
{
    if (m_eventLoop && m_eventLoop->isRunning())
        return QString();

    m_stepExecutionContainer = container;
    m_eventLoop = std::make_unique<QEventLoop>();

    std::unique_ptr<QTimer> timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    connect(timer.get(), &QTimer::timeout, this, &EventLoopStepTypeProvider::executionHandler);
    timer->start(0);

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
