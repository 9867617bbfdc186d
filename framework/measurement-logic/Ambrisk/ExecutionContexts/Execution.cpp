#include "Execution.h"

#include <Ambrisk/ExecutionContexts/ExecutionContext.h>
#include <Ambrisk/ExecutionContexts/SubExecution.h>
#include <Ambrisk/utils/AttributeLists.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace Ambrisk::ExecutionContexts {
namespace {

const int ExecutionWorkerStopTimeoutMs = 10000;
const unsigned long ExecutionWorkerStopPollMs = 50;

} // namespace

Execution::Execution(const Ambrisk::utils::MeasurementLogicContextContainer &context,
                     const QString &executionName, const QString &executionContextPath)
    : QObject(nullptr)
    , m_context(context)
    , m_data(std::make_shared<ExecutionData>(m_context.createSubContainer(QStringLiteral("data"))))
    , m_worker(new QThread(this))
    , m_name(executionName)
{
    m_data->setExecutionGlobalData(executionName, executionContextPath);
    connect(this, &Execution::allSubExecutionsFinished, m_worker, &QThread::quit);
    connect(this, &Execution::abortAllSubExecutions, this, &Execution::requestAbortOfAll,
            Qt::DirectConnection);
}

Execution::~Execution()
{
    SubExecutionControl::Ptr mainControl;
    {
        QMutexLocker locker(&m_tablesMutex);
        mainControl = m_controls.value(m_mainId);
    }
    // The main control may outlive this object: its abort must not reach it any more.
    if (mainControl)
        disconnect(mainControl.get(), nullptr, this, nullptr);
    // The loops use the repositories and the step types: they end before this goes.
    requestAbortOfAll();
    waitForSubExecutionThreads("Execution::~Execution()");
    if (!stopWorker()) {
        MODULE_LOG().warning() << "Execution::~Execution() worker thread of execution id=" << m_name
                               << " did not stop, it is released when it ends";
        m_worker->setParent(nullptr);
        connect(m_worker, &QThread::finished, m_worker, &QObject::deleteLater);
        return;
    }
    releaseFinishedSubExecutions();
}

void Execution::end()
{
    requestAbortOfAll();
    if (!waitForSubExecutionThreads("Execution::end()") || QThread::currentThread() == m_worker)
        return;
    {
        QMutexLocker locker(&m_threads->mutex);
        if (m_threads->running.contains(QThread::currentThread()))
            return;
    }
    if (!stopWorker()) {
        MODULE_LOG().warning() << "Execution::end() worker thread of execution id=" << m_name
                               << " did not stop";
    }
}

QDeadlineTimer Execution::boundFromFirstWait(std::optional<QDeadlineTimer> &bound)
{
    QMutexLocker locker(&m_tablesMutex);
    if (!bound)
        bound = QDeadlineTimer(ExecutionWorkerStopTimeoutMs);
    return *bound;
}

bool Execution::waitForSubExecutionThreads(const char *method)
{
    const QThread *const current = QThread::currentThread();
    const bool ownThread = current == thread();
    const QDeadlineTimer deadline = boundFromFirstWait(m_subExecutionsBound);
    QMutexLocker locker(&m_threads->mutex);
    const auto othersRunning = [this, current] {
        return m_threads->running.size() > (m_threads->running.contains(current) ? 1 : 0);
    };
    while (othersRunning() && !deadline.hasExpired()) {
        if (!ownThread) {
            m_threads->ended.wait(&m_threads->mutex, deadline);
            continue;
        }
        m_threads->ended.wait(&m_threads->mutex, ExecutionWorkerStopPollMs);
        locker.unlock();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        locker.relock();
    }
    if (!othersRunning()) {
        // The end reports were posted before their threads finished: they are handled before
        // this returns, so every ended sub-execution is marked finished.
        if (ownThread) {
            locker.unlock();
            QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        }
        return true;
    }
    MODULE_LOG().warning() << method << " " << m_threads->running.size()
                           << " sub executions of execution id=" << m_name << " did not stop";
    return false;
}

bool Execution::stopWorker()
{
    if (m_worker->isRunning()) {
        m_worker->requestInterruption();
        m_worker->quit();
    }
    // Not isRunning(): that is false as soon as the worker begins to end, while it still deletes
    // the objects left to it (the finished sub-executions among them). wait() returns once it
    // has ended, so nothing deletes them beside it. Only this object's queued calls are served
    // meanwhile: this runs in destructors, where a timer or a deferred deletion of another
    // object would reach objects that are going. Another thread has none of them to serve.
    const QDeadlineTimer deadline = boundFromFirstWait(m_workerBound);
    if (QThread::currentThread() != thread())
        return m_worker->wait(deadline);
    while (!m_worker->wait(ExecutionWorkerStopPollMs)) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    return true;
}

QString Execution::launchSubExecution(const Sequences::Interfaces::SequenceInterface::Ptr &sequence,
                                      QPointer<QWidget> parentWidget, const QString &mode,
                                      const int &maxHistoryCount)
{
    if (!sequence || m_worker->isFinished() || ExecutionContext::ExecutionsRefused())
        return QString();
    if (!m_worker->isRunning())
        m_worker->start(QThread::InheritPriority);
    const int number = m_launchCounter.fetchAndAddOrdered(1);
    const QString id = QString::number(number);

    m_data->initializeSubExecutionData(id, sequence);
    const auto &repository = m_context.getRepository();
    const QString controlPath =
        repository ? repository->getPathFromPathElements({QStringLiteral("control"), id})
                   : QString();
    // Shared by this object, the sub-execution and the callers waiting for its result; the last
    // of them to let go deletes it, in whichever thread that is. Safe in any thread: nothing
    // posts events to it (its slots are called directly), its notification handlers are fenced
    // by its guard and the sub-execution drops its connections with it before letting go.
    const auto control = std::make_shared<SubExecutionControl>(
        m_context.createSubContainer(controlPath), mode, maxHistoryCount);
    auto *subExecution = new SubExecution(sequence, parentWidget, id, control, m_data);
    if (!connect(subExecution, &QThread::finished, subExecution, &QObject::deleteLater)) {
        MODULE_LOG().critical()
            << "Execution::launchSubExecution() connect failed for the sub execution control id="
            << id << " for execution id=" << m_name;
        m_launchCounter.deref();
        delete subExecution;
        return QString();
    }
    SubExecutionControl::Ptr mainControl;
    bool mainKnown = false;
    {
        QMutexLocker locker(&m_tablesMutex);
        m_controls.insert(id, control);
        m_subExecutions.removeAll(nullptr);
        m_subExecutions.append(subExecution);
        if (number == 0)
            m_mainId = id;
        mainKnown = !m_mainId.isEmpty();
        mainControl = m_controls.value(m_mainId);
    }
    subExecution->moveToThread(m_worker);
    // The list is read back by the next launch: the write is waited for.
    Ambrisk::utils::AppendElementsToAttributeList(
        {m_context.getContextPath(), QStringLiteral("subexecutions")}, {id},
        Bramlet::Notification::PostUpdate);

    connect(subExecution, &SubExecution::executionStarted, this,
            &Execution::addRunningSubExecution);
    connect(subExecution, &SubExecution::executionFinished, this,
            &Execution::removeRunningSubExecution);
    // Stored in the loop's thread before it goes on, so that the last message is there when
    // the end is reported.
    connect(subExecution, &SubExecution::message, control.get(), &SubExecutionControl::setMessage,
            Qt::DirectConnection);
    connect(control.get(), &SubExecutionControl::abortRequested, subExecution,
            &QThread::requestInterruption);
    if (number == 0) {
        connect(control.get(), &SubExecutionControl::abortRequested, this,
                &Execution::abortOthersOfMain);
    } else if (mainKnown && (!mainControl || mainControl->isAbortRequested())) {
        // Nobody would stop it any more: the others were told to abort before it came.
        control->requestAbort();
    }
    // The library stopped after the check above: its end may have missed this control.
    if (ExecutionContext::ExecutionsRefused())
        control->requestAbort();
    const auto threads = m_threads;
    const QThread *const thread = subExecution;
    connect(
        subExecution, &QThread::finished, subExecution,
        [threads, thread] {
            QMutexLocker locker(&threads->mutex);
            threads->running.remove(thread);
            threads->ended.wakeAll();
        },
        Qt::DirectConnection);
    {
        QMutexLocker locker(&m_threads->mutex);
        m_threads->running.insert(thread);
    }
    subExecution->start(QThread::InheritPriority);
    return id;
}

QString Execution::waitForResult(const QString &subExecutionId)
{
    SubExecutionControl::Ptr control;
    {
        QMutexLocker locker(&m_tablesMutex);
        const QString id = subExecutionId.isEmpty() ? m_mainId : subExecutionId;
        control = m_controls.value(id);
        if (!control)
            return m_results.value(id);
    }
    return control->waitForFinished();
}

QString Execution::getControlPath(const QString &subExecutionId) const
{
    QString id = subExecutionId;
    {
        QMutexLocker locker(&m_tablesMutex);
        if (!id.isEmpty() && !m_controls.contains(id))
            return QString();
        if (id.isEmpty())
            id = m_mainId;
    }
    return m_context.getAbsolutePath({QStringLiteral("control"), id});
}

QString Execution::getGlobalDataPath() const
{
    return m_context.getAbsolutePath({QStringLiteral("data"), m_data->globalDataPath()});
}

void Execution::addRunningSubExecution(const QString &id)
{
    SubExecutionControl::Ptr control;
    {
        QMutexLocker locker(&m_tablesMutex);
        control = m_controls.value(id);
        m_running.insert(id);
    }
    if (control)
        control->onExecutionStarted();
}

void Execution::removeRunningSubExecution(const QString &id)
{
    SubExecutionControl::Ptr control;
    {
        QMutexLocker locker(&m_tablesMutex);
        control = m_controls.value(id);
    }
    if (control) {
        control->onExecutionFinished();
        control->wakeAllWaitingForFinished();
    }
    const QString result = control ? control->getInput() : QString();
    bool isMain = false;
    {
        QMutexLocker locker(&m_tablesMutex);
        m_results.insert(id, result);
        m_controls.remove(id);
        isMain = id == m_mainId;
    }
    if (isMain)
        Q_EMIT abortAllSubExecutions();
    bool emptied = false;
    {
        QMutexLocker locker(&m_tablesMutex);
        const bool wasEmpty = m_running.isEmpty();
        m_running.remove(id);
        emptied = !wasEmpty && m_running.isEmpty();
    }
    if (emptied)
        Q_EMIT allSubExecutionsFinished();
}

void Execution::abortOthersOfMain()
{
    QList<SubExecutionControl::Ptr> others;
    {
        QMutexLocker locker(&m_tablesMutex);
        for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
            if (it.key() != m_mainId)
                others << it.value();
        }
    }
    for (const auto &control : qAsConst(others))
        control->requestAbort();
}

void Execution::requestAbortOfAll()
{
    QList<SubExecutionControl::Ptr> controls;
    {
        QMutexLocker locker(&m_tablesMutex);
        controls = m_controls.values();
    }
    for (const auto &control : qAsConst(controls))
        control->requestAbort();
}

void Execution::releaseFinishedSubExecutions()
{
    QList<QPointer<SubExecution>> subExecutions;
    {
        QMutexLocker locker(&m_tablesMutex);
        subExecutions.swap(m_subExecutions);
    }
    for (const auto &subExecution : qAsConst(subExecutions)) {
        if (subExecution && subExecution->isFinished())
            delete subExecution.data();
    }
}

} // namespace Ambrisk::ExecutionContexts
