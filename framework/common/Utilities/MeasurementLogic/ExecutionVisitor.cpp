/*
 * Starts one execution of a sequence, follows it through boolean attributes in the configuration
 * and steers it by writing others. The constructor obtains the execution id, from which the
 * control and global data paths are built, and then watches "finished" through a notification
 * wrapper. m_running ties the two ways of noticing the end together, the notification and a direct
 * read, so that finished() is emitted once. ensureWaitingForMode uses the same pairing of
 * notification and read, but blocks its caller.
 */
#include "ExecutionVisitor.h"

#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Shared/Logging/Log.h>

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextInterface.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

namespace Utilities::MeasurementLogic {

namespace {

// Released by the thread the wrapper belongs to.
void ExecutionVisitorReleaseWrapper(Utilities::NotificationWrapper *wrapper)
{
    // deleteLater may be called from any thread, so the last owner can let go anywhere; the
    // deletion itself happens in the wrapper's own thread.
    wrapper->deleteLater();
}

// What the waiter and the notification handler of ensureWaitingForMode share; the handler may
// still run while the waiter returns.
struct ExecutionVisitorModeWait
{
    // Guards no data: it orders the waiter's check of the attribute against the handler's wake-up.
    QMutex mutex;
    QWaitCondition condition;
};

} // namespace

ExecutionVisitor::ExecutionVisitor(QObject *parent, const ExecutionContextPtr &executionContext,
                                   const QString &sequenceName, QWidget *widget)
    : QObject(parent), m_executionContext(executionContext), m_sequenceName(sequenceName)
{
    if (m_executionContext)
        m_executionId = m_executionContext->execute(sequenceName, widget);
    m_finishedWrapper = std::shared_ptr<Utilities::NotificationWrapper>(
        new Utilities::NotificationWrapper(getAppConfig(), controlPath(QStringLiteral("finished")),
                                           true, false),
        ExecutionVisitorReleaseWrapper);
    // Set before the wrapper becomes active, because onFinishedUpdated ignores reports while this
    // is false. After a failed start it stays false, so finished() is never emitted.
    m_running = !m_executionId.isEmpty();
    connect(m_finishedWrapper.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &ExecutionVisitor::onFinishedUpdated);
    // Activated after connecting and before the read below: an end before this point is found by
    // the read, a later one by the notification.
    m_finishedWrapper->setActive(true);
    // A short sequence may have ended before the wrapper was registered; its end is reported
    // once the caller had the chance to connect.
    if (m_running && readBool(controlPath(QStringLiteral("finished")))) {
        // Cleared at once, so that a notification of the same end does not emit a second time.
        m_running = false;
        QMetaObject::invokeMethod(
            this, [this]() { Q_EMIT finished(); }, Qt::QueuedConnection);
    }
}

ExecutionVisitor::~ExecutionVisitor()
{
    // Only warns; no abort is requested here, so a caller wanting the execution to stop calls
    // requestAbort first.
    if (!hasEnded()) {
        MODULE_LOG().warning()
            << "ExecutionVisitor::~ExecutionVisitor() called while still running sequence name: "
            << m_sequenceName << ", in execution uuid: " << m_executionId;
    }
}

QString ExecutionVisitor::getId() const
{
    return m_executionId;
}

bool ExecutionVisitor::hasEnded() const
{
    return !m_running || IsMeasurementLogicUnloaded();
}

QString ExecutionVisitor::controlPath(const QString &name)
{
    // The empty second argument stands where StepContextVisitor passes a subexecution id, so these
    // paths address the execution itself.
    const QString base = m_executionContext
                             ? m_executionContext->getExecutionControlPath(m_executionId, QString())
                             : QString();
    return join({base, name});
}

QString ExecutionVisitor::controlPath(const QStringList &elements)
{
    return controlPath(join(elements));
}

QString ExecutionVisitor::globalDataPath(const QString &name)
{
    const QString base = m_executionContext
                             ? m_executionContext->getExecutionGlobalDataPath(m_executionId)
                             : QString();
    return join({base, name});
}

QString ExecutionVisitor::globalDataPath(const QStringList &elements)
{
    return globalDataPath(join(elements));
}

void ExecutionVisitor::setControlAttribute(const QString &name, const QVariant &value)
{
    write(controlPath(name), value);
}

void ExecutionVisitor::setControlAttribute(const QStringList &elements, const QVariant &value)
{
    write(controlPath(elements), value);
}

void ExecutionVisitor::setGlobalDataAttribute(const QString &name, const QVariant &value)
{
    write(globalDataPath(name), value);
}

void ExecutionVisitor::setGlobalDataAttribute(const QStringList &elements, const QVariant &value)
{
    write(globalDataPath(elements), value);
}

void ExecutionVisitor::setMode(const QString &mode)
{
    setControlAttribute(QStringLiteral("mode"), mode);
}

void ExecutionVisitor::requestAbort()
{
    setControlAttribute(QStringLiteral("abort_requested"), true);
}

// Returns true at once if the attribute is already set, otherwise sleeps until the handler wakes
// it. With a timeout of 500 and the attribute turning true after 120 ms, it returns true after
// about 120 ms.
bool ExecutionVisitor::ensureWaitingForMode(unsigned long timeout)
{
    const QString path = controlPath(QStringLiteral("waiting_for_mode"));
    const auto wait = std::make_shared<ExecutionVisitorModeWait>();
    Utilities::NotificationWrapper wrapper(getAppConfig(), path, true, false);
    // Direct, so the handler runs in the notifying thread; a queued call would wait for the event
    // loop of the thread that is blocked here.
    connect(
        &wrapper, &Utilities::NotificationWrapper::updateSuccessful, &wrapper,
        [this, wait, path]() {
            if (!readBool(path))
                return;
            QMutexLocker locker(&wait->mutex);
            wait->condition.wakeAll();
        },
        Qt::DirectConnection);
    wrapper.setActive(true);

    // Held from the read until wait releases it. If the attribute turns true in between, the
    // handler blocks on the mutex and wakes the waiter only once it sleeps, so no wake-up is lost.
    // Declared after the wrapper, the locker also unlocks before the wrapper is destroyed.
    QMutexLocker locker(&wait->mutex);
    if (readBool(path))
        return true;
    return wait->condition.wait(&wait->mutex, timeout);
}

void ExecutionVisitor::onFinishedUpdated(QString, QVariant newValue, QVariant)
{
    // The end may have been seen already by the check at the start.
    if (!m_running || !newValue.toBool())
        return;
    // Cleared before the signal, so connected slots already see hasEnded() return true.
    m_running = false;
    Q_EMIT finished();
}

QString ExecutionVisitor::join(const QStringList &elements)
{
    const auto repository = getAppConfig();
    return repository ? repository->getPathFromPathElements(elements) : QString();
}

void ExecutionVisitor::write(const QString &path, const QVariant &value)
{
    const auto repository = getAppConfig();
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    if (manipulation)
        manipulation->writeAttributeValue(path, value, Bramlet::Notification::AnyUpdatePoint);
}

bool ExecutionVisitor::readBool(const QString &path)
{
    const auto repository = getAppConfig();
    const auto query = repository ? repository->getAttributesQueryInterface() : nullptr;
    QVariant value;
    // An attribute that cannot be read counts as not set.
    if (!query || !query->readAttributeValue(path, value, 0))
        return false;
    return value.toBool();
}

} // namespace Utilities::MeasurementLogic
